#pragma once
// The air deployment: aircraft bought for the battle wait off the map and are placed one by one
// on land near own ports. While it runs, the list PBAVION takes the unit panel's place.
#include "state/GameState.h"

// Rows of the list shown at once; further waiting planes follow on the next page once every
// plane of the page is placed.
inline constexpr Integer AirDeployPageRows = 10;

// Shows the list of the planes still to be placed (every paint of the battle screen while the
// deployment runs). Planes that have no cell to go to are left out and stay off the map,
// waiting for a later deployment; with none left to list the deployment ends.
void ShowAirDeployPanel();
// Draws the row of a waiting plane (show), or blanks the row of the plane just placed and
// counts it off; the last one ends the deployment.
void DrawAirDeployRow(Word unit, Boolean show);
// Ends the deployment: the unit panel and the HQ button come back, message 51.
void EndAirDeploy();
// A plane waits for placement: an own aircraft off the map and alive.
bool IsWaitingPlane(Word unit);
