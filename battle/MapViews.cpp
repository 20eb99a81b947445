/*
 * Paints the battle map in three sizes and moves the window onto it. The shared origin ViewX,
 * ViewY counts the cells left of and above the view, so the first cell shown is ViewX + 1, ViewY +
 * 1. Cells of the large views are composed one by one in CellBitmap; the strategic view and
 * scrolling gather them in ViewBitmap before one draw onto EKR. The small map's frame is drawn in
 * not-xor mode, so handlers draw it at the old origin to remove it, change the origin, repaint,
 * and draw it again.
 */
#include "battle/MapViews.h"

#include <cstdlib>
#include <string>

#include "battle/CellDrawing.h"
#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "state/UnitClasses.h"
#include "rtl/Round.h"

namespace {

bool SideIs24() { return MapWidth == 24 || MapHeight == 24; }

// The strategic view: its zoom and its cell size in pixels.
double OverviewZoom() { return SideIs24() ? 1.4 : 2.0; }
int OverviewCellSize() { return SideIs24() ? 30 : 21; }

// Composes the picture of map word w at (x, y) into CellBitmap: terrain, a visible unit, or
// the word a hidden unit covers. False when the word is neither (nothing composed).
bool ComposeViewCell(Word w, Integer x, Integer y) {
    if (w < PlayerUnitBase) {
        DrawCell(w, x, y);
        return true;
    }
    if (w >= PlayerUnitBase + 1 && w <= PlayerUnitBase + 400) {
        if (Units[w].VID != 0) DrawUnit(w);
        else DrawCell(Units[w].POZADINA, x, y);
        return true;
    }
    return false;
}

// Binding a control's canvas costs more than painting a cell, so a full repaint binds once.
ui::TCanvas& MiniCanvas() { return Form1->SMPBox->Canvas(); }

void FillMiniCell(ui::TCanvas& c, Integer x, Integer y) {
    const int s = MiniMapScale;
    c.Rectangle(s * (x - 1), s * (y - 1), s * x, s * y);
}

void SetMiniColour(ui::TCanvas& c, ui::TColor pen, ui::TColor brush) {
    c.Pen.Color = pen;
    c.Brush.Color = brush;
}

void UpdateMinimapCellsOn(ui::TCanvas& c, Integer oldX, Integer oldY, Integer newX, Integer newY);

// The range-circle ellipse of a unit whose cell's top-left corner is at (left, top).
void RangeEllipse(ui::TCanvas& c, int left, int top, int radius) {
    // The radius is added outside the 42-pixel cell, which centres the circle on the unit:
    // CircleRadius 2 gives 84 pixels and an ellipse 84 + 42 + 84 = 210 wide.
    c.Ellipse(left - radius, top - radius, left + 42 + radius, top + 42 + radius);
}

int RangeRadius(Word unit) {
    return static_cast<int>(rtl::Round(42.0 * UnitClasses[Units[unit].TIP].CircleRadius));
}

int Sign(Integer v) { return (v > 0) - (v < 0); }

}  // namespace

double ViewZoom() { return StrategicViewShown() ? OverviewZoom() : 1.0; }

void RedrawMapView() {
    ui::TCanvas& ekr = Form1->EKR->Canvas();
    for (int c = 1; c <= ViewColumns; ++c) {
        for (int r = 1; r <= ViewRows; ++r) {
            const Integer x = ViewX + c, y = ViewY + r;
            if (ComposeViewCell(GM[x][y], x, y)) ekr.Draw((c - 1) * TileSize, (r - 1) * TileSize, CellBitmap);
        }
    }
    // The cells just painted have covered the old circle, so a single not-xor draw puts it back;
    // drawn before them it would be lost.
    if (RangeCircleOn) DrawRangeCircle(GMARKobj);
}

void RedrawOverview() {
    const int d = OverviewCellSize();
    const int n = static_cast<int>(rtl::Round(OverviewZoom() * 14));
    ui::TCanvas& vb = ViewBitmap.Canvas();
    vb.Brush.Color = ui::clBlue;
    vb.Brush.Style = ui::TBrushStyle::bsSolid;
    vb.Pen.Color = ui::clBlue;
    vb.Pen.Mode = ui::TPenMode::pmCopy;
    vb.Rectangle(0, 0, ViewBitmap.Width(), ViewBitmap.Height());
    for (int c = 1; c <= n; ++c) {
        for (int r = 1; r <= n; ++r) {
            const Integer x = ViewX + c, y = ViewY + r;
            if (ComposeViewCell(GM[x][y], x, y))
                vb.StretchDraw(ui::Rect(d * (c - 1), d * (r - 1), d * c, d * r), CellBitmap);
        }
    }
    Form1->EKR->Canvas().Draw(0, 0, ViewBitmap);
}

