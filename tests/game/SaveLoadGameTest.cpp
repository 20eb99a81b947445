// Saving and loading in play: the turn summary's SAVE GAME through its dialog, the main menu's
// LOAD GAME through its own, a campaign mission played for some turns, saved, loaded in a
// fresh program state and played on, failed saves and loads, and bought planes that wait to be
// placed across a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/BattleHooks.h"
#include "app/ProgramEntry.h"
#include "app/StartUp.h"
#include "battle/AirDeploy.h"
#include "battle/ContactsFire.h"
#include "battle/MapViews.h"
#include "battle/PortCapture.h"
#include "battle/Radar.h"
#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "campaign/MissionSetUp.h"
#include "campaign/SavedGames.h"
#include "campaign/U00_MENI.h"
#include "campaign/U04_SIDE.h"
#include "campaign/U05_KUPI.h"
#include "campaign/U44_JPG.h"
#include "campaign/U85_KRAJ.h"
#include "campaign/UnitCreation.h"
#include "campaign/u80_UVOD.h"
#include "rtl/RecordFile.h"
#include "state/UnitClasses.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/GameFolderFixture.h"
#include "tests/game/support/ShippedMission.h"
#include "ui/Application.h"
#include "ui/StdCtrls.h"

namespace {

namespace fs = std::filesystem;
using gametest::OutDir;

// What a file dialog shows: its title, folder, the name in its edit and the names it lists.
struct TDialogView {
    std::string title, folder, name;
    std::vector<std::string> listed;
};

// Reads a dialog through its component list, so it needs no knowledge of the dialog's class. The
// folder is the first static text with a caption; for the edit and the list box, the last one
// found counts.
TDialogView LookAt(ui::TForm* f) {
    TDialogView v;
    v.title = f->Caption();
    for (int i = 0; i < f->ComponentCount(); ++i) {
        ui::TComponent* c = f->Components(i);
        if (auto* t = dynamic_cast<ui::TStaticText*>(c); t != nullptr && v.folder.empty()) v.folder = t->Caption();
        if (auto* e = dynamic_cast<ui::TEdit*>(c)) v.name = e->Text();
        if (auto* l = dynamic_cast<ui::TListBox*>(c)) v.listed = l->Items().Items();
    }
    // The caption may be padded on the left, and the tests compare the folder as a path. A caption
    // of blanks alone ends up empty.
    v.folder.erase(0, v.folder.find_first_not_of(' '));
    return v;
}

// The text of a message box.
std::string BoxText(ui::TForm* f) {
    // Labels are joined in component order with a line break between them, which is why the
    // expected texts in the tests contain "\n" between the message and its reason.
    std::string out;
    for (int i = 0; i < f->ComponentCount(); ++i)
        if (auto* l = dynamic_cast<ui::TLabel*>(f->Components(i))) out += (out.empty() ? "" : "\n") + l->Caption();
    return out;
}

// The keys are only queued here. The form that has the focus when messages are next processed
// receives them, so the right dialog must already be active.
void TypeAndEnter(const std::string& text) {
    for (char ch : text) sys::headless::PushChar(ch);
    sys::headless::PushKey(sys::VK_RETURN);
}

void ClickAt(const ui::TControl* c, int x, int y, int button = sys::mbLeft) {
    // The headless backend takes screen coordinates, while callers think in the control's own.
    const ui::TPoint p = c->ClientToScreen({x, y});
    sys::headless::PushClick(p.X, p.Y, button);
}
void ClickOn(const ui::TControl* c) { ClickAt(c, c->Width() / 2, c->Height() / 2); }

void Picture(const std::string& name) {
    // The forms are composed anew first, so that the picture shows the state at this moment. The
    // pictures are for looking at; no test compares them.
    ui::ComposeScreen();
    sys::SaveScreenPng(OutDir("/saveload") + "/" + name);
}

// Read once and shared by the tests. The vector counts from 0 and record numbers from 1, so
// callers add 1 to a position to get the number.
const std::vector<TScenarioRec>& Database() {
    static const std::vector<TScenarioRec> records = battletest::ReadScenarioDatabase(IRONWAKE_GAME_DIR);
    return records;
}

// Everything of the game a saved game brings back, and what the battle screen's set-up makes of
// it at the first turn summary.
struct TGameView {
    // Now() fills the members by position, so their order here has to match its list. Two
    // neighbours of one type that swapped places would still compile and be reported under each
    // other's names.
    Byte gameType, difficulty, scenario, index, nation, enemy, playerCount, enemyCount, groups;
    Word turn, map, enemyPoints, score, force, selected;
    Integer points, viewX, viewY;
    rtl::CheckedArray<TObjectiveRec, 1, 2> objectives;
    rtl::CheckedArray<TLossEntry, 0, 101> losses;
    rtl::CheckedArray<TGhostEntry, 0, 29> ghosts;
    TCampaignRec campaign;
    rtl::CheckedArray<TPortRec, 0, 25> ports;
    rtl::CheckedArray<TUnitRec, 60001, 60400> units;
    rtl::CheckedGrid<Word, 1, 100, 1, 100> gm, gpm;
    std::vector<std::vector<Word>> groupMembers;

