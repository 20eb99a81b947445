#pragma once
// The scenario database's content: the generator's table of every mission, campaign and
// death match, and the writer of SCENARIO.FLS. A plain module (no screen): the in-game
// generator (U70_SHEMA) and the build tool both fill and write this one table.
#include <cstdint>
#include <string>
#include <vector>

#include "state/GameState.h"
#include "rtl/CheckedArray.h"

// The generator's table; 74 records are used, the rest stay 0.
extern rtl::CheckedArray<TScenarioRec, 1, 90> ScenarioTable;

// Fills ScenarioTable: records 1..30 cleared with placement heading 6, the 74 records of the
// game, then the two check words of every record but the campaigns.
void FillScenarioTable();

// The check words: MapCheck from the map and record numbers, GoalCheck from objective 1's
// three victory thresholds. Nothing in the game reads them.
Word ScenarioMapCheck(const TScenarioRec& s);
Word ScenarioGoalCheck(const TScenarioRec& s);

// The bytes of SCENARIO.FLS: the table's records from 1 up to the first with RecordNo 0,
// 168 bytes each.
std::vector<std::uint8_t> ScenarioFileImage();

// The database's path under a game folder: <gameDir>/BAZE/SCEN/SCENARIO.FLS.
std::string ScenarioFilePath(const std::string& gameDir);

// Fills the table and writes the file image to path (created or replaced whole; on a failed
// write the old file stays and the run-time I/O error is raised).
void SaveScenarioFile(const std::string& path);
