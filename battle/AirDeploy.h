#pragma once
// The air deployment: aircraft bought for the battle wait off the map and are placed one by one
// on land near own ports. While it runs, the list PBAVION takes the unit panel's place.
#include "state/GameState.h"

// Rows of the list shown at once; further waiting planes follow on the next page once every
// plane of the page is placed.
inline constexpr Integer AirDeployPageRows = 10;

// Shows the list of the planes still to be placed (every paint of the battle screen while the
// deployment runs). When no plane is left, or no free cell near an own port takes any of them,
// it arms TMavion, whose next tick ends the deployment with its message: planes without a
// cell stay off the map for a later deployment and the battle goes on.
void ShowAirDeployPanel();
// Draws the row of a waiting plane (show), or blanks the row of the plane just placed and
// counts it off; the last one ends the deployment, and so does a plane left without any cell.
void DrawAirDeployRow(Word unit, Boolean show);
// Ends the deployment: the unit panel and the HQ button come back, message 51.
void EndAirDeploy();
// A plane waits for placement: an own aircraft off the map and alive.
bool IsWaitingPlane(Word unit);
