#pragma once
// Operating-system services: display, input events, clock, key state, sound, shell, mail.
// Two backends behind this one interface: Sdl (the real window) and Headless (tests).
#include <cstdint>
#include <string>
#include <vector>

namespace sys {

enum class Backend { Sdl, Headless };

// Starts the chosen backend. Safe to call again: shuts down the previous one first.
// Sdl fails with std::runtime_error when no display can be opened.
void Init(Backend backend);
void Shutdown();
Backend Current();

// ---- Display -------------------------------------------------------------------------
// One 800 x 600 screen surface, pixels 0x00RRGGBB, row-major, stride = ScreenWidth.
constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
std::uint32_t* ScreenPixels();
// Copies the screen surface to the real window (headless: counts presents).
void Present();
std::uint64_t PresentCount();
void SetTitle(const std::string& title);
// Full screen on the desktop with an 800 x 600 logical size (letter-boxed), or back to a
// window. The desktop's own mode is never changed. True on success.
bool SetFullscreen(bool on);
bool IsFullscreen();
// The desktop's resolution and colour depth as the game's display check reads them.
struct DisplayMode {
    int width = 800;
    int height = 600;
    int bitsPerPixel = 32;
};
DisplayMode DesktopMode();
// Bits per pixel of the display the pictures are decoded for (JPEG 8-bit path when <= 8).
int ScreenDepth();
void SetScreenDepthOverride(int bits);  // 0 = no override; tests force 8
constexpr int PixelsPerInch = 96;

enum class Cursor { Default, Arrow, Cross, Hand, HourGlass, SizeAll, No, IBeam };
void SetCursor(Cursor c);

// ---- Input events --------------------------------------------------------------------
enum class EventType { None, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Char, Quit, Expose, Wake };
enum MouseButton { mbLeft = 1, mbRight = 2, mbMiddle = 3 };
enum ShiftBits : std::uint32_t { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };

struct Event {
    EventType type = EventType::None;
    int x = 0, y = 0;         // screen coordinates 0..799, 0..599 (mouse events)
    int button = 0;           // MouseButton (mouse down/up)
    int key = 0;              // virtual key code (key events), VK_* values below
    std::uint32_t shift = 0;  // ShiftBits at the time of the event
    char ch = 0;              // Char: the printable ASCII character typed (32..126), or 8, 13, 27
};

// Waits for the next event; timeoutMs < 0 waits without limit. False on timeout.
// Idle, this blocks in the operating system: no CPU is used.
bool WaitEvent(Event& ev, int timeoutMs);
// The next pending event without waiting.
bool PollEvent(Event& ev);
// Drops every pending input event (mouse and keys), keeping a quit request.
void DropInput();
// A quit request (window close) has arrived; stays set once seen.
bool QuitRequested();
void ClearQuitRequest();
// Wakes a WaitEvent from inside the program (posts a Wake event).
void Wake();

// Virtual key codes.
enum VKey : int {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
    VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
    // '0'..'9' are 48..57, 'A'..'Z' are 65..90
    VK_F1 = 112, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
};
// Is the key held down now (as the game asks for F4 with Alt).
bool IsKeyDown(int vk);

// ---- Clock ---------------------------------------------------------------------------
// Milliseconds since midnight, local time (the game re-seeds its generator from it).
std::uint32_t MsSinceMidnight();
// Monotonic milliseconds (timers, waits).
std::uint64_t TickMs();
// Sleeps without using CPU (headless: advances the virtual clock).
void SleepMs(std::uint32_t ms);
// RandSeed := MsSinceMidnight().
void Randomize();

// ---- Sound ---------------------------------------------------------------------------
// Plays a wave file asynchronously on the one voice; a new sound cuts the one playing.
// A missing or undecodable file plays nothing and returns false.
bool PlayWave(const std::string& path);
void StopSound();
bool SoundPlaying();

// ---- Shell and mail ------------------------------------------------------------------
// Opens a file or address with the desktop's default program (xdg-open).
// Started with an argument vector, never through a shell. True when it was started.
bool ShellOpen(const std::string& target);
struct MailRequest {
    std::string to;
    std::string subject;
    std::string body;
    std::vector<std::string> attachments;  // file-system paths
};
// Opens the mail composer with the message filled in (xdg-email). True when started.
bool SendMail(const MailRequest& mail);

}  // namespace sys
