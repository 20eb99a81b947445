#pragma once
// The map validator: loads a map with the game's own loader and lists what the battle
// could not rely on.
#include <set>
#include <string>
#include <vector>
#include "state/GameState.h"

namespace mapcheck {

// The tile set a compiled map names in the first line after its objects; 0 when none.
Byte MapTileSet(const std::string& path);

// Loads map n from GameDir (as under a port objective, so ports keep their kind) and returns
// one line per problem; empty when the map is fit for battle. Each of the given nations needs a
// home zone. The map stays loaded.
std::vector<std::string> ValidateMap(Word n, const std::set<int>& nations = {1, 2, 3, 4});

// Free land cells (no unit, land) within Chebyshev distance 3 a port needs: up to three guns
// and an aircraft.
constexpr int MinLandNearPort = 4;
// Sea cells near a patrol zone's centre (within 4, with sea above for two-cell ships) that the
// scattering of the computer's groups needs: room for four groups of four.
constexpr int MinSeaNearCentre = 16;

}  // namespace mapcheck
