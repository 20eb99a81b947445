#pragma once
// The map view's mouse: selection, the rubber band that forms a group, orders, fire, air
// placement, hover cards; and the group move with its preview.
#include "state/GameState.h"
#include "ui/Graphics.h"

// Corners of the rubber band in pixels of EKR: where it began and its moving corner as drawn.
extern ui::TPoint BandStart;
extern ui::TPoint BandEnd;

// Moves the selected group towards cell (x, y), keeping its formation, nearest member first.
void GroupMove(Byte x, Byte y);
// Orders GroupList's members by squared distance to (x, y), nearest first, by the exchange
// sort (a later member swaps forward only when strictly nearer).
void SortGroupByDistance(Byte x, Byte y);
// Draws (or, drawn again, erases) the red preview line from a member to its destination.
void DrawMoveLine(Word unit);
// The cell size of the view EKR shows: 42 tactical, 21 strategic (30 on a map with a side of 24).
int ViewCellSize();
