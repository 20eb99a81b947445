// The service view: the lines of its four lists for small states, their rebuilding at every
// paint, the INFO button that opens it only while the final-build flag is off, and a picture of
// the view in test-out/service/.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/ComputerGroups.h"
#include "battle/ComputerZones.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U_SERVIS.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "sys/Sys.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/GameFolderFixture.h"
#include "ui/Application.h"

namespace {

using Lines = std::vector<std::string>;

Lines Repeat(const std::string& label, int from, int to, const std::function<long(int)>& value) {
    Lines l;
    for (int i = from; i <= to; ++i) l.push_back(label + std::to_string(value(i)));
    return l;
}

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The 21 lines of the game-state table for the state the cases start from.
Lines GameStateLines() {
    return {"TIP IGRE: 2",
            "4BROJ SCENARIJA KOJI SE IGRA",
            "3 BROJ KAMPANJE KOJA SE IGRAD",
            "201 IDX KAPMANJE NPR 201",
            "5 TRENUTNI BROJ SCENARIJA U KAMPANJI",
            "101 IDX SCEN NPR 101",
            "OBJ60201 0",
            " ",
            "GVREME 6",
            "GMARKobj 60001",
            "G MOD IGRE 1",
            "G MOD GRUPNI 2",
            "PARE JA -40",
            "PARE PC 700",
            "BrBROD 0",
            "BrAVION 0",
            "Br PC BROD 0",
            "NO ZONA 0",
            "TIP IGRE 2",
            "BB MAPE 12",
            "BR SCEN 4"};
}

class ServiceViewTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        StartState();
    }
    void TearDown() override {
        ui::Application().Reset();
        BattleFixture::TearDown();
    }

    // The reset state with a value of its own in every game-state line.
    static void StartState() {
        ResetMissionState();
        ResetCampaignState();
        Zones.fill(TZoneRec{});
        AODSTREL.fill(0);
        AGONIC.fill(0);
        GameType = 2;
        ScenarioNumber = 4;
        CampaignState.Number = 3;
        CampaignState.CampaignIndex = 201;
        CampaignState.CurrentMission = 5;
        ScenarioIndex = 101;
        GVREME = 6;
        GMARKobj = 60001;
        CommandMode = 1;
        GroupMode = 2;
        ProductionPoints = -40;
        EnemyProductionPoints = 700;
        MapNumber = 12;
        GroupCount = 0;
        ZoneCount = 0;
        PlayerPlaneCount = 0;
    }

    // The service view on the headless screen, painted once.
    void ShowView() {
        ui::Application().Reset();
        RegisterGameForms();
        ui::Application().CreateForm(Fservis);
        Fservis->Show();
        ui::Application().ProcessMessages();
    }
    static Lines Items(const ui::TListBox* lb) { return lb->Items().Items(); }
};

