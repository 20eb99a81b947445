/*
 * Builds one map cell at a time in the shared CellBitmap and copies it to the battle view.
 * ComposeMapCell picks the top unit or the bare terrain; DrawUnit first paints what the unit
 * covers, going down the stack until DrawCell paints the ground, then adds the unit's own parts on
 * top. CellBitmap holds just the last cell composed, so PutCellOnView must run before the next one
 * is composed. UpdateDiagonalCorners changes the corner data first and then redraws the two side
 * cells by the same path.
 */
#include "battle/CellDrawing.h"

#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "state/UnitClasses.h"
#include "rtl/Errors.h"

namespace {

bool IsAircraftClass(Byte cls) { return cls >= 80 && cls <= 89; }
bool IsPortArtilleryClass(Byte cls) { return cls >= 100 && cls <= 109; }
// The strategic view is drawn at scale 1.4 on maps with a side of 24, else at 2.0.
bool SmallStrategicScale() { return MapWidth == 24 || MapHeight == 24; }

// How a cell is drawn: 0 tactical, 1 strategic at scale 1.4, 2 strategic at scale 2.0 (also
// the LandPatterns frame).
int DrawingMode() {
    if (!StrategicViewShown()) return 0;
    return SmallStrategicScale() ? 1 : 2;
}

// SeaTiles frame of a coverage level 0..4 by drawing mode.
constexpr int SeaShadeFrames[5][3] = {{0, 5, 5}, {1, 6, 4}, {2, 3, 3}, {1, 6, 4}, {2, 3, 3}};

// Icon corner by heading: aircraft, every other class.
struct BadgeAt {
    int ax, ay, x, y;
};
constexpr BadgeAt BadgePositions[8] = {{0, 29, 13, 3}, {0, 0, 28, 8},   {0, 29, 28, 30}, {0, 0, 28, 26},
                                       {0, 0, 13, 3},  {14, 29, 28, 8}, {0, 29, 28, 4},  {14, 29, 28, 26}};

// A stern's number is its bow's plus 100, so 60105 belongs to 60005; DrawStrengthBar relies on
// this to find the bow.
bool IsSternRecord(Word n) {
    return (n > PlayerUnitBase + 100 && n < EnemyUnitBase) || n > EnemyUnitBase + 100;
}
bool IsBowOrSingleRecord(Word n) {
    return (n > PlayerUnitBase && n < PlayerUnitBase + 100) || (n > EnemyUnitBase && n < EnemyUnitBase + 100);
}

}  // namespace

// Without the battle form or its switch the answer is false, and cells are drawn in tactical mode.
bool StrategicViewShown() { return Form1 && Form1->sbtSTR && Form1->sbtSTR->Caption() == "TAC"; }

void DrawCell(Word code, Integer x, Integer y) {
    ui::TCanvas& c = CellBitmap.Canvas();
    const ui::TColor pen = c.Pen.Color;
    const Integer u = code % 10;
    const int mode = DrawingMode();
    // Open sea, and anything that is not a terrain code, which must not leave the previous
    // cell's picture behind.
    if (code == 0 || u >= 5 || IsUnitWord(code)) {
        SeaTiles.Draw(c, 0, 0, SeaShadeFrames[0][mode]);
        return;
    }
    // The code splits by decimal digits: 1271 gives q = 12 for the tile, t = 7 and u = 1. Then t
    // splits into s = 2, the sea shade, and m = 1, which asks for the navy mark; u = 1 says that a
    // corner piece lies here. The remainder by 5 keeps s inside SeaShadeFrames.
    const Integer q = code / 100;
    const Integer t = code % 100 / 10;
    const Integer s = t % 5;
    const Integer m = t / 5;
    const Integer k = q / TileLayerSize;

    // The sea goes down under every terrain code, so it stays visible wherever the later layers
    // draw nothing.
    SeaTiles.Draw(c, 0, 0, SeaShadeFrames[s][mode]);

    Integer texture = 0;
    if (k == 0)
        texture = q;
    else if (k >= 10 && k <= 14)
        texture = q - TileLayerSize * k;

    if (texture != 0) {
        if (k == 0) {
            CoastTextures.Draw(c, 0, 0, q - 1);
        } else {
            LandTiles.Draw(c, 0, 0, k - 8);
            CoastTextures.Draw(c, 0, 0, texture - 1);
        }
    } else {
        if (k >= 1 && k <= 9) {
            if (q <= TileGridCross) {
                MapSymbols.Draw(c, 0, 0, q - TileMajorPort1);
            } else if (q <= LastMarkerTile) {
                Integer symbol = 0, cls = 0;
                MarkerToClass(static_cast<Word>(q), symbol, cls);
                MapSymbols.Draw(c, 0, 0, symbol - 1);
                ClassIconsComputer.Draw(c, 15, 26, UnitClasses[cls].IconIndex);
            }
        } else if (k >= 10 && k <= 14) {
            LandTiles.Draw(c, 0, 0, k - 10);
        } else if (k >= 15) {
            LandTiles.Draw(c, 0, 0, q - 550);
        }
        // Air-search coverage over untextured land.
        if (k >= 10 && (s == 3 || s == 4)) LandPatterns.Draw(c, 0, 0, mode);
    }

    if (m == 1) {
        c.Pen.Color = c.Brush.Color = ui::clNavy;
        c.Brush.Style = ui::TBrushStyle::bsSolid;
        c.Rectangle(19, 19, 21, 21);
    }
    if (u != 0) {
        DecodeCorners(x, y);
        // Both slots are tested even for a count of 1, because erasing the first of two pieces
        // leaves the other in slot 2.
        for (int i = 1; i <= 2; ++i) {
            const TCornerInfo& p = CornerInfo[i];
            if (p.Piece != 0 && p.Hidden == 0) CornerPieces.Draw(c, 0, 0, 4 * p.Row + p.Corner - 1);
        }
    }
    // The mark is drawn again, one pixel larger, so that the corner pieces cannot cover it.
    if (m == 1) {
        c.Pen.Color = c.Brush.Color = ui::clNavy;
        c.Brush.Style = ui::TBrushStyle::bsSolid;
        c.Rectangle(19, 19, 22, 22);
    }
    c.Pen.Color = pen;
}

