// Contact sheets of every map the scenario database names, drawn with the game's own cell
// pictures at the strategic view's scale and at the small map's, with the ports, the zones and
// the home corners marked: build/test-out/contact/scenario-map-<n>.png and scenario-maps.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/CellDrawing.h"
#include "state/GameState.h"
#include "battle/MapFiles.h"
#include "battle/Sprites.h"
#include "rtl/RecordFile.h"
#include "sys/Png.h"
#include "sys/Sys.h"
#include "tests/content/ContactSheet.h"
#include "tests/content/ScenarioCheck.h"

namespace {

// Indexed by nation; entry 0, white, serves for a number outside 1 to 4. The bytes run blue,
// green, red from the top, so 0x000000FF is red.
const ui::TColor kNationColour[5] = {ui::clWhite, ui::TColor(0x00FF6040), ui::TColor(0x000000FF), ui::TColor(0x0000C000),
                                     ui::TColor(0x0000FFFF)};  // 1 blue, 2 red, 3 green, 4 yellow

// The loaded map drawn at s pixels a cell, its zones and ports marked.
void DrawMap(ui::TCanvas& c, int left, int top, int s, bool marks) {
    for (Integer y = 1; y <= MapHeight; ++y)
        for (Integer x = 1; x <= MapWidth; ++x) {
            // Each cell is composed in the one shared CellBitmap, so it must be drawn before the
            // next is composed. Cells count from 1: at 21 pixels, cell 3 covers 42 to 63.
            ComposeMapCell(x, y);
            c.StretchDraw(ui::Rect(left + (x - 1) * s, top + (y - 1) * s, left + x * s, top + y * s), CellBitmap);
        }
    if (!marks) return;
    // With a clear brush the rectangles are outlines and the map stays visible inside them.
    c.Brush.Style = ui::TBrushStyle::bsClear;
    // Takes the first cell and the side in cells. At 21 pixels a box from column 5 with side 6
    // runs from 84 to 210.
    auto box = [&](Integer x0, Integer y0, Integer side, ui::TColor colour, int width) {
        c.Pen.Color = colour;
        c.Pen.Width = width;
        c.Rectangle(left + (x0 - 1) * s, top + (y0 - 1) * s, left + (x0 - 1 + side) * s, top + (y0 - 1 + side) * s);
    };
    // The map's own zones follow the four home zones, so they start at 5. Those of size 6 get a
    // thin aqua frame, the others a thicker white one.
    for (Integer z = 5; z <= 4 + ZoneCount; ++z) {
        const TZoneRec& zone = Zones[z];
        box(zone.X0, zone.Y0, zone.Size, zone.Size == 6 ? ui::clAqua : ui::clWhite, zone.Size == 6 ? 1 : 2);
        c.Font.Color = zone.Size == 6 ? ui::clAqua : ui::clWhite;
        c.TextOut(left + (zone.X0 - 1) * s + 3, top + (zone.Y0 - 1) * s + 2, std::to_string(z));
    }
    for (Integer z = 1; z <= 4; ++z) {
        const TZoneRec& zone = Zones[z];
        const ui::TColor colour = kNationColour[zone.Nation <= 4 ? zone.Nation : 0];
        // The side is fixed at 6 here; a home zone's Size serves below to choose its corner.
        box(zone.X0, zone.Y0, 6, colour, 3);
        // The home corner: the cell the first ship takes, on the side the fleet starts from.
        const Integer cx = zone.Size == 4 ? zone.X0 + 5 : zone.X0;
        // The corner cell is in the top row, in the sixth column when Size is 4 and in the first
        // otherwise. The fill needs a solid brush, which is cleared again for the outlines that
        // follow.
        c.Brush.Style = ui::TBrushStyle::bsSolid;
        c.Brush.Color = colour;
        c.FillRect(ui::Rect(left + (cx - 1) * s, top + (zone.Y0 - 1) * s, left + cx * s, top + zone.Y0 * s));
        c.Brush.Style = ui::TBrushStyle::bsClear;
        c.Font.Color = colour;
        c.TextOut(left + (zone.X0 - 1) * s + 3, top + zone.Y0 * s + 2, "N" + std::to_string(zone.Nation));
    }
    // Entry 0 of Ports is no port: its X holds the number of ports.
    for (int p = 1; p <= Ports[0].X; ++p) {
        const TPortRec& port = Ports[p];
        c.Pen.Color = port.Kind == 1 ? ui::clYellow : ui::clSilver;
        c.Pen.Width = 2;
        // Frames the port's cell and its neighbours, 3 x 3 cells: a port in column 5 gets columns
        // 4 to 6.
        c.Rectangle(left + (port.X - 2) * s, top + (port.Y - 2) * s, left + (port.X + 1) * s, top + (port.Y + 1) * s);
        c.Font.Color = port.Owner == 1 ? ui::clAqua : ui::clRed;
        c.TextOut(left + (port.X + 1) * s + 2, top + (port.Y - 1) * s, std::to_string(p) + " " + GetPortName(static_cast<Byte>(p)));
    }
    c.Pen.Width = 1;
}

TEST(ContentScenarioMaps, ContactSheetOfEveryScenarioMap) {
    sys::Init(sys::Backend::Headless);
    GameDir = IRONWAKE_GAME_DIR;
    // The pictures and bitmaps that cell drawing uses are made once, before the first map is
    // drawn.
    LoadSprites();
    BuildSeaTileList();
    CreateViewBitmaps();
    // The map is sorted by number, which also sets the order on the sheet.
    std::map<Word, std::pair<Byte, std::string>> maps;  // number: tile set, scenario names
    for (const TScenarioRec& s : scencheck::ParseRecords(rtl::ReadWholeFile(GameDir + "/BAZE/SCEN/SCENARIO.FLS"))) {
        if (!s.MapNumber) continue;
        // Scenarios that share a map share one picture and are listed together in its title.
        auto& m = maps[s.MapNumber];
        m.first = s.TileSet;
        m.second += (m.second.empty() ? "" : ", ") + s.Name.str();
    }
    ASSERT_EQ(maps.size(), 58u);
    const int thumb = 220, label = 28, columns = 8;
    // Rounds up so that a part row gets its space: (58 + 7) / 8 gives 8 rows.
    const int rows = (static_cast<int>(maps.size()) + columns - 1) / columns;
    ui::TBitmap sheet(columns * thumb, rows * (thumb + label));
    sheet.Canvas().Brush.Color = ui::clBlack;
    sheet.Canvas().FillRect(ui::Rect(0, 0, sheet.Width(), sheet.Height()));
    int index = 0;
    for (const auto& [number, info] : maps) {
        SCOPED_TRACE("map " + std::to_string(number));
        // The loader fills globals, so the state, zones and grids of the map before are cleared
        // first.
        ResetMissionState();
        Zones.fill(TZoneRec{});
        Objectives[1].Type = 1;  // ports keep their kind
        CurrentScenario.TileSet = info.first;
        ClearMapGrids();
        ASSERT_TRUE(LoadMapFile(number));
        LoadCoastTextures(info.first);
        // The strategic view's scale (30 on a map of side 24, else 21) and the small map's.
        const int s = MapWidth == 24 ? 30 : 21;
        // Fits the longer side into 200 pixels, with at least one pixel a cell; a side of 24 gives
        // 8.
        const int small = std::max(1, 200 / std::max<int>(MapWidth, MapHeight));
        // A 24 x 24 map is 24 * 30 + 20 + 24 * 8 = 932 wide and 720 + 24 = 744 high; the extra 24
        // on top is for the title.
        const int w = MapWidth * s + 20 + MapWidth * small, h = std::max<int>(MapHeight * s, MapHeight * small) + 24;
        ui::TBitmap pic(w, h);
        ui::TCanvas& c = pic.Canvas();
        c.Brush.Color = ui::clBlack;
        c.FillRect(ui::Rect(0, 0, w, h));
        c.Font.Name = "Arial";
        c.Font.SetHeight(12);
        DrawMap(c, 0, 24, s, true);
        DrawMap(c, MapWidth * s + 20, 24, small, false);
        c.Brush.Style = ui::TBrushStyle::bsClear;
        c.Font.Color = ui::clWhite;
        c.TextOut(4, 4, "map " + std::to_string(number) + " (" + std::to_string(MapWidth) + " x " + std::to_string(MapHeight) +
                            "), tile set " + std::to_string(info.first) + ": " + info.second);
        const std::string path = contact::OutDir() + "/scenario-map-" + std::to_string(number) + ".png";
        EXPECT_TRUE(sys::SavePixelsPng(path, pic.Pixels().Data(), w, h));

        // Places fill row by row: index 9 is column 1 of row 1, both counted from 0.
        const int col = index % columns, row = index / columns;
        // A whole number of pixels a cell that keeps the map inside its 220: a side of 24 gives 9,
        // or 216 in all.
        const int cell = std::max(1, thumb / std::max<int>(MapWidth, MapHeight));
        ui::TCanvas& sc = sheet.Canvas();
        sc.Font.Name = "Arial";
        sc.Font.SetHeight(10);
        DrawMap(sc, col * thumb, row * (thumb + label) + label, cell, false);
        sc.Brush.Style = ui::TBrushStyle::bsClear;
        sc.Font.Color = ui::clWhite;
        // The names are cut to 34 characters, since a map with many scenarios would have a caption
        // far wider than its column.
        sc.TextOut(col * thumb + 2, row * (thumb + label) + 1, std::to_string(number) + ": " + info.second.substr(0, 34));
        ++index;
    }
    EXPECT_TRUE(sys::SavePixelsPng(contact::OutDir() + "/scenario-maps.png", sheet.Pixels().Data(), sheet.Width(), sheet.Height()));
}

}  // namespace
