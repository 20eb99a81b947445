#pragma once
// Composing map cells into CellBitmap: terrain (sea shade, coast texture, land, map symbol or
// last-seen marker, range mark, corner pieces of diagonal ships) and the unit standing on it
// (class badge, picture by heading and side, strength bar, selection mark). The caller draws
// CellBitmap before composing the next cell. Also the corner pieces of diagonal two-cell ships
// in GpM and the corner counts in the terrain words.
#include "state/GameState.h"

// True while the battle screen shows the strategic view (its view switch reads "TAC").
bool StrategicViewShown();

// Composes the terrain picture of code for cell (x, y); x and y only locate the cell's corner
// pieces. A code that is not a terrain code (units digit 5..9, or a unit number) is drawn as
// open sea. Leaves the pen colour of CellBitmap's canvas as it found it.
void DrawCell(Word code, Integer x, Integer y);
// Composes the cell of a unit: the ground it covers, then, when visible to the player, the
// unit itself. A unit standing on another unit shows over the lower unit's picture.
void DrawUnit(Word unit);
// Class icon at a corner chosen by heading, with the yellow sonar bar under it.
void DrawClassBadge(Word unit, Byte heading);
// Armour bar of a unit (on the stern record for two-cell ships heading 1..3).
void DrawStrengthBar(Word unit);
// For a two-cell ship N (its bow record) on a diagonal heading: sets or removes (erase) its two
// corner pieces in the side cells, updates their corner counts (kept equal to the pieces lying
// there, 0..2, in the terrain word at the bottom of the cell's stack), recomposes both cells and
// draws them on the battle screen's map view.
void UpdateDiagonalCorners(Word unit, Boolean erase);
// Composes cell (x, y) as its stack shows it: the top unit over what it covers, or the bare
// terrain.
void ComposeMapCell(Integer x, Integer y);
// Draws the composed cell picture at cell (x, y) of the tactical view (nothing while the
// battle screen does not exist; outside the view's area the drawing has no effect).
void PutCellOnView(Integer x, Integer y);
// Both: the cell as it now stands, on the view.
void RedrawMapCell(Integer x, Integer y);
