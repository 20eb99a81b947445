/*
 * Turns the contacts that a scan left in AODSTREL into shots, losses and event lines. A player
 * unit goes into a wait, during which the map's mouse handler calls FireShot; a computer unit
 * sorts its contacts and calls FireShot in a loop. FireShot takes the armour point and the shot,
 * marks the kind of attack and hands a unit at armour 0 to UnitLost. AODSTREL and AGONIC both keep
 * their count in element 0, and a ship's stern is a record of its own, numbered 100 above the bow.
 */
#include "battle/ContactsFire.h"

#include <string>

#include "battle/CellDrawing.h"
#include "battle/ComputerGroups.h"
#include "battle/MapViews.h"
#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "state/UnitClasses.h"
#include "battle/UnitPanel.h"
#include "ui/Application.h"

namespace {

bool InClasses(Byte cls, Byte lo, Byte hi) { return cls >= lo && cls <= hi; }

// The range circle of an own unit is drawn in not-xor mode: each call toggles it.
void ToggleCircle(Word unit) {
    if (ScreenUp()) DrawRangeCircle(unit);
}

void SetHQEnabled(bool on) {
    if (Form1 && Form1->btHQ) Form1->btHQ->SetEnabled(on);
}

// Composes a unit record's own cell (its picture over what it covers) and draws it.
void DrawRecord(Word unit, Integer frame) {
    const TUnitRec& u = Units[unit];
    // X or Y of 0 means the record is off the map, so nothing is composed. A negative frame draws
    // the unit without an explosion.
    if (u.X == 0 || u.Y == 0) return;
    DrawUnit(unit);
    if (frame >= 0) Explosions.Draw(CellBitmap.Canvas(), 0, 0, frame);
    PutCellOnView(u.X, u.Y);
}

bool AnyContactAfloat(const Word* contacts, Word n) {
    for (Word i = 0; i < n; ++i)
        if (Units[contacts[i]].X > 0) return true;
    return false;
}

// The player's fire wait: the map input fires one shot per accepted right click and sets
// CommandMode back to 1. The wait blocks on events and ends early when the program is asked
// to quit.
void PlayerFireWait(Word unit) {
    // The contacts are copied first, so the loop keeps testing the same units whatever happens to
    // AODSTREL while events run. The array holds 20 at most.
    Word contacts[20];
    const Word n = AODSTREL[0];
    for (Word i = 0; i < n; ++i) contacts[i] = AODSTREL[i + 1];
    while (Units[unit].PALJBA > 0 && AnyContactAfloat(contacts, n)) {
        // Each pass waits for one shot. The mouse handler puts CommandMode back to 1 and enables
        // the HQ button, so both are set anew here before the next shot.
        CommandMode = 2;
        SetHQEnabled(false);
        ui::WaitUntil([] { return CommandMode != 2; });
        if (CommandMode == 2) {  // the program is closing
            CommandMode = 1;
            SetHQEnabled(true);
            return;
        }
    }
}

void ComputerFire(Word unit) {
    if (AODSTREL[0] > 1) SortContacts();
    TUnitRec& u = Units[unit];
    for (Word i = 1; i <= AODSTREL[0]; ++i) {
        const Word c = AODSTREL[i];
        if (u.PALJBA == 0) break;
        if (Units[c].Alive == 0) continue;
        // The first shot stands apart so that AttackMessage is written once per target, and it
        // comes first because FireShot sets the marks that AttackMessage reads. With 3 shots
        // against armour 2, two shots sink the target and the third is left for the next contact.
        FireShot(unit, c);
        AttackMessage(unit, c);
        // Until the target sinks or the shots run out; a shot FireShot does not fire (a
        // target with no armour left) ends the volley.
        for (Byte left = u.PALJBA; Units[c].Alive == 1 && u.PALJBA > 0; left = u.PALJBA) {
            FireShot(unit, c);
            // When FireShot returns early neither Alive nor PALJBA changes, so without this exit
            // the loop would not end.
            if (u.PALJBA == left) break;
        }
    }
    RememberContacts();
}

}  // namespace

void ResolveContacts(Word unit) {
    if (unit < EnemyUnitBase) {
        for (Word i = 1; i <= AODSTREL[0]; ++i) RevealContact(AODSTREL[i]);
        PlayerFireWait(unit);
    } else {
        ComputerFire(unit);
    }
}

void RevealContact(Word c) {
    TUnitRec& u = Units[c];
    if (u.VID == 1 || u.Alive == 0) return;
    // The circle is taken off before the cells are redrawn and put back afterwards. If it stayed
    // on, the painted cells would cover parts of it and the next toggle would leave pieces behind.
    ToggleCircle(GMARKobj);
    u.VID = 1;
    DrawRecord(c, -1);
    if (ScreenUp()) UpdateMinimapCells(0, 0, u.X, u.Y);
    if (IsTwoCellClass(u.TIP)) {
        const Word stern = static_cast<Word>(c + 100);
        Units[stern].VID = 1;
        DrawRecord(stern, -1);
        if (ScreenUp() && Units[stern].X != 0) UpdateMinimapCells(0, 0, Units[stern].X, Units[stern].Y);
        if (u.Heading % 2 == 1) UpdateDiagonalCorners(c, false);
    }
    ToggleCircle(GMARKobj);
    InsertEventLine("New contact: " + UnitClasses[u.TIP].Code.str() + " " + TrimmedName(c));
}

