#pragma once
// The display-mode switch and the display as it was before the loading screen switched it.
// The loading screen saves the display and switches it; every quit path restores it.
#include "state/Types.h"

extern Boolean DisplayModeChanged;  // the loading screen put the display on 800 x 600
extern Integer SavedScreenWidth;
extern Integer SavedScreenHeight;
extern Integer SavedColorCount;

// 2 to the power of (bits per pixel mod 32).
Integer ColorCountOf(Integer bitsPerPixel);

// Switches the display to the last matching mode of the ones the platform offers: the
// desktop as it is, and the 800 x 600 screen full screen on the desktop, both at the
// desktop's colour depth. False, and nothing changed, when no mode matches or the switch fails.
Boolean SetDisplayMode(Integer width, Integer height, Integer colorCount);

// The quit paths: back to the saved display when the loading screen changed it; the result
// is not examined.
void RestoreDisplayMode();
