// Reach floods, range marks and routes on small drawn maps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/CellDrawing.h"
#include "battle/MapViews.h"
#include "battle/PathSearch.h"
#include "app/ProgramEntry.h"
#include "battle/Sprites.h"
#include "support/BattleFixture.h"
#include "support/GameFolderFixture.h"
#include "sys/Png.h"
#include "sys/Sys.h"
#include "ui/Application.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

// Map pictures with units on them. Besides the characters of LoadInlineMap:
//   '@' the moving unit   'o' a player ship   'K' a visible computer ship   'k' a hidden one
// The expected picture is the map with '*' on every cell the unit reaches.
struct ReachCase {
    const char* Name;
    Byte Mode;
    Byte Class;
    std::vector<std::string> Map;
    std::vector<std::string> Expected;
};

class PathSearchTest : public battletest::BattleFixture {
protected:
    Word mover = 0;

    // Loads the terrain of the picture and places its units.
    void LoadPicture(const std::vector<std::string>& picture, Byte moverClass) {
        std::vector<std::string> terrain = picture;
        for (std::string& row : terrain)
            for (char& c : row)
                if (c == '@' || c == 'o' || c == 'K' || c == 'k') c = '.';
        LoadRows(terrain);
        for (std::size_t r = 0; r < picture.size(); ++r) {
            for (std::size_t i = 0; i < picture[r].size(); ++i) {
                const Integer x = static_cast<Integer>(i + 1), y = static_cast<Integer>(r + 1);
                switch (picture[r][i]) {
                    case '@': mover = PlaceTestUnit(PlayerSide, moverClass, x, y); break;
                    case 'o': PlaceTestUnit(PlayerSide, 43, x, y); break;
                    case 'K': Units[PlaceTestUnit(ComputerSide, 43, x, y)].VID = 1; break;
                    case 'k': PlaceTestUnit(ComputerSide, 43, x, y); break;
                    default: break;
                }
            }
        }
    }

    void LoadRows(const std::vector<std::string>& rows) {
        switch (rows.size()) {
            case 3: LoadInlineMap({rows[0], rows[1], rows[2]}); break;
            case 5: LoadInlineMap({rows[0], rows[1], rows[2], rows[3], rows[4]}); break;
            case 7: LoadInlineMap({rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6]}); break;
            case 9:
                LoadInlineMap({rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7], rows[8]});
                break;
            default: FAIL() << "no picture of " << rows.size() << " rows";
        }
    }

    // The picture again with '*' on the cells reached: ReachGrid in grid mode, the range marks
    // in highlight mode.
    std::vector<std::string> Reached(const std::vector<std::string>& picture, Byte mode) const {
        std::vector<std::string> out = picture;
        const TUnitRec& u = Units[mover];
        for (Integer y = 1; y <= MapHeight; ++y) {
            for (Integer x = 1; x <= MapWidth; ++x) {
                bool hit = false;
                if (mode == ReachGridMode) {
                    const Integer dx = x - u.X, dy = y - u.Y;
                    hit = ReachGrid.InRange(dx, dy) && ReachGrid[dx][dy] == 1;
                } else {
                    DecodeCell(x, y);
                    hit = CellInfo.RangeMark == 1;
                }
                if (hit) out[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] = '*';
            }
        }
        return out;
    }

    static int MarkCount() {
        int n = 0;
        for (Integer x = 1; x <= MapWidth; ++x)
            for (Integer y = 1; y <= MapHeight; ++y) {
                DecodeCell(x, y);
                n += CellInfo.RangeMark;
            }
        return n;
    }

    static int GridCount() {
        int n = 0;
        for (Integer dx = -10; dx <= 10; ++dx)
            for (Integer dy = -10; dy <= 10; ++dy) n += ReachGrid[dx][dy];
        return n;
    }

    // An empty square map of open sea.
    void LoadOpenSea(Integer side) {
        LoadInlineMap({std::string(static_cast<std::size_t>(side), '.')});
        MapHeight = side;
    }
};

std::string Joined(const std::vector<std::string>& rows) {
    std::string s;
    for (const std::string& r : rows) s += "\n" + r;
    return s;
}