    // Copies the globals by value, so a view stays as it was while the game plays on or is started
    // anew.
    static TGameView Now() {
        TGameView v{GameType, Difficulty, ScenarioNumber, ScenarioIndex, PlayerNation, EnemyNation,
                    PlayerUnitCount, EnemyUnitCount, GroupCount, GVREME, MapNumber, EnemyProductionPoints,
                    MissionScore, EnemyForceValue, GMARKobj, ProductionPoints, ViewX, ViewY, Objectives,
                    LossList, GhostList, CampaignState, Ports, Units, GM, GpM, {}};
        // A group becomes a plain list of its members with the ship count as the last number, so
        // that one vector comparison covers both.
        for (const TGroupRec& g : Groups) {
            std::vector<Word> m;
            for (Word u : g.BRODOVI) m.push_back(u);
            m.push_back(g.ShipCount);
            v.groupMembers.push_back(m);
        }
        return v;
    }
};

// The first difference between two units' records, by field; "" when none. A stern record
// (a two-cell ship's number + 100) is compared by what the file keeps of it.
std::string UnitDifference(Word n, const TUnitRec& a, const TUnitRec& b, bool stern) {
    auto field = [](const char* name, long x, long y) {
        return x == y ? std::string() : std::string(name) + " " + std::to_string(x) + " vs " + std::to_string(y);
    };
    std::string d;
    // Keeps the first difference and drops later ones, so a unit gives at most one line however
    // many of its fields differ.
    auto add = [&d](const std::string& s) {
        if (d.empty()) d = s;
    };
    add(field("X", a.X, b.X));
    add(field("Y", a.Y, b.Y));
    add(field("Heading", a.Heading, b.Heading));
    add(field("VID", a.VID, b.VID));
    add(field("TIP", a.TIP, b.TIP));
    add(field("POZADINA", a.POZADINA, b.POZADINA));
    add(field("BMP", a.BMP, b.BMP));
    add(field("ISPOD", a.ISPOD, b.ISPOD));
    // For a stern the comparison ends with the eight fields above; the rest are left out because
    // the file does not keep them for it.
    if (!stern) {
        if (a.IME.str() != b.IME.str()) add("IME " + a.IME.str() + " vs " + b.IME.str());
        add(field("CornerStyle", a.CornerStyle, b.CornerStyle));
        add(field("STANJE", a.STANJE, b.STANJE));
        add(field("X2", a.X2, b.X2));
        add(field("Y2", a.Y2, b.Y2));
        add(field("X3", a.X3, b.X3));
        add(field("Y3", a.Y3, b.Y3));
        add(field("ZONA", a.ZONA, b.ZONA));
        add(field("SEKTOR", a.SEKTOR, b.SEKTOR));
        add(field("SINA", a.SINA, b.SINA));
        add(field("GRUPA", a.GRUPA, b.GRUPA));
        add(field("Speed", a.Speed, b.Speed));
        add(field("Range", a.Range, b.Range));
        add(field("oklop", a.oklop, b.oklop));
        add(field("PALJBA", a.PALJBA, b.PALJBA));
        add(field("Marked", a.Marked, b.Marked));
        add(field("Acted", a.Acted, b.Acted));
        add(field("SweepCount", a.SweepCount, b.SweepCount));
        add(field("Alive", a.Alive, b.Alive));
        add(field("AttackCode", a.AttackCode, b.AttackCode));
        add(field("PortGunHit", a.PortGunHit, b.PortGunHit));
    }
    return d.empty() ? d : "unit " + std::to_string(n) + ": " + d;
}

// Lists every difference as "what a vs b", with the first view's value in front. The state before
// the save belongs in the first argument, because the stern rule further down adjusts that side
// only.
std::vector<std::string> Differences(const TGameView& a, const TGameView& b) {
    std::vector<std::string> out;
    auto same = [&out](const char* what, long x, long y) {
        if (x != y) out.push_back(std::string(what) + " " + std::to_string(x) + " vs " + std::to_string(y));
    };
    same("GameType", a.gameType, b.gameType);
    same("Difficulty", a.difficulty, b.difficulty);
    same("ScenarioNumber", a.scenario, b.scenario);
    same("ScenarioIndex", a.index, b.index);
    same("PlayerNation", a.nation, b.nation);
    same("EnemyNation", a.enemy, b.enemy);
    same("PlayerUnitCount", a.playerCount, b.playerCount);
    same("EnemyUnitCount", a.enemyCount, b.enemyCount);
    same("GroupCount", a.groups, b.groups);
    same("GVREME", a.turn, b.turn);
    same("MapNumber", a.map, b.map);
    same("EnemyProductionPoints", a.enemyPoints, b.enemyPoints);
    same("MissionScore", a.score, b.score);
    same("EnemyForceValue", a.force, b.force);
    same("GMARKobj", a.selected, b.selected);
    same("ProductionPoints", a.points, b.points);
    same("ViewX", a.viewX, b.viewX);
    same("ViewY", a.viewY, b.viewY);
    for (Integer o = 1; o <= 2; ++o) {
        const TObjectiveRec &x = a.objectives[o], &y = b.objectives[o];
        same("objective type", x.Type, y.Type);
        same("objective major", x.MajorVictory, y.MajorVictory);
        same("objective victory", x.Victory, y.Victory);
        same("objective minor", x.MinorVictory, y.MinorVictory);
        same("objective limit", x.TurnLimit, y.TurnLimit);
    }
    // Stands outside the loop because progress is compared for objective 1 alone.
    same("objective 1 progress", a.objectives[1].Progress, b.objectives[1].Progress);
    for (Integer i = 0; i <= 101; ++i) {
        same("loss class", a.losses[i].Class, b.losses[i].Class);
        same("loss side", a.losses[i].Side, b.losses[i].Side);
    }
    for (Integer i = 0; i <= 29; ++i) {
        same("marker x", a.ghosts[i].X, b.ghosts[i].X);
        same("marker y", a.ghosts[i].Y, b.ghosts[i].Y);
        same("marker tile", a.ghosts[i].Tile, b.ghosts[i].Tile);
    }
    const TCampaignRec &c = a.campaign, &d = b.campaign;
    same("campaign number", c.Number, d.Number);
    same("campaign index", c.CampaignIndex, d.CampaignIndex);
    if (c.Name.str() != d.Name.str()) out.push_back("campaign name " + c.Name.str() + " vs " + d.Name.str());
    same("carried points", c.CarriedPoints, d.CarriedPoints);
    same("campaign score", c.CampaignScore, d.CampaignScore);
    same("current mission", c.CurrentMission, d.CurrentMission);
    same("finished", c.Finished, d.Finished);
    for (Integer s = 1; s <= 16; ++s) {
        same("slot result", c.Missions[s].Result, d.Missions[s].Result);
        same("slot score", c.Missions[s].Score, d.Missions[s].Score);
        same("slot max", c.Missions[s].MaxScore, d.Missions[s].MaxScore);
    }
    for (Integer p = 0; p <= 25; ++p) {
        const TPortRec &x = a.ports[p], &y = b.ports[p];
        same("port x", x.X, y.X);
        same("port y", x.Y, y.Y);
        same("port owner", x.Owner, y.Owner);
        same("port start owner", x.StartOwner, y.StartOwner);
        same("port kind", x.Kind, y.Kind);
        same("port held", x.HeldByPlayer, y.HeldByPlayer);
    }
    for (Word n = 60001; n <= 60400; ++n) {
        // For a stern this is the number of its ship: 60105 belongs to 60005, and 60301 to 60201.
        // For 60001 the result lies outside the table, so it must not be used as an index before
        // the range test on the next line has passed.
        const Word head = static_cast<Word>(n - 100);
        // The range test comes first and stops the evaluation for numbers that cannot be sterns. A
        // number in a stern range still counts as an ordinary unit unless its head is of a
        // two-cell class.
        const bool stern = ((n > 60100 && n <= 60200) || n > 60300) && IsTwoCellClass(a.units[head].TIP);
        // Copies, because the next line may change the position and the views themselves must stay
        // as taken.
        TUnitRec x = a.units[n], y = b.units[n];
        if (stern && a.units[head].Alive == 0) x.X = x.Y = 0;  // a lost ship's stern leaves the map
        const std::string diff = UnitDifference(n, x, y, stern);
        if (!diff.empty()) out.push_back(diff);
    }
    // The full 100 by 100 grids are compared, whatever the size of the map in play, so leftovers
    // outside a smaller map show up too.
    for (Integer x = 1; x <= 100; ++x)
        for (Integer y = 1; y <= 100; ++y) {
            const std::string at = std::to_string(x) + "," + std::to_string(y);
            if (a.gm[x][y] != b.gm[x][y])
                out.push_back("GM " + at + " " + std::to_string(a.gm[x][y]) + " vs " + std::to_string(b.gm[x][y]));
            if (a.gpm[x][y] != b.gpm[x][y])
                out.push_back("GpM " + at + " " + std::to_string(a.gpm[x][y]) + " vs " + std::to_string(b.gpm[x][y]));
        }
    for (std::size_t g = 0; g < a.groupMembers.size(); ++g)
        if (a.groupMembers[g] != b.groupMembers[g]) {
            // Groups are counted from 1 in the report, though the vector starts at 0. The last
            // number on either side is the ship count.
            std::string t = "group " + std::to_string(g + 1) + ":";
            for (Word w : a.groupMembers[g]) t += " " + std::to_string(w);
            t += " vs";
            for (Word w : b.groupMembers[g]) t += " " + std::to_string(w);
            out.push_back(t);
        }
    return out;
}

// The game in a scratch copy of the game folder (its SAVE folder its own), on the headless
// backend, with every screen of a game from the menu to the battle.
class SaveLoadGame : public gametest::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        // The folder carries the test's name, so tests of this fixture do not share saved games.
        game_ = fs::path(IRONWAKE_BINARY_DIR) / "test-out" / "saveload-games" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A run that was broken off leaves its folder behind, and old saved games in it would
        // upset the exact file lists the tests expect.
        fs::remove_all(game_);
        fs::create_directories(game_);
        // SavedFiles() passes over names that begin with a dot, so the .keep file does not count
        // as a saved game.
        gametest::DamagedGameFolder(game_, "SAVE/.keep", "");
        saveDir_ = game_ / "SAVE";
        savedSetUpHook_ = SetUpMessageHook;
        // No test here expects a message from the mission set-up, so one that comes is reported as
        // a failure.
        SetUpMessageHook = [](const std::string& text) { ADD_FAILURE() << "set-up message: " << text; };
        DelayHook = [](Integer) {};  // the game's pauses are skipped
        sys::headless::SetTime(43200000);
        sys::headless::SetAutoAdvance(1);
        // Comes last because it needs the scratch folder and the hooks above. A fatal failure
        // inside it makes the test framework skip the test's body.
        NewRun();
    }
    void TearDown() override {
        // The tests' hooks capture local variables by reference, and those are gone by now. The
        // hook has to be removed before anything can run it again.
        sys::headless::SetIdleHook(nullptr);
        sys::headless::SetAutoAdvance(0);
        DelayHook = nullptr;
        SetUpMessageHook = savedSetUpHook_;
        GameFolderTest::TearDown();
        fs::remove_all(game_);
    }

    // The program started anew in the scratch game folder: no form, no state of an earlier
    // run (every grid and table the load rebuilds emptied as well), the start-up settings, the
    // forms of a game and the main menu on the screen.
    void NewRun() {
        // A hook left from the previous run would otherwise act on the new menu while messages are
        // processed below. A test that calls NewRun() must therefore set its hook again
        // afterwards.
        sys::headless::SetIdleHook(nullptr);
        ui::Application().Reset();
        // The current folder must be changed before InitProgramSettings(), after which GameDir is
        // expected to name it.
        fs::current_path(game_);
        Zones.fill(TZoneRec{});
        Groups.fill(TGroupRec{});
        CurrentScenario = TScenarioRec{};
        Objectives.fill(TObjectiveRec{});
        GM.fill(0);
        GpM.fill(0);
        Units.fill(TUnitRec{});
        MissionResult = 0;
        StartUpCounter = 0;
        InitProgramSettings();
        ASSERT_EQ(GameDir, game_.string());
        RegisterGameForms();
        BindBattleHooks();
        SplashShown = true;  // no loading screen; the menu's activation loads the sprite sheets
        // The plus signs turn the lambdas into plain function pointers. Each lambda has a type of
        // its own, and the braced list needs one common type.
        for (auto create : {+[] { ui::Application().CreateForm(F2_MENI); }, +[] { ui::Application().CreateForm(Form1); },
                            +[] { ui::Application().CreateForm(F70_PORUKA); }, +[] { ui::Application().CreateForm(F04_SIDE); },
                            +[] { ui::Application().CreateForm(F08_UVOD); }, +[] { ui::Application().CreateForm(F_JPG); },
                            +[] { ui::Application().CreateForm(F6_KUPI); }, +[] { ui::Application().CreateForm(F85_KRAJ); }})
            create();
        F2_MENI->Show();
        ui::Application().ProcessMessages();
        // When called from a test's body, a failed assertion leaves only this function, and the
        // test itself carries on.
        ASSERT_TRUE(GraphicsLoaded);
    }

    // Looks at the top level of SAVE only and lists folders as well as files. The order of a
    // directory listing is unspecified, hence the sort, which puts capitals before small letters:
    // "Campaign Games" before "night action.sav".
    std::vector<std::string> SavedFiles() const {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(saveDir_))
            if (e.path().filename().string()[0] != '.') v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }

    // The next mission of a campaign as the end of its first leaves it: the first mission won,
    // its score and points carried; the introduction sets it up.
    void MidCampaign() {
        const std::vector<TScenarioRec>& db = Database();
        // The first record of kind 3 is taken as the campaign. The assertions here leave only this
        // function, so the caller has to ask HasFatalFailure() before going on.
        const auto campaign = std::find_if(db.begin(), db.end(), [](const TScenarioRec& r) { return r.Kind == 3; });
        ASSERT_NE(campaign, db.end());
        GameType = 3;
        Difficulty = 3;
        // The position in the vector plus 1 is the record number.
        CampaignState.Number = static_cast<Byte>(campaign - db.begin() + 1);
        CampaignState.CampaignIndex = campaign->Index;
        CampaignState.Name = campaign->Name.str().substr(0, 15);
        CampaignState.CurrentMission = 2;
        // The first value is the result, which the campaign test looks for again after the load.
        CampaignState.Missions[1] = {3, 250, 300};
        CampaignState.CampaignScore = 250;
        CampaignState.CarriedPoints = 120;
        // The slot matches CurrentMission above; the two must name the same mission.
        ScenarioIndex = campaign->CampaignMissions[2];
        ASSERT_NE(FindScenarioRecord(ScenarioIndex), 0);
    }

    // The scripted player on the battle screen, through the mouse: each selected unit is sent
    // by a right click to the lit cell nearest the closest computer unit, or stands; in the fire
    // wait it right-clicks a contact it can see. What it cannot do with the mouse (give up the
    // shots at contacts out of its sight) it does as the game's own player would leave them.
    void PlayerActs() {
        if (CommandMode == 2) {
            // The limit of 40 clicks keeps a contact that cannot be hit from holding up the battle
            // for good. After that, or with no contact left to click, the shots are given up
            // below.
            if (++fireClicks_ < 40)
                for (Word i = 1; i <= AODSTREL[0]; ++i) {
                    const Word c = AODSTREL[i];
                    // AODSTREL[0] is the count and the unit numbers follow from 1. An entry can be
                    // 0 or name a unit that has since been lost or left the map, so these are
                    // ruled out before the sight test.
                    if (c == 0 || !Units[c].Alive || Units[c].X == 0 || Units[c].VID != 1 || !CanSee(GMARKobj, c)) continue;
                    // The view shows 14 by 14 cells, from ViewX + 1 to ViewX + 14. A click can
                    // only reach a cell inside it, so the view is moved when the contact lies
                    // outside.
                    if (!(ViewX < Units[c].X && Units[c].X <= ViewX + 14 && ViewY < Units[c].Y && Units[c].Y <= ViewY + 14)) {
                        // Puts the contact near the middle without running off the map. For X = 30
                        // on a wide map ViewX becomes 23, and columns 24 to 37 are shown.
                        ViewX = std::clamp<Integer>(Units[c].X - 7, 0, MapWidth - 14);
                        ViewY = std::clamp<Integer>(Units[c].Y - 7, 0, MapHeight - 14);
                        RedrawMapView();
                    }
                    // A cell is 42 pixels wide and 21 leads to its middle. With X = 30 and ViewX =
                    // 23 the click goes to (30 - 23 - 1) * 42 + 21 = 273.
                    ClickAt(Form1->EKR, (Units[c].X - ViewX - 1) * 42 + 21, (Units[c].Y - ViewY - 1) * 42 + 21, sys::mbRight);
                    return;
                }
            // The shots and the mode are both changed before the wake-up, so that whatever is
            // waiting finds the new state when it looks.
            Units[GMARKobj].PALJBA = 0;
            CommandMode = 1;
            sys::Wake();
            return;
        }
        // Counted afresh for the next fire wait, so each one gets its own 40 clicks.
        fireClicks_ = 0;
        const Word u = GMARKobj;
        if (CommandMode != 1 || !IsPlayerUnit(u) || Units[u].Acted || Units[u].X == 0) {
            // The battle may be idle for a few calls while no unit can be moved, so this is not an
            // error at once. More than 50 such calls in a row fail the test and queue a quit,
            // which keeps it from hanging.
            if (++stuck_ > 50) {
                ADD_FAILURE() << "the battle waits for nothing the player can do";
                sys::headless::PushQuit();
            }
            return;
        }
        stuck_ = 0;
        // The target starts as the unit's own cell and stays so when no computer unit is alive on
        // the map. The starting distance is far above the largest possible one, 2 * 99 * 99 =
        // 19602.
        Integer tx = Units[u].X, ty = Units[u].Y, best = 1 << 30;
        for (Word k = 1; k <= EnemyUnitCount; ++k) {
            const TUnitRec& e = Units[EnemyUnitBase + k];
            if (!e.Alive || e.X == 0) continue;
            // Squared distances are enough for finding the nearest, so no root is taken.
            const Integer d = (e.X - Units[u].X) * (e.X - Units[u].X) + (e.Y - Units[u].Y) * (e.Y - Units[u].Y);
            if (d < best) {
                best = d;
                tx = e.X;
                ty = e.Y;
            }
        }
        Integer cx = 0, cy = 0;
        best = 1 << 30;
        // Only cells in the view are considered, because the click has to land on the drawn map.
        // The upper bound also stops at the map's edge.
        for (Integer x = ViewX + 1; x <= std::min<Integer>(ViewX + 14, MapWidth); ++x)
            for (Integer y = ViewY + 1; y <= std::min<Integer>(ViewY + 14, MapHeight); ++y) {
                if (IsUnitWord(GM[x][y])) continue;
                // DecodeCell() leaves its result in the shared CellInfo, so it has to run for this
                // very cell just before the mark is read.
                DecodeCell(x, y);
                if (CellInfo.RangeMark != 1) continue;
                const Integer d = (x - tx) * (x - tx) + (y - ty) * (y - ty);
                if (d < best) {
                    best = d;
                    cx = x;
                    cy = y;
                }
            }
        // Map columns start at 1, so 0 means that no free lit cell was found. The unit then
        // stands, which lets the turn move on.
        if (cx == 0) {
            ClickOn(Form1->btSTAND);
            return;
        }
        ClickAt(Form1->EKR, (cx - ViewX - 1) * 42 + 21, (cy - ViewY - 1) * 42 + 21, sys::mbRight);
    }

    fs::path game_, saveDir_;
    // These count across idle calls, since PlayerActs() does at most one thing and returns.
    int fireClicks_ = 0, stuck_ = 0;