void LayoutMinimap() {
    ui::TCanvas& fc = Form1->Canvas();
    fc.Pen.Color = ui::clNavy;
    fc.Brush.Color = ui::clNavy;
    fc.Brush.Style = ui::TBrushStyle::bsSolid;
    fc.Rectangle(591, 3, 794, 203);
    const Integer m = MapWidth >= MapHeight ? MapWidth : MapHeight;
    // The scale keeps the longer side within the 200-pixel area: 48 cells at 4 take 192 pixels, 66
    // at 3 take 198, 96 at 2 take 192.
    if ((m >= 18 && m <= 36) || (m >= 42 && m <= 48)) MiniMapScale = 4;
    else if (m >= 54 && m <= 66) MiniMapScale = 3;
    else if (m >= 72 && m <= 96) MiniMapScale = 2;
    const int s = MiniMapScale;
    MiniMapLeft = static_cast<Byte>((200 - s * MapWidth) / 2);
    MiniMapTop = static_cast<Byte>((200 - s * MapHeight) / 2);
    Form1->SMPBox->SetBounds(592 + MiniMapLeft, 3 + MiniMapTop, s * MapWidth, s * MapHeight);
}

void RedrawMinimap() {
    ui::TCanvas& fc = Form1->Canvas();
    fc.Pen.Color = ui::clNavy;
    fc.Brush.Color = ui::clNavy;
    fc.Brush.Style = ui::TBrushStyle::bsSolid;
    fc.Rectangle(591, 3, 792, 203);
    const int s = MiniMapScale;
    ui::TCanvas& c = MiniCanvas();
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    SetMiniColour(c, ui::clBlue, ui::clBlue);
    c.Rectangle(0, 0, s * MapWidth, s * MapHeight);
    for (Integer x = 1; x <= MapWidth; ++x)
        for (Integer y = 1; y <= MapHeight; ++y)
            if (GM[x][y] != 0) UpdateMinimapCellsOn(c, x, y, 0, 0);
    // Below scale 4 a port colours its neighbours as well, and neighbours whose word is 0 were
    // skipped above, so the block around each port is repainted. Ports[0].X holds the number of
    // ports.
    if (Ports[0].X > 0 && s != 4) {
        for (int p = 1; p <= Ports[0].X; ++p)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    UpdateMinimapCellsOn(c, Ports[p].X + dx, Ports[p].Y + dy, 0, 0);
    }
    for (Integer x = 1; x <= MapWidth; ++x) {
        for (Integer y = 1; y <= MapHeight; ++y) {
            const Word w = GM[x][y];
            if ((w >= 60001 && w <= 60090) || (w >= 60100 && w <= 60200)) {
                SetMiniColour(c, ui::clNavy, ui::clNavy);
            } else if (w >= 60091 && w <= 60099) {
                SetMiniColour(c, ui::clYellow, ui::clYellow);
            } else if (w >= 60201 && w <= 60400 && (!FogOfWar || Units[w].VID == 1)) {
                // Under fog a hidden unit goes to the continue instead and its cell keeps the
                // colour painted above, so its place is not given away.
                SetMiniColour(c, ui::clRed, ui::clRed);
            } else {
                continue;
            }
            FillMiniCell(c, x, y);
        }
    }
    DrawViewRectOnMinimap(ViewX, ViewY);
}

void UpdateMinimapCells(Integer oldX, Integer oldY, Integer newX, Integer newY) {
    UpdateMinimapCellsOn(MiniCanvas(), oldX, oldY, newX, newY);
}

void TakeOffMap(Word unit) {
    TUnitRec& u = Units[unit];
    // The position is copied before the record is cleared, as the redraws need it; a zero
    // coordinate means there is no cell to restore.
    const Integer x = u.X, y = u.Y;
    u.VID = 0;
    if (x != 0 && y != 0) {
        LiftUnit(unit, x, y);
        RedrawMapCell(x, y);
    }
    u.X = 0;
    u.Y = 0;
    u.Alive = 0;
    if (ScreenUp() && x != 0 && y != 0) UpdateMinimapCells(x, y, 0, 0);
}

