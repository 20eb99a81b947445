// Contacts, fire and losses: revealing, the computer's order of fire and its messages, the
// shot with its sound, frames and pauses, losses with their bookkeeping, and the player's
// fire wait driven by scripted mouse events.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/CellDrawing.h"
#include "battle/ContactsFire.h"
#include "battle/MapViews.h"
#include "battle/Radar.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "state/UnitClasses.h"
#include "sys/Headless.h"
#include "sys/Sys.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

class ContactsFireTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        BuildRangeMasks();
        CommandMode = 1;
    }
    void TearDown() override {
        if (Form1) {
            ui::Application().Reset();
            Form1 = nullptr;
        }
        BattleFixture::TearDown();
    }

    static void OpenSea(Integer side) {
        GM.fill(0);
        GpM.fill(0);
        MapWidth = MapHeight = side;
        ViewX = ViewY = 0;
    }

    // The battle screen over a sea map of the given side, with the view at the top left.
    static void Screen(Integer side = 20) {
        gametest::ShowBattleScreen();
        OpenSea(side);
        LayoutMinimap();
        RedrawMapView();
    }

    static std::vector<std::string> Events() {
        std::vector<std::string> v;
        if (Form1)
            for (const std::string& s : Form1->LBinfo->Items().Items()) v.push_back(s);
        return v;
    }

    static std::vector<std::string> SoundFiles() {
        std::vector<std::string> v;
        for (const std::string& s : sys::headless::PlayedSounds()) v.push_back(s.substr(s.find_last_of("\\/") + 1));
        return v;
    }

    // The screen point at the middle of map cell (x, y) of the tactical view.
    static ui::TPoint CellPoint(Integer x, Integer y) {
        return Form1->EKR->ClientToScreen({(x - ViewX - 1) * 42 + 21, (y - ViewY - 1) * 42 + 21});
    }
    static void RightClickOn(Integer x, Integer y) {
        const ui::TPoint p = CellPoint(x, y);
        sys::headless::PushClick(p.X, p.Y, sys::mbRight);
    }
};

TEST_F(ContactsFireTest, SortOrderOfAComputerAttack) {
    OpenSea(20);
    // Scan order: transport, destroyer, carrier, second destroyer, submarine, auxiliary.
    const Byte classes[] = {3, 43, 73, 43, 13, 90};
    std::vector<Word> units;
    for (Byte i = 0; i < 6; ++i) units.push_back(PlaceTestUnit(PlayerSide, classes[i], 2 + 2 * i, 5));
    auto load = [&] {
        AODSTREL.fill(0);
        AODSTREL[0] = 6;
        for (Word i = 0; i < 6; ++i) AODSTREL[i + 1] = units[i];
    };
    auto order = [] {
        std::vector<Byte> v;
        for (Word i = 1; i <= AODSTREL[0]; ++i) v.push_back(Units[AODSTREL[i]].TIP);
        return v;
    };
    load();
    SortContacts();
    EXPECT_EQ(order(), (std::vector<Byte>{90, 73, 43, 43, 13, 3}));
    EXPECT_EQ(AODSTREL[3], units[1]);  // equal classes keep their scan order
    EXPECT_EQ(AODSTREL[4], units[3]);

    // An objective naming a port puts its class first, the latest in scan order first.
    Objectives[1].Port = 1;
    Objectives[1].Class = 43;
    load();
    SortContacts();
    EXPECT_EQ(AODSTREL[1], units[3]);
    EXPECT_EQ(AODSTREL[2], units[1]);
    EXPECT_EQ(order(), (std::vector<Byte>{43, 43, 90, 73, 13, 3}));
    // Without a port the class plays no part.
    Objectives[1].Port = 0;
    load();
    SortContacts();
    EXPECT_EQ(order(), (std::vector<Byte>{90, 73, 43, 43, 13, 3}));
}

