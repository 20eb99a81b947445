// The tactical and strategic views, the small map with its view frame, edge scrolling and
// the small map's mouse handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/CellDrawing.h"
#include "battle/MapViews.h"
#include "app/ProgramEntry.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "sys/Png.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

// Frames that tell apart the list and the frame they came from: a masked frame is a block
// of its own colour at a place of its own on the transparent background, an opaque one a
// full square of its colour with a block in another.
void FillSyntheticList(ui::TImageList& list, int w, int h, bool masked, int count, int listId) {
    list.SetSize(w, h);
    list.SetMasked(masked);
    ui::TBitmap frame(w, h);
    for (int k = 0; k < count; ++k) {
        ui::TCanvas& c = frame.Canvas();
        const ui::TColor colour = ui::RGBColor(40 + 13 * listId, (k * 37) & 255, (k * 91 + 60) & 255);
        c.Pen.Style = ui::TPenStyle::psClear;
        c.Brush.Style = ui::TBrushStyle::bsSolid;
        c.Brush.Color = masked ? ui::clFuchsia : ui::RGBColor(255 - 20 * listId, k & 255, 128);
        c.FillRect(ui::Rect(0, 0, w, h));
        c.Brush.Color = colour;
        const int bw = std::max(2, w / 3), bh = std::max(2, h / 3);
        const int x = (k * 5) % (w - bw + 1), y = (k * 3 + listId) % (h - bh);
        c.FillRect(ui::Bounds(x, y, bw, bh));
        list.Add(frame);
    }
}

void FillSyntheticSprites() {
    FillSyntheticList(SeaTileSheet, 42, 42, true, 7, 1);
    FillSyntheticList(SeaTiles, 42, 42, false, 7, 2);
    FillSyntheticList(MapSymbols, 42, 42, true, 12, 3);
    FillSyntheticList(CornerPieces, 42, 42, true, 16, 4);
    FillSyntheticList(LandTiles, 42, 42, true, 50, 5);
    FillSyntheticList(CoastTextures, 42, 42, true, 34, 6);
    FillSyntheticList(LandPatterns, 42, 42, true, 3, 7);
    FillSyntheticList(ClassIcons, 14, 10, false, 45, 8);
    FillSyntheticList(ClassIconsActed, 14, 10, false, 45, 9);
    FillSyntheticList(ClassIconsComputer, 14, 10, false, 45, 10);
    FillSyntheticList(PlayerPictures, 42, 42, true, 328, 11);
    FillSyntheticList(ComputerPictures, 42, 42, true, 328, 12);
}

using Pixels = std::vector<std::uint32_t>;

// A rectangle of the battle screen's surface (form client coordinates).
Pixels Grab(const ui::TRect& r) {
    const ui::Surface& s = Form1->FormSurface();
    Pixels out;
    out.reserve(static_cast<std::size_t>(r.Width() * r.Height()));
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) out.push_back(s.Row(y)[x]);
    return out;
}

ui::TRect EkrRect() { return Form1->EKR->BoundsRect(); }
ui::TRect MiniRect() { return Form1->SMPBox->BoundsRect(); }

// The colour of a pixel of the small map.
ui::TColor MiniPixel(int x, int y) { return Form1->SMPBox->Canvas().GetPixel(x, y); }
// The colour of the centre of cell (x, y) of the small map, and of its top-left pixel.
ui::TColor MiniCellCentre(int x, int y) {
    const int s = MiniMapScale;
    return MiniPixel(s * (x - 1) + s / 2, s * (y - 1) + s / 2);
}
ui::TColor MiniCellCorner(int x, int y) { return MiniPixel(MiniMapScale * (x - 1), MiniMapScale * (y - 1)); }

