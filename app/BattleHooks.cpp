#include "app/BattleHooks.h"

#include "battle/MissionRules.h"
#include "campaign/U85_KRAJ.h"

void BindBattleHooks() {
    // Each hook that battle/ declares is bound here once its campaign routine exists. Waiting
    // for its own: SaveGameHook (battle/U75_PORUKA.h) for the saved-game writer.
    CampaignMissionIdHook = CampaignMissionId;
    RecordCampaignMissionHook = RecordCampaignMission;
    ShowEndOfMissionHook = ShowEndOfMission;
}