// A Fleet Cruiser (5 shots) with a Patrol Boat (armour 3) and a Frigate (armour 4) in range:
// four shots sink the frigate, the last hits the patrol boat; each attack is told once.
TEST_F(ContactsFireTest, ComputerFiresByImportanceUntilItsShotsRunOut) {
    Screen();
    const Word cruiser = PlaceTestUnit(ComputerSide, 58, 10, 10, 0);
    const Word boat = PlaceTestUnit(PlayerSide, 23, 10, 8);
    const Word frigate = PlaceTestUnit(PlayerSide, 30, 11, 11);
    Units[boat].IME = "  Swift ";
    Units[frigate].IME = "Lark";
    RadarScan(cruiser, 1);
    EXPECT_EQ(Units[frigate].Alive, 0);
    EXPECT_EQ(Units[boat].oklop, 2);
    EXPECT_EQ(Units[cruiser].PALJBA, 0);
    EXPECT_EQ(Units[boat].AttackCode, 20);
    // Both contacts were found; the boat still afloat is remembered, the lost frigate is not.
    EXPECT_EQ(AGONIC[0], 1);
    EXPECT_EQ(AGONIC[1], boat);
    EXPECT_EQ(Events(), (std::vector<std::string>{"PB Swift", "          -under artillery attack",
                                                  "FR Lark     sank at 11-11", "FR Lark",
                                                  "          -under artillery attack"}));
    EXPECT_EQ(LossList[0].Class, 1);
    EXPECT_EQ(LossList[1].Class, 30);
    EXPECT_EQ(LossList[1].Side, 1);

    // Under an escort objective whose class is 3 and that names a port, a transport in range
    // is attacked before both.
    ResetMissionState();
    Form1->LBinfo->Clear();
    OpenSea(20);
    Objectives[1].Type = 4;
    Objectives[1].Class = 3;
    Objectives[1].Port = 1;
    const Word c2 = PlaceTestUnit(ComputerSide, 58, 10, 10, 0);
    const Word b2 = PlaceTestUnit(PlayerSide, 23, 10, 8);
    const Word f2 = PlaceTestUnit(PlayerSide, 30, 11, 11);
    const Word t2 = PlaceTestUnit(PlayerSide, 3, 12, 10);
    RadarScan(c2, 1);
    EXPECT_EQ(Units[t2].Alive, 0);  // four shots
    EXPECT_EQ(Units[f2].oklop, 3);  // the fifth
    EXPECT_EQ(Units[b2].oklop, 3);
}

