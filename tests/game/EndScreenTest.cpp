// The end of a mission: the campaign's books, the way out of the end screen, and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/MissionRules.h"
#include "battle/Sprites.h"
#include "campaign/MissionSetUp.h"
#include "campaign/ScenarioTable.h"
#include "campaign/U88_SKOR.h"
#include "campaign/U85_KRAJ.h"
#include "rtl/RecordFile.h"
#include "state/Records.h"
#include "sys/Png.h"
#include "tests/game/support/GameFolderFixture.h"
#include "tests/game/support/SetUpFixture.h"
#include "tests/rtl/TempDir.h"

namespace {

// Builds a record for the test database. The given missions fill the slots from 1 on, so {11, 12}
// puts 11 in slot 1 and 12 in slot 2, and the slots after them keep the record's default.
TScenarioRec Scenario(Word recordNo, Byte index, Byte kind, const char* name, std::vector<Byte> missions = {}) {
    TScenarioRec r;
    r.RecordNo = recordNo;
    r.Index = index;
    r.Kind = kind;
    r.Name = name;
    for (std::size_t k = 0; k < missions.size(); ++k) r.CampaignMissions[static_cast<long>(k + 1)] = missions[k];
    return r;
}

// A scenario database of its own: campaign 5 (missions 11, 12; a later record with the same
// Index wins over an earlier one), a mission that shares the Index 5 but is no campaign,
// campaign 6 whose second mission the database lacks, and the missions 11 and 12.
class CampaignBooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMissionState();
        ResetCampaignState();
        GameDir = dir_.path();
        dir_.MakeDir("BAZE");
        dir_.MakeDir("BAZE/SCEN");
        // The order counts, since records 1 and 3 share the Index 5 and the later one has to win.
        // Their lists differ in length, so a wrong pick shows: slot 3 of campaign 5 would give 23
        // from record 1 and 33 from record 2, while record 3 has nothing there.
        const std::vector<TScenarioRec> recs = {
            Scenario(1, 5, 3, "Old Atlantic", {21, 22, 23}),
            Scenario(2, 5, 2, "Not a campaign", {31, 32, 33, 34}),
            Scenario(3, 5, 3, "Atlantic", {11, 12}),
            Scenario(4, 11, 2, "Denmark Strait"),
            Scenario(5, 12, 2, "River Plate"),
            Scenario(6, 6, 3, "Pacific", {11, 99}),
        };
        // The file is the records end to end with no header: record k, counted from 0, starts at
        // byte k * ScenarioRecSize.
        std::vector<std::uint8_t> data(recs.size() * ScenarioRecSize);
        for (std::size_t k = 0; k < recs.size(); ++k) StoreScenarioRec(recs[k], data.data() + k * ScenarioRecSize);
        rtl::WriteWholeFile(ScenarioFilePath(GameDir), data);
    }
    // Puts a campaign in progress at the given slot. It sets only these fields, so the caller
    // resets the campaign state first. The score of 900 is there to be seen: a reset has to bring
    // it to 0, which a score of 0 could not show.
    void Campaign(Byte index, Byte current) {
        GameType = 3;
        PlayerNation = 2;
        CampaignState.CampaignIndex = index;
        CampaignState.CurrentMission = current;
        CampaignState.CampaignScore = 900;
        CampaignState.Finished = 0;
    }
    rtltest::TempDir dir_;
};

