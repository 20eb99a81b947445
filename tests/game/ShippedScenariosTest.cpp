// Every shipped mission and death match, and the first mission of every campaign, set up from
// the game folder's data at each difficulty, on a clock that moves and on one that stands
// still; pictures of a few deployed maps to look at; and each of them played headless by the
// scripted player against the computer for 100 turns or to the mission's end.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "battle/ComputerTurn.h"
#include "battle/ComputerZones.h"
#include "battle/MapFiles.h"
#include "battle/MissionRules.h"
#include "battle/PortArtillery.h"
#include "battle/SoundScore.h"
#include "battle/TurnCycle.h"
#include "campaign/U05_KUPI.h"
#include "battle/Sprites.h"
#include "battle/CellDrawing.h"
#include "battle/Terrain.h"
#include "campaign/MissionSetUp.h"
#include "campaign/UnitCreation.h"
#include "rtl/TextFile.h"
#include "state/Records.h"
#include "state/UnitClasses.h"
#include "sys/Headless.h"
#include "sys/Png.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/GameFolderFixture.h"
#include "tests/game/support/ScriptedPlayer.h"
#include "tests/game/support/ShippedMission.h"
#include "tests/game/support/SetUpFixture.h"

namespace {

constexpr Integer ShippedRecords = 74;

using setuptest::ShippedScenarios;

// The force list's entries of a key as (class 1, count 1, class 2, count 2), read plainly.
std::vector<std::array<Integer, 4>> ForceEntries(Integer key) {
    rtl::TextFile f(std::string(IRONWAKE_GAME_DIR) + "/BAZE/TAKT.TXT");
    std::vector<std::array<Integer, 4>> entries;
    while (!f.SeekEof()) {
        const Integer first = f.ReadInt();
        f.ReadLn();
        if (first != key) continue;
        f.ReadInt();
        for (Integer g = 0; g < 20; ++g) {
            std::array<Integer, 4> e{};
            for (Integer& v : e) v = f.ReadInt() & 0xFF;
            entries.push_back(e);
        }
        break;
    }
    return entries;
}

bool IsAircraft(Byte cls) { return cls >= 80 && cls <= 89; }

// The mission the record stands for: itself, or a campaign's first mission.
struct TMissionCase {
    Integer record;     // position in the database
    Byte difficulty;
    bool stillClock;
};

std::string CaseName(const ::testing::TestParamInfo<TMissionCase>& info) {
    return "Record" + std::to_string(info.param.record) + "Level" + std::to_string(info.param.difficulty) +
           (info.param.stillClock ? "StillClock" : "");
}

class ShippedScenarioTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Messages().clear();
        savedHook_ = SetUpMessageHook;
        SetUpMessageHook = [](const std::string& text) { Messages().push_back(text); };
    }
    void TearDown() override {
        SetUpMessageHook = savedHook_;
        sys::headless::SetAutoAdvance(0);
        BattleFixture::TearDown();
    }
    static std::vector<std::string>& Messages() {
        static std::vector<std::string> m;
        return m;
    }

    // Sets the mission of record n up as the introduction does (a campaign: its first mission)
    // and places the port artillery. The record number of the mission set up.
    Integer SetUpShipped(Integer n, Byte difficulty, bool stillClock) {
        sys::headless::SetTime(43200000);
        sys::headless::SetAutoAdvance(stillClock ? 0 : 1);
        const TScenarioRec& rec = ShippedScenarios().at(static_cast<std::size_t>(n - 1));
        const Integer mission = battletest::SetUpShippedMission(rec, n, difficulty);
        EXPECT_NE(mission, 0) << "record " << n << " (a campaign: its first mission " << int(rec.CampaignMissions[1])
                              << ") did not set up";
        return mission;
    }

private:
    void (*savedHook_)(const std::string&) = nullptr;
};

class EveryShippedMission : public ShippedScenarioTest, public ::testing::WithParamInterface<TMissionCase> {};

