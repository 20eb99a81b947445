#pragma once
// Start-up settings, made once before any form is created.
#include "state/GameState.h"

// Calls of InitProgramSettings so far; only the first does the work.
extern Integer StartUpCounter;

// The game folder, version, build flags, class tables and a reset game state.
// A second call does nothing.
void InitProgramSettings();
