/*
 * Puts the units of both sides on the map before a mission: fixed placements, groups scattered
 * over patrol zones, computer groups sent to ports, and aircraft based on land near ports. The
 * steps share Units, Groups, Zones and Ports, which must be filled beforehand, and moves go
 * through LiftFromMap so that no unit stays in its old stack. Random choices first try re-seeded
 * draws; when TClockDraws gives no more, a choice is made from a list of what still fits. A
 * scattered group leaves zones 1 to 4 and is then no longer a candidate for a port.
 */
#include "campaign/InitialDeployment.h"

#include <tuple>
#include <vector>

#include "battle/PortArtillery.h"
#include "battle/Terrain.h"
#include "state/UnitClasses.h"
#include "campaign/UnitCreation.h"
#include "rtl/CheckedArray.h"
#include "rtl/Random.h"

namespace {

// Zones 1 to 4 are the home zones; patrol zones run from here to ZoneCount + 4, so three of them
// are 5, 6 and 7.
constexpr Byte FirstPatrolZone = 5;
// A zone of exactly this size is passed over when a patrol zone is drawn.
constexpr Byte PortZoneSize = 6;
constexpr Byte StateAwaitingSector = 11;
// Given instead of StateAwaitingSector when the first objective is of type 1.
constexpr Byte StateToPort = 12;
constexpr Integer PlaneBaseRadius = 3;

bool IsAircraft(Byte cls) { return cls >= 80 && cls <= 89; }

// Map cells count from 1, and the last column and row belong to the map.
bool OnMap(Integer x, Integer y) { return x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight; }

// Takes the unit, and the stern of a two-cell ship, out of the stacks they stand in.
void LiftFromMap(Word unit) {
    const TUnitRec& u = Units[unit];
    // X = 0 marks a unit that stands nowhere, so there is no stack to take it from.
    if (u.X != 0) LiftUnit(unit, u.X, u.Y);
    if (IsTwoCellClass(u.TIP)) {
        // The stern of a two-cell ship is a unit record of its own, 100 slots above the bow.
        const Word stern = static_cast<Word>(unit + 100);
        const TUnitRec& s = Units[stern];
        if (s.X != 0) LiftUnit(stern, s.X, s.Y);
    }
}

// Lifts the unit and puts it on (x, y), a two-cell ship's stern on (sx, sy).
void MoveUnitTo(Word unit, Integer x, Integer y, Byte heading, Integer sx, Integer sy) {
    // Must come before PutOnMap: the old stacks are found through the position still stored in the
    // records.
    LiftFromMap(unit);
    PutOnMap(unit, static_cast<Byte>(x), static_cast<Byte>(y), heading);
    if (IsTwoCellClass(Units[unit].TIP))
        PutOnMap(static_cast<Word>(unit + 100), static_cast<Byte>(sx), static_cast<Byte>(sy), heading);
}

// A cell a member facing south can take: free sea, and for a two-cell ship free sea behind
// it to the north as well.
bool FitsFacingSouth(Integer x, Integer y, bool sternTest) {
    return IsFreeSeaCell(x, y) && (!sternTest || IsFreeSeaCell(x, y - 1));
}

// One of the items, drawn with the generator as it stands (no re-seeding); false when empty.
template <typename T>
bool DrawOneOf(const std::vector<T>& items, T& item) {
    // An empty list leaves item untouched and uses up no random number.
    if (items.empty()) return false;
    item = items[static_cast<std::size_t>(rtl::RandomInt(static_cast<Integer>(items.size())))];
    return true;
}

// The player's units, then the computer's.
struct TSide {
    // The slot before the side's first unit: units are base + 1 to base + count.
    Word base;
    Byte count;
};
TSide PlayerSideUnits() { return {PlayerUnitBase, PlayerUnitCount}; }
TSide ComputerSideUnits() { return {EnemyUnitBase, EnemyUnitCount}; }

// A group that may be sent to a port: still in a home zone that has no port, with members, led
// by neither a submarine nor an aircraft, and without a transport.
bool MaySailToPort(Byte g) {
    const TGroupRec& group = Groups[g];
    if (group.Zone < 1 || group.Zone > 4 || Zones[group.Zone].Port != 0) return false;
    // The first member is the leader, so this slot is tested before it serves as an index into
    // Units.
    if (group.BRODOVI[1] == 0) return false;
    const Byte lead = Units[group.BRODOVI[1]].TIP;
    if ((lead >= 10 && lead <= 19) || IsAircraft(lead)) return false;
    for (Word m : group.BRODOVI)
        if (m != 0 && Units[m].TIP >= 1 && Units[m].TIP <= 9) return false;
    return true;
}

// For an aircraft ZONA holds the number of its port, not a map zone; BasePlaneAtRandomPort stores
// it there. Dead aircraft do not count.
Integer AircraftBasedAt(Byte side, Byte port) {
    const TSide s = side == 2 ? ComputerSideUnits() : PlayerSideUnits();
    Integer n = 0;
    for (Word u = s.base + 1; u <= s.base + s.count; ++u)
        if (Units[u].Alive != 0 && IsAircraft(Units[u].TIP) && Units[u].ZONA == port) ++n;
    return n;
}

}  // namespace

