#pragma once
// One unit's whole action in a turn, for both sides: the acted mark, the choice of a cell the
// unit can really reach near the wanted one, the route, the step-by-step animation (the stern
// of a two-cell ship following its bow), then the radar scan with its fire exchange, the port
// and objective rules and, after a player unit's own move, the choice of the next unit.
#include "state/GameState.h"

// The whole action; the caller has set X2/Y2 (equal to X/Y to stay and scan). Unit 0 does
// nothing. After it Acted = 1 and X2 = Y2 = 0.
void ExecuteUnitMove(Word unit);

// What ends a player unit's own move outside a group move: the turn cycle's SelectNextUnit.
// The turn cycle, which runs the moves of the computer's phase, provides it (battle/TurnCycle.cpp),
// so this module does not include the turn cycle.
extern void (*SelectNextUnitHook)();
// Computes ReachGrid for the unit and replaces X2/Y2 by the reachable cell to move to
// (0, 0 when there is none).
void ChooseWaypoint(Word unit);

// A cell found by FindReachableCell; all 0 when none was found.
struct TReachableCell {
    Byte X = 0;
    Byte Y = 0;
    Byte Ring = 0;
};
// The reachable cell nearest to the wanted cell (wx, wy), which lies inside the unit's speed
// box: the wanted cell itself (ring 0), else the first allowed cell of the growing search
// squares (ring k), scanned column by column.
void FindReachableCell(Word unit, Byte wx, Byte wy, TReachableCell& cell);
// The spacing rule: true when unit may stop on (x, y). Player units, computer units in state
// 12, Corvettes (20) and Frigates (30) stop anywhere; any other computer unit never next to
// another computer unit (its own stern excepted).
bool NoOwnNeighbour(Word unit, Integer x, Integer y);
// Moves one unit record one cell and redraws what changed: the source cell gets back what the
// unit covered (the unit is lifted out of its cell's stack at whatever level it stands), the
// unit goes on top of the target's stack with heading dir. A bow (stern = false) of a diagonal
// two-cell ship takes its corner pieces off before and puts them on the new side cells after.
// toX = 0 or toY = 0 does nothing.
void MoveUnitStep(Word unit, Byte fromX, Byte fromY, Byte toX, Byte toY, Byte dir, Boolean stern);
