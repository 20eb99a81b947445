#include "battle/ComputerPortAttack.h"

#include "battle/ComputerGroups.h"
#include "rtl/CheckedArray.h"
#include "rtl/Random.h"
#include "sys/Sys.h"

namespace {

constexpr Integer GroupCandidates = 10;  // further candidate groups are ignored

bool IsZone(Integer z) { return z >= 1 && z <= 26; }

// A group with a member afloat in BRODOVI.
bool HasLiveMember(const TGroupRec& g) {
    if (g.ShipCount == 0) return false;
    for (Word m : g.BRODOVI)
        if (m != 0 && Units[m].Alive) return true;
    return false;
}

// No computer group with a live member stands in the zone.
bool ZoneUnguarded(Byte zone) {
    for (Integer g = 1; g <= GroupCount; ++g)
        if (Groups[g].Zone == zone && HasLiveMember(Groups[g])) return false;
    return true;
}

bool Neighbours(const TZoneRec& z, Byte target) {
    for (Byte nz : z.Neighbours)
        if (nz == target) return true;
    return false;
}

}  // namespace

void ComputerReinforcements() {}

void ComputerPortAttack() {
    const Byte period = CurrentScenario.PortAttackPeriod;
    if (period == 0 || GVREME == 0 || GVREME % period != 0) return;

    struct Candidate {
        Byte zone = 0;
        bool tried = false;
    };
    const Integer portCount = Ports[0].X;
    rtl::CheckedArray<Candidate, 1, 25> list;
    Integer c = 0;
    for (Integer k = 1; k <= portCount; ++k) {
        const TPortRec& p = Ports[k];
        if (p.Owner != 1 || p.Kind != 1 || !IsZone(p.Zone)) continue;
        if (!ZoneUnguarded(p.Zone)) continue;
        list[++c] = Candidate{p.Zone, false};
    }
    for (Integer left = c; left > 0; --left) {
        // Every untried candidate is equally likely; draws within one millisecond repeat, so
        // after a bounded number of misses the first untried one in port order is taken.
        Integer pos = 0;
        for (Integer draw = 0; draw < AttackDraws && pos == 0; ++draw) {
            sys::Randomize();
            const Integer d = rtl::RandomInt(portCount) + 1;
            if (d <= c && !list[d].tried) pos = d;
        }
        for (Integer k = 1; pos == 0 && k <= c; ++k)
            if (!list[k].tried) pos = k;
        list[pos].tried = true;
        const Byte zone = list[pos].zone;
        const Byte g = PickAttackGroup(zone);
        if (g == 0) continue;
        TGroupRec& grp = Groups[g];
        grp.PrevZone = grp.Zone;
        grp.Zone = zone;
        grp.TimeInZone = 0;
        SendGroupToZone(g);
        return;
    }
}

Byte PickAttackGroup(Byte zone) {
    if (!IsZone(zone)) return 0;
    const TZoneRec& target = Zones[zone];
    Byte best = 0;
    Integer bestDistance = AttackDistanceLimit;
    Integer candidates = 0;
    for (Integer g = 1; g <= GroupCount && candidates < GroupCandidates; ++g) {
        const TGroupRec& grp = Groups[g];
        if (grp.ShipCount == 0 || !IsZone(grp.Zone)) continue;
        const TZoneRec& own = Zones[grp.Zone];
        if (own.Port != 0 || !Neighbours(own, zone)) continue;
        ++candidates;
        // The group stands where its last member afloat is.
        Word last = 0;
        for (Word m : grp.BRODOVI)
            if (m != 0 && Units[m].Alive && Units[m].X != 0) last = m;
        if (last == 0) continue;
        const Integer d = RoundedDistance(Units[last].X - target.X0, Units[last].Y - target.Y0);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<Byte>(g);
        }
    }
    return best;
}

void GroupToPort(Byte port) {
    const Byte zone = Ports[port].Zone;
    if (zone == 0) return;
    for (Integer g = 1; g <= GroupCount; ++g) {
        const TGroupRec& grp = Groups[g];
        if (grp.Zone != zone) continue;
        // Every slot counts: a lost member keeps its slot, so the living may stand past
        // ShipCount.
        for (Word m : grp.BRODOVI) {
            if (m == 0 || !Units[m].Alive) continue;
            if (Units[m].STANJE != StateHolding) Units[m].STANJE = StateToPort;
        }
        return;
    }
}