// Code 0 matches nothing, 101 to 200 stand for ten classes in a row, 210 for classes 10 to 49, and
// another code for just that class. Code 131, for example, covers classes 31 to 40.
bool InClassRange(Byte code, Byte cls) {
    if (code == 0) return false;
    if (code >= 101 && code <= 200) return cls >= code - 100 && cls <= code - 91;
    if (code == 210) return cls >= 10 && cls <= 49;
    return cls == code;
}

void PlaceFixedUnits() {
    const TScenarioRec& s = CurrentScenario;
    if (s.Placements[1].X == 0) return;
    // Remembers which player slots are used up, so that two placements of one class move two
    // different units.
    rtl::CheckedArray<Boolean, 1, 100> taken;
    taken.fill(false);
    const Byte heading = s.PlacementHeading;
    for (const TPlacement& p : s.Placements) {
        if (p.X == 0) continue;
        Integer x = p.X;
        const Integer y = p.Y;
        if (!OnMap(x, y)) continue;
        // An occupied cell shifts the placement one column east, once. That can step over the
        // edge, hence the second OnMap test.
        if (IsUnitWord(GM[x][y])) ++x;
        if (!OnMap(x, y) || IsAircraft(p.Class)) continue;
        Word unit = 0;
        // Takes the lowest slot of the wanted class that no earlier placement has used.
        for (Byte k = 1; k <= PlayerUnitCount && unit == 0; ++k)
            if (!taken[k] && Units[PlayerUnitBase + k].TIP == p.Class) unit = static_cast<Word>(PlayerUnitBase + k);
        if (unit == 0) continue;
        Integer sx = 0, sy = 0;
        // The stern goes on the cell behind the bow. Heading 0 faces east, 2 south, 4 west and 6
        // north, so a bow at (10, 10) with heading 2 has its stern at (10, 9).
        if (IsTwoCellClass(p.Class)) {
            switch (heading) {
                case 0: sx = x - 1; sy = y; break;
                case 2: sx = x; sy = y - 1; break;
                case 4: sx = x + 1; sy = y; break;
                case 6: sx = x; sy = y + 1; break;
                // This continues the loop over the placements: with another heading a two-cell
                // ship is not moved.
                default: continue;
            }
            if (!OnMap(sx, sy)) continue;
        }
        // Marked after the last test, so a rejected placement leaves the unit free for a later
        // one.
        taken[unit - PlayerUnitBase] = true;
        MoveUnitTo(unit, x, y, heading, sx, sy);
    }
}

