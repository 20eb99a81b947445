#pragma once
// The values of the system layer's interface (sys/Sys.h): backends, the screen's size, display
// modes, cursors, input events, key codes and mail requests. The backends' own interface
// (sys/Backend.h) uses them without the services.
#include <cstdint>
#include <string>
#include <vector>

namespace sys {

enum class Backend { Sdl, Headless };

// The screen surface: 800 x 600 pixels.
constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

// The desktop's resolution and colour depth as the game's display check reads them.
struct DisplayMode {
    int width = 800;
    int height = 600;
    int bitsPerPixel = 32;
};

constexpr int PixelsPerInch = 96;

enum class Cursor { Default, Arrow, Cross, Hand, HourGlass, SizeAll, No, IBeam };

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

// Virtual key codes.
enum VKey : int {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
    VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
    // '0'..'9' are 48..57, 'A'..'Z' are 65..90
    VK_F1 = 112, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
};

// ---- Mail ----------------------------------------------------------------------------
struct MailRequest {
    std::string to;
    std::string subject;
    std::string body;
    std::vector<std::string> attachments;  // file-system paths
};
// How the last mail composer's start went (see MailComposerState).
enum class MailState { None, Starting, Started, Failed };

}  // namespace sys