// CampaignMissionId answers in two ways at once: it returns the mission's id, and where it finds
// none it returns 0 and raises CampaignState.Finished. Each case checks both.
TEST_F(CampaignBooksTest, CampaignMissionIdBySlot) {
    struct Case {
        const char* what;
        Byte campaign, slot, id, finished;
    } cases[] = {
        {"first mission, the later campaign record wins", 5, 1, 11, 0},
        {"second mission", 5, 2, 12, 0},
        {"past the campaign's last mission", 5, 3, 0, 1},
        {"slot 16, the last there is", 5, 16, 0, 1},
        {"slot 17 is past every campaign", 5, 17, 0, 1},
        {"slot 0", 5, 0, 0, 1},
        {"a campaign the database lacks", 7, 1, 0, 1},
        {"a record of another kind is not a campaign", 6, 1, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is shared state, so a 1 left by the case before would spoil one that expects 0,
        // as the last case does after the unknown campaign 7.
        CampaignState.Finished = 0;
        EXPECT_EQ(CampaignMissionId(c.campaign, c.slot), c.id);
        EXPECT_EQ(CampaignState.Finished, c.finished);
    }
}

// Booking a mission sets the points to carry, adds the mission's score to the campaign's and fills
// the entry of the current slot. The totals are 16-bit Words: 65500 + 200 = 65700 wraps to 164,
// and 70000 points are carried as 4464.
TEST_F(CampaignBooksTest, RecordCampaignMissionBooksTheSlot) {
    struct Case {
        const char* what;
        // Signed and wider than a Word, so that a case can hold a debt such as -25 as well as the
        // 70000 that does not fit in 16 bits.
        Integer points;
        Word score, campaignBefore, carried, campaignAfter;
        Byte slot;
    } cases[] = {
        {"points carried, score added", 340, 650, 900, 340, 1550, 2},
        {"a debt carries nothing", -25, 100, 900, 0, 1000, 1},
        {"the campaign score wraps at 16 bits", 70000, 200, 65500, static_cast<Word>(70000), 164, 16},
        {"a slot past 16 books the totals only", 10, 5, 0, 10, 5, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The slots booked by the case before must be gone, or an entry that was never written
        // could pass for a fresh one.
        ResetCampaignState();
        ProductionPoints = c.points;
        MissionScore = c.score;
        MissionResult = 2;
        CampaignState.CampaignScore = c.campaignBefore;
        CampaignState.CurrentMission = c.slot;
        RecordCampaignMission();
        EXPECT_EQ(CampaignState.CarriedPoints, c.carried);
        EXPECT_EQ(CampaignState.CampaignScore, c.campaignAfter);
        // The mission entries run from 1 to 16, so for slot 17 only the two totals are compared
        // and no entry is read.
        if (c.slot <= 16) {
            EXPECT_EQ(CampaignState.Missions[c.slot].Result, 2);
            EXPECT_EQ(CampaignState.Missions[c.slot].Score, c.score);
            EXPECT_EQ(CampaignState.Missions[c.slot].MaxScore, MissionMaxScore());
        }
    }
}

// The four rows of the way out, plus the aborted campaign mission. EndMission does the books
// first, as the battle's end does.
TEST_F(CampaignBooksTest, LeavingTheEndScreen) {
    struct Case {
        const char* what;
        Byte gameType, result, current;
        Byte gameTypeAfter, scenarioAfter, currentAfter;
        bool campaignKept;
    } cases[] = {
        {"death match, any result: both resets", 1, 2, 0, 1, 0, 0, false},
        {"mission, any result: both resets", 2, 0, 0, 2, 0, 0, false},
        {"campaign lost: a single game from here, both resets", 3, 0, 1, 2, 0, 0, false},
        {"campaign aborted: the same", 3, 100, 1, 2, 0, 0, false},
        {"campaign won, a further mission: it is next", 3, 2, 1, 3, 12, 2, true},
        {"campaign won, its last mission: the campaign ends", 3, 3, 2, 3, 0, 0, false},
    };
    // EndMission reaches the campaign code through these hooks. With LeaveEndScreen in the place
    // of the screen, the way out is taken at once, and the case needs no form and no click.
    CampaignMissionIdHook = CampaignMissionId;
    RecordCampaignMissionHook = RecordCampaignMission;
    ShowEndOfMissionHook = LeaveEndScreen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetMissionState();
        ResetCampaignState();
        // The campaign is filled in for the single games too, so that their reset has something to
        // clear.
        Campaign(5, c.current);
        // This has to follow Campaign(), which sets the game type to 3 for every case.
        GameType = c.gameType;
        MissionResult = c.result;
        MissionScore = 400;
        ProductionPoints = 120;
        EndMission();
        EXPECT_EQ(GameType, c.gameTypeAfter);
        EXPECT_EQ(ScenarioIndex, c.scenarioAfter);
        EXPECT_EQ(CampaignState.CurrentMission, c.currentAfter);
        // Campaign 5 won at slot 1 moves to slot 2 and its mission 12, with the 120 production
        // points carried and the result kept in slot 1. Won at slot 2, it finds slot 3 empty, so
        // it ends and everything is reset.
        if (c.campaignKept) {
            EXPECT_EQ(CampaignState.CampaignIndex, 5);
            EXPECT_EQ(CampaignState.CarriedPoints, 120);
            EXPECT_EQ(CampaignState.Missions[1].Result, c.result);
            EXPECT_EQ(PlayerNation, 2);
        } else {
            EXPECT_EQ(CampaignState.CampaignIndex, 0);
            EXPECT_EQ(CampaignState.CampaignScore, 0);
            // Finished is clear even for the campaign that just ended, because the reset on the
            // way out takes the flag with it. Whoever wants to see it raised has to look before
            // LeaveEndScreen runs.
            EXPECT_EQ(CampaignState.Finished, 0);
        }
    }
    // The hooks are global and would stay in force for later tests. The checks in the loop are
    // EXPECTs, so a failed one still gets here.
    CampaignMissionIdHook = nullptr;
    RecordCampaignMissionHook = nullptr;
    ShowEndOfMissionHook = nullptr;
}

// Every shipped campaign played through its list with a scripted result per mission, as the
// battle's end and the end screen's way out book it: the next mission's key each time, the
// points carried, the campaign's end after its last mission with the best rank for the best
// score, and a campaign lost half-way that ends there.
class CampaignProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMissionState();
        ResetCampaignState();
        GameDir = IRONWAKE_GAME_DIR;
        CampaignMissionIdHook = CampaignMissionId;
        RecordCampaignMissionHook = RecordCampaignMission;
        // What the end screen shows is noted before its way out resets the campaign.
        ShowEndOfMissionHook = [] {
            // At this point EndMission has booked the mission and added its own score, but nothing
            // is reset yet. The rank is worked out here for the same reason: it belongs to the
            // campaign that LeaveEndScreen may clear.
            Seen.push_back({CampaignState.Finished != 0, CampaignRank(), CampaignState.CampaignScore, MissionScore,
                            MissionResult});
            LeaveEndScreen();
        };
        Seen.clear();
    }
    // The tests of this fixture use ASSERT, which leaves the test body at once. Clearing the hooks
    // here rather than at the end of a test makes sure that it happens even then.
    void TearDown() override {
        CampaignMissionIdHook = nullptr;
        RecordCampaignMissionHook = nullptr;
        ShowEndOfMissionHook = nullptr;
    }
    struct EndSeen {
        bool finished;
        Byte rank;
        Word campaignScore;
        Word missionScore;  // with the end-of-mission score the battle's end adds
        Byte result;
    };
    // The campaign score as it should come out, added up independently from what the hook saw.
    // Results 1 to 3 are the victories; 0 is a lost mission and adds nothing. The sum is cut to a
    // Word at each step, so it wraps just as the campaign's own score does.
    static Word WonScores() {
        Word sum = 0;
        for (const EndSeen& e : Seen)
            if (e.result >= 1 && e.result <= 3) sum = static_cast<Word>(sum + e.missionScore);
        return sum;
    }
    // Static because the hook's lambda captures nothing and so has no fixture object to write to.
    // It therefore outlives a test, and SetUp empties it.
    static inline std::vector<EndSeen> Seen;

    // The shipped campaign records, in file order.
    static std::vector<TScenarioRec> Campaigns() {
        std::vector<TScenarioRec> v;
        for (const TScenarioRec& r : setuptest::ShippedScenarios())
            if (r.Kind == 3) v.push_back(r);
        return v;
    }
    // As the side screen's pick of the campaign starts it.
    static void Start(const TScenarioRec& c) {
        // Both resets come first, since they would wipe the fields set below.
        ResetMissionState();
        ResetCampaignState();
        GameType = 3;
        PlayerNation = c.PlayerNation;
        CampaignState.Name = c.Name.str().substr(0, 15);
        CampaignState.CurrentMission = 1;
        CampaignState.Number = static_cast<Byte>(c.RecordNo);
        // CampaignIndex takes the record's Index, the key by which CampaignMissionId finds the
        // campaign. The record number goes into Number and is not interchangeable with it.
        CampaignState.CampaignIndex = c.Index;
        // This has to agree with CurrentMission = 1: the slot and the mission's id are held
        // separately, and later both are moved on by the way out of the end screen.
        ScenarioIndex = c.CampaignMissions[1];
    }
};

