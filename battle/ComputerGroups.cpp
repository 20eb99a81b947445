/*
 * Steers the computer's groups between zones and along patrol lanes by changing the shared Groups,
 * Zones and Units records; the ships' moves themselves are not made here. InitComputerGroups must
 * fill the member slots first. AssignSector then claims a free sector and hands out lanes,
 * StartPatrol aims each ship at a lane end, ArrivalTest switches it to sweeping and NextWaypoint
 * turns it at the ends. To change zone, WantsOtherZone decides, ChooseNeighbourZone picks,
 * SendGroupToZone sets the course and TransitTest detects the arrival. Groups, zones, sectors,
 * lanes and member slots count from 1, with 0 meaning none.
 */
#include "battle/ComputerGroups.h"

#include <cmath>
#include <cstdlib>

#include "battle/Terrain.h"
#include "state/UnitClasses.h"
#include "rtl/Random.h"
#include "sys/Sys.h"

namespace {

constexpr Integer GroupSlots = 4;
constexpr Integer LastGroup = 20;
constexpr Integer LastZone = 26;
constexpr Integer LastHomeZone = 4;
constexpr Byte PortZoneSize = 6;

bool IsZone(Integer z) { return z >= 1 && z <= LastZone; }

// The unit's group record, or nullptr when its GRUPA names none.
TGroupRec* GroupOf(Word unit) {
    const Byte g = Units[unit].GRUPA;
    if (g < 1 || g > LastGroup) return nullptr;
    return &Groups[g];
}

bool Fits(const TSectorRec& s, Byte shipCount) { return s.Occupant == 0 && s.VELICINA >= shipCount; }

// A free sector of the zone fits a group of shipCount ships afloat.
bool HasFittingSector(Byte zone, Byte shipCount) {
    // Zone numbers come straight from records where 0 means none, so they are checked before they
    // index Zones.
    if (!IsZone(zone)) return false;
    const TZoneRec& z = Zones[zone];
    for (Integer s = 1; s <= z.SectorCount; ++s)
        if (Fits(z.Sectors[s], shipCount)) return true;
    return false;
}

// A neighbour zone has room for the group: more sectors than its groups + 1, and a free sector
// that fits.
bool HasRoom(Byte zone, const TGroupRec& g) {
    if (!IsZone(zone)) return false;
    // One sector stays spare after the group joins: with 3 sectors a zone holding 1 group passes
    // (3 > 2), one holding 2 does not (3 > 3).
    return Zones[zone].SectorCount > GroupsInZone(zone) + 1 && HasFittingSector(zone, g.ShipCount);
}

// Lane weight of a member: light ships 1, two-cell ships 2, the rest 0.
Integer LaneWeight(Byte cls) {
    if (cls >= 1 && cls <= 49) return 1;
    if (cls >= 50 && cls <= 79) return 2;
    return 0;
}

// The zone where the group's sector lies: where it took it, else its own zone.
Byte SectorZoneOf(const TGroupRec& g) { return g.SectorZone != 0 ? g.SectorZone : g.Zone; }

// The sector record a unit patrols, or nullptr.
const TSectorRec* UnitSector(Word unit) {
    const TGroupRec* g = GroupOf(unit);
    if (g == nullptr) return nullptr;
    // Zone may already name the next zone, because ChooseNeighbourZone changes it while the old
    // sector is still held. The sector number has meaning only in the zone where it was taken.
    const Byte zone = SectorZoneOf(*g);
    const Byte s = Units[unit].SEKTOR;
    if (!IsZone(zone) || s < 1 || s > Zones[zone].SectorCount) return nullptr;
    return &Zones[zone].Sectors[s];
}

// The lane a unit patrols, or nullptr.
const TLaneRec* UnitLane(Word unit) {
    const TSectorRec* s = UnitSector(unit);
    const Byte lane = Units[unit].SINA;
    if (s == nullptr || lane < 1 || lane > 3) return nullptr;
    return &s->Lanes[lane];
}

// A lane that names a cell of the map (the diagonal parallels have only lane 1).
bool LaneUsable(const TLaneRec& l) { return l.EKS0X >= 1 && l.EKS0Y >= 1 && l.EKS1X >= 1 && l.EKS1Y >= 1; }

Integer PatrolZonesWithoutPort() {
    Integer n = 0;
    // Patrol zones are numbered from 5, after the four home zones; LastZone bounds the scan
    // whatever ZoneCount says.
    for (Integer z = 5; z <= 4 + ZoneCount && z <= LastZone; ++z)
        if (Zones[z].Port == 0) ++n;
    return n;
}

bool Within(Integer v, Integer centre, Integer reach) {
    // The lower bound stops at 0: centre 2 with reach 3 accepts 0..5, both ends included.
    const Integer lo = centre - reach < 0 ? 0 : centre - reach;
    return v >= lo && v <= centre + reach;
}

// The waypoint is kept in bytes, so both coordinates must lie in 0..255 or they wrap.
void SetWaypoint(TUnitRec& u, Integer x, Integer y) {
    u.X3 = static_cast<Byte>(x);
    u.Y3 = static_cast<Byte>(y);
}

}  // namespace

