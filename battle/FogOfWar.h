#pragma once
// Fog of war: at the end of each player phase every computer ship the player can see is hidden
// again and leaves a last-seen marker (a map symbol with the silhouette of its class) on its
// cell. The markers live for one cycle: the next hiding first gives each marked cell back the
// tile it had before. Markers replace the tile of the terrain word at the bottom of the cell's
// stack; the coverage level, range mark and corner digit of that word stay.
#include "state/GameState.h"

// Capacity of GhostList (entries 1..29); ships hidden beyond it leave no marker.
constexpr Integer GhostCapacity = 29;

// Removes last cycle's markers, then hides every visible computer ship (aircraft and port
// artillery stay visible once seen) and marks the cell of each with its class's marker.
void HideEnemiesEndOfPhase();
// Lists the cell of unit in GhostList and returns the terrain word of that cell with its tile
// replaced by the marker of the unit's class. A ship in a port, an auxiliary (no marker of its
// own) or a ship hidden with the list full leaves no entry: the word comes back unchanged.
Word GhostTile(Word unit);
// Gives every listed cell its former tile back, redraws it and empties the list.
void ClearGhosts();