// Selection sort: each pass moves the best contact left into order and zeroes its entry so that
// later passes skip it. Classes 20, 45, 30 come out as 45, 30, 20. If an objective names a port
// and 30 is an objective's class, its rank of 200 wins and the result is 30, 45, 20.
void SortContacts() {
    const Word n = AODSTREL[0];
    Word order[20] = {};
    const TObjectiveRec& o1 = Objectives[1];
    const TObjectiveRec& o2 = Objectives[2];
    const bool portGoal = o1.Port > 0 || o2.Port > 0;
    for (Word pass = 0; pass < n; ++pass) {
        Integer best = 0;
        Word choice = 1;
        for (Word i = 1; i <= n; ++i) {
            const Word u = AODSTREL[i];
            if (u == 0) continue;
            const Byte cls = Units[u].TIP;
            if (cls > best) {
                best = cls;
                choice = i;
            }
            if (portGoal && (cls == o1.Class || cls == o2.Class)) {
                best = 200;
                choice = i;
            }
        }
        order[pass] = AODSTREL[choice];
        AODSTREL[choice] = 0;
    }
    for (Word i = 0; i < n; ++i) AODSTREL[i + 1] = order[i];
}

// Slots 1..30 can have holes, since UnitLost zeroes a slot without closing the gap. The search for
// a duplicate therefore covers all 30 slots before the first free one is taken, and element 0
// counts the used slots rather than marking the last.
void RememberContacts() {
    for (Word i = 1; i <= AODSTREL[0]; ++i) {
        const Word u = AODSTREL[i];
        if (u == 0 || Units[u].X == 0) continue;
        bool known = false;
        for (Integer s = 1; s <= 30 && !known; ++s) known = AGONIC[s] == u;
        if (known) continue;
        for (Integer s = 1; s <= 30; ++s)
            if (AGONIC[s] == 0) {
                AGONIC[s] = u;
                AGONIC[0] = static_cast<Word>(AGONIC[0] + 1);
                break;
            }
    }
}

Integer ShotPause(Byte cls) {
    if (InClasses(cls, 10, 19)) return 1080;
    if (InClasses(cls, 20, 39)) return 322;
    if (InClasses(cls, 40, 49)) return 466;
    if (InClasses(cls, 50, 59)) return 416;
    if (InClasses(cls, 60, 69)) return 484;
    if (InClasses(cls, 70, 89)) return 1000;
    if (InClasses(cls, 100, 109)) return 420;
    return 0;
}

void FireShot(Word attacker, Word target) {
    // A click on a stern stands for its ship; the drawn cell is the one clicked.
    const bool sternClicked = IsPlayerUnit(target) ? target > PlayerUnitBase + 100 : target > EnemyUnitBase + 100;
    const Word ship = sternClicked ? static_cast<Word>(target - 100) : target;
    TUnitRec& s = Units[ship];
    TUnitRec& a = Units[attacker];
    if (s.Alive == 0 || s.oklop == 0) return;  // only units still afloat are fired at
    const bool twoCell = IsTwoCellClass(s.TIP);
    const Word drawn = target;
    const Word other = sternClicked ? ship : static_cast<Word>(ship + 100);

    CentreViewOn(ship);
    if (ScreenUp()) Form1->EKR->Canvas().Brush.Style = ui::TBrushStyle::bsSolid;

    // Armour is at least 1 here because of the early return, so the subtraction cannot wrap.
    s.oklop = static_cast<Byte>(s.oklop - 1);
    const bool sank = s.oklop == 0;
    PlaySfx(sank ? 250 : static_cast<Byte>(100 + a.TIP));

    // A hit plays frames 0..3 on the clicked half only; a sinking plays 4..7 on both halves. The
    // redraw after the loop, with frame -1, wipes the last explosion away.
    for (Integer k = 1; k <= 4; ++k) {
        ToggleCircle(attacker);
        DrawRecord(drawn, sank ? k + 3 : k - 1);
        if (twoCell) DrawRecord(other, sank ? k + 3 : -1);
        ToggleCircle(attacker);
        Delay(60);
    }
    ToggleCircle(attacker);
    DrawRecord(drawn, -1);
    if (twoCell) DrawRecord(other, -1);
    ToggleCircle(attacker);

    if (a.PALJBA > 0) a.PALJBA = static_cast<Byte>(a.PALJBA - 1);
    s.SweepCount = 100;
    RecordAttackKind(attacker, ship);

    if (sank) {
        ToggleCircle(attacker);
        UnitLost(ship);
        ToggleCircle(attacker);
    }

    if (IsPlayerUnit(attacker)) {
        if (GroupMode == 0) DrawUnitStatRowDirect(attacker, 1);
        else ShowUnitInfo(attacker, true);
        if (s.Alive == 1) {
            if (GroupMode == 0) DrawUnitStatRowDirect(ship, 2);
            else ShowUnitInfo(ship, true);
        }
    }
    if (IsPlayerUnit(ship) && GFINALE) Delay(sank ? 1560 : ShotPause(a.TIP));
}

