// The computer's groups: forming them, sectors and lanes, sweeps, zone changes, transit, the
// aircraft's search points, and the port attacks with a pinned clock.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "battle/ComputerGroups.h"
#include "battle/ComputerPortAttack.h"
#include "battle/ComputerZones.h"
#include "battle/PortCapture.h"
#include "rtl/Random.h"
#include "tests/game/support/BattleFixture.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

// Exercises the computer's group logic directly on small hand-built maps. The fixture's helpers
// write zones, ports and units into the battle globals; BuildZoneSectors and InitComputerGroups
// derive sectors and groups from them, and the tests then set a group's Zone by hand, since
// forming the groups resets it, before calling the step under test. Random draws are re-seeded
// from the clock, so the tests pin the time at Noon, in milliseconds since midnight, and scan
// neighbouring milliseconds when they need different draws. Tables that loop over cases reset the
// mission state between rows, because all of this state is shared.
constexpr std::uint32_t Noon = 43200000;

class ComputerGroupsTest : public battletest::BattleFixture {
protected:
    // The base set-up runs first, and the clock and nation are then set on top of it. With
    // auto-advance at 0 the time moves only when a test calls SetTime, so two draws in a row start
    // from the same seed.
    void SetUp() override {
        BattleFixture::SetUp();
        sys::headless::SetAutoAdvance(0);
        sys::headless::SetTime(Noon);
        EnemyNation = 2;
    }

    // Clears the map arrays and the ports, including the port count kept in Ports[0]. Zones, units
    // and groups are left alone, so tests that build several maps call ResetMissionState first.
    static void OpenSea(Integer w, Integer h) {
        GM.fill(0);
        GpM.fill(0);
        Ports.fill(TPortRec{});
        MapWidth = w;
        MapHeight = h;
    }
    // Both corners are included: Land(20, 20, 40, 40) fills 21 x 21 cells.
    static void Land(Integer x1, Integer y1, Integer x2, Integer y2) {
        for (Integer x = x1; x <= x2; ++x)
            for (Integer y = y1; y <= y2; ++y) GM[x][y] = LandFillWord;
    }
    static Byte AddPort(Integer x, Integer y, Byte owner, Byte kind, Byte zone) {
        // Ports[0].X holds the number of ports, so ports are numbered from 1, and a port number of
        // 0 can mean "no port" in a zone.
        const Byte n = static_cast<Byte>(Ports[0].X + 1);
        Ports[0].X = n;
        Ports[n].X = static_cast<Byte>(x);
        Ports[n].Y = static_cast<Byte>(y);
        Ports[n].Owner = owner;
        Ports[n].Kind = kind;
        Ports[n].Zone = zone;
        return n;
    }
    // Overwrites zone n without building its sectors; BuildZoneSectors has to run afterwards if
    // the test needs them. The port number is stored as given and is not checked against Ports.
    static void Zone(Byte n, Byte size, Byte x0, Byte y0, std::initializer_list<Byte> neighbours,
                     Byte port = 0, Byte nation = 1) {
        TZoneRec& z = Zones[n];
        z.Size = size;
        z.X0 = x0;
        z.Y0 = y0;
        z.Neighbours.fill(0);
        Integer k = 0;
        // Neighbours are stored from slot 1 with no gaps, and the unused slots stay 0.
        for (Byte nb : neighbours) z.Neighbours[++k] = nb;
        z.Port = port;
        z.Nation = nation;
        // Patrol and port zones start at number 5, so zone 6 makes the count 2. The count only
        // grows here, which lets zones be added in any order; numbers below 5 are home zones and
        // are not counted.
        if (n >= 5) ZoneCount = std::max<Byte>(ZoneCount, static_cast<Byte>(n - 4));
    }
    // Two patrol zones of 18 side by side (5 at (1, 1), 6 at (19, 1)) and the computer's home
    // zone 1 next to zone 5, on open sea of 60 x 24; sectors built.
    void TwoPatrolZones() {
        OpenSea(60, 24);
        Zone(1, 1, 1, 1, {5}, 0, 2);
        Zone(5, 18, 1, 1, {6, 1});
        Zone(6, 18, 19, 1, {5});
        BuildZoneSectors();
    }
    // A group of computer units of the given classes, each at its cell, formed as the set-up
    // forms groups.
    Byte Group(std::initializer_list<std::pair<Byte, std::pair<Integer, Integer>>> members) {
        // The group number has to exist before the units are placed with it. InitComputerGroups
        // then forms all groups again, not just this one, so a Zone set earlier on another group
        // must be set once more after this call.
        const Byte g = ++GroupCount;
        for (const auto& m : members) PlaceTestUnit(ComputerSide, m.first, m.second.first, m.second.second, 0, g);
        InitComputerGroups();
        return g;
    }
    // Joins the two coordinates so that one comparison checks both.
    static std::pair<Integer, Integer> Waypoint(Word u) { return {Units[u].X3, Units[u].Y3}; }
};