TEST_P(EveryShippedMission, SetsUpCleanly) {
    const TMissionCase c = GetParam();
    ASSERT_EQ(ShippedScenarios().size(), static_cast<std::size_t>(ShippedRecords));
    const Integer mission = SetUpShipped(c.record, c.difficulty, c.stillClock);
    const TScenarioRec& rec = ShippedScenarios().at(static_cast<std::size_t>(mission - 1));
    EXPECT_TRUE(MapErrors().empty());
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
    EXPECT_EQ(MapWidth, MapFileW);
    EXPECT_EQ(MissionResult, 0);

    // Every unit of the force list, once, in its group, named.
    for (Byte side : {Byte{0}, Byte{1}}) {
        const Word base = side == 0 ? PlayerUnitBase : EnemyUnitBase;
        std::map<std::pair<Integer, Integer>, Integer> expected, made;
        Integer total = 0;
        Integer g = 0;
        for (const auto& e : ForceEntries(rec.Index + side)) {
            ++g;
            if (e[0] == 0) continue;
            expected[{g, e[0]}] += e[1];
            expected[{g, e[2]}] += e[3];
            total += e[1] + e[3];
        }
        const Byte count = side == 0 ? PlayerUnitCount : EnemyUnitCount;
        EXPECT_GT(total, 0) << "side " << int(side) << " has no forces";
        for (Word u = base + 1; u <= base + total; ++u) {
            const TUnitRec& r = Units[u];
            ASSERT_EQ(r.Alive, 1) << u;
            EXPECT_FALSE(r.IME.empty()) << u;
            ++made[{r.GRUPA, r.TIP}];  // no upgrade: a campaign's first mission carries no points
        }
        for (auto& [k, v] : expected)
            if (v == 0) made.emplace(k, 0);
        EXPECT_EQ(made, expected) << "side " << int(side);
        if (side == 0) {
            EXPECT_EQ(count, total);
            EXPECT_LE(count, MaxPlayerSlot);
        } else {
            EXPECT_GE(count, total) << "the force list's units, then the port artillery";
            EXPECT_LE(count, 100);
            for (Word u = base + total + 1; u <= base + count; ++u) EXPECT_GE(Units[u].TIP, 100) << u;
        }
    }

    // Where each unit stands.
    for (Word u = 60001; u <= 60400; ++u) {
        const TUnitRec& r = Units[u];
        const bool bow = (u <= 60100 && u - PlayerUnitBase <= PlayerUnitCount) ||
                         (u > EnemyUnitBase && u <= 60300 && u - EnemyUnitBase <= EnemyUnitCount);
        if (!bow) continue;
        SCOPED_TRACE(::testing::Message() << "unit " << u << " class " << int(r.TIP));
        ASSERT_NE(r.X, 0) << "every unit stands on the map";
        DecodeCell(r.X, r.Y);
        const bool land = CellInfo.Land == 1;
        if (r.TIP >= 100) {
            EXPECT_TRUE(land) << "port artillery on land";
        } else if (IsAircraft(r.TIP)) {
            EXPECT_TRUE(land) << "aircraft on land";
            ASSERT_GE(r.ZONA, 1);
            ASSERT_LE(r.ZONA, Ports[0].X);
            const TPortRec& port = Ports[r.ZONA];
            EXPECT_EQ(port.Owner, u > EnemyUnitBase ? 2 : 1);
            EXPECT_LE(std::max(std::abs(port.X - r.X), std::abs(port.Y - r.Y)), 3);
        } else {
            EXPECT_FALSE(land) << "a ship on land at (" << int(r.X) << ", " << int(r.Y) << ")";
            if (IsTwoCellClass(r.TIP)) {
                const TUnitRec& s = Units[u + 100];
                ASSERT_NE(s.X, 0);
                DecodeCell(s.X, s.Y);
                EXPECT_EQ(CellInfo.Land, 0) << "a stern on land";
                EXPECT_EQ(std::abs(s.X - r.X) + std::abs(s.Y - r.Y), 1) << "the stern beside its bow";
                EXPECT_EQ(s.TIP, r.TIP);
                EXPECT_EQ(s.BMP, r.BMP + 1);
            }
        }
    }
    setuptest::ExpectStacksConsistent();

    // The fixed placements and the named ships.
    for (const TPlacement& p : rec.Placements) {
        if (p.X == 0) continue;
        bool there = false;
        for (Word u = PlayerUnitBase + 1; u <= PlayerUnitBase + PlayerUnitCount; ++u)
            if (Units[u].TIP == p.Class && Units[u].Y == p.Y && (Units[u].X == p.X || Units[u].X == p.X + 1))
                there = true;
        EXPECT_TRUE(there) << "a unit of class " << int(p.Class) << " at " << int(p.X) << ", " << int(p.Y);
    }
    for (const auto& [value, name] : {std::pair{rec.ShipClass1, rec.ShipName1}, std::pair{rec.ShipClass2, rec.ShipName2}}) {
        if (value == 0) continue;
        const Word base = value > 100 ? EnemyUnitBase : PlayerUnitBase;
        const Byte cls = value > 100 ? static_cast<Byte>(value - 100) : value;
        bool named = false;
        for (Word u = base + 1; u <= base + 100; ++u)
            if (Units[u].Alive && Units[u].TIP == cls) {
                EXPECT_EQ(Units[u].IME.str(), name.str());
                named = true;
                break;
            }
        EXPECT_TRUE(named) << "no unit of class " << int(cls) << " for " << name.str();
    }
}

