#pragma once
// The mission set-up: the scenario record with its objectives fitted to the difficulty, then
// the map and both sides' forces from the force list, deployed and named, ready for turn 1.
//
// Force list GameDir + "\BAZE\TAKT.TXT", read as integers across lines. A block begins at a
// line whose first integer is its key (the scenario's Index for the player, Index + 1 for the
// computer; text after the key is allowed). Then 81 integers in any arrangement: one that
// nothing reads, then 20 group entries "class 1, count 1, class 2, count 2"; the rest of the
// line of the 81st is skipped. An entry with class 1 = 0 yields nothing. While a block is
// sought every line is judged by its first integer alone.
#include "state/GameState.h"

// The upgrade budget of the force list being read (the campaign's carried points for the
// computer's list before the first turn of a campaign mission).
extern Word UpgradeBudget;

// Reads record recordNo (1..) of the scenario database into CurrentScenario and Objectives and
// fits objective 1 to Difficulty. Record 0 (a key that no record carries) is refused with a
// message and false, leaving the state as it was; a record beyond the end of the file raises
// "Read beyond end of file".
bool LoadScenarioRecord(Byte recordNo);

// The RecordNo of the first record whose Index is id; 0 when none has it.
Word FindScenarioRecord(Byte id);

// Objective 1 fitted to the difficulty (1 CADET, 2 CAPTAIN, 3 ADMIRAL).
void AdjustObjectiveToDifficulty(TObjectiveRec& goal, Byte difficulty);

// Sets up the map and both sides' forces of the loaded scenario (death match, mission or
// campaign; any other game type does nothing). MissionResult := 0. False when the map does
// not load: the load error has been shown and nothing of the mission is left on the map. Any
// error while the forces are created (force list, name lists) is raised after the units, the
// groups and the map have been cleared again.
bool SetUpMissionForces();

// Creates one side's units (side 0 player, 1 computer) from the block of key id + side.
// A block with more units than the side has slots (89 for the player, 100 for the computer),
// a class that is not one of the unit classes of a fleet, or a block cut short by the end of
// the file raises an error.
void CreateForcesFromTakt(Byte id, Byte side);

// The campaign computer's aircraft upgrade: cls, or the class it becomes at the running
// budget (which pays the price difference).
Byte UpgradeEnemyClass(Byte cls);

// Gives ShipName1 and ShipName2 to the first unit of their class (above 100: a computer class
// + 100).
void NameScenarioShips();
