// The saved-game file: its bytes at a known state built from the documented layout, the round
// trip on a shipped mission in the middle of a battle, and the files a load refuses.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/ContactsFire.h"
#include "battle/FogOfWar.h"
#include "battle/MapFiles.h"
#include "battle/PortArtillery.h"
#include "battle/Terrain.h"
#include "campaign/MissionSetUp.h"
#include "campaign/SavedGames.h"
#include "campaign/UnitCreation.h"
#include "rtl/Errors.h"
#include "state/UnitClasses.h"
#include "sys/Headless.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/SetUpFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// Size in bytes of one record. The whole file is a run of these, so any position in it is a record
// number and an offset from 0 to 55.
constexpr std::size_t Rec = 56;

// One record of the file, built from the documented offsets.
struct TRecordBytes {
    // Starts as zeros, so any offset that no setter touches is expected to be zero in the file
    // too, gaps between fields included.
    Bytes b = Bytes(Rec, 0);
    // Keeps only the low byte of the value. The setters return the record itself so that calls can
    // be chained on a temporary, which lives long enough for Append to copy its bytes.
    TRecordBytes& B(std::size_t at, unsigned v) {
        b[at] = static_cast<std::uint8_t>(v);
        return *this;
    }
    // Stores 16 bits with the low byte first: 300 (0x012C) at offset 40 puts 0x2C at 40 and 0x01
    // at 41. Higher bits are dropped.
    TRecordBytes& W(std::size_t at, unsigned v) {
        b[at] = static_cast<std::uint8_t>(v & 0xFF);
        b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
        return *this;
    }
    // Writes a length byte, then the characters with no terminator. Nothing checks the length
    // against the next field: a name at offset 6 has its characters from 7, and in a unit record
    // the next field is at 22, so 15 characters is the most that fits.
    TRecordBytes& S(std::size_t at, const std::string& s) {
        b[at] = static_cast<std::uint8_t>(s.size());
        std::memcpy(b.data() + at + 1, s.data(), s.size());
        return *this;
    }
};

// Adds the record at the end, so the order of the calls is the order of the records in the file.
void Append(Bytes& out, const TRecordBytes& r) { out.insert(out.end(), r.b.begin(), r.b.end()); }

// The unit image: every field at its documented offset.
TRecordBytes UnitImage(Word n, Word pozadina) {
    const TUnitRec& u = Units[n];
    TRecordBytes r;
    r.W(0, n).B(2, u.X).B(3, u.Y).B(4, u.Heading).B(5, u.CornerStyle).S(6, u.IME.str());
    r.B(22, u.STANJE).B(23, u.X2).B(24, u.Y2).B(25, u.VID).B(28, u.X3).B(29, u.Y3);
    r.B(30, u.ZONA).B(31, u.SEKTOR).B(32, u.SINA).B(33, u.GRUPA).B(34, u.Speed).B(35, u.Range);
    r.B(36, u.oklop).B(37, u.PALJBA).B(38, u.TIP).W(40, pozadina).W(42, u.BMP);
    r.B(46, u.Marked).B(47, u.Acted).B(48, u.SweepCount).W(50, u.ISPOD);
    r.B(52, u.Alive).B(53, u.AttackCode).B(54, u.PortGunHit);
    return r;
}

// The second half of a two-cell ship, kept in Units at the bow's number plus 100. Its record has
// only position, heading, visibility, class, picture and the two stacking words; name, strength
// and the rest stay zero because the bow's record has them.
TRecordBytes SternImage(Word s, Word pozadina) {
    const TUnitRec& t = Units[s];
    TRecordBytes r;
    r.W(0, s).B(2, t.X).B(3, t.Y).B(4, t.Heading).B(25, t.VID).B(38, t.TIP);
    r.W(40, pozadina).W(42, t.BMP).W(50, t.ISPOD);
    return r;
}

