// The whole game as a player plays it: the program started as it starts, every screen driven
// through its controls by the scripted player of support/MenuPlayer.h, from the main menu
// through a battle to its end, the end screen, the name entry and the score tables, back to
// the menu and into the next game of the same run, and out through EXIT GAME.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ProgramEntry.h"
#include "app/StartUp.h"
#include "battle/MissionRules.h"
#include "campaign/MissionSetUp.h"
#include "campaign/U88_SKOR.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "tests/game/support/GameFolderFixture.h"
#include "tests/game/support/MenuPlayer.h"
#include "rtl/RecordFile.h"
#include "state/Records.h"
#include "state/UnitClasses.h"
#include "tests/rtl/TempDir.h"

namespace {

namespace fs = std::filesystem;
using gametest::MenuPlayer;
using gametest::Tactics;

// What the run saw of one battle, noted by the player's screen hook.
struct BattleSeen {
    std::size_t game = 0;          // the planned game it belongs to
    std::string scenario;          // the introduction's mission name
    Byte index = 0;                // the scenario's Index
    Integer points = 0;            // the production points the introduction showed
    Integer recordPoints = 0;      // the scenario record's own points
    Word carried = 0;              // the campaign's carried points at the introduction
    std::string history;           // the national history shown before it (a campaign's first)
    Integer pointsAtBattle = 0;    // the production points when the battle screen first showed
    Integer destroyersAtIntro = 0, destroyersAtBattle = 0;  // alive player Destroyers (43)
    std::string forces;            // the classes of both sides and the ports' owners at the start
    std::string campaignLabel;     // the introduction's campaign score
    Byte firstSlotResult = 0;      // the campaign's first slot at the introduction
    Integer unitsAtStart = 0;      // alive player units when the battle screen first showed
    Word turnAtStart = 0;
    Byte lossesAtStart = 0;
    Word scoreAtStart = 0;
    Byte resultAtStart = 255;
    Byte result = 255;             // the end screen's
    Integer pointsAtEnd = 0;
    Word score = 0;
    Word campaignScore = 0;
    std::string resultText, rankText;
    bool scoresShown = false;      // the score tables came up after the name entry
};

class WholeGame : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        // A game folder of the run's own: links to the shipped files, and no score tables
        // yet (the run writes them).
        const fs::path game = IRONWAKE_GAME_DIR;
        for (const auto& e : fs::recursive_directory_iterator(game)) {
            const fs::path to = fs::path(dir_.path()) / fs::relative(e.path(), game);
            if (e.is_directory()) fs::create_directories(to);
            else fs::create_symlink(e.path(), to);
        }
        fs::current_path(dir_.path());
        ui::Application().Reset();
        StartUpCounter = 0;
    }
    void TearDown() override {
        sys::headless::SetIdleHook(nullptr);
        ui::Application().Reset();
        fs::current_path(old_);
    }

    // Runs the program with the player until it leaves through EXIT GAME.
    void Run() {
        ui::Application().Reset();  // a run of its own: the program makes its forms anew
        StartUpCounter = 0;
        player_.onScreen = [this](ui::TForm* f) { Note(f); };
        const int rc = RunProgram(sys::Backend::Headless, [this] {
            sys::headless::SetTime(36000000);
            sys::headless::SetIdleHook([this] { player_.Tick(); });
        });
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(player_.stuck, "");
        EXPECT_TRUE(ui::Application().Terminated());
        EXPECT_EQ(player_.game, player_.games.size()) << "games finished";
    }

    void Note(ui::TForm* f) {
        if (introPending_) {
            // The introduction's first showing set the mission up; it is read once the
            // player has left it.
            introPending_ = false;
            BattleSeen& b = battles_.back();
            b.scenario = F08_UVOD->LbIMEsc->Caption();
            b.index = CurrentScenario.Index;
            b.points = ProductionPoints;
            b.recordPoints = CurrentScenario.ProductionPoints;
            b.carried = CampaignState.CarriedPoints;
            b.destroyersAtIntro = Destroyers();
            b.campaignLabel = F08_UVOD->lbKSC->Visible() ? F08_UVOD->lbKSC->Caption() : "";
            b.firstSlotResult = CampaignState.Missions[1].Result;
        }
        const std::string tag = std::to_string(battles_.size());
        if (f == F130_TEKST && F130_TEKST->Tag == 1) history_ = F130_TEKST->Memo->Lines().Text();
        if (f == F08_UVOD && (battles_.empty() || battles_.back().result != 255)) {
            battles_.push_back({});
            battles_.back().game = player_.game;
            battles_.back().history = history_;
            history_.clear();
            introPending_ = true;
            Picture("whole-" + std::to_string(battles_.size()) + "-intro.png");
            return;
        }
        if (battles_.empty()) return;
        BattleSeen& b = battles_.back();
        if (f == Form1 && b.resultAtStart == 255) {
            for (Integer i = 1; i <= PlayerUnitCount; ++i) b.unitsAtStart += Units[PlayerUnitBase + i].Alive == 1;
            b.turnAtStart = GVREME;
            b.pointsAtBattle = ProductionPoints;
            b.destroyersAtBattle = Destroyers();
            b.forces = Forces();
            b.lossesAtStart = LossList[0].Class;
            b.scoreAtStart = MissionScore;
            b.resultAtStart = MissionResult;
            Picture("whole-" + tag + "-battle.png");
        }
        if (f == F85_KRAJ && b.result == 255) {
            b.result = MissionResult;
            b.pointsAtEnd = ProductionPoints;
            b.score = MissionScore;
            b.campaignScore = CampaignState.CampaignScore;
            b.resultText = F85_KRAJ->lbTEXT->Caption();
            b.rankText = F85_KRAJ->lbRANK->Caption();
            Picture("whole-" + tag + "-end.png");
        }
        if (f == F88_SKOR) {
            b.scoresShown = true;
            Picture("whole-" + tag + "-scores.png");
        }
        if (f == F6_KUPI) Picture("whole-" + tag + "-purchase.png");
    }
    static Integer Destroyers() {
        Integer n = 0;
        for (Integer i = 1; i <= MaxPlayerSlot; ++i) n += Units[PlayerUnitBase + i].Alive == 1 && Units[PlayerUnitBase + i].TIP == 43;
        return n;
    }
    // The classes of every alive unit of both sides, sorted, and the ports' owners.
    static std::string Forces() {
        std::vector<int> mine, theirs;
        for (Word u = PlayerUnitBase + 1; u <= PlayerUnitBase + 200; ++u)
            if (Units[u].Alive == 1) mine.push_back(Units[u].TIP);
        for (Word u = EnemyUnitBase + 1; u <= EnemyUnitBase + 200; ++u)
            if (Units[u].Alive == 1) theirs.push_back(Units[u].TIP);
        std::sort(mine.begin(), mine.end());
        std::sort(theirs.begin(), theirs.end());
        std::string s = "player";
        for (int c : mine) s += " " + std::to_string(c);
        s += "; computer";
        for (int c : theirs) s += " " + std::to_string(c);
        s += "; ports";
        for (Integer p = 1; p <= Ports[0].X && p <= 25; ++p) s += " " + std::to_string(Ports[p].Owner);
        return s;
    }
    static void Picture(const std::string& name) {
        ui::ComposeScreen();
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        sys::SaveScreenPng(gametest::OutDir("/whole/" + test) + "/" + name);
    }
    // The screens met from the first of first on, in order, without the battle's own
    // back-and-forth with the message window.
    bool Visits(const std::vector<std::string>& order) const {
        std::size_t k = 0;
        for (const std::string& s : player_.screens)
            if (k < order.size() && s == order[k]) ++k;
        return k == order.size();
    }

    MenuPlayer player_;
    std::vector<BattleSeen> battles_;
    std::string history_;
    bool introPending_ = false;
    rtltest::TempDir dir_;
    fs::path old_;
};

