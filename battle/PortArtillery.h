#pragma once
// Port artillery: the computer's gun batteries on the land around its ports, and the search
// for a free land cell near a port that the air bases use too.
#include "state/GameState.h"

// A map cell; (0, 0) is none.
struct TCell {
    Integer x = 0;
    Integer y = 0;
};

// spec div 100 guns at every computer port, and one more with a chance of
// (spec mod 100 + 1) in 101; each of classes 100 + 3 * Random(kinds). Guns are numbered after
// the computer's units and raise EnemyUnitCount; a gun that finds no land passes its number
// to the next one, and no gun is placed beyond the computer's 100 unit slots.
void PlacePortArtillery(Word spec, Byte kinds);

// A random free land cell within r cells (Chebyshev) of (x, y), a cell at distance k counted
// r - k + 1 times so nearer cells are likelier; (0, 0) when there is none.
void RandomLandCellNear(Byte x, Byte y, Byte r, TCell& cell);

// Makes unit a new unit of class cls on top of the cell's stack.
void PlaceUnit(Word unit, Byte cls, const TCell& cell);