// Every value the file stores, to compare a state before a save with the state after a load.
struct TStored {
    Byte gameType, turn, groups, scenario, difficulty, index, nation, enemy, pc, ec, progress;
    Integer points;
    Word enemyPoints, map, score, force;
    rtl::CheckedArray<TLossEntry, 0, 101> losses;
    rtl::CheckedArray<TGhostEntry, 0, 29> ghosts;
    TCampaignRec campaign;
    rtl::CheckedArray<TPortRec, 0, 25> ports;
    rtl::CheckedArray<TUnitRec, 60001, 60400> units;
    rtl::CheckedGrid<Word, 1, 100, 1, 100> gm;
    // The values are matched to the fields by position, so a field added or moved above needs the
    // same change in this list. The turn is narrowed to a byte as in the file: 300 becomes 44,
    // which is what a load gives back.
    static TStored Now() {
        return {GameType, static_cast<Byte>(GVREME), GroupCount, ScenarioNumber, Difficulty,
                ScenarioIndex, PlayerNation, EnemyNation, PlayerUnitCount, EnemyUnitCount,
                Objectives[1].Progress, ProductionPoints, EnemyProductionPoints, MapNumber,
                MissionScore, EnemyForceValue, LossList, GhostList, CampaignState, Ports, Units, GM};
    }
};

// "same" or where two images first differ, by record (from 1) and offset.
std::string Difference(const Bytes& a, const Bytes& b) {
    if (a == b) return "same";
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ", record " +
           std::to_string(i / Rec + 1) + " offset " + std::to_string(i % Rec) +
           (i < a.size() && i < b.size() ? ": " + std::to_string(a[i]) + " vs " + std::to_string(b[i]) : "");
}

// Compares the units through their stored form. Both buffers start as zeros, so bytes that
// StoreUnitRec leaves alone count as equal.
bool SameUnit(const TUnitRec& a, const TUnitRec& b) {
    Bytes x(Rec), y(Rec);
    StoreUnitRec(a, x.data());
    StoreUnitRec(b, y.data());
    return x == y;
}

// Covers the full 100 by 100 grid, cells outside the current map included, so a load that wrote
// beyond the map's edge would be noticed.
bool SameGrid(const rtl::CheckedGrid<Word, 1, 100, 1, 100>& a, const rtl::CheckedGrid<Word, 1, 100, 1, 100>& b) {
    for (Integer x = 1; x <= 100; ++x)
        for (Integer y = 1; y <= 100; ++y)
            if (a[x][y] != b[x][y]) return false;
    return true;
}

class SavedGamesTest : public battletest::BattleFixture {
protected:
    // The base fixture is set up first and taken down last. Each test gets a directory under its
    // own name, emptied beforehand, so files from an earlier run can't affect a test that reads or
    // lists it.
    void SetUp() override {
        BattleFixture::SetUp();
        savedSetUpHook_ = SetUpMessageHook;
        // Set-up messages are swallowed while a test runs; the previous hook is kept for TearDown.
        SetUpMessageHook = [](const std::string&) {};
        dir_ = std::filesystem::path(IRONWAKE_BINARY_DIR) / "test-out" / "saves" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        SetUpMessageHook = savedSetUpHook_;
        // Undoes the auto-advance that MidBattle switches on, so it doesn't carry over into the
        // next test.
        sys::headless::SetAutoAdvance(0);
        BattleFixture::TearDown();
    }