void UnitLost(Word unit) {
    TUnitRec& u = Units[unit];
    const bool player = IsPlayerUnit(unit);
    const Byte cls = u.TIP;
    AddScore(player ? 40 : 30, cls);

    // The message and the corner update below need the unit's position and heading, so they run
    // before TakeOffMap.
    if (player) {
        const char* fate = CategoryOf(cls) == ClassCategory::Aircraft ? "destroyed" : "sank";
        InsertEventLine(UnitClasses[cls].Code.str() + " " + TrimmedName(unit) + "     " + fate + " at " +
                        std::to_string(u.X) + "-" + std::to_string(u.Y));
    }
    ShowUnitInfo(unit, false);
    const bool twoCell = IsTwoCellClass(cls);
    if (twoCell && u.Heading % 2 == 1) UpdateDiagonalCorners(unit, true);

    if (unit < EnemyUnitBase && AGONIC[0] > 0)
        for (Integer s = 1; s <= 30; ++s)
            if (AGONIC[s] == unit) {
                AGONIC[s] = 0;
                AGONIC[0] = static_cast<Word>(AGONIC[0] - 1);
            }

    TakeOffMap(unit);

    const bool artillery = CategoryOf(cls) == ClassCategory::PortArtillery;
    if (!artillery && unit > EnemyUnitBase && u.GRUPA >= 1 && u.GRUPA <= 20) {
        TGroupRec& g = Groups[u.GRUPA];
        if (g.ShipCount > 0) g.ShipCount = static_cast<Byte>(g.ShipCount - 1);
        if (g.ShipCount == 0) {
            // ReleaseGroupSector is given just the group number, so it is called before Zone and
            // Sector are cleared.
            ReleaseGroupSector(u.GRUPA);  // the sector is free for the other groups
            g.Sector = 0;
            g.Zone = 0;
            g.SectorKind = 'H';
            g.BRODOVI.fill(0);
            g.T = 0;
            g.TimeInZone = 0;
        }
    }

    if (twoCell) TakeOffMap(static_cast<Word>(unit + 100));

    if (!artillery) {
        // The Class field of element 0 holds the number of losses. Entries go up to index 101 and
        // later losses are dropped. Side 1 is the player, 2 the computer.
        const Byte n = LossList[0].Class;
        if (n < 101) {
            LossList[n + 1] = {cls, static_cast<Byte>(player ? 1 : 2)};
            LossList[0].Class = static_cast<Byte>(n + 1);
        }
    }
    if (player) DrawUnitStrip();
}

// Each kind overwrites its own decimal digit and leaves the others: code 20 hit by class 15
// becomes 23, and a later hit by class 80 makes it 123. Repeated hits of one kind do not add up.
void RecordAttackKind(Word attacker, Word target) {
    TUnitRec& t = Units[target];
    Integer hundreds = t.AttackCode / 100, tens = t.AttackCode / 10 % 10, units = t.AttackCode % 10;
    const Byte cls = Units[attacker].TIP;
    if (InClasses(cls, 10, 19)) units = 3;
    else if (InClasses(cls, 20, 69)) tens = 2;
    else if (InClasses(cls, 70, 89)) hundreds = 1;
    else if (InClasses(cls, 100, 109) && IsPlayerUnit(target)) t.PortGunHit = 4;
    t.AttackCode = static_cast<Byte>(hundreds * 100 + tens * 10 + units);
}

// Expects FireShot to have set the target's marks already: for class 15 and AttackCode 23 the
// units digit is 3, so the kind is torpedo.
void AttackMessage(Word attacker, Word target) {
    const TUnitRec& t = Units[target];
    const Byte cls = Units[attacker].TIP;
    std::string kind;
    if (InClasses(cls, 10, 19) && t.AttackCode % 10 > 0) kind = " torpedo ";
    else if (InClasses(cls, 20, 69) && t.AttackCode / 10 % 10 > 0) kind = " artillery ";
    else if (InClasses(cls, 70, 89) && t.AttackCode / 100 > 0) kind = " air ";
    else if (InClasses(cls, 100, 109) && t.PortGunHit > 0) kind = " port artillery ";
    InsertEventLine("          -under" + kind + "attack");
    InsertEventLine(UnitClasses[t.TIP].Code.str() + " " + TrimmedName(target));
}