Integer GroupsInZone(Byte zone) {
    Integer n = 0;
    // A group counts by its Zone alone, with or without a sector there.
    for (Integer g = 1; g <= GroupCount && g <= LastGroup; ++g)
        if (Groups[g].Zone == zone) ++n;
    return n;
}

Integer RoundedDistance(Integer dx, Integer dy) {
    const Integer n = dx * dx + dy * dy;
    // The floating-point root is only an estimate; the two loops correct it to the exact integer
    // root. For (2, 3), n = 13 and k = 3, and 13 > 12 rounds up to 4; for (1, 3), n = 10 is not
    // above 12 and the result is 3.
    Integer k = static_cast<Integer>(std::sqrt(static_cast<double>(n)));
    while (k * k > n) --k;
    while ((k + 1) * (k + 1) <= n) ++k;
    // sqrt(n) lies in [k, k + 1); it is at least k + 0.5 exactly when n > k^2 + k (never a tie).
    return n > k * k + k ? k + 1 : k;
}

void InitComputerGroups() {
    Byte home = 0;
    // If several home zones belong to the enemy nation the last one counts; with none, home stays
    // 0.
    for (Integer k = 1; k <= LastHomeZone; ++k)
        if (Zones[k].Nation == EnemyNation) home = static_cast<Byte>(k);
    for (TGroupRec& g : Groups) {
        g.TimeInZone = 0;
        g.ShipCount = 0;
        g.BRODOVI.fill(0);
        g.Sector = 0;
        g.SectorZone = 0;
    }
    for (Integer n = 1; n <= EnemyUnitCount; ++n) {
        const Word unit = static_cast<Word>(EnemyUnitBase + n);
        const TUnitRec& u = Units[unit];
        if (CategoryOf(u.TIP) == ClassCategory::PortArtillery) continue;
        TGroupRec* g = GroupOf(unit);
        if (g == nullptr) continue;
        Integer slot = 1;
        while (slot <= GroupSlots && g->BRODOVI[slot] != 0) ++slot;
        // It keeps its GRUPA but is neither listed nor counted, so orders given through BRODOVI do
        // not reach it.
        if (slot > GroupSlots) continue;  // a fifth member has no slot
        g->BRODOVI[slot] = unit;
        // A lost ship still takes a slot, so ShipCount can be smaller than the number of filled
        // slots.
        if (u.Alive) ++g->ShipCount;  // a saved game also holds the lost ones
        g->Zone = home;
        g->PrevZone = home;
    }
    for (TGroupRec& g : Groups)
        if (g.ShipCount == 0 && g.BRODOVI[1] != 0) {
            g.BRODOVI.fill(0);
            g.Zone = 0;
            g.SectorKind = 'H';
            g.T = 0;
        }
}

void ReleaseGroupSector(Byte group) {
    TGroupRec& g = Groups[group];
    const Byte zone = SectorZoneOf(g);
    if (g.Sector != 0 && IsZone(zone) && g.Sector <= Zones[zone].SectorCount) {
        TSectorRec& s = Zones[zone].Sectors[g.Sector];
        // The sector is freed only while this group still holds it; another group's claim is left
        // alone.
        if (s.Occupant == group) s.Occupant = 0;
    }
    g.Sector = 0;
    g.SectorZone = 0;
}