    // A small battle on the 18 test map with a value in every stored field.
    void KnownState() {
        // Comes first because the ports and the map words used below are those of the loaded map.
        LoadTestMap(18);
        GameType = 3;
        GVREME = 300;  // stored modulo 256
        GroupCount = 5;
        ScenarioNumber = 1;
        Difficulty = 2;
        ScenarioIndex = 7;
        PlayerNation = 2;
        EnemyNation = 3;
        ProductionPoints = -300;
        EnemyProductionPoints = 1234;
        // The file has no terrain, only this number, so a load has to fetch the map by it. The
        // round trip then expects a width of 18.
        MapNumber = 1;
        Objectives[1].Progress = 4;
        MissionScore = 555;
        // Entry 0 is the list's count, kept in Class: three losses follow in entries 1 to 3. Entry
        // 101 below lies beyond that count and must be saved all the same.
        LossList[0].Class = 3;
        LossList[1] = {43, 1};
        LossList[2] = {53, 2};
        LossList[3] = {10, 2};
        LossList[101] = {99, 2};  // the last byte pair of the last chunk
        CampaignState.Number = 12;
        CampaignState.CampaignIndex = 300;
        CampaignState.Name = "Coral Run";
        CampaignState.CarriedPoints = 410;
        CampaignState.CampaignScore = 9000;
        CampaignState.CurrentMission = 3;
        CampaignState.Reserved = 0xBEEF;
        CampaignState.Finished = 1;
        CampaignState.Missions[1] = {3, 120, 200};
        CampaignState.Missions[2] = {1, 80, 150};
        CampaignState.Missions[16] = {2, 5, 6};
        // Ports[0].X is the number of ports on the map, and the next lines write to ports 1 and 2.
        ASSERT_GE(Ports[0].X, 2);
        Ports[1].Owner = 2;
        Ports[1].HeldByPlayer = 1;
        Ports[2].Owner = 1;
        // A last-seen marker under the computer's submarine, and one on open water.
        GM[10][10] = static_cast<Word>(4800 + GM[10][10] % 100);
        GM[12][3] = 5003;
        // As in the loss list, entry 0 is the count. The entries after it are the marker's column,
        // its row and the tile that was there before.
        GhostList[0].X = 2;
        GhostList[1] = {10, 10, 5};
        GhostList[2] = {12, 3, 7};
        GhostList[5] = {4, 4, 9};  // a stale entry beyond the count
        MakeTestUnit(60001, 43, 5, 5, 2);
        Units[60001].IME = "Kestrel";
        MakeTestUnit(60002, 53, 8, 8, 0);  // a two-cell cruiser, stern at (7, 8)
        Units[60002].IME = "Albatross";
        // Placed after 60001, so it is the top of the stack: the map cell names 60003, and 60003
        // covers 60001. The load has to restore that order.
        MakeTestUnit(60003, 43, 5, 5, 1);  // stacked on 60001
        PlayerUnitCount = 3;
        MakeTestUnit(60201, 13, 10, 10, 4);  // on the marked cell
        Units[60201].STANJE = 7;
        Units[60201].SweepCount = 100;
        Units[60202].TIP = 53;  // a lost cruiser: off the map, its stern record still written
        Units[60202].BMP = 14;
        Units[60302].TIP = 53;
        Units[60302].BMP = 15;
        // Counts the lost cruiser too, since its number is within the saved range. Sterns are not
        // counted, though each adds a record.
        EnemyUnitCount = 2;
        EnemyForceValue = 777;
        GVREME = 300;
    }

    // Reads covered words, map words and port data from the live state, so it must be called while
    // KnownState still stands. The records follow in fixed order: two headers, 17 of losses, the
    // campaign, 16 missions, 13 of ports and 30 of markers, 79 in all, then the units.
    Bytes ExpectedKnownBytes() {
        Bytes out;
        // Production points of -300 appear at offset 40 as the plain magnitude 300, not as a two's
        // complement word. As the load gives back -300, the sign has to travel in a byte of its
        // own.
        Append(out, TRecordBytes{}.B(2, 3).B(3, 300 % 256).B(22, 5).B(23, 1).B(24, 1).B(28, 2).B(29, 7)
                        .B(36, 2).B(37, 3).W(40, 300).W(42, 1234).W(50, 1).B(53, 3).B(54, 2));
        Append(out, TRecordBytes{}.B(3, 4).W(40, 555).W(42, 777));
        // The loss list is cut into runs of 12 bytes, and these are the places of the 12 in a
        // record, in list order. The offsets are not ascending, so sorting them would describe
        // another layout.
        const std::size_t offsets[12] = {2, 3, 23, 29, 40, 42, 50, 36, 37, 53, 54, 22};
        // The 102 entries of two bytes make 204 bytes, exactly 17 records of 12. Byte i belongs to
        // entry i / 2, class first and side second: entry 101 is bytes 202 and 203, so in the last
        // record its class is at offset 54 and its side at 22.
        for (std::size_t k = 0; k < 17; ++k) {
            TRecordBytes r;
            for (std::size_t j = 0; j < 12; ++j) {
                const std::size_t i = 12 * k + j;
                const TLossEntry& e = LossList[static_cast<long>(i / 2)];
                r.B(offsets[j], i % 2 == 0 ? e.Class : e.Side);
            }
            Append(out, r);
        }
        Append(out, TRecordBytes{}.W(0, 300).B(2, 12).B(3, 3).S(6, "Coral Run").W(40, 410).W(42, 9000)
                        .B(47, 1).W(50, 0xBEEF));
        for (Integer s = 1; s <= 16; ++s) {
            const TMissionSlot& m = CampaignState.Missions[s];
            Append(out, TRecordBytes{}.B(2, m.Result).W(40, m.Score).W(50, m.MaxScore));
        }
        // Two ports share a record, 1 and 2 in the first, 25 alone in the last. The two halves
        // differ in form: the first has its owner in a byte and its starting owner in a word, the
        // second the other way round. A port the map lacks, with X at 0, leaves its half zero.
        for (Integer p = 0; p < 13; ++p) {
            TRecordBytes r;
            const TPortRec& a = Ports[2 * p + 1];
            if (a.X != 0) r.B(38, a.Owner).W(40, a.StartOwner).B(2, a.Kind).B(47, a.HeldByPlayer);
            // The bound is tested before the access, because the last record would otherwise ask
            // for port 26, outside the array.
            if (2 * p + 2 <= 25 && Ports[2 * p + 2].X != 0) {
                const TPortRec& b = Ports[2 * p + 2];
                r.W(42, b.Owner).B(44, b.StartOwner).B(3, b.Kind).B(52, b.HeldByPlayer);
            }
            Append(out, r);
        }
        // The count record of the marker list; entries 1 to 29 follow, used or not.
        Append(out, TRecordBytes{}.B(2, 2));
        // A marker's record ends with the map word of its cell. Here the submarine stands on the
        // cell and the map holds its number, so the marked word is found in what the submarine
        // covers. The next marker is on open water and its word comes straight from the map.
        Append(out, TRecordBytes{}.B(2, 10).B(3, 10).W(40, 5).W(42, Units[60201].POZADINA));
        Append(out, TRecordBytes{}.B(2, 12).B(3, 3).W(40, 7).W(42, 5003));
        Append(out, TRecordBytes{});
        Append(out, TRecordBytes{});
        // The stale entry beyond the count is written like the others, with the present word of
        // its cell.
        Append(out, TRecordBytes{}.B(2, 4).B(3, 4).W(40, 9).W(42, GM[4][4]));
        for (int g = 6; g < 30; ++g) Append(out, TRecordBytes{});
        Append(out, UnitImage(60001, Units[60001].POZADINA));
        Append(out, UnitImage(60002, Units[60002].POZADINA));
        Append(out, SternImage(60102, Units[60102].POZADINA));
        Append(out, UnitImage(60003, Units[60003].POZADINA));
        // The submarine on the marked cell: its background's tile 48 becomes the tile 5 of before.
        Append(out, UnitImage(60201, static_cast<Word>(Units[60201].POZADINA - 4800 + 500)));
        Append(out, UnitImage(60202, Units[60202].POZADINA));
        Append(out, SternImage(60302, Units[60302].POZADINA));
        return out;
    }

