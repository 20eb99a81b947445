/*
 * Applies the port rules to units on the map. A finished action enters through CheckPortCapture,
 * which tries the bow and then the stern; a match flips the port's owner, map tile and score, and
 * under a port objective also changes the states of computer units. The air placement rule is
 * shared by a test that explains a refusal and a silent search for any usable cell. Escorted ships
 * are first recognised at their destination, then counted and removed. Ports[0].X holds the number
 * of ports throughout.
 */
#include "battle/PortCapture.h"

#include <cstdlib>

#include "battle/CellDrawing.h"
#include "battle/ComputerPortAttack.h"
#include "battle/MapViews.h"
#include "battle/MissionRules.h"
#include "battle/SoundScore.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "battle/UnitPanel.h"
#include "state/UnitClasses.h"
#include "ui/Dialogs.h"

namespace {

// Under other objective types ports still change hands, but no computer group reacts to it.
bool PortObjective() { return Objectives[1].Type == 1 || Objectives[1].Type == 2; }

}  // namespace

void CheckPortCapture(Word unit, Byte side) {
    const bool twoCell = IsTwoCellClass(Units[unit].TIP);
    // The player taking a port under the conquest objective may end the mission at once; the
    // caller acts on MissionOver.
    auto capture = [side](Word record) {
        if (CapturePortIfThere(record, side) && side == 2 && Objectives[1].Type == 1) CheckMissionEnd();
    };
    capture(unit);
    // The stern is a record of its own, 100 above the bow, and its own TIP and cell decide whether
    // it takes a port.
    if (twoCell) capture(static_cast<Word>(unit + 100));
}

bool CapturePortIfThere(Word unit, Byte side) {
    const TUnitRec& u = Units[unit];
    if (!CanTakePorts(u.TIP)) return false;
    bool took = false;
    for (Byte p = 1; p <= Ports[0].X; ++p) {
        const TPortRec& port = Ports[p];
        // side names the owner who loses the port. FlipPort changes Owner, so the same port cannot
        // match again for this side.
        if (port.Owner != side || port.X != u.X || port.Y != u.Y) continue;
        FlipPort(p);
        took = true;
        if (side == 1 && PortObjective()) ComputerLostPort(p, unit);
        // A major port the player takes sends the computer's group of its zone back onto it.
        if (side == 2 && port.Kind == 1 && PortObjective()) GroupToPort(p);
    }
    return took;
}

void FlipPort(Byte port) {
    TPortRec& p = Ports[port];
    // The capturing unit stands on the cell, so the port's tile is read and written at the bottom
    // of the stack, beneath it.
    Word code = TerrainWordAt(p.X, p.Y);
    if (p.Owner == 1) {
        // The hundreds hold the tile, so 100 moves it on by one and leaves cover and corner digits
        // alone. The other branch subtracts the same, so two captures restore the word.
        code = static_cast<Word>(code + 100);
        p.Owner = 2;
        MessageCode = static_cast<Byte>(130 + port);
    } else {
        // HeldByPlayer is set below and not reset when the port is lost, so retaking it scores
        // nothing.
        if (p.HeldByPlayer == 0) AddScore(p.Kind == 1 ? 10 : 20, 0);
        code = static_cast<Word>(code - 100);
        p.Owner = 1;
        p.HeldByPlayer = 1;
        MessageCode = static_cast<Byte>(100 + port);
    }
    SetTerrainWordAt(p.X, p.Y, code);
    RedrawMapCell(p.X, p.Y);
    // The window is modal: owner, tile and MessageCode must be final before it opens.
    if (F70_PORUKA) F70_PORUKA->ShowModal();
}

void ComputerLostPort(Byte port, Word unit) {
    const Byte zone = Ports[port].Zone;
    for (Byte g = 1; g <= GroupCount; ++g) {
        TGroupRec& group = Groups[g];
        if (group.Zone != zone) continue;
        for (Integer i = 1; i <= 4; ++i)
            if (group.BRODOVI[i] != 0) Units[group.BRODOVI[i]].STANJE = 11;
        // Set after the group loop, so a unit that belongs to the group ends with 20 and not 11.
        // If no group has the zone, no state changes.
        Units[unit].STANJE = 20;
        return;
    }
}