TEST_F(CampaignProgressTest, EveryCampaignToItsEnd) {
    const std::vector<TScenarioRec> campaigns = Campaigns();
    ASSERT_EQ(campaigns.size(), 4u);
    for (const TScenarioRec& c : campaigns) {
        SCOPED_TRACE(c.Name.str());
        Start(c);
        // Emptied for each campaign, as the checks below compare its size and its last entry with
        // this campaign alone.
        Seen.clear();
        int played = 0;
        Integer points = 0;
        // EndMission drives the loop: through the hook, LeaveEndScreen puts the next mission's id
        // into ScenarioIndex, or 0 when the campaign is over.
        while (ScenarioIndex != 0) {
            ++played;
            // Stops a campaign that never ends, and keeps the index below within the 16 slots.
            ASSERT_LE(played, 16);
            EXPECT_EQ(ScenarioIndex, c.CampaignMissions[played]) << "mission " << played;
            // Found by the mission's id, but loaded by its record number, which is a different
            // value. A 0 means the database has no such mission.
            const Word record = FindScenarioRecord(ScenarioIndex);
            ASSERT_NE(record, 0) << "mission " << played;
            ASSERT_TRUE(LoadScenarioRecord(static_cast<Byte>(record)));
            EXPECT_EQ(CurrentScenario.PlayerNation, c.PlayerNation) << "mission " << played;
            // What the introduction starts the mission with: its points and those carried.
            EXPECT_EQ(CampaignState.CarriedPoints, static_cast<Word>(points));
            MissionResult = static_cast<Byte>(3 - played % 3);  // 2, 1, 3, 2, 1, 3, ...
            // Changed only after the check above, which needs the points of the mission before: 0
            // at the first mission, 40 at the second, 80 at the third.
            points = 40 * played;
            ProductionPoints = points;
            MissionScore = MissionMaxScore();  // every mission at its best
            EndMission();
        }
        // Counts the used slots among 1 to 16; the end pointer is one past slot 16.
        const int length = static_cast<int>(std::count_if(&c.CampaignMissions[1], &c.CampaignMissions[16] + 1,
                                                          [](Byte id) { return id != 0; }));
        // The loop stops at the first empty slot while the count takes in all 16, so equality also
        // shows that the list has no gap.
        EXPECT_EQ(played, length);
        ASSERT_EQ(Seen.size(), static_cast<std::size_t>(length));
        for (int k = 0; k + 1 < length; ++k) EXPECT_FALSE(Seen[k].finished) << "mission " << k + 1;
        EXPECT_TRUE(Seen.back().finished);
        EXPECT_EQ(Seen.back().campaignScore, WonScores());
        // At least, not equal: each mission was set to its maximum before EndMission added the
        // end-of-mission score on top.
        EXPECT_GE(Seen.back().campaignScore, length * MissionMaxScore());
        EXPECT_EQ(Seen.back().rank, 1) << "the best campaign score gets the best rank";
        // The campaign is over: its record is reset and the game type stays a campaign's.
        EXPECT_EQ(CampaignState.CampaignIndex, 0);
        EXPECT_EQ(CampaignState.CampaignScore, 0);
        EXPECT_EQ(GameType, 3);
    }
}