    // A battle in the middle of a shipped mission: forces deployed, a ship lost on each side,
    // last-seen markers, an aircraft over a ship, a campaign in progress.
    void MidBattle() {
        sys::headless::SetTime(43200000);
        sys::headless::SetAutoAdvance(1);
        Integer n = 0;
        const std::vector<TScenarioRec>& records = setuptest::ShippedScenarios();
        // Takes the first record of kind 2. A record without a number of its own is known by its
        // place in the list, counted from 1. That place comes from the element's address, so r has
        // to stay a reference into the vector.
        for (const TScenarioRec& r : records)
            if (r.Kind == 2) { n = r.RecordNo != 0 ? r.RecordNo : static_cast<Integer>(&r - records.data() + 1); break; }
        ASSERT_NE(n, 0);
        GameType = 2;
        Difficulty = 2;
        ScenarioNumber = static_cast<Byte>(n);
        // Fills CurrentScenario, from which the lines below copy the map, the nations and the
        // points, so it has to succeed before them.
        ASSERT_TRUE(LoadScenarioRecord(ScenarioNumber));
        ScenarioIndex = CurrentScenario.Index;
        MapNumber = CurrentScenario.MapNumber;
        PlayerNation = CurrentScenario.PlayerNation;
        EnemyNation = CurrentScenario.EnemyNation;
        ProductionPoints = CurrentScenario.ProductionPoints;
        ASSERT_TRUE(SetUpMissionForces());
        PlacePortArtillery(CurrentScenario.PortGuns, CurrentScenario.PortGunKinds);
        GVREME = 6;
        CampaignState.Name = "Second Run";
        CampaignState.Missions[1] = {2, 300, 400};
        // Every computer ship seen, then hidden: markers on their cells.
        for (Word k = 1; k <= EnemyUnitCount; ++k) Units[EnemyUnitBase + k].VID = 1;
        HideEnemiesEndOfPhase();
        // Losses on both sides, a two-cell ship among them when there is one.
        Word lostEnemy = 0, lostPlayer = 0;
        // Searches from the last unit down for a two-cell ship that is on the map, so that the
        // loss also takes a stern away.
        for (Word k = EnemyUnitCount; k >= 1 && lostEnemy == 0; --k)
            if (IsTwoCellClass(Units[EnemyUnitBase + k].TIP) && Units[EnemyUnitBase + k].X != 0) lostEnemy = EnemyUnitBase + k;
        for (Word k = PlayerUnitCount; k >= 1 && lostPlayer == 0; --k)
            if (Units[PlayerUnitBase + k].X != 0 && Units[PlayerUnitBase + k].TIP < 80) lostPlayer = PlayerUnitBase + k;
        ASSERT_NE(lostEnemy, 0) << "the mission has no computer two-cell ship";
        UnitLost(lostEnemy);
        UnitLost(lostPlayer);
        // A player unit moved on top of another's cell.
        Word a = 0, b = 0;
        for (Word k = 1; k <= PlayerUnitCount; ++k) {
            const TUnitRec& u = Units[PlayerUnitBase + k];
            // A two-cell ship is passed over because the move below handles one cell only and
            // would leave its stern behind.
            if (u.Alive == 0 || u.X == 0 || IsTwoCellClass(u.TIP)) continue;
            if (a == 0) a = PlayerUnitBase + k;
            else if (b == 0) b = PlayerUnitBase + k;
        }
        ASSERT_NE(b, 0);
        // The order matters: the unit is lifted while its coordinates still name the old cell,
        // then pushed onto the new one, and only then are X and Y changed. StackProblems confirms
        // that map, coordinates and covering chain agree again.
        ASSERT_TRUE(LiftUnit(b, Units[b].X, Units[b].Y));
        PushUnit(b, Units[a].X, Units[a].Y);
        Units[b].X = Units[a].X;
        Units[b].Y = Units[a].Y;
        ASSERT_EQ(battletest::StackProblems(), "");
    }

