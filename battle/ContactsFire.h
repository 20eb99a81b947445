#pragma once
// Contacts, fire and losses. After a scan has filled AODSTREL: a player unit reveals its new
// contacts and waits for the player's shots (right clicks on the map, one shot each, again
// while it has shots and a contact is afloat); a computer unit orders its contacts by
// importance and fires at each until it sinks or the shots run out. Every shot hits and
// removes one armour point; a unit with none left is lost.
#include "state/GameState.h"

// Called by RadarScan when its scan left at least one contact. A unit numbered below
// EnemyUnitBase is the player's, one above it the computer's.
void ResolveContacts(Word unit);
// Makes a computer unit visible to the player and reports it in the event list.
void RevealContact(Word unit);
// Orders AODSTREL for a computer attack: the objective's class first when an objective names
// a port, then by decreasing class code, equal classes in scan order.
void SortContacts();
// Adds the contacts still afloat to AGONIC; a full list remembers no more.
void RememberContacts();
// One shot of attacker at target (which may be a stern record): sound, four explosion frames,
// one armour point, the attacker's shot, the attack marks and, at armour 0, the loss.
void FireShot(Word attacker, Word target);
// Removes a unit (front record) whose armour reached 0: score, message, AGONIC, the map under
// bow and stern, the computer's group, the loss list and the unit strip.
void UnitLost(Word unit);
// The kind of attack the target suffered, into its AttackCode digits (hundreds air, tens
// artillery, units torpedo) or PortGunHit.
void RecordAttackKind(Word attacker, Word target);
// The two event-list lines that tell the player a computer unit attacked target.
void AttackMessage(Word attacker, Word target);

// The pause after a shot at a player unit that survived, by the attacker's class (0: none).
Integer ShotPause(Byte attackerClass);
