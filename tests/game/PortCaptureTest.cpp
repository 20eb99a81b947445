// Ports changing hands, the air deployment's placement rule and escorted ships arriving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CellDrawing.h"
#include "battle/MapViews.h"
#include "battle/PortCapture.h"
#include "battle/U75_PORUKA.h"
#include "sys/Png.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;
using battletest::PortWord;

// Class numbers chosen for how they behave at a port: in these tests destroyers and cruisers
// capture, while the transport, submarine, auxiliary and aircraft do not. The cruiser also fills
// two cells and has a stern record.
constexpr Byte LightTransport = 2;
constexpr Byte Submarine = 13;
constexpr Byte Destroyer = 43;
constexpr Byte Cruiser = 53;
constexpr Byte Fighter = 80;
constexpr Byte Auxiliary = 90;

// Starts each test from known totals and with no message form, and puts the global form pointer
// back afterwards. The table tests call SetUp and TearDown themselves so that each row gets a
// fresh state.
class PortCaptureTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        savedMessage_ = F70_PORUKA;
        F70_PORUKA = nullptr;  // the port news is read from MessageCode
        // A base of 100 makes a gain or a missing gain readable: 130 after a major port, 115 after
        // a minor one.
        ProductionPoints = 100;
        MissionScore = 0;
        MessageCode = 0;
        // Captures by the computer look for a group in the port's zone, so groups left from an
        // earlier case could react.
        Groups.fill(TGroupRec{});
        GroupCount = 0;
    }
    void TearDown() override {
        // The hooks capture locals of a test by reference, so they must be gone before anything
        // else runs, even when a test ended early.
        sys::headless::SetIdleHook(nullptr);
        sys::ClearQuitRequest();
        F70_PORUKA = savedMessage_;
        BattleFixture::TearDown();
    }

    // Runs CanPlaceAirUnit and returns the texts of the message boxes it showed.
    std::vector<std::string> PlaceAir(Byte x, Byte y, bool& allowed) {
        std::vector<std::string> boxes;
        // A message box holds up CanPlaceAirUnit until it is closed, so its text has to be read,
        // and the box dismissed, from the idle hook while the call is still running.
        sys::headless::SetIdleHook([&] {
            ui::TForm* box = ui::ActiveForm();
            if (!box) return;
            for (int i = 0; i < box->ComponentCount(); ++i)
                if (auto* l = dynamic_cast<ui::TLabel*>(box->Components(i))) boxes.push_back(l->Caption());
            sys::headless::PushKey(sys::VK_RETURN);
        });
        allowed = CanPlaceAirUnit(x, y, PlayerSide);
        // Removed before returning because the hook refers to the local list.
        sys::headless::SetIdleHook(nullptr);
        return boxes;
    }

    // Drops the last two digits of the terrain word to get the tile. The tests expect 37 for the
    // player's major port, 38 for the computer's and 39 for the player's minor port.
    static Integer TileAt(Integer x, Integer y) { return TerrainWordAt(x, y) / 100; }

    TF70_PORUKA* savedMessage_ = nullptr;
};

