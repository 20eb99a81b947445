#pragma once
// The scenario database generator: rewrites SCENARIO.FLS from the built-in table
// (campaign/ScenarioTable), but only in a build whose final flag GFINALE is off.
#include "campaign/ScenarioTable.h"

// Called once by the start-up settings; runs WriteScenarioFile.
void MakeScenarioDatabase();

// Nothing while GFINALE is set. Otherwise shows "PRAVI SCENARIO BAZU,GFINALE=FALSE", fills the
// table and rewrites GameDir/BAZE/SCEN/SCENARIO.FLS with its records (74, 12,432 bytes). A
// failed write raises the run-time I/O error and leaves the old file.
void WriteScenarioFile();