int CountDifferences(const Pixels& a, const Pixels& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

class MapViewsTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ui::Application().Reset();
        RegisterGameForms();
        ui::Application().CreateForm(Form1);
        Form1->Show();
        FillSyntheticSprites();
        CreateViewBitmaps();
        FogOfWar = true;
        RangeCircleOn = false;
        GMARKobj = 0;
    }
    void TearDown() override {
        ui::Application().Reset();
        BattleFixture::TearDown();
    }

    void ShowStrategic(bool on) { Form1->sbtSTR->SetCaption(on ? "TAC" : "STR"); }

    // Clears the map view so that a redraw cannot lean on what an earlier one left there.
    void WipeEkr() {
        ui::TCanvas& c = Form1->EKR->Canvas();
        c.Pen.Mode = ui::TPenMode::pmCopy;
        c.Brush.Style = ui::TBrushStyle::bsSolid;
        c.Brush.Color = ui::clOlive;
        c.FillRect(ui::Rect(0, 0, 588, 588));
    }

    // A mixed fleet of both sides around the middle of the 48 map, all visible.
    void PlaceMixedFleet() {
        LoadTestMap(48);
        struct Placed {
            Byte side, cls;
            Integer x, y;
            Byte heading;
        };
        std::vector<Placed> fleet = {
            {PlayerSide, 73, 20, 20, 0}, {PlayerSide, 43, 23, 18, 2}, {PlayerSide, 63, 17, 24, 1},
            {PlayerSide, 13, 26, 22, 4}, {PlayerSide, 80, 19, 27, 6}, {ComputerSide, 53, 28, 17, 4},
            {ComputerSide, 3, 30, 25, 6}, {ComputerSide, 46, 15, 15, 5}, {ComputerSide, 66, 25, 29, 7},
        };
        for (const Placed& p : fleet) {
            Word u = PlaceTestUnit(p.side, p.cls, p.x, p.y, p.heading);
            Units[u].VID = 1;
            if (IsTwoCellClass(p.cls)) Units[u + 100].VID = 1;
        }
    }
};

// ---- Scrolling ------------------------------------------------------------------------------