private:
    void (*savedSetUpHook_)(const std::string&) = nullptr;
};

// A campaign's second mission played from its introduction for some turns with the mouse,
// saved from a turn summary through the save dialog, the program started anew, the game
// loaded from the main menu through the open dialog, the introduction, the battle again at
// the same turn with everything as it was, and a turn more played on it.
TEST_F(SaveLoadGame, ACampaignMissionSavedLoadedInANewRunAndPlayedOn) {
    MidCampaign();
    if (HasFatalFailure()) return;

    // The hook moves through these stages while the test's body waits for the last one of each
    // half. Failed stops the hook from doing anything more and ends both waits.
    enum Stage { Playing, Saving, Saved, Loading, Loaded, PlayingOn, Done, Failed };
    Stage stage = Playing;
    TGameView atSave{}, atLoad{};
    TDialogView saveDialog, loadDialog;
    std::string expectedName, summaryAtSave, summaryAtLoad, introTurn, fileName;
    bool introPurchase = true, loadedBattleShown = false;
    std::vector<std::string> boxes;
    // All five lines of the summary in one text, so the pages before and after the load can be
    // compared at once.
    auto summary = [] {
        return F70_PORUKA->LB1->Caption() + "|" + F70_PORUKA->LB2->Caption() + "|" + F70_PORUKA->LB3->Caption() +
               "|" + F70_PORUKA->LB4->Caption() + "|" + F70_PORUKA->lb5->Caption();
    };
    // Runs whenever the program is idle and acts as the player: it finds the active form and
    // queues the input for it. It is installed twice, before and after the new run, and its
    // captured stage carries the story across.
    auto hook = [&] {
        ui::TForm* f = ui::ActiveForm();
        if (f == nullptr || stage == Failed) return;
        if (f == F70_PORUKA) {
            // Messages other than the turn summary are merely confirmed.
            if (MessageCode != 1) {
                sys::headless::PushKey(sys::VK_RETURN);
                return;
            }
            // Saving waits until a loss and a last-seen marker exist, so that the comparison after
            // the load has something in both tables.
            const bool ready = GVREME >= 3 && LossList[0].Class > 0 && GhostList[0].X > 0;
            // From turn 20 the save is made regardless. The checks on the losses and markers then
            // report what was absent, instead of the battle running on.
            if (stage == Playing && (ready || GVREME >= 20)) {
                // Taken before the click, as the state the loaded game has to match.
                atSave = TGameView::Now();
                summaryAtSave = summary();
                Picture("summary-before-save.png");
                stage = Saving;
                ClickOn(F70_PORUKA->BTsave);
                return;
            }
            // The first summary after the load is compared, before anything is played on.
            if (stage == Loaded) {
                atLoad = TGameView::Now();
                summaryAtLoad = summary();
                Picture("summary-after-load.png");
                stage = PlayingOn;
            } else if (stage == PlayingOn && GVREME == atSave.turn + 1) {
                // One summary later the turn must be exactly one higher. Enter is still pressed
                // below to close the window.
                stage = Done;
            }
            sys::headless::PushKey(sys::VK_RETURN);
            return;
        }
        if (f == F08_UVOD) {
            // The introduction also appears at the start of the first half; the stage tells the
            // two apart, and only the loaded one is recorded.
            if (stage == Loading) {
                introTurn = F08_UVOD->LBvreme->Caption();
                introPurchase = F08_UVOD->SBTproduct->Visible();
                Picture("intro-after-load.png");
                stage = Loaded;
            }
            ClickOn(F08_UVOD->SBTok);
            return;
        }
        if (f == F_JPG) {
            sys::headless::PushClick(400, 300);
            return;
        }
        if (f == Form1) {
            if (stage == PlayingOn && !loadedBattleShown) {
                loadedBattleShown = true;
                Picture("battle-after-load.png");
            }
            // Between the save and the load the battle screen is left alone, since a move there
            // would change the state just saved.
            if (stage == Playing || stage == PlayingOn) PlayerActs();
            return;
        }
        // Neither form should be active at idle while this story runs. Seeing one means that the
        // mission is over or the load came to nothing, so the waits are ended.
        if (f == F2_MENI || f == F85_KRAJ) {
            if (f == F85_KRAJ) ADD_FAILURE() << "the mission ended at turn " << GVREME;
            stage = Failed;
            return;
        }
        // A dialog or a message box.
        if (f->Caption() == "Ironwake  Save game" && stage == Saving) {
            saveDialog = LookAt(f);
            // The default name as the game proposes it: the nation's prefix, the scenario's name
            // cut to 33 characters with it, and the turn that has just ended.
            static const char* const prefixes[] = {"", "Cm_US_", "Cm_GER_", "Cm_UK_", ""};
            const std::string prefix = prefixes[PlayerNation];
            // With "Cm_GER_" in front, 33 - 7 = 26 characters remain for the scenario's name. A
            // save at turn 4 gets " T3" at the end.
            expectedName = prefix + CurrentScenario.Name.str().substr(0, 33 - prefix.size()) + " T" +
                           std::to_string(atSave.turn - 1);
            Picture("save-dialog.png");
            stage = Saved;
            sys::headless::PushKey(sys::VK_RETURN);
            return;
        }
        if (f->Caption() == "Ironwake  load game" && stage == Saved) {
            loadDialog = LookAt(f);
            Picture("load-dialog.png");
            stage = Loading;
            TypeAndEnter(fileName);
            return;
        }
        // Anything that reaches this point was not expected. It is noted and closed, so the story
        // can go on and the body can report it.
        boxes.push_back(f->Caption() + ": " + BoxText(f));
        sys::headless::PushKey(sys::VK_RETURN);
    };
    // The hook has to be in place before ShowModal(), because nothing else would press a button in
    // the modal form.
    sys::headless::SetIdleHook(hook);
    F08_UVOD->ShowModal();
    ui::WaitUntil([&] { return stage == Saved || stage == Failed; });
    ASSERT_EQ(stage, Saved);
    // The text after the check is evaluated only when it fails, so boxes[0] is not touched while
    // the vector is empty.
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_FALSE(F70_PORUKA->Visible());
    EXPECT_EQ(GVREME, atSave.turn) << "the turn counter is back after the save";
    EXPECT_GT(atSave.losses[0].Class, 0) << "no unit was lost before the save";
    EXPECT_GT(atSave.ghosts[0].X, 0) << "no last-seen marker before the save";

    // The dialog: its title, the game folder's SAVE, the proposed name; the file is that name
    // lower-cased with ".sav".
    EXPECT_EQ(saveDialog.title, "Ironwake  Save game");
    EXPECT_EQ(fs::path(saveDialog.folder), saveDir_);
    EXPECT_EQ(saveDialog.name, expectedName);
    // rfind with position 0 asks whether the name starts with the prefix. Nation 4 has an empty
    // prefix, so for it the search is expected to find nothing.
    EXPECT_EQ(expectedName.rfind("Cm_", 0), PlayerNation == 4 ? std::string::npos : 0u);
    std::string lower = expectedName;
    // Going through unsigned char matters because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    fileName = lower + ".sav";
    ASSERT_EQ(SavedFiles(), std::vector<std::string>{fileName});

    // A new run: the menu's LOAD GAME, the file picked in its dialog, the introduction, the
    // battle at the turn it stood at.
    NewRun();
    // Shows that the new run really starts empty; otherwise state left in memory could pass for a
    // successful load.
    ASSERT_EQ(GVREME, 0);
    ASSERT_EQ(Units[PlayerUnitBase + 1].X, 0);
    // NewRun() took the hook away. The same one goes back in, still at the stage Saved.
    sys::headless::SetIdleHook(hook);
    ClickOn(F2_MENI->SBtLOAD);
    ui::WaitUntil([&] { return stage == Done || stage == Failed; });
    ASSERT_EQ(stage, Done);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_EQ(loadDialog.title, "Ironwake  load game");
    EXPECT_EQ(fs::path(loadDialog.folder), saveDir_);
    EXPECT_EQ(loadDialog.listed, std::vector<std::string>{fileName}) << "the SAVE folder only, no folders";
    EXPECT_EQ(introTurn, std::to_string(atSave.turn) + ". TURN");
    EXPECT_FALSE(introPurchase);
    EXPECT_EQ(summaryAtLoad, summaryAtSave);
    // The campaign goes on where it stood: its second mission, the first one's result kept.
    EXPECT_EQ(atLoad.campaign.CurrentMission, 2);
    EXPECT_EQ(atLoad.campaign.Missions[1].Result, 3);
    EXPECT_EQ(atLoad.campaign.CampaignScore, 250);
    EXPECT_EQ(atLoad.difficulty, 3);
    // The argument order matters: the state before the save goes first, so that a lost ship's
    // stern is allowed for on that side.
    const std::vector<std::string> diff = Differences(atSave, atLoad);
    std::string first;
    // Ten lines at most are printed, since one misplaced map could give thousands.
    for (std::size_t i = 0; i < diff.size() && i < 10; ++i) first += "\n  " + diff[i];
    EXPECT_TRUE(diff.empty()) << diff.size() << " differences; the first:" << first;
    // Both flags belong to the passage from the load to the battle and must be down once play goes
    // on.
    EXPECT_FALSE(JustLoaded);
    EXPECT_FALSE(LoadedIntroPending);
    EXPECT_EQ(GVREME, atSave.turn + 1);
    EXPECT_EQ(battletest::StackProblems(), "");
    Picture("battle-played-on.png");
}


