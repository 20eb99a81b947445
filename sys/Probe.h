#pragma once
// Looking into the backend from tests: what the window shows, and mouse input as the
// window system delivers it.
#include <cstdint>
#include <string>
#include <vector>
#include "sys/SysTypes.h"

namespace sys {

// The pixels the window shows now (0x00RRGGBB, w x h at the window's real size, so a
// full-screen window reads back letter-boxed). Headless: the screen surface.
bool ReadWindowPixels(std::vector<std::uint32_t>& px, int& w, int& h);
// Posts a mouse event at window coordinates through the window system's queue (Sdl), so it
// is mapped to the screen as a real one is. Headless: queued as given.
void PostWindowMouse(EventType type, int x, int y, int button);
// Posts a key press or release by the window system's name of the key ("Return", "F4",
// "A", "Keypad Enter"), and typed text (UTF-8), as the keyboard delivers them (Sdl).
// Headless: nothing.
void PostWindowKey(const std::string& keyName, bool down);
void PostWindowText(const std::string& utf8);
// Resizes the window (not full screen) as a window manager may; the screen letter-boxes in
// it. Headless: nothing.
void ResizeWindow(int w, int h);

}  // namespace sys
