#pragma once
// The map compiler: turns a map source (tools/maps/*.map) into the game's map file
// \BAZE\ZEM\F<n>_OST.TXT.
//
// ---- Map source format ----
//
// A text file read line by line. Blank lines are ignored; '#' starts a comment that runs to the
// end of the line (on a line of its own or after a directive). Columns x count from 1 at the
// left of the picture, rows y from 1 at the top, as on the game's map.
//
//   map 3                 the map number n (1..65535): the file made is F<n>_OST.TXT
//   tileset 6             the tile set (1..17) the map is drawn for: it names the ports
//                         (port i takes name i of the set) and styles the harbour textures
//   |....##h##.....|      one picture row per map row, top row first, written between two
//   |...###mm#E....|      '|'; every row has the same number of cells
//   portorder 5 9 12 3    optional: the cells of every port in the order they are numbered
//                         (by default ports are numbered in reading order, below)
//   zone ...              zone lines (below)
//
// Picture cells:
//   .   open sea
//   #   land: lowland           (fill kind 1)
//   w   land: woods             (fill kind 2)
//   h   land: hills             (fill kind 3)
//   m   land: mountains         (fill kind 4)
//   t   land: town              (fill kind 5)
//   P   major port of side 1 (the player)      p   minor port of side 1
//   E   major port of side 2 (the computer)    e   minor port of side 2
// The map is as wide as a row and as high as the picture; each side must be 18, 24, 28..36,
// 42..48, 54..60, 66 or 72..96.
//
// A port is a sea cell on the shore: it needs land on at least one of its four sides, and two
// free sea cells among its eight neighbours, which become its harbour (below). Ports are
// numbered in reading order (top row first, left to right) unless a portorder line gives
// their order, and every port needs a name in
// the tile set (so a map has at most ten). Land that touches the sea (also a port or a
// harbour cell) is drawn with a coast piece; the kind of land shows only on cells with land
// all around.
//
// Zone lines (any order; zones are written in ascending order; up to five neighbours each):
//   zone <n> home nation <1..4> edge west|east corner <x> <y> [neighbours <z> ...]
//       home zone n (1..4) of a nation: its fleet starts in the 6 x 6 block whose top-left
//       cell is (x, y) and faces away from its edge (west: edge code 0, facing east;
//       east: edge code 4, facing west)
//   zone <n> patrol size <s> corner <x> <y> [neighbours <z> ...]
//       patrol zone n (5..26), a square of side s (7..77) from (x, y)
//   zone <n> port <px> <py> corner <x> <y> [neighbours <z> ...]
//       port zone n (5..26) of the port at (px, py): a 6 x 6 square from (x, y) holding it
// Patrol and port zones are numbered 5, 6, 7, ... without gaps. Neighbours name zones of the
// file: the computer's groups move from a zone to its neighbours (never into a port zone, but
// a port attack starts from a zone whose neighbour is the port's zone).
//
// ---- What the compiler writes ----
//
// The size line, then the object lines: the ports (v 1..4, in port order, named by the tile
// set), their harbour cells (v 101..105), then the land row by row: runs of lowland with all
// land around as land lines (two v 60 lines), other inland cells as fills (v 8..12), coast
// cells as land pieces (v 13..57). Sea is not written (the sector grid shows through).
// The end line "0 0 0 0", three lines of which the first holds the tile set (the battle skips
// them), the zone lines and the end line.
//
// ---- Land pieces (LandTiles frames, "MR_ZEM.BMP", 5 x 10 frames of 42 x 42) ----
//
// Frame f lies at column f mod 5, row f div 5 of the sheet. Frames 0..4 are the land fills of
// kinds 1..5 (lowland, woods, hills, mountains, town): land on the whole cell. Frames 5..49 are
// the coast pieces, object value v = f + 8 (tile v + 542). A coast piece is a land cell with
// sea showing (transparent) where the sea reaches into it:
//   - a sea side: the neighbour on that side (N up, E right, S down, W left) is sea, so a
//     shore runs along that side of the cell; where two sea sides meet, the shore rounds the
//     corner (an outer corner);
//   - a sea corner: both sides next to that corner are land but the diagonal neighbour is sea,
//     so a small bay cuts into that corner of the cell (an inner corner).
// A diagonal neighbour counts only when both sides next to it are land, so the 45 pieces below
// cover every land cell but two patterns: land all around (a fill) and land on all four sides
// with sea on all four diagonals (refused by the compiler). Cells beyond the map edge count as
// the nearest cell on the map, so land runs off the edge without a shore.
//
// To make neighbouring pieces join, draw each piece from its four 21 x 21 quadrants: the
// quadrant at corner c, between sides a and b, is full land when neither side is a sea side
// and c is not a sea corner; a straight shore along a (or b) when only that side is a sea side;
// an outer corner when both are; an inner corner when c is a sea corner. Every shore crosses a
// cell border at the same distance from that border's sea side.
//
//     v  frame  sea sides  sea corners        v  frame  sea sides  sea corners
//    13    5    N E S W    -                 36   28    E          -
//    14    6    E S W      -                 37   29    E          SW
//    15    7    N S W      -                 38   30    E          NW
//    16    8    S W        -                 39   31    E          SW NW
//    17    9    S W        NE                40   32    N          -
//    18   10    N E W      -                 41   33    N          SE
//    19   11    E W        -                 42   34    N          SW
//    20   12    N W        -                 43   35    N          SE SW
//    21   13    N W        SE                44   36    -          NE
//    22   14    W          -                 45   37    -          SE
//    23   15    W          NE                46   38    -          NE SE
//    24   16    W          SE                47   39    -          SW
//    25   17    W          NE SE             48   40    -          NE SW
//    26   18    N E S      -                 49   41    -          SE SW
//    27   19    E S        -                 50   42    -          NE SE SW
//    28   20    E S        NW                51   43    -          NW
//    29   21    N S        -                 52   44    -          NE NW
//    30   22    S          -                 53   45    -          SE NW
//    31   23    S          NE                54   46    -          NE SE NW
//    32   24    S          NW                55   47    -          SW NW
//    33   25    S          NE NW             56   48    -          NE SW NW
//    34   26    N E        -                 57   49    -          SE SW NW
//    35   27    N E        SW
//
// ---- Harbour textures (CoastTextures frames of the map's tile set, "MR_TEX.BMP") ----
//
// Each port has exactly two harbour cells, so PortCellCount is twice the number of ports and
// every port is labelled with its name. A harbour cell is sea (ships pass it); its texture is
// drawn over the sea shade:
//     v 101 (frame 0)  a quay along the north side of the cell (land to the north)
//     v 102 (frame 1)  a quay along the east side
//     v 103 (frame 2)  a quay along the south side
//     v 104 (frame 3)  a quay along the west side
//     v 105 (frame 4)  moorings in open water (no land on any side)
// A quay takes the first land side in the order N, E, S, W. The two cells are the port's
// neighbours that are sea and not yet taken, preferring, in this order: a side neighbour with
// land beside it, a diagonal neighbour with land beside it, a side neighbour, a diagonal one
// (each group in the order N, E, S, W, NE, SE, SW, NW).
#include <array>
#include <string>
#include <vector>
#include "state/Types.h"