// Each list's lines, from a given line on, for states of one or two records of each kind.
TEST_F(ServiceViewTest, LinesOfEachListForSmallStates) {
    struct Case {
        const char* name;
        std::function<void()> state;
        Lines TServiceLines::*list;
        std::size_t from;  // the lines before it are another case's
        Lines want;
    };
    const Lines blank3 = {" ", " ", " "};
    const std::vector<Case> cases = {
        // Right after a reset: only the fixed lines.
        {"no groups: the game state and three separators", [] {}, &TServiceLines::LB, 0,
         GameStateLines() + blank3},
        {"no zones: nothing", [] {}, &TServiceLines::LB4, 0, {}},
        {"no units: the counts and both radar lists",
         [] {
             AODSTREL[1] = 60201;
             AODSTREL[20] = 60220;
             AGONIC[30] = 60007;
         },
         &TServiceLines::LB2, 0,
         Lines{" GNOBROD 0", " GNOAVION 0"} +
             Repeat("AODSTREL ", 1, 20, [](int i) { return i == 1 ? 60201 : i == 20 ? 60220 : 0; }) +
             Repeat("AGONIC ", 1, 30, [](int i) { return i == 30 ? 60007 : 0; })},
        {"no computer units: the nine reserved slots",
         [] {
             TUnitRec& u = Units[60093];
             u.IME = "Spare";
             u.X = 4, u.Y = 5, u.POZADINA = 9, u.X2 = 6, u.Y2 = 7, u.X3 = 8, u.Y3 = 1, u.TIP = 43, u.VID = 1;
         },
         &TServiceLines::LB3, 0,
         [] {
             Lines l;
             for (int n = 60091; n <= 60099; ++n) {
                 const bool spare = n == 60093;
                 l = l + Lines{"BROD " + std::to_string(n),
                               spare ? "Spare" : "",
                               spare ? "X 4   Y 5" : "X 0   Y 0",
                               spare ? "POZADINA 9" : "POZADINA 0",
                               spare ? "X2 6   Y2 7" : "X2 0   Y2 0",
                               spare ? "X3 8   Y3 1" : "X3 0   Y3 0",
                               spare ? "NPOZADINA 9" : "NPOZADINA 0",
                               spare ? "TIP 43" : "TIP 0",
                               spare ? "VID 1" : "VID 0"};
             }
             return l;
         }()},
        {"two groups: a short block each, then a full block each",
         [] {
             GroupCount = 2;
             Groups[1].Zone = 5;
             Groups[2].Zone = 6;
             Groups[2].Sector = 3;
             Groups[2].SectorKind = 'V';
             Groups[2].T = 14;
             Groups[2].TimeInZone = 9;
             Groups[2].ShipCount = 2;
             Groups[2].BRODOVI[1] = 60203;
             Groups[2].BRODOVI[2] = 60204;
         },
         &TServiceLines::LB, 21,
         Lines{" ", "GRUPA BR 1", "  ZONA GRUPE 5", " ", "GRUPA BR 2", "  ZONA GRUPE 6",
               // The reset leaves a group's sector kind blank.
               "GRUPA BR 1", "SEKTOR GRUPE 0", "  ZONA GRUPE 5", "TIP SEKTORA GRUPE  ", "T0", "T U ZONI 0",
               "BrBRODOVA U GR 0", "  BRODOVI 0", "  BRODOVI 0", "  BRODOVI 0", "  BRODOVI 0",
               "GRUPA BR 2", "SEKTOR GRUPE 3", "  ZONA GRUPE 6", "TIP SEKTORA GRUPE V", "T14", "T U ZONI 9",
               "BrBRODOVA U GR 2", "  BRODOVI 60203", "  BRODOVI 60204", "  BRODOVI 0", "  BRODOVI 0"} +
             blank3},
        {"two zones: the port pairs, then each zone's sectors and lanes; H lanes measure across",
         [] {
             ZoneCount = 2;
             Zones[5].Port = 3;
             Zones[6].Port = 0;
             TZoneRec& z = Zones[5];
             z.SectorCount = 2;
             z.Sectors[1].Kind = 'H';
             z.Sectors[1].VELICINA = 4;
             for (Integer l = 1; l <= 3; ++l)
                 z.Sectors[1].Lanes[l] = {static_cast<Byte>(10 + l), 20, 10 + l, 31, 10 + l, static_cast<Byte>(l)};
             z.Sectors[2].Kind = 'V';
             z.Sectors[2].VELICINA = 2;
             for (Integer l = 1; l <= 3; ++l) z.Sectors[2].Lanes[l] = {static_cast<Byte>(40 + l), 40 + l, 5, 40 + l, 9, 2};
         },
         &TServiceLines::LB4, 0,
         [] {
             Lines l = {"ZONA BR:5", "LUKA ZONE :3", "ZONA BR:6", "LUKA ZONE :0", "------------- ", "ZONA 5",
                        " ", "SEKTOR/TIP 1H", "   VELICINA4"};
             for (int k = 1; k <= 3; ++k) {
                 const std::string row = std::to_string(10 + k);
                 l = l + Lines{"    SINA " + std::to_string(k), "    FU   " + row, "    EKS0X 20 EKS0Y " + row,
                               "    EKS1X 31 EKS1Y " + row, "     L RASPONA 12", "     TIP SH " + std::to_string(k)};
             }
             l = l + Lines{" ", "SEKTOR/TIP 2V", "   VELICINA2"};
             for (int k = 1; k <= 3; ++k) {
                 const std::string col = std::to_string(40 + k);
                 l = l + Lines{"    SINA " + std::to_string(k), "    FU   " + col, "    EKS0X " + col + " EKS0Y 5",
                               "    EKS1X " + col + " EKS1Y 9", "     L RASPONA 5", "     TIP SH 2"};
             }
             return l + Lines{"------------- ", "ZONA 6"};
         }()},
        {"a ship and an aircraft of the player: the counts' sum of records",
         [] {
             PlayerUnitCount = 1;
             PlayerPlaneCount = 1;
             TUnitRec& s = Units[60001];
             s.IME = "Gato";
             s.ZONA = 0, s.TIP = 43, s.X = 12, s.Y = 13, s.POZADINA = 7, s.X2 = 14, s.Y2 = 15, s.X3 = 16, s.Y3 = 17;
             s.VID = 1, s.PALJBA = 1, s.BMP = 4, s.oklop = 3;
             TUnitRec& a = Units[60002];
             a.IME = "Hawk 1";
             a.ZONA = 2, a.TIP = 83, a.X = 20, a.Y = 21, a.POZADINA = 60001, a.ISPOD = 5, a.VID = 1, a.BMP = 33;
         },
         &TServiceLines::LB2, 52,
         Lines{" ", "       OBJ 60001", " ZONA 0", " TIP 43", " IME Gato", "X 12", "Y 13", "POZADINA 7", "ISPOD 0",
               "X2 14", "Y2 15", "  X3 16", "  Y3 17", "TIP 43", "VID 1", "PALJBA 1", "FIRE PO DEF. 2", "BMP 4",
               "oklop 3",
               " ", "       OBJ 60002", " ZONA 2", " TIP 83", " IME Hawk 1", "X 20", "Y 21", "POZADINA 60001",
               "ISPOD 5", "X2 0", "Y2 0", "  X3 0", "  Y3 0", "TIP 83", "VID 1", "PALJBA 0", "FIRE PO DEF. 3",
               "BMP 33", "oklop 0"}},
        {"a cruiser and a destroyer of the computer: short blocks, then full blocks; VID2 for the cruiser only",
         [] {
             EnemyUnitCount = 2;
             TUnitRec& c = Units[60201];
             c.IME = "Emden";
             c.X = 7, c.Y = 9, c.GRUPA = 2, c.ZONA = 5, c.STANJE = 3, c.POZADINA = 60202, c.X2 = 8, c.Y2 = 10;
             c.X3 = 11, c.Y3 = 12, c.TIP = 53, c.VID = 1, c.PALJBA = 1, c.SEKTOR = 2, c.SINA = 3;
             Units[60301].VID = 1;
             TUnitRec& d = Units[60202];
             d.IME = "Z 21";
             d.X = 7, d.Y = 9, d.GRUPA = 2, d.ZONA = 5, d.STANJE = 4, d.POZADINA = 14, d.TIP = 43, d.PALJBA = 2;
             d.SEKTOR = 2, d.SINA = 1;
             Units[60302].VID = 1;  // a destroyer has no stern: not shown
         },
         &TServiceLines::LB3, 0,
         Lines{"BROD 60201", "   X 7  Y 9", "    GRUPA 2", "    ZONA 5", "    STANJE 3",
               "BROD 60202", "   X 7  Y 9", "    GRUPA 2", "    ZONA 5", "    STANJE 4",
               "BROD 60201", "Emden", "  X 7   Y 9", "  POZADINA 60202", "  X2 8   Y2 10", "X3 11   Y3 12",
               "  NPOZADINA 60202", "  TIP 53", "  VID 1", "  PALJBA 1", "  FIRE PO DEF. 3", "  VID2 1",
               "  GRUPA 2", "  SEKTOR 2", "  SINA 3", "  ZONA 5", "  STANJE 3", " ",
               "BROD 60202", "Z 21", "  X 7   Y 9", "  POZADINA 14", "  X2 0   Y2 0", "X3 0   Y3 0",
               "  NPOZADINA 14", "  TIP 43", "  VID 0", "  PALJBA 2", "  FIRE PO DEF. 2",
               "  GRUPA 2", "  SEKTOR 2", "  SINA 1", "  ZONA 5", "  STANJE 4", " "} +
             [] {
                 Lines l;  // the reserved slots follow, empty
                 for (int n = 60091; n <= 60099; ++n)
                     l = l + Lines{"BROD " + std::to_string(n), "", "X 0   Y 0", "POZADINA 0", "X2 0   Y2 0",
                                   "X3 0   Y3 0", "NPOZADINA 0", "TIP 0", "VID 0"};
                 return l;
             }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartState();  // each case from the same state
        c.state();
        const TServiceLines lines = ServiceLines();
        const Lines& got = lines.*c.list;
        ASSERT_GE(got.size(), c.from);
        EXPECT_EQ(Lines(got.begin() + static_cast<long>(c.from), got.end()), c.want);
    }
}

// Counts beyond the fixed lists' ends stop at the ends, never reading past them.
TEST_F(ServiceViewTest, CountsBeyondTheListsStopAtTheirEnds) {
    GroupCount = 25;
    ZoneCount = 30;
    EnemyUnitCount = 130;
    PlayerUnitCount = 250;
    PlayerPlaneCount = 250;
    const TServiceLines lines = ServiceLines();
    EXPECT_EQ(lines.LB.size(), 21u + 20u * 3u + 20u * 11u + 3u);
    EXPECT_EQ(lines.LB4.size(), 22u * 2u + 22u * 2u);
    EXPECT_EQ(lines.LB3.size(), 100u * 5u + 100u * 17u + 81u);
    EXPECT_EQ(lines.LB2.size(), 52u + 400u * 19u);
}

// Every paint empties the lists and fills them from the state as it is then; between paints
// the view keeps what it showed.
TEST_F(ServiceViewTest, EveryPaintRebuildsTheLists) {
    ShowView();
    ASSERT_TRUE(Fservis->Visible());
    EXPECT_EQ(Items(Fservis->LB), GameStateLines() + Lines({" ", " ", " "}));
    EXPECT_EQ(Fservis->LB3->Items().Count(), 81);

    GVREME = 7;
    GroupCount = 1;
    EnemyUnitCount = 1;
    Units[60201].X = 33;
    ui::Application().ProcessMessages();  // nothing asks for a paint: the lists stay
    EXPECT_EQ(Fservis->LB->Items()[8], "GVREME 6");

    Fservis->Repaint();
    const Lines lb = Items(Fservis->LB);
    ASSERT_EQ(lb.size(), 21u + 3u + 11u + 3u);
    EXPECT_EQ(lb[6], "OBJ60201 33");
    EXPECT_EQ(lb[8], "GVREME 7");
    EXPECT_EQ(lb[22], "GRUPA BR 1");
    EXPECT_EQ(Fservis->LB3->Items().Count(), 5 + 17 + 81);
    EXPECT_EQ(Fservis->LB3->Items()[1], "   X 33  Y 0");

    // And back: a paint after the state shrank drops the lines it no longer has.
    GroupCount = 0;
    EnemyUnitCount = 0;
    Fservis->Repaint();
    EXPECT_EQ(Fservis->LB->Items().Count(), 24);
    EXPECT_EQ(Fservis->LB3->Items().Count(), 81);
}

// INFO opens the view only while the final-build flag is off: the battle screen's activation
// hides the button while the flag is set, and a click that arrives anyway opens nothing. The
// view's close box brings the battle screen back.
TEST_F(ServiceViewTest, InfoButtonOnlyWhileTheFinalFlagIsOff) {
    for (const bool final : {true, false}) {
        SCOPED_TRACE(final ? "GFINALE set" : "GFINALE off");
        GFINALE = final;
        GVREME = 1;  // the battle is set up: the activation starts no turn
        gametest::ShowBattleScreen();
        ui::Application().CreateForm(Fservis);
        ui::Application().ProcessMessages();
        ASSERT_TRUE(Form1->Active());
        EXPECT_EQ(Form1->BTinfo->Visible(), !final);
        EXPECT_FALSE(Fservis->Visible());
        if (final) {
            Form1->BTinfoClick(nullptr);
        } else {
            gametest::ClickOn(Form1->BTinfo);
        }
        ui::Application().ProcessMessages();
        EXPECT_EQ(Fservis->Visible(), !final);
        if (!final) {
            // Shown without waiting, over the battle screen, and painted.
            EXPECT_EQ(ui::ActiveForm(), Fservis);
            EXPECT_EQ(Fservis->LB->Items()[0], "TIP IGRE: 2");
            // Its close box hides it, and the battle screen is active again.
            const ui::TRect box = Fservis->CloseBoxRect();
            sys::headless::PushClick((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
            ui::Application().ProcessMessages();
            EXPECT_FALSE(Fservis->Visible());
            EXPECT_EQ(ui::ActiveForm(), Form1);
        }
    }
}

// The view over a battle on the 48 test map, for a person to look at.
TEST_F(ServiceViewTest, PictureOfTheView) {
    LoadTestMap(48);
    BuildZoneSectors();
    PlaceTestUnit(battletest::PlayerSide, 43, 10, 10);
    PlaceTestUnit(battletest::PlayerSide, 53, 12, 12);
    PlaceTestUnit(battletest::ComputerSide, 53, 30, 30, 0, 1);
    PlaceTestUnit(battletest::ComputerSide, 43, 32, 30, 0, 1);
    Units[60001].IME = "Fletcher";
    Units[60201].IME = "Emden";
    GroupCount = 1;
    InitComputerGroups();
    ShowView();
    EXPECT_GT(Fservis->LB4->Items().Count(), 0);
    EXPECT_GT(Fservis->LB->Items().Count(), 24);
    ui::PresentScreen();
    sys::SaveScreenPng(gametest::OutDir("/service") + "/service-view.png");
}

}  // namespace