std::vector<TMissionCase> EveryCase() {
    std::vector<TMissionCase> v;
    for (Integer n = 1; n <= ShippedRecords; ++n)
        for (Byte d = 1; d <= 3; ++d)
            for (bool still : {false, true}) v.push_back({n, d, still});
    return v;
}
INSTANTIATE_TEST_SUITE_P(Shipped, EveryShippedMission, ::testing::ValuesIn(EveryCase()), CaseName);

// The deployed map with both sides shown, each cell at half size, into test-out/setup/.
void WriteMapPicture(const std::string& path) {
    constexpr int Half = TileSize / 2;
    const int w = MapWidth * Half, h = MapHeight * Half;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (Word u = 60001; u <= 60400; ++u) Units[u].VID = Units[u].X != 0 ? 1 : Units[u].VID;
    for (Integer x = 1; x <= MapWidth; ++x)
        for (Integer y = 1; y <= MapHeight; ++y) {
            ComposeMapCell(x, y);
            const ui::Surface& s = CellBitmap.Pixels();
            for (int j = 0; j < Half; ++j)
                for (int i = 0; i < Half; ++i) {
                    std::uint32_t r = 0, g = 0, b = 0;
                    for (int k = 0; k < 4; ++k) {
                        const std::uint32_t p = s.Row(2 * j + k / 2)[2 * i + k % 2];
                        r += p >> 16 & 0xFF;
                        g += p >> 8 & 0xFF;
                        b += p & 0xFF;
                    }
                    px[static_cast<std::size_t>((y - 1) * Half + j) * w + (x - 1) * Half + i] =
                        (r / 4) << 16 | (g / 4) << 8 | (b / 4);
                }
        }
    EXPECT_TRUE(sys::SavePixelsPng(path, px.data(), w, h)) << path;
}

TEST_F(ShippedScenarioTest, PicturesOfDeployedMaps) {
    ui::Application().Reset();
    LoadSprites();
    BuildSeaTileList();
    CreateViewBitmaps();
    // The first record of each objective type, and the last campaign's first mission.
    std::map<Integer, Integer> byType;
    for (Integer n = 1; n <= ShippedRecords; ++n) {
        const TScenarioRec& r = ShippedScenarios().at(static_cast<std::size_t>(n - 1));
        if (r.Kind == 3) byType.insert_or_assign(100, n);
        else byType.emplace(r.Objective1.Type, n);
    }
    const std::string dir = gametest::OutDir("/setup");
    for (const auto& [type, n] : byType) {
        SCOPED_TRACE(n);
        const Integer mission = SetUpShipped(n, 2, false);
        WriteMapPicture(dir + "/record" + std::to_string(mission) + (type == 100 ? "-campaign" : "") + "-type" +
                        std::to_string(Objectives[1].Type) + ".png");
    }
}

// ---- The soak: each shipped scenario played by the scripted player against the computer ----

