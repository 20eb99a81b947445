#pragma once
// Operating-system services: display, input events, clock, key state, sound, shell, mail.
// Two backends behind this one interface: Sdl (the real window) and Headless (tests).
#include <cstdint>
#include <string>
#include <vector>
#include "sys/SysTypes.h"

namespace sys {

// Starts the chosen backend. Safe to call again: shuts down the previous one first.
// Sdl fails with std::runtime_error when no display can be opened.
void Init(Backend backend);
void Shutdown();
Backend Current();

// ---- Display -------------------------------------------------------------------------
// One ScreenWidth x ScreenHeight surface, pixels 0x00RRGGBB, row-major, stride = ScreenWidth.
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
DisplayMode DesktopMode();
// Bits per pixel of the display the pictures are decoded for (JPEG 8-bit path when <= 8).
int ScreenDepth();
void SetScreenDepthOverride(int bits);  // 0 = no override; tests force 8
void SetCursor(Cursor c);

// ---- Input events --------------------------------------------------------------------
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
// Starts the mail composer with the message filled in (xdg-email). False when it cannot be
// started, and while the one started before is still starting (nothing new is started then).
bool SendMail(const MailRequest& mail);
// The last composer's start: Starting until its starter ends, then Started when it ended
// with exit status 0, Failed otherwise (xdg-email refuses, for example, a missing attachment).
MailState MailComposerState();

}  // namespace sys
