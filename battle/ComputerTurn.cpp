#include "battle/ComputerTurn.h"

#include <string>

#include "battle/ComputerGroups.h"
#include "battle/ComputerPortAttack.h"
#include "battle/SoundScore.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "state/UnitClasses.h"
#include "battle/UnitMoves.h"

namespace {

Word EnemySlot(Integer n) { return static_cast<Word>(EnemyUnitBase + n); }

bool OnMap(Integer x, Integer y) { return x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight; }

bool IsAircraftClass(Byte cls) { return CategoryOf(cls) == ClassCategory::Aircraft; }

// A player unit (or a stern record, whose Alive means nothing) still stands on the map.
bool Afloat(Word unit) { return Units[unit].X != 0; }

// The unit moves toward its waypoint.
void MoveToWaypoint(Word unit) {
    TUnitRec& u = Units[unit];
    u.X2 = u.X3;
    u.Y2 = u.Y3;
    ExecuteUnitMove(unit);
}

// Pass p of the close-in (1 aircraft, 2 classes 10..79, 3 the others) takes the unit.
bool InPass(Integer pass, Byte cls) {
    if (pass == 1) return IsAircraftClass(cls);
    if (pass == 2) return cls >= 10 && cls <= 79;
    return !IsAircraftClass(cls) && !(cls >= 10 && cls <= 79);
}

// The first computer unit of the pass that can close in on target moves next to it; false when
// none could.
bool CloseInOnce(Integer pass, Word target) {
    const TUnitRec& t = Units[target];
    for (Integer n = 1; n <= EnemyUnitCount; ++n) {
        const Word unit = EnemySlot(n);
        TUnitRec& u = Units[unit];
        if (!InPass(pass, u.TIP)) continue;
        if (u.STANJE == StateToPort || u.X == 0 || u.Acted || !u.Alive) continue;
        if (AiInReach(unit, t.X, t.Y) == 0) continue;
        TCell cell;
        AiFindAttackSquare(unit, t.X, t.Y, cell);
        if (cell.x == 0 && cell.y == 0) continue;
        u.X2 = static_cast<Byte>(cell.x);
        u.Y2 = static_cast<Byte>(cell.y);
        if (IsAircraftClass(u.TIP)) {
            u.X3 = u.X2;  // its scan centre
            u.Y3 = u.Y2;
        }
        ExecuteUnitMove(unit);
        return true;
    }
    return false;
}

// The sweep rule: five sweeps, or a hit, and the group takes a new sector; when none fits, its
// members go on sweeping their old lanes with the count back at 0.
void SweepRule(Word unit) {
    const Byte g = Units[unit].GRUPA;
    AssignSector(g);
    if (Units[unit].STANJE != StateHolding) {
        StartPatrol(g);
        return;
    }
    for (Word m : Groups[g].BRODOVI)
        if (m != 0) {
            Units[m].STANJE = StateSweeping;
            Units[m].SweepCount = 0;
        }
}

// The unit's own orders by its state.
void Orders(Word unit) {
    TUnitRec& u = Units[unit];
    const Byte g = u.GRUPA;
    switch (u.STANJE) {
        case StateToLane:
            MoveToWaypoint(unit);
            ArrivalTest(unit);
            break;
        case StateSweeping:
            NextWaypoint(unit);
            MoveToWaypoint(unit);
            break;
        case StateTransit:
            MoveToWaypoint(unit);
            TransitTest(unit);
            break;
        case StateArrived:
            if (g != 0) {
                AssignSector(g);
                if (u.STANJE != StateHolding) StartPatrol(g);
            }
            // It heads for its new waypoint at once; holding, it only scans.
            if (u.STANJE == StateHolding) {
                u.X2 = u.X;
                u.Y2 = u.Y;
                ExecuteUnitMove(unit);
            } else {
                MoveToWaypoint(unit);
            }
            break;
        case StateToPort: {
            const Byte port = u.ZONA >= 1 && u.ZONA <= 26 ? Zones[u.ZONA].Port : 0;
            if (port == 0 || port > Ports[0].X) break;  // a zone without a port: no move
            u.X3 = Ports[port].X;
            u.Y3 = Ports[port].Y;
            MoveToWaypoint(unit);
            break;
        }
        default:
            break;  // 0 and any other state: no move
    }
}

// Step 7 for one unit.
void PlayUnit(Word unit) {
    for (Integer k = 1; k <= 30; ++k)
        if (AGONIC[k] != 0) AiCloseInOnUnit(AGONIC[k]);
    TUnitRec& u = Units[unit];
    if (u.Acted || MissionOver) return;
    if (IsAircraftClass(u.TIP)) {
        AirPatrolPoint(unit);
        ExecuteUnitMove(unit);
        return;
    }
    const Byte g = u.GRUPA;
    if (g >= 1 && g <= 20) {
        if (u.STANJE < StateTransit && WantsOtherZone(unit)) {
            ChooseNeighbourZone(unit);
            SendGroupToZone(g);
        }
        // States 0 (no orders) and 10 (in transit) are not swept either.
        const Byte s = u.STANJE;
        if (u.SweepCount > 4 && s != StateNone && s != StateTransit && s != StateArrived &&
            s != StateToPort && s != StateHolding)
            SweepRule(unit);
    }
    Orders(unit);
}

}  // namespace