    // The stored values of the state now, as they must come back.
    std::filesystem::path dir_;

private:
    // The hook that was in force before SetUp, put back by TearDown.
    void (*savedSetUpHook_)(const std::string&) = nullptr;
};

// Pins the layout itself. A round trip alone would not notice a field that save and load both put
// in the same wrong place.
TEST_F(SavedGamesTest, KnownStateGivesTheDocumentedBytes) {
    KnownState();
    ASSERT_EQ(battletest::StackProblems(), "");
    const Bytes expected = ExpectedKnownBytes();
    const Bytes actual = SaveGameImage();
    // The 79 fixed records and seven for units: three player units with one stern, two computer
    // units with one stern.
    ASSERT_EQ(actual.size(), (79u + 7u) * Rec);
    // Compares byte by byte as integers, so a failure names the record and offset and prints
    // numbers rather than characters.
    for (std::size_t r = 0; r < expected.size() / Rec; ++r)
        for (std::size_t i = 0; i < Rec; ++i)
            ASSERT_EQ(int(actual[r * Rec + i]), int(expected[r * Rec + i])) << "record " << r + 1 << " byte " << i;
}

TEST_F(SavedGamesTest, KnownStateComesBackAndSavesTheSameBytes) {
    KnownState();
    const TStored before = TStored::Now();
    const std::string path = (dir_ / "known.sav").string();
    WriteSaveGameFile(path);
    const Bytes first = rtl::ReadWholeFile(path);
    // Both resets wipe the state, so what is found after the load must come from the file.
    ResetMissionState();
    ResetCampaignState();
    ReadSaveGameFile(path);
    // Saving again and comparing covers all stored fields at once; the checks after it look at
    // values as the game sees them in memory.
    EXPECT_EQ(Difference(SaveGameImage(), first), "same");
    EXPECT_EQ(GVREME, 300 % 256);
    EXPECT_EQ(ProductionPoints, -300);
    EXPECT_EQ(MapWidth, 18);
    EXPECT_EQ(CampaignState.Name.str(), "Coral Run");
    EXPECT_EQ(CampaignState.Reserved, 0xBEEF);
    EXPECT_EQ(CampaignState.Missions[16].MaxScore, 6);
    EXPECT_EQ(LossList[101].Class, 99);
    EXPECT_EQ(Objectives[1].Progress, 4);
    // The stack comes back in its order; the submarine covers its marker again.
    EXPECT_EQ(GM[5][5], before.gm[5][5]);
    EXPECT_EQ(Units[60003].POZADINA, 60001);
    EXPECT_EQ(GM[10][10], 60201);
    // The file held the cell as it was before the marker, so this shows that the load puts the
    // marker back under the submarine.
    EXPECT_EQ(Units[60201].POZADINA, before.units[60201].POZADINA);
    EXPECT_EQ(GM[12][3], 5003);
    // The lost cruiser's stern is off the map and neither half is in GM.
    EXPECT_EQ(Units[60302].X, 0);
    EXPECT_EQ(Units[60302].TIP, 53);
    EXPECT_EQ(Units[60302].BMP, 15);
    EXPECT_EQ(battletest::StackProblems(), "");
}

