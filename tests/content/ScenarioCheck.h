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

namespace scencheck {

// One block of the force list as the game's reader finds it: the first line whose first
// integer is the key, then 81 integers.
struct ForceBlock {
    bool Found = false;
    int Line = 0;                 // the key's line, from 1
    int NumbersOnNextLine = 0;    // integers on the line after the key's
    std::vector<int> Values;      // the 80 group values (class 1, count 1, class 2, count 2) x 20
};
ForceBlock FindForceBlock(const std::string& takt, int key);

// The content rules of the force list for every mission and death match (maps loaded from
// GameDir): both blocks present and written on one line each, no stray key, the fixed
// placements' classes, the escorted ships, the objective's targets and the named ships,
// computer groups of at most 4 (3 where groups go to ports) with their present entries first,
// groups that can take ports, aircraft only for a side with a port, slot limits with the port
// guns, and every ship fitting the home zones.
std::vector<std::string> CheckForces(const std::vector<TScenarioRec>& records, const std::string& takt);

// The four name lists (nation 1..4: the file's text): the grammar, 25 blocks of distinct names
// of at most 15 printable characters, the last block with four name lines, and enough names
// for the largest force of every class a nation fields in the force list.
std::vector<std::string> CheckNameLists(const std::vector<TScenarioRec>& records, const std::string& takt,
                                        const std::vector<std::string>& lists);

}  // namespace scencheck