// What is wrong with the counters and the loss list after a phase, or "". `start` holds each
// slot's armour and shots at the set-up (index: unit - 60000); `carried` the losses of slots a
// purchase has taken again since, by side and class.
using LossCount = std::map<std::pair<Integer, Integer>, Integer>;
// A unit gone under fire: it had armour at the start and has none now.
bool Sunk(Word u, const std::vector<std::pair<Byte, Byte>>& start) {
    const TUnitRec& r = Units[u];
    return r.Alive == 0 && r.oklop == 0 && start.at(u - 60000).first > 0 && r.TIP < 100;
}
std::string CounterProblems(const std::vector<std::pair<Byte, Byte>>& start, const LossCount& carried = {}) {
    std::string out;
    auto bad = [&out](const std::string& what) { out += what + "; "; };
    if (PlayerUnitCount > MaxPlayerSlot) bad("player unit count " + std::to_string(PlayerUnitCount));
    if (EnemyUnitCount > 100) bad("computer unit count " + std::to_string(EnemyUnitCount));
    if (GroupCount > 20) bad("group count " + std::to_string(GroupCount));
    if (AODSTREL[0] > 20) bad("contact count " + std::to_string(AODSTREL[0]));
    const Integer losses = LossList[0].Class;
    if (losses > 101) bad("loss count " + std::to_string(losses));
    // The losses of each side and class, from the list and from the units gone under fire.
    LossCount listed, sunk = carried;
    for (Integer i = 1; i <= losses && i <= 101; ++i) {
        const TLossEntry& e = LossList[i];
        if (e.Side < 1 || e.Side > 2 || e.Class < 1 || e.Class > 99)
            bad("loss entry " + std::to_string(i) + " side " + std::to_string(e.Side) + " class " + std::to_string(e.Class));
        ++listed[{e.Side, e.Class}];
    }
    for (Byte side : {Byte{1}, Byte{2}}) {
        const Word base = side == 1 ? PlayerUnitBase : EnemyUnitBase;
        // Every slot: a purchase counts the player's units up to the last one alive, so a unit
        // sunk in a slot above it is no longer counted.
        const Integer count = side == 1 ? MaxPlayerSlot : 100;
        for (Word u = base + 1; u <= base + count; ++u) {
            const TUnitRec& r = Units[u];
            const auto& [armour, fire] = start.at(u - 60000);
            if (r.X > MapWidth || r.Y > MapHeight || (r.X == 0) != (r.Y == 0))
                bad("unit " + std::to_string(u) + " at " + std::to_string(r.X) + "," + std::to_string(r.Y));
            if (r.oklop > std::max(armour, UnitClasses[r.TIP].Armor)) bad("unit " + std::to_string(u) + " armour " + std::to_string(r.oklop));
            if (r.PALJBA > std::max(fire, UnitClasses[r.TIP].Fire)) bad("unit " + std::to_string(u) + " shots " + std::to_string(r.PALJBA));
            if (Sunk(u, start)) ++sunk[{side, r.TIP}];
        }
    }
    if (losses <= 100 && listed != sunk) bad("the loss list is not the units sunk");
    return out;
}

// The figures of the soak: real time of each phase, the largest map's worst phases.
struct SoakFigures {
    double seconds = 0;
    Integer turns = 0;
    Integer widest = 0;
    double computerWorst = 0, playerWorst = 0;  // ms, on the widest map so far
    double computerSum = 0, playerSum = 0;      // ms, over the widest map's turns
    Integer widestTurns = 0;
    Integer returned = 0, bought = 0;           // aircraft flown back, units bought: all records
};
SoakFigures& Figures() {
    static SoakFigures f;
    return f;
}

// The records the soak plays: all with IRONWAKE_SOAK_ALL set (scripts/soak.sh), otherwise
// every ninth and the last.
bool InSoakSample(Integer record) {
    static const bool all = std::getenv("IRONWAKE_SOAK_ALL") != nullptr;
    return all || record % 9 == 1 || record == 74;
}

// One soaked mission: the checks the turn cycle runs between its steps. The cycle calls the
// computer's phase through ComputerPhase, which the soak sets to Computer(): by then the
// player's end of phase (refills, radar, the aircraft's return, fog of war) is done.
struct SoakRun {
    std::vector<std::pair<Byte, Byte>> start = std::vector<std::pair<Byte, Byte>>(401);
    LossCount carried;  // losses of slots a purchase took again
    std::vector<std::pair<Word, std::pair<Byte, Byte>>> flying;  // aircraft that moved, their start cells
    std::string problem;
    double computerMs = 0;
    Integer returned = 0;
    Byte losses = 0;