void ScatterUnits() {
    const Byte rangeA = CurrentScenario.ClassRangeA, rangeB = CurrentScenario.ClassRangeB;
    if (rangeA == 0 && rangeB == 0) return;
    const Byte lastZone = static_cast<Byte>(ZoneCount + 4);
    // With a single patrol zone there is nothing to draw: zone 5 takes each group, whatever its
    // size.
    const bool single = ZoneCount == 1;
    Integer zoneCount = 0;
    if (single) zoneCount = 1;
    else
        for (Byte z = FirstPatrolZone; z <= lastZone; ++z)
            if (Zones[z].Size > PortZoneSize) ++zoneCount;
    // Also keeps the division for the quota below from dividing by zero.
    if (zoneCount == 0) return;  // no patrol zone can take a group

    // The candidates are gathered before any is moved, because the quota depends on how many there
    // are.
    std::vector<Byte> candidates;
    for (Byte g = 1; g <= GroupCount; ++g) {
        const TGroupRec& group = Groups[g];
        if (group.Zone < 1 || group.Zone > 4 || group.BRODOVI[1] == 0) continue;
        const Byte lead = Units[group.BRODOVI[1]].TIP;
        if (!IsAircraft(lead) && (InClassRange(rangeA, lead) || InClassRange(rangeB, lead))) candidates.push_back(g);
    }
    // The even share for each zone, rounded down: 7 groups over 3 zones give 2.
    Integer quota = static_cast<Integer>(candidates.size()) / zoneCount;
    rtl::CheckedArray<Integer, 1, 26> held;
    held.fill(0);
    Integer placed = 0;

    for (Byte g : candidates) {
        Byte z = FirstPatrolZone;
        if (!single) {
            bool chosen = false;
            TClockDraws draws;
            while (!chosen && draws.Reseed()) {
                // Without re-seeding in between, the draws run through the zones.
                for (Integer k = 0; k < TClockDraws::TotalLimit; ++k) {
                    // RandomInt gives 0 to ZoneCount - 1, so the draw covers exactly the patrol
                    // zones.
                    z = static_cast<Byte>(FirstPatrolZone + rtl::RandomInt(ZoneCount));
                    if (Zones[z].Size != PortZoneSize) break;
                }
                // With fewer groups than zones the share rounds down to 0, and no zone would ever
                // have room.
                if (quota == 0) quota = 1;
                chosen = Zones[z].Size != PortZoneSize && held[z] < quota;
            }
            if (!chosen) {  // a zone with room, else the least held one
                if (quota == 0) quota = 1;
                std::vector<Byte> open;
                Byte least = 0;
                for (Byte c = FirstPatrolZone; c <= lastZone; ++c) {
                    if (Zones[c].Size == PortZoneSize) continue;
                    if (held[c] < quota) open.push_back(c);
                    // On a tie the zone with the lower number stays the least held.
                    if (least == 0 || held[c] < held[least]) least = c;
                }
                if (!DrawOneOf(open, z)) z = least;
            }
            ++held[z];
            // Once the zones are filled to the quota it rises by one for the remainder. With 7
            // groups and 3 zones, the sixth placement raises it from 2 to 3 and the seventh group
            // finds room.
            if (++placed == quota * zoneCount) ++quota;
        }
        TGroupRec& group = Groups[g];
        group.Zone = z;
        group.PrevZone = z;
        group.T = 0;

        const TZoneRec& zone = Zones[z];
        const Integer cx = zone.X0 + zone.Size / 2, cy = zone.Y0 + zone.Size / 2;
        // Offsets run from 0 to spread - 1 in either direction, so members land at most 4 cells
        // from the centre, or 5 when there is a single zone.
        const Integer spread = single ? 6 : 5;
        for (Word member : group.BRODOVI) {
            if (member == 0 || IsAircraft(Units[member].TIP)) continue;
            const bool twoCell = IsTwoCellClass(Units[member].TIP);
            // Stops one column and one row short of the map's far edges. A two-cell ship also
            // needs a free cell to the north, which rules out row 1.
            auto fits = [&](Integer x, Integer y) {
                return x >= 1 && x <= MapWidth - 1 && y >= 1 && y <= MapHeight - 1 && IsFreeSeaCell(x, y) &&
                       (!twoCell || (y >= 2 && IsFreeSeaCell(x, y - 1)));
            };
            Integer x = 0, y = 0;
            bool found = false;
            TClockDraws draws;
            while (!found && draws.Reseed()) {
                // Sign and distance are drawn apart. Distance 0 gives the same cell with both
                // signs, so the centre column and row come up twice as often as any other.
                const Integer sx = rtl::RandomInt(2) == 0 ? -1 : 1;
                const Integer sy = rtl::RandomInt(2) == 0 ? -1 : 1;
                const Integer ox = rtl::RandomInt(spread);
                const Integer oy = rtl::RandomInt(spread);
                x = cx + sx * ox;
                y = cy + sy * oy;
                found = fits(x, y);
            }
            if (!found) {  // one of the cells within the spread that fit
                std::vector<std::pair<Integer, Integer>> cells;
                // Goes through the same square the draws cover, 9 x 9 cells or 11 x 11 with a
                // single zone, so no fitting cell is missed.
                for (Integer dx = -(spread - 1); dx <= spread - 1; ++dx)
                    for (Integer dy = -(spread - 1); dy <= spread - 1; ++dy)
                        if (fits(cx + dx, cy + dy)) cells.emplace_back(cx + dx, cy + dy);
                std::pair<Integer, Integer> cell;
                if ((found = DrawOneOf(cells, cell))) std::tie(x, y) = cell;
            }
            TUnitRec& u = Units[member];
            // Set whether or not a cell was found, so that a member left in place still belongs to
            // the new zone.
            u.ZONA = z;
            u.STANJE = StateAwaitingSector;
            // A member with no cell in the spread stays where it is and sails to its zone.
            if (found) MoveUnitTo(member, x, y, 2, x, y - 1);
        }
    }
}