// A shipped mission as the side screen leaves it for the introduction, which sets it up: the
// first mission record that lets planes be bought and has free land near an own port.
void SideScreenMission() {
    const std::vector<TScenarioRec>& db = Database();
    for (std::size_t k = 0; k < db.size(); ++k) {
        const TScenarioRec& r = db[k];
        // Only shipped missions without a restriction on buying are tried. The placement test at
        // the end of the loop then decides on the map itself.
        if (r.Kind != 2 || r.Restriction != 0) continue;
        GameType = 2;
        Difficulty = 2;
        ScenarioNumber = static_cast<Byte>(k + 1);
        // Fills CurrentScenario, from which the following lines take the map, the nations and the
        // points.
        ASSERT_TRUE(LoadScenarioRecord(ScenarioNumber));
        ScenarioIndex = CurrentScenario.Index;
        MapNumber = CurrentScenario.MapNumber;
        PlayerNation = CurrentScenario.PlayerNation;
        EnemyNation = CurrentScenario.EnemyNation;
        ProductionPoints = CurrentScenario.ProductionPoints;
        // A map tried before this one may have left its cells in the grids, so they are emptied
        // before each load.
        ClearMapGrids();
        ASSERT_TRUE(LoadMapFile(MapNumber));
        if (AnyAirPlacementCell(1)) return;
    }
    // Like the assertions above, this leaves only the helper, so tests check HasFatalFailure()
    // after calling it.
    FAIL() << "no mission lets planes be placed";
}

