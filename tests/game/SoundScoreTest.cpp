// Sound effects, the busy wait and the score events.
#include <filesystem>
#include <functional>
#include <string>

#include "app/ProgramEntry.h"
#include "battle/SoundScore.h"
#include "battle/U1_GLAVNI.h"
#include "rtl/Paths.h"
#include "tests/game/support/BattleFixture.h"
#include "ui/StdCtrls.h"

namespace {

// This is 24 * 60 * 60 * 1000, so MsPerDay - 300 is a clock time 300 ms before midnight.
constexpr std::uint32_t MsPerDay = 86400000;

class SoundScoreTest : public battletest::BattleFixture {
protected:
    // Runs f and returns how far TickMs moved meanwhile. The tests compare the result for
    // equality, down to 0 and 1 ms, so they need a clock that moves by the waits in f and not by
    // the time its code takes.
    std::uint64_t TimeOf(const std::function<void()>& f) {
        const std::uint64_t t0 = sys::TickMs();
        f();
        return sys::TickMs() - t0;
    }
};

TEST_F(SoundScoreTest, EachCodePlaysItsWaveFromTheGameFolder) {
    struct Case {
        int code;
        const char* file;  // "" = plays nothing
    };
    // Mostly the two ends of each run of codes that share a wave: 20 and 49 both give SIR10.WAV,
    // and 50 starts SIR20.WAV. A limit that is off by one shows up at one of these ends.
    const Case cases[] = {
        {0, ""},              {1, ""},
        {2, "SIR10.WAV"},     {9, "SIR10.WAV"},      {10, "SIR_SON.WAV"},  {19, "SIR_SON.WAV"},
        {20, "SIR10.WAV"},    {49, "SIR10.WAV"},     {50, "SIR20.WAV"},    {59, "SIR20.WAV"},
        {60, "SIR30.WAV"},    {79, "SIR30.WAV"},     {80, "SIR_AV.WAV"},   {89, "SIR_AV.WAV"},
        {90, "SIR10.WAV"},    {99, "SIR10.WAV"},     {100, ""},            {101, ""},
        {102, "BUM_FRCO.WAV"}, {109, "BUM_FRCO.WAV"}, {110, "BUM_SUB.WAV"}, {119, "BUM_SUB.WAV"},
        {120, "BUM_FRCO.WAV"}, {130, "BUM_FRCO.WAV"}, {131, ""},           {139, ""},
        {140, "BUM_DE.WAV"},  {149, "BUM_DE.WAV"},   {150, "BUM_CR.WAV"},  {159, "BUM_CR.WAV"},
        {160, "BUM_BB.WAV"},  {169, "BUM_BB.WAV"},   {170, "BUM_AV.WAV"},  {189, "BUM_AV.WAV"},
        {190, "BUM_FRCO.WAV"}, {199, "BUM_FRCO.WAV"}, {200, "BUM_ART.WAV"}, {209, "BUM_ART.WAV"},
        {210, ""},            {249, ""},             {250, "POTOP.WAV"},   {251, ""},
        {252, ""},            {253, "1CLICK.wav"},   {254, "1CLICK.wav"},  {255, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Without this the sounds of earlier rows would still be listed, and both the silent rows
        // and the size check of 1 would fail.
        sys::headless::ClearRecords();
        PlaySfx(static_cast<Byte>(c.code));
        const auto& played = sys::headless::PlayedSounds();
        if (*c.file == '\0') {
            EXPECT_TRUE(played.empty());
            continue;
        }
        ASSERT_EQ(played.size(), 1u);
        // The recorded name is compared as text, backslashes and letter case included. ResolvePath
        // must then lead from it to a real file, so the waves have to be present under GameDir.
        EXPECT_EQ(played[0], GameDir + "\\EFF\\" + c.file);
        EXPECT_TRUE(std::filesystem::is_regular_file(rtl::ResolvePath(played[0]))) << played[0];
    }
}

TEST_F(SoundScoreTest, AttackSoundsWaitOnlyInTheFinalBuild) {
    struct Case {
        int code;
        bool final;
        std::uint64_t waited;  // Delay(500) and Delay(220) each end 15 ms early
    };
    // Codes 170 to 189 wait 500 - 15 = 485 ms and codes 110 to 119 wait 220 - 15 = 205 ms. The
    // rows 169, 190, 109 and 120 sit just outside those runs and must not wait.
    const Case cases[] = {
        {170, true, 485}, {175, true, 485}, {189, true, 485}, {110, true, 205}, {115, true, 205},
        {119, true, 205}, {169, true, 0},   {190, true, 0},   {109, true, 0},   {120, true, 0},
        {251, true, 0},   {252, true, 0},   {253, true, 0},   {175, false, 0},  {115, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GFINALE = c.final;
        EXPECT_EQ(TimeOf([&] { PlaySfx(static_cast<Byte>(c.code)); }), c.waited);
    }
}

TEST_F(SoundScoreTest, DelayEndsFifteenMillisecondsEarly) {
    // The wait is ms - 15 but never below 0: 16 gives 1 and 1000 gives 985, while -5, 0 and 15
    // return without moving the clock.
    const std::pair<Integer, std::uint64_t> cases[] = {{-5, 0}, {0, 0}, {15, 0}, {16, 1}, {1000, 985}};
    for (const auto& [ms, waited] : cases) {
        SCOPED_TRACE(ms);
        EXPECT_EQ(TimeOf([&] { Delay(ms); }), waited);
    }
}

TEST_F(SoundScoreTest, DelayOverMidnightLastsAsLongAsAnyOther) {
    // Of the 985 ms waited, 300 pass before midnight and 685 after it. A Delay that compared times
    // of day without allowing for the wrap to 0 would not end on time.
    sys::headless::SetTime(MsPerDay - 300);
    EXPECT_EQ(TimeOf([] { Delay(1000); }), 985u);
    EXPECT_EQ(sys::MsSinceMidnight(), 685u);
}

TEST_F(SoundScoreTest, DelayDropsTheClicksThatCameMeanwhile) {
    // The click is already queued when Delay starts and must be gone when it returns, so that code
    // running after the wait does not act on it.
    sys::headless::PushClick(100, 100);
    Delay(100);
    EXPECT_EQ(sys::headless::PendingEvents(), 0u);
}

TEST_F(SoundScoreTest, ScoreEventsByPriceRoundHalvesToEven) {
    struct Case {
        int event;
        int cls;          // price in brackets
        int objective;    // Type of objective 1
        Integer points;   // change of ProductionPoints
        int score;        // change of MissionScore
    };
    // The rows fit 14% of the price for the points and 10% for the score. Event 30 adds both;
    // event 40 takes the points away and leaves the score alone. Events 10, 20 and 50 give fixed
    // amounts here, and 0 and 99 change nothing.
    const Case cases[] = {
        {30, 50, 1, 10, 8},     // Light Cruiser (75): 10.5 -> 10, 7.5 -> 8
        {30, 50, 5, 10, 0},     // objective 5 scores no sinkings
        {40, 50, 1, -10, 0},
        {30, 70, 1, 18, 12},    // Light Air. Carrier (125): 17.5 -> 18, 12.5 -> 12
        {40, 70, 1, -18, 0},
        {30, 2, 1, 4, 2},       // Light Transporter (25): 3.5 -> 4, 2.5 -> 2
        {30, 40, 1, 6, 4},      // (45): 6.3 -> 6, 4.5 -> 4
        {30, 46, 1, 8, 6},      // (55): 7.7 -> 8, 5.5 -> 6
        {30, 48, 1, 9, 6},      // (62): 8.68 -> 9, 6.2 -> 6
        {30, 72, 1, 17, 12},    // (118): 16.52 -> 17, 11.8 -> 12
        {30, 106, 1, 5, 4},     // Heavy Port Artillery (35): 4.9 -> 5, 3.5 -> 4
        {10, 0, 1, 30, 0},
        {20, 0, 1, 15, 8},
        {50, 0, 1, 20, 0},
        {0, 50, 1, 0, 0},
        {99, 50, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.event << " class " << c.cls);
        Objectives[1].Type = static_cast<Byte>(c.objective);
        // AddScore changes both totals in place, so they are set again for each row. Starting
        // above zero shows that an event adds to a total and does not overwrite it.
        ProductionPoints = 100;
        MissionScore = 20;
        AddScore(static_cast<Byte>(c.event), static_cast<Byte>(c.cls));
        EXPECT_EQ(ProductionPoints, 100 + c.points);
        EXPECT_EQ(MissionScore, 20 + c.score);
    }
}

TEST_F(SoundScoreTest, MissionEndScoresResultTurnsLeftAndDifficulty) {
    struct Case {
        // For types 1, 3 and 5 the turns left run up to the threshold of the result reached: major
        // for 3, victory for 2, minor for 1. For types 2 and 4 they run up to turnLimit.
        int type, major, victory, minor, turnLimit;
        // Results 1, 2 and 3 are worth 100, 300 and 500; 0 and 100 add nothing. Difficulty 3 adds
        // 50, 2 leaves the score as it is and 1 takes 50 off.
        int turn, result, difficulty;
        // MissionScore as a whole before and after the call, not the change.
        int before, after;
    };
    const Case cases[] = {
        // Won in turn 10 against thresholds 8/12/16: two turns left at 25 each.
        {1, 8, 12, 16, 0, 10, 2, 3, 0, 300 + 50 + 50},
        // Thresholds from 47 up count each turn once; the major threshold decides.
        {1, 50, 60, 70, 0, 55, 2, 3, 0, 300 + 5 + 50},
        {1, 46, 60, 70, 0, 55, 2, 3, 0, 300 + 5 * 25 + 50},
        {1, 47, 60, 70, 0, 55, 2, 3, 0, 300 + 5 + 50},
        {1, 8, 12, 16, 0, 10, 1, 2, 0, 100 + 6 * 25},
        {3, 8, 12, 16, 0, 5, 3, 2, 0, 500 + 3 * 25},
        {5, 8, 12, 16, 0, 8, 3, 2, 7, 7 + 500},
        {2, 4, 3, 2, 20, 12, 3, 2, 0, 500 + 8 * 25},
        {4, 4, 3, 2, 20, 12, 1, 2, 0, 100 + 8 * 25},
        {2, 4, 3, 2, 20, 12, 0, 2, 10, 10},   // a defeat has no turns left
        {0, 8, 12, 16, 20, 5, 2, 2, 0, 300},  // no turn thresholds
        {6, 8, 12, 16, 20, 5, 1, 2, 0, 100},
        // Past the threshold or the limit: no turns left, never a negative count.
        {1, 8, 12, 16, 0, 15, 2, 2, 0, 300},
        {2, 4, 3, 2, 10, 14, 2, 2, 0, 300},
        // Difficulty applies to every result; CADET takes 50 only from 50 up.
        {1, 8, 12, 16, 0, 5, 100, 1, 40, 40},
        {1, 8, 12, 16, 0, 5, 100, 1, 70, 20},
        {1, 8, 12, 16, 0, 5, 0, 1, 50, 0},
        {1, 8, 12, 16, 0, 5, 0, 3, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " turn " << c.turn << " result "
                                        << c.result << " difficulty " << c.difficulty);
        TObjectiveRec& o = Objectives[1];
        o.Type = static_cast<Byte>(c.type);
        o.MajorVictory = static_cast<Byte>(c.major);
        o.Victory = static_cast<Byte>(c.victory);
        o.MinorVictory = static_cast<Byte>(c.minor);
        o.TurnLimit = static_cast<Byte>(c.turnLimit);
        GVREME = static_cast<Word>(c.turn);
        MissionResult = static_cast<Byte>(c.result);
        Difficulty = static_cast<Byte>(c.difficulty);
        MissionScore = static_cast<Word>(c.before);
        // An arbitrary value that must come through unchanged: the end of a mission touches the
        // score and not the points.
        ProductionPoints = 33;
        AddScore(100, 0);
        EXPECT_EQ(MissionScore, c.after);
        EXPECT_EQ(ProductionPoints, 33);
    }
}

TEST_F(SoundScoreTest, EveryEventShowsPointsAndScoreOnTheBattleScreen) {
    ui::Application().Reset();
    RegisterGameForms();
    ui::Application().CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    ProductionPoints = 5;
    MissionScore = 3;
    // Class 50 costs 75, and 10.5 rounds to 10. The points may go below zero, and the label shows
    // the sign.
    AddScore(40, 50);  // 5 - 10
    EXPECT_EQ(Form1->LBpare->Caption(), "PP:-5");
    EXPECT_EQ(Form1->LbSKOR->Caption(), "BOD:3");
    ProductionPoints = 1234;
    // The highest value a Word holds, so the label has to print it as an unsigned number.
    MissionScore = 65535;
    AddScore(77, 0);  // unknown events refresh the labels too
    EXPECT_EQ(Form1->LBpare->Caption(), "PP:1234");
    EXPECT_EQ(Form1->LbSKOR->Caption(), "BOD:65535");
    ui::Application().Reset();
    ASSERT_EQ(Form1, nullptr);
    // Event 10 is worth 30 points, hence 1264. With Form1 null AddScore must skip the labels but
    // still do the sum.
    AddScore(10, 0);  // no battle screen: only the points change
    EXPECT_EQ(ProductionPoints, 1264);
}

}  // namespace
