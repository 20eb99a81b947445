/*
 * Turns a requested size and colour count into a full-screen switch: the request is matched
 * against two modes, and the match decides what sys::SetFullscreen is told. RestoreDisplayMode
 * sends the saved values down the same path, so they must be filled in before DisplayModeChanged
 * is set.
 */
#include "campaign/DisplayMode.h"

#include "sys/Sys.h"

Boolean DisplayModeChanged = false;
Integer SavedScreenWidth = 0;
Integer SavedScreenHeight = 0;
Integer SavedColorCount = 0;

namespace {

struct TDisplayModeEntry {
    Integer width = 0;
    Integer height = 0;
    Integer bitsPerPixel = 0;
    bool fullScreen = false;
};

// The display modes by index, as the platform can show them; false past the last one.
bool EnumDisplayMode(int index, TDisplayModeEntry& mode) {
    const sys::DisplayMode desktop = sys::DesktopMode();
    switch (index) {
        case 0: mode = {desktop.width, desktop.height, desktop.bitsPerPixel, false}; return true;
        case 1: mode = {sys::ScreenWidth, sys::ScreenHeight, desktop.bitsPerPixel, true}; return true;
        default: return false;
    }
}

}  // namespace

// 16 bits give 65536 and 24 give 16777216, but 32 wraps round to 1.
Integer ColorCountOf(Integer bitsPerPixel) {
    return static_cast<Integer>(1u << (static_cast<unsigned>(bitsPerPixel) % 32));
}

Boolean SetDisplayMode(Integer width, Integer height, Integer colorCount) {
    int found = -1;
    TDisplayModeEntry mode;
    // Runs on after a match, so on an 800 x 600 desktop the full-screen entry wins over the
    // windowed one.
    for (int i = 0; EnumDisplayMode(i, mode); ++i)
        if (mode.width == width && mode.height == height && ColorCountOf(mode.bitsPerPixel) == colorCount)
            found = i;
    if (found < 0) return false;
    // The loop leaves the last entry in mode, so the matching one is fetched again.
    if (!EnumDisplayMode(found, mode)) return false;
    return sys::SetFullscreen(mode.fullScreen);
}

void RestoreDisplayMode() {
    if (DisplayModeChanged) SetDisplayMode(SavedScreenWidth, SavedScreenHeight, SavedColorCount);
}