// A Destroyer of armour 5 under five shots of a computer destroyer, with GFINALE: four hit
// sounds then the sinking sound; four frames per shot, 60 ms apart; the pause of a
// destroyer's shot after each hit and the long one after the sinking.
TEST_F(ContactsFireTest, FiveShotsSinkADestroyer) {
    Screen();
    GFINALE = true;
    const Word attacker = PlaceTestUnit(ComputerSide, 43, 6, 5);
    const Word target = PlaceTestUnit(PlayerSide, 43, 5, 5);
    Units[attacker].PALJBA = 5;
    RedrawMapView();
    ui::Application().ProcessMessages();

    // At every present (each busy wait presents first): the clock and the target's cell.
    struct Shot {
        std::uint64_t tick;
        std::vector<std::uint32_t> cell;
    };
    std::vector<Shot> presents;
    const ui::TPoint origin = Form1->EKR->ClientToScreen({4 * 42, 4 * 42});
    auto cellNow = [&] {
        std::vector<std::uint32_t> v;
        for (int j = 0; j < 42; ++j)
            for (int i = 0; i < 42; ++i) v.push_back(gametest::ScreenAt(origin.X + i, origin.Y + j));
        return v;
    };
    const std::vector<std::uint32_t> plain = cellNow();
    sys::headless::SetPresentHook([&] { presents.push_back({sys::TickMs(), cellNow()}); });
    sys::headless::ClearRecords();

    for (int shot = 1; shot <= 5; ++shot) {
        SCOPED_TRACE(shot);
        presents.clear();
        const std::uint64_t t0 = sys::TickMs();
        FireShot(attacker, target);
        EXPECT_EQ(Units[target].oklop, 5 - shot);
        // Four frames and the pause, each wait presenting first (the sinking also shows the
        // event list's new line at once), the frames 45 ms apart.
        ASSERT_EQ(presents.size(), shot < 5 ? 5u : 6u);
        std::set<std::vector<std::uint32_t>> frames;
        for (int k = 0; k < 4; ++k) {
            EXPECT_NE(presents[k].cell, plain);
            frames.insert(presents[k].cell);
            if (k > 0) {
                EXPECT_EQ(presents[k].tick - presents[k - 1].tick, 45u);
            }
        }
        EXPECT_EQ(frames.size(), 4u);
        const std::uint64_t pause = shot < 5 ? 466 - 15 : 1560 - 15;
        EXPECT_EQ(sys::TickMs() - presents.back().tick, pause);
        EXPECT_EQ(sys::TickMs() - t0, 4 * 45 + pause);
    }
    EXPECT_EQ(SoundFiles(), (std::vector<std::string>{"BUM_DE.WAV", "BUM_DE.WAV", "BUM_DE.WAV", "BUM_DE.WAV",
                                                      "POTOP.WAV"}));
    EXPECT_EQ(Units[target].Alive, 0);
    EXPECT_EQ(Units[target].X, 0);
    EXPECT_EQ(Units[attacker].PALJBA, 0);
    EXPECT_EQ(Units[target].AttackCode, 20);
    EXPECT_EQ(ProductionPoints, -7);
    EXPECT_EQ(battletest::StackProblems(), "");
    sys::headless::SetPresentHook(nullptr);
}

// Losses: both cells of a cruiser whose stern was hit, an aircraft standing on a lost ship,
// group bookkeeping, port guns, the loss list's capacity and the known-units list.
TEST_F(ContactsFireTest, LossesRestoreTheMapAndKeepTheBooks) {
    OpenSea(20);
    GM[8][8] = 12;   // coverage 1 and a corner count 2 under the bow
    GM[7][8] = 22;
    const Word cruiser = PlaceTestUnit(ComputerSide, 53, 8, 8, 0, 3);
    Groups[3].ShipCount = 2;
    Groups[3].Zone = 7;
    Groups[3].Sector = 4;
    Groups[3].BRODOVI[1] = cruiser;
    const Word shooter = PlaceTestUnit(PlayerSide, 63, 5, 8);
    Units[cruiser].oklop = 1;
    FireShot(shooter, cruiser + 100);
    EXPECT_EQ(Units[cruiser].Alive, 0);
    EXPECT_EQ(Units[cruiser + 100].Alive, 0);
    EXPECT_EQ(GM[8][8], 12);
    EXPECT_EQ(GM[7][8], 22);
    EXPECT_EQ(Groups[3].ShipCount, 1);
    EXPECT_EQ(Groups[3].Zone, 7);
    EXPECT_EQ(ProductionPoints, 11);  // price 80
    EXPECT_EQ(MissionScore, 8);

    // The group's last member: the group record is emptied, its number stays.
    const Word d = PlaceTestUnit(ComputerSide, 43, 12, 12, 0, 3);
    Groups[3].PrevZone = 5;
    UnitLost(d);
    EXPECT_EQ(Groups[3].ShipCount, 0);
    EXPECT_EQ(Groups[3].Zone, 0);
    EXPECT_EQ(Groups[3].Sector, 0);
    EXPECT_EQ(Groups[3].SectorKind, 'H');
    EXPECT_EQ(Groups[3].BRODOVI[1], 0);
    EXPECT_EQ(Groups[3].Number, 3);
    EXPECT_EQ(Groups[3].PrevZone, 5);
    EXPECT_EQ(LossList[0].Class, 2);

    // Port guns touch neither groups nor the loss list.
    const Word gun = PlaceTestUnit(ComputerSide, 100, 15, 15, 0, 4);
    Groups[4].ShipCount = 1;
    UnitLost(gun);
    EXPECT_EQ(Groups[4].ShipCount, 1);
    EXPECT_EQ(LossList[0].Class, 2);

    // A player aircraft that returned onto a ship stays on the map when the ship is lost.
    const Word carrier = PlaceTestUnit(PlayerSide, 73, 4, 4, 0);
    const Word plane = PlaceTestUnit(PlayerSide, 80, 4, 4);
    AGONIC[0] = 2;
    AGONIC[5] = carrier;
    AGONIC[9] = plane;
    UnitLost(carrier);
    EXPECT_EQ(GM[4][4], plane);
    EXPECT_FALSE(IsUnitWord(Units[plane].POZADINA));
    EXPECT_EQ(AGONIC[0], 1);
    EXPECT_EQ(AGONIC[5], 0);
    EXPECT_EQ(AGONIC[9], plane);
    EXPECT_EQ(battletest::StackProblems(), "");

    // Losses beyond the list's 101 entries are not listed, but take full effect.
    LossList[0].Class = 101;
    const Word last = PlaceTestUnit(ComputerSide, 43, 18, 18);
    UnitLost(last);
    EXPECT_EQ(LossList[0].Class, 101);
    EXPECT_EQ(Units[last].Alive, 0);
    EXPECT_EQ(GM[18][18], 0);
}