    static SoakRun*& Current() {
        static SoakRun* run = nullptr;
        return run;
    }
    void Note(const std::string& when) {
        const std::string p = battletest::StackProblems() + CounterProblems(start, carried);
        if (!p.empty() && problem.empty()) problem = when + ": " + p;
    }
    // Every unit's armour and shots as they are now (the set-up, a purchase) are its start.
    void Started(Word u) { start[u - 60000] = {Units[u].oklop, Units[u].PALJBA}; }
    void NoteFlying() {
        flying.clear();
        for (Integer i = 1; i <= PlayerUnitCount && i <= MaxPlayerSlot; ++i) {
            const TUnitRec& u = Units[PlayerUnitBase + i];
            if (u.Alive == 1 && IsAircraft(u.TIP) && u.X != 0 && u.X3 != 0 && (u.X3 != u.X || u.Y3 != u.Y))
                flying.push_back({static_cast<Word>(PlayerUnitBase + i), {u.X3, u.Y3}});
        }
    }
    static void Computer() {
        SoakRun& r = *Current();
        for (const auto& [plane, cell] : r.flying) {
            const TUnitRec& u = Units[plane];
            if (u.Alive != 1) continue;
            if (u.X != cell.first || u.Y != cell.second) {
                if (r.problem.empty())
                    r.problem = "aircraft " + std::to_string(plane) + " did not fly back to " + std::to_string(cell.first) +
                                "," + std::to_string(cell.second);
            } else {
                ++r.returned;
            }
        }
        r.Note("after the player's end of phase");
        const auto t0 = std::chrono::steady_clock::now();
        try {
            ComputerTurn();
        } catch (const std::exception& e) {
            if (r.problem.empty()) r.problem = std::string("the computer's phase raised: ") + e.what();
        }
        r.computerMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (ComputerTurnActive && r.problem.empty()) r.problem = "the computer's phase did not end";
        r.Note("after the computer's phase");
        r.losses = LossList[0].Class;
    }
};

class ShippedSoak : public ShippedScenarioTest, public ::testing::WithParamInterface<Integer> {
protected:
    void SetUp() override {
        ShippedScenarioTest::SetUp();
        // The end of a mission, wherever it comes, is checked as the end screen finds it.
        saved_ = {ShowEndOfMissionHook, RecordCampaignMissionHook, CampaignMissionIdHook, PurchaseMessageHook, ComputerPhase};
        ShowEndOfMissionHook = [] { SoakRun::Current()->Note("at the end of the mission"); };
        RecordCampaignMissionHook = nullptr;
        CampaignMissionIdHook = nullptr;
        PurchaseMessageHook = [](const std::string&) {};
        ComputerPhase = SoakRun::Computer;
    }
    void TearDown() override {
        sys::headless::SetIdleHook(nullptr);
        DelayHook = nullptr;
        std::tie(ShowEndOfMissionHook, RecordCampaignMissionHook, CampaignMissionIdHook, PurchaseMessageHook,
                 ComputerPhase) = saved_;
        SoakRun::Current() = nullptr;
        ShippedScenarioTest::TearDown();
    }
    std::tuple<void (*)(), void (*)(), Byte (*)(Byte, Byte), void (*)(const std::string&), void (*)()> saved_;
};

