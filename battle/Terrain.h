#pragma once
// Terrain codes and cell decoding, and the cell stacks of the map.
//
// A GM word below PlayerUnitBase is a terrain code w = 100 * Tile + 10 * (Cover + 5 * RangeMark)
// + CornerFlag; a word of PlayerUnitBase or more is the number of the unit on top of the cell,
// whose POZADINA holds the word it covers (terrain, or the unit beneath it). Everything that
// reads or changes "the terrain of a cell" goes through the helpers below, which follow the
// stack down to the terrain word at its bottom.
#include "state/GameState.h"
#include "rtl/CheckedArray.h"

// Layers of a tile (tile div 37).
constexpr Integer TileLayerSize = 37;
constexpr Word OpenSea = 0;
constexpr Word LandFillWord = 37000;  // land fill of kind 1, as land lines write it

// Map symbols (tiles of layers 1..9).
constexpr Integer TileMajorPort1 = 37;  // major port of side 1 (the player)
constexpr Integer TileMajorPort2 = 38;  // major port of side 2 (the computer)
constexpr Integer TileMinorPort1 = 39;
constexpr Integer TileMinorPort2 = 40;
constexpr Integer TileGridColumn = 41;  // sector-grid line along a column
constexpr Integer TileGridRow = 42;     // sector-grid line along a row
constexpr Integer TileGridCross = 43;
constexpr Integer FirstMarkerTile = 44;  // last-seen contact markers 44..76
constexpr Integer LastMarkerTile = 76;

struct TCellInfo {
    Integer Tile = 0;       // q = w div 100
    Byte Cover = 0;         // sea shade and radar coverage 0..4
    Byte Symbol = 0;        // the tile when it is a map symbol (layers 1..9), else 0
    Byte PortSymbol = 0;    // 1..4 for port tiles 37..40, else 0
    Byte RangeMark = 0;     // 1 = the selected unit can reach the cell
    Byte CornerFlag = 0;    // corner pieces lying on the cell, 0..2
    Byte Land = 0;          // 1 for layers 10..16
};

struct TCornerInfo {
    Byte Piece = 0;    // two-digit piece 10 * R + C, 0 = none
    Byte Row = 0;      // R less 5 when R >= 5: the row of CornerPieces
    Byte Corner = 0;   // 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left
    Byte RowFlag = 0;  // 1: the piece belongs to a ship that is not the player's
    Byte Hidden = 0;   // 1: counts for movement but is not drawn
};

// Results of the decoders, overwritten by every call.
extern TCellInfo CellInfo;
extern rtl::CheckedArray<TCornerInfo, 1, 2> CornerInfo;

// Decodes the terrain of cell (x, y) into CellInfo, following the cell's stack down to its
// terrain word (an aircraft over a ship over a port decodes the port).
void DecodeCell(Integer x, Integer y);
// Splits GpM[x, y] into CornerInfo[1] (hundreds) and CornerInfo[2] (last two digits).
void DecodeCorners(Integer x, Integer y);
// Contact-marker tile 44..76 to its map symbol 8..12 and ship class; 0 and 0 for any other.
void MarkerToClass(Word tile, Integer& symbol, Integer& cls);

// ---- Cell stacks ----

constexpr bool IsUnitWord(Word w) { return w >= PlayerUnitBase; }

// The terrain word at the bottom of the stack of (x, y).
Word TerrainWordAt(Integer x, Integer y);
// Replaces the terrain word at the bottom of the stack of (x, y); the units on it stay.
void SetTerrainWordAt(Integer x, Integer y, Word w);
// The unit on top of (x, y), 0 when none stands there.
Word TopUnitAt(Integer x, Integer y);
// Puts unit on top of (x, y): its POZADINA := GM[x, y], GM[x, y] := unit. X and Y of the unit
// are left to the caller.
void PushUnit(Word unit, Integer x, Integer y);
// Takes unit out of the stack of (x, y) at whatever level it stands; the word it covered
// takes its place. False (and nothing changed) when the unit is not in that stack.
bool LiftUnit(Word unit, Integer x, Integer y);
