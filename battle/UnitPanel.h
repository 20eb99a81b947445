#pragma once
// The unit panel of the battle screen: the card of an own unit or of a visible enemy.
#include "state/GameState.h"

// Shows (show = true) or clears the card of unit in the panel; an enemy uses the lower half.
void ShowUnitInfo(Word unit, Boolean show);
// Redraws one statistics row of a unit's card at once after a shot: 1 fire, 2 armour.
void DrawUnitStatRowDirect(Word unit, Byte row);