TEST_F(SavedGamesTest, MidBattleOnAShippedMissionComesBackWhole) {
    MidBattle();
    // A failed ASSERT inside MidBattle only leaves that helper, so the test has to stop here
    // itself.
    if (HasFatalFailure()) return;
    // Without at least one marker and two losses, the round trip would pass without testing those
    // lists.
    ASSERT_GT(GhostList[0].X, 0);
    ASSERT_GT(LossList[0].Class, 1);
    const TStored before = TStored::Now();
    const Bytes first = SaveGameImage();
    const std::string path = (dir_ / "mid.sav").string();
    WriteSaveGameFile(path);
    ResetMissionState();
    ResetCampaignState();
    ReadSaveGameFile(path);
    EXPECT_EQ(Difference(SaveGameImage(), first), "same");
    EXPECT_EQ(battletest::StackProblems(), "");
    EXPECT_EQ(GVREME, before.turn);
    EXPECT_EQ(ProductionPoints, before.points);
    EXPECT_EQ(EnemyForceValue, before.force);
    EXPECT_EQ(CampaignState.Name.str(), "Second Run");
    EXPECT_EQ(CampaignState.Missions[1].Score, 300);
    for (Integer i = 0; i <= 101; ++i) EXPECT_EQ(LossList[i].Class, before.losses[i].Class) << i;
    for (Integer i = 0; i <= 29; ++i) {
        EXPECT_EQ(GhostList[i].X, before.ghosts[i].X) << i;
        EXPECT_EQ(GhostList[i].Tile, before.ghosts[i].Tile) << i;
    }
    for (Integer p = 1; p <= Ports[0].X; ++p) {
        EXPECT_EQ(Ports[p].Owner, before.ports[p].Owner) << p;
        EXPECT_EQ(Ports[p].HeldByPlayer, before.ports[p].HeldByPlayer) << p;
    }
    // Every unit as it was, a unit on a marked cell covering its marker again.
    for (Word n = 60001; n <= 60400; ++n) {
        TUnitRec want = before.units[n];
        const TUnitRec& got = Units[n];
        // Sterns are numbered 60101 to 60200 for the player and 60301 to 60400 for the computer,
        // each 100 above its bow.
        const bool stern = (n > 60100 && n <= 60200) || n > 60300;
        if (stern) {
            // A stern keeps what its record stores; a lost ship's stern leaves the map.
            const TUnitRec& head = before.units[n - 100];
            // Starts empty and receives only the fields of a stern record, so anything else a
            // stern had in memory is expected to be gone. The position is kept only while the bow
            // is alive.
            TUnitRec kept;
            if (IsTwoCellClass(head.TIP) && head.Alive != 0) {
                kept.X = want.X;
                kept.Y = want.Y;
            }
            kept.Heading = want.Heading;
            kept.VID = want.VID;
            kept.TIP = want.TIP;
            kept.BMP = want.BMP;
            kept.POZADINA = want.POZADINA;
            kept.ISPOD = want.ISPOD;
            // A ship of one cell has no stern record, so that slot must come back empty whatever
            // it held before the save.
            if (!IsTwoCellClass(head.TIP)) kept = TUnitRec{};
            want = kept;
        }
        // Takes the unit number out of the comparison.
        want.UnitNumber = got.UnitNumber;
        EXPECT_TRUE(SameUnit(want, got)) << "unit " << n;
    }
    // Every map word as it was, but at the ports: their symbols are written anew.
    for (Integer x = 1; x <= MapWidth; ++x)
        for (Integer y = 1; y <= MapHeight; ++y) {
            bool port = false;
            for (Integer p = 1; p <= Ports[0].X; ++p) port = port || (Ports[p].X == x && Ports[p].Y == y);
            if (!port) {
                EXPECT_EQ(GM[x][y], before.gm[x][y]) << x << "," << y;
            }
        }
}

