#pragma once
// Data checks of the scenario content as shipped: the scenario database, the maps it names,
// the force list and the unit-name lists. Each check returns one line per problem (empty when
// the data holds), so a test can show a rule firing on a broken copy.
#include <cstdint>
#include <string>
#include <vector>

#include "state/GameState.h"

namespace scencheck {

// The records of a database file image; a short last record is dropped.
std::vector<TScenarioRec> ParseRecords(const std::vector<std::uint8_t>& file);

// The file as a whole: size and record numbers, strings written clean, unique keys and free
// computer keys, campaign lists, value ranges and objective-type counts.
std::vector<std::string> CheckScenarioFile(const std::vector<std::uint8_t>& file);

}  // namespace scencheck

namespace scencheck {

// Every mission and death match against its map (loaded with the game's loader from GameDir):
// the map is fit for battle with home zones for both nations, the record's tile set is the
// map's, fixed placements stand on free sea (sterns too), an escort's destination is one of
// the player's ports, a defence has enough of the player's major ports, a conquest has
// computer major ports to take.
std::vector<std::string> CheckScenarioMaps(const std::vector<TScenarioRec>& records);

}  // namespace scencheck