// SAVE GAME on the turn summary: the dialog's name, lower-cased in the file's own name only,
// with ".sav"; a cancelled dialog writes nothing and closes the window as a save does; a write
// that fails says so, restores the turn and leaves the window open with its button.
TEST_F(SaveLoadGame, SaveGameFromTheSummaryThroughItsDialog) {
    SideScreenMission();
    if (HasFatalFailure()) return;
    // One case saves into this folder, so it must exist beforehand; the case of a folder that is
    // not there uses another name.
    fs::create_directories(saveDir_ / "Campaign Games");
    // The cases share one SAVE folder and run in order: the file of the first stays in the lists
    // of the later ones. The file saved into the subfolder is not in them, because only the top
    // level is listed, and is checked after the loop.
    struct Case {
        const char* what;
        std::string typed;  // empty: the dialog is cancelled
        std::vector<std::string> files;
        bool closes;
        std::string box;
    } const cases[] = {
        {"a name of the player's", "Night Action", {"Campaign Games", "night action.sav"}, true, ""},
        {"into a folder of its own, whose name keeps its case", "Campaign Games/Second Try",
         {"Campaign Games", "night action.sav"}, true, ""},
        {"cancelled", "", {"Campaign Games", "night action.sav"}, true, ""},
        {"into a folder that is not there", "Missing/Game", {"Campaign Games", "night action.sav"}, false,
         "The game was not saved.\ngame.sav: File access denied"},
    };
    GVREME = 4;
    MissionOver = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string box, proposed, summaryUnderBox;
        // Tells the first sight of the summary from a later one. The summary coming back after the
        // click means that saving left it open.
        int step = 0;
        bool openAfter = false;
        sys::headless::SetIdleHook([&] {
            ui::TForm* f = ui::ActiveForm();
            if (f == F70_PORUKA && step == 0) {
                ++step;
                ClickOn(F70_PORUKA->BTsave);
            } else if (f == F70_PORUKA) {
                // Stays false when the window closes by itself. The Escape that follows closes a
                // window left open, so that ShowModal() returns.
                openAfter = F70_PORUKA->BTsave->Visible();
                sys::headless::PushKey(sys::VK_ESCAPE);
            } else if (f != nullptr && f->Caption() == "Ironwake  Save game") {
                proposed = LookAt(f).name;
                if (c.typed.empty()) {
                    sys::headless::PushKey(sys::VK_ESCAPE);
                } else {
                    // The proposed name is removed one key press per character, so the typed name
                    // replaces it instead of being added to it.
                    for (std::size_t i = 0; i < proposed.size(); ++i) sys::headless::PushKey(sys::VK_BACK);
                    TypeAndEnter(c.typed);
                }
            } else if (f != nullptr && f != Form1 && f != F2_MENI) {
                box = BoxText(f);
                // Read while the error box is still up, because the page behind it must already
                // show the restored turn.
                summaryUnderBox = F70_PORUKA->LB1->Caption();
                Picture("save-failed.png");
                sys::headless::PushKey(sys::VK_RETURN);
            }
        });
        // Selects the turn summary page, and is set again for each case before the window is
        // shown.
        MessageCode = 1;
        F70_PORUKA->ShowModal();
        // The turn is 4 and the name carries the one that has ended, 3. Outside a campaign no
        // nation prefix stands in front.
        EXPECT_EQ(proposed, CurrentScenario.Name.str() + " T3");
        EXPECT_EQ(GVREME, 4);
        EXPECT_EQ(SavedFiles(), c.files);
        EXPECT_EQ(box, c.box);
        if (!c.box.empty()) {
            EXPECT_EQ(summaryUnderBox, "TURN 4") << "the page under the error shows the turn it is";
        }
        EXPECT_EQ(openAfter, !c.closes);
        EXPECT_FALSE(F70_PORUKA->Visible());
    }
    EXPECT_TRUE(fs::exists(saveDir_ / "Campaign Games" / "second try.sav"));
    // A saved game is a whole number of records, the same rule by which the load refuses other
    // files.
    ASSERT_EQ(rtl::ReadWholeFile((saveDir_ / "night action.sav").string()).size() % SaveRecSize, 0u);
}

