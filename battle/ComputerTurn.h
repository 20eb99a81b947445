#pragma once
// The computer's phase of a turn, called once per turn by the turn cycle after the player's
// phase and the fog of war.
#include "state/GameState.h"

void ComputerTurn();