TEST_F(ContactsFireTest, LossMessagesAndAttackMarks) {
    Screen();
    const Word plane = PlaceTestUnit(PlayerSide, 80, 3, 3);
    const Word ship = PlaceTestUnit(PlayerSide, 43, 12, 13);
    Units[plane].IME = " Kite";
    Units[ship].IME = "Orca  ";
    UnitLost(plane);
    UnitLost(ship);
    EXPECT_EQ(Events(), (std::vector<std::string>{"DE Orca     sank at 12-13", "FT Kite     destroyed at 3-3"}));

    // A submarine, a cruiser and an aircraft attack one unit: 123; port guns mark apart.
    const Word t = PlaceTestUnit(PlayerSide, 43, 5, 5);
    for (Byte cls : {13, 53, 80}) {
        const Word a = PlaceTestUnit(ComputerSide, cls, 0, 0);
        RecordAttackKind(a, t);
    }
    EXPECT_EQ(Units[t].AttackCode, 123);
    const Word gun = PlaceTestUnit(ComputerSide, 103, 0, 0);
    RecordAttackKind(gun, t);
    EXPECT_EQ(Units[t].PortGunHit, 4);
    EXPECT_EQ(Units[t].AttackCode, 123);
    const Word enemy = PlaceTestUnit(ComputerSide, 43, 0, 0);
    RecordAttackKind(gun, enemy);
    EXPECT_EQ(Units[enemy].PortGunHit, 0);

    Form1->LBinfo->Clear();
    Units[t].IME = "Pike";
    AttackMessage(gun, t);
    AttackMessage(PlaceTestUnit(ComputerSide, 13, 0, 0), t);
    EXPECT_EQ(Events(), (std::vector<std::string>{"DE Pike", "          -under torpedo attack", "DE Pike",
                                                  "          -under port artillery attack"}));
}

