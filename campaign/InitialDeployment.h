#pragma once
// The initial deployment: after the forces stand at their home corners, the player's fixed
// placements, the scattering of computer groups over the patrol zones, computer groups sent to
// the computer's ports, and every aircraft of both sides based at a port of its side. The draws
// re-seed the generator from the clock; every search has a bound and a fallback, so a clock
// that stands still cannot keep a draw going for ever.
#include "state/GameState.h"

// Class range codes: 0 none, 101..200 the ten classes code - 100 .. code - 91, 210 the classes
// 10..49, any other value that class alone.
bool InClassRange(Byte code, Byte cls);

// The scenario's fixed placements of player units, with PlacementHeading. A placement whose
// class has no further player unit, names an aircraft (aircraft are based), would put a cell of
// the unit off the map, or gives a two-cell ship a heading other than 0, 2, 4 or 6 is skipped.
void PlaceFixedUnits();

// Spreads the computer groups led by classes of ClassRangeA or ClassRangeB over the patrol
// zones larger than a port's.
void ScatterUnits();

// Sends a computer group to every computer port (major ports only when objective 1 is about
// ports) that has a zone, when objective 1 is about ports or the scenario asks for it.
void MoveEnemyGroupsToPorts();

// Puts the members of group g into its zone by the start pattern.
void DeployGroup(Byte g);

// Moves one member of a group deployed into zone to (x, y), facing south.
void PlaceUnitAt(Word unit, Byte zone, Byte x, Byte y);

// Bases every aircraft of both sides at a random port of its side.
void BasePlanes();

// Bases one aircraft (ordinal: its place among its side's aircraft, from 1) on land within
// three cells of a port of its side. A plane for which no port of its side has land free stays
// off the map; the player is told about his own.
void BasePlaneAtRandomPort(Word plane, Byte ordinal);

// Puts a unit onto (x, y) facing north.
void PlaceUnitInPort(Word unit, Byte x, Byte y);