namespace {

void UpdateMinimapCellsOn(ui::TCanvas& c, Integer oldX, Integer oldY, Integer newX, Integer newY) {
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Pen.Mode = ui::TPenMode::pmCopy;
    if (oldX != 0 && oldY != 0) {
        // DecodeCell leaves its answer in the shared CellInfo, which the neighbour loop below
        // overwrites, so what is needed about this cell is read first.
        DecodeCell(oldX, oldY);
        const Byte port = CellInfo.PortSymbol;
        ui::TColor fill = ui::clBlue;
        if (CellInfo.Land) fill = ui::clGreen;
        if (port == 1 || port == 3) fill = ui::clNavy;
        if (port == 2 || port == 4) fill = ui::clRed;
        ui::TColor border = fill;
        // At scale 4 a port shows as a coloured border of its own cell; at smaller scales its
        // neighbours are painted instead, yellow for symbols 1 and 2, silver for 3 and 4.
        if (MiniMapScale == 4) {
            if (port == 1 || port == 2) border = ui::clYellow;
            if (port == 3 || port == 4) border = ui::clSilver;
        } else {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const Integer nx = oldX + dx, ny = oldY + dy;
                    if ((dx == 0 && dy == 0) || nx < 1 || ny < 1 || nx > MapWidth || ny > MapHeight)
                        continue;
                    DecodeCell(nx, ny);
                    const Byte p = CellInfo.PortSymbol;
                    // With several ports adjacent, the last one met in the scan decides the
                    // colour.
                    if (p >= 1 && p <= 4) {
                        fill = (p <= 2) ? ui::clYellow : ui::clSilver;
                        border = fill;
                    }
                }
            }
        }
        SetMiniColour(c, border, fill);
        FillMiniCell(c, oldX, oldY);
    }
    // The new cell must hold a unit: each word below EnemyUnitBase, terrain included, is painted
    // navy.
    if (newX != 0 || newY != 0) {
        const Word w = GM[newX][newY];
        if (w < EnemyUnitBase) SetMiniColour(c, ui::clNavy, ui::clNavy);
        else if (!(FogOfWar && Units[w].VID == 0)) SetMiniColour(c, ui::clRed, ui::clRed);
        FillMiniCell(c, newX, newY);
    }
}

}  // namespace

void DrawViewRectOnMinimap(Integer viewX, Integer viewY) {
    ui::TCanvas& c = MiniCanvas();
    // The side follows the view now shown, so a frame can be removed only while the view, origin
    // and scale are those it was drawn with.
    const double f = ViewZoom();
    const int s = MiniMapScale;
    const ui::TPenMode mode = c.Pen.Mode;
    const ui::TColor colour = c.Pen.Color;
    const ui::TBrushStyle style = c.Brush.Style;
    const int x1 = s * viewX, y1 = s * viewY;
    const int side = static_cast<int>(rtl::Round(f * s * 14));
    c.Pen.Mode = ui::TPenMode::pmNotXor;
    c.Pen.Color = ui::clRed;
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Rectangle(x1, y1, x1 + side, y1 + side);
    c.Pen.Mode = mode;
    c.Pen.Color = colour;
    c.Brush.Style = style;
}

bool IsCellInView(Integer x, Integer y) {
    return x >= ViewX && x <= ViewX + ViewColumns && y >= ViewY && y <= ViewY + ViewRows;
}

Integer ScreenCellOffset(Integer d) {
    const Integer a = std::abs(d);
    // The integer division takes nothing from 0 and one from 1 or 14: 1 - 14 / 14 = 0 and 14 - 27
    // / 14 = 13.
    return a - (a + 13) / 14;
}

