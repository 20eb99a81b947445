#pragma once
// Units as the unit creation leaves them, for the tests' fixtures and the benchmarks (no test
// framework here), made by the creation's own routines but put on a cell the caller chooses.
#include "campaign/UnitCreation.h"
#include "state/GameState.h"
#include "state/UnitClasses.h"

namespace battletest {

// One step in each heading: 0 east, 1 south-east, 2 south, ... 7 north-east (y grows south).
constexpr Integer HeadingDX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr Integer HeadingDY[8] = {0, 1, 1, 1, 0, -1, -1, -1};

// Fills record unit as the unit creation does (FillUnitFromClass: class values, picture row,
// visibility, Alive, group; a computer unit's price into EnemyForceValue) and puts it on top
// of (x, y) facing heading (PutOnMap); x = 0 leaves it off the map (an aircraft not yet
// based). A two-cell class (50..79) also gets its stern record unit + 100 one cell behind the
// bow, with the bow's class, picture row + 1, its own cell and the same heading; like the
// creation, the stern's Alive is left as the reset left it.
inline void MakeTestUnit(Word unit, Byte cls, Integer x, Integer y, Byte heading = 0, Byte group = 0) {
    FillUnitFromClass(unit, cls, group);
    TUnitRec& u = Units[unit];
    u.Heading = heading;
    if (x == 0) return;
    PutOnMap(unit, static_cast<Byte>(x), static_cast<Byte>(y), heading);
    if (IsTwoCellClass(cls))
        PutOnMap(static_cast<Word>(unit + 100), static_cast<Byte>(x - HeadingDX[heading % 8]),
                 static_cast<Byte>(y - HeadingDY[heading % 8]), heading);
}

}  // namespace battletest
