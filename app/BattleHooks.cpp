#include "app/BattleHooks.h"

void BindBattleHooks() {
    // Each hook that battle/ declares is bound here once its campaign routine exists. Waiting
    // for theirs: SaveGameHook (battle/U75_PORUKA.h) for the saved-game writer, and
    // CampaignMissionIdHook, RecordCampaignMissionHook and ShowEndOfMissionHook
    // (battle/MissionRules.h) for the end-of-mission screen and its campaign bookkeeping.
}