TEST_F(PathSearchTest, ReachOfDrawnMaps) {
    const ReachCase cases[] = {
        {"open sea, speed 3", ReachGridMode, 43,
         {".........", ".........", ".........", ".........", "....@....", ".........", ".........", ".........",
          "........."},
         {".........", ".*******.", ".*******.", ".*******.", ".***@***.", ".*******.", ".*******.", ".*******.",
          "........."}},
        {"land stops a ship, which goes round the wall", ReachGridMode, 40,
         {".....#...", ".....#...", "..@..#...", ".....#...", "........."},
         {"*****#...", "*****#...", "**@**#...", "*****#*..", "*******.."}},
        {"an aircraft crosses land", ReachGridMode, 80,
         {".....#...", ".....#...", "..@..#...", ".....#...", "........."},
         {"********.", "********.", "**@*****.", "********.", "********."}},
        {"a port is sea", ReachGridMode, 43, {"#####", "#@Ph#", "#####"}, {"#####", "#@**#", "#####"}},
        {"the map edge", ReachGridMode, 6, {"@....", ".....", ".....", ".....", "....."},
         {"@**..", "***..", "***..", ".....", "....."}},
        {"units stop the flood, which goes round them", ReachGridMode, 43,
         {".....", "..o..", ".@K..", "..o..", "....."}, {"****.", "**o*.", "*@K..", "**o*.", "****."}},
        {"units stop the highlight too", ReachHighlight, 43, {".....", "..o..", ".@K..", "..o..", "....."},
         {"****.", "**o*.", "*@K..", "**o*.", "****."}},
        {"a hidden enemy stops the unit", ReachGridMode, 40, {"#######", "#@.k..#", "#######"},
         {"#######", "#@*k..#", "#######"}},
        {"a hidden enemy does not stop the highlight", ReachHighlight, 40, {"#######", "#@.k..#", "#######"},
         {"#######", "#@****#", "#######"}},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Units.fill(TUnitRec{});
        PlayerUnitCount = EnemyUnitCount = 0;
        LoadPicture(c.Map, c.Class);
        ComputeReach(mover, c.Mode);
        EXPECT_EQ(Joined(Reached(c.Map, c.Mode)), Joined(c.Expected));
        if (c.Mode == ReachHighlight) {
            EXPECT_EQ(GridCount(), 0) << "the highlight leaves ReachGrid clear";
        }
    }
}

// A diagonal hull with its bow in (5, 5) and its stern in (4, 4) lays corner pieces on (4, 5)
// and (5, 4); a unit on one of those cells may not step diagonally to the other.
TEST_F(PathSearchTest, DiagonalHullBlocksTheCrossingStep) {
    struct Case {
        const char* Name;
        Byte ShipSide;
        Byte ShipVisible;
        Byte Mode;
        bool Crosses;  // the step between the side cells is allowed
    };
    const Case cases[] = {
        {"own ship, grid", PlayerSide, 1, ReachGridMode, false},
        {"own ship, highlight", PlayerSide, 1, ReachHighlight, false},
        {"visible enemy, highlight", ComputerSide, 1, ReachHighlight, false},
        {"hidden enemy, grid", ComputerSide, 0, ReachGridMode, false},
        // The player sees open water: neither the hull nor its pieces show.
        {"hidden enemy, highlight", ComputerSide, 0, ReachHighlight, true},
    };
    struct Move {
        Integer FromX, FromY, ToX, ToY;
    };
    const Move moves[] = {{5, 4, 4, 5}, {4, 5, 5, 4}};
    for (const Case& c : cases) {
        for (const Move& m : moves) {
            SCOPED_TRACE(std::string(c.Name) + " from (" + std::to_string(m.FromX) + ", " + std::to_string(m.FromY) + ")");
            Units.fill(TUnitRec{});
            PlayerUnitCount = EnemyUnitCount = 0;
            LoadOpenSea(9);
            const Word ship = PlaceTestUnit(c.ShipSide, 50, 5, 5, 1);
            Units[ship].VID = Units[ship + 100].VID = c.ShipVisible;
            UpdateDiagonalCorners(ship, false);
            ASSERT_NE(GpM[4][5], 0);
            ASSERT_NE(GpM[5][4], 0);
            mover = PlaceTestUnit(PlayerSide, 43, m.FromX, m.FromY);
            Units[mover].Speed = 1;
            ComputeReach(mover, c.Mode);

            const Integer dx = m.ToX - m.FromX, dy = m.ToY - m.FromY;
            if (c.Mode == ReachGridMode) {
                EXPECT_EQ(ReachGrid[dx][dy] == 1, c.Crosses);
                // The other neighbours but the hull's own two cells.
                EXPECT_EQ(GridCount(), 5);
            } else {
                DecodeCell(m.ToX, m.ToY);
                EXPECT_EQ(CellInfo.RangeMark == 1, c.Crosses);
                // A hidden hull is passed over like open sea.
                EXPECT_EQ(MarkCount(), c.ShipVisible ? 5 : 8);
            }
        }
    }
}

