// The hall of fame: score files, insertion, ranks, rank names and the score-table screen. The
// faults at the disk while a score is written are in DiskFaultTest.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/ProgramEntry.h"
#include "battle/Sprites.h"
#include "app/StartUp.h"
#include "campaign/U00_MENI.h"
#include "campaign/U88_SKOR.h"
#include "rtl/Errors.h"
#include "rtl/Paths.h"
#include "rtl/RecordFile.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "tests/game/support/GameFolderFixture.h"
#include "tests/rtl/TempDir.h"
#include "ui/Application.h"

namespace {

// A row as a test writes it into a table.
TScoreRec Row(Word score, Byte nation = 1, Byte rank = 20, const char* name = "Nelson") {
    // Index 7 and Mode 2 are fixed, so a row put into table 1 or 3 still says Mode 2. The medal
    // counts are not set here; a test that needs medals sets them on the returned row.
    TScoreRec r;
    r.PlayerName = name;
    r.Nation = nation;
    r.Index = 7;
    r.MissionName = "Convoy to the North Cape";
    r.Mode = 2;
    r.Score = score;
    r.Rank = rank;
    return r;
}

std::vector<std::uint8_t> FileOf(const std::vector<TScoreRec>& rows) {
    // Records stand back to back with no header, so the file is exactly as long as the rows given.
    // Fewer than fifteen rows make a short table.
    std::vector<std::uint8_t> data(rows.size() * ScoreRecSize);
    for (std::size_t k = 0; k < rows.size(); ++k) StoreScoreRec(rows[k], data.data() + k * ScoreRecSize);
    return data;
}

std::vector<Word> TableScores() {
    std::vector<Word> s;
    // The table counts from row 1, not 0. This reads the table in memory, so a test calls
    // LoadScoreTable first to see what is on disk.
    for (Byte k = 1; k <= ScoreRowCount; ++k) s.push_back(ScoreTable[k].Score);
    return s;
}

// A game folder of its own (score files come and go) with the committed rank names.
class ScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        sys::Init(sys::Backend::Headless);
        ResetMissionState();
        ResetCampaignState();
        // Ports, objectives and the enemy force feed the mission maximum, and through it the rank.
        // A port left over from another test would shift the expected numbers.
        Ports.fill(TPortRec{});
        Objectives.fill(TObjectiveRec{});
        GameDir = dir_.path();
        // BAZE must exist before the copy, because copying a directory creates only its last
        // level.
        dir_.MakeDir("BAZE");
        std::filesystem::copy(std::string(IRONWAKE_SOURCE_DIR) + "/data/BAZE/RANK", dir_ / "BAZE/RANK");
        GameType = 2;
        PlayerNation = 1;
    }
    void PutTable(Byte mode, const std::vector<TScoreRec>& rows) {
        // Replaces the file of one mode and leaves the table in memory as it was. Rows go out in
        // the order given; nothing sorts them.
        rtl::WriteWholeFile(ScoreFileName(mode), FileOf(rows));
    }
    // Fifteen rows of scores 1500, 1400, ..., 100.
    void PutFullTable(Byte mode) {
        std::vector<TScoreRec> rows;
        for (Word k = 1; k <= 15; ++k) rows.push_back(Row(static_cast<Word>(1600 - 100 * k)));
        PutTable(mode, rows);
    }
    rtltest::TempDir dir_;
};

TEST(ScoreRecord, FieldsStandAtTheirOffsets) {
    TScoreRec r;
    r.PlayerName = "Cunningham";
    r.Nation = 3;
    r.Index = 0xA5;
    r.MissionName = "Battle of Cape Matapan";
    r.Mode = 2;
    r.Score = 0x1234;
    r.MajorMedals = 4;
    r.VictoryMedals = 5;
    r.MinorMedals = 6;
    r.Rank = 17;
    std::uint8_t b[ScoreRecSize];
    // The 0xEE filling shows any checked byte the store leaves alone. Byte 45, for instance, has
    // to be written as 0.
    std::fill(std::begin(b), std::end(b), 0xEE);
    StoreScoreRec(r, b);
    // A text is a length byte followed by its characters. The player's name takes bytes 0 to 15,
    // so 15 characters fit, and the mission's name takes 18 to 43, so 25 fit. The score is stored
    // low byte first: 0x1234 gives 0x34, 0x12.
    EXPECT_EQ(b[0], 10);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 1), 10), "Cunningham");
    EXPECT_EQ(b[16], 3);
    EXPECT_EQ(b[17], 0xA5);
    EXPECT_EQ(b[18], 22);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 19), 22), "Battle of Cape Matapan");
    EXPECT_EQ(b[44], 2);
    EXPECT_EQ(b[45], 0);
    EXPECT_EQ(b[46], 0x34);
    EXPECT_EQ(b[47], 0x12);
    EXPECT_EQ(b[48], 4);
    EXPECT_EQ(b[49], 5);
    EXPECT_EQ(b[50], 6);
    EXPECT_EQ(b[51], 17);

    TScoreRec back;
    LoadScoreRec(b, back);
    EXPECT_EQ(back.PlayerName, "Cunningham");
    EXPECT_EQ(back.MissionName, "Battle of Cape Matapan");
    EXPECT_EQ(back.Nation, 3);
    EXPECT_EQ(back.Index, 0xA5);
    EXPECT_EQ(back.Mode, 2);
    EXPECT_EQ(back.Score, 0x1234);
    EXPECT_EQ(back.MajorMedals, 4);
    EXPECT_EQ(back.VictoryMedals, 5);
    EXPECT_EQ(back.MinorMedals, 6);
    EXPECT_EQ(back.Rank, 17);

    // A length byte beyond the field reads as the whole field.
    b[0] = 200;
    LoadScoreRec(b, back);
    // Only the size is compared: the name written was 10 characters long, and what stands in the
    // last five bytes of the field is not part of the check.
    EXPECT_EQ(back.PlayerName.size(), 15u);
}