// Runs each class over a computer port and checks owner, symbol, points, score and message
// together. In the captures tested here the message is 100 plus the port number when the player
// takes it, so port 2 gives 102, and 130 plus the number when the computer does.
TEST_F(PortCaptureTest, AUnitEndingOnAnEnemyPortTakesItWhenItsClassCan) {
    struct Case {
        const char* what;
        Byte side;         // side of the moving unit
        Byte cls;
        Integer x, y;      // bow cell
        Byte heading;
        bool taken;
        Integer tileAfter;  // tile of port 2 at (5, 2)
        Integer ppGain;
        Integer scoreGain;
        Byte message;
    };
    // Port 1 is the player's major port at (2, 2), port 2 a computer port at (5, 2).
    const Case cases[] = {
        {"player destroyer on a major port", PlayerSide, Destroyer, 5, 2, 0, true, 37, 30, 0, 102},
        {"player cruiser with only its stern on it", PlayerSide, Cruiser, 6, 2, 0, true, 37, 30, 0, 102},
        {"player transport", PlayerSide, LightTransport, 5, 2, 0, false, 38, 0, 0, 0},
        {"player submarine", PlayerSide, Submarine, 5, 2, 0, false, 38, 0, 0, 0},
        {"player auxiliary", PlayerSide, Auxiliary, 5, 2, 0, false, 38, 0, 0, 0},
        {"player aircraft", PlayerSide, Fighter, 5, 2, 0, false, 38, 0, 0, 0},
        {"player destroyer next to it", PlayerSide, Destroyer, 4, 2, 0, false, 38, 0, 0, 0},
    };
    // A row that takes nothing must leave every value as it was: owner 2, tile 38, 100 points, no
    // message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        LoadInlineMap({"......",
                       ".P..E.",
                       "......"});
        // With heading 0 the stern lies one cell to the left of the bow, so the cruiser with its
        // bow at (6, 2) touches the port at (5, 2) with its stern, which is enough to capture.
        const Word unit = PlaceTestUnit(c.side, c.cls, c.x, c.y, c.heading);
        // The second argument is the owner value of the opposing side: 2 for a moving player unit,
        // 1 for a computer unit.
        CheckPortCapture(unit, 2);
        EXPECT_EQ(Ports[2].Owner, c.taken ? 1 : 2);
        EXPECT_EQ(Ports[2].HeldByPlayer, c.taken ? 1 : 0);
        EXPECT_EQ(TileAt(5, 2), c.tileAfter);
        EXPECT_EQ(ProductionPoints, 100 + c.ppGain);
        EXPECT_EQ(MissionScore, c.scoreGain);
        EXPECT_EQ(MessageCode, c.message);
        EXPECT_EQ(Ports[1].Owner, 1);
        TearDown();
    }
}

TEST_F(PortCaptureTest, TheBattleScreenShowsTheNewsModally) {
    gametest::ShowBattleScreen();
    // SetUp cleared this pointer, so the form has to be created for the news to appear as a
    // window.
    ui::Application().CreateForm(F70_PORUKA);
    LoadInlineMap({"##########",
                   "##hh######",
                   "#...E..###",
                   "#.........",
                   "..........",
                   ".........."});
    GVREME = 4;
    ViewX = ViewY = 0;
    // The ship is placed one cell to the left of the port and then moved by hand. Record, old cell
    // and new cell have to change together, or the map stack and the unit's position would
    // disagree.
    const Word d = PlaceTestUnit(PlayerSide, Destroyer, 4, 3);
    Units[d].X = 5;  // it ends its move on the port
    LiftUnit(d, 4, 3);
    PushUnit(d, 5, 3);
    LayoutMinimap();
    RedrawMinimap();
    RedrawMapView();
    std::vector<std::string> seen;
    // CheckPortCapture does not return while the news is open, so the hook reads the caption,
    // saves the picture and presses Escape to let it go on.
    sys::headless::SetIdleHook([&] {
        if (ui::ActiveForm() != F70_PORUKA) return;
        seen.push_back(F70_PORUKA->LB2->Caption());
        sys::SaveScreenPng(gametest::OutDir("/ports") + "/port-liberated.png");
        sys::headless::PushKey(sys::VK_ESCAPE);
    });
    CheckPortCapture(d, 2);
    sys::headless::SetIdleHook(nullptr);
    // One entry means that the news was seen once and closed by the first Escape.
    EXPECT_EQ(seen, std::vector<std::string>{"You have liberated"});
    EXPECT_FALSE(F70_PORUKA->Visible());
    EXPECT_EQ(MessageCode, 101);
    EXPECT_EQ(ProductionPoints, 130);
    ui::Application().ProcessMessages();
    sys::SaveScreenPng(gametest::OutDir("/ports") + "/port-after.png");
    ui::Application().Reset();
    // TearDown copies this into F70_PORUKA, so clearing it leaves the global null after the Reset
    // instead of bringing back an older form pointer.
    savedMessage_ = nullptr;
}

