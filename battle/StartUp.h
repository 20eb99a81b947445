#pragma once
// Start-up settings, made once before any form is created.
#include <string>
#include "battle/GameState.h"

// Main-menu flags: the loading screen has been shown; the sprite sheets are loaded.
extern Boolean SplashShown;
extern Boolean GraphicsLoaded;

// Calls of InitProgramSettings so far; only the first does the work.
extern Integer StartUpCounter;

// The game folder, version, build flags, class tables and a reset game state.
// A second call does nothing.
void InitProgramSettings();

// "Ver 1.93.0.3": VersionText, VersionSuffix and BuildNumber in decimal, run together.
std::string AboutVersionText();