TEST_F(ScoreTest, MissingOrShortTableReadsEmptyAndIsCreatedByTheFirstScore) {
    // Missing: every row empty, any positive score enters at row 1, reading creates nothing.
    LoadScoreTable(2);
    EXPECT_EQ(TableScores(), std::vector<Word>(15, 0));
    // A score enters above a row that is strictly lower, so 0 finds no place even in an empty
    // table.
    EXPECT_EQ(ScoreTablePosition(0), 0);
    EXPECT_EQ(ScoreTablePosition(1), 1);
    // Both spellings are checked because they are two different files where the file system tells
    // upper from lower case.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "BAZE/SK2.OBJ"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "BAZE/sk2.OBJ"));

    // Short: the rows present, then empty rows; a cut-off record counts as missing.
    std::vector<std::uint8_t> data = FileOf({Row(900), Row(800), Row(700)});
    // Thirty bytes are less than one record, so row 4 must come out empty and the next positive
    // score must land there.
    data.resize(data.size() + 30, 0x55);
    rtl::WriteWholeFile(ScoreFileName(2), data);
    LoadScoreTable(2);
    EXPECT_EQ(TableScores(), (std::vector<Word>{900, 800, 700, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ScoreTable[4].Mode, 0);
    EXPECT_EQ(ScoreTablePosition(1), 4);

    // The first score into a missing table writes a whole table.
    GameType = 1;
    // InsertScore gets only the mode and the name. The score and the other fields of the row come
    // from the global mission state, which therefore has to be set first.
    MissionScore = 321;
    InsertScore(1, "Raeder");
    const std::string written = dir_ / "BAZE/sk1.OBJ";
    ASSERT_TRUE(std::filesystem::exists(written));
    EXPECT_EQ(std::filesystem::file_size(written), 15u * ScoreRecSize);
    LoadScoreTable(1);
    EXPECT_EQ(ScoreTable[1].PlayerName, "Raeder");
    EXPECT_EQ(ScoreTable[1].Score, 321);
    EXPECT_EQ(ScoreTable[1].Mode, 1);
    EXPECT_EQ(ScoreTable[2].Mode, 0);
}

// A damaged table names nations and ranks that do not exist: they read as none, and every
// other field of the row stays as stored.
TEST_F(ScoreTest, DamagedNationAndRankReadAsNone) {
    // Nations run from 1 to 4 and ranks from 1 to 28. Each field is judged by itself: {255, 1}
    // loses its nation and keeps rank 1, {1, 29} keeps its nation and loses the rank, and {4, 28}
    // at the upper ends stays whole.
    std::vector<TScoreRec> rows = {Row(900, 7, 200), Row(800, 0, 0), Row(700, 4, 28), Row(600, 255, 1),
                                   Row(500, 1, 29)};
    rows[0].MajorMedals = 2;
    PutTable(2, rows);
    LoadScoreTable(2);
    const struct { Byte nation, rank; } expected[] = {{0, 0}, {0, 0}, {4, 28}, {0, 1}, {1, 0}};
    for (Byte k = 1; k <= 5; ++k) {
        SCOPED_TRACE(static_cast<int>(k));
        EXPECT_EQ(ScoreTable[k].Nation, expected[k - 1].nation);
        EXPECT_EQ(ScoreTable[k].Rank, expected[k - 1].rank);
        EXPECT_EQ(ScoreTable[k].Score, rows[k - 1].Score);
        EXPECT_EQ(ScoreTable[k].Mode, 2);
        EXPECT_EQ(ScoreTable[k].PlayerName, "Nelson");
    }
    EXPECT_EQ(ScoreTable[1].MajorMedals, 2);
}

// One insertion into the full table. The position counts from 1, and the last field is the whole
// score column as read back from the file.
struct InsertCase {
    const char* what;
    Word score;
    Byte position;                // 0: does not enter
    std::vector<Word> afterwards;
};

TEST_F(ScoreTest, NewScoreGoesAboveTheFirstLowerRow) {
    const std::vector<Word> full = {1500, 1400, 1300, 1200, 1100, 1000, 900, 800,
                                    700,  600,  500,  400,  300,  200,  100};
    const InsertCase cases[] = {
        {"top: every row moves down, the last one drops out", 2000, 1,
         {2000, 1500, 1400, 1300, 1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
        {"equal to row 3: the older row stays above", 1300, 4,
         {1500, 1400, 1300, 1300, 1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
        {"between rows 14 and 15: row 15 is replaced", 150, 15,
         {1500, 1400, 1300, 1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 150}},
        {"equal to the last row", 100, 0, full},
        {"below every row", 50, 0, full},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is written anew for each case, so an earlier insertion does not carry over.
        PutFullTable(2);
        MissionScore = c.score;
        // The position is asked for before the test loads the table, so it has to follow the file
        // just written. With the rows left in memory by the first case, 2000, 1500, 1400, 1300,
        // 1200 and so on, the score 1300 would get 5 instead of 4.
        EXPECT_EQ(ScoreTablePosition(c.score), c.position);
        // Called for position 0 too: a score that does not enter must leave the file's rows as
        // they were. The reload after it makes the checks look at the disk, not at memory.
        InsertScore(2, "Doenitz");
        LoadScoreTable(2);
        EXPECT_EQ(TableScores(), c.afterwards);
        if (c.position > 0) {
            EXPECT_EQ(ScoreTable[c.position].PlayerName, "Doenitz");
        }
        // The names tell what the scores cannot. With two rows of 1300, only the name shows that
        // the new one is row 4 and the older one is still row 3.
        for (Byte k = 1; k <= ScoreRowCount; ++k)
            if (k != c.position) {
                EXPECT_EQ(ScoreTable[k].PlayerName, "Nelson") << "row " << int(k);
            }
    }
}

TEST_F(ScoreTest, MissionRowTakesTheScenarioResultAndRank) {
    // Results 1, 2 and 3 give one minor, one victory and one major medal; result 0 gives none.
    struct { Byte result; Byte major, victory, minor; } cases[] = {
        {0, 0, 0, 0}, {1, 0, 0, 1}, {2, 0, 1, 0}, {3, 1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.result));
        // The table is removed so that the new row is row 1 in each pass. Otherwise the equal
        // score of 599 would go below the row of the first pass, and the checks would read that
        // old row.
        std::filesystem::remove(rtl::ResolvePath(ScoreFileName(2)));
        GameType = 2;
        PlayerNation = 4;
        CurrentScenario.Index = 42;
        CurrentScenario.Name = "Raid on the Indian Ocean";
        MissionResult = c.result;
        EnemyForceValue = 1429;  // maximum 650
        MissionScore = 599;
        InsertScore(2, "Yamamoto");
        LoadScoreTable(2);
        const TScoreRec& r = ScoreTable[1];
        EXPECT_EQ(r.Nation, 4);
        EXPECT_EQ(r.Index, 42);
        EXPECT_EQ(r.MissionName, "Raid on the Indian Ocean");
        EXPECT_EQ(r.Mode, 2);
        EXPECT_EQ(r.Score, 599);
        EXPECT_EQ(r.MajorMedals, c.major);
        EXPECT_EQ(r.VictoryMedals, c.victory);
        EXPECT_EQ(r.MinorMedals, c.minor);
        // The thresholds of a 650 maximum are 50 apart. A score of 599 reaches eleven of them, and
        // 28 - 11 = 17.
        EXPECT_EQ(r.Rank, 17);
    }
}

TEST_F(ScoreTest, CampaignRowCountsTheMedalsOfEveryMission) {
    GameType = 3;
    PlayerNation = 2;
    // The row keeps only the low byte of the campaign's index: 0x0103 is stored as 3.
    CampaignState.CampaignIndex = 0x0103;
    CampaignState.Name = "Atlantic 1941";
    CampaignState.CampaignScore = 1900;
    // The result 100 stands for no medal but still counts as above 0, so its maximum goes into the
    // sum: four missions of 700, without the one of result 0.
    const Byte results[] = {3, 1, 3, 0, 100};
    for (Integer m = 1; m <= 5; ++m) {
        CampaignState.Missions[m].Result = results[m - 1];
        CampaignState.Missions[m].MaxScore = 700;
    }
    MissionScore = 5;  // the last mission's score is not the campaign's
    InsertScore(3, "Luetjens");
    LoadScoreTable(3);
    const TScoreRec& r = ScoreTable[1];
    EXPECT_EQ(r.Mode, 3);
    EXPECT_EQ(r.Index, 3);
    EXPECT_EQ(r.MissionName, "Atlantic 1941");
    EXPECT_EQ(r.Score, 1900);
    EXPECT_EQ(r.MajorMedals, 2);
    EXPECT_EQ(r.VictoryMedals, 0);
    EXPECT_EQ(r.MinorMedals, 1);
    // Every mission with a result above 0 counts its maximum: 2800, steps of 100.
    EXPECT_EQ(r.Rank, 9);
}

TEST(ScoreNames, StoredNameIsPrintableAsciiOfAtMost15) {
    // Characters outside printable ASCII are dropped first and the rest is cut to 15. Each umlaut
    // is two bytes here, so cutting first would leave only "Kpt'n Mller" of the last name. Its
    // literal is split after \xbc because the d and e that follow would be read as more hex
    // digits.
    const struct { const char* typed; const char* stored; } cases[] = {
        {"", ""},
        {"Player 1", "Player 1"},
        {"Abcdefghijklmno", "Abcdefghijklmno"},
        {"Abcdefghijklmnop", "Abcdefghijklmno"},
        {"Tab\there\x01", "Tabhere"},
        {"K\xc3\xa4pt'n M\xc3\xbcller-L\xc3\xbc" "denscheidt", "Kpt'n Mller-Lde"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ScoreTableName(c.typed), c.stored);
    }
}

// The maximum is 550, plus 8 for each counted port, plus 7 percent of the enemy force. Ports 1, 2
// and 5 count here, which makes 574, and a force of 1000 adds 70 for 644. Halves round to the even
// number: 3.5 becomes 4, 10.5 becomes 10.
TEST_F(ScoreTest, MissionMaximumCountsMinorComputerPortsAndEnemyForce) {
    // Three minor computer ports count; a major computer port and a minor player port do not.
    const Byte owner[] = {2, 2, 1, 2, 2}, kind[] = {2, 2, 2, 1, 2};
    Ports[0].X = 5;
    for (Integer i = 1; i <= 5; ++i) {
        Ports[i].StartOwner = owner[i - 1];
        Ports[i].Owner = 1;  // taken since: the owner at map load counts
        Ports[i].Kind = kind[i - 1];
    }
    const struct { Byte objective; Word force; Word max; } cases[] = {
        {1, 1000, 644}, {5, 1000, 574}, {1, 50, 578} /* 3.5 -> 4 */, {1, 150, 584} /* 10.5 -> 10 */,
        {1, 0, 574}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.force);
        Objectives[1].Type = c.objective;
        // Set again in each pass, because computing the maximum can change it.
        EnemyForceValue = c.force;
        EXPECT_EQ(MissionMaxScore(), c.max);
        // With objective 5 the force is not just left out of the sum: the call also sets the
        // global to 0, so asking for the maximum changes the state.
        if (c.objective == 5) {
            EXPECT_EQ(EnemyForceValue, 0);
        }
    }
}

TEST_F(ScoreTest, MissionRankClimbsInThirteenthsOfTheMaximum) {
    EnemyForceValue = 1429;  // 550 + 100 = 650: thresholds 50, 100, ..., 600
    ASSERT_EQ(MissionMaxScore(), 650);
    // The rank is 28 less the number of thresholds reached. There are twelve, so a mission alone
    // never gives better than 16, even at the highest Word. The pairs 49/50, 99/100 and 599/600
    // stand on either side of a threshold.
    const struct { Word score; Byte rank; } cases[] = {
        {0, 28}, {49, 28}, {50, 27}, {99, 27}, {100, 26}, {550, 17}, {599, 17}, {600, 16}, {65535, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        MissionScore = c.score;
        EXPECT_EQ(MissionRank(), c.rank);
    }
}

// Maxima that do not divide evenly: each threshold is rounded, not cut.
TEST_F(ScoreTest, LadderThresholdsAreRoundedFractions) {
    EnemyForceValue = 1343;  // 550 + 94 = 644: the first thirteenth is 49.5 -> 50, the second 99.1 -> 99
    ASSERT_EQ(MissionMaxScore(), 644);
    // Score 49 would already be rank 27 if 49.5 were cut. Score 99 would still be 27 if the second
    // threshold were twice the rounded first, 100. So each threshold is rounded from its own
    // fraction of the maximum.
    const struct { Word score; Byte rank; } missions[] = {{49, 28}, {50, 27}, {98, 27}, {99, 26}};
    for (const auto& c : missions) {
        SCOPED_TRACE(c.score);
        MissionScore = c.score;
        EXPECT_EQ(MissionRank(), c.rank);
    }
    // One won mission of 650: the third 28th is 69.6 -> 70, the fourth 92.9 -> 93.
    CampaignState.Missions[1] = {2, 600, 650};
    // Cut thresholds would be 69 and 92, so these two scores would each rank one better. Reaching
    // three thresholds gives 28 - 3 = 25, reaching four gives 24.
    const struct { Word score; Byte rank; } campaigns[] = {{69, 26}, {70, 25}, {92, 25}, {93, 24}};
    for (const auto& c : campaigns) {
        SCOPED_TRACE(c.score);
        CampaignState.CampaignScore = c.score;
        EXPECT_EQ(CampaignRank(), c.rank);
    }
}

TEST_F(ScoreTest, CampaignRankClimbsInTwentyEighthsAndTheTopGetsRankOne) {
    // Two won missions of 1400 make 2800: thresholds 100, 200, ..., 2700. A lost mission's
    // maximum does not count.
    CampaignState.Missions[1] = {3, 1300, 1400};
    CampaignState.Missions[2] = {1, 900, 1400};
    CampaignState.Missions[3] = {0, 0, 9999};
    // There are 27 thresholds here, so the top is 28 - 27 = 1. The score compared is
    // CampaignScore, not the sum of the missions' own scores, which stays the same in all cases.
    const struct { Word score; Byte rank; } cases[] = {
        {0, 28}, {99, 28}, {100, 27}, {1400, 14}, {2699, 2}, {2700, 1}, {2800, 1}, {65535, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        CampaignState.CampaignScore = c.score;
        EXPECT_EQ(CampaignRank(), c.rank);
    }
    // No mission won: rank 28 whatever the score.
    CampaignState.Missions[1].Result = 0;
    CampaignState.Missions[2].Result = 0;
    CampaignState.CampaignScore = 5000;
    // With a maximum of 0 all thresholds would be 0 and any score would pass them, giving rank 1.
    // The empty campaign therefore needs an answer of its own.
    EXPECT_EQ(CampaignRank(), 28);
}

TEST_F(ScoreTest, EveryNationNamesAll28Ranks) {
    // The RANK column runs from x 680 to the screen's edge; long names are drawn at size 9.
    ui::TBitmap scratch(10, 10);
    // The bitmap can be tiny because its canvas only measures text; nothing is drawn on it.
    ui::TCanvas& c = scratch.Canvas();
    c.Font.Name = "TIMES NEW ROMAN";
    c.Font.Style = ui::fsBold;
    for (Byte nation = 1; nation <= 4; ++nation) {
        std::set<std::string> names;
        for (Byte rank = 1; rank <= 28; ++rank) {
            SCOPED_TRACE(std::to_string(nation) + "/" + std::to_string(rank));
            const std::string name = RankName(nation, rank);
            EXPECT_FALSE(name.empty());
            EXPECT_LE(name.size(), 23u);
            EXPECT_NE(name.front(), ' ');
            EXPECT_NE(name.back(), ' ');
            // The same choice of size as on the screen: above 15 characters 9, otherwise 10. The
            // name then has 118 pixels, from x 680 to two short of the edge at 800.
            c.Font.SetSize(name.size() > 15 ? 9 : 10);
            EXPECT_LE(c.TextWidth(name), 800 - 680 - 2) << name;
            names.insert(name);
        }
        // The set drops duplicates, so 28 entries mean that no two ranks of a nation share a name.
        EXPECT_EQ(names.size(), 28u) << "nation " << int(nation);
        EXPECT_EQ(RankName(nation, 29), "");
    }
}

TEST_F(ScoreTest, RankNameReadsItsColumnsInAnyLineOrder) {
    // The nation's number starts the file name, and 9 is used because no real nation has it. The
    // rank stands in the first two columns and the name starts at the ninth. Spaces around the
    // name are dropped, it is cut to 23 characters, and both line endings and blank lines are
    // accepted.
    dir_.Put("BAZE/RANK/9RANK.TXT",
             "12 .... Kapitaen zur See\r\n"
             " 3 ....    Konteradmiral    \r\n"
             "\r\n"
             "27 .... Abcdefghijklmnopqrstuvwxyz and more\n"
             " 5 .... Short\n");
    const struct { Byte rank; const char* name; } cases[] = {
        {12, "Kapitaen zur See"}, {3, "Konteradmiral"}, {27, "Abcdefghijklmnopqrstuvw"},
        {5, "Short"}, {4, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.rank));
        EXPECT_EQ(RankName(9, c.rank), c.name);
    }
    // A rank without a line gives an empty name, but a nation without a file raises an error.
    EXPECT_THROW(RankName(8, 1), rtl::EInOutError);
}

TEST_F(ScoreTest, ClearingWritesThreeEmptyTables) {
    // Only table 2 exists beforehand, so clearing has to create the files of tables 1 and 3 as
    // well as empty this one.
    PutFullTable(2);
    ClearScoreTables();
    for (Byte mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE(int(mode));
        const std::vector<std::uint8_t> data = rtl::ReadWholeFile(ScoreFileName(mode));
        EXPECT_EQ(data, std::vector<std::uint8_t>(15 * ScoreRecSize, 0));
    }
}

// ---- The screen ----

using gametest::ClickOn;
using gametest::OutDir;
using gametest::ScreenAt;

constexpr std::uint32_t Silver = ui::ColorToPixel(ui::clSilver);

// Columns [left, right) of the pixels in the box that are not silver; {0, 0} when none.
std::pair<int, int> InkColumns(int x0, int y0, int x1, int y1) {
    // The bounds start crossed over, left at the box's right edge and right at its left. They stay
    // so when no pixel differs, which the last line turns into {0, 0}.
    int left = x1, right = x0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (ScreenAt(x, y) != Silver) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
    return left < right ? std::make_pair(left, right) : std::make_pair(0, 0);
}

// Width of the ink of a text in Times bold at a size, drawn on silver.
int TextInkWidth(const std::string& text, int size) {
    ui::TBitmap b(200, 40);
    ui::TCanvas& c = b.Canvas();
    c.Brush.Color = ui::clSilver;
    // The fill has to come before the brush is set to clear, since it paints with that brush. The
    // clear brush then lets the text go over the silver without a box of its own.
    c.FillRect(ui::Rect(0, 0, 200, 40));
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Font.Name = "Times New Roman";
    c.Font.Style = ui::fsBold;
    c.Font.SetSize(size);
    c.TextOut(5, 5, text);
    int left = 200, right = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (b.Pixels().Row(y)[x] != Silver) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
    // The text must leave some ink and fit in the 195 pixels right of its start. Without ink the
    // result would be -200.
    return right - left;
}

// The screen over a copy of the real game folder's pictures and a score folder of its own.
class ScoreScreenTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        ui::Application().Reset();
        RegisterGameForms();
        // The sprites are loaded from the real folder, then the pictures are copied. GameDir must
        // point back to the test's own folder before a test writes, or score tables and damaged
        // pictures would land in the real one.
        GameDir = IRONWAKE_GAME_DIR;
        LoadSprites();
        std::filesystem::copy(std::string(IRONWAKE_GAME_DIR) + "/BMP", dir_ / "BMP",
                              std::filesystem::copy_options::recursive);
        GameDir = dir_.path();
        FontScale = 1.0;
        GFINALE = true;
    }
    void TearDown() override {
        // A hook holds references to a test's local variables. It is taken off here too, in case
        // the test ended before doing so itself.
        sys::headless::SetIdleHook(nullptr);
        ui::Application().Reset();
    }
    void ShowScores(Byte mode) {
        ui::Application().CreateForm(F88_SKOR);
        // The mode is set before the form is shown, so that the first paint already draws that
        // table.
        ScoreTableShown = mode;
        F88_SKOR->Show();
        ui::Application().ProcessMessages();
    }
    // The first columns of the background row y (screen) as each nation's picture has them.
    Byte BackgroundNation() {
        static const char* const files[] = {"GOTOVUSA", "GOTOVSCHAR", "GOTOVENG", "GOTOVJAPAN"};
        Byte found = 0;
        for (Byte n = 1; n <= 4; ++n) {
            ui::TBitmap b;
            b.LoadFromFile(GameDir + "\\BMP\\MENI\\" + files[n - 1] + ".BMP");
            bool same = true;
            // Compares 190 pixels of one row. The picture is expected 2 pixels right and 4 down on
            // the screen, so screen point (90, 45) is picture point (88, 41). No match gives 0.
            for (int x = 90; x < 280 && same; ++x) same = ScreenAt(x, 45) == b.Pixels().Row(41)[x - 2];
            if (same) found = n;
        }
        return found;
    }
};

TEST_F(ScoreScreenTest, FilledTableShowsRowsFlagsMedalsAndRanks) {
    std::vector<TScoreRec> rows = {
        Row(1870, 2, 8, "Prien"), Row(1460, 1, 7, "Halsey"), Row(1210, 3, 10, "Cunningham"),
        Row(990, 4, 16, "Nagumo"), Row(640, 1, 21, "Spruance")};
    rows[0].MajorMedals = 2;
    rows[0].MinorMedals = 1;
    rows[1].VictoryMedals = 1;
    rows[2].MajorMedals = 1;
    rows[3].MinorMedals = 1;
    rows[0].MissionName = "Scapa Flow";
    rows[1].MissionName = "Midway";
    rows[2].MissionName = "Cape Matapan";
    rows[3].MissionName = "Indian Ocean Raid";
    rows[4].MissionName = "Guadalcanal";
    PutTable(2, rows);
    PlayerNation = 3;
    ShowScores(2);
    EXPECT_EQ(F88_SKOR->lbIME->Caption(), "MISSION");
    EXPECT_FALSE(F88_SKOR->btCLEAN->Visible());
    EXPECT_EQ(BackgroundNation(), 3);
    sys::SaveScreenPng(OutDir() + "/score-tables.png");

    // Row 1 (y 100..117): the flag, three medals and no fourth, the score.
    const int top = 66 + 34, bottom = 83 + 34;
    EXPECT_NE(InkColumns(121, top, 145, bottom), std::make_pair(0, 0));
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // Medal n stands at x 260 + 24n, 22 pixels wide. Two major medals and one minor fill
        // places 1 to 3; the next check covers places 4 and 5 in one box.
        EXPECT_NE(InkColumns(260 + 24 * n, top, 282 + 24 * n, bottom), std::make_pair(0, 0));
    }
    EXPECT_EQ(InkColumns(260 + 24 * 4, top, 282 + 24 * 5, bottom), std::make_pair(0, 0));
    // Empty rows show only their number.
    EXPECT_EQ(InkColumns(17, 66 + 34 * 6, 798, 83 + 34 * 6), std::make_pair(0, 0));
    EXPECT_NE(InkColumns(2, 66 + 34 * 6, 17, 83 + 34 * 6), std::make_pair(0, 0));

    // "Fregattenkapitaen" (17 characters) is written a size smaller than "Commander".
    ASSERT_EQ(RankName(2, 8), "Fregattenkapitaen");
    ASSERT_EQ(RankName(1, 7), "Commander");
    const auto kor = InkColumns(680, top, 798, bottom);
    const auto com = InkColumns(680, top + 34, 798, bottom + 34);
    // Ink widths are compared, not positions, so the check holds wherever in the column the name
    // starts.
    EXPECT_EQ(kor.second - kor.first, TextInkWidth("Fregattenkapitaen", 9));
    EXPECT_EQ(com.second - com.first, TextInkWidth("Commander", 10));
}

// A row of a damaged table is drawn with its score but no rank name or flag, and the rows
// after it are drawn as usual; a player nation outside 1..4 shows a random nation's picture.
TEST_F(ScoreScreenTest, DamagedRowsAndNationsAreDrawnWithoutARank) {
    // Rank 7 is valid in the first row, but nation 9 reads as none, and without a nation there is
    // neither a flag nor a rank name.
    PutTable(2, {Row(990, 9, 7, "Broken"), Row(640, 1, 7, "Spruance")});
    for (Byte nation : {5, 255}) {
        SCOPED_TRACE(static_cast<int>(nation));
        PlayerNation = nation;
        ShowScores(2);
        EXPECT_GE(BackgroundNation(), 1);
        // The random choice is for the picture alone and must not be stored as the player's
        // nation.
        EXPECT_EQ(PlayerNation, nation);
        const int top = 66 + 34, bottom = 83 + 34;
        EXPECT_NE(InkColumns(600, top, 678, bottom), std::make_pair(0, 0)) << "row 1's score";
        EXPECT_EQ(InkColumns(680, top, 798, bottom), std::make_pair(0, 0)) << "row 1's rank";
        EXPECT_EQ(InkColumns(121, top, 145, bottom), std::make_pair(0, 0)) << "row 1's flag";
        EXPECT_EQ(InkColumns(680, top + 34, 798, bottom + 34).second -
                      InkColumns(680, top + 34, 798, bottom + 34).first,
                  TextInkWidth("Commander", 10))
            << "row 2's rank";
        // ShowScores creates the form anew, so the old one is cleared away before the next nation.
        ui::Application().Reset();
        RegisterGameForms();
    }
}

// An empty medal sheet fails the screen's set-up: the error is shown once, and OK closes the
// screen, back to the menu (the error box over the screen activates it again when it closes).
TEST_F(ScoreScreenTest, AFailingSetUpIsShownOnceAndTheScreenCloses) {
    // Emptied after the set-up has loaded the sprites, so the failure comes from the score screen
    // itself. The file is the test's own copy.
    rtl::WriteWholeFile(GameDir + "\\BMP\\MR_MED.BMP", {});
    ui::Application().CreateForm(F2_MENI);
    ui::Application().CreateForm(F88_SKOR);
    F2_MENI->Show();
    ui::Application().ProcessMessages();
    std::vector<std::string> boxes;
    // The hook plays the user while the click below is being handled. It presses OK on the score
    // screen, leaves the menu alone, and takes any other active form for an error box, whose
    // labels it notes before answering with Return.
    sys::headless::SetIdleHook([&] {
        ui::TForm* f = ui::ActiveForm();
        if (f == F88_SKOR) {
            ClickOn(F88_SKOR->btOK);
        } else if (f != F2_MENI) {
            std::string text;
            for (int i = 0; i < f->ComponentCount(); ++i)
                if (auto* l = dynamic_cast<ui::TLabel*>(f->Components(i))) text += l->Caption();
            boxes.push_back(text);
            if (boxes.size() > 3) sys::headless::PushQuit();  // a screen that fails for ever
            sys::headless::PushKey(sys::VK_RETURN);
        }
    });
    ClickOn(F2_MENI->sbSKOR);
    sys::headless::SetIdleHook(nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{"Bitmap image is not valid"});
    EXPECT_FALSE(F88_SKOR->Visible());
    EXPECT_EQ(ui::ActiveForm(), F2_MENI);
    EXPECT_FALSE(ui::Application().Terminated());
}

TEST_F(ScoreScreenTest, TableButtonsSwitchTheShownFile) {
    // Table 2 gets no file, so its button must show an empty table, not the rows of the one shown
    // before.
    PutTable(1, {Row(111), Row(100)});
    PutTable(3, {Row(333)});
    PlayerNation = 1;
    GFINALE = false;
    ShowScores(1);
    EXPECT_TRUE(F88_SKOR->btCLEAN->Visible());
    const struct { ui::TButton* button; Byte mode; const char* name; int rows; } cases[] = {
        {F88_SKOR->btCAM, 3, "CAMPAIGN", 1}, {F88_SKOR->ctMIS, 2, "MISSION", 0},
        {F88_SKOR->btDM, 1, "DEATH MATCH", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record of sounds is emptied first, so that the one sound counted below belongs to
        // this click.
        sys::headless::ClearRecords();
        ClickOn(c.button);
        EXPECT_EQ(ScoreTableShown, c.mode);
        EXPECT_EQ(F88_SKOR->lbIME->Caption(), c.name);
        ASSERT_EQ(sys::headless::PlayedSounds().size(), 1u);
        for (int k = 1; k <= 3; ++k) {
            const bool filled = InkColumns(600, 66 + 34 * k, 798, 83 + 34 * k) != std::make_pair(0, 0);
            EXPECT_EQ(filled, k <= c.rows) << "row " << k;
        }
    }
    // Clearing empties the shown table at the next paint.
    ClickOn(F88_SKOR->btCLEAN);
    // The last case left the death match table on the screen, so row 1 was filled before clearing;
    // the repaint makes the change visible.
    F88_SKOR->Repaint();
    EXPECT_EQ(InkColumns(17, 100, 798, 117), std::make_pair(0, 0));
}

TEST_F(ScoreScreenTest, WithNoGameTheBackgroundIsARandomNation) {
    PlayerNation = 0;
    ShowScores(1);
    std::set<Byte> seen;
    for (std::uint32_t t = 0; t < 24; ++t) {
        // The time is moved before each repaint so that the choice can differ. More than one
        // nation in 24 paints is enough; asking for all four could fail by chance.
        sys::headless::SetTime(36000000 + t * 977);
        F88_SKOR->Repaint();
        const Byte n = BackgroundNation();
        EXPECT_GE(n, 1);
        seen.insert(n);
    }
    EXPECT_GT(seen.size(), 1u);
    EXPECT_EQ(PlayerNation, 0);
}

TEST_F(ScoreScreenTest, HallOfFameButtonOpensTheDeathMatchTable) {
    // Starts from another table, so that mode 1 below shows the button chose it.
    ScoreTableShown = 3;
    ui::Application().CreateForm(F2_MENI);
    ui::Application().CreateForm(F88_SKOR);
    F2_MENI->Show();
    ui::Application().ProcessMessages();
    std::string shown;
    Byte mode = 0;
    sys::headless::SetIdleHook([&] {
        // The empty text lets the hook act once. The caption and mode are noted while the screen
        // is up, before the click on OK closes it.
        if (ui::ActiveForm() == F88_SKOR && shown.empty()) {
            shown = F88_SKOR->lbIME->Caption();
            mode = ScoreTableShown;
            ui::TPoint p = F88_SKOR->btOK->ClientToScreen({10, 5});
            sys::headless::PushClick(p.X, p.Y);
        }
    });
    ClickOn(F2_MENI->sbSKOR);
    EXPECT_EQ(shown, "DEATH MATCH");
    EXPECT_EQ(mode, 1);
    EXPECT_FALSE(F88_SKOR->Visible());
    EXPECT_EQ(ui::ActiveForm(), F2_MENI);
}

}  // namespace