TEST_F(SavedGamesTest, BadFilesAreRefusedAndChangeNothing) {
    KnownState();
    // Taken while KnownState stands; each damaged file below is a copy of this image.
    const Bytes good = SaveGameImage();
    // Another state stands when the bad files are offered.
    ResetMissionState();
    ResetCampaignState();
    LoadTestMap(24);
    MakeTestUnit(60001, 43, 3, 3, 0);
    PlayerUnitCount = 1;
    GVREME = 9;
    // The state the refusals must leave untouched. The map and its width are kept beside the image
    // because the image has no terrain: a load that switched maps before refusing would otherwise
    // go unseen.
    const Bytes standing = SaveGameImage();
    const auto gm = GM;
    const Integer width = MapWidth;
    // Records count from 1 here, as in the messages of Difference: record 80 starts at byte 79 *
    // 56 = 4424. The result is a reference, so assigning to it changes the file's bytes in place.
    auto at = [](Bytes& f, std::size_t record, std::size_t offset) -> std::uint8_t& {
        return f[(record - 1) * Rec + offset];
    };
    struct TCase {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // The record numbers follow the KnownState layout: 3 starts the losses, 20 is the campaign, 37
    // to 49 are ports, 50 to 79 markers. Then come units 60001, 60002, its stern 60102, and 60003
    // as records 80 to 83. Unit numbers are edited bytewise, with 60001 being 0xEA61: putting 0x65
    // and 0xEA in record 80 makes it 60005. A change to KnownState's units moves these targets.
    const std::vector<TCase> cases = {
        {"empty", [](Bytes& f) { f.clear(); }},
        {"cut inside a record", [](Bytes& f) { f.resize(f.size() - 1); }},
        {"cut before the last unit", [](Bytes& f) { f.resize(f.size() - Rec); }},
        {"cut in the headers", [](Bytes& f) { f.resize(40 * Rec); }},
        {"a record too many", [](Bytes& f) { f.insert(f.end(), Rec, 0); }},
        {"unknown game type", [&](Bytes& f) { at(f, 1, 2) = 9; }},
        {"player count above 89", [&](Bytes& f) { at(f, 1, 53) = 90; }},
        {"computer count above 100", [&](Bytes& f) { at(f, 1, 54) = 101; }},
        {"no map", [&](Bytes& f) { at(f, 1, 50) = 0; }},
        {"a map that is not there", [&](Bytes& f) { at(f, 1, 50) = 0xFF; at(f, 1, 51) = 0xFF; }},
        {"loss count above 101", [&](Bytes& f) { at(f, 3, 2) = 102; }},
        {"campaign name of 16", [&](Bytes& f) { at(f, 20, 6) = 16; }},
        {"a port the map does not have", [&](Bytes& f) { at(f, 49, 38) = 1; at(f, 49, 2) = 1; }},
        {"port 26", [&](Bytes& f) { at(f, 49, 42) = 1; at(f, 49, 3) = 1; }},
        {"port owner 3", [&](Bytes& f) { at(f, 37, 38) = 3; }},
        {"30 markers", [&](Bytes& f) { at(f, 50, 2) = 30; }},
        {"marker off the map", [&](Bytes& f) { at(f, 51, 2) = 19; }},
        {"marker cell naming a unit", [&](Bytes& f) { at(f, 52, 43) = 0xEA; at(f, 52, 42) = 0x61; }},
        {"unit number out of order", [&](Bytes& f) { at(f, 80, 0) = 0x65; at(f, 80, 1) = 0xEA; }},
        {"unit number beyond 60400", [&](Bytes& f) { at(f, 80, 0) = 0xFF; at(f, 80, 1) = 0xFF; }},
        {"unknown class", [&](Bytes& f) { at(f, 80, 38) = 151; }},
        {"class without a record", [&](Bytes& f) { at(f, 80, 38) = 1; }},
        {"range class 6", [&](Bytes& f) { at(f, 80, 35) = 6; }},
        {"speed 200", [&](Bytes& f) { at(f, 80, 34) = 200; }},
        {"heading 8", [&](Bytes& f) { at(f, 80, 4) = 8; }},
        {"unit off the map", [&](Bytes& f) { at(f, 80, 2) = 19; }},
        {"unit row off the map", [&](Bytes& f) { at(f, 80, 3) = 200; }},
        {"stern record missing", [&](Bytes& f) { at(f, 82, 0) = 0x63; }},
        {"stern far from its bow", [&](Bytes& f) { at(f, 82, 2) = 1; }},
        {"a stack with two tops", [&](Bytes& f) { at(f, 83, 40) = 0; at(f, 83, 41) = 0; }},
        {"covering a unit elsewhere", [&](Bytes& f) { at(f, 83, 40) = 0x62; }},
        {"covering itself", [&](Bytes& f) { at(f, 80, 40) = 0x61; at(f, 80, 41) = 0xEA; }},
        {"a lost unit on the map", [&](Bytes& f) { at(f, 80, 52) = 0; }},
        {"afloat with no armour", [&](Bytes& f) { at(f, 80, 36) = 0; }},
    };
    for (const TCase& c : cases) {
        // A fresh copy for each case, so one refusal can't be due to the damage of an earlier
        // case.
        Bytes bad = good;
        c.damage(bad);
        const std::string path = (dir_ / "bad.sav").string();
        rtl::WriteWholeFile(path, bad);
        bool refused = false;
        std::string message;
        // Either error type counts as a refusal. Any other exception escapes and fails the test.
        try {
            ReadSaveGameFile(path);
        } catch (const ESavedGameError& e) {
            refused = true;
            message = e.what();
        } catch (const rtl::EInOutError& e) {
            refused = true;
            message = e.what();
        }
        EXPECT_TRUE(refused) << c.what;
        EXPECT_FALSE(message.empty()) << c.what;
        EXPECT_EQ(Difference(SaveGameImage(), standing), "same") << c.what;
        EXPECT_TRUE(SameGrid(GM, gm)) << c.what;
        EXPECT_EQ(MapWidth, width) << c.what;
    }
    // The undamaged file still loads.
    EXPECT_NO_THROW(LoadSaveGameImage(good));
    // Shows that the refusals came from the damage, since the image they were made from is
    // accepted and saves to the same bytes.
    EXPECT_EQ(Difference(SaveGameImage(), good), "same");
}

TEST_F(SavedGamesTest, AFailedWriteKeepsTheEarlierFile) {
    KnownState();
    const std::string path = (dir_ / "keep.sav").string();
    // Three records of one repeated byte, unlike a real save, so even a partly overwritten file
    // would be recognised.
    const Bytes earlier(3 * Rec, 0x5A);
    rtl::WriteWholeFile(path, earlier);
    // The file-size limit stops the write half-way, as a full disk would.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the program can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // 40 records are 2240 bytes, while the full image takes 86 records or 4816, so the write
    // starts well and then fails. Only the soft limit is lowered, which lets the old one be set
    // again afterwards.
    small.rlim_cur = 40 * Rec;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    try {
        WriteSaveGameFile(path);
    } catch (const rtl::EInOutError&) {
        failed = true;
    }
    // The limit holds for the whole process, so it is lifted before the checks and anything else
    // that writes a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(failed);
    EXPECT_EQ(rtl::ReadWholeFile(path), earlier);
    // A save that first writes under another name must also remove that partial file when it
    // fails.
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename(), "keep.sav") << "left behind: " << entry.path();
}

