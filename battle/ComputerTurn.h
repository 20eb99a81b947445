#pragma once
// The computer's phase of a turn, called once per turn by the turn cycle after the player's
// phase and the fog of war. Its units act one by one through the same unit move as the
// player's; before its own orders each unit first lets every computer unit within reach close
// in on the player units this phase's scans have found (AGONIC), aircraft first.
#include "state/GameState.h"
#include "battle/PortArtillery.h"

// The whole phase: the pause and the event-list line, the port guns and the holding units,
// every other unit's close-in and orders, the port attacks, the refill of shots and the ageing
// of the groups. It stops moving units once the mission is over.
void ComputerTurn();
// Every computer unit that can reach the player unit target moves next to it (and fires):
// aircraft, then classes 10..79, then the rest, starting again after each move; it ends as
// soon as target is off the map.
void AiCloseInOnUnit(Word target);
// The rounded distance from the unit to (x, y) when it is below the unit's Range + Speed,
// else 0 (0 also on the cell itself).
Integer AiInReach(Word unit, Byte x, Byte y);
// The attack cell of the unit around (x, y): the first free cell, by steps of the search
// spiral, that is sea (aircraft may take land) and within the unit's move radius; (0, 0)
// when there is none.
void AiFindAttackSquare(Word unit, Byte x, Byte y, TCell& cell);
// Steps of the attack-cell search by class: submarines 2, escorts 1, destroyers 2, cruisers 3,
// battleships 4, carriers 5, aircraft 2 (bombers 86..89: 3); transports and auxiliaries 0:
// they carry no guns and never close in.
Integer AttackSearchSteps(Byte cls);