TEST_F(ComputerGroupsTest, InitFormsGroupsInTheComputersHomeZone) {
    OpenSea(48, 48);
    Zone(1, 1, 1, 1, {}, 0, 2);
    Zone(2, 2, 1, 1, {}, 0, 1);
    Zone(3, 3, 1, 1, {}, 0, 2);  // the last home zone of the nation counts
    // The units below are placed one by one instead of through Group(), so the count is set by
    // hand to cover groups 1 to 3.
    GroupCount = 3;
    const Word a = PlaceTestUnit(ComputerSide, 43, 5, 5, 0, 1);
    PlaceTestUnit(ComputerSide, 103, 7, 7, 0, 1);  // port artillery is in no group
    const Word b = PlaceTestUnit(ComputerSide, 53, 9, 5, 0, 2);
    const Word lost = PlaceTestUnit(ComputerSide, 43, 11, 5, 0, 1);
    Units[lost].Alive = 0;
    // With a and the lost ship already in slots 1 and 2, the first two of these take slots 3 and
    // 4, and the third finds no slot left.
    Word more[3];
    for (Integer i = 0; i < 3; ++i) more[i] = PlaceTestUnit(ComputerSide, 20, 13 + 2 * i, 5, 0, 1);
    const Word none = PlaceTestUnit(ComputerSide, 20, 30, 30, 0, 0);  // GRUPA 0 names no group
    (void)none;
    // A group whose every ship was lost, as a saved game holds it.
    const Word sunk = PlaceTestUnit(ComputerSide, 43, 20, 20, 0, 3);
    Units[sunk].Alive = 0;
    Groups[1].TimeInZone = 40;  // left over from an earlier mission

    InitComputerGroups();

    const TGroupRec& g1 = Groups[1];
    EXPECT_EQ(g1.Zone, 3);
    EXPECT_EQ(g1.PrevZone, 3);
    EXPECT_EQ(g1.TimeInZone, 0);
    EXPECT_EQ(g1.BRODOVI[1], a);
    EXPECT_EQ(g1.BRODOVI[2], lost);
    EXPECT_EQ(g1.BRODOVI[3], more[0]);
    EXPECT_EQ(g1.BRODOVI[4], more[1]);  // the fifth member is left out
    // Four slots are filled, but one holds the lost ship, so 3 are counted. Code that walks the
    // members therefore can't stop at ShipCount.
    EXPECT_EQ(g1.ShipCount, 3) << "a lost member has a slot but is not afloat";
    EXPECT_EQ(Groups[2].BRODOVI[1], b);
    EXPECT_EQ(Groups[2].ShipCount, 1);
    EXPECT_EQ(Groups[2].Zone, 3);
    // The lost group is left as the loss of its last ship leaves it: it counts in no zone.
    EXPECT_EQ(Groups[3].BRODOVI[1], 0);
    EXPECT_EQ(Groups[3].ShipCount, 0);
    EXPECT_EQ(Groups[3].Zone, 0);
    EXPECT_EQ(Groups[3].SectorKind, 'H');
    // Groups 1 and 2 stand in home zone 3. The sunk group has Zone 0, so it doesn't add to the
    // total.
    EXPECT_EQ(GroupsInZone(3), 2);

    InitComputerGroups();  // formed again (after a load): nothing doubles
    EXPECT_EQ(Groups[1].ShipCount, 3);
    // A second pass that appended instead of starting afresh would put b into slot 2 as well.
    EXPECT_EQ(Groups[2].BRODOVI[2], 0);
}

