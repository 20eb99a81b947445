#pragma once
// Map files: clearing the grids, loading a map with its ports and zones, naming ports.
//
// File GameDir + "/BAZE/ZEM/F<n>_OST.TXT", read as a stream of integers across lines:
//   W H                                   map size (rest of the line skipped)
//   kind v x y name                       object lines; only kind 1 acts, name is ignored
//   0 ...                                 end of the objects
//   three lines, each read as one number  (not used by the battle)
//   n size x0 y0 nb1 nb2 nb3 nb4 nb5 nation port    zone lines, ascending n
//   0 ...                                 end of the zones
// Object values v: 1..4 ports (major/minor of side 1/2), 5..7 sector-grid symbols, 8..12 land
// fills, 13..57 land and coast pieces, 60 a land-line end point, 101..120 harbour textures
// around ports (counted in PortCellCount); anything else is ignored.
#include <string>
#include "state/GameState.h"

// Message for every failed load.
inline constexpr const char* MapLoadErrorText = "FATAL ERROR LOADING FILE";

// Called with MapLoadErrorText when a load fails; ui::ShowMessage (a message box) unless a test
// replaces it.
extern void (*MapLoadErrorHook)(const std::string& text);

// The sides a map may have: those for which the small map, the strategic view and the preview
// all have a scale.
bool IsValidMapSide(Integer side);

// ViewX, ViewY := 0; every GM and GpM cell := 0; then the sector grid (4100 on the columns
// 8, 16, ..., 4200 on the rows, 4300 where they cross) over the size in force.
void ClearMapGrids();

// Reads map n into GM, Ports, Zones, MapWidth/MapHeight, MapFileW/MapFileH, PortCellCount and
// ZoneCount. Does nothing for n = 0. A missing file, text where a number is due or a side that
// is not a valid map side calls MapLoadErrorHook and returns false, leaving what was read so
// far. A cell outside 1..100, a 26th port or a zone number outside 1..26 raises ERangeError.
// The objectives must be set first: without a port objective every port is read as minor.
bool LoadMapFile(Word n);

// Name i (1..10) of tile set `set` (1..17); empty when the set has none.
std::string PortNameOf(Byte set, Byte i);
// Name i of the current scenario's tile set.
std::string GetPortName(Byte i);
// "Major Port " or "Port ", then the port's name, or its "X-Y" when it has no name.
std::string GetPortLabel(Byte i);
