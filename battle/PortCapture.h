#pragma once
// Ports changing hands, where a player aircraft may be based during the air deployment, and
// escorted ships reaching their destination port.
#include "state/GameState.h"

// True for the classes that take a port they end a move on: every class but transports,
// submarines, aircraft and auxiliaries.
constexpr bool CanTakePorts(Byte cls) {
    return (cls >= 20 && cls <= 79) || cls >= 100;
}

// After a unit's action: side is the owner whose ports the unit can take (2 for a player
// unit, 1 for a computer unit). A two-cell ship also takes the port under its stern.
void CheckPortCapture(Word unit, Byte side);
// Takes the port of owner side on which the unit record stands; true when it took one.
bool CapturePortIfThere(Word unit, Byte side);
// Hands the port to the other side: owner, map symbol (in the terrain word of its cell),
// first-liberation bonus, and the message window with the port's news.
void FlipPort(Byte port);
// A computer unit now holds the port: the first group of the port's zone has arrived (state
// 11) and the unit stays on the port (state 20).
void ComputerLostPort(Byte port, Word unit);
// A computer unit standing on the last major port of its own zone holds it.
void CheckComputerAtObjectivePort(Word unit);
// May a player aircraft be based on (x, y): free land within 3 cells of a port of owner side,
// not already chosen by another aircraft this turn (that one says so in a message box).
bool CanPlaceAirUnit(Byte x, Byte y, Byte side);
// True when some cell of the map passes the air placement rule for side (nothing is shown).
bool AnyAirPlacementCell(Byte side);
// The unit is an escorted ship whose bow stands on the objective's destination port.
bool IsConvoyAtDestination(Word unit);
// Counts the escorted ship and takes it (and its stern) off the map.
void ConvoyArrived(Word unit);
