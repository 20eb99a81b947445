#pragma once
// The three map views of the battle screen: the tactical view (14 x 14 cells of 42 pixels on
// EKR), the strategic view (a zoomed-out picture on EKR) and the small map (SMPBox), with
// its view frame, cell-by-cell updates and edge scrolling.
#include "state/GameState.h"

// Redraws all 196 cells of the tactical view on EKR, then the selected unit's range circle.
void RedrawMapView();
// Builds the strategic view in ViewBitmap and draws it on EKR at (0, 0).
void RedrawOverview();
// Redraws the view the battle screen shows: the strategic or the tactical one.
void RedrawView();
// While the battle screen is the active form and the mission goes on: scrolls the tactical
// view so the unit is in its middle, unless it stands strictly inside.
void CentreViewOn(Word unit);
// Chooses the small map's scale and offsets, places and sizes SMPBox and paints the navy
// area behind it.
void LayoutMinimap();
// Repaints the whole small map: terrain, port marks, units, then the view frame.
void RedrawMinimap();
// Repaints cell (oldX, oldY) of the small map in its terrain colour and cell (newX, newY)
// in the colour of the unit on it; a pair (0, 0) is skipped.
void UpdateMinimapCells(Integer oldX, Integer oldY, Integer newX, Integer newY);
// Takes one record of a lost unit off the map: its cell shows again what it covered (a unit
// standing on it stays), on the view and on the small map.
void TakeOffMap(Word unit);
// The frame of the large view at origin (viewX, viewY) on the small map, in not-xor mode:
// drawing it twice at the same place removes it.
void DrawViewRectOnMinimap(Integer viewX, Integer viewY);
// ViewX <= x <= ViewX + 14 and ViewY <= y <= ViewY + 14 (both ends included).
bool IsCellInView(Integer x, Integer y);
// Scrolls the tactical view by one column (dx = -1 left, 14 right) or row (dy = -1 up, 14
// down) from origin (viewX, viewY), composing only the new cells; the caller then moves the
// origin by one.
void ScrollView(Integer viewX, Integer viewY, Integer dx, Integer dy);
// The view column or row in which ScrollView draws the new cells: 0 for -1 and 0, 13 for 14.
Integer ScreenCellOffset(Integer d);
// Draws (or, drawn again, erases) the range circle around a player unit on EKR.
void DrawRangeCircle(Word unit);

// Zoom of the large view against the tactical one: 1 in the tactical view, 1.4 in the
// strategic view of a map with a side of 24, else 2.0.
double ViewZoom();