Integer AttackSearchSteps(Byte cls) {
    switch (CategoryOf(cls)) {
        case ClassCategory::Submarine: return 2;
        case ClassCategory::Escort: return 1;
        case ClassCategory::Destroyer: return 2;
        case ClassCategory::Cruiser: return 3;
        case ClassCategory::Battleship: return 4;
        case ClassCategory::Carrier: return 5;
        case ClassCategory::Aircraft: return cls >= 86 ? 3 : 2;  // 84, a naval aircraft, as 80..83
        default: return 0;  // transports and auxiliaries carry no guns: they never close in
    }
}

void AiCloseInOnUnit(Word target) {
    for (Integer pass = 1; pass <= 3 && Afloat(target); ++pass)
        while (Afloat(target) && CloseInOnce(pass, target)) {
            // every move marks a unit as acted, so the restarts end
        }
}

Integer AiInReach(Word unit, Byte x, Byte y) {
    const TUnitRec& u = Units[unit];
    const Integer d = RoundedDistance(u.X - x, u.Y - y);
    return u.Range + u.Speed >= d + 1 ? d : 0;
}

void AiFindAttackSquare(Word unit, Byte x, Byte y, TCell& cell) {
    static constexpr Integer StepEnd[6] = {1, 5, 9, 13, 21, 37};  // last spiral entry of each step
    const TUnitRec& u = Units[unit];
    const bool flies = IsAircraftClass(u.TIP);
    const Integer steps = AttackSearchSteps(u.TIP);
    cell = TCell{};
    for (Integer e = 2; e <= StepEnd[steps]; ++e) {
        const Integer cx = x + SpiralOffsets[e].DX;
        const Integer cy = y + SpiralOffsets[e].DY;
        if (!OnMap(cx, cy) || IsUnitWord(GM[cx][cy])) continue;
        if (!flies) {
            DecodeCell(cx, cy);
            if (CellInfo.Land != 0) continue;
        }
        if ((cx - u.X) * (cx - u.X) + (cy - u.Y) * (cy - u.Y) > u.Speed * u.Speed) continue;
        cell = TCell{cx, cy};
        return;
    }
}

void ComputerTurn() {
    Delay(300);
    ComputerTurnActive = true;
    InsertEventLine("--------------------------End of " + std::to_string(GVREME) + ". turn");
    ComputerReinforcements();
    AGONIC.fill(0);
    for (Integer n = 1; n <= EnemyUnitCount; ++n) Units[EnemySlot(n)].Acted = 0;

    // Port artillery, then the units holding a position: they scan and fire where they stand.
    for (Integer n = 1; n <= EnemyUnitCount && !MissionOver; ++n) {
        const Word unit = EnemySlot(n);
        const TUnitRec& u = Units[unit];
        if (u.Alive && u.X != 0 && !u.Acted && CategoryOf(u.TIP) == ClassCategory::PortArtillery)
            ExecuteUnitMove(unit);
    }
    for (Integer n = 1; n <= EnemyUnitCount && !MissionOver; ++n) {
        const Word unit = EnemySlot(n);
        const TUnitRec& u = Units[unit];
        if (u.Alive && u.X != 0 && !u.Acted && u.STANJE == StateHolding) ExecuteUnitMove(unit);
    }
    for (Integer n = 1; n <= EnemyUnitCount && !MissionOver; ++n) {
        const Word unit = EnemySlot(n);
        const TUnitRec& u = Units[unit];
        if (u.Alive && u.X != 0 && !u.Acted) PlayUnit(unit);  // a unit off the map does not act
    }
    if (!MissionOver) {
        ComputerPortAttack();
        ComputerPortAttack();
    }
    for (Integer n = 1; n <= EnemyUnitCount; ++n) {
        TUnitRec& u = Units[EnemySlot(n)];
        if (u.X > 0) u.PALJBA = UnitClasses[u.TIP].Fire;
    }
    for (Integer g = 1; g <= GroupCount; ++g) {
        ++Groups[g].T;
        ++Groups[g].TimeInZone;
    }
    ComputerTurnActive = false;
}
