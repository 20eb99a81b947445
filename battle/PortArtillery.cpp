/*
 * Adds gun units to the computer's side: it walks the ports with Owner 2, draws a number of guns
 * for each and looks for a random free land cell close by for each gun. RandomLandCellNear finds
 * the cell; PlaceUnit fills the unit record and pushes it on the cell's stack, so the next search
 * passes over that cell. Numbers run on from EnemyUnitCount, which is raised once, at the end.
 */
#include "battle/PortArtillery.h"

#include "battle/Terrain.h"
#include "state/UnitClasses.h"
#include "rtl/CheckedArray.h"
#include "rtl/Random.h"
#include "sys/Sys.h"

namespace {

// Radius 3 gives at most 9 + 25 + 49 = 83 entries. Radius 4 could give 164, and part of its
// outermost square would then be ignored.
constexpr Integer CandidateCapacity = 121;  // further candidates are ignored
constexpr Integer GunSearchRadius = 3;
constexpr Word LastEnemySlot = EnemyUnitBase + 100;

}  // namespace

void RandomLandCellNear(Byte x, Byte y, Byte r, TCell& cell) {
    rtl::CheckedArray<TCell, 1, CandidateCapacity> candidates;
    Integer count = 0;
    cell = TCell{};
    // The whole square is scanned again for every d, so a cell at distance k enters the list
    // r - k + 1 times and the draw leans towards the centre.
    for (Integer d = 1; d <= r; ++d)
        for (Integer dx = -d; dx <= d; ++dx)
            for (Integer dy = -d; dy <= d; ++dy) {
                const Integer cx = x + dx;
                const Integer cy = y + dy;
                if (cx < 1 || cx > MapWidth || cy < 1 || cy > MapHeight) continue;
                const Word w = GM[cx][cy];
                if (w == 0 || IsUnitWord(w)) continue;
                DecodeCell(cx, cy);
                if (CellInfo.Land != 1) continue;
                if (count < CandidateCapacity) candidates[++count] = TCell{cx, cy};
            }
    sys::Randomize();
    const Integer i = rtl::RandomInt(count) + 1;
    // With no candidate the drawn index is not used and cell keeps its (0, 0), which
    // PlacePortArtillery tests as cell.x > 0.
    if (count > 0) cell = candidates[i];
}

void PlaceUnit(Word unit, Byte cls, const TCell& cell) {
    const TClassRec& c = UnitClasses[cls];
    TUnitRec& u = Units[unit];
    u.Alive = 1;
    u.TIP = cls;
    // Speed 0 gives ComputeReach no level to flood, so the new unit has an empty reach.
    u.Speed = 0;
    u.Heading = 0;
    u.Range = c.Range;
    u.oklop = c.Armor;
    u.PALJBA = c.Fire;
    u.Acted = 0;
    u.X = static_cast<Byte>(cell.x);
    u.Y = static_cast<Byte>(cell.y);
    u.Marked = 0;
    u.BMP = c.PictureRow;
    u.VID = unit > EnemyUnitBase ? 0 : 1;
    u.X2 = 0;
    u.Y2 = 0;
    PushUnit(unit, cell.x, cell.y);
}

void PlacePortArtillery(Word spec, Byte kinds) {
    const Byte portCount = Ports[0].X;
    if (spec == 0 || portCount == 0) return;
    const Integer start = EnemyUnitCount;
    Integer placed = 0;
    for (Byte p = 1; p <= portCount; ++p) {
        const TPortRec& port = Ports[p];
        if (port.Owner != 2) continue;
        // A spec of 250 gives 2 guns, and a third when the draw from 0..100 is at most 50.
        Integer n = spec / 100;
        sys::Randomize();
        if (static_cast<Integer>(rtl::Random(101)) <= spec % 100) ++n;
        for (Integer k = 1; k <= n; ++k) {
            const Byte cls = static_cast<Byte>(100 + 3 * rtl::Random(kinds));
            ++placed;
            const Word unit = static_cast<Word>(EnemyUnitBase + start + placed);
            // With start = 99 the first gun gets slot 100; a second is refused and placed steps
            // back, so EnemyUnitCount ends at 100.
            if (unit > LastEnemySlot) {  // the computer has no slot left for it
                --placed;
                continue;
            }
            TCell cell;
            RandomLandCellNear(port.X, port.Y, GunSearchRadius, cell);
            if (cell.x > 0) PlaceUnit(unit, cls, cell);
            else --placed;  // the next gun takes the number
        }
    }
    EnemyUnitCount = static_cast<Byte>(start + placed);
}