void MoveEnemyGroupsToPorts() {
    // Entry 0 of Ports holds the number of ports in its X.
    const Byte portCount = Ports[0].X;
    if (portCount == 0) return;
    const Byte type = Objectives[1].Type;
    // With such an objective the computer's ports of kind 1 are served. Otherwise the scenario
    // must ask for the move, and then its ports of every kind are.
    const bool portGoal = type == 1 || type == 2;
    if (!portGoal && CurrentScenario.MoveGroupsToPorts == 0) return;
    for (Byte p = 1; p <= portCount; ++p) {
        const TPortRec& port = Ports[p];
        if (port.Owner != 2 || (portGoal && port.Kind != 1)) continue;
        // Without a zone, or with one that has no position, there is nowhere to deploy.
        if (port.Zone == 0 || Zones[port.Zone].X0 == 0) continue;
        // Built anew for each port, since a group sent to an earlier port may no longer qualify.
        std::vector<Byte> groups;
        for (Byte c = 1; c <= GroupCount; ++c)
            if (MaySailToPort(c)) groups.push_back(c);
        if (groups.empty()) continue;  // no group left for this port
        Byte g = 0;
        bool chosen = false;
        TClockDraws draws;
        while (!chosen && draws.Reseed()) {
            g = static_cast<Byte>(1 + rtl::RandomInt(GroupCount));
            chosen = MaySailToPort(g);
        }
        // The list is known not to be empty here, so this gives a valid group.
        if (!chosen) DrawOneOf(groups, g);
        TGroupRec& group = Groups[g];
        group.Zone = port.Zone;
        group.PrevZone = port.Zone;
        group.T = 0;
        // DeployGroup reads the zone from the group's record, so it must be stored first.
        DeployGroup(g);
    }
}

void DeployGroup(Byte g) {
    const TGroupRec& group = Groups[g];
    const Byte z = group.Zone;
    const TZoneRec& zone = Zones[z];
    // Start pattern: column offset, row offset, search step. The fourth row takes the corner
    // the other three leave.
    static constexpr Integer Pattern[4][3] = {{1, 1, 1}, {4, 1, -1}, {1, 4, 1}, {4, 4, -1}};
    // Pattern has four rows, so at most the first four members are handled.
    const Integer members = group.ShipCount < 4 ? group.ShipCount : 4;
    for (Integer k = 1; k <= members; ++k) {
        const Word unit = group.BRODOVI[k];
        if (unit == 0 || IsAircraft(Units[unit].TIP)) continue;
        const bool sternTest = Units[unit].TIP >= 47;
        const Integer step = Pattern[k - 1][2];
        // In a zone at (20, 30) the four searches start at (21, 31), (24, 31), (21, 34) and (24,
        // 34). The first and third walk east, the second and fourth west.
        Integer x = zone.X0 + Pattern[k - 1][0];
        Integer y = zone.Y0 + Pattern[k - 1][1];
        while (OnMap(x, y) && !FitsFacingSouth(x, y, sternTest)) x += step;
        // The walk ends either on a fitting cell or off the map, so being on the map means
        // success. It may have left the zone on the way.
        bool found = OnMap(x, y);
        // The row is full up to the map's edge: the first cell of the zone that fits.
        for (Integer cy = zone.Y0; !found && cy < zone.Y0 + zone.Size; ++cy)
            for (Integer cx = zone.X0; !found && cx < zone.X0 + zone.Size; ++cx)
                if (FitsFacingSouth(cx, cy, sternTest)) {
                    x = cx;
                    y = cy;
                    found = true;
                }
        if (found) PlaceUnitAt(unit, z, static_cast<Byte>(x), static_cast<Byte>(y));
        else {
            // Sets the same zone and state as PlaceUnitAt but leaves the unit's place on the map
            // alone.
            Units[unit].ZONA = z;
            Units[unit].STANJE = Objectives[1].Type == 1 ? StateToPort : StateAwaitingSector;
        }
    }
}