TEST_F(SavedGamesTest, FileNamesAndTheDefaultName) {
    // Only the last part of the path is lowered; the directories keep their case. The extension is
    // added even when the name already ends in it, as the next line shows.
    EXPECT_EQ(SaveFileName("/home/Player/My Games/SAVE/Coral T4"), "/home/Player/My Games/SAVE/coral t4.sav");
    EXPECT_EQ(SaveFileName("/tmp/SAVE/old.sav"), "/tmp/SAVE/old.sav.sav");
    struct TCase {
        Byte gameType, nation;
        const char* name;
        Word turn;
        const char* want;
    };
    // The prefix needs game type 3 and a nation from 1 to 3: nation 4, or game type 2, gives the
    // bare name and turn. The last case shows that a scenario name of 25 letters is not shortened.
    const TCase cases[] = {
        {3, 1, "Coral Sea", 4, "Cm_US_Coral Sea T4"},
        {3, 2, "Channel Dash", 12, "Cm_GER_Channel Dash T12"},
        {3, 3, "Denmark Strait", 7, "Cm_UK_Denmark Strait T7"},
        {3, 4, "Midway", 3, "Midway T3"},
        {2, 1, "Coral Sea", 4, "Coral Sea T4"},
        {3, 2, "Abcdefghijklmnopqrstuvwxy", 1, "Cm_GER_Abcdefghijklmnopqrstuvwxy T1"},
    };
    for (const TCase& c : cases) {
        // DefaultSaveName takes no arguments, so its four inputs are set as globals for each case.
        GameType = c.gameType;
        PlayerNation = c.nation;
        CurrentScenario.Name = c.name;
        GVREME = c.turn;
        EXPECT_EQ(DefaultSaveName(), c.want);
    }
}

}  // namespace