void AssignSector(Byte group) {
    TGroupRec& g = Groups[group];
    Byte zone = g.Zone;
    // A group without a zone uses the one its first member is in.
    if (zone == 0 && g.BRODOVI[1] != 0) zone = Units[g.BRODOVI[1]].ZONA;

    // Tested before the old sector is released, so a group that finds nothing holds and keeps what
    // it had. Its own sector is occupied and does not count as free.
    if (!HasFittingSector(zone, g.ShipCount)) {
        for (Word m : g.BRODOVI)
            if (m != 0) Units[m].STANJE = StateHolding;
        return;
    }
    ReleaseGroupSector(group);

    TZoneRec& z = Zones[zone];
    sys::Randomize();
    Integer s = 0;
    // Random draws spread the groups over the zone, and the limit keeps a nearly full zone from
    // looping for long. The scan below must then succeed, as a fitting sector was found above and
    // releasing one only adds to the free ones.
    for (Integer tries = 0; tries < SectorDrawLimit; ++tries) {
        const Integer d = rtl::RandomInt(z.SectorCount) + 1;
        if (Fits(z.Sectors[d], g.ShipCount)) {
            s = d;
            break;
        }
    }
    // Past the bound: the first sector that fits.
    for (Integer d = 1; s == 0 && d <= z.SectorCount; ++d)
        if (Fits(z.Sectors[d], g.ShipCount)) s = d;
    g.Sector = static_cast<Byte>(s);
    g.SectorZone = zone;
    z.Sectors[s].Occupant = group;

    // Lanes: slot 1 takes lane 1; a pair takes 1 and 3 when a heavy ship is in it, else 1 and 2;
    // three with at least one light ship each (W >= 3) take 1, 2 and 3.
    Integer members = 0;
    Integer weight = 0;
    for (Word m : g.BRODOVI)
        if (m != 0) {
            ++members;
            weight += LaneWeight(Units[m].TIP);
        }
    auto setLane = [&](Integer slot, Byte lane) {
        if (g.BRODOVI[slot] != 0) Units[g.BRODOVI[slot]].SINA = lane;
    };
    setLane(1, 1);
    // A light ship with a two-cell ship weighs 1 + 2 = 3 and slot 2 gets lane 3; two light ships
    // weigh 2 and it gets lane 2.
    if (members == 2) setLane(2, weight >= 3 ? 3 : 2);
    if (members == 3 && weight >= 3) {
        setLane(2, 2);
        setLane(3, 3);
    }
    // Every member has a lane of the sector: one the rules left without a lane takes lane
    // (slot - 1) mod 3 + 1, and a lane the sector lacks (the diagonal parallels) becomes lane 1.
    const TSectorRec& sec = z.Sectors[s];
    for (Integer slot = 1; slot <= GroupSlots; ++slot) {
        const Word m = g.BRODOVI[slot];
        if (m == 0) continue;
        TUnitRec& u = Units[m];
        // A valid lane from an earlier sector is kept. Slot 4 without one gets (4 - 1) mod 3 + 1 =
        // 1.
        if (u.SINA < 1 || u.SINA > 3) u.SINA = static_cast<Byte>((slot - 1) % 3 + 1);
        if (!LaneUsable(sec.Lanes[u.SINA])) u.SINA = 1;
    }
}

void StartPatrol(Byte group) {
    const TGroupRec& g = Groups[group];
    const Byte zone = SectorZoneOf(g);
    // AssignSector has to have run; without a sector no order is given.
    if (g.Sector == 0 || !IsZone(zone) || g.Sector > Zones[zone].SectorCount) return;
    const TSectorRec& sec = Zones[zone].Sectors[g.Sector];
    for (Word m : g.BRODOVI) {
        if (m == 0) continue;
        TUnitRec& u = Units[m];
        // A holding ship stays holding, though it still receives the sector and a waypoint.
        if (u.STANJE != StateHolding) u.STANJE = StateToLane;
        u.SEKTOR = g.Sector;
        u.SweepCount = 0;
        const Byte laneNo = (u.SINA >= 1 && u.SINA <= 3) ? u.SINA : 1;
        const TLaneRec& l = sec.Lanes[laneNo];
        const Integer d0 = (u.X - l.EKS0X) * (u.X - l.EKS0X) + (u.Y - l.EKS0Y) * (u.Y - l.EKS0Y);
        const Integer d1 = (u.X - l.EKS1X) * (u.X - l.EKS1X) + (u.Y - l.EKS1Y) * (u.Y - l.EKS1Y);
        // The ship heads for the farther lane end, and for end 0 on a tie. From (10, 10) with ends
        // (12, 10) and (20, 10) the squares are 4 and 100, so it goes to (20, 10). Squares are
        // enough for the comparison.
        if (d1 > d0) SetWaypoint(u, l.EKS1X, l.EKS1Y);
        else SetWaypoint(u, l.EKS0X, l.EKS0Y);
    }
}