// Puts the unit down facing south with a two-cell ship's stern at y - 1. The cells are not tested
// here: the caller must have found them free.
void PlaceUnitAt(Word unit, Byte zone, Byte x, Byte y) {
    TUnitRec& u = Units[unit];
    u.ZONA = zone;
    u.STANJE = Objectives[1].Type == 1 ? StateToPort : StateAwaitingSector;
    MoveUnitTo(unit, x, y, 2, x, y - 1);
}

void BasePlanes() {
    if (Ports[0].X == 0) return;
    for (const TSide s : {PlayerSideUnits(), ComputerSideUnits()}) {
        // Counts from 1 again for each side; it is compared with the number of ports that side
        // owns.
        Byte ordinal = 0;
        for (Word u = s.base + 1; u <= s.base + s.count; ++u)
            if (IsAircraft(Units[u].TIP)) BasePlaneAtRandomPort(u, ++ordinal);
    }
}

void BasePlaneAtRandomPort(Word plane, Byte ordinal) {
    // The side follows from the slot number: those above EnemyUnitBase are the computer's.
    const Byte side = plane > EnemyUnitBase ? 2 : 1;
    const Byte portCount = Ports[0].X;
    Integer own = 0;
    for (Byte p = 1; p <= portCount; ++p)
        if (Ports[p].Owner == side) ++own;
    // Spreads the first aircraft one to a port. With two ports of its own, a side's first and
    // second avoid a port already in use; from the third on, each port counts as free.
    auto busy = [&](Byte p) { return ordinal > own ? 0 : AircraftBasedAt(side, p); };

    TCell cell;
    Byte port = 0;
    bool found = false;
    TClockDraws draws;
    while (own > 0 && !found && draws.Reseed()) {
        port = static_cast<Byte>(1 + rtl::RandomInt(portCount));
        if (Ports[port].Owner != side || busy(port) != 0) continue;
        RandomLandCellNear(Ports[port].X, Ports[port].Y, PlaneBaseRadius, cell);
        // An x of 0 means that no land cell was found near the port, and the next round draws
        // another port.
        found = cell.x != 0;
    }
    // Fallback: one of the ports of the side with free land, first among those without an
    // aircraft yet, then any.
    for (int pass = 0; pass < 2 && !found; ++pass) {
        std::vector<Byte> ports;
        for (Byte p = 1; p <= portCount; ++p) {
            if (Ports[p].Owner != side || (pass == 0 && busy(p) != 0)) continue;
            RandomLandCellNear(Ports[p].X, Ports[p].Y, PlaneBaseRadius, cell);
            if (cell.x != 0) ports.push_back(p);
        }
        if (DrawOneOf(ports, port)) {
            // The search above overwrote cell for each port it tried, so a cell is drawn again for
            // the chosen one.
            RandomLandCellNear(Ports[port].X, Ports[port].Y, PlaneBaseRadius, cell);
            found = true;
        }
    }
    if (!found) {
        // Reported for the player's side alone. The aircraft keeps its old place and ZONA.
        if (side == 1) SetUpMessageHook("No free land near a port for a " + UnitClasses[Units[plane].TIP].Name.str() + ".");
        return;
    }
    // AircraftBasedAt counts by this value, so it must be stored before the next aircraft looks
    // for a port.
    Units[plane].ZONA = port;
    PlaceUnitInPort(plane, static_cast<Byte>(cell.x), static_cast<Byte>(cell.y));
}

// Puts down the unit's own cell with heading 6 and places no stern, which suits the one-cell
// aircraft it is called for.
void PlaceUnitInPort(Word unit, Byte x, Byte y) {
    LiftFromMap(unit);
    PutOnMap(unit, x, y, 6);
}