// The route entries 1..n as (x, y, dir) triples.
struct Step {
    int X, Y, Dir;
    bool operator==(const Step&) const = default;
};

void PrintTo(const Step& s, std::ostream* os) { *os << "(" << s.X << ", " << s.Y << ", " << s.Dir << ")"; }

std::vector<Step> Steps(const TRoute& r) {
    std::vector<Step> out;
    for (int i = 1; i <= RouteLength(r); ++i) out.push_back({r[i].X, r[i].Y, r[i].Dir});
    return out;
}

TEST_F(PathSearchTest, RoutesInOpenSea) {
    struct Case {
        int DestX, DestY, Depth;
        std::vector<Step> Expected;
    };
    const Case cases[] = {
        {7, 7, 3, {{6, 6, 1}, {7, 7, 1}}},
        // The diagonal first: (7, 6) is reached orthogonally from (6, 6) before (6, 5) tries it.
        {7, 6, 3, {{6, 6, 1}, {7, 6, 0}}},
        {7, 5, 3, {{6, 5, 0}, {7, 5, 0}}},
        {3, 6, 3, {{4, 6, 3}, {3, 6, 4}}},
        {6, 4, 3, {{6, 4, 7}}},
        {5, 2, 3, {{5, 4, 6}, {5, 3, 6}, {5, 2, 6}}},
        {5, 2, 2, {}},   // deeper than the search goes
        {9, 5, 10, {}},  // outside the reach
        {5, 5, 3, {}},   // the start itself
    };
    LoadOpenSea(11);
    mover = PlaceTestUnit(PlayerSide, 43, 5, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE("to (" + std::to_string(c.DestX) + ", " + std::to_string(c.DestY) + ") depth " +
                     std::to_string(c.Depth));
        ComputeReach(mover, ReachGridMode);
        TRoute route;
        route[7] = {1, 1, 1};  // left over from an earlier move
        FindPath(5, 5, static_cast<Byte>(c.DestX), static_cast<Byte>(c.DestY), static_cast<Byte>(c.Depth), route);
        EXPECT_EQ(Steps(route), c.Expected);
        EXPECT_EQ(route[0].X, 5);
        EXPECT_EQ(route[0].Y, 5);
        EXPECT_EQ(route[0].Dir, c.Expected.empty() ? 0 : c.Expected.front().Dir);
        for (std::size_t i = c.Expected.size() + 1; i <= 10; ++i) {
            EXPECT_EQ(route[i].X, 0) << i;
            EXPECT_EQ(route[i].Y, 0) << i;
            EXPECT_EQ(route[i].Dir, 0) << i;
        }
    }
}

// Orthogonal steps are tried north, south, west, east: round a wall of land the route takes
// the northern detour, which it reaches first.
TEST_F(PathSearchTest, RoundAWallTheNorthernDetourComesFirst) {
    LoadPicture({".........",
                 ".........",
                 ".........",
                 ".....#...",
                 "....@#...",
                 ".....#...",
                 ".........",
                 ".........",
                 "........."},
                43);
    Units[mover].Speed = 4;
    ComputeReach(mover, ReachGridMode);
    TRoute route;
    FindPath(5, 5, 7, 5, 4, route);
    EXPECT_EQ(Steps(route), (std::vector<Step>{{5, 4, 6}, {6, 3, 7}, {7, 4, 1}, {7, 5, 2}}));
}