// Two victories and then a defeat. The campaign must have a third mission, or it would already be
// finished after the second victory.
TEST_F(CampaignProgressTest, ALostMissionEndsTheCampaign) {
    const TScenarioRec c = Campaigns()[0];
    Start(c);
    const Byte results[] = {2, 3, 0};
    for (Byte r : results) {
        MissionResult = r;
        // The lost mission gets a score of its own, so that leaving it out of the campaign's total
        // can be told from adding nothing.
        MissionScore = r == 0 ? 40 : 300;
        ProductionPoints = 90;
        EndMission();
    }
    ASSERT_EQ(Seen.size(), 3u);
    EXPECT_FALSE(Seen[1].finished);
    // A defeat raises Finished as well, so the flag means that the campaign is over, not that it
    // was won.
    EXPECT_TRUE(Seen[2].finished);
    // The two won missions count; the lost one's score is not booked.
    EXPECT_EQ(Seen[2].campaignScore, WonScores());
    // Without this the next check would prove nothing, since adding a score of 0 would leave the
    // campaign's score unchanged too.
    EXPECT_GT(Seen[2].missionScore, 0);
    EXPECT_EQ(Seen[2].campaignScore, Seen[1].campaignScore);
    EXPECT_EQ(GameType, 2) << "a lost campaign goes on as a single game";
    EXPECT_EQ(ScenarioIndex, 0);
    EXPECT_EQ(CampaignState.CampaignIndex, 0);
}

