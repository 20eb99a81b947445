#include "campaign/U70_SHEMA.h"

#include "ui/Dialogs.h"

void MakeScenarioDatabase() { WriteScenarioFile(); }

void WriteScenarioFile() {
    if (GFINALE) return;  // the shipped database is never rewritten
    ui::ShowMessage("PRAVI SCENARIO BAZU,GFINALE=FALSE");
    SaveScenarioFile(ScenarioFilePath(GameDir));
}
