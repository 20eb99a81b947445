#include "app/StartUp.h"

#include "campaign/U70_SHEMA.h"
#include "state/UnitClasses.h"
#include "rtl/Paths.h"

Integer StartUpCounter = 0;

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
    MakeScenarioDatabase();
    QuickHelpOn = true;
    ResetMissionState();
    ResetCampaignState();
}