// Two missions in one run: a defence won by standing fast with a destroyer bought first, its
// score entered under a name and shown in the mission table; then, from the menu again,
// another mission that finds nothing of the first (set up as it is in a run of its own).
TEST_F(WholeGame, TwoMissionsInOneRun) {
    player_.games = {{2, 33, Tactics::Stand, 43, "Doenitz"}, {2, 2, Tactics::Advance, 0, "Second"}};
    Run();
    ASSERT_EQ(battles_.size(), 2u);
    const BattleSeen& a = battles_[0];
    EXPECT_EQ(a.scenario, "CAVOUR DEFENSE");
    EXPECT_EQ(a.points, a.recordPoints);
    EXPECT_EQ(a.pointsAtBattle, a.points - UnitClasses[43].Price);  // the destroyer bought
    EXPECT_EQ(a.destroyersAtBattle, a.destroyersAtIntro + 1);
    EXPECT_EQ(a.turnAtStart, 1);
    EXPECT_GE(a.result, 1) << "the defence is won";
    EXPECT_GT(a.score, 0);
    EXPECT_TRUE(a.scoresShown);
    EXPECT_EQ(a.resultText, a.result == 3 ? "MAJOR VICTORY" : a.result == 2 ? "VICTORY" : "MINOR VICTORY");
    EXPECT_EQ(a.rankText.rfind("RANK: ", 0), 0u);
    // The mission table holds the name typed and the score.
    LoadScoreTable(2);
    EXPECT_EQ(ScoreTable[1].PlayerName.str(), "Doenitz");
    EXPECT_EQ(ScoreTable[1].Score, a.score);
    EXPECT_EQ(ScoreTable[1].MissionName.str(), "CAVOUR DEFENSE");
    EXPECT_TRUE(Visits({"F2_MENI", "F130_TEKST", "F04_SIDE", "F08_UVOD", "F6_KUPI", "F08_UVOD", "F_JPG", "Form1",
                        "F70_PORUKA", "F85_KRAJ", "F88_SKOR", "F85_KRAJ", "F2_MENI", "F130_TEKST", "F04_SIDE",
                        "F08_UVOD", "F_JPG", "Form1", "F85_KRAJ", "F2_MENI"}));

    const BattleSeen& b = battles_[1];
    EXPECT_EQ(b.scenario, "FRIGATE HUNT");
    EXPECT_NE(b.result, 255) << "played to its end";
    EXPECT_EQ(b.points, b.recordPoints);
    EXPECT_EQ(b.pointsAtBattle, b.points);
    EXPECT_EQ(b.turnAtStart, 1);
    EXPECT_EQ(b.resultAtStart, 0);
    EXPECT_EQ(b.lossesAtStart, 0);
    EXPECT_EQ(b.scoreAtStart, 0);

    // The same mission in a run of its own: the same forces, the same ports, the same points.
    const BattleSeen second = b;
    battles_.clear();
    player_ = MenuPlayer{};
    player_.games = {{2, 2, Tactics::Advance, 0, "Alone"}};
    Run();
    ASSERT_EQ(battles_.size(), 1u);
    EXPECT_EQ(battles_[0].forces, second.forces);
    EXPECT_EQ(battles_[0].points, second.points);
    EXPECT_EQ(battles_[0].unitsAtStart, second.unitsAtStart);
}