// Half the points of a major port, 15 instead of 30, but 8 on the mission score, where a major
// port adds nothing.
TEST_F(PortCaptureTest, AMinorPortPaysLessAndScores) {
    LoadInlineMap({".e.", "..."});
    const Word d = PlaceTestUnit(PlayerSide, Destroyer, 2, 1);
    EXPECT_TRUE(CapturePortIfThere(d, 2));
    EXPECT_EQ(TileAt(2, 1), battletest::PortWord(39) / 100);
    EXPECT_EQ(ProductionPoints, 115);
    EXPECT_EQ(MissionScore, 8);
    EXPECT_EQ(MessageCode, 101);
}

// Points are paid for port 1 once, when it is first freed. Port 2 began as the player's, so
// winning it back pays nothing.
TEST_F(PortCaptureTest, OnlyTheFirstLiberationPays) {
    // Port 1: computer major port; port 2: the player's own major port.
    LoadInlineMap({".E.P.", "....."});
    const Word mine = PlaceTestUnit(PlayerSide, Destroyer, 2, 1);
    const Word theirs = PlaceTestUnit(ComputerSide, Destroyer, 4, 1);

    // The computer's capture changes owner and symbol but leaves the player's points alone.
    CheckPortCapture(theirs, 1);  // the computer takes the player's port
    EXPECT_EQ(Ports[2].Owner, 2);
    EXPECT_EQ(TileAt(4, 1), 38);
    EXPECT_EQ(MessageCode, 132);
    EXPECT_EQ(ProductionPoints, 100);

    CheckPortCapture(mine, 2);
    EXPECT_EQ(ProductionPoints, 130);
    EXPECT_EQ(MessageCode, 101);

    // Both change hands again and come back: nothing is paid for either.
    Ports[1].Owner = 2;
    // Owner and symbol are both put back by hand, so port 1 looks like a computer port again while
    // the record of its earlier capture stays.
    SetTerrainWordAt(2, 1, PortWord(38));
    EXPECT_TRUE(CapturePortIfThere(mine, 2));
    // The computer ship leaves port 2 before the player's moves in. Its X is updated as well, so
    // that the record matches the cell it was pushed on.
    LiftUnit(theirs, 4, 1);
    LiftUnit(mine, 2, 1);
    PushUnit(mine, 4, 1);
    Units[mine].X = 4;
    EXPECT_TRUE(CapturePortIfThere(mine, 2));
    EXPECT_EQ(Ports[2].Owner, 1);
    EXPECT_EQ(TileAt(4, 1), 37);
    EXPECT_EQ(ProductionPoints, 130);
    EXPECT_EQ(MissionScore, 0);
    // A unit never takes a port of its own side.
    EXPECT_FALSE(CapturePortIfThere(mine, 2));
}

// The map cell holds the top unit, and each unit's POZADINA holds what lies below it: plane,
// destroyer, port word. A capture has to follow that chain and change the last link; writing the
// symbol into the map cell would lose both units.
TEST_F(PortCaptureTest, TheSymbolChangesAtTheBottomOfTheStack) {
    LoadInlineMap({"..E..", "....."});
    const Word d = PlaceTestUnit(PlayerSide, Destroyer, 3, 1);
    const Word plane = PlaceTestUnit(PlayerSide, Fighter, 3, 1);  // over the destroyer
    CheckPortCapture(d, 2);
    EXPECT_EQ(GM[3][1], plane);
    EXPECT_EQ(Units[plane].POZADINA, d);
    EXPECT_EQ(Units[d].POZADINA, PortWord(37));
    EXPECT_EQ(Ports[1].Owner, 1);
}