void DrawUnit(Word unit) {
    const TUnitRec& r = Units[unit];
    // A unit above another unit shows over the lower one; the stack ends on terrain.
    if (IsUnitWord(r.POZADINA))
        DrawUnit(r.POZADINA);
    else
        DrawCell(r.POZADINA, r.X, r.Y);
    // The test comes after the background, so a hidden unit leaves the picture of what it covers,
    // including a visible unit below it.
    if (r.VID != 1) return;

    // The badge goes on before the picture, which may overlap it. A stern record gets none, so a
    // two-cell ship shows one badge.
    if (IsBowOrSingleRecord(unit) && !IsPortArtilleryClass(r.TIP)) DrawClassBadge(unit, r.Heading);

    ui::TCanvas& c = CellBitmap.Canvas();
    const int row = r.BMP * 8;
    if (IsPortArtilleryClass(r.TIP)) {
        // Guns have no heading: each kind has its own frame of the row.
        if (r.TIP == 100)
            ComputerPictures.Draw(c, 0, 0, row + 2);
        else if (r.TIP == 103)
            ComputerPictures.Draw(c, 0, 0, row + 1);
        else if (r.TIP == 106)
            ComputerPictures.Draw(c, 0, 0, row);
    } else {
        const ui::TImageList& pictures = unit > EnemyUnitBase ? ComputerPictures : PlayerPictures;
        // Each BMP row has eight frames, one per heading: BMP 3 with heading 5 is frame 29.
        pictures.Draw(c, 0, 0, row + r.Heading);
    }

    DrawStrengthBar(unit);

    if (r.Marked == 1) {
        const ui::TPen pen = c.Pen;
        const ui::TBrush brush = c.Brush;
        c.Pen.Color = ui::clYellow;
        c.Brush.Color = ui::clNavy;
        c.Brush.Style = ui::TBrushStyle::bsSolid;
        c.Rectangle(0, 0, 6, 6);
        c.Pen = pen;
        c.Brush = brush;
    }
}

void DrawClassBadge(Word unit, Byte heading) {
    const TUnitRec& r = Units[unit];
    // The table has eight entries; the check must precede the lookup.
    if (heading > 7) throw rtl::ERangeError();
    const BadgeAt& at = BadgePositions[heading];
    const bool aircraft = IsAircraftClass(r.TIP);
    const int px = aircraft ? at.ax : at.x;
    const int py = aircraft ? at.ay : at.y;
    // Units 60091..60098 show the computer's icons.
    const bool computerIcon = unit > EnemyUnitBase || (unit > PlayerUnitBase + 90 && unit < PlayerUnitBase + 99);
    // The computer's icon wins over the acted state, so units 60091..60098 look the same before
    // and after acting.
    const ui::TImageList& icons = computerIcon ? ClassIconsComputer : r.Acted != 0 ? ClassIconsActed : ClassIcons;
    ui::TCanvas& c = CellBitmap.Canvas();
    icons.Draw(c, px, py, UnitClasses[r.TIP].IconIndex);
    if (SonarClasses.contains(r.TIP)) {
        c.Pen.Color = c.Brush.Color = ui::clYellow;
        c.Brush.Style = ui::TBrushStyle::bsSolid;
        c.Rectangle(px + 1, py + 10, px + 7, py + 12);
    }
}