void ArrivalTest(Word unit) {
    TUnitRec& u = Units[unit];
    const TSectorRec* s = UnitSector(unit);
    if (s == nullptr) return;
    const Integer dx = std::abs(u.X - u.X3);
    const Integer dy = std::abs(u.Y - u.Y3);
    bool arrived = false;
    // In an 'H' sector reaching the lane's row is enough, however far along it the waypoint lies;
    // 'V' does the same with the column. 'K' needs both coordinates close.
    switch (s->Kind) {
        case 'H': arrived = dy <= 1; break;
        case 'V': arrived = dx <= 1; break;
        case 'K': arrived = dx <= 2 && dy <= 2; break;
        default: break;
    }
    if (arrived) u.STANJE = StateSweeping;
}

void NextWaypoint(Word unit) {
    TUnitRec& u = Units[unit];
    const TSectorRec* s = UnitSector(unit);
    const TLaneRec* l = UnitLane(unit);
    const TGroupRec* g = GroupOf(unit);
    if (s == nullptr || l == nullptr) return;
    // g cannot be null here, because UnitSector found a sector through the same group. The turning
    // margin is 1 cell in a zone with a port and 2 elsewhere.
    const Integer t = (IsZone(g->Zone) && Zones[g->Zone].Port != 0) ? 1 : 2;
    const Integer x = u.X;
    const Integer y = u.Y;
    auto turn = [&](Integer wx, Integer wy) {
        SetWaypoint(u, wx, wy);
        ++u.SweepCount;
    };
    switch (s->Kind) {
        case 'H':
            // The two tests are independent. On a short lane from column 10 to 13 with margin 2, a
            // ship at 11 meets both: the second waypoint stands and SweepCount rises by 2.
            if (x <= l->EKS0X + t && Within(y, l->EKS0Y, 3)) turn(l->EKS1X, l->EKS1Y);
            if (x >= l->EKS1X - t && Within(y, l->EKS1Y, 3)) turn(l->EKS0X, l->EKS0Y);
            break;
        case 'V':
            if (y <= l->EKS0Y + t && Within(x, l->EKS0X, 3)) turn(l->EKS1X, l->EKS1Y);
            if (y >= l->EKS1Y - t && Within(x, l->EKS1X, 3)) turn(l->EKS0X, l->EKS0Y);
            break;
        case 'K':
            if (Within(x, l->EKS0X, 3) && Within(y, l->EKS0Y, 3)) turn(l->EKS1X, l->EKS1Y);
            if (Within(x, l->EKS1X, 3) && Within(y, l->EKS1Y, 3)) turn(l->EKS0X, l->EKS0Y);
            break;
        default: break;
    }
}

Boolean WantsOtherZone(Word unit) {
    const TGroupRec* g = GroupOf(unit);
    if (g == nullptr || !IsZone(g->Zone)) return false;
    const TZoneRec& z = Zones[g->Zone];
    // A group in a zone with a port stays there.
    if (z.Port != 0) return false;
    const Integer p = PatrolZonesWithoutPort();
    const bool home = g->Zone <= LastHomeZone;
    // A group in a home zone wants to leave at once. Elsewhere it takes more than 12 counts of
    // TimeInZone, or an even chance when GVREME is 1, and in both cases more than one patrol zone
    // without a port.
    bool want = home || (g->TimeInZone > 12 && p > 1);
    if (!want && p > 1 && GVREME == 1 && !home) {
        sys::Randomize();
        want = rtl::RandomReal() > 0.5;
    }
    if (!want) return false;
    // The wish counts only if some neighbour can take the group now.
    for (Byte nz : z.Neighbours)
        if (nz != 0 && HasRoom(nz, *g)) return true;
    return false;
}