// After a capture the first group whose zone equals the port's is called: its ships go to state 11
// and the capturing ship to 20. With objective type 3, or no group in the zone, all states stay at
// 1.
TEST_F(PortCaptureTest, AComputerShipHoldingAPlayerPortCallsItsZonesGroup) {
    struct Case {
        const char* what;
        Byte objective;
        Byte zone2, zone3;  // zones of groups 2 and 3 (group 1 has zone 3, the port zone 5)
        bool reacts2, reacts3;
    };
    const Case cases[] = {
        {"port objective 2", 2, 5, 5, true, false},
        {"port objective 1", 1, 5, 5, true, false},
        {"the first group of the zone", 2, 4, 5, false, true},
        {"no port objective", 3, 5, 5, false, false},
        {"no group in the zone", 2, 4, 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        LoadInlineMap({".P...", "....."});
        Ports[1].Zone = 5;
        Objectives[1].Type = c.objective;
        const Word d = PlaceTestUnit(ComputerSide, Destroyer, 2, 1);
        const Word a = PlaceTestUnit(ComputerSide, Destroyer, 5, 2);
        const Word b = PlaceTestUnit(ComputerSide, Destroyer, 4, 2);
        const Word other = PlaceTestUnit(ComputerSide, Destroyer, 3, 2);
        const Word far = PlaceTestUnit(ComputerSide, Destroyer, 1, 2);
        GroupCount = 3;
        Groups[1].Zone = 3;
        // This group's zone never matches the port's, so its ship must keep its state in every
        // row.
        Groups[1].BRODOVI[1] = far;
        Groups[2].Zone = c.zone2;
        Groups[2].BRODOVI[1] = a;
        // Slot 2 is left empty on purpose: the ship in slot 3 must still be reached.
        Groups[2].BRODOVI[3] = b;
        Groups[3].Zone = c.zone3;
        Groups[3].BRODOVI[2] = other;
        // A start value different from 11 and 20 makes each change visible.
        for (Word u : {d, a, b, other, far}) Units[u].STANJE = 1;

        CheckPortCapture(d, 1);
        EXPECT_EQ(Ports[1].Owner, 2);
        EXPECT_EQ(TileAt(2, 1), 38);
        EXPECT_EQ(MessageCode, 131);
        EXPECT_EQ(Units[a].STANJE, c.reacts2 ? 11 : 1);
        EXPECT_EQ(Units[b].STANJE, c.reacts2 ? 11 : 1);
        EXPECT_EQ(Units[other].STANJE, c.reacts3 ? 11 : 1);
        EXPECT_EQ(Units[far].STANJE, 1);
        // The capturing ship changes state only when a group answered.
        EXPECT_EQ(Units[d].STANJE, (c.reacts2 || c.reacts3) ? 20 : 1);
        TearDown();
    }
}

// Ports 1 and 2 are major and port 3 is minor, all in zone 6, so the last major port is number 2
// at (3, 1). Ships on the other two must change nothing, even though port 3 has the higher number.
TEST_F(PortCaptureTest, AComputerUnitHoldsOnlyTheLastMajorPortOfItsZone) {
    LoadInlineMap({"E.E.e", "....."});
    for (Byte p = 1; p <= 3; ++p) Ports[p].Zone = 6;
    Objectives[1].Type = 1;
    GroupCount = 1;
    Groups[1].Zone = 6;
    const Word first = PlaceTestUnit(ComputerSide, Destroyer, 1, 1);
    const Word minor = PlaceTestUnit(ComputerSide, Destroyer, 5, 1);
    const Word last = PlaceTestUnit(ComputerSide, Destroyer, 3, 1);
    const Word stray = PlaceTestUnit(ComputerSide, Destroyer, 3, 2);
    Groups[1].BRODOVI[2] = stray;
    for (Word u : {first, minor, last, stray}) Units[u].ZONA = 6;

    CheckComputerAtObjectivePort(first);
    CheckComputerAtObjectivePort(minor);
    EXPECT_EQ(Units[first].STANJE, 0);
    EXPECT_EQ(Units[minor].STANJE, 0);
    EXPECT_EQ(Units[stray].STANJE, 0);

    // Same ship on the same port, but its own zone no longer matches, so nothing may happen.
    Units[last].ZONA = 7;  // a zone without a major port
    CheckComputerAtObjectivePort(last);
    EXPECT_EQ(Units[last].STANJE, 0);

    Units[last].ZONA = 6;
    CheckComputerAtObjectivePort(last);
    // Holding works without a capture: the ship goes to 20 and the group's ship to 11, just as
    // after taking a port.
    EXPECT_EQ(Units[last].STANJE, 20);
    EXPECT_EQ(Units[stray].STANJE, 11);
    EXPECT_EQ(Ports[2].Owner, 2);  // the port was the computer's all along
}

// The range is three cells on each axis, so (5, 5) is still in reach of the port at (2, 2) while
// (6, 2), four cells away, is not. The cell must also be unoccupied land, which rules out harbour
// water, sea and the port itself.
TEST_F(PortCaptureTest, AircraftArePlacedOnFreeLandNearAnOwnPort) {
    struct Case {
        const char* what;
        Byte x, y;
        bool allowed;
    };
    // The player's port at (2, 2), the computer's at (9, 5).
    const Case cases[] = {
        {"land two cells away", 4, 2, true},
        {"land three cells away on both axes", 5, 5, true},
        {"harbour water within range", 4, 5, false},
        {"land four cells away", 6, 2, false},
        {"sea within range", 2, 4, false},
        {"the port cell itself", 2, 2, false},
        {"occupied land", 3, 3, false},
        {"land only near the computer's port", 8, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        LoadInlineMap({"#########",
                       "#P#######",
                       "#########",
                       ".........",
                       "###h####E"});
        PlaceTestUnit(ComputerSide, 100, 3, 3);
        bool allowed = false;
        // An ordinary refusal is silent; a box appears only for a cell another aircraft has
        // reserved.
        EXPECT_TRUE(PlaceAir(c.x, c.y, allowed).empty());
        EXPECT_EQ(allowed, c.allowed);
        TearDown();
    }
}

TEST_F(PortCaptureTest, ACellAlreadyChosenByAPlacedAircraftIsRefusedWithAMessage) {
    LoadInlineMap({"####", "#P##", "####"});
    // Neither aircraft is on the map yet. Their chosen cells are in X3 and Y3, so the clash has to
    // be found in the unit records and not in the map cells.
    const Word placed = PlaceTestUnit(PlayerSide, Fighter, 0, 0);
    Units[placed].X3 = 3;
    Units[placed].Y3 = 3;
    const Word waiting = PlaceTestUnit(PlayerSide, Fighter, 0, 0);
    Units[waiting].X3 = 4;
    Units[waiting].Y3 = 3;

    bool allowed = true;
    // A reservation counts only for a living unit that has acted. The steps below switch off one
    // condition at a time.
    Units[placed].Acted = 1;
    EXPECT_EQ(PlaceAir(3, 3, allowed), std::vector<std::string>{"You have already placed air unit here."});
    EXPECT_FALSE(allowed);
    // One that has not acted yet reserves nothing; a lost one neither.
    EXPECT_TRUE(PlaceAir(4, 3, allowed).empty());
    EXPECT_TRUE(allowed);
    Units[placed].Alive = 0;
    EXPECT_TRUE(PlaceAir(3, 3, allowed).empty());
    EXPECT_TRUE(allowed);
    // The reservation is tested first: a reserved cell that is occupied as well still says why.
    Units[placed].Alive = 1;
    PlaceTestUnit(PlayerSide, Fighter, 3, 3);
    EXPECT_EQ(PlaceAir(3, 3, allowed), std::vector<std::string>{"You have already placed air unit here."});
    EXPECT_FALSE(allowed);
}

// Arrival needs the player's side, the objective's class and the bow on the objective's port.
// Unlike a capture, a stern alone on the port is not enough.
TEST_F(PortCaptureTest, AnEscortedShipHasArrivedOnlyOnTheDestinationPort) {
    struct Case {
        const char* what;
        Byte side;
        Byte cls;
        Integer x, y;
        bool stern;  // ask about the stern record
        bool arrived;
    };
    // Port 1 at (2, 1), the destination port 2 at (5, 1).
    const Case cases[] = {
        {"escorted class on the destination", PlayerSide, LightTransport, 5, 1, false, true},
        {"escorted class on another port", PlayerSide, LightTransport, 2, 1, false, false},
        {"another class on the destination", PlayerSide, Destroyer, 5, 1, false, false},
        {"a computer ship of the class", ComputerSide, LightTransport, 5, 1, false, false},
        {"two-cell ship with its bow there", PlayerSide, Cruiser, 5, 1, false, true},
        {"two-cell ship asked by its stern", PlayerSide, Cruiser, 5, 1, true, true},
        {"two-cell ship with only its stern there", PlayerSide, Cruiser, 6, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        LoadInlineMap({".p..p..", "......."});
        Objectives[1].Type = 6;
        // The destroyer row keeps the transport as the wanted class, so it fails on class alone.
        // The other rows ask for their own class, which leaves side or position to decide.
        Objectives[1].Class = c.cls == Destroyer ? LightTransport : c.cls;
        Objectives[1].Port = 2;
        const Word unit = PlaceTestUnit(c.side, c.cls, c.x, c.y);
        // The stern record of a two-cell ship is its number plus 100. Asking through it must give
        // the same answer as asking through the bow.
        EXPECT_EQ(IsConvoyAtDestination(c.stern ? static_cast<Word>(unit + 100) : unit), c.arrived);
        TearDown();
    }
}

// An arrival pays 20 points and raises the progress by one, from 2 to 3. Lifting the ship brings
// the port word back into the map cell, and the port's owner does not change.
TEST_F(PortCaptureTest, AnArrivedShipIsCountedAndLeavesTheMap) {
    LoadInlineMap({"....", ".p..", "...."});
    Objectives[1].Progress = 2;
    const Word t = PlaceTestUnit(PlayerSide, LightTransport, 2, 2);
    ConvoyArrived(t);
    EXPECT_EQ(ProductionPoints, 120);
    EXPECT_EQ(Objectives[1].Progress, 3);
    EXPECT_EQ(GM[2][2], PortWord(39));
    EXPECT_EQ(Units[t].X, 0);
    EXPECT_EQ(Units[t].Y, 0);
    EXPECT_EQ(Units[t].Alive, 0);
    EXPECT_EQ(Units[t].VID, 0);
    EXPECT_EQ(Ports[1].Owner, 1);
}

// With heading 1 the bow is at (3, 3) and the stern at (2, 2), so the ship also marks the corner
// cells (2, 3) and (3, 2) beside its diagonal. Removing just the bow would leave the stern and
// those marks on the map.
TEST_F(PortCaptureTest, AnArrivedDiagonalShipTakesItsSternAndCornersAlong) {
    LoadInlineMap({".....", ".....", "..p..", ".....", "....."});
    const Word c = PlaceTestUnit(PlayerSide, Cruiser, 3, 3, 1);  // stern at (2, 2)
    UpdateDiagonalCorners(c, false);
    // Makes sure a corner was marked beforehand; otherwise the zero checks below would pass
    // without proving anything.
    ASSERT_NE(GpM[2][3] + GpM[3][2], 0);
    ConvoyArrived(c);
    EXPECT_EQ(GM[3][3], PortWord(39));
    EXPECT_EQ(GM[2][2], 0);
    EXPECT_EQ(GpM[2][3], 0);
    EXPECT_EQ(GpM[3][2], 0);
    // The last digit of the terrain word at each corner must be back to zero too, not only the
    // entry in GpM.
    EXPECT_EQ(TerrainWordAt(2, 3) % 10, 0);
    EXPECT_EQ(TerrainWordAt(3, 2) % 10, 0);
    // Bow and stern have separate records, and both have to be retired.
    for (Word r : {c, static_cast<Word>(c + 100)}) {
        EXPECT_EQ(Units[r].Alive, 0);
        EXPECT_EQ(Units[r].X, 0);
    }
}

}  // namespace