// Sides and corners of a cell, as bits.
enum : Byte { SideN = 1, SideE = 2, SideS = 4, SideW = 8 };
enum : Byte { CornerNE = 1, CornerSE = 2, CornerSW = 4, CornerNW = 8 };

struct TLandPiece {
    Byte Value;       // object value v (13..57); LandTiles frame v - 8
    Byte SeaSides;    // Side* bits
    Byte SeaCorners;  // Corner* bits
};

// The table above, by value.
extern const std::array<TLandPiece, 45> LandPieces;

// Harbour texture values: quays along the north, east, south and west side, open water.
constexpr Byte HarbourQuayN = 101;
constexpr Byte HarbourOpen = 105;

struct TCompiledMap {
    bool Ok = false;
    Word Number = 0;    // the map number
    std::string Text;   // the map file, when Ok
    std::string Error;  // "<source name>:<line>: <what is wrong>", when not Ok
};

// Compiles one map source; sourceName is used in error messages.
TCompiledMap CompileMap(const std::string& sourceText, const std::string& sourceName);

// Compiles every *.map file of srcDir (in name order) into <gameDir>/BAZE/ZEM/. Throws
// std::runtime_error with the messages of every failed source (one per line), or when two
// sources make the same map number. Returns the number of maps written.
int GenerateMaps(const std::string& srcDir, const std::string& gameDir);