// The screen over the game folder's pictures.
class EndScreenTest : public gametest::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        ResetMissionState();
        ResetCampaignState();
        LoadSprites();
        CreateViewBitmaps();
        FontScale = 1.0;
        // The list is global and may hold a medal from an earlier test; the tests count its
        // images, so it starts empty.
        EndMedalImages = ui::TImageList();
        ui::Application().CreateForm(F85_KRAJ);
    }
    // Appends a loss. Class of entry 0 is no ship class but the number of losses, and the losses
    // themselves start at entry 1: the first call sets the count to 1 and fills LossList[1]. The
    // count is a Byte, so it cannot go past 255.
    void Lose(Byte cls, Byte side) {
        const Byte n = static_cast<Byte>(LossList[0].Class + 1);
        LossList[0].Class = n;
        LossList[n] = TLossEntry{cls, side};
    }
};

TEST_F(EndScreenTest, AGermanVictoryShowsRankScoreLossesAndMedal) {
    GameType = 2;
    PlayerNation = 2;
    MissionResult = 2;
    MissionScore = 735;
    // Side 1 is the player's own losses and side 2 the enemy's.
    for (Byte cls : {43, 43, 48, 63, 13}) Lose(cls, 1);
    for (Byte cls : {73, 56, 53, 40, 40, 40, 96, 3}) Lose(cls, 2);
    F85_KRAJ->Show();
    // Show alone is not enough: the messages have to be processed so that the form is painted
    // before the picture is saved and pixels are read.
    ui::Application().ProcessMessages();
    sys::SaveScreenPng(gametest::OutDir() + "/end-screen-victory.png");
    EXPECT_EQ(F85_KRAJ->lbTEXT->Caption(), "VICTORY");
    EXPECT_EQ(F85_KRAJ->lbRANK->Caption(), "RANK: " + RankName(2, MissionRank()));
    EXPECT_EQ(F85_KRAJ->lbmisSCORE->Caption(), "SCORE: 735");
    EXPECT_FALSE(F85_KRAJ->LBcamSCORE->Visible());
    EXPECT_EQ(EndMedalImages.Count(), 6);
    // Row 7 of the player's table: two destroyers and a fleet destroyer, three icons on blue
    // (the fleet destroyer has no cell and is not counted: the cell reads DE:2).
    const int y7 = 310 + 22 * 6 + 1;
    // The icons are 21 pixels apart, and the pixel one in from each corner is read: x = 102, 123
    // and 144 at y = 443. The mask leaves only the colour. The fourth place, x = 165, must not be
    // blue, which shows that the row ends after three.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(gametest::ScreenAt(1 + 100 + 21 * (n - 1) + 1, y7) & 0xFFFFFF, 0x0000FFu) << n;
    EXPECT_NE(gametest::ScreenAt(1 + 100 + 21 * 3 + 1, y7) & 0xFFFFFF, 0x0000FFu);
}

// A result of 100 is an abort. Even in a campaign it hides the campaign score as well as the
// mission's, and no medal images are loaded.
TEST_F(EndScreenTest, AnAbortedCampaignMissionShowsNoRankNorScores) {
    GameType = 3;
    PlayerNation = 1;
    MissionResult = 100;
    Lose(43, 1);
    F85_KRAJ->Show();
    ui::Application().ProcessMessages();
    sys::SaveScreenPng(gametest::OutDir() + "/end-screen-aborted.png");
    EXPECT_EQ(F85_KRAJ->lbTEXT->Caption(), "MISSION ABORTED");
    EXPECT_FALSE(F85_KRAJ->lbRANK->Visible());
    EXPECT_FALSE(F85_KRAJ->lbmisSCORE->Visible());
    EXPECT_FALSE(F85_KRAJ->LBcamSCORE->Visible());
    EXPECT_EQ(EndMedalImages.Count(), 0);
}

}  // namespace