void ChooseNeighbourZone(Word unit) {
    TGroupRec* g = GroupOf(unit);
    if (g == nullptr || !IsZone(g->Zone)) return;
    const TZoneRec& z = Zones[g->Zone];
    Integer n = 0;
    for (Byte nz : z.Neighbours)
        if (IsZone(nz) && Zones[nz].Size != PortZoneSize) ++n;
    if (n == 0) return;
    for (Integer tries = 0; tries < NeighbourDraws; ++tries) {
        sys::Randomize();
        const Byte nz = z.Neighbours[rtl::RandomInt(n) + 1];
        if (!IsZone(nz) || Zones[nz].Size == PortZoneSize || !HasRoom(nz, *g)) continue;
        // Only the group record changes here: the ships get their course from SendGroupToZone, and
        // the old sector stays claimed until ReleaseGroupSector runs.
        g->PrevZone = g->Zone;
        g->Zone = nz;
        g->TimeInZone = 0;
        return;
    }
    // No draw succeeded: the group stays, and restarting the count delays its next wish to leave
    // by time.
    g->PrevZone = g->Zone;
    g->TimeInZone = 0;
}

void SendGroupToZone(Byte group) {
    const TGroupRec& g = Groups[group];
    if (!IsZone(g.Zone)) return;
    const TZoneRec& z = Zones[g.Zone];
    for (Word m : g.BRODOVI) {
        if (m == 0 || !Units[m].Alive) continue;
        TUnitRec& u = Units[m];
        u.STANJE = StateTransit;
        u.SweepCount = 0;
        // TransitTest reads ZONA to learn which zone, and so which port, the ship is bound for.
        u.ZONA = g.Zone;
        // The target is the zone's middle, with the half rounded down: X0 = 20 and Size = 7 give
        // 23.
        SetWaypoint(u, z.X0 + z.Size / 2, z.Y0 + z.Size / 2);
    }
}

void TransitTest(Word unit) {
    TUnitRec& u = Units[unit];
    Integer q = 0;
    for (Integer z = 5; z <= 4 + ZoneCount && z <= LastZone; ++z)
        if (Zones[z].Size != PortZoneSize) ++q;
    // With a single zone of other than port size there is nowhere else to go, so the ship counts
    // as arrived wherever it is.
    if (q == 1) {
        if (u.STANJE != StateHolding) u.STANJE = StateArrived;
        return;
    }
    if (std::abs(u.X - u.X3) > 3 || std::abs(u.Y - u.Y3) > 3) return;
    const Byte port = IsZone(u.ZONA) ? Zones[u.ZONA].Port : 0;
    // Ports[0].X serves as the number of ports, so the port number is checked against it before it
    // is used as an index.
    const bool playerPort = port >= 1 && port <= Ports[0].X && Ports[port].Owner == 1;
    u.STANJE = playerPort ? StateToPort : StateArrived;
}

void AirPatrolPoint(Word unit) {
    TUnitRec& u = Units[unit];
    const Integer s = u.Speed;
    for (Integer tries = 0; tries < AirPatrolTries; ++tries) {
        sys::Randomize();
        // The step is the full speed or half of it, rounded toward zero, along one axis or
        // diagonally: speed 9 with d = 2 can give the offset (4, -4).
        const Integer d = rtl::RandomInt(2) + 1;
        const Integer kind = rtl::RandomInt(3) + 1;
        const Integer sx = rtl::RandomInt(2) == 0 ? 1 : -1;
        const Integer sy = rtl::RandomInt(2) == 0 ? 1 : -1;
        Integer ox = 0;
        Integer oy = 0;
        if (kind == 1) ox = sx * s / d;
        else if (kind == 2) oy = sx * s / d;
        else {
            ox = sx * s / d;
            oy = sy * s / d;
        }
        const Integer x = u.X + ox;
        const Integer y = u.Y + oy;
        // The map bounds are tested before DecodeCell reads the cell; a point off the map or on
        // land costs one try.
        if (x < 1 || x > MapWidth || y < 1 || y > MapHeight) continue;
        DecodeCell(x, y);
        if (CellInfo.Land != 0) continue;
        SetWaypoint(u, x, y);
        return;
    }
    SetWaypoint(u, u.X, u.Y);  // no sea point drawn: it searches where it stands
}
