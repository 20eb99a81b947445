#pragma once
// The computer's groups and their patrols. Ships move in groups of up to four; a group lives
// in one zone, holds one free sector of it that fits, and its members sweep the sector's lanes
// back and forth, one member per lane. The order state STANJE of a computer unit:
//    0 no orders          1 heading for its lane     2 sweeping its lane
//   10 in transit to a zone's centre                11 arrived, waiting for a sector
//   12 heading for the zone's port                  20 holding its position
// Computer aircraft have no state: each turn they pick a search point (AirPatrolPoint).
// Random draws re-seed from the clock where the steps say, so draws within one millisecond
// repeat; every retry loop has a bound.
#include "state/GameState.h"

// Order states of computer units.
constexpr Byte StateNone = 0;
constexpr Byte StateToLane = 1;
constexpr Byte StateSweeping = 2;
constexpr Byte StateTransit = 10;
constexpr Byte StateArrived = 11;
constexpr Byte StateToPort = 12;
constexpr Byte StateHolding = 20;

// Forms the groups from the computer units' GRUPA (port artillery left out), every group
// starting in the computer's home zone. Members beyond four are ignored; only living members
// count as afloat; each group's time in zone starts at 0. A group none of whose members is
// alive (a saved game holds the lost ones) is left as the loss of its last ship leaves it: no
// members, no zone.
void InitComputerGroups();

// Gives the group a free sector of its zone that fits it, or sets its members to 20.
void AssignSector(Byte group);
// Starts the group's members on their lanes, each toward the farther end of its lane.
void StartPatrol(Byte group);
// State 1 to 2 once the unit is on its lane.
void ArrivalTest(Word unit);
// Turns a sweeping unit at the ends of its lane, counting sweeps.
void NextWaypoint(Word unit);
// Whether the unit's group should leave its zone for a neighbour with room.
Boolean WantsOtherZone(Word unit);
// Moves the unit's group to a random neighbour with room (or keeps it where it is).
void ChooseNeighbourZone(Word unit);
// Sends the group's living members toward the centre of its zone (state 10).
void SendGroupToZone(Byte group);
// State 10 to 11 or 12 when the unit has come within 3 cells of its zone's centre.
void TransitTest(Word unit);
// A new search point (X3, Y3) for a computer aircraft, at its speed or half of it in one of
// the eight directions; after a bounded number of tries it searches around its own cell.
void AirPatrolPoint(Word unit);

// Frees the sector a group holds, in the zone where it took it. Called when the group's last
// member is lost.
void ReleaseGroupSector(Byte group);

// Number of groups 1..GroupCount whose Zone is zone.
Integer GroupsInZone(Byte zone);
// Distance between two cells taken to the nearest integer: Round(sqrt(dx^2 + dy^2)), exact.
Integer RoundedDistance(Integer dx, Integer dy);

// Retry bounds: draws of AirPatrolPoint, of AssignSector and of ChooseNeighbourZone.
constexpr Integer AirPatrolTries = 99;
constexpr Integer SectorDrawLimit = 1000;
constexpr Integer NeighbourDraws = 99;