namespace {

// The name entry over a game folder of its own (the score files are rewritten).
class EndScreenNameTest : public gametest::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        ResetMissionState();
        ResetCampaignState();
        // The sprites are loaded from the shipped folder, because the test's own folder receives
        // only BMP and BAZE/RANK. GameDir moves there once the copies are in place, before the
        // forms are created.
        GameDir = IRONWAKE_GAME_DIR;
        LoadSprites();
        CreateViewBitmaps();
        std::filesystem::copy(std::string(IRONWAKE_GAME_DIR) + "/BMP", dir_ / "BMP",
                              std::filesystem::copy_options::recursive);
        // BAZE has to exist first, as copying a folder creates the folder itself but not its
        // parent.
        dir_.MakeDir("BAZE");
        std::filesystem::copy(std::string(IRONWAKE_GAME_DIR) + "/BAZE/RANK", dir_ / "BAZE/RANK");
        GameDir = dir_.path();
        FontScale = 1.0;
        EndMedalImages = ui::TImageList();
        ui::Application().CreateForm(F2_MENI);  // the main form, beneath as in the game
        ui::Application().CreateForm(F85_KRAJ);
        ui::Application().CreateForm(F88_SKOR);
    }
    // Types text and Enter into the name field; returns the texts of the message boxes shown
    // (each closed with Enter) and whether the score tables came up (closed with OK).
    std::vector<std::string> Enter(const std::string& text, bool& tables) {
        F85_KRAJ->edIME->SetText(text);
        std::vector<std::string> boxes;
        tables = false;
        // Both this handler and the idle hook hold references to local variables, so they have to
        // be taken off again before the function returns.
        F88_SKOR->OnShow = [&](ui::TObject*) { tables = true; };
        // The boxes and the tables come up while ProcessMessages below is still running, so code
        // after that call could not close them. The hook does it from inside, looking at whichever
        // form is active.
        sys::headless::SetIdleHook([&] {
            ui::TForm* f = ui::ActiveForm();
            if (f == F88_SKOR) {
                // The end screen itself, or no active form, needs no answer, so the hook then does
                // nothing.
                gametest::ClickOn(F88_SKOR->btOK);
            } else if (f != F85_KRAJ && f != nullptr) {
                std::string t;
                ui::TButton* ok = nullptr;
                for (int i = 0; i < f->ComponentCount(); ++i) {
                    if (auto* l = dynamic_cast<ui::TLabel*>(f->Components(i))) t += l->Caption();
                    if (auto* b = dynamic_cast<ui::TButton*>(f->Components(i))) ok = b;
                }
                boxes.push_back(t);
                // A box that keeps coming back, or one without a button, would hold the test for
                // ever. Quitting ends the wait, and the test fails on the boxes it gets back.
                if (boxes.size() > 3 || ok == nullptr) sys::headless::PushQuit();
                else gametest::ClickOn(ok);
            }
        });
        // The key goes to the control with the focus, so the field has to have it before Enter is
        // pushed.
        F85_KRAJ->edIME->SetFocus();
        sys::headless::PushKey(sys::VK_RETURN);
        ui::Application().ProcessMessages();
        sys::headless::SetIdleHook(nullptr);
        F88_SKOR->OnShow = nullptr;
        return boxes;
    }
    rtltest::TempDir dir_;
};

TEST_F(EndScreenNameTest, AVictoryThatEntersTheTableTakesANameOfAtMost15) {
    GameType = 2;
    PlayerNation = 3;
    MissionResult = 3;
    MissionScore = 820;
    F85_KRAJ->Show();
    ui::Application().ProcessMessages();
    // With a score that enters the table, the first OK does not close the screen but gives way to
    // the name field.
    gametest::ClickOn(F85_KRAJ->SBtOK);
    EXPECT_FALSE(F85_KRAJ->SBtOK->Visible());
    EXPECT_TRUE(F85_KRAJ->edIME->Visible());
    EXPECT_TRUE(F85_KRAJ->LBenter->Visible());
    EXPECT_EQ(F85_KRAJ->edIME->Text(), "");
    sys::SaveScreenPng(gametest::OutDir() + "/end-screen-name-entry.png");

    bool tables = false;
    // The text is 16 characters long, one too many. The refusal leaves the field open with its
    // text as typed, and the score tables do not come up.
    EXPECT_EQ(Enter("Sixteen letters!", tables), std::vector<std::string>{"Maximum 15 characters"});
    EXPECT_FALSE(tables);
    EXPECT_TRUE(F85_KRAJ->edIME->Visible());
    EXPECT_EQ(F85_KRAJ->edIME->Text(), "Sixteen letters!");

    EXPECT_TRUE(Enter("Fifteen letters", tables).empty());
    EXPECT_TRUE(tables);
    // Reads the table again, so that the checks see what was stored rather than what the screen
    // left in memory. The number is the game type, 2 here and 1 for the death match below.
    LoadScoreTable(2);
    EXPECT_EQ(ScoreTable[1].PlayerName.str(), "Fifteen letters");
    EXPECT_EQ(ScoreTable[1].Score, 820);
    // Back from the tables: the full screen again, with the second OK.
    EXPECT_TRUE(F85_KRAJ->SBttOK2->Visible());
    EXPECT_FALSE(F85_KRAJ->SBtOK->Visible());
    EXPECT_FALSE(F85_KRAJ->edIME->Visible());
    EXPECT_TRUE(F85_KRAJ->EndScreenFullPaint);
    EXPECT_EQ(F85_KRAJ->lbTEXT->Caption(), "MAJOR VICTORY");

    // The second OK is the real way out: it hides the form, resets the mission and empties the
    // medal images. It also brings the first OK back, which the next showing of the same form
    // depends on.
    gametest::ClickOn(F85_KRAJ->SBttOK2);
    EXPECT_FALSE(F85_KRAJ->Visible());
    EXPECT_TRUE(F85_KRAJ->SBtOK->Visible());
    EXPECT_EQ(MissionScore, 0);
    EXPECT_EQ(EndMedalImages.Count(), 0);
}

