/*
 * Connects the battle code to the campaign code by filling function pointers.
 */
#include "app/BattleHooks.h"

#include "battle/MissionRules.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "campaign/DisplayMode.h"
#include "campaign/U00_MENI.h"
#include "campaign/U85_KRAJ.h"
#include "campaign/U95_HQ.h"

void BindBattleHooks() {
    // Each hook that battle/ declares is bound here to its campaign routine.
    CampaignMissionIdHook = CampaignMissionId;
    RecordCampaignMissionHook = RecordCampaignMission;
    ShowEndOfMissionHook = ShowEndOfMission;
    ShowHeadquartersHook = ShowHeadquarters;
    SaveGameHook = SaveGame;
    RestoreDisplayModeHook = RestoreDisplayMode;
    // The global is read when the hook is called, so binding works before the menu form exists.
    CloseMainMenuHook = [] {
        if (F2_MENI) F2_MENI->Close();
    };
}