// Each mission played for 100 turns or to its end through the turn cycle: the scripted player's
// moves and shots, a visit to the purchase screen every tenth turn, then EndPlayerPhase with its
// refills, radar, the aircraft's return, fog of war, the computer's phase and the end-of-turn
// objective test, the game's pauses skipped.
TEST_P(ShippedSoak, HundredTurnsAgainstTheComputer) {
    const Integer n = GetParam();
    battletest::ScriptedPlayer player;
    player.seed = static_cast<std::uint32_t>(n);
    SetUpShipped(n, 2, false);  // the pinned clock, moving one millisecond a read
    DelayHook = [](Integer) {};  // the game's pauses are skipped
    ASSERT_TRUE(Messages().empty()) << Messages()[0];
    battletest::PrepareHeadlessBattle();
    sys::headless::SetIdleHook([&player] { player.Shoot(); });
    SoakRun run;
    SoakRun::Current() = &run;
    for (Word u = 60001; u <= 60400; ++u) run.Started(u);
    run.Note("after the set-up");
    ASSERT_EQ(run.problem, "");

    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double playerWorst = 0, computerWorst = 0, playerSum = 0, computerSum = 0;
    const Integer width = MapWidth, height = MapHeight;
    const auto began = Clock::now();
    Integer turns = 0;
    while (turns < 100 && !MissionOver) {
        ++GVREME;
        ++turns;
        for (Integer i = 1; i <= PlayerUnitCount && i <= MaxPlayerSlot; ++i) Units[PlayerUnitBase + i].Acted = 0;
        if (turns % 10 == 1 && ProductionPoints > 0) {
            LossCount before;
            for (Integer i = 1; i <= MaxPlayerSlot; ++i)
                if (Sunk(static_cast<Word>(PlayerUnitBase + i), run.start)) before[{i, Units[PlayerUnitBase + i].TIP}] = 1;
            for (Word u : player.Buy(3)) {
                const Integer slot = u - PlayerUnitBase;
                for (const auto& [key, one] : before)
                    if (key.first == slot) ++run.carried[{1, key.second}];
                run.Started(u);
                run.Started(static_cast<Word>(u + 100));
            }
            run.Note("after a purchase");
        }
        auto t0 = Clock::now();
        ASSERT_NO_THROW(player.Phase([] { return std::string(); }));
        const double p = ms(Clock::now() - t0);
        playerWorst = std::max(playerWorst, p);
        playerSum += p;
        run.Note("after the player's phase");
        run.NoteFlying();
        ASSERT_NO_THROW(EndPlayerPhase());
        computerWorst = std::max(computerWorst, run.computerMs);
        computerSum += run.computerMs;
        ASSERT_EQ(run.problem, "") << "turn " << GVREME;
    }
    SoakFigures& f = Figures();
    f.seconds += std::chrono::duration<double>(Clock::now() - began).count();
    f.turns += turns;
    f.returned += run.returned;
    f.bought += player.bought;
    if (width > f.widest) {
        f.widest = width;
        f.computerWorst = f.playerWorst = f.computerSum = f.playerSum = 0;
        f.widestTurns = 0;
    }
    if (width == f.widest) {
        f.computerWorst = std::max(f.computerWorst, computerWorst);
        f.playerWorst = std::max(f.playerWorst, playerWorst);
        f.computerSum += computerSum;
        f.playerSum += playerSum;
        f.widestTurns += turns;
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("soak record %d: map %dx%d, %d turns%s, %d shots, %d bought, %d aircraft returns, %d losses; phases "
                "mean/worst %.2f/%.2f ms player, %.2f/%.2f ms computer\n"
                "  so far: %d turns, %.1f turns/s, %d bought, %d returns; widest map %d: %.2f/%.2f ms player, "
                "%.2f/%.2f ms computer; peak resident %ld KiB\n",
                n, width, height, turns, MissionOver ? " (mission over)" : "", player.shots, player.bought,
                run.returned, run.losses, playerSum / turns, playerWorst, computerSum / turns, computerWorst, f.turns,
                f.turns / std::max(f.seconds, 1e-9), f.bought, f.returned, f.widest, f.playerSum / f.widestTurns,
                f.playerWorst, f.computerSum / f.widestTurns, f.computerWorst, ru.ru_maxrss);
    EXPECT_GT(turns, 0);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The phases feel instant: on average under 5 ms for the player's, 10 ms for the computer's.
    EXPECT_LT(playerSum / turns, 5.0);
    EXPECT_LT(computerSum / turns, 10.0);
#endif
}

std::vector<Integer> SoakRecords() {
    std::vector<Integer> v;
    for (Integer n = 1; n <= ShippedRecords; ++n)
        if (InSoakSample(n)) v.push_back(n);
    return v;
}
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedSoak, ::testing::ValuesIn(SoakRecords()),
                         [](const ::testing::TestParamInfo<Integer>& info) { return "Record" + std::to_string(info.param); });

}  // namespace