// LOAD GAME cancelled, or given a file that is no saved game, shows no introduction and leaves
// the game as it was; the refusal says which file and why.
TEST_F(SaveLoadGame, ALoadThatIsCancelledOrRefusedChangesNothing) {
    SideScreenMission();
    if (HasFatalFailure()) return;
    // Places the forces, so that the game to be left unchanged has units in it.
    ASSERT_TRUE(SetUpMissionForces());
    GVREME = 5;
    // Serves twice: shortened, it becomes the damaged file, and whole, it is compared with the
    // image made after each refusal.
    const std::vector<std::uint8_t> whole = SaveGameImage();
    {
        std::ofstream(saveDir_ / "notes.txt") << "not a game";
        // Half a record is taken off the end, so the length is no longer a multiple of the record
        // size.
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() - SaveRecSize / 2));
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the load reads it.
        std::ofstream(saveDir_ / "cut.sav", std::ios::binary).write(reinterpret_cast<const char*>(cut.data()), static_cast<long>(cut.size()));
    }
    const TGameView before = TGameView::Now();
    struct Case {
        const char* what;
        std::string typed;  // empty: the dialog is cancelled
        std::string box;
    } const cases[] = {
        {"cancelled", "", ""},
        {"a text file", "notes.txt", "The game was not loaded.\nnotes.txt: Not a saved game: its length is not a whole number of records"},
        {"a saved game cut short", "cut.sav", "The game was not loaded.\ncut.sav: Not a saved game: its length is not a whole number of records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string box;
        bool intro = false;
        sys::headless::SetIdleHook([&] {
            ui::TForm* f = ui::ActiveForm();
            // The menu is where the player rests before and after the dialog, so here it calls for
            // no action.
            if (f == nullptr || f == F2_MENI) return;
            if (f == F08_UVOD) {
                intro = true;
                // An introduction would mean that the load was accepted. The quit ends its modal
                // loop, and the check below reports it.
                sys::headless::PushQuit();
            } else if (f->Caption() == "Ironwake  load game") {
                if (c.typed.empty()) sys::headless::PushKey(sys::VK_ESCAPE);
                else TypeAndEnter(c.typed);
            } else {
                box = BoxText(f);
                Picture(std::string("load-refused-") + c.typed + ".png");
                sys::headless::PushKey(sys::VK_RETURN);
            }
        });
        ClickOn(F2_MENI->SBtLOAD);
        ui::Application().ProcessMessages();
        EXPECT_FALSE(intro);
        EXPECT_EQ(box, c.box);
        EXPECT_FALSE(LoadedIntroPending);
        EXPECT_FALSE(JustLoaded);
        const std::vector<std::string> diff = Differences(before, TGameView::Now());
        EXPECT_TRUE(diff.empty()) << diff[0];
        // Compares the bytes that a save would write now, in addition to the field by field
        // comparison.
        EXPECT_EQ(SaveGameImage(), whole);
    }
}

