// The initial deployment: fixed placements, scattering over the patrol zones, groups sent to
// ports, aircraft based at ports; and that every search ends on a clock that stands still.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "battle/Terrain.h"
#include "state/UnitClasses.h"
#include "campaign/InitialDeployment.h"
#include "campaign/UnitCreation.h"
#include "sys/Headless.h"
#include "tests/game/support/SetUpFixture.h"

namespace {

using battletest::ComputerSide;
using battletest::PlayerSide;

// Builds small text maps in memory, fills the game's global tables of units, groups, zones and
// ports, then runs a deployment step and checks where the units end up. The helpers write the same
// globals that the steps read, so order counts: the map is loaded first, because loading clears
// the ports, then zones, ports and units are added, and the step runs last. Tables are indexed
// from 1, and the stern of a long ship is a second unit record at the ship's number plus 100.
class InitialDeploymentTest : public setuptest::SetUpFixture {
protected:
    void SetUp() override {
        SetUpFixture::SetUp();
        GameType = 0;  // units made here are not named
        Objectives[1].Type = 5;
    }

    // A 40 x 40 sea map with the home zones in the four corners and two patrol zones.
    void SeaWithZones() {
        LoadInlineMap(std::vector<std::string>(40, std::string(40, '.')));
        SetHomeZone(1, 1, 0, 1, 1);
        SetHomeZone(2, 2, 4, 35, 1);
        SetHomeZone(3, 3, 0, 1, 35);
        SetHomeZone(4, 4, 4, 35, 35);
    }
    // Turns text rows into the map: '#' becomes land and any other character leaves the cell at 0.
    // Cells are numbered from 1, so rows[0][0] is cell (1, 1). The width comes from the first row,
    // so the rows must be equally long. Ports are cleared as well but zones are kept, which lets a
    // test change the map under zones it has already set.
    void LoadInlineMap(const std::vector<std::string>& rows) {
        GM.fill(0);
        Ports.fill(TPortRec{});
        MapWidth = static_cast<Integer>(rows[0].size());
        MapHeight = static_cast<Integer>(rows.size());
        for (Integer y = 1; y <= MapHeight; ++y)
            for (Integer x = 1; x <= MapWidth; ++x)
                if (rows[y - 1][x - 1] == '#') GM[x][y] = LandFillWord;
    }
    // Zones 1 to 4 are the home zones, so ZoneCount holds only what lies beyond them: setting zone
    // 7 makes it 3. The count can only rise here, so a test that starts over has to zero it.
    static void SetZone(Byte z, Byte size, Byte x0, Byte y0, Byte port = 0) {
        Zones[z].Size = size;
        Zones[z].X0 = x0;
        Zones[z].Y0 = y0;
        Zones[z].Port = port;
        Zones[z].Nation = 1;
        if (z - 4 > ZoneCount) ZoneCount = static_cast<Byte>(z - 4);
    }
    // Ports[0].X serves as the port count, so the first port lands in Ports[1]. The map cell gets
    // 100 times a code chosen by owner and kind: 3700 for owner 1 with kind 1, 3900 for owner 1
    // with another kind, and 3800 or 4000 for the same choice under another owner.
    static void AddPort(Byte x, Byte y, Byte owner, Byte kind, Byte zone) {
        const Byte n = static_cast<Byte>(++Ports[0].X);
        Ports[n].X = x;
        Ports[n].Y = y;
        Ports[n].Owner = owner;
        Ports[n].Kind = kind;
        Ports[n].Zone = zone;
        GM[x][y] = static_cast<Word>((owner == 1 ? (kind == 1 ? 37 : 39) : (kind == 1 ? 38 : 40)) * 100);
    }
    // A computer group g of these classes, made and standing at the computer's home corner.
    Word Group(Byte g, std::initializer_list<Byte> classes) {
        // The caller gets the leader's number. The other members are numbered straight after it,
        // so the second ship is the result plus 1.
        Word first = 0;
        for (Byte cls : classes) {
            const Word u = static_cast<Word>(EnemyUnitBase + ++EnemyUnitCount);
            CreateUnit(u, cls, g);
            if (first == 0) first = u;
            TGroupRec& grp = Groups[g];
            // The count is raised before it is used as the index, so the leader sits in
            // BRODOVI[1].
            grp.BRODOVI[++grp.ShipCount] = u;
            grp.Zone = 2;
        }
        if (g > GroupCount) GroupCount = g;
        return first;
    }
    Word Player(Byte cls) {
        const Word u = static_cast<Word>(PlayerUnitBase + ++PlayerUnitCount);
        CreateUnit(u, cls, 0);
        return u;
    }
    // The larger of the two offsets: cells 3 columns and 5 rows apart are at distance 5, so
    // "within 5" describes a square 11 cells wide.
    static Integer Chebyshev(Integer x1, Integer y1, Integer x2, Integer y2) {
        return std::max(std::abs(x1 - x2), std::abs(y1 - y2));
    }
};

TEST_F(InitialDeploymentTest, FixedPlacements) {
    SeaWithZones();
    // Units of one class are matched to that class's placements in the order of their numbers: the
    // three of class 16 take entries 1, 2 and 3, and the class 20 unit made between them is passed
    // over.
    const Word sub1 = Player(16), other = Player(20), sub2 = Player(16), sub3 = Player(16);
    const Word cruiser = Player(53), carrier = Player(73), plane = Player(80);
    (void)other;
    TScenarioRec& s = CurrentScenario;
    s.Placements[1] = {16, 20, 20};
    s.Placements[2] = {16, 22, 20};
    s.Placements[3] = {16, 20, 20};  // taken by the first: lands one column east
    s.Placements[4] = {53, 25, 25};
    s.Placements[5] = {80, 30, 30};  // aircraft are based, not placed
    s.Placements[6] = {66, 10, 10};  // no such unit
    s.PlacementHeading = 0;
    PlaceFixedUnits();
    EXPECT_EQ(Units[sub1].X, 20);
    EXPECT_EQ(Units[sub2].X, 22);
    EXPECT_EQ(Units[sub3].X, 21);
    EXPECT_EQ(Units[sub3].Y, 20);
    EXPECT_EQ(Units[cruiser].X, 25);
    EXPECT_EQ(Units[cruiser + 100].X, 24) << "heading 0: stern to the west";
    EXPECT_EQ(Units[cruiser + 100].Heading, 0);
    EXPECT_EQ(Units[plane].X, 0);
    EXPECT_EQ(Units[carrier].X, 2) << "not named by a placement: still at the home corner";
    EXPECT_EQ(Units[carrier].Y, 4);
    ExpectStacksConsistent();

    // Rows grow southwards, so heading 2 puts the stern one row up, 4 one column to the right and
    // 6 one row down. The ship's rows 12, 16 and 20 are far enough apart that no case lands on
    // cells the ship is just leaving.
    struct Case {
        Byte heading, y;
        Integer sternX, sternY;
    } cases[] = {{2, 12, 12, 11}, {4, 16, 13, 16}, {6, 20, 12, 21}};
    for (const Case& c : cases) {
        // Without this the entries from the first part would be applied again and move the
        // submarines too.
        s.Placements.fill(TPlacement{});
        s.Placements[1] = {53, 12, c.y};
        s.PlacementHeading = c.heading;
        PlaceFixedUnits();
        EXPECT_EQ(Units[cruiser + 100].X, c.sternX) << int(c.heading);
        EXPECT_EQ(Units[cruiser + 100].Y, c.sternY) << int(c.heading);
        // The map has to agree with the record: the stern's cell holds the stern's own number, not
        // the bow's.
        EXPECT_EQ(GM[c.sternX][c.sternY], cruiser + 100);
    }
    ExpectStacksConsistent();
    // A stern that would stand off the map, or a diagonal heading, is refused.
    for (Byte h : {Byte{6}, Byte{1}}) {
        // With heading 6 a ship at y = 40 needs row 41 for its stern, one past the map. Heading 1
        // is tried at (5, 5), in open water, so that only the heading can be the reason for the
        // refusal.
        s.Placements[1] = {53, 5, static_cast<Byte>(h == 6 ? 40 : 5)};
        s.PlacementHeading = h;
        PlaceFixedUnits();
        // 12 is the column of the last accepted case: a refused ship keeps its old place and is
        // not lifted off the map.
        EXPECT_EQ(Units[cruiser].X, 12) << int(h);
    }
    ExpectStacksConsistent();
}

TEST_F(InitialDeploymentTest, AUnitPlacedAgainIsLiftedFromWhereverItStands) {
    SeaWithZones();
    const Word destroyer = Player(43), sub = Player(16), plane = Player(80);
    TScenarioRec& s = CurrentScenario;
    s.Placements[1] = {43, 11, 10};
    s.Placements[2] = {20, 9, 9};   // no corvette: skipped
    s.PlacementHeading = 2;
    PlaceFixedUnits();
    // (10, 10) is free, so the submarine goes there; a placement on the destroyer's cell would
    // move east onto it and stand on top of it.
    s.Placements[1] = {16, 10, 10};
    // There is only one unit of class 16, so this second entry finds nobody left to place and the
    // submarine is not moved twice.
    s.Placements[2] = {16, 10, 10};
    PlaceFixedUnits();
    ASSERT_EQ(Units[sub].X, 10);
    s.Placements.fill(TPlacement{});
    s.Placements[1] = {16, 10, 10};  // its own cell is taken (by itself): one east, on the destroyer
    PlaceFixedUnits();
    ASSERT_EQ(Units[sub].X, 11);
    // POZADINA links a unit to the one lying under it; the map cell itself names only the unit on
    // top.
    ASSERT_EQ(Units[sub].POZADINA, destroyer);
    s.Placements[1] = {43, 20, 20};  // the destroyer leaves from under the submarine
    PlaceFixedUnits();
    EXPECT_EQ(Units[destroyer].X, 20);
    // Taking away the lower unit must leave the upper one on the map and cut its link. A link left
    // behind would make the destroyer turn up in two cells.
    EXPECT_EQ(GM[11][10], sub);
    EXPECT_EQ(Units[sub].POZADINA, 0);
    ExpectStacksConsistent();

    // Based twice, an aircraft stands once.
    for (Integer x = 29; x <= 32; ++x) GM[x][30] = LandFillWord;
    // The port lies just below the strip of land in row 30, columns 29 to 32, which gives the
    // aircraft a place to stand.
    AddPort(30, 31, 1, 1, 0);
    BasePlanes();
    BasePlanes();
    ASSERT_NE(Units[plane].X, 0);
    ExpectStacksConsistent();
    // Follows the stack in each cell from the top unit down through POZADINA and counts the
    // aircraft. A second basing that forgot to lift it first would give 2.
    Integer found = 0;
    for (Integer x = 1; x <= 40; ++x)
        for (Integer y = 1; y <= 40; ++y)
            for (Word w = GM[x][y]; IsUnitWord(w); w = Units[w].POZADINA) found += w == plane;
    EXPECT_EQ(found, 1);
}

TEST_F(InitialDeploymentTest, ClassRanges) {
    // A class code can name one class or a block: 56 matches just 56, 150 matches 50 to 59, and
    // 210 reaches from 10 to 49. Code 0 matches nothing, not even class 0.
    struct Case {
        Byte code, cls;
        bool in;
    } cases[] = {{150, 50, true}, {150, 59, true}, {150, 60, false}, {150, 49, false}, {210, 10, true},
                 {210, 49, true}, {210, 50, false}, {56, 56, true},   {56, 53, false},  {0, 0, false},
                 {110, 16, true}, {200, 100, true}, {101, 1, true}};
    for (const Case& c : cases) EXPECT_EQ(InClassRange(c.code, c.cls), c.in) << int(c.code) << " " << int(c.cls);
}

TEST_F(InitialDeploymentTest, ScatterOverOnePatrolZone) {
    SeaWithZones();
    SetZone(5, 20, 10, 10);
    CurrentScenario.ClassRangeA = 150;
    // Only the leader's class is compared with the range. Group 1 qualifies through its 53
    // although a 43 follows, while group 3 has the same two classes in the other order and stays.
    const Word a = Group(1, {53, 43});
    const Word b = Group(2, {56});
    const Integer bx = Units[b].X, by = Units[b].Y;
    const Word c = Group(3, {43, 53});  // led by a destroyer: not in the range
    const Word d = Group(4, {80, 53});  // led by an aircraft
    Groups[2].Zone = 7;                 // already gone from the home zones
    ScatterUnits();
    EXPECT_EQ(Groups[1].Zone, 5);
    EXPECT_EQ(Groups[2].Zone, 7);
    EXPECT_EQ(Groups[3].Zone, 2);
    EXPECT_EQ(Groups[4].Zone, 2);
    for (Word u : {a, static_cast<Word>(a + 1)}) {
        // The zone starts at (10, 10) and its size is 20, so the middle is 10 + 20 / 2 = 20 in
        // both directions.
        EXPECT_LE(Chebyshev(Units[u].X, Units[u].Y, 20, 20), 5) << u;
        EXPECT_EQ(Units[u].ZONA, 5);
        EXPECT_EQ(Units[u].STANJE, 11);
        EXPECT_EQ(Units[u].Heading, 2);
    }
    EXPECT_EQ(Units[a + 100].X, Units[a].X);
    EXPECT_EQ(Units[a + 100].Y, Units[a].Y - 1) << "facing south, the stern to the north";
    EXPECT_EQ(Units[b].X, bx) << "not scattered";
    EXPECT_EQ(Units[b].Y, by);
    (void)c;
    (void)d;
    ExpectStacksConsistent();
}

TEST_F(InitialDeploymentTest, ScatterQuotaAndPortZones) {
    for (bool stillClock : {false, true}) {
        SCOPED_TRACE(stillClock ? "clock standing still" : "clock moving");
        // At 0 the clock does not move by itself, so a search that relied on elapsed time alone to
        // give up would hang here.
        sys::headless::SetAutoAdvance(stillClock ? 0 : 1);
        // Both rounds start from blank tables and zeroed counts, so the second reuses the same
        // unit numbers without finding the first round's ships.
        for (Word u = 60001; u <= 60400; ++u) Units[u] = TUnitRec{};
        Groups.fill(TGroupRec{});
        Zones.fill(TZoneRec{});
        EnemyUnitCount = 0;
        GroupCount = 0;
        ZoneCount = 0;
        SeaWithZones();
        SetZone(5, 12, 8, 8);
        SetZone(6, 6, 22, 8, 1);  // a port's zone: never a target
        SetZone(7, 12, 8, 22);
        AddPort(24, 10, 2, 1, 6);
        CurrentScenario.ClassRangeA = 43;
        CurrentScenario.ClassRangeB = 20;
        // Odd groups are led by class 43 and even ones by class 20, so all five move only if both
        // class ranges are consulted.
        for (Byte g = 1; g <= 5; ++g) Group(g, {static_cast<Byte>(g % 2 ? 43 : 20), 43});
        ScatterUnits();
        std::map<Byte, int> perZone;
        for (Byte g = 1; g <= 5; ++g) ++perZone[Groups[g].Zone];
        // Five groups, two zones above 6: quota 2 until four are placed, then 3.
        EXPECT_EQ(perZone[6], 0);
        // The fifth group may go to either zone, so a split of 3 and 2 is accepted both ways
        // round.
        EXPECT_EQ(perZone[5] + perZone[7], 5);
        EXPECT_GE(perZone[5], 2);
        EXPECT_GE(perZone[7], 2);
        for (Word u = EnemyUnitBase + 1; u <= EnemyUnitBase + EnemyUnitCount; ++u) {
            const TZoneRec& z = Zones[Units[u].ZONA];
            // Both target zones have size 12, so the corner plus 6 is the middle: (14, 14) for
            // zone 5 and (14, 28) for zone 7.
            EXPECT_LE(Chebyshev(Units[u].X, Units[u].Y, z.X0 + 6, z.Y0 + 6), 4) << u;
        }
        ExpectStacksConsistent();
    }
}

TEST_F(InitialDeploymentTest, NoZoneToScatterTo) {
    SeaWithZones();
    // With both zones taken by ports there is no candidate at all, and a search that kept raising
    // its quota until the group was placed would never return.
    SetZone(5, 6, 10, 10, 1);
    SetZone(6, 6, 20, 10, 2);
    CurrentScenario.ClassRangeA = 43;
    Group(1, {43});
    ScatterUnits();  // every patrol zone is a port's: nothing moves
    EXPECT_EQ(Groups[1].Zone, 2);
    EXPECT_EQ(Units[EnemyUnitBase + 1].X, 39);
}

TEST_F(InitialDeploymentTest, GroupsSentToPorts) {
    struct Case {
        const char* what;
        Byte objective, moveToPorts;
        // Compared as a set, because the test leaves open which of the two eligible groups takes
        // which port.
        std::set<Byte> zonesReached;
    } cases[] = {
        {"objective about ports: major ports only", 1, 0, {6}},
        {"asked for, another objective: minor ports too", 3, 1, {6, 7}},
        {"neither", 3, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Word u = 60001; u <= 60400; ++u) Units[u] = TUnitRec{};
        Groups.fill(TGroupRec{});
        Zones.fill(TZoneRec{});
        EnemyUnitCount = GroupCount = ZoneCount = 0;
        SeaWithZones();
        SetZone(5, 20, 10, 10);
        SetZone(6, 6, 20, 2, 1);
        SetZone(7, 6, 2, 20, 2);
        AddPort(22, 3, 2, 1, 6);  // the computer's major port
        AddPort(3, 22, 2, 2, 7);  // its minor port
        AddPort(30, 30, 2, 1, 0); // a port without a zone is skipped
        AddPort(12, 3, 1, 1, 0);  // the player's
        Objectives[1].Type = c.objective;
        CurrentScenario.MoveGroupsToPorts = c.moveToPorts;
        // Groups 1 and 2 have to stay at home in all three cases; groups 3 and 4 are the ones that
        // may be sent.
        Group(1, {13, 43});      // led by a submarine
        Group(2, {43, 3});       // with a transport
        Group(3, {46, 53, 40, 40});
        Group(4, {20, 20});
        MoveEnemyGroupsToPorts();
        std::set<Byte> reached;
        for (Byte g = 1; g <= 4; ++g)
            if (Groups[g].Zone > 4) reached.insert(Groups[g].Zone);
        EXPECT_EQ(reached, c.zonesReached);
        EXPECT_EQ(Groups[1].Zone, 2);
        EXPECT_EQ(Groups[2].Zone, 2);
        for (Byte g = 3; g <= 4; ++g) {
            // A group still in its home zone has no port position to check.
            if (Groups[g].Zone <= 4) continue;
            const TZoneRec& z = Zones[Groups[g].Zone];
            const Word lead = Groups[g].BRODOVI[1];
            // The leader stands one cell right of and below the zone's corner: (21, 3) in zone 6
            // and (3, 21) in zone 7.
            EXPECT_EQ(Units[lead].X, z.X0 + 1);
            EXPECT_EQ(Units[lead].Y, z.Y0 + 1);
            // The state depends on why the group was sent: 12 when the objective is about ports,
            // otherwise 11, the value that scattering gives.
            EXPECT_EQ(Units[lead].STANJE, c.objective == 1 ? 12 : 11);
            EXPECT_EQ(Units[lead].ZONA, Groups[g].Zone);
        }
        ExpectStacksConsistent();
    }
}

TEST_F(InitialDeploymentTest, StartPatternInAPortZone) {
    SeaWithZones();
    // Zone 5 at (10, 10): its row 14 holds land from column 11 to the map's east edge.
    std::vector<std::string> rows(40, std::string(40, '.'));
    rows[13] = std::string(10, '.') + std::string(30, '#');
    rows[10][10] = '#';  // (11, 11): the first member walks east
    LoadInlineMap(rows);
    SetZone(5, 6, 10, 10, 1);
    Group(1, {53, 43, 40, 80});
    Group(2, {43, 43, 43, 43});
    // Group() leaves its groups in home zone 2, so the zone is changed before DeployGroup is
    // called.
    Groups[1].Zone = 5;
    Groups[2].Zone = 5;
    DeployGroup(1);
    const Word cruiser = Groups[1].BRODOVI[1];
    EXPECT_EQ(Units[cruiser].X, 12) << "(11, 11) is land";
    EXPECT_EQ(Units[cruiser].Y, 11);
    EXPECT_EQ(Units[cruiser + 100].Y, 10);
    // The four members start at offsets (1, 1), (4, 1), (1, 4) and (4, 4) from the corner. (14,
    // 11) is free, so the second member stays where the pattern puts it.
    EXPECT_EQ(Units[Groups[1].BRODOVI[2]].X, 14);
    EXPECT_EQ(Units[Groups[1].BRODOVI[2]].Y, 11);
    // Member 3's row (14) is land up to the edge: the first free cell of the zone.
    EXPECT_EQ(Units[Groups[1].BRODOVI[3]].X, 10);
    EXPECT_EQ(Units[Groups[1].BRODOVI[3]].Y, 10);
    EXPECT_EQ(Units[Groups[1].BRODOVI[4]].X, 0) << "an aircraft is not put on the sea";
    DeployGroup(2);
    // From (14, 11) the walk passes group 1's second ship at 14, this group's leader at 13, the
    // cruiser at 12 and the land at 11, and stops at 10.
    EXPECT_EQ(Units[Groups[2].BRODOVI[2]].X, 10) << "walking west past the taken cells and the land";
    // The fallback scan goes along a row before it moves down: (10, 10) is taken, so (11, 10)
    // comes next. Going down the column first would have given (10, 12).
    EXPECT_EQ(Units[Groups[2].BRODOVI[3]].X, 11) << "the first free cell of the zone";
    EXPECT_EQ(Units[Groups[2].BRODOVI[3]].Y, 10);
    EXPECT_EQ(Units[Groups[2].BRODOVI[4]].X, 10) << "the fourth member: (4, 4) walking west";
    EXPECT_EQ(Units[Groups[2].BRODOVI[4]].Y, 14);
    ExpectStacksConsistent();
}

TEST_F(InitialDeploymentTest, PlanesAreBasedAtTheirSidesPorts) {
    for (bool stillClock : {false, true}) {
        SCOPED_TRACE(stillClock ? "clock standing still" : "clock moving");
        sys::headless::SetAutoAdvance(stillClock ? 0 : 1);
        for (Word u = 60001; u <= 60400; ++u) Units[u] = TUnitRec{};
        PlayerUnitCount = EnemyUnitCount = 0;
        std::vector<std::string> rows(30, std::string(30, '.'));
        // Row 5 has land in columns 5, 6, 21 and 22, and row 21 in columns 11 and 12: two cells
        // beside each of the three ports, four in all for the player's three aircraft.
        rows[4] = "....##..............##........";
        rows[20] = "..........##..................";
        LoadInlineMap(rows);
        AddPort(4, 5, 1, 1, 0);
        AddPort(23, 5, 1, 2, 0);
        AddPort(13, 21, 2, 1, 0);
        const Word p1 = Player(80), p2 = Player(86), p3 = Player(83);
        Player(43);
        const Word c1 = static_cast<Word>(EnemyUnitBase + ++EnemyUnitCount);
        CreateUnit(c1, 86, 1);
        BasePlanes();
        EXPECT_NE(Units[p1].ZONA, Units[p2].ZONA) << "the first two take different ports";
        for (Word u : {p1, p2, p3, c1}) {
            // For a based aircraft ZONA holds the index of its port in Ports, not a zone number.
            const TPortRec& port = Ports[Units[u].ZONA];
            ASSERT_NE(Units[u].X, 0) << u;
            EXPECT_EQ(port.Owner, u > EnemyUnitBase ? 2 : 1);
            EXPECT_EQ(Units[u].Heading, 6);
            EXPECT_LE(Chebyshev(Units[u].X, Units[u].Y, port.X, port.Y), 3);
            // DecodeCell leaves its result in the shared CellInfo, so it has to run just before
            // the check that reads it.
            DecodeCell(Units[u].X, Units[u].Y);
            EXPECT_EQ(CellInfo.Land, 1);
        }
        ExpectStacksConsistent();
    }
    // A side without a port with free land: the plane stays off the map and the player is told.
    for (Word u = 60001; u <= 60400; ++u) Units[u] = TUnitRec{};
    PlayerUnitCount = EnemyUnitCount = 0;
    LoadInlineMap(std::vector<std::string>(20, std::string(20, '.')));
    // The side does own a port, but the map is all sea, so the missing land is what keeps the
    // aircraft off the map.
    AddPort(4, 5, 1, 1, 0);
    const Word p = Player(80);
    Messages().clear();
    BasePlanes();
    EXPECT_EQ(Units[p].X, 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "No free land near a port for a Figher.");
}

}  // namespace