// A campaign through its first two missions: the national history, the first mission won,
// the next one announced by name and set up with the points carried over and the medal of
// the first, then lost: the campaign ends with its final rank and the menu is back.
TEST_F(WholeGame, TwoCampaignMissions) {
    player_.games = {{3, 4, Tactics::Advance, 0, "Yamamoto"}};
    Run();
    ASSERT_EQ(battles_.size(), 2u);
    const BattleSeen& a = battles_[0];
    const BattleSeen& b = battles_[1];
    EXPECT_FALSE(a.history.empty()) << "the national history before the first mission";
    EXPECT_TRUE(b.history.empty());
    EXPECT_EQ(a.scenario, "SINGAPORE");
    EXPECT_EQ(a.carried, 0);
    EXPECT_EQ(a.points, a.recordPoints);
    ASSERT_GE(a.result, 1) << "the first mission is won";
    EXPECT_EQ(a.rankText, "") << "no rank before the campaign ends";
    EXPECT_EQ(a.campaignScore, a.score);
    ASSERT_EQ(player_.captions.size(), 1u);
    EXPECT_EQ(player_.captions[0], "PRINCE OF WALES");
    EXPECT_EQ(b.scenario, "PRINCE OF WALES");
    EXPECT_EQ(b.carried, static_cast<Word>(std::max<Integer>(a.pointsAtEnd, 0)));
    EXPECT_EQ(b.points, b.recordPoints + b.carried);
    EXPECT_EQ(b.campaignLabel, "Current Campaign Score: " + std::to_string(a.score));
    EXPECT_EQ(b.firstSlotResult, a.result);
    EXPECT_EQ(b.turnAtStart, 1);
    EXPECT_EQ(b.lossesAtStart, 0);
    EXPECT_NE(b.result, 255);
    if (b.result == 0) {
        EXPECT_EQ(b.rankText.rfind("FINAL RANK: ", 0), 0u);
        EXPECT_EQ(CampaignState.CampaignIndex, 0) << "a lost campaign is over";
        EXPECT_EQ(GameType, 2);
    }
    EXPECT_TRUE(Visits({"F2_MENI", "F130_TEKST", "F04_SIDE", "F130_TEKST", "F08_UVOD", "F_JPG", "Form1", "F85_KRAJ",
                        "F70_PORUKA", "F08_UVOD", "F_JPG", "Form1", "F85_KRAJ", "F2_MENI"}));
}

