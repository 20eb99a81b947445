#include "battle/StartUp.h"

#include <stdexcept>
#include "battle/UnitClasses.h"
#include "rtl/Paths.h"

Boolean SplashShown = false;
Boolean GraphicsLoaded = false;
Integer StartUpCounter = 0;

void WriteScenarioFile() {
    if (GFINALE) return;  // the shipped database is never rewritten
    throw std::logic_error("The scenario database writer is not part of this build");
}

void InitProgramSettings() {
    if (StartUpCounter++ != 0) return;

    // The whole folder, never cut; every path literal after it starts with a separator.
    GameDir = rtl::CurrentDirectory();
    SplashShown = false;
    GraphicsLoaded = false;
    FogOfWar = true;
    VersionText = "Ver 1.93";
    VersionSuffix = ".0.";
    BuildNumber = 3;
    GFINALE = true;
    InitClassTables();
    WriteScenarioFile();
    QuickHelpOn = true;
    ResetMissionState();
    ResetCampaignState();
}

std::string AboutVersionText() {
    return VersionText.str() + VersionSuffix.str() + std::to_string(BuildNumber);
}