void DrawStrengthBar(Word unit) {
    const TUnitRec& r = Units[unit];
    const bool stern = IsSternRecord(unit);
    // The remaining armour is read from the bow even when the stern carries the bar; class and
    // heading come from the record being drawn.
    const TUnitRec& ship = stern ? Units[unit - 100] : r;
    const bool aircraft = IsAircraftClass(r.TIP);
    const int w = aircraft ? 2 : 3;
    const int pitch = aircraft ? 3 : 4;

    int y0 = 0;
    if (stern) {
        if (r.Heading == 2)
            y0 = 1;
        else if (r.Heading == 1 || r.Heading == 3)
            y0 = 5;
        else
            return;
    } else if (IsTwoCellClass(r.TIP)) {
        // Heading 1..3 puts the stern above the bow on the screen: the bar goes there.
        if (r.Heading >= 1 && r.Heading <= 3) return;
        if (r.Heading == 5 || r.Heading == 7) y0 = 3;
    }
    // The bar is centred in the 42 pixel cell by the class's full armour, not by what is left, so
    // its left edge stays put as segments vanish. Armor 6 at pitch 4 takes 24 pixels and starts at
    // 9.
    const int x0 = (42 - UnitClasses[r.TIP].Armor * pitch) / 2;

    ui::TCanvas& c = CellBitmap.Canvas();
    const ui::TColor pen = c.Pen.Color, brush = c.Brush.Color;
    c.Pen.Color = c.Brush.Color = IsPlayerUnit(unit) ? ui::clNavy : ui::clRed;
    for (int i = 1; i <= ship.oklop; ++i) {
        const int left = x0 + (i - 1) * (w + 1);
        c.Rectangle(left, y0, left + w, y0 + 2);
    }
    c.Pen.Color = pen;
    c.Brush.Color = brush;
}

void UpdateDiagonalCorners(Word unit, Boolean erase) {
    const TUnitRec& ship = Units[unit];
    const Integer X = ship.X, Y = ship.Y;
    struct Side {
        Integer x, y;
        Byte corner;
    };
    Side sides[2];
    switch (ship.Heading) {
        case 1: sides[0] = {X - 1, Y, 2}, sides[1] = {X, Y - 1, 4}; break;
        case 3: sides[0] = {X, Y - 1, 3}, sides[1] = {X + 1, Y, 1}; break;
        case 5: sides[0] = {X, Y + 1, 2}, sides[1] = {X + 1, Y, 4}; break;
        case 7: sides[0] = {X - 1, Y, 3}, sides[1] = {X, Y + 1, 1}; break;
        // Other headings have no side cells, and sides would be used unset.
        default: return;
    }
    // Computer styles are shifted by 5 and a visible ship adds 4 to the corner number. Style 1,
    // corner 2 and a visible ship give piece 16 for the player and 66 for the computer.
    const Byte style = static_cast<Byte>(ship.CornerStyle + (IsPlayerUnit(unit) ? 0 : 5));
    const Byte corner = static_cast<Byte>(ship.VID == 1 ? 4 : 0);

    for (const Side& side : sides) {
        DecodeCorners(side.x, side.y);
        Byte p1 = CornerInfo[1].Piece, p2 = CornerInfo[2].Piece;
        if (erase) {
            // A lone piece is removed whatever its corner; with two pieces, just the one at this
            // ship's corner goes, so another ship's piece survives.
            if ((p1 != 0) != (p2 != 0)) {
                p1 = p2 = 0;
            } else if (p1 != 0) {
                if (CornerInfo[1].Corner == side.corner) p1 = 0;
                if (CornerInfo[2].Corner == side.corner) p2 = 0;
            }
        } else {
            // A piece already at this corner is replaced, not added again.
            const Byte piece = static_cast<Byte>(10 * style + side.corner + corner);
            if (p2 != 0 && CornerInfo[2].Corner == side.corner)
                p2 = piece;
            else if (p1 != 0 && CornerInfo[1].Corner == side.corner)
                p1 = piece;
            else if (p1 == 0)
                p1 = piece;
            else
                p2 = piece;
        }
        // Two pieces share one word: 16 in the first slot and none in the second is stored as
        // 1600.
        GpM[side.x][side.y] = static_cast<Word>(p1 * 100 + p2);

        // The corner count lives in the terrain word at the bottom of the cell's stack and
        // always equals the pieces lying there.
        const Word ground = TerrainWordAt(side.x, side.y);
        const Word count = static_cast<Word>((p1 != 0) + (p2 != 0));
        // Only the units digit changes: 1270 with one piece becomes 1271. It must be stored before
        // the redraw, since DrawCell skips the corner pieces when that digit is 0.
        const Word newGround = static_cast<Word>(ground - ground % 10 + count);
        SetTerrainWordAt(side.x, side.y, newGround);
        RedrawMapCell(side.x, side.y);
    }
}

void ComposeMapCell(Integer x, Integer y) {
    const Word top = TopUnitAt(x, y);
    if (top != 0)
        DrawUnit(top);
    else
        DrawCell(GM[x][y], x, y);
}

void PutCellOnView(Integer x, Integer y) {
    // ViewX and ViewY count the cells before the view's edge: with ViewX = 10, column 11 lands at
    // pixel 0.
    if (Form1 && Form1->EKR)
        Form1->EKR->Canvas().Draw((x - ViewX - 1) * TileSize, (y - ViewY - 1) * TileSize, CellBitmap);
}

void RedrawMapCell(Integer x, Integer y) {
    ComposeMapCell(x, y);
    PutCellOnView(x, y);
}