TEST_F(PathSearchTest, RouteGoesRoundADiagonalHull) {
    LoadOpenSea(9);
    const Word ship = PlaceTestUnit(ComputerSide, 50, 5, 5, 1);
    UpdateDiagonalCorners(ship, false);
    mover = PlaceTestUnit(PlayerSide, 43, 5, 4);
    ComputeReach(mover, ReachGridMode);
    FindPath(5, 4, 4, 5, 3, Route);
    EXPECT_EQ(Steps(Route), (std::vector<Step>{{4, 3, 5}, {3, 4, 3}, {4, 5, 1}}));

    // The search refuses the crossing step by itself, even over a grid that allows the cell.
    ReachGrid.fill(0);
    ReachGrid[-1][1] = 1;
    FindPath(5, 4, 4, 5, 1, Route);
    EXPECT_EQ(RouteLength(Route), 0);
    GpM[4][5] = 0;
    FindPath(5, 4, 4, 5, 1, Route);
    EXPECT_EQ(Steps(Route), (std::vector<Step>{{4, 5, 3}}));
}

// Snapshot of every map word and every unit's covered word.
struct MapWords {
    std::vector<Word> Words;
    static MapWords Take() {
        MapWords m;
        for (Integer x = 1; x <= 100; ++x)
            for (Integer y = 1; y <= 100; ++y) m.Words.push_back(GM[x][y]);
        for (Word u = 60001; u <= 60400; ++u) m.Words.push_back(Units[u].POZADINA);
        return m;
    }
    bool operator==(const MapWords&) const = default;
};

TEST_F(PathSearchTest, MarksGoOnTheTerrainWordUnderAStack) {
    LoadOpenSea(9);
    mover = PlaceTestUnit(PlayerSide, 43, 3, 5);
    const Word hidden = PlaceTestUnit(ComputerSide, 43, 5, 5);
    const Word ship = PlaceTestUnit(ComputerSide, 43, 4, 3);
    const Word plane = PlaceTestUnit(ComputerSide, 80, 4, 3);  // above the ship
    GM[2][6] = 20;                                              // sea of cover 2
    GM[2][4] = 3800 + 10 + 2;                                   // enemy port, cover 1, two corner pieces
    const MapWords before = MapWords::Take();

    ShowUnitRange(mover, true);
    EXPECT_EQ(MarkCount(), 6 * 7 - 1);  // the 7 x 7 square cut by the map edge, less its own cell
    EXPECT_EQ(GM[5][5], hidden);
    EXPECT_EQ(Units[hidden].POZADINA, 50);
    EXPECT_EQ(GM[4][3], plane);
    EXPECT_EQ(Units[plane].POZADINA, ship);
    EXPECT_EQ(Units[ship].POZADINA, 50);
    EXPECT_EQ(GM[2][6], 70);
    EXPECT_EQ(GM[2][4], 3862);
    EXPECT_EQ(Units[mover].POZADINA, 0) << "the unit's own cell is never marked";

    ShowUnitRange(mover, false);
    EXPECT_TRUE(MapWords::Take() == before);
}

TEST_F(PathSearchTest, HighlightFloodStopsAtMarkedCells) {
    LoadOpenSea(13);
    const Word a = PlaceTestUnit(PlayerSide, 43, 3, 5);
    const Word b = PlaceTestUnit(PlayerSide, 43, 9, 5);
    ShowUnitRange(a, true);
    ASSERT_EQ(MarkCount(), 6 * 7 - 1);
    const MapWords once = MapWords::Take();
    ShowUnitRange(a, true);
    EXPECT_TRUE(MapWords::Take() == once) << "a second highlight finds every neighbour marked";

    // b's flood stops at a's marks in column 6: it keeps to columns 7..12.
    ShowUnitRange(b, true);
    EXPECT_EQ(MarkCount(), 2 * (6 * 7 - 1));
    ShowUnitRange(a, false);
    ShowUnitRange(b, false);
    EXPECT_EQ(MarkCount(), 0);
    ShowUnitRange(b, true);
    EXPECT_EQ(MarkCount(), 48);
}

