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