TEST_F(EndScreenNameTest, AnEmptyNameIsStoredAndAZeroScoreNeverAsks) {
    GameType = 1;
    PlayerNation = 4;
    MissionResult = 1;
    MissionScore = 300;
    F85_KRAJ->Show();
    ui::Application().ProcessMessages();
    gametest::ClickOn(F85_KRAJ->SBtOK);
    bool tables = false;
    EXPECT_TRUE(Enter("", tables).empty());
    EXPECT_TRUE(tables);
    LoadScoreTable(1);
    EXPECT_EQ(ScoreTable[1].PlayerName.str(), "");
    EXPECT_EQ(ScoreTable[1].Score, 300);
    // Closes the form, so that the Show below is a new showing that starts again from the first
    // OK.
    gametest::ClickOn(F85_KRAJ->SBttOK2);

    // Leaving the screen has reset the mission, so its values are set afresh for the second round.
    GameType = 2;
    PlayerNation = 4;
    MissionResult = 1;
    MissionScore = 0;
    F85_KRAJ->Show();
    ui::Application().ProcessMessages();
    // With a score of 0 there is no name to ask for, and the first OK closes the screen directly.
    gametest::ClickOn(F85_KRAJ->SBtOK);
    EXPECT_FALSE(F85_KRAJ->edIME->Visible());
    EXPECT_FALSE(F85_KRAJ->Visible());
}

}  // namespace

namespace {

// A rank file that cannot be read fails the activation: its error box comes once, and its
// closing does not fail the screen again.
TEST_F(EndScreenNameTest, AMissingRankFileIsShownOnce) {
    // The file belongs to player nation 3, set below. Only the copy in the test's folder is
    // removed.
    std::filesystem::remove(dir_ / "BAZE/RANK/3RANK.TXT");
    GameType = 2;
    PlayerNation = 3;
    MissionResult = 2;
    MissionScore = 500;
    std::vector<std::string> boxes;
    sys::headless::SetIdleHook([&] {
        ui::TForm* f = ui::ActiveForm();
        // Only the error box is to be answered; the end screen and the main form beneath it are
        // left alone.
        if (f == nullptr || f == F85_KRAJ || f == F2_MENI) return;
        ui::TButton* ok = nullptr;
        for (int i = 0; i < f->ComponentCount(); ++i)
            if (auto* b = dynamic_cast<ui::TButton*>(f->Components(i))) ok = b;
        // One entry for each box that gets closed, so an activation that failed again would show
        // up as a second name.
        boxes.push_back(f->Name());
        if (boxes.size() > 3 || ok == nullptr) sys::headless::PushQuit();
        else gametest::ClickOn(ok);
    });
    F85_KRAJ->Show();
    ui::Application().ProcessMessages();
    sys::headless::SetIdleHook(nullptr);
    EXPECT_EQ(boxes.size(), 1u);
    // Shows that the application is still running, so the failed activation did not bring it down.
    EXPECT_FALSE(ui::Application().Terminated());
}

}  // namespace
