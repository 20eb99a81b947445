/*
 * Passes each probe unchanged to whichever backend detail::Active() returns at that moment;
 * nothing is kept here, so a change of backend takes effect on the next call.
 */
#include "sys/Probe.h"

#include "sys/Backend.h"

namespace sys {

bool ReadWindowPixels(std::vector<std::uint32_t>& px, int& w, int& h) {
    return detail::Active().ReadWindowPixels(px, w, h);
}
void PostWindowKey(const std::string& keyName, bool down) { detail::Active().PostWindowKey(keyName, down); }
void PostWindowText(const std::string& utf8) { detail::Active().PostWindowText(utf8); }
void ResizeWindow(int w, int h) { detail::Active().ResizeWindow(w, h); }
void PostWindowMouse(EventType type, int x, int y, int button) {
    detail::Active().PostWindowMouse(type, x, y, button);
}

}  // namespace sys