// A mark taken along by a unit that moved onto a marked cell is removed where it now lies,
// under any unit: left there, it would come back as a stale dot when that unit moves on.
TEST_F(PathSearchTest, ClearingFindsMarksUnderUnitsThatMoved) {
    LoadOpenSea(9);
    const Word a = PlaceTestUnit(PlayerSide, 43, 4, 5);
    ShowUnitRange(a, true);
    const Word member = PlaceTestUnit(PlayerSide, 43, 3, 7);
    const Word enemy = PlaceTestUnit(ComputerSide, 43, 6, 4);
    Units[enemy].VID = 1;
    ASSERT_EQ(Units[member].POZADINA, 50);
    ASSERT_EQ(Units[enemy].POZADINA, 50);
    ShowUnitRange(a, false);
    EXPECT_EQ(MarkCount(), 0);
    EXPECT_EQ(Units[member].POZADINA, 0);
    EXPECT_EQ(Units[enemy].POZADINA, 0);
}

// The highlight on the battle screen with the game's pictures.
class PathSearchScreenTest : public PathSearchTest {
protected:
    void SetUp() override {
        PathSearchTest::SetUp();
        gametest::ShowBattleScreen();
        RangeCircleOn = false;
    }
    void TearDown() override {
        ui::Application().Reset();
        PathSearchTest::TearDown();
    }

    // The pixels of the view cell of (x, y) on EKR.
    static std::vector<ui::TColor> ViewCell(Integer x, Integer y) {
        std::vector<ui::TColor> out;
        ui::TCanvas& ekr = Form1->EKR->Canvas();
        const int left = (x - ViewX - 1) * TileSize, top = (y - ViewY - 1) * TileSize;
        for (int py = 0; py < TileSize; ++py)
            for (int px = 0; px < TileSize; ++px) out.push_back(ekr.GetPixel(left + px, top + py));
        return out;
    }
    static std::vector<ui::TColor> Composed() {
        std::vector<ui::TColor> out;
        for (int py = 0; py < TileSize; ++py)
            for (int px = 0; px < TileSize; ++px) out.push_back(CellBitmap.Canvas().GetPixel(px, py));
        return out;
    }
};

TEST_F(PathSearchScreenTest, HighlightIsDrawnAndRemovedOnTheView) {
    LoadTestMap(48);
    // A stretch of the map with coast in the view; the ships sit in open water near it.
    ViewX = ViewY = 17;
    Integer sx = 0, sy = 0;
    for (Integer y = 21; y <= 27 && sx == 0; ++y)
        for (Integer x = 21; x <= 27 && sx == 0; ++x)
            if (GM[x][y] == 0 && GM[x - 1][y] == 0 && GM[x + 1][y] == 0) sx = x, sy = y;
    ASSERT_NE(sx, 0) << "no open water in the middle of the view";
    const Word cruiser = PlaceTestUnit(PlayerSide, 53, sx, sy, 0);
    Units[cruiser].Marked = 1;
    RedrawMapView();
    std::vector<std::vector<ui::TColor>> before;
    for (Integer y = ViewY + 1; y <= ViewY + ViewRows; ++y)
        for (Integer x = ViewX + 1; x <= ViewX + ViewColumns; ++x) before.push_back(ViewCell(x, y));

    ShowUnitRange(cruiser, true);
    int marked = 0;
    for (Integer y = ViewY + 1; y <= ViewY + ViewRows; ++y)
        for (Integer x = ViewX + 1; x <= ViewX + ViewColumns; ++x) {
            DecodeCell(x, y);
            if (CellInfo.RangeMark == 0) continue;
            ++marked;
            SCOPED_TRACE("cell (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            DrawCell(GM[x][y], x, y);
            EXPECT_EQ(ViewCell(x, y), Composed());
            EXPECT_EQ(Form1->EKR->Canvas().GetPixel((x - ViewX - 1) * TileSize + 20, (y - ViewY - 1) * TileSize + 20),
                      ui::clNavy)
                << "the dot";
        }
    EXPECT_GT(marked, 20);
    ui::Application().ProcessMessages();
    const std::string dir = gametest::OutDir("/path");
    EXPECT_TRUE(sys::SaveScreenPng(dir + "/reach-highlight.png"));

    ShowUnitRange(cruiser, false);
    std::size_t i = 0;
    for (Integer y = ViewY + 1; y <= ViewY + ViewRows; ++y)
        for (Integer x = ViewX + 1; x <= ViewX + ViewColumns; ++x, ++i)
            EXPECT_EQ(ViewCell(x, y), before[i]) << "cell (" << x << ", " << y << ")";
}

}  // namespace