// The player's fire wait, driven by scripted events: each accepted right click is one shot;
// left clicks, clicks on a contact outside the range and move orders are ignored; the wait
// starts again while shots and a contact remain and ends on a quit request. The script feeds
// one click whenever the program waits for input (a busy wait drops what comes meanwhile).
TEST_F(ContactsFireTest, PlayerFireWaitTakesOneShotPerRightClick) {
    Screen();
    std::vector<std::function<void()>> script;
    std::size_t next = 0;
    int dry = 0;
    sys::headless::SetIdleHook([&] {
        if (next < script.size()) {
            script[next++]();
            return;
        }
        ++dry;
        sys::headless::PushQuit();  // a script that runs dry ends the wait instead of hanging
    });
    auto play = [&](std::vector<std::function<void()>> s) {
        script = std::move(s);
        next = 0;
    };
    const Word d = PlaceTestUnit(PlayerSide, 43, 5, 5);
    GMARKobj = d;
    Units[d].PALJBA = 2;
    const Word near1 = PlaceTestUnit(ComputerSide, 23, 6, 5);
    const Word near2 = PlaceTestUnit(ComputerSide, 23, 5, 6);
    const Word far = PlaceTestUnit(ComputerSide, 23, 9, 5);
    Units[far].VID = 1;  // seen before, but outside this destroyer's range
    Units[near1].oklop = 1;

    play({[&] { sys::headless::PushClick(CellPoint(6, 5).X, CellPoint(6, 5).Y, sys::mbLeft); },  // ignored
          [&] { RightClickOn(9, 5); },  // outside the mask: ignored
          [&] { RightClickOn(7, 7); },  // a move order during the wait: ignored
          [&] { RightClickOn(6, 5); },  // shot 1 sinks near1; near2 remains: the wait starts again
          [&] { RightClickOn(5, 6); }});  // shot 2: no shots left
    RadarScan(d, 1);
    EXPECT_EQ(next, script.size());
    EXPECT_EQ(dry, 0);
    EXPECT_EQ(Units[near1].Alive, 0);
    EXPECT_EQ(Units[near2].oklop, 2);
    EXPECT_EQ(Units[far].oklop, 3);
    EXPECT_EQ(Units[d].PALJBA, 0);
    EXPECT_EQ(Units[d].X, 5);
    EXPECT_EQ(CommandMode, 1);
    EXPECT_TRUE(Form1->btHQ->Enabled());
    const std::vector<std::string> ev = Events();
    ASSERT_GE(ev.size(), 2u);
    EXPECT_EQ(ev.back().rfind("New contact: PB", 0), 0u);

    // One contact that sinks on the first shot: the wait ends after one click.
    Units[d].PALJBA = 2;
    Units[near2].oklop = 1;
    play({[&] { RightClickOn(5, 6); }});
    RadarScan(d, 1);
    EXPECT_EQ(Units[near2].Alive, 0);
    EXPECT_EQ(Units[d].PALJBA, 1);
    EXPECT_EQ(dry, 0);

    // No shots left: the scan reveals but does not wait.
    const Word near3 = PlaceTestUnit(ComputerSide, 23, 4, 4);
    Units[d].PALJBA = 0;
    play({});
    RadarScan(d, 1);
    EXPECT_EQ(Units[near3].VID, 1);
    EXPECT_EQ(dry, 0);

    // A quit request ends the wait.
    Units[d].PALJBA = 2;
    play({[] { sys::headless::PushQuit(); }});
    RadarScan(d, 1);
    EXPECT_EQ(Units[near3].oklop, 3);
    EXPECT_EQ(CommandMode, 1);
    EXPECT_TRUE(Form1->btHQ->Enabled());
    EXPECT_EQ(dry, 0);
    sys::headless::SetIdleHook(nullptr);
}

// A script that runs dry inside the wait ends it (the headless backend's unlimited wait turns
// into a quit request) and the test sees it, instead of hanging.
TEST_F(ContactsFireTest, FireWaitFailsRatherThanHangsWhenTheScriptRunsDry) {
    Screen();
    int dry = 0;
    sys::headless::SetIdleHook([&] { ++dry; });
    const Word d = PlaceTestUnit(PlayerSide, 43, 5, 5);
    GMARKobj = d;
    PlaceTestUnit(ComputerSide, 23, 6, 5);
    RadarScan(d, 1);
    EXPECT_GE(dry, 1);
    EXPECT_TRUE(ui::QuitRequested());
    EXPECT_EQ(CommandMode, 1);
    sys::headless::SetIdleHook(nullptr);
}

}  // namespace