// Lanes follow the slot order, but the second ship's lane depends on the group's width: a pair
// with W 3 takes the outer lanes 1 and 3, and a pair with W 2 takes the adjacent lanes 1 and 2.
TEST_F(ComputerGroupsTest, LanesByGroupMakeUp) {
    struct Case {
        const char* name;
        std::vector<Byte> classes;
        std::vector<Byte> lanes;
    } cases[] = {
        {"destroyer and cruiser (W 3)", {43, 53}, {1, 3}},
        {"two destroyers (W 2)", {43, 43}, {1, 2}},
        {"three ships", {43, 20, 30}, {1, 2, 3}},
        {"destroyer and two aircraft (W 1): every member still gets a lane", {43, 80, 80}, {1, 2, 3}},
        {"four ships, one lost: the fourth shares lane 1", {43, 43, 43, 43}, {1, 2, 3, 1}},
        {"a single ship", {63}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMissionState();
        EnemyNation = 2;
        TwoPatrolZones();
        const Byte g = ++GroupCount;
        std::vector<Word> units;
        Integer x = 3;
        for (Byte cls : c.classes) {
            units.push_back(PlaceTestUnit(ComputerSide, cls, x, 20, 0, g));
            x += 3;
        }
        // Groups are formed once, after the last member is placed, so units[i] sits in slot i + 1,
        // as the lane check at the end assumes.
        InitComputerGroups();
        if (units.size() == 4) {  // four afloat fit no sector (capacity 3 at most)
            Units[units[1]].Alive = 0;
            // ShipCount is lowered by hand along with Alive, because marking a unit dead here
            // doesn't update its group. The group then fits a sector of capacity 3, while its four
            // slots still need lanes.
            Groups[g].ShipCount = 3;
        }
        // Forming the group put it in home zone 1, which has no sectors, so it is moved to a
        // patrol zone before one is drawn.
        Groups[g].Zone = 5;
        AssignSector(g);
        ASSERT_NE(Groups[g].Sector, 0);
        // The link is kept on both sides: the group stores its sector number and the sector stores
        // the group as its occupant.
        EXPECT_EQ(Zones[5].Sectors[Groups[g].Sector].Occupant, g);
        for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(Units[units[i]].SINA, c.lanes[i]) << "slot " << i + 1;
    }
}

TEST_F(ComputerGroupsTest, SectorDrawRepeatsWithThePinnedClockAndReleasesTheSectorWhereItWasTaken) {
    TwoPatrolZones();
    const Byte g = Group({{43, {3, 3}}, {43, {6, 3}}});
    Groups[g].Zone = 5;
    AssignSector(g);
    const Byte first = Groups[g].Sector;
    ASSERT_NE(first, 0);
    EXPECT_EQ(Groups[g].SectorZone, 5);

    // Move the group to zone 6 and take a sector there: zone 5's sector is freed, and no
    // sector of zone 6 is touched by the release.
    Groups[g].Zone = 6;
    // Zone already says 6 when the old sector has to be freed, so the release must go by
    // SectorZone, which still says 5. Going by Zone would leave the old sector occupied for good.
    AssignSector(g);
    EXPECT_EQ(Zones[5].Sectors[first].Occupant, 0);
    EXPECT_EQ(Groups[g].SectorZone, 6);
    Integer held = 0;
    // Adds 1 for each sector held by g, so the total also catches a group that has taken two
    // sectors.
    for (Integer s = 1; s <= Zones[6].SectorCount; ++s) held += Zones[6].Sectors[s].Occupant == g;
    EXPECT_EQ(held, 1);

    // The same millisecond gives the same draw.
    const Byte second = Groups[g].Sector;
    // Both sides of the link are cleared, so the second draw starts from the same free sectors as
    // the first. With a sector still taken, the same random number could lead to a different
    // choice.
    for (Integer s = 1; s <= Zones[6].SectorCount; ++s) Zones[6].Sectors[s].Occupant = 0;
    Groups[g].Sector = 0;
    AssignSector(g);
    EXPECT_EQ(Groups[g].Sector, second);
}

TEST_F(ComputerGroupsTest, NoFittingSectorHoldsTheGroup) {
    TwoPatrolZones();
    const Byte g = Group({{43, {3, 3}}, {43, {6, 3}}, {43, {9, 3}}});
    // Three ships need a sector of capacity 3. Marking all of those as occupied by another group
    // number leaves only sectors that are too small.
    for (Integer s = 1; s <= Zones[5].SectorCount; ++s)
        if (Zones[5].Sectors[s].VELICINA >= 3) Zones[5].Sectors[s].Occupant = 9;
    Groups[g].Zone = 5;
    AssignSector(g);
    // Sector 0 means that none is held; the members are then told to hold position instead of
    // being left in their former state.
    EXPECT_EQ(Groups[g].Sector, 0);
    for (Word m : Groups[g].BRODOVI)
        if (m != 0) {
            EXPECT_EQ(Units[m].STANJE, StateHolding);
        }
}

TEST_F(ComputerGroupsTest, DiagonalParallelGivesItsOnlyLane) {
    TwoPatrolZones();
    // Only parallels (capacity 1) free: a pair with a lost first member fits one of them.
    for (Integer s = 1; s <= Zones[5].SectorCount; ++s)
        if (Zones[5].Sectors[s].VELICINA != 1) Zones[5].Sectors[s].Occupant = 9;
    const Byte g = Group({{43, {3, 3}}, {53, {8, 3}}});
    Units[Groups[g].BRODOVI[1]].Alive = 0;
    // One ship afloat is enough to fit capacity 1, although the group still has two filled slots.
    Groups[g].ShipCount = 1;
    Groups[g].Zone = 5;
    AssignSector(g);
    ASSERT_NE(Groups[g].Sector, 0);
    const Word cruiser = Groups[g].BRODOVI[2];
    // The cruiser sits in slot 2, but a parallel has a single lane, so it must get lane 1 and not
    // a lane chosen by its slot.
    EXPECT_EQ(Units[cruiser].SINA, 1);
    StartPatrol(g);
    // Zero in either coordinate would mean that the waypoint didn't come from a filled lane.
    EXPECT_NE(Units[cruiser].X3, 0);
    EXPECT_NE(Units[cruiser].Y3, 0);
}

TEST_F(ComputerGroupsTest, WaypointsOnAHorizontalLane) {
    OpenSea(60, 60);
    Zone(5, 30, 12, 28, {});
    ZoneCount = 1;
    TZoneRec& z = Zones[5];
    // With a single sector in the zone the draw has only one possible result, so the waypoints
    // below don't depend on the clock.
    z.SectorCount = 1;
    TSectorRec& s = z.Sectors[1];
    s.Kind = 'H';
    s.VELICINA = 3;
    s.Lanes[1] = TLaneRec{30, 12, 30, 40, 30, 3};
    const Byte g = Group({{43, {20, 31}}});
    Groups[g].Zone = 5;
    AssignSector(g);
    StartPatrol(g);
    const Word u = Groups[g].BRODOVI[1];
    // From column 20 the west end at 12 is 8 columns away and the east end at 40 is 20 away, so
    // the sweep starts towards 40.
    EXPECT_EQ(Waypoint(u), std::make_pair(40, 30)) << "the farther end";
    EXPECT_EQ(Units[u].STANJE, StateToLane);
    ArrivalTest(u);
    EXPECT_EQ(Units[u].STANJE, StateSweeping) << "|Y - Y3| <= 1 on an 'H' lane";

    // The steps build on each other: the waypoint and sweep count left by one row are the starting
    // point of the next. A turn needs the ship within 2 columns of the end and within 3 rows of
    // the lane, so (38, 30) turns and (37, 33) does not.
    struct Step {
        Integer x, y;
        std::pair<Integer, Integer> waypoint;
        Integer sweeps;
    } steps[] = {
        {30, 30, {40, 30}, 0},  // mid-lane: nothing changes
        {37, 33, {40, 30}, 0},  // one short of the tolerance 2
        {38, 30, {12, 30}, 1},  // turns at the east end
        {14, 34, {12, 30}, 1},  // row 34 is more than 3 off the lane
        {14, 27, {40, 30}, 2},  // turns at the west end
    };
    for (const Step& st : steps) {
        Units[u].X = static_cast<Byte>(st.x);
        Units[u].Y = static_cast<Byte>(st.y);
        NextWaypoint(u);
        EXPECT_EQ(Waypoint(u), st.waypoint) << "at " << st.x << "," << st.y;
        EXPECT_EQ(Units[u].SweepCount, st.sweeps) << "at " << st.x << "," << st.y;
    }
    // With a port in the zone the tolerance is 1.
    z.Port = 1;
    Units[u].X = 38;
    Units[u].Y = 30;
    NextWaypoint(u);
    EXPECT_EQ(Waypoint(u), std::make_pair(40, 30));
}

// The turn is 5 in all rows, which keeps the first-turn coin flip out of the results. The rows for
// 12 and 13 turns mark the exact limit for leaving a patrol zone.
TEST_F(ComputerGroupsTest, WantsOtherZoneTable) {
    struct Case {
        const char* name;
        Byte zone;
        Byte timeInZone;
        Word turn;
        bool singlePatrolZone;
        bool neighbourFull;
        bool expected;
    } cases[] = {
        {"home zone leaves at once", 1, 0, 5, false, false, true},
        {"home zone without room stays", 1, 0, 5, false, true, false},
        {"patrol zone after 13 turns", 5, 13, 5, false, false, true},
        {"patrol zone after 12 turns", 5, 12, 5, false, false, false},
        {"after 13 turns but the only patrol zone without a port", 5, 13, 5, true, false, false},
        {"after 13 turns, neighbour full", 5, 13, 5, false, true, false},
        {"port zone never", 7, 40, 5, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMissionState();
        EnemyNation = 2;
        TwoPatrolZones();
        Zone(7, 6, 40, 1, {5, 6}, 1);
        BuildZoneSectors();
        // Set after the sectors are built, so zone 6 keeps its sectors and only stops counting as
        // a patrol zone without a port.
        if (c.singlePatrolZone) Zones[6].Port = 2;  // only zone 5 is left without a port
        const Byte g = Group({{43, {3, 20}}});
        Groups[g].Zone = c.zone;
        Groups[g].TimeInZone = c.timeInZone;
        GVREME = c.turn;
        if (c.neighbourFull) {
            // Zone 6 with as many groups as sectors - 1: no room.
            GroupCount = static_cast<Byte>(Zones[6].SectorCount);
            // Starts at 2 because group 1 is the one being tested. If zone 6 had 10 sectors,
            // groups 2 to 10 would put 9 groups there.
            for (Integer k = 2; k <= GroupCount; ++k) Groups[k].Zone = 6;
            Zones[5].Neighbours.fill(0);
            // Zones 5 and 1 are both left with zone 6 as their only neighbour. Otherwise zone 1
            // would still lead to zone 5, which has room, and the home-zone row would want to
            // leave.
            Zones[5].Neighbours[1] = 6;
            Zones[1].Neighbours[1] = 6;
        }
        EXPECT_EQ(WantsOtherZone(Groups[g].BRODOVI[1]), c.expected);
    }
}

TEST_F(ComputerGroupsTest, FirstTurnCoinFlipRepeatsWithinTheMillisecond) {
    TwoPatrolZones();
    const Byte g = Group({{43, {3, 20}}});
    Groups[g].Zone = 5;
    GVREME = 1;
    // Find a millisecond whose re-seeded draw exceeds 0.5 and one whose draw does not.
    std::uint32_t yes = 0, no = 0;
    // Repeats the seeding and first draw expected of WantsOtherZone, and stops once both outcomes
    // have been found. Zero marks "not found", which can't clash with a real hit because the
    // search starts at Noon.
    for (std::uint32_t t = Noon; t < Noon + 100 && (yes == 0 || no == 0); ++t) {
        rtl::RandomizeFrom(t);
        (rtl::RandomReal() > 0.5 ? yes : no) = t;
    }
    ASSERT_NE(yes, 0u);
    ASSERT_NE(no, 0u);
    sys::headless::SetTime(yes);
    EXPECT_TRUE(WantsOtherZone(Groups[g].BRODOVI[1]));
    // The repeated call shows that the generator is seeded again on each call; continuing the old
    // sequence could give a different answer.
    EXPECT_TRUE(WantsOtherZone(Groups[g].BRODOVI[1]));
    sys::headless::SetTime(no);
    EXPECT_FALSE(WantsOtherZone(Groups[g].BRODOVI[1]));
    GVREME = 2;
    sys::headless::SetTime(yes);
    // The millisecond is one that says yes in turn 1, so the refusal can only come from the turn
    // number. The group has spent no turns in the zone, so the 13-turn rule doesn't apply either.
    EXPECT_FALSE(WantsOtherZone(Groups[g].BRODOVI[1])) << "the coin is flipped in turn 1 only";
}

TEST_F(ComputerGroupsTest, ChooseNeighbourZoneAndSendTheGroup) {
    TwoPatrolZones();
    Zone(7, 6, 40, 1, {}, 1);
    BuildZoneSectors();
    const Byte g = Group({{43, {3, 20}}, {43, {6, 20}}});
    const Word lost = Groups[g].BRODOVI[2];
    Units[lost].Alive = 0;
    Groups[g].Zone = 5;
    Groups[g].TimeInZone = 9;
    Zones[5].Neighbours.fill(0);
    Zones[5].Neighbours[1] = 7;  // a port zone is refused
    Zones[5].Neighbours[2] = 6;
    Zones[5].Neighbours[3] = 1;  // the home zone has no sectors

    // n = 2 (zones 6 and 1; 7 is a port zone), so the draw is among slots 1..2: slot 1 is
    // refused, slot 2 accepted. A millisecond that draws slot 1 draws it all 99 times.
    std::set<Byte> outcomes;
    for (std::uint32_t t = Noon; t < Noon + 40; ++t) {
        sys::headless::SetTime(t);
        // A successful draw moves the group to zone 6, so the start is restored before each draw.
        Groups[g].Zone = 5;
        Groups[g].TimeInZone = 9;
        ChooseNeighbourZone(Groups[g].BRODOVI[1]);
        outcomes.insert(Groups[g].Zone);
        // The time is cleared and the previous zone recorded even when all tries are refused and
        // the group stays in zone 5.
        EXPECT_EQ(Groups[g].TimeInZone, 0);
        EXPECT_EQ(Groups[g].PrevZone, 5);
    }
    EXPECT_EQ(outcomes, (std::set<Byte>{5, 6})) << "slot 1 refused 99 times leaves it in 5";

    Groups[g].Zone = 6;
    // Sending only passes the group's Zone on to its living members. The waypoint is the zone's
    // centre, its corner plus half its size: 19 + 18 / 2 = 28 and 1 + 18 / 2 = 10.
    SendGroupToZone(g);
    const TUnitRec& u = Units[Groups[g].BRODOVI[1]];
    EXPECT_EQ(u.STANJE, StateTransit);
    EXPECT_EQ(u.ZONA, 6);
    EXPECT_EQ(u.X3, 19 + 9);
    EXPECT_EQ(u.Y3, 1 + 9);
    EXPECT_EQ(Units[lost].STANJE, 0) << "a lost member is not sent";
}

// Nearness is tested on each axis separately: the offset (3, -3) counts as within 3, although its
// straight distance is about 4.2. On arrival the port's owner decides whether the ship goes on to
// the port or is done.
TEST_F(ComputerGroupsTest, TransitTestTable) {
    struct Case {
        const char* name;
        Integer dx, dy;  // from the zone's centre
        Byte portOwner;  // 0 = the zone has no port
        bool onePatrolZone;
        Byte before;
        Byte after;
    } cases[] = {
        {"within 3, player port", 3, -3, 1, false, StateTransit, StateToPort},
        {"within 3, computer port", 2, 2, 2, false, StateTransit, StateArrived},
        {"within 3, no port", 0, 3, 0, false, StateTransit, StateArrived},
        {"4 away", 4, 0, 1, false, StateTransit, StateTransit},
        {"one patrol zone: arrives anywhere", 20, 0, 0, true, StateTransit, StateArrived},
        {"one patrol zone: holding stays", 20, 0, 0, true, StateHolding, StateHolding},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMissionState();
        EnemyNation = 2;
        OpenSea(60, 60);
        Zone(5, 18, 1, 1, {});
        // Leaving out zone 6 keeps ZoneCount at 1, which is what makes a ship in transit arrive
        // wherever it is.
        if (!c.onePatrolZone) Zone(6, 18, 30, 30, {});
        Byte port = 0;
        if (c.portOwner != 0) port = AddPort(40, 40, c.portOwner, 1, 6);
        Zones[6].Port = port;
        // Zone 6 starts at (30, 30) with size 18, so its centre is (39, 39), and the offsets are
        // added to that.
        const Word u = PlaceTestUnit(ComputerSide, 43, 39 + c.dx, 39 + c.dy, 0, 1);
        Units[u].ZONA = 6;
        Units[u].X3 = 39;
        Units[u].Y3 = 39;
        Units[u].STANJE = c.before;
        TransitTest(u);
        EXPECT_EQ(Units[u].STANJE, c.after);
    }
}

TEST_F(ComputerGroupsTest, AirPatrolPointAtNoon) {
    OpenSea(60, 60);
    const Word plane = PlaceTestUnit(ComputerSide, 83, 30, 30);
    Units[plane].Speed = 6;
    // From (30, 30) these are the eight directions at the full speed of 6 and again at half of it,
    // 3.
    const std::set<std::pair<Integer, Integer>> allowed = {
        {36, 30}, {24, 30}, {30, 36}, {30, 24}, {36, 36}, {24, 24}, {36, 24}, {24, 36},
        {33, 30}, {27, 30}, {30, 33}, {30, 27}, {33, 33}, {27, 27}, {33, 27}, {27, 33}};
    sys::headless::SetTime(Noon);
    AirPatrolPoint(plane);
    const auto first = Waypoint(plane);
    EXPECT_TRUE(allowed.count(first)) << first.first << "," << first.second;
    AirPatrolPoint(plane);
    EXPECT_EQ(Waypoint(plane), first) << "the same millisecond draws the same point";
    // Choosing a search point only sets the waypoint; the aircraft itself stays where it is.
    EXPECT_EQ(Units[plane].X, 30);

    std::set<std::pair<Integer, Integer>> seen;
    // Two thousand different seeds give all sixteen points a chance to come up. The comparison
    // also fails if a point outside the list is drawn.
    for (std::uint32_t t = Noon; t < Noon + 2000; ++t) {
        sys::headless::SetTime(t);
        AirPatrolPoint(plane);
        seen.insert(Waypoint(plane));
    }
    EXPECT_EQ(seen, allowed) << "every one of the sixteen points is drawn";

    // Surrounded by land: after the bounded tries it searches its own cell.
    Land(20, 20, 40, 40);
    // The land fill also overwrote the aircraft's own cell, so its unit number is put back. The
    // filled square covers all sixteen candidates, which lie between 24 and 36.
    GM[30][30] = plane;
    AirPatrolPoint(plane);
    EXPECT_EQ(Waypoint(plane), std::make_pair(30, 30));
}

// ---- Port attacks ----

class PortAttackTest : public ComputerGroupsTest {
protected:
    // Player major port 1 in port zone 7 at (40, 4); zone 5 (no port) neighbours it; a
    // destroyer group stands in zone 5.
    void SetUpAttack(Integer groupX, Integer groupY) {
        OpenSea(60, 40);
        Zone(5, 18, 1, 1, {7});
        Zone(6, 18, 1, 19, {});
        // The port number 1 is written before the port exists. It matches the AddPort call below
        // because OpenSea has just emptied the port list.
        Zone(7, 6, 38, 1, {5}, 1);
        target = AddPort(40, 4, 1, 1, 7);
        BuildZoneSectors();
        // Comes after the zones and sectors are built; the group's Zone is set after this call
        // because forming the group would overwrite it.
        group = Group({{43, {groupX, groupY}}});
        Groups[group].Zone = 5;
        CurrentScenario.PortAttackPeriod = 3;
    }
    Byte target = 0;
    Byte group = 0;
};

TEST_F(PortAttackTest, AttacksEveryPeriodTurns) {
    SetUpAttack(20, 5);
    for (Word turn = 0; turn <= 9; ++turn) {
        SCOPED_TRACE(turn);
        // A group that attacked is in zone 7 and would guard the port there, so it is put back in
        // zone 5 for the next turn.
        Groups[group].Zone = 5;
        Units[Groups[group].BRODOVI[1]].STANJE = StateSweeping;
        GVREME = turn;
        ComputerPortAttack();
        // Turns 3, 6 and 9 attack. Turn 0 also divides evenly by 3, so it needs its own exclusion.
        const bool attack = turn != 0 && turn % 3 == 0;
        EXPECT_EQ(Groups[group].Zone, attack ? 7 : 5);
        EXPECT_EQ(Units[Groups[group].BRODOVI[1]].STANJE, attack ? StateTransit : StateSweeping);
        if (attack) {
            EXPECT_EQ(Groups[group].PrevZone, 5);
            EXPECT_EQ(Groups[group].TimeInZone, 0);
        }
    }
    CurrentScenario.PortAttackPeriod = 0;
    Groups[group].Zone = 5;
    // Turn 6 attacked with a period of 3, so staying put here is due to the period of 0.
    GVREME = 6;
    ComputerPortAttack();
    EXPECT_EQ(Groups[group].Zone, 5) << "period 0: never";
}

// The farthest distance allowed is 23 after rounding. It is measured to the zone's corner, not to
// the port at (40, 4), and picking directly leaves the turn and the period out of the test.
TEST_F(PortAttackTest, DistanceLimitToTheZonesCorner) {
    // Distances from the last member to the target zone's top-left cell (38, 1).
    struct Case {
        Integer x, y;
        bool sent;
    } cases[] = {
        {15, 1, true},    // 23
        {14, 1, false},   // 24
        {22, 17, true},   // sqrt(512) = 22.6 -> 23
        {21, 18, false},  // sqrt(578) = 24.04 -> 24
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        ResetMissionState();
        EnemyNation = 2;
        SetUpAttack(c.x, c.y);
        // The result is 0 when no group qualifies, which is why real groups are numbered from 1.
        EXPECT_EQ(PickAttackGroup(7), c.sent ? group : 0);
    }
}

TEST_F(PortAttackTest, Candidates) {
    struct Case {
        const char* name;
        void (*change)(Byte target, Byte group);
        bool sent;
    } cases[] = {
        {"an unguarded player major port", [](Byte, Byte) {}, true},
        {"a minor port is never a target", [](Byte t, Byte) { Ports[t].Kind = 2; }, false},
        {"a computer port is never a target", [](Byte t, Byte) { Ports[t].Owner = 2; }, false},
        {"a port in no zone is never a target", [](Byte t, Byte) { Ports[t].Zone = 0; }, false},
        {"a guarded port is no target",
         [](Byte, Byte) {
             // The guard is made by hand as a live unit in a group of its own in zone 7. The group
             // is registered last, directly in Groups, because forming the groups again would
             // reset the zones already set.
             const Word guard = static_cast<Word>(EnemyUnitBase + ++EnemyUnitCount);
             Units[guard].Alive = 1;
             Groups[++GroupCount].Zone = 7;
             Groups[GroupCount].ShipCount = 1;
             Groups[GroupCount].BRODOVI[1] = guard;
         },
         false},
        {"a group whose zone has a port is not sent", [](Byte, Byte g) { Zones[Groups[g].Zone].Port = 2; }, false},
        {"a group in a zone that does not neighbour the target is not sent",
         [](Byte, Byte g) { Groups[g].Zone = 6; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetMissionState();
        EnemyNation = 2;
        SetUpAttack(20, 5);
        c.change(target, group);
        // Read after the change, because the last row moves the group to zone 6 and "not sent"
        // then means that it stays there.
        const Byte zoneBefore = Groups[group].Zone;
        GVREME = 3;
        ComputerPortAttack();
        EXPECT_EQ(Groups[group].Zone, c.sent ? 7 : zoneBefore);
    }
}

TEST_F(PortAttackTest, TwoCallsSendTwoGroupsAtMostOnePerPort) {
    SetUpAttack(20, 5);
    const Byte second = Group({{43, {22, 5}}});
    Groups[second].Zone = 5;
    // Adding the second group formed the first one again and reset its Zone, so both are put in
    // zone 5 here.
    Groups[group].Zone = 5;
    GVREME = 3;
    ComputerPortAttack();
    ComputerPortAttack();
    Integer sent = (Groups[group].Zone == 7) + (Groups[second].Zone == 7);
    EXPECT_EQ(sent, 1) << "the first attack guards the port against the second";
    // To the corner (38, 1) the second group is about 16.5 away and the first about 18.4, so the
    // choice goes by distance and not by group number.
    EXPECT_EQ(Groups[second].Zone, 7) << "the nearer group goes";
}

TEST_F(PortAttackTest, PinnedClockStillTriesEveryCandidate) {
    // Five ports, the first four unreachable; whatever the pinned clock draws, the port
    // attack ends and finds the fifth.
    OpenSea(90, 40);
    // Zone 11 is the only neighbour of zone 5, and this is what rules out the other four. Zone 10
    // is only about 22 from the group, so the distance limit alone would have let it through.
    Zone(5, 18, 1, 1, {11});
    Zone(6, 18, 1, 20, {});
    for (Byte z = 7; z <= 11; ++z) {
        const Byte x0 = static_cast<Byte>(30 + 10 * (11 - z));  // zone 11 nearest
        Zone(z, 6, x0, 1, {}, 0);
        Zones[z].Port = AddPort(x0 + 2, 3, 1, 1, z);
    }
    BuildZoneSectors();
    group = Group({{43, {18, 3}}});
    Groups[group].Zone = 5;
    CurrentScenario.PortAttackPeriod = 1;
    GVREME = 1;
    // Ten seeds vary which port is tried first. With the clock standing still, a search that
    // seeded itself again before each try would keep drawing the same port and never reach the
    // fifth.
    for (std::uint32_t t = Noon; t < Noon + 10; ++t) {
        sys::headless::SetTime(t);
        Groups[group].Zone = 5;
        ComputerPortAttack();
        EXPECT_EQ(Groups[group].Zone, 11);
    }
}

TEST_F(PortAttackTest, GroupToPortFromThePlayersCapture) {
    SetUpAttack(20, 5);
    // A computer group in zone 7 whose first slot is lost and whose second holds a position.
    const Byte g = Group({{43, {30, 10}}, {43, {33, 10}}, {20, {36, 10}}});
    Groups[g].Zone = 7;
    const Word lost = Groups[g].BRODOVI[1];
    const Word holding = Groups[g].BRODOVI[2];
    const Word third = Groups[g].BRODOVI[3];
    Units[lost].Alive = 0;
    // The count of 2 is lower than the slot of the third ship, so a loop that stopped at ShipCount
    // would miss it.
    Groups[g].ShipCount = 2;
    Units[holding].STANJE = StateHolding;
    Units[third].STANJE = StateSweeping;
    GroupToPort(target);
    // A ship ordered to hold its position keeps that order even when its group is called to the
    // port.
    EXPECT_EQ(Units[holding].STANJE, StateHolding);
    EXPECT_EQ(Units[third].STANJE, StateToPort) << "the live member past ShipCount goes too";

    // Through the capture: a player destroyer ends its move on the computer's major port.
    Units[third].STANJE = StateSweeping;
    Objectives[1].Type = 2;
    // The port record and the map cell are changed together, so both show a computer port before
    // the player's ship takes it.
    Ports[target].Owner = 2;
    GM[40][4] = battletest::PortWord(TileMajorPort2);
    const Word p = PlaceTestUnit(PlayerSide, 43, 40, 4);
    MessageCode = 0;
    EXPECT_TRUE(CapturePortIfThere(p, 2));
    EXPECT_EQ(Units[third].STANJE, StateToPort);
}

TEST_F(ComputerGroupsTest, ReleasingTheSectorOfAnEmptiedGroup) {
    TwoPatrolZones();
    const Byte g = Group({{43, {3, 3}}});
    Groups[g].Zone = 5;
    AssignSector(g);
    // The sector number is kept before the release, because releasing sets the group's own Sector
    // to 0.
    const Byte s = Groups[g].Sector;
    ReleaseGroupSector(g);
    EXPECT_EQ(Zones[5].Sectors[s].Occupant, 0);
    EXPECT_EQ(Groups[g].Sector, 0);
}

// Rounding to nearest differs from cutting off the fraction at (16, 16), where 22.6 becomes 23,
// and at (60, 60), where 84.9 becomes 85. The row (-3, 1) shows that the sign of an offset doesn't
// matter. No battle state is used, so this test needs no fixture.
TEST(ComputerDistance, RoundsToTheNearestInteger) {
    struct Case {
        Integer dx, dy, d;
    } cases[] = {{0, 0, 0}, {3, 4, 5}, {1, 1, 1}, {2, 1, 2}, {23, 0, 23}, {16, 16, 23}, {17, 16, 23},
                 {17, 17, 24}, {-3, 1, 3}, {5, 5, 7}, {60, 60, 85}};
    for (const Case& c : cases) EXPECT_EQ(RoundedDistance(c.dx, c.dy), c.d) << c.dx << "," << c.dy;
}

}  // namespace