void ScrollView(Integer viewX, Integer viewY, Integer dx, Integer dy) {
    const int sx = dx != 0 ? 1 : 0, sy = dy != 0 ? 1 : 0;
    // Only one of dx and dy may be non-zero. Along the scroll 13 of the 14 cells survive: dx = 14
    // copies from one cell in to the left edge, dx = -1 copies from the edge to one cell in.
    const int w = (13 + sy) * TileSize, h = (13 + sx) * TileSize;
    const int srcLeft = dx == 14 ? TileSize : 0, srcTop = dy == 14 ? TileSize : 0;
    const int dstLeft = dx == -1 ? TileSize : 0, dstTop = dy == -1 ? TileSize : 0;
    ui::TCanvas& vb = ViewBitmap.Canvas();
    vb.CopyRect(ui::Bounds(dstLeft, dstTop, w, h), Form1->EKR->Canvas(), ui::Bounds(srcLeft, srcTop, w, h));

    // The circle that came along with the copied picture is taken off and drawn again whole.
    const bool circle = RangeCircleOn && GMARKobj != 0;
    int px = 0, py = 0, rho = 0;
    if (circle) {
        rho = RangeRadius(GMARKobj);
        // The circle's place in the scrolled picture. It is worked out from the global ViewX and
        // ViewY, which must still hold the old origin, so the caller moves them only after this
        // call.
        px = (Units[GMARKobj].X - 1 - ViewX - Sign(dx)) * TileSize;
        py = (Units[GMARKobj].Y - 1 - ViewY - Sign(dy)) * TileSize;
        vb.Pen.Mode = ui::TPenMode::pmNotXor;
        vb.Brush.Style = ui::TBrushStyle::bsClear;
        RangeEllipse(vb, px, py, rho);
    }
    for (int i = 0; i <= 13; ++i) {
        // With viewX 5, columns 6 to 19 were shown: dx = 14 composes column 20, dx = -1 composes
        // column 5, and i runs down the strip.
        const Integer x = viewX + dx + i * sy + 1, y = viewY + dy + i * sx + 1;
        if (ComposeViewCell(GM[x][y], x, y))
            vb.Draw((ScreenCellOffset(dx) + i * sy) * TileSize, (ScreenCellOffset(dy) + i * sx) * TileSize,
                    CellBitmap);
    }
    if (circle) {
        vb.Pen.Mode = ui::TPenMode::pmNotXor;
        vb.Brush.Style = ui::TBrushStyle::bsClear;
        RangeEllipse(vb, px, py, rho);
    }
    Form1->EKR->Canvas().Draw(0, 0, ViewBitmap);

    vb.Pen.Mode = ui::TPenMode::pmCopy;
    vb.Pen.Color = ui::clBlack;
    vb.Brush.Color = ui::clWhite;
    vb.Brush.Style = ui::TBrushStyle::bsSolid;
    vb.Rectangle(0, 0, ViewBitmap.Width(), ViewBitmap.Height());
}

void DrawRangeCircle(Word unit) {
    if (unit <= PlayerUnitBase || unit >= PlayerUnitBase + 90) return;
    const float f = UnitClasses[Units[unit].TIP].CircleRadius;
    if (f == 0.0f) return;
    ui::TCanvas& c = Form1->EKR->Canvas();
    const ui::TPenMode mode = c.Pen.Mode;
    const ui::TColor colour = c.Pen.Color;
    const ui::TBrushStyle style = c.Brush.Style;
    c.Pen.Mode = ui::TPenMode::pmNotXor;
    c.Pen.Color = ui::clBlack;
    c.Brush.Style = ui::TBrushStyle::bsClear;
    RangeEllipse(c, (Units[unit].X - 1 - ViewX) * TileSize, (Units[unit].Y - 1 - ViewY) * TileSize,
                 RangeRadius(unit));
    c.Pen.Mode = mode;
    c.Pen.Color = colour;
    c.Brush.Style = style;
}

void RedrawView() {
    if (!Form1 || !Form1->EKR) return;
    if (StrategicViewShown()) RedrawOverview();
    else RedrawMapView();
}

void CentreViewOn(Word unit) {
    if (!Form1 || ui::ActiveForm() != Form1 || MissionOver) return;
    const TUnitRec& u = Units[unit];
    // Strictly inside leaves out the last column shown: with ViewX 10 and 14 columns, a unit at 23
    // changes nothing, while one at 24 moves the origin to 24 - 7 = 17.
    if (ViewX < u.X && u.X < ViewX + ViewColumns && ViewY < u.Y && u.Y < ViewY + ViewRows) return;
    if (Form1->SMPBox) DrawViewRectOnMinimap(ViewX, ViewY);
    ViewX = u.X - ViewColumns / 2;
    ViewY = u.Y - ViewRows / 2;
    if (ViewX < 0) ViewX = 0;
    if (ViewX + ViewColumns > MapWidth) ViewX = MapWidth - ViewColumns;
    if (ViewY < 0) ViewY = 0;
    if (ViewY + ViewRows > MapHeight) ViewY = MapHeight - ViewRows;
    RedrawView();
    if (Form1->SMPBox) DrawViewRectOnMinimap(ViewX, ViewY);
}

// ---- Battle screen handlers of the views ----