// A death match from the menu to its end and back.
TEST_F(WholeGame, ADeathMatch) {
    player_.games = {{1, 6, Tactics::Advance, 0, "Tovey"}};
    Run();
    ASSERT_EQ(battles_.size(), 1u);
    EXPECT_EQ(battles_[0].scenario, "ROYAL NAVY I");
    EXPECT_NE(battles_[0].result, 255);
    EXPECT_GT(player_.shots, 0);
    EXPECT_GT(player_.moves, 0);
    EXPECT_TRUE(Visits({"F2_MENI", "F130_TEKST", "F04_SIDE", "F08_UVOD", "F_JPG", "Form1", "F85_KRAJ", "F2_MENI"}));
}

// A campaign whose next mission the database does not hold: after the won mission the player
// is told "SCENARIO NOT FOUND", the campaign ends and the menu is back, with no introduction.
TEST_F(WholeGame, AnUnknownNextMissionIsRefused) {
    const fs::path file = fs::path(dir_.path()) / "BAZE/SCEN/SCENARIO.FLS";
    std::vector<std::uint8_t> data = rtl::ReadWholeFile(file.string());
    fs::remove(file);
    bool damaged = false;
    for (std::size_t k = 0; k + ScenarioRecSize <= data.size(); k += ScenarioRecSize) {
        TScenarioRec r;
        LoadScenarioRec(data.data() + k, r);
        if (r.Kind != 3 || r.Name.str() != "IMPERIAL NAVY") continue;
        r.CampaignMissions[2] = 99;  // no scenario has this Index
        StoreScenarioRec(r, data.data() + k);
        damaged = true;
    }
    ASSERT_TRUE(damaged);
    rtl::WriteWholeFile(file.string(), data);
    player_.games = {{3, 4, Tactics::Advance, 0, "Yamamoto"}};
    Run();
    ASSERT_EQ(battles_.size(), 1u);
    ASSERT_GE(battles_[0].result, 1);
    EXPECT_EQ(player_.boxes, std::vector<std::string>{"SCENARIO NOT FOUND"});
    EXPECT_TRUE(player_.captions.empty());
    EXPECT_EQ(CampaignState.CampaignIndex, 0);
    EXPECT_EQ(ScenarioIndex, 0);
    EXPECT_TRUE(Visits({"F08_UVOD", "Form1", "F85_KRAJ", "F2_MENI"}));
    EXPECT_EQ(std::count(player_.screens.begin(), player_.screens.end(), "F08_UVOD"), 1);
}

}  // namespace
