/*
 * Scans the cells of a unit's range mask and turns what stands there into a contact list, which
 * ResolveContacts receives once the scan is complete. For player units the same pass rewrites the
 * coverage digit in each scanned terrain word and redraws the cells in view. Class rules in
 * Detects filter contacts both here and in CanSee, which tests a single pair without touching the
 * list or the map. AODSTREL is shared state, with its count in entry 0.
 */
#include "battle/Radar.h"

#include "battle/CellDrawing.h"
#include "battle/ContactsFire.h"
#include "battle/MapViews.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "state/UnitClasses.h"

namespace {

constexpr Word MaxContacts = 20;

bool InClasses(Byte cls, Byte lo, Byte hi) { return cls >= lo && cls <= hi; }

// Submarines need sonar, aircraft need air search, and a submarine never finds port guns.
bool Detects(Word observer, Word target) {
    const Byte o = Units[observer].TIP;
    const Byte t = Units[target].TIP;
    if (InClasses(t, 10, 19)) return SonarClasses.contains(o);
    if (InClasses(t, 80, 89)) return AirSightClasses.contains(o) || o == 72 || o == 82;
    if (InClasses(t, 100, 109)) return !InClasses(o, 10, 19);
    return true;
}

bool OnMap(Integer x, Integer y) { return x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight; }

// Writes the new coverage level under the cell's stack and, with compose, composes the cell.
void SetCoverage(Integer x, Integer y, Word w, Integer level, bool compose = true) {
    const Word old = TerrainWordAt(x, y);
    // The whole tens digit is replaced: level 4 turns 1523 into 1543. Levels must stay below 5,
    // because a digit of 5 or more reads as a range mark.
    const Word code = static_cast<Word>(old / 100 * 100 + level * 10 + old % 10);
    SetTerrainWordAt(x, y, code);
    if (!compose) return;
    if (IsUnitWord(w))
        DrawUnit(w);
    else
        DrawCell(code, x, y);
}

// The level a marking scan by observer gives cell (x, y).
Integer MarkedLevel(Integer x, Integer y, Word observer) {
    DecodeCell(x, y);
    const Byte o = Units[observer].TIP;
    const Integer c = CellInfo.Cover;
    if (CellInfo.Land && AirSightClasses.contains(o)) return (c == 2 || c == 4) ? 4 : 3;
    if (SonarClasses.contains(o)) return c <= 2 ? 2 : 4;
    return c == 0 ? 1 : c;
}

// Cells outside the tactical view fall outside the map view when drawn: they are not composed.
bool ShownOnView(Integer x, Integer y) {
    return Form1 && Form1->EKR && x > ViewX && x <= ViewX + ViewColumns && y > ViewY && y <= ViewY + ViewRows;
}

}  // namespace

void AddContact(Word observer, Word target, Byte sideFlag) {
    if (!Detects(observer, target)) return;
    const Word base = sideFlag == 0 ? EnemyUnitBase : PlayerUnitBase;
    // Enemy record base + 103 is listed as base + 3, so a ship with both halves in range gives one
    // entry.
    if (target > base + 100) target = static_cast<Word>(target - 100);
    const Word n = AODSTREL[0];
    for (Word i = 1; i <= n; ++i)
        if (AODSTREL[i] == target) return;
    if (n == MaxContacts) return;
    AODSTREL[0] = static_cast<Word>(n + 1);
    AODSTREL[n + 1] = target;
}

void MarkCoverage(Integer x, Integer y, Word w, Word observer) {
    SetCoverage(x, y, w, MarkedLevel(x, y, observer));
}

void ClearCoverage(Integer x, Integer y, Word w, Word) {
    SetCoverage(x, y, w, 0);
}

void RadarScan(Word unit, Byte mode) {
    CommandMode = 1;
    const TUnitRec& u = Units[unit];
    // A dead unit leaves here with the previous contact list still in AODSTREL.
    if (u.Alive == 0) return;
    AODSTREL.fill(0);

    const bool computer = unit > EnemyUnitBase;
    const Byte r = u.Range;
    Integer cx = u.X, cy = u.Y;
    if (computer && InClasses(u.TIP, 80, 89)) {
        cx = u.X3;
        cy = u.Y3;
    }
    for (Integer dy = -3; dy <= 3; ++dy)
        for (Integer dx = -3; dx <= 3; ++dx) {
            if (!RangeMasks[r][dx][dy]) continue;
            const Integer x = cx + dx, y = cy + dy;
            if (!OnMap(x, y)) continue;
            const Word w = GM[x][y];
            if (computer) {
                // Computer scans stop at this step, so they change no terrain word and draw
                // nothing.
                if (w > PlayerUnitBase && w < EnemyUnitBase) AddContact(unit, w, 1);
                continue;
            }
            const bool shown = ShownOnView(x, y);
            if (mode != 0) {
                // Numbers PlayerUnitBase + 91 to + 99 are offered as well and keep their number in
                // AddContact.
                if (w > EnemyUnitBase || (w > PlayerUnitBase + 90 && w < PlayerUnitBase + 100)) AddContact(unit, w, 0);
                // The terrain word changes even for cells out of view; composing comes first
                // because PutCellOnView then shows the composed cell.
                SetCoverage(x, y, w, MarkedLevel(x, y, unit), shown);
            } else {
                SetCoverage(x, y, w, 0, shown);
            }
            if (shown) PutCellOnView(x, y);
        }

    if (mode != 0) {
        if (Form1 && Form1->EKR) DrawRangeCircle(unit);
        if (IsPlayerUnit(unit)) RangeCircleOn = true;
    }
    // Runs after the loop and the circle, so it gets the full list. A player's clearing scan
    // collects nothing and does not reach it.
    if (AODSTREL[0] > 0) ResolveContacts(unit);
}

Boolean CanSee(Word observer, Word target) {
    if (!Detects(observer, target)) return false;
    const TUnitRec& o = Units[observer];
    const TUnitRec& t = Units[target];
    for (Integer dy = -3; dy <= 3; ++dy)
        for (Integer dx = -3; dx <= 3; ++dx) {
            // A target two columns right and one row up is tested with mask entry [2][-1]. The
            // centre is X, Y even for aircraft, unlike in RadarScan.
            if (!RangeMasks[o.Range][dx][dy]) continue;
            const Integer x = o.X + dx, y = o.Y + dy;
            if (OnMap(x, y) && x == t.X && y == t.Y) return true;
        }
    return false;
}