// The view switch: the strategic view keeps the tactical view's area in its middle, clamped
// to the map; the way back adds the shift without clamping.
void TForm1::sbtSTRClick(ui::TObject*) {
    PlaySfx(253);
    // ViewZoom still answers for the old view here; after the switch the frame would be drawn in
    // another size and the old one would stay.
    DrawViewRectOnMinimap(ViewX, ViewY);
    const double f = (MapWidth == 24 || MapHeight == 24) ? 1.4 : 2.0;
    // Zoom 2.0 gives 28 cells and a shift of 7; zoom 1.4 gives 19.6, rounded to 20, and a shift of
    // 3.
    const Integer r = static_cast<Integer>(rtl::Round(f * 14));
    const Integer h = (r - 14) / 2;
    if (sbtSTR->Caption() == "STR") {
        Integer x = ViewX - h, y = ViewY - h;
        if (x < 0) x = 0;
        if (x > MapWidth - f * 14) x = MapWidth - r;
        if (y < 0) y = 0;
        if (y > MapHeight - f * 14) y = MapHeight - r;
        ViewX = x;
        ViewY = y;
        btSTAND->SetEnabled(false);
        sbtSTR->SetCaption("TAC");
        RedrawOverview();
    } else {
        sbtSTR->SetCaption("STR");
        btSTAND->SetEnabled(true);
        // No clamp is needed: the strategic origin is at most MapWidth - 28, and adding 7 stays
        // below the tactical limit of MapWidth - 14; with 20 cells it is MapWidth - 20 + 3. A
        // clamped trip does not return to its start: origin 3 becomes 0, then 7.
        ViewX += h;
        ViewY += h;
        RedrawMapView();
    }
    DrawViewRectOnMinimap(ViewX, ViewY);
}

// The selected unit blinks: every other tick it is drawn without its selection mark.
void TForm1::TblinkTimer(ui::TObject*) {
    // The timer switches itself off once there is no live selected player unit to blink; the
    // conditions below only skip a tick and leave it running.
    if (!(BlinkOn && IsPlayerUnit(GMARKobj) && Units[GMARKobj].Alive == 1)) {
        Tblink->SetEnabled(false);
        return;
    }
    if (GroupMode != 0 || ui::ActiveForm() != this || ComputerTurnActive || sbtSTR->Caption() != "STR") return;
    TUnitRec& u = Units[GMARKobj];
    BlinkPhase = !BlinkPhase;
    if (BlinkPhase) {
        // Marked is cleared just for this drawing and set back at once, so the record stays marked
        // between ticks.
        u.Marked = 0;
        DrawUnit(GMARKobj);
        PutCellOnView(u.X, u.Y);
        u.Marked = 1;
    } else {
        DrawUnit(GMARKobj);
        PutCellOnView(u.X, u.Y);
    }
}

void TForm1::T1SKROLTimer(ui::TObject*) {
    if (StrategicViewShown()) return;
    DrawViewRectOnMinimap(ViewX, ViewY);
    switch (ScrollDirection) {
    case 1:
        if (ViewX > 0) {
            ScrollView(ViewX, ViewY, -1, 0);
            --ViewX;
        }
        break;
    case 2:
        // The largest origin is MapWidth - 14: a width of 36 stops at 22, showing columns 23 to
        // 36.
        if (ViewX < MapWidth - 14) {
            ScrollView(ViewX, ViewY, 14, 0);
            ++ViewX;
        }
        break;
    case 3:
        if (ViewY > 0) {
            ScrollView(ViewX, ViewY, 0, -1);
            --ViewY;
        }
        break;
    case 4:
        if (ViewY < MapHeight - 14) {
            ScrollView(ViewX, ViewY, 0, 14);
            ++ViewY;
        }
        break;
    default:
        break;
    }
    DrawViewRectOnMinimap(ViewX, ViewY);
}

void TForm1::SMPBoxMouseDown(ui::TObject*, ui::TMouseButton, ui::TShiftState, int X, int Y) {
    const int s = MiniMapScale;
    if (s == 0) return;  // the small map is laid out by the battle's set-up
    const Integer cx = X / s, cy = Y / s;
    const double f = ViewZoom();
    const Integer n = static_cast<Integer>(rtl::Round(f * 14));
    const Integer h = static_cast<Integer>(rtl::Round(f * 14 * 0.5));
    DrawViewRectOnMinimap(ViewX, ViewY);
    // Puts the clicked cell in the middle, then holds the view on the map. In the tactical view of
    // a map 36 wide, pixel 130 at scale 4 is cell 32, less 7 is 25, held to 36 - 14 = 22.
    auto clamp = [n, h](Integer c, Integer side) {
        Integer v = c - h;
        if (v < 0) v = 0;
        if (v > side - n) v = side - n;
        return v;
    };
    ViewX = clamp(cx, MapWidth);
    ViewY = clamp(cy, MapHeight);
    if (StrategicViewShown()) RedrawOverview();
    else RedrawMapView();
    DrawViewRectOnMinimap(ViewX, ViewY);
}

// Moving the mouse over the small map stops the T1SKROL timer, so edge scrolling ends there.
void TForm1::SMPBoxMouseMove(ui::TObject*, ui::TShiftState, int, int) { T1SKROL->SetEnabled(false); }
