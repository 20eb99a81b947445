#pragma once
// A unit's reach this turn and the route of its move.
//
// A unit moves up to Speed cells in eight directions over sea (aircraft over land too), never
// through another unit and never diagonally across the hull of a diagonal two-cell ship. The
// reach is computed on a 21 x 21 window centred on the unit, either into ReachGrid (the cells
// the unit can really enter) or as range marks on the map, the dot the player sees (the
// terrain word at the bottom of a cell's stack grows by 50).
#include "state/GameState.h"
#include "rtl/CheckedArray.h"

// Half-width of the reach window; also the longest route.
constexpr Integer ReachHalfWidth = 10;

// Modes of ComputeReach.
constexpr Byte ReachHighlight = 0;  // mark and draw the cells as the player sees them
constexpr Byte ReachGridMode = 1;   // fill ReachGrid with the cells the unit can enter

// [dx][dy] relative to the cell of the unit whose reach was computed last: 1 = reachable.
// The unit's own cell is 0.
extern rtl::CheckedGrid<Byte, -10, 10, -10, 10> ReachGrid;

// One route entry; X = 0 marks an empty entry. Dir: 0 east, 1 south-east, ... 7 north-east.
struct TRouteStep {
    Byte X = 0;
    Byte Y = 0;
    Byte Dir = 0;
};
// Entry 0 is the start cell with the heading of the first step; entries 1..n the cells
// entered, each with the heading of the step that enters it; the rest are zero.
using TRoute = rtl::CheckedArray<TRouteStep, 0, 10>;

// The route of the move being made.
extern TRoute Route;

// show = true: computes the unit's reach in highlight mode and draws it; false: removes the
// highlight around the unit (ClearUnitRange).
void ShowUnitRange(Word unit, Boolean show);
// Clears ReachGrid, then floods Speed levels from the unit's cell. Highlight mode lets the
// flood pass over hidden computer units and counts only the corner pieces the player sees;
// grid mode stops at every unit and counts every piece.
void ComputeReach(Word unit, Byte mode);
// Removes the range marks in the square of half-width Speed around the unit and redraws the
// cells it changed, whatever stands on them.
void ClearUnitRange(Word unit);
// Breadth-first search from (x, y) to (destX, destY) over the cells ReachGrid marks, at most
// depth (and never more than 10) levels deep. The route is empty (entry 0 = (x, y, 0), entry 1
// X = 0) when the destination is not found, also when it is the start.
void FindPath(Byte x, Byte y, Byte destX, Byte destY, Byte depth, TRoute& route);
// The number of steps of a route: the highest index 1..10 whose entry has X <> 0.
Integer RouteLength(const TRoute& route);
