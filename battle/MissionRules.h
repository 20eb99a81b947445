#pragma once
// The mission's objective (objective 1 decides it) and the end of a mission. The immediate
// test runs after each player action, the end-of-turn test after the computer's phase; both
// set MissionOver and MissionResult, and the caller then calls EndMission.
#include "state/GameState.h"

// The immediate test: the objective reached, no own unit left, or the mission aborted.
void CheckMissionEnd();
// The end-of-turn test: time run out for the objective, or no own unit left.
void CheckMissionEndOfTurn();
// Ends the mission: the end-of-mission score, the campaign bookkeeping, the battle screen
// hidden and closed, then the end-of-mission screen.
void EndMission();

// Campaign screens the end of a mission reaches; app/ binds them at start-up. Unbound, a
// campaign has no next mission and nothing is recorded; with no end screen the mission and
// campaign states are reset and the main menu beneath the battle screen is the active form.
// The scenario Index of the campaign's mission in slot, 0 when there is none.
extern Byte (*CampaignMissionIdHook)(Byte campaign, Byte slot);
// Records the won mission in its campaign slot.
extern void (*RecordCampaignMissionHook)();
// Shows the end-of-mission screen modally and returns when it closes.
extern void (*ShowEndOfMissionHook)();