// Planes bought before the battle wait to be placed when the game is saved at the first turn
// summary: loaded in a new run, they wait again, the deployment's instructions come once the
// battle screen is active, and the player places them as before.
TEST_F(SaveLoadGame, PlanesWaitingToBePlacedWaitAgainAfterALoad) {
    SideScreenMission();
    if (HasFatalFailure()) return;
    Byte planeClass = 0;
    // Takes the first class from 80 to 89 that the purchase table offers; 0 means that none has
    // been found yet.
    for (Byte row = 1; row <= 33 && planeClass == 0; ++row)
        if (RowToClass(row) >= 80 && RowToClass(row) <= 89) planeClass = RowToClass(row);
    ASSERT_NE(planeClass, 0);
    ProductionPoints = 5000;  // points enough for a plane

    enum Stage { Buying, Battle, Saved, Loading, Loaded, Placing, Placed, Failed };
    Stage stage = Buying;
    Word plane = 0;
    // These count messages by code: 52 for the instructions, 54 for a refused cell and 51 for the
    // end of the placing. The number of tries walks through the candidate cells.
    int instructions = 0, refusals = 0, tries = 0, done = 0;
    std::vector<std::string> boxes;
    std::vector<std::pair<Integer, Integer>> cells;
    std::string fileName;
    // Plays both halves, like the campaign test's hook, but goes through the purchase screen first
    // and places the plane last.
    const auto hook = [&] {
        ui::TForm* f = ui::ActiveForm();
        if (f == nullptr || stage == Failed) return;
        if (f == F08_UVOD) {
            // The first visit leads to the purchase screen. When the introduction is active again
            // the stage is already Battle, so OK is pressed instead.
            if (stage == Buying) ClickOn(F08_UVOD->SBTproduct);
            else ClickOn(F08_UVOD->SBTok);
            if (stage == Loading) stage = Loaded;
        } else if (f == F6_KUPI) {
            BuyOrSell(planeClass, true);
            EXPECT_EQ(BoughtCounts[ClassToRow(planeClass)], 1);
            // The stage changes before the click is handled, because the introduction comes back
            // next and decides by it.
            stage = Battle;
            ClickOn(F6_KUPI->BTfinish);
        } else if (f == F_JPG) {
            sys::headless::PushClick(400, 300);
        } else if (f == F70_PORUKA) {
            if (MessageCode == 1 && stage == Battle) {
                // One plane was bought, so one waiting number is expected. It is kept for finding
                // the same unit after the load.
                for (Word n = PlayerUnitBase + 1; n <= PlayerUnitBase + PlayerUnitCount; ++n)
                    if (IsWaitingPlane(n)) plane = n;
                EXPECT_TRUE(AirDeployMode);
                ClickOn(F70_PORUKA->BTsave);
                // Returns early so that no Enter follows the click on the save button.
                return;
            }
            if (MessageCode == 52) ++instructions;
            if (MessageCode == 54) ++refusals;
            if (MessageCode == 51) ++done;
            sys::headless::PushKey(sys::VK_RETURN);
        } else if (f->Caption() == "Ironwake  Save game") {
            fileName = LookAt(f).name + ".sav";
            std::transform(fileName.begin(), fileName.end(), fileName.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            stage = Saved;
            sys::headless::PushKey(sys::VK_RETURN);
        } else if (f->Caption() == "Ironwake  load game") {
            stage = Loading;
            TypeAndEnter(fileName);
        } else if (f == Form1) {
            // The instructions must have been shown and closed once before the screen is checked;
            // until then idle calls in this stage do nothing.
            if (stage == Loaded && instructions == 1) {
                EXPECT_TRUE(Form1->PBAVION->Visible());
                EXPECT_FALSE(Form1->ISPIS->Visible());
                EXPECT_FALSE(Form1->btHQ->Enabled());
                EXPECT_EQ(PlanesToDeploy, 1);
                Picture("planes-waiting-after-load.png");
                stage = Placing;
                ClickAt(Form1->PBAVION, 50, 10);  // row 1
                // Ports[0].X is the number of ports. Candidates are the cells up to 3 away from a
                // port with owner 1 in both directions, at most 49 for a port, with those off the
                // map left out.
                for (Byte p = 1; p <= Ports[0].X; ++p)
                    if (Ports[p].Owner == 1)
                        for (Integer y = Ports[p].Y - 3; y <= Ports[p].Y + 3; ++y)
                            for (Integer x = Ports[p].X - 3; x <= Ports[p].X + 3; ++x)
                                if (x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight) cells.emplace_back(x, y);
            } else if (stage == Placing && done == 0 && tries < static_cast<int>(cells.size())) {
                // One cell is tried per idle call. If it is refused, a message comes up and is
                // confirmed, and the next idle call moves on to the next cell.
                const auto [x, y] = cells[static_cast<std::size_t>(tries++)];
                // The view is moved for each candidate, since the click can only reach a cell that
                // is drawn.
                ViewX = std::clamp<Integer>(x - 7, 0, MapWidth - 14);
                ViewY = std::clamp<Integer>(y - 7, 0, MapHeight - 14);
                RedrawMapView();
                ClickAt(Form1->EKR, (x - ViewX - 1) * 42 + 21, (y - ViewY - 1) * 42 + 21);
            } else if (stage == Placing) {
                // Reached when the plane is placed or the cells have run out. The check that the
                // end message came once tells the two apart.
                stage = Placed;
            }
        } else if (f == F2_MENI) {
            // The menu may be active while the load has been asked for but its dialog is not yet
            // up. At another stage it means that the game has fallen back, and the wait is ended.
            if (stage != Saved) stage = Failed;
        } else {
            boxes.push_back(BoxText(f));
            sys::headless::PushKey(sys::VK_RETURN);
        }
    };
    sys::headless::SetIdleHook(hook);
    F08_UVOD->ShowModal();
    ui::WaitUntil([&] { return stage == Saved || stage == Failed; });
    ASSERT_EQ(stage, Saved);
    ASSERT_NE(plane, 0);
    EXPECT_EQ(instructions, 0) << "the instructions come only after the summary";

    NewRun();
    // The mode must be off after the new start, so that the load alone can bring it back.
    EXPECT_FALSE(AirDeployMode);
    sys::headless::SetIdleHook(hook);
    ClickOn(F2_MENI->SBtLOAD);
    ui::WaitUntil([&] { return stage == Placed || stage == Failed; });
    ASSERT_EQ(stage, Placed);
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    EXPECT_EQ(instructions, 1);
    EXPECT_EQ(done, 1);
    EXPECT_NE(Units[plane].X, 0) << "the plane was placed";
    // The unit's record and the map grid have to agree: the cell the plane stands on holds its
    // number.
    EXPECT_EQ(GM[Units[plane].X][Units[plane].Y], plane);
    EXPECT_FALSE(AirDeployMode);
    EXPECT_TRUE(Form1->ISPIS->Visible());
    EXPECT_FALSE(Form1->TMavion->Enabled());
    EXPECT_EQ(battletest::StackProblems(), "");
    (void)refusals;
}

}  // namespace