struct ScrollCase {
    const char* name;
    Word direction;  // ScrollDirection
    Integer dx, dy;  // how the origin moves
    // The selected unit's cell against the view before the scroll (0 = no circle):
    // column and row of the view, 0 or 15 meaning just outside it.
    Integer unitColumn, unitRow;
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class MapViewsScroll : public MapViewsTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(MapViewsScroll, StepGivesThePictureOfAFullRedraw) {
    const ScrollCase& sc = GetParam();
    PlaceMixedFleet();
    ViewX = 12;
    ViewY = 12;
    if (sc.unitColumn != 0) {
        // A carrier: its circle reaches three and a half cells from the cell's centre.
        Word carrier = PlaceTestUnit(PlayerSide, 73, ViewX + sc.unitColumn, ViewY + sc.unitRow, 0);
        GMARKobj = carrier;
        RangeCircleOn = true;
    }
    LayoutMinimap();
    RedrawMinimap();
    RedrawMapView();
    const Pixels miniBefore = Grab(MiniRect());

    ScrollDirection = sc.direction;
    Form1->T1SKROL->OnTimer(Form1->T1SKROL);
    ASSERT_EQ(ViewX, 12 + sc.dx);
    ASSERT_EQ(ViewY, 12 + sc.dy);
    const Pixels scrolled = Grab(EkrRect());
    const Pixels miniAfter = Grab(MiniRect());

    WipeEkr();
    RedrawMapView();
    EXPECT_EQ(CountDifferences(scrolled, Grab(EkrRect())), 0);

    // The view frame moved with the origin: a fresh small map shows the same picture.
    EXPECT_NE(CountDifferences(miniBefore, miniAfter), 0);
    RedrawMinimap();
    EXPECT_EQ(CountDifferences(miniAfter, Grab(MiniRect())), 0);
}

INSTANTIATE_TEST_SUITE_P(
    AllDirections, MapViewsScroll,
    ::testing::Values(ScrollCase{"Left", 1, -1, 0, 0, 0}, ScrollCase{"Right", 2, 1, 0, 0, 0},
                      ScrollCase{"Up", 3, 0, -1, 0, 0}, ScrollCase{"Down", 4, 0, 1, 0, 0},
                      // Circles of a unit inside the view near the edge the new cells enter by.
                      ScrollCase{"LeftCircleInside", 1, -1, 0, 2, 7}, ScrollCase{"RightCircleInside", 2, 1, 0, 13, 6},
                      ScrollCase{"UpCircleInside", 3, 0, -1, 8, 2}, ScrollCase{"DownCircleInside", 4, 0, 1, 5, 13},
                      // Circles of a unit just outside the view, which enters with the new cells.
                      ScrollCase{"LeftCircleEntering", 1, -1, 0, 0, 9}, ScrollCase{"RightCircleEntering", 2, 1, 0, 15, 4},
                      ScrollCase{"UpCircleEntering", 3, 0, -1, 11, 0}, ScrollCase{"DownCircleEntering", 4, 0, 1, 3, 15},
                      // A circle that leaves through the far edge.
                      ScrollCase{"RightCircleLeaving", 2, 1, 0, 1, 8}, ScrollCase{"UpCircleLeaving", 3, 0, -1, 6, 14}),
    [](const ::testing::TestParamInfo<ScrollCase>& i) { return std::string(i.param.name); });

TEST_F(MapViewsTest, ScrollComposesOnlyTheNewColumn) {
    PlaceMixedFleet();
    ViewX = 10;
    ViewY = 10;
    LayoutMinimap();
    RedrawMapView();
    // Change a cell that stays in view without drawing it: the scroll must copy its old
    // picture, not compose it again.
    const Integer x = ViewX + 5, y = ViewY + 5;
    const Pixels before = Grab(ui::Bounds(1 + 4 * 42, 1 + 4 * 42, 42, 42));
    SetTerrainWordAt(x, y, TerrainWordAt(x, y) == LandFillWord ? OpenSea : LandFillWord);
    ScrollDirection = 2;
    Form1->T1SKROL->OnTimer(Form1->T1SKROL);
    EXPECT_EQ(ViewX, 11);
    EXPECT_EQ(CountDifferences(before, Grab(ui::Bounds(1 + 3 * 42, 1 + 4 * 42, 42, 42))), 0);
    const Pixels copied = Grab(EkrRect());

    // The new column at x 546 is map column 25, composed afresh.
    EXPECT_EQ(ScreenCellOffset(14), 13);
    EXPECT_EQ(ScreenCellOffset(-1), 0);
    EXPECT_EQ(ScreenCellOffset(0), 0);
    const Pixels newColumn = Grab(ui::Bounds(1 + 546, 1, 42, 588));
    WipeEkr();
    RedrawMapView();
    EXPECT_EQ(CountDifferences(newColumn, Grab(ui::Bounds(1 + 546, 1, 42, 588))), 0);
    // A full redraw shows the changed cell (so the copy above was a copy).
    EXPECT_NE(CountDifferences(before, Grab(ui::Bounds(1 + 3 * 42, 1 + 4 * 42, 42, 42))), 0);
    EXPECT_NE(CountDifferences(copied, Grab(EkrRect())), 0);
}

struct EdgeCase {
    Word direction;
    Integer viewX, viewY;
};

TEST_F(MapViewsTest, TickAtTheMapEdgeChangesNothing) {
    PlaceMixedFleet();
    const EdgeCase cases[] = {{1, 0, 5}, {2, 48 - 14, 5}, {3, 5, 0}, {4, 5, 48 - 14}};
    LayoutMinimap();
    for (const EdgeCase& e : cases) {
        SCOPED_TRACE(e.direction);
        ViewX = e.viewX;
        ViewY = e.viewY;
        RedrawMinimap();
        RedrawMapView();
        const Pixels view = Grab(EkrRect()), mini = Grab(MiniRect());
        ScrollDirection = e.direction;
        Form1->T1SKROL->OnTimer(Form1->T1SKROL);
        EXPECT_EQ(ViewX, e.viewX);
        EXPECT_EQ(ViewY, e.viewY);
        EXPECT_EQ(CountDifferences(view, Grab(EkrRect())), 0);
        EXPECT_EQ(CountDifferences(mini, Grab(MiniRect())), 0);
    }
    // In the strategic view a tick does nothing at all.
    ShowStrategic(true);
    ViewX = ViewY = 5;
    ScrollDirection = 2;
    Form1->T1SKROL->OnTimer(Form1->T1SKROL);
    EXPECT_EQ(ViewX, 5);
}

TEST_F(MapViewsTest, EdgeStripsStartTheTimerAndTheSmallMapStopsIt) {
    LoadTestMap(48);
    ui::TTimer* t = Form1->T1SKROL;
    struct Strip {
        ui::TPaintBox* box;
        Integer viewX, viewY;
        bool starts;
        Word direction;
    };
    const Strip strips[] = {
        {Form1->Plevi, 3, 3, true, 1},  {Form1->Plevi, 0, 3, false, 0},   {Form1->Pgore, 3, 3, true, 3},
        {Form1->Pgore, 3, 0, false, 0}, {Form1->Pdole, 3, 33, true, 4},   {Form1->Pdole, 3, 34, false, 0},
        {Form1->Pdesni, 33, 3, true, 2}, {Form1->Pdesni, 34, 3, false, 0},
    };
    for (const Strip& s : strips) {
        SCOPED_TRACE(s.box->Name() + " at " + std::to_string(s.viewX) + "," + std::to_string(s.viewY));
        t->SetEnabled(false);
        ScrollDirection = 0;
        ViewX = s.viewX;
        ViewY = s.viewY;
        s.box->OnMouseMove(s.box, 0, 1, 1);
        EXPECT_EQ(t->Enabled(), s.starts);
        EXPECT_EQ(ScrollDirection, s.direction);
    }
    // The right strip leaves a running scroll on at the right edge; the left one stops it.
    t->SetEnabled(true);
    ViewX = 34;
    Form1->Pdesni->OnMouseMove(Form1->Pdesni, 0, 1, 1);
    EXPECT_TRUE(t->Enabled());
    ViewX = 0;
    Form1->Plevi->OnMouseMove(Form1->Plevi, 0, 1, 1);
    EXPECT_FALSE(t->Enabled());
    t->SetEnabled(true);
    Form1->SMPBox->OnMouseMove(Form1->SMPBox, 0, 3, 3);
    EXPECT_FALSE(t->Enabled());
}

// ---- The large views ------------------------------------------------------------------------

TEST_F(MapViewsTest, TacticalViewDrawsEachCellAtItsPlace) {
    PlaceMixedFleet();
    ViewX = 12;
    ViewY = 14;
    // A terrain word between 59901 and 59999 is still terrain.
    GM[ViewX + 3][ViewY + 2] = 59950;
    // A hidden computer ship shows the ground it covers.
    Word hidden = PlaceTestUnit(ComputerSide, 43, ViewX + 9, ViewY + 11, 0);
    WipeEkr();
    RedrawMapView();
    struct Probe {
        Integer c, r;
    };
    // Corners, the odd terrain word, the hidden ship, a carrier, a destroyer, a diagonal stern.
    for (const Probe& p : {Probe{1, 1}, Probe{14, 14}, Probe{3, 2}, Probe{9, 11}, Probe{8, 6}, Probe{11, 4},
                           Probe{4, 9}}) {
        SCOPED_TRACE(std::to_string(p.c) + "," + std::to_string(p.r));
        const Integer x = ViewX + p.c, y = ViewY + p.r;
        const Word w = GM[x][y];
        if (w >= PlayerUnitBase && Units[w].VID != 0) DrawUnit(w);
        else DrawCell(w >= PlayerUnitBase ? Units[w].POZADINA : w, x, y);
        Pixels expected(CellBitmap.Pixels().Data(), CellBitmap.Pixels().Data() + 42 * 42);
        EXPECT_EQ(CountDifferences(expected, Grab(ui::Bounds(1 + (p.c - 1) * 42, 1 + (p.r - 1) * 42, 42, 42))), 0);
    }
    EXPECT_EQ(Units[hidden].VID, 0);
}

TEST_F(MapViewsTest, RangeCircleOnlyAroundAPlayerUnitWithARadius) {
    PlaceMixedFleet();
    ViewX = ViewY = 12;
    struct Circle {
        Byte side, cls;
        bool drawn;
    };
    for (const Circle& c : {Circle{PlayerSide, 43, true}, Circle{PlayerSide, 3, false}, Circle{ComputerSide, 43, false}}) {
        SCOPED_TRACE(int(c.cls));
        GMARKobj = PlaceTestUnit(c.side, c.cls, ViewX + 7, ViewY + 7, 0);
        Units[GMARKobj].VID = 1;
        RedrawMapView();
        const Pixels without = Grab(EkrRect());
        DrawRangeCircle(GMARKobj);
        EXPECT_EQ(CountDifferences(without, Grab(EkrRect())) != 0, c.drawn);
        DrawRangeCircle(GMARKobj);
        EXPECT_EQ(CountDifferences(without, Grab(EkrRect())), 0);
        LiftUnit(GMARKobj, ViewX + 7, ViewY + 7);
    }
    // A destroyer's circle (radius 1) reaches 63 pixels from the cell's centre.
    GMARKobj = PlaceTestUnit(PlayerSide, 43, ViewX + 7, ViewY + 7, 0);
    RedrawMapView();
    const Pixels without = Grab(EkrRect());
    DrawRangeCircle(GMARKobj);
    const int cx = 6 * 42 + 21, cy = 6 * 42 + 21;  // centre in EKR coordinates
    ui::TCanvas& ekr = Form1->EKR->Canvas();
    auto changed = [&](int x, int y) { return ekr.GetPixel(x, y) != ui::PixelToColor(without[y * 588 + x]); };
    EXPECT_TRUE(changed(cx - 63, cy));
    EXPECT_TRUE(changed(cx + 62, cy));
    EXPECT_TRUE(changed(cx, cy - 63));
    EXPECT_FALSE(changed(cx - 64, cy));
    EXPECT_FALSE(changed(cx + 63, cy));
    EXPECT_FALSE(changed(cx, cy));
}

struct OverviewCase {
    Integer side;
    int cell;       // pixels per strategic cell
    int cells;      // cells across
};

TEST_F(MapViewsTest, StrategicViewStretchesEveryCellIntoItsSquare) {
    for (const OverviewCase& oc : {OverviewCase{24, 30, 20}, OverviewCase{48, 21, 28}}) {
        SCOPED_TRACE(oc.side);
        LoadTestMap(oc.side);
        ShowStrategic(true);
        ViewX = 2;
        ViewY = oc.side - oc.cells;
        EXPECT_DOUBLE_EQ(ViewZoom(), oc.side == 24 ? 1.4 : 2.0);
        WipeEkr();
        RedrawOverview();
        for (int c : {1, 7, oc.cells}) {
            const int r = oc.cells + 1 - c;
            const Integer x = ViewX + c, y = ViewY + r;
            DrawCell(GM[x][y], x, y);
            ui::TBitmap square(oc.cell, oc.cell);
            square.Canvas().StretchDraw(ui::Rect(0, 0, oc.cell, oc.cell), CellBitmap);
            // The last column and row at scale 1.4 are cut at pixel 588.
            const int left = (c - 1) * oc.cell, top = (r - 1) * oc.cell;
            const int w = std::min(oc.cell, 588 - left), h = std::min(oc.cell, 588 - top);
            Pixels expected;
            for (int py = 0; py < h; ++py)
                for (int px = 0; px < w; ++px) expected.push_back(square.Pixels().Row(py)[px]);
            EXPECT_EQ(CountDifferences(expected, Grab(ui::Bounds(1 + left, 1 + top, w, h))), 0) << c << "," << r;
        }
        ShowStrategic(false);
    }
}

// ---- The small map ---------------------------------------------------------------------------

struct LayoutCase {
    Integer width, height;
    int scale;
    int left, top;  // SMPBox on the form
};

TEST_F(MapViewsTest, SmallMapLayoutBySize) {
    const LayoutCase cases[] = {
        {96, 96, 2, 596, 7}, {30, 30, 4, 632, 43}, {60, 60, 3, 602, 13}, {18, 18, 4, 656, 67},
        {24, 24, 4, 644, 55}, {48, 48, 4, 596, 7}, {72, 36, 2, 620, 67}, {36, 66, 3, 638, 4},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        MapWidth = c.width;
        MapHeight = c.height;
        LayoutMinimap();
        EXPECT_EQ(MiniMapScale, c.scale);
        EXPECT_EQ(Form1->SMPBox->BoundsRect(), ui::Bounds(c.left, c.top, c.scale * c.width, c.scale * c.height));
    }
    // The navy area behind the small map.
    EXPECT_EQ(Form1->Canvas().GetPixel(591, 3), ui::clNavy);
    EXPECT_EQ(Form1->Canvas().GetPixel(793, 202), ui::clNavy);
    EXPECT_NE(Form1->Canvas().GetPixel(794, 202), ui::clNavy);
    // A size outside the table keeps the scale it had.
    MapWidth = MapHeight = 40;
    LayoutMinimap();
    EXPECT_EQ(MiniMapScale, 3);
}

struct FrameCase {
    Integer side;
    bool strategic;
    Integer viewX, viewY;
    int frameSide;  // pixels
};

TEST_F(MapViewsTest, ViewFrameDrawnTwiceLeavesThePixels) {
    PlaceMixedFleet();
    LayoutMinimap();
    RedrawMinimap();  // draws the frame at (0, 0)
    DrawViewRectOnMinimap(ViewX, ViewY);
    const FrameCase cases[] = {{48, false, 10, 20, 56}, {48, true, 3, 5, 112}, {24, true, 2, 1, 78}};
    for (const FrameCase& f : cases) {
        SCOPED_TRACE(std::to_string(f.side) + (f.strategic ? " strategic" : " tactical"));
        MapWidth = MapHeight = f.side;  // only the zoom of the frame reads it
        ShowStrategic(f.strategic);
        const Pixels before = Grab(MiniRect());
        ui::TCanvas& c = Form1->SMPBox->Canvas();
        c.Pen.Color = ui::clLime;
        c.Pen.Mode = ui::TPenMode::pmCopy;
        c.Brush.Style = ui::TBrushStyle::bsSolid;
        const int s = MiniMapScale, x1 = s * f.viewX, y1 = s * f.viewY;
        const ui::TColor corner = MiniPixel(x1, y1);
        const int far = x1 + f.frameSide - 1, farY = y1 + f.frameSide - 1;
        const ui::TColor inside = MiniPixel(far, farY), outside = MiniPixel(far + 1, farY + 1);
        DrawViewRectOnMinimap(f.viewX, f.viewY);
        EXPECT_NE(MiniPixel(x1, y1), corner);
        EXPECT_NE(MiniPixel(far, farY), inside);
        EXPECT_EQ(MiniPixel(far + 1, farY + 1), outside);
        EXPECT_EQ(CountDifferences(before, Grab(MiniRect())), 4 * (f.frameSide - 1));
        DrawViewRectOnMinimap(f.viewX, f.viewY);
        EXPECT_EQ(CountDifferences(before, Grab(MiniRect())), 0);
        // The canvas settings are those the caller left.
        EXPECT_EQ(c.Pen.Color, ui::clLime);
        EXPECT_EQ(c.Pen.Mode, ui::TPenMode::pmCopy);
        EXPECT_EQ(c.Brush.Style, ui::TBrushStyle::bsSolid);
    }
}

TEST_F(MapViewsTest, SmallMapColoursPortsAndUnits) {
    struct PortCase {
        Integer side;  // 60: scale 3, 30: scale 4
        Integer tile;
        ui::TColor centre, mark;
    };
    const PortCase cases[] = {
        {60, TileMajorPort1, ui::clNavy, ui::clYellow}, {60, TileMinorPort2, ui::clRed, ui::clSilver},
        {30, TileMajorPort2, ui::clRed, ui::clYellow}, {30, TileMinorPort1, ui::clNavy, ui::clSilver},
    };
    for (const PortCase& pc : cases) {
        SCOPED_TRACE(std::to_string(pc.side) + " tile " + std::to_string(pc.tile));
        GM.fill(0);
        Ports.fill(TPortRec{});
        MapWidth = MapHeight = pc.side;
        GM[10][10] = static_cast<Word>(pc.tile * 100);
        GM[20][5] = LandFillWord;
        Ports[0].X = 1;
        Ports[1].X = 10;
        Ports[1].Y = 10;
        ViewX = ViewY = 0;
        LayoutMinimap();
        RedrawMinimap();
        EXPECT_EQ(MiniCellCentre(10, 10), pc.centre);
        EXPECT_EQ(MiniCellCentre(20, 5), ui::clGreen);
        EXPECT_EQ(MiniCellCentre(25, 25), ui::clBlue);
        if (MiniMapScale == 4) {
            // One square with a coloured border; the neighbours stay sea.
            EXPECT_EQ(MiniCellCorner(10, 10), pc.mark);
            EXPECT_EQ(MiniCellCentre(9, 9), ui::clBlue);
        } else {
            for (Integer d : {-1, 1}) {
                EXPECT_EQ(MiniCellCentre(10 + d, 10 + d), pc.mark);
                EXPECT_EQ(MiniCellCentre(10 - d, 10 + d), pc.mark);
                EXPECT_EQ(MiniCellCentre(10 + d, 10), pc.mark);
            }
            EXPECT_EQ(MiniCellCentre(12, 10), ui::clBlue);
        }
    }

    // Units: player navy, 60091..60099 yellow until they move, computer red only when seen.
    LoadInlineMap({std::string(60, '.'), std::string(60, '.'), std::string(60, '.')});
    MapHeight = 60;
    PlaceTestUnit(PlayerSide, 43, 5, 2, 0);
    MakeTestUnit(60091, 90, 8, 2, 0);
    Word seen = PlaceTestUnit(ComputerSide, 43, 11, 2, 0);
    Word unseen = PlaceTestUnit(ComputerSide, 43, 14, 2, 0);
    Units[seen].VID = 1;
    LayoutMinimap();
    RedrawMinimap();
    EXPECT_EQ(MiniCellCentre(5, 2), ui::clNavy);
    EXPECT_EQ(MiniCellCentre(8, 2), ui::clYellow);
    EXPECT_EQ(MiniCellCentre(11, 2), ui::clRed);
    EXPECT_EQ(MiniCellCentre(14, 2), ui::clBlue);
    FogOfWar = false;
    RedrawMinimap();
    EXPECT_EQ(MiniCellCentre(14, 2), ui::clRed);
    FogOfWar = true;
    RedrawMinimap();

    // A move repaints the cell left in its terrain and the cell entered in the unit's side.
    LiftUnit(60091, 8, 2);
    PushUnit(60091, 9, 3);
    UpdateMinimapCells(8, 2, 9, 3);
    EXPECT_EQ(MiniCellCentre(8, 2), ui::clBlue);
    EXPECT_EQ(MiniCellCentre(9, 3), ui::clNavy);
    // The same cell twice: its terrain, and a hidden unit on it leaves the terrain showing.
    UpdateMinimapCells(14, 2, 14, 2);
    EXPECT_EQ(MiniCellCentre(14, 2), ui::clBlue);
    // Revealing and hiding pass one cell; (0, 0) is skipped.
    Units[unseen].VID = 1;
    UpdateMinimapCells(0, 0, 14, 2);
    EXPECT_EQ(MiniCellCentre(14, 2), ui::clRed);
    UpdateMinimapCells(14, 2, 0, 0);
    EXPECT_EQ(MiniCellCentre(14, 2), ui::clBlue);
    EXPECT_EQ(MiniCellCentre(5, 2), ui::clNavy);
}

TEST_F(MapViewsTest, IsCellInViewIncludesBothEnds) {
    ViewX = 10;
    ViewY = 20;
    struct Cell {
        Integer x, y;
        bool in;
    };
    for (const Cell& c : {Cell{10, 20, true}, Cell{24, 34, true}, Cell{15, 25, true}, Cell{9, 25, false},
                          Cell{25, 25, false}, Cell{15, 19, false}, Cell{15, 35, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(IsCellInView(c.x, c.y), c.in);
    }
}

struct ClickCase {
    Integer side;
    bool strategic;
    int px, py;  // pixel of SMPBox
    Integer viewX, viewY;
};

TEST_F(MapViewsTest, SmallMapClickCentresTheView) {
    const ClickCase cases[] = {
        {96, false, 3, 1, 0, 0},       {96, false, 191, 190, 82, 82},  {96, false, 80, 101, 33, 43},
        {24, true, 4 * 19 + 2, 0, 4, 0}, {24, true, 4 * 12, 4 * 12, 2, 2}, {48, true, 4 * 20, 4 * 30, 6, 16},
        {48, false, 4 * 8, 4 * 47, 1, 34},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + (c.strategic ? " strategic " : " tactical ") + std::to_string(c.px) +
                     "," + std::to_string(c.py));
        LoadTestMap(c.side);
        ShowStrategic(c.strategic);
        ViewX = ViewY = c.side == 24 ? 4 : 10;
        LayoutMinimap();
        RedrawMinimap();
        Form1->SMPBox->OnMouseDown(Form1->SMPBox, ui::mbLeft, 0, c.px, c.py);
        EXPECT_EQ(ViewX, c.viewX);
        EXPECT_EQ(ViewY, c.viewY);
        // One frame, at the new origin, and the large view of the new origin.
        const Pixels mini = Grab(MiniRect()), view = Grab(EkrRect());
        RedrawMinimap();
        EXPECT_EQ(CountDifferences(mini, Grab(MiniRect())), 0);
        WipeEkr();
        if (c.strategic) RedrawOverview();
        else RedrawMapView();
        EXPECT_EQ(CountDifferences(view, Grab(EkrRect())), 0);
    }
    ShowStrategic(false);
}

// ---- Pictures to look at ----------------------------------------------------------------------

TEST_F(MapViewsTest, WritesTheViewsOfEveryTestMap) {
    ASSERT_NO_THROW({
        LoadSprites();
        LoadCoastTextures(1);
        BuildSeaTileList();
    });
    CreateViewBitmaps();
    const std::string dir = gametest::OutDir("/views");
    for (Integer side : {18, 24, 48, 96}) {
        SCOPED_TRACE(side);
        ResetMissionState();
        LoadTestMap(side);
        // The view over the first port, a mixed fleet of both sides on the sea around it.
        const Integer px = Ports[0].X > 0 ? Ports[1].X : side / 2, py = Ports[0].X > 0 ? Ports[1].Y : side / 2;
        ViewX = std::clamp<Integer>(px - 7, 0, side - 14);
        ViewY = std::clamp<Integer>(py - 7, 0, side - 14);
        const Byte classes[] = {73, 63, 53, 43, 13, 3, 80, 93, 66, 56, 46, 23, 10, 86};
        int placed = 0;
        for (Integer y = ViewY + 2; y <= ViewY + 13 && placed < 14; y += 2) {
            for (Integer x = ViewX + 2; x <= ViewX + 13 && placed < 14; x += 3) {
                const Byte cls = classes[placed];
                const Byte heading = static_cast<Byte>((placed * 3) % 8);
                const Integer sx = x - battletest::HeadingDX[heading], sy = y - battletest::HeadingDY[heading];
                if (GM[x][y] != 0 || (IsTwoCellClass(cls) && GM[sx][sy] != 0)) continue;
                const Byte sideOf = placed % 2 == 0 ? PlayerSide : ComputerSide;
                Word u = PlaceTestUnit(sideOf, cls, x, y, heading);
                Units[u].VID = 1;
                if (IsTwoCellClass(cls)) Units[u + 100].VID = 1;
                ++placed;
            }
        }
        ShowStrategic(false);
        for (Word u = 60001; u <= 60400; ++u)
            if (Units[u].Alive && IsTwoCellClass(Units[u].TIP) && Units[u].Heading % 2 == 1 &&
                ((u > 60000 && u < 60100) || (u > 60200 && u < 60300)))
                UpdateDiagonalCorners(u, false);
        GMARKobj = 60001;
        Units[GMARKobj].Marked = 1;
        RangeCircleOn = true;
        LayoutMinimap();
        RedrawMinimap();
        RedrawMapView();
        const std::string name = dir + "/map" + std::to_string(side) + "_";
        Pixels tactical = Grab(EkrRect());
        EXPECT_TRUE(sys::SavePixelsPng(name + "tactical.png", tactical.data(), 588, 588));
        Pixels mini = Grab(ui::Rect(591, 3, 793, 203));
        EXPECT_TRUE(sys::SavePixelsPng(name + "smallmap.png", mini.data(), 202, 200));
        const ui::Surface& screen = Form1->FormSurface();
        EXPECT_TRUE(sys::SavePixelsPng(name + "screen.png", screen.Data(), screen.Width(), screen.Height()));
        if (side != 18) {
            ShowStrategic(true);
            const Integer n = side == 24 ? 20 : 28;
            ViewX = std::clamp<Integer>(px - n / 2, 0, side - n);
            ViewY = std::clamp<Integer>(py - n / 2, 0, side - n);
            RedrawOverview();
            Pixels strategic = Grab(EkrRect());
            EXPECT_TRUE(sys::SavePixelsPng(name + "strategic.png", strategic.data(), 588, 588));
            ShowStrategic(false);
        }
        RangeCircleOn = false;
    }
}

}  // namespace