void CheckComputerAtObjectivePort(Word unit) {
    const TUnitRec& u = Units[unit];
    Byte home = 0;
    for (Byte p = 1; p <= Ports[0].X; ++p)
        if (Ports[p].Kind == 1 && Ports[p].Zone == u.ZONA) home = p;
    if (home == 0) return;
    if (Ports[home].X == u.X && Ports[home].Y == u.Y && PortObjective()) ComputerLostPort(home, unit);
}

namespace {
// The air placement rule; tell: the refusal of a cell already used this deployment is shown.
bool AirPlacementRule(Byte x, Byte y, Byte side, bool tell) {
    // This test comes first, so its message appears even where the cell would also fail a later
    // test. X3 and Y3 hold the chosen base cell.
    for (Word n = PlayerUnitBase + 1; n <= PlayerUnitBase + MaxPlayerSlot; ++n) {
        const TUnitRec& a = Units[n];
        if (a.Alive == 1 && a.TIP >= 80 && a.TIP <= 89 && a.Acted == 1 && a.X3 == x && a.Y3 == y) {
            if (tell) ui::ShowMessage("You have already placed air unit here.");
            return false;
        }
    }
    if (IsUnitWord(GM[x][y])) return false;
    DecodeCell(x, y);
    if (CellInfo.Land != 1) return false;
    for (Byte p = 1; p <= Ports[0].X; ++p) {
        const TPortRec& port = Ports[p];
        if (port.Owner == side && std::abs(port.X - x) <= 3 && std::abs(port.Y - y) <= 3) return true;
    }
    return false;
}
}  // namespace

bool CanPlaceAirUnit(Byte x, Byte y, Byte side) { return AirPlacementRule(x, y, side, true); }

bool AnyAirPlacementCell(Byte side) {
    for (Byte p = 1; p <= Ports[0].X; ++p) {
        const TPortRec& port = Ports[p];
        if (port.Owner != side) continue;
        // The rule demands a port within 3 cells on both axes, so these 7 x 7 squares cover every
        // cell that can pass. The map test must precede the casts: a port at X = 2 starts at x =
        // -1, which as a Byte would become 255.
        for (Integer y = port.Y - 3; y <= port.Y + 3; ++y)
            for (Integer x = port.X - 3; x <= port.X + 3; ++x)
                if (x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight &&
                    AirPlacementRule(static_cast<Byte>(x), static_cast<Byte>(y), side, false))
                    return true;
    }
    return false;
}

bool IsConvoyAtDestination(Word unit) {
    if (!IsPlayerUnit(unit)) return false;
    const TObjectiveRec& goal = Objectives[1];
    if (Units[unit].TIP != goal.Class || goal.Port == 0 || goal.Port > Ports[0].X) return false;
    // A stern number is brought back to its bow, whose cell alone counts for arrival.
    const Word bow = unit > PlayerUnitBase + 100 ? static_cast<Word>(unit - 100) : unit;
    return Ports[goal.Port].X == Units[bow].X && Ports[goal.Port].Y == Units[bow].Y;
}

// unit must be the bow number, because the stern is taken as unit + 100.
void ConvoyArrived(Word unit) {
    AddScore(50, 0);
    Objectives[1].Progress = static_cast<Byte>(Objectives[1].Progress + 1);
    ShowUnitInfo(unit, false);
    const bool twoCell = IsTwoCellClass(Units[unit].TIP);
    // The corners are updated while both halves are still on the map.
    if (twoCell) UpdateDiagonalCorners(unit, true);
    TakeOffMap(unit);
    if (twoCell) TakeOffMap(static_cast<Word>(unit + 100));
}
