#pragma once
// The computer goes after the player's major ports: every few turns (the scenario's
// PortAttackPeriod) a group from a neighbouring patrol zone is sent against a port the player
// holds and no computer group is near; and when the player takes a major computer port under
// a port objective, the group of that port's zone is ordered back onto it.
#include "state/GameState.h"

// Buys nothing: the computer gets no reinforcements during a battle.
void ComputerReinforcements();
// Called twice at the end of every computer phase; acts in turns that are a multiple of the
// period. A port in no zone is never a target.
void ComputerPortAttack();
// The group to send against the zone: the nearest from a neighbouring zone without a port,
// closer than 24 cells to the zone's top-left cell; 0 = none.
Byte PickAttackGroup(Byte zone);
// The first group of the port's zone heads for the port (state 12); members holding a
// position (20) keep it.
void GroupToPort(Byte port);

// Distance limit of PickAttackGroup and the draws a port attack makes before it takes the
// untried candidates in port order.
constexpr Integer AttackDistanceLimit = 24;
constexpr Integer AttackDraws = 99;
