/*
 * Checks the global game state: which unit numbers count as the player's, what the mission and
 * campaign resets clear or keep, how units stack in a map cell, and the bounds of the state
 * arrays. The reset tests share a fixture that first fills the globals with non-zero values, so a
 * cleared value and a kept one can be told apart. Many expected numbers are therefore those set in
 * FillJunk, and changing one there means changing the tests that read it. The fixture runs both
 * resets afterwards, because the globals outlive each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>
#include "state/GameState.h"
#include "state/Records.h"
#include "state/UnitClasses.h"
#include "rtl/Errors.h"

namespace {

// The head numbers stop at 60089, but the stern numbers, which are the head plus 100, pass up to
// 60199. The round numbers 60000, 60100 and 60200 belong to no player unit.
TEST(GameStateSide, IsPlayerUnitDrawsTheLineAt60090) {
    struct Case {
        Word n;
        bool player;
    };
    const Case cases[] = {
        {0, false},     {60000, false}, {60001, true},  {60089, true},  {60090, false},
        {60099, false}, {60100, false}, {60101, true},  {60189, true},  {60199, true},
        {60200, false}, {60201, false}, {60301, false}, {60400, false}, {65535, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlayerUnit(c.n), c.player) << c.n;

    // Every player slot that may be handed out passes, head and stern.
    for (Word k = 1; k <= MaxPlayerSlot; ++k) {
        EXPECT_TRUE(IsPlayerUnit(PlayerUnitBase + k)) << k;
        EXPECT_TRUE(IsPlayerUnit(PlayerUnitBase + k + 100)) << k;
    }
    // With the loop above, this ties MaxPlayerSlot to the limit in IsPlayerUnit: raising the
    // constant alone fails in the loop, lowering it alone fails here.
    EXPECT_FALSE(IsPlayerUnit(PlayerUnitBase + MaxPlayerSlot + 1));
}

// Every variable and record the resets could touch gets a distinct non-zero value.
void FillJunk() {
    for (long x = 1; x <= 100; ++x)
        for (long y = 1; y <= 100; ++y) {
            // The two maps get transposed values, so they differ wherever x and y do. The largest,
            // 10100, fits a Word and stays below the unit numbers.
            GM[x][y] = static_cast<Word>(x * 100 + y);
            GpM[x][y] = static_cast<Word>(y * 100 + x);
        }
    for (long n = 60001; n <= 60400; ++n) {
        // Units is indexed by the unit number itself, from 60001 to 60400, not by a slot counted
        // from 1.
        TUnitRec& u = Units[n];
        u.UnitNumber = static_cast<Word>(n);
        u.X = u.Y = u.Heading = u.CornerStyle = 7;
        u.IME = "Junk";
        u.STANJE = u.X2 = u.Y2 = u.VID = u.X3 = u.Y3 = u.ZONA = u.SEKTOR = u.SINA = 9;
        u.GRUPA = u.Speed = u.Range = u.oklop = u.PALJBA = u.TIP = 11;
        u.POZADINA = u.BMP = u.ISPOD = 60123;
        u.Marked = u.Acted = u.SweepCount = u.Alive = u.AttackCode = u.PortGunHit = 13;
    }
    for (long g = 1; g <= 20; ++g) {
        TGroupRec& grp = Groups[g];
        grp.Number = 99;
        grp.Sector = grp.Zone = grp.PrevZone = 5;
        grp.SectorKind = 'H';
        grp.ShipCount = 4;
        grp.BRODOVI.fill(60250);
        grp.T = 321;
        // These two depend on g because the mission reset keeps them; a value moved to another
        // group would show.
        grp.TimeInZone = static_cast<Byte>(g + 30);
        grp.ZoneChangeMode = static_cast<Byte>(g + 60);
    }
    for (long z = 1; z <= 26; ++z) {
        Zones[z].Size = 18;
        Zones[z].Sectors[1].Occupant = 3;
    }
    // The mission reset sets the map size to 96 rather than 0, so the junk value must be neither.
    MapWidth = MapHeight = 40;
    MapFileW = MapFileH = 40;
    ViewX = ViewY = 12;
    GMARKobj = 60005;
    BandActive = true;
    GroupList.fill(60007);
    PlayerUnitCount = EnemyUnitCount = GroupCount = 8;
    MiniMapScale = MiniMapLeft = MiniMapTop = 3;
    PlayerPlaneCount = PlanesToDeploy = 2;
    AirDeployMode = true;
    DeployPlane = 60009;
    GVREME = 17;
    PlayerNation = 3;
    EnemyNation = 4;
    CommandMode = 2;
    GroupMode = 1;
    HoverEnemy = 60210;
    ZoneCount = 6;
    MapNumber = 340;
    ScenarioNumber = 10;
    ScenarioIndex = 83;
    PortCellCount = 9;
    JustLoaded = MissionSetUpDone = true;
    EnemyForceValue = 900;
    MessageCode = 12;
    RangeCircleOn = true;
    MissionScore = 450;
    for (TObjectiveRec& o : Objectives) {
        o.Type = o.MajorVictory = o.Victory = o.MinorVictory = 4;
        o.Class = o.Count = o.Port = o.Progress = 6;
        o.TurnLimit = 15;
    }
    // Both limits survive the mission reset. Giving the second objective 18 instead of 15 shows
    // that each keeps its own.
    Objectives[2].TurnLimit = 18;
    for (TLossEntry& e : LossList) e = {63, 2};
    for (TGhostEntry& e : GhostList) e = {5, 6, 4400};
    for (TPortRec& p : Ports) p = {3, 4, 1, 2, 5, 1, 1};

    // What the mission reset must leave as it is.
    GameType = 2;
    MissionOver = true;
    // The campaign reset sets Difficulty to 2, so 2 here would hide a reset that did nothing.
    Difficulty = 3;
    // A negative balance also checks that the sign survives the mission reset.
    ProductionPoints = -300;
    EnemyProductionPoints = 700;
    MissionResult = 100;
    CampaignState.Number = 50;
    CampaignState.CampaignIndex = 205;
    CampaignState.Name = "KRIEGSMARINE";
    CampaignState.CarriedPoints = 120;
    CampaignState.CampaignScore = 3000;
    CampaignState.CurrentMission = 4;
    CampaignState.Reserved = 77;
    CampaignState.Finished = 1;
    for (TMissionSlot& s : CampaignState.Missions) s = {2, 500, 800};
    // Starting from a fresh record leaves only the fields set below different from their defaults.
    CurrentScenario = TScenarioRec{};
    CurrentScenario.RecordNo = 20;
    CurrentScenario.Name = "BISMARCK";
    CurrentScenario.Objective1.TurnLimit = 9;
    AODSTREL.fill(60220);
    AGONIC.fill(60030);
    LoadedIntroPending = true;
    FogOfWar = GFINALE = QuickHelpOn = true;
    GameDir = "/games/ironwake";
    VersionText = "Ver 1.93";
    BuildNumber = 3;
    FontScale = 0.8;
}

class GameStateReset : public ::testing::Test {
protected:
    // The class tables are built by their own function, not by FillJunk, so the tests can check
    // that a reset leaves real table entries alone.
    void SetUp() override {
        InitClassTables();
        FillJunk();
    }
    void TearDown() override {
        // Neither reset changes GameType, so it is put back by hand. It goes first because type 3
        // would make the mission reset keep PlayerNation.
        GameType = 0;
        ResetMissionState();
        ResetCampaignState();
    }
};

TEST_F(GameStateReset, MissionResetClearsTheMissionState) {
    ResetMissionState();

    for (long x = 1; x <= 100; ++x)
        for (long y = 1; y <= 100; ++y) {
            // ASSERT stops at the first bad cell; EXPECT could report 10,000 cells for each map.
            ASSERT_EQ(GM[x][y], 0) << x << "," << y;
            ASSERT_EQ(GpM[x][y], 0) << x << "," << y;
        }

    // Comparing the stored image checks all saved fields at once. UnitNumber is among them, so a
    // cleared unit has number 0 and not its own index.
    std::uint8_t zero[UnitRecSize] = {};
    for (long n = 60001; n <= 60400; ++n) {
        std::uint8_t image[UnitRecSize];
        StoreUnitRec(Units[n], image);
        ASSERT_TRUE(std::equal(image, image + UnitRecSize, zero)) << n;
        ASSERT_TRUE(Units[n].IME.empty()) << n;
    }

    for (long g = 1; g <= 20; ++g) {
        const TGroupRec& grp = Groups[g];
        // Unlike units, groups get their index back as Number, and an unset SectorKind is a blank,
        // not a zero character.
        EXPECT_EQ(grp.Number, g);
        EXPECT_EQ(grp.Sector, 0);
        EXPECT_EQ(grp.Zone, 0);
        EXPECT_EQ(grp.PrevZone, 0);
        EXPECT_EQ(grp.SectorKind, ' ');
        EXPECT_EQ(grp.ShipCount, 0);
        EXPECT_EQ(grp.T, 0);
        for (long k = 1; k <= 4; ++k) EXPECT_EQ(grp.BRODOVI[k], 0);
        EXPECT_EQ(grp.TimeInZone, g + 30) << "time in zone carries over";
        EXPECT_EQ(grp.ZoneChangeMode, g + 60);
    }

    EXPECT_EQ(MapWidth, 96);
    EXPECT_EQ(MapHeight, 96);
    // Widening to long long lets flags, bytes and words share one loop. A failure reports the
    // position in this list, counted from 0: entry 3 is ViewY.
    const long long cleared[] = {
        MapFileW, MapFileH, ViewX, ViewY, GMARKobj, BandActive, PlayerUnitCount,
        EnemyUnitCount, GroupCount, MiniMapScale, MiniMapLeft, MiniMapTop, PlayerPlaneCount,
        PlanesToDeploy, AirDeployMode, DeployPlane, GVREME, PlayerNation, EnemyNation,
        CommandMode, GroupMode, HoverEnemy, ZoneCount, MapNumber, ScenarioNumber,
        ScenarioIndex, PortCellCount, JustLoaded, MissionSetUpDone, EnemyForceValue,
        MessageCode, RangeCircleOn, MissionScore,
    };
    for (std::size_t i = 0; i < std::size(cleared); ++i) EXPECT_EQ(cleared[i], 0) << "entry " << i;
    for (long i = 0; i <= 49; ++i) EXPECT_EQ(GroupList[i], 0);

    // Only the turn limits survive in the objectives.
    const Byte limits[] = {15, 18};
    for (long k = 1; k <= 2; ++k) {
        std::uint8_t image[ObjectiveRecSize];
        StoreObjectiveRec(Objectives[k], image);
        // The turn limit is byte 10 of the image, so bytes 0 to 9 hold the rest of the objective.
        for (std::size_t b = 0; b < 10; ++b) EXPECT_EQ(image[b], 0) << "objective " << k;
        EXPECT_EQ(Objectives[k].TurnLimit, limits[k - 1]);
    }

    for (const TLossEntry& e : LossList) EXPECT_EQ(e.Class + e.Side, 0);
    for (const TGhostEntry& e : GhostList) EXPECT_EQ(e.X + e.Y + e.Tile, 0);
    for (const TPortRec& p : Ports)
        EXPECT_EQ(p.X + p.Y + p.Owner + p.StartOwner + p.Zone + p.Kind + p.HeldByPlayer, 0);
}

TEST_F(GameStateReset, MissionResetLeavesTheGameAndTheStartUpAlone) {
    // The scenario is compared as a stored image, which covers its saved fields without naming
    // them.
    std::uint8_t scenarioBefore[ScenarioRecSize];
    StoreScenarioRec(CurrentScenario, scenarioBefore);
    // This has to be a copy: a reference would compare the table entry with itself after the
    // reset.
    const TClassRec cruiser = UnitClasses[54];

    ResetMissionState();

    EXPECT_EQ(GameType, 2);
    EXPECT_TRUE(MissionOver);
    EXPECT_EQ(Difficulty, 3);
    EXPECT_EQ(ProductionPoints, -300);
    EXPECT_EQ(EnemyProductionPoints, 700);
    EXPECT_EQ(MissionResult, 100);

    EXPECT_EQ(CampaignState.Number, 50);
    EXPECT_EQ(CampaignState.CampaignIndex, 205);
    EXPECT_EQ(CampaignState.Name.str(), "KRIEGSMARINE");
    EXPECT_EQ(CampaignState.CarriedPoints, 120);
    EXPECT_EQ(CampaignState.CampaignScore, 3000);
    EXPECT_EQ(CampaignState.CurrentMission, 4);
    EXPECT_EQ(CampaignState.Reserved, 77);
    EXPECT_EQ(CampaignState.Finished, 1);
    // The last slot is checked, so a reset that cleared any part of the list up to its end would
    // show here.
    EXPECT_EQ(CampaignState.Missions[16].MaxScore, 800);

    std::uint8_t scenarioAfter[ScenarioRecSize];
    StoreScenarioRec(CurrentScenario, scenarioAfter);
    EXPECT_TRUE(std::equal(scenarioBefore, scenarioBefore + ScenarioRecSize, scenarioAfter));

    EXPECT_EQ(Zones[26].Size, 18);
    EXPECT_EQ(Zones[1].Sectors[1].Occupant, 3);
    EXPECT_EQ(AODSTREL[0], 60220);
    EXPECT_EQ(AGONIC[30], 60030);
    EXPECT_EQ(UnitClasses[54].Name.str(), cruiser.Name.str());
    EXPECT_EQ(UnitClasses[54].Price, cruiser.Price);

    EXPECT_TRUE(LoadedIntroPending);
    EXPECT_TRUE(FogOfWar);
    EXPECT_TRUE(GFINALE);
    EXPECT_TRUE(QuickHelpOn);
    EXPECT_EQ(GameDir, "/games/ironwake");
    EXPECT_EQ(VersionText.str(), "Ver 1.93");
    EXPECT_EQ(BuildNumber, 3);
    EXPECT_DOUBLE_EQ(FontScale, 0.8);
}

TEST_F(GameStateReset, MissionResetKeepsTheNationOnlyInACampaign) {
    struct Case {
        Byte gameType;
        Byte nationAfter;
    };
    // Only type 3 keeps the player's nation; EnemyNation is cleared for all four types.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 3}};
    for (const Case& c : cases) {
        GameType = c.gameType;
        // Both nations are set again on each pass, because the previous reset has cleared at least
        // one of them.
        PlayerNation = 3;
        EnemyNation = 4;
        ResetMissionState();
        EXPECT_EQ(PlayerNation, c.nationAfter) << "game type " << int(c.gameType);
        EXPECT_EQ(EnemyNation, 0);
        EXPECT_EQ(GameType, c.gameType);
    }
}

TEST_F(GameStateReset, CampaignResetClearsThePerGameValuesOnly) {
    // Type 3 is the one case where the mission reset keeps PlayerNation, so the check below shows
    // that the campaign reset makes no such exception.
    GameType = 3;
    ResetCampaignState();

    // Difficulty returns to 2, not to 0 like the other values checked here.
    EXPECT_EQ(Difficulty, 2);
    EXPECT_EQ(ProductionPoints, 0);
    EXPECT_EQ(MissionScore, 0);
    EXPECT_EQ(EnemyProductionPoints, 0);
    EXPECT_EQ(MissionResult, 0);
    EXPECT_EQ(PlayerNation, 0) << "cleared even in a campaign";

    EXPECT_EQ(CampaignState.Number, 0);
    EXPECT_EQ(CampaignState.CampaignIndex, 0);
    EXPECT_TRUE(CampaignState.Name.empty());
    EXPECT_EQ(CampaignState.CarriedPoints, 0);
    EXPECT_EQ(CampaignState.CampaignScore, 0);
    EXPECT_EQ(CampaignState.CurrentMission, 0);
    EXPECT_EQ(CampaignState.Reserved, 0);
    EXPECT_EQ(CampaignState.Finished, 0);
    for (long s = 1; s <= 16; ++s) {
        const TMissionSlot& slot = CampaignState.Missions[s];
        EXPECT_EQ(slot.Result + slot.Score + slot.MaxScore, 0) << "slot " << s;
    }

    // The mission state is the other reset's business.
    EXPECT_EQ(GameType, 3);
    EXPECT_EQ(GVREME, 17);
    EXPECT_EQ(EnemyNation, 4);
    EXPECT_TRUE(MissionOver);
    EXPECT_EQ(Units[60001].TIP, 11);
    // FillJunk gave this cell 1 * 100 + 1.
    EXPECT_EQ(GM[1][1], 101);
    EXPECT_EQ(Objectives[1].Type, 4);
}

// A unit entering a cell keeps the cell's word in POZADINA, so a cell holds a stack.
TEST_F(GameStateReset, TwoUnitsStackInOneCellAndTheResetClearsThem) {
    ResetMissionState();
    const Word portSymbol = 3700;
    GM[5][7] = portSymbol;
    // The cell's word must be saved before the unit number replaces it. 60001 stores 3700 and
    // becomes the cell's word; 60210 then stores 60001 and ends up on top.
    for (Word n : {Word{60001}, Word{60210}}) {
        Units[n].X = 5;
        Units[n].Y = 7;
        Units[n].Alive = 1;
        Units[n].POZADINA = GM[5][7];
        GM[5][7] = n;
    }

    std::vector<Word> stack;
    Word w = GM[5][7];
    // A word above PlayerUnitBase is a unit number, so the walk goes 60210, 60001 and ends at
    // 3700. The size limit stops it if the links ever form a ring.
    while (w > PlayerUnitBase && stack.size() < 4) {
        stack.push_back(w);
        w = Units[w].POZADINA;
    }
    EXPECT_EQ(stack, (std::vector<Word>{60210, 60001}));
    EXPECT_EQ(w, portSymbol);

    ResetMissionState();
    EXPECT_EQ(GM[5][7], 0);
    // Clearing the map alone would not do: a unit that kept its old POZADINA would still point at
    // the former stack.
    EXPECT_EQ(Units[60210].POZADINA, 0);
    EXPECT_EQ(Units[60001].POZADINA, 0);
}

// The arrays check each index and throw. Most of them start at 1, so index 0 is as wrong as one
// past the end.
TEST(GameStateBounds, IndicesOutsideTheDeclaredBoundsAreRangeErrors) {
    EXPECT_THROW(Units[PlayerUnitBase], rtl::ERangeError);  // a map word of 60000 taken as a unit
    EXPECT_THROW(Units[60401], rtl::ERangeError);
    EXPECT_THROW(Ports[26], rtl::ERangeError);
    EXPECT_THROW(GM[0][1], rtl::ERangeError);
    EXPECT_THROW(GM[1][101], rtl::ERangeError);
    EXPECT_THROW(Objectives[0], rtl::ERangeError);
    EXPECT_THROW(LossList[102], rtl::ERangeError);
    // GhostList does have an entry 0, which holds the marker count; 29 is its last index.
    EXPECT_THROW(GhostList[30], rtl::ERangeError);
    EXPECT_THROW(Groups[21], rtl::ERangeError);
    EXPECT_THROW(Zones[0], rtl::ERangeError);
    EXPECT_THROW(CampaignState.Missions[17], rtl::ERangeError);
    // The last valid index must still work, so for Units the limit lies exactly between 60400 and
    // 60401.
    EXPECT_NO_THROW(Units[60400]);
    EXPECT_NO_THROW(GM[100][100]);
    EXPECT_NO_THROW(Ports[25]);
}

}  // namespace
