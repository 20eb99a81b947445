/*
 * Decodes the packed terrain, corner and marker codes of map cells and maintains the stacks of
 * units standing on them. A stack is a linked chain that starts in GM and runs through each unit's
 * POZADINA to a terrain word; BottomWord follows it for both reading and writing terrain, while
 * PushUnit and LiftUnit relink it. The decoders leave their results in the shared CellInfo and
 * CornerInfo, so callers must use or copy these before the next decode.
 */
#include "battle/Terrain.h"

#include "rtl/Errors.h"

TCellInfo CellInfo;
rtl::CheckedArray<TCornerInfo, 1, 2> CornerInfo;

namespace {

// A stack holds each unit record at most once, so a walk longer than the unit array is a
// broken chain.
constexpr int MaxStackDepth = static_cast<int>(decltype(Units)::Count);

// The word at the bottom of the stack of (x, y): the GM cell itself or the POZADINA of the
// lowest unit.
Word& BottomWord(Integer x, Integer y) {
    Word* w = &GM[x][y];
    for (int depth = 0; IsUnitWord(*w); ++depth) {
        // Without this limit a chain that loops back on itself would never end.
        if (depth == MaxStackDepth) throw rtl::ERangeError();
        w = &Units[*w].POZADINA;
    }
    return *w;
}

struct MarkerEntry {
    Byte Symbol;
    Byte Class;
};

// Tiles 44..76: the symbol follows the category (8 transports, 9 submarines, 10 escorts and
// destroyers, 11 cruisers and battleships, 12 carriers).
constexpr MarkerEntry MarkerTable[LastMarkerTile - FirstMarkerTile + 1] = {
    {8, 2},   {8, 3},   {8, 6},   {9, 10},  {9, 13},  {9, 16},  {10, 20}, {10, 30}, {10, 40},
    {10, 43}, {10, 46}, {11, 50}, {11, 53}, {11, 56}, {11, 60}, {11, 63}, {11, 66}, {12, 70},
    {12, 73}, {12, 76}, {12, 71}, {12, 72}, {12, 78}, {11, 51}, {11, 52}, {10, 23}, {10, 26},
    {9, 18},  {11, 68}, {11, 58}, {11, 54}, {10, 48}, {12, 74},
};

}  // namespace

void DecodeCell(Integer x, Integer y) {
    const Word w = BottomWord(x, y);
    CellInfo = TCellInfo{};
    if (w == 0) return;
    // Example: 3861 gives q = 38, r = 61 and t = 6, hence Cover 1, RangeMark 1 and CornerFlag 1.
    // Tile 38 lies in layer 1, so Symbol is 38 and PortSymbol 2.
    const Integer q = w / 100;
    const Integer r = w % 100;
    const Integer t = r / 10;
    CellInfo.Tile = q;
    CellInfo.Cover = static_cast<Byte>(t % 5);
    CellInfo.RangeMark = static_cast<Byte>(t / 5);
    CellInfo.CornerFlag = static_cast<Byte>(r % 10);
    const Integer k = q / TileLayerSize;
    if (k >= 1 && k <= 9) {
        if (q > 255) throw rtl::ERangeError();  // Symbol is a Byte
        CellInfo.Symbol = static_cast<Byte>(q);
    } else if (k >= 10 && k <= 16) {
        CellInfo.Land = 1;
    }
    if (CellInfo.Symbol >= TileMajorPort1 && CellInfo.Symbol <= TileMinorPort2)
        CellInfo.PortSymbol = static_cast<Byte>(CellInfo.Symbol - 36);
}

void DecodeCorners(Integer x, Integer y) {
    CornerInfo[1] = TCornerInfo{};
    CornerInfo[2] = TCornerInfo{};
    const Word w = GpM[x][y];
    CornerInfo[1].Piece = static_cast<Byte>(w / 100);
    CornerInfo[2].Piece = static_cast<Byte>(w % 100);
    // With just one piece present, the empty half still passes through the loop and ends with
    // Corner 0 and Hidden 1, so Piece is what tells whether it exists.
    if (CornerInfo[1].Piece == 0 && CornerInfo[2].Piece == 0) return;
    for (int i = 1; i <= 2; ++i) {
        TCornerInfo& c = CornerInfo[i];
        c.Row = static_cast<Byte>(c.Piece / 10);
        c.Corner = static_cast<Byte>(c.Piece % 10);
        c.Hidden = 1;
        // Corner digits 1..4 are hidden pieces and 5..8 the same corners drawn. In 1256, piece 12
        // gives Row 1, Corner 2, Hidden 1; piece 56 gives Row 0, RowFlag 1, Corner 2, Hidden 0.
        if (c.Corner >= 5) {
            c.Hidden = 0;
            c.Corner = static_cast<Byte>(c.Corner - 4);
        }
        if (c.Corner > 4) throw rtl::ERangeError();  // corner digit 9
        c.RowFlag = 0;
        if (c.Row >= 5) {
            c.RowFlag = 1;
            c.Row = static_cast<Byte>(c.Row - 5);
        }
    }
}

void MarkerToClass(Word tile, Integer& symbol, Integer& cls) {
    symbol = 0;
    cls = 0;
    if (tile < FirstMarkerTile || tile > LastMarkerTile) return;
    const MarkerEntry& e = MarkerTable[tile - FirstMarkerTile];
    symbol = e.Symbol;
    cls = e.Class;
}

Word TerrainWordAt(Integer x, Integer y) { return BottomWord(x, y); }

// w must be below PlayerUnitBase; a larger word would be read as one more unit in the stack.
void SetTerrainWordAt(Integer x, Integer y, Word w) { BottomWord(x, y) = w; }

Word TopUnitAt(Integer x, Integer y) {
    const Word w = GM[x][y];
    return IsUnitWord(w) ? w : 0;
}

// The unit must have been lifted from its old stack first. Pushing a unit that is already on top
// would store its own number in its POZADINA and close the chain into a loop.
void PushUnit(Word unit, Integer x, Integer y) {
    TUnitRec& u = Units[unit];
    u.POZADINA = GM[x][y];
    GM[x][y] = unit;
}

bool LiftUnit(Word unit, Integer x, Integer y) {
    // w points at the link leading to the next word, so one assignment serves every level: with A
    // over B over a port, lifting B writes the port's word into A's POZADINA.
    Word* w = &GM[x][y];
    for (int depth = 0; IsUnitWord(*w); ++depth) {
        if (depth == MaxStackDepth) throw rtl::ERangeError();
        if (*w == unit) {
            *w = Units[unit].POZADINA;
            return true;
        }
        w = &Units[*w].POZADINA;
    }
    return false;
}
