/*
 * Checks a scenario record file, its maps, the force list and the ship name lists against one
 * another, and returns the problems found as text, so an empty list means none were found.
 * ParseRecords turns raw bytes into the records that CheckScenarioMaps, CheckForces and
 * CheckNameLists take. A record's key leads to the player's block in the force list, and key + 1
 * to the computer's. The two map-related checks call ValidateMap first and then read the shared
 * globals Ports, Zones, GM and CellInfo, so that order matters. Checking goes on after a problem
 * where the later steps can still be carried out.
 */
#include "tests/content/ScenarioCheck.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "battle/MapFiles.h"
#include "battle/Terrain.h"
#include "state/Records.h"
#include "state/UnitClasses.h"
#include "tests/content/MapsValidator.h"

namespace scencheck {

namespace {

constexpr std::size_t RecordCount = 74;

bool In(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

std::string Rec(std::size_t n) { return "record " + std::to_string(n); }

}  // namespace

// Steps through the bytes one whole record at a time and fills a new element in place. A partial
// record at the end is dropped without a message here, and an empty file gives an empty list.
std::vector<TScenarioRec> ParseRecords(const std::vector<std::uint8_t>& file) {
    std::vector<TScenarioRec> out;
    for (std::size_t at = 0; at + ScenarioRecSize <= file.size(); at += ScenarioRecSize) {
        out.emplace_back();
        LoadScenarioRec(file.data() + at, out.back());
    }
    return out;
}

// Works in passes over the same records: raw bytes, then keys, then field contents. The later
// passes look up keys that the earlier one collected, so they cannot be merged into one loop.
std::vector<std::string> CheckScenarioFile(const std::vector<std::uint8_t>& file) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& what) { problems.push_back(what); };
    // A wrong size is reported but does not stop the check. The whole records that are present are
    // still examined.
    if (file.size() != RecordCount * ScenarioRecSize)
        problem("the file has " + std::to_string(file.size()) + " bytes, not " +
                std::to_string(RecordCount * ScenarioRecSize));
    const std::vector<TScenarioRec> recs = ParseRecords(file);

    // Raw bytes: strings with 0 after their length, reserved bytes and objective 2 all 0.
    struct Str {
        // Offset is the place of the length byte within the record. The characters follow at
        // Offset + 1 to Offset + Max.
        std::size_t Offset, Max;
        const char* Name;
    };
    const Str strings[] = {{4, 25, "Name"}, {30, 10, "Text1"}, {43, 10, "Text2"}, {112, 15, "ShipName1"}, {128, 15, "ShipName2"}};
    for (std::size_t n = 1; n <= recs.size(); ++n) {
        const std::uint8_t* r = file.data() + (n - 1) * ScenarioRecSize;
        for (const Str& s : strings) {
            const std::size_t len = r[s.Offset];
            if (len > s.Max) problem(Rec(n) + ": " + s.Name + " is " + std::to_string(len) + " characters long");
            // The tail starts just behind the text: with length 3 and Max 10, bytes 4 to 10 must
            // be 0. Taking the smaller of len and Max keeps an overlong length from moving the
            // start past the field, and in that case no tail is left to check.
            for (std::size_t i = std::min(len, s.Max) + 1; i <= s.Max; ++i)
                if (r[s.Offset + i] != 0) {
                    problem(Rec(n) + ": " + s.Name + " has stray bytes after its length");
                    break;
                }
        }
        // Offsets 30 and 43 are the length bytes of Text1 and Text2 in the table above, so a
        // nonzero value means a text is present.
        if (r[30] != 0 || r[43] != 0) problem(Rec(n) + ": Text1 and Text2 are empty in every record");
        for (std::size_t off : {70, 71, 75, 85, 86, 89, 94, 98, 99, 167})
            if (r[off] != 0) problem(Rec(n) + ": byte " + std::to_string(off) + " is not 0");
        for (std::size_t off = 101; off < 112; ++off)
            if (r[off] != 0) {
                // Stops at the first nonzero byte, so a filled block gives one message per record
                // and not up to eleven.
                problem(Rec(n) + ": objective 2 is not empty");
                break;
            }
    }

    // Maps a key to the 1-based number of the first record that has it. Campaign lists are
    // resolved through this map further down.
    std::map<int, std::size_t> byIndex;
    std::set<int> playKeys;  // keys of missions and death matches
    std::set<int> maps;
    // Slot 0 counts the campaign records and slots 1 to 6 the objective types. Seven slots are
    // needed because type 6 passes the range test below before it is reported as unused.
    int types[7] = {};
    for (std::size_t n = 1; n <= recs.size(); ++n) {
        const TScenarioRec& s = recs[n - 1];
        if (s.RecordNo != n) problem(Rec(n) + " holds RecordNo " + std::to_string(s.RecordNo));
        // The kind follows from the position: records 1 to 48 are kind 2, 49 to 52 are the
        // campaigns of kind 3, and 53 to 74 are kind 1.
        const int wantKind = n <= 48 ? 2 : n <= 52 ? 3 : 1;
        if (s.Kind != wantKind) problem(Rec(n) + " is of kind " + std::to_string(s.Kind));
        if (s.Index < 10) problem(Rec(n) + " has key " + std::to_string(s.Index));
        // emplace leaves an existing entry alone, so on a duplicate the lookup in the message
        // still yields the earlier record.
        if (!byIndex.emplace(s.Index, n).second)
            problem(Rec(n) + " shares key " + std::to_string(s.Index) + " with record " + std::to_string(byIndex[s.Index]));
        if (s.Kind != 3) playKeys.insert(s.Index);
    }
    // A second pass, because playKeys must be complete first. A scenario with key 20 also takes 21
    // for its computer block, so no other mission or death match may have key 21. Campaign keys
    // are left out of the set and may coincide.
    for (std::size_t n = 1; n <= recs.size(); ++n) {
        const TScenarioRec& s = recs[n - 1];
        if (s.Kind != 3 && playKeys.count(s.Index + 1))
            problem(Rec(n) + ": its computer key " + std::to_string(s.Index + 1) + " is another scenario's key");
    }

    for (std::size_t n = 1; n <= recs.size(); ++n) {
        const TScenarioRec& s = recs[n - 1];
        const TObjectiveRec& o = s.Objective1;
        if (s.Kind == 3) {
            std::set<int> seen;
            bool ended = false;
            for (int slot = 1; slot <= 16; ++slot) {
                const Byte id = s.CampaignMissions[slot];
                if (id == 0) {
                    ended = true;
                    continue;
                }
                if (ended) continue;  // the list ends at the first 0
                // The id goes into seen before it is looked up, so a campaign that lists nothing
                // but unknown missions is not also reported as listing none.
                if (!seen.insert(id).second) problem(Rec(n) + " lists mission " + std::to_string(id) + " twice");
                auto it = byIndex.find(id);
                if (it == byIndex.end()) {
                    problem(Rec(n) + " lists mission " + std::to_string(id) + ", which no record has");
                    continue;
                }
                // byIndex holds record numbers counted from 1, while the vector counts from 0.
                const TScenarioRec& m = recs[it->second - 1];
                if (m.Kind == 3) problem(Rec(n) + " lists campaign " + std::to_string(id));
                if (m.PlayerNation != s.PlayerNation)
                    problem(Rec(n) + " lists mission " + std::to_string(id) + " of nation " + std::to_string(m.PlayerNation));
            }
            if (seen.empty()) problem(Rec(n) + " lists no mission");
            if (s.EnemyNation || s.MapNumber || s.TileSet || s.ProductionPoints || s.PortGuns || s.PortGunKinds ||
                s.PortAttackPeriod || s.Restriction || o.Type || s.MapCheck || s.GoalCheck || s.ClassRangeA ||
                s.ClassRangeB || s.ShipClass1 || s.ShipClass2 || s.Placements[1].X)
                problem(Rec(n) + ": a campaign record holds only its key, name, nation and missions");
            ++types[0];
            // The checks below concern maps, forces and objectives, which a campaign record leaves
            // at zero, so they are skipped here.
            continue;
        }
        for (Byte id : s.CampaignMissions)
            if (id) problem(Rec(n) + " is no campaign but lists missions");
        if (s.PlayerNation < 1 || s.PlayerNation > 4 || s.EnemyNation < 1 || s.EnemyNation > 4)
            problem(Rec(n) + " has nations " + std::to_string(s.PlayerNation) + "/" + std::to_string(s.EnemyNation));
        if (s.MapNumber < 40 || s.MapNumber > 490) problem(Rec(n) + " names map " + std::to_string(s.MapNumber));
        maps.insert(s.MapNumber);
        if (s.TileSet < 1 || s.TileSet > 8) problem(Rec(n) + " has tile set " + std::to_string(s.TileSet));
        if (s.ProductionPoints > 2300) problem(Rec(n) + " starts with " + std::to_string(s.ProductionPoints) + " points");
        if (!In(s.PortGuns, {0, 50, 70, 100, 120, 150, 180, 200, 300}) || s.PortGunKinds > 3)
            problem(Rec(n) + " has port guns " + std::to_string(s.PortGuns) + ", kinds " + std::to_string(s.PortGunKinds));
        if (!In(s.PortAttackPeriod, {0, 1, 100})) problem(Rec(n) + " has attack period " + std::to_string(s.PortAttackPeriod));
        if (!In(s.Restriction, {0, 2, 3, 4})) problem(Rec(n) + " has restriction " + std::to_string(s.Restriction));
        if (s.MoveGroupsToPorts != 0) problem(Rec(n) + " sends groups to ports by its own flag");
        for (Byte code : {s.ClassRangeA, s.ClassRangeB})
            if (!In(code, {0, 3, 16, 18, 20, 26, 30, 50, 56, 60, 73, 110, 120, 140, 150, 160, 170, 210}))
                problem(Rec(n) + " has class range " + std::to_string(code));
        if (!In(s.PlacementHeading, {0, 2, 4, 6})) problem(Rec(n) + " has heading " + std::to_string(s.PlacementHeading));
        bool ended = false;
        // X = 0 marks an empty entry. Used entries must come first without a gap, because
        // CheckScenarioMaps stops reading at the first empty one.
        for (const TPlacement& p : s.Placements) {
            if (p.X == 0) ended = true;
            else if (ended) problem(Rec(n) + " has a placement after an empty one");
            if (p.X == 0 && (p.Class || p.Y)) problem(Rec(n) + " has a half-empty placement");
        }
        // Class and name must be both set or both missing. The comparison is true exactly when one
        // is there without the other.
        for (auto [cls, name] : {std::pair{s.ShipClass1, s.ShipName1.str()}, std::pair{s.ShipClass2, s.ShipName2.str()}})
            if ((cls == 0) != name.empty()) problem(Rec(n) + " names a ship without its class or a class without a name");
        // The stored check value combines map and record number: map 120 in record 7 gives 120 *
        // 100 + 7 = 12007. Changing either number in a record means recomputing it.
        if (s.MapCheck != static_cast<Word>(s.MapNumber * 100u + s.RecordNo)) problem(Rec(n) + " has a wrong MapCheck");
        // The three thresholds are packed in steps of 25: 6, 5 and 4 give 3750 + 125 + 4 = 3879.
        if (s.GoalCheck != static_cast<Word>(o.MajorVictory * 625u + o.Victory * 25u + o.MinorVictory))
            problem(Rec(n) + " has a wrong GoalCheck");

        if (o.Type > 6) {
            problem(Rec(n) + " has objective type " + std::to_string(o.Type));
            // Leaves before the type is used as an index into types, which has no slot above 6.
            continue;
        }
        ++types[o.Type];
        const std::string obj = Rec(n) + ": objective type " + std::to_string(o.Type) + " ";
        // Tests the three thresholds one by one against the same inclusive bounds, so a record can
        // yield up to three messages.
        auto within = [&](int lo, int hi) {
            for (int v : {o.MajorVictory, o.Victory, o.MinorVictory})
                if (v < lo || v > hi) problem(obj + "has a threshold " + std::to_string(v) + " outside " +
                                              std::to_string(lo) + ".." + std::to_string(hi));
        };
        // For types 1, 3 and 5 the thresholds are turns, where earlier is better, so major victory
        // has the smallest number. Types 2 and 4 count ships or ports, where more is better, so
        // the order is reversed.
        const bool byTurn = In(o.Type, {1, 3, 5});
        if (byTurn && !(o.MajorVictory <= o.Victory && o.Victory <= o.MinorVictory))
            problem(obj + "has turn thresholds out of order");
        if (!byTurn && !(o.MajorVictory >= o.Victory && o.Victory >= o.MinorVictory))
            problem(obj + "has count thresholds out of order");
        // Turn limit, count, class and port belong to certain types. A value left in a field that
        // the type does not use is reported even though the other checks would ignore it.
        if (!In(o.Type, {2, 4}) && o.TurnLimit != 0) problem(obj + "has a turn limit");
        if (o.Type != 3 && o.Count) problem(obj + "has a count");
        if (!In(o.Type, {3, 4}) && o.Class) problem(obj + "has a class");
        if (o.Type != 4 && o.Port) problem(obj + "has a port");
        switch (o.Type) {
            case 1: within(7, 32); break;
            case 2:
                // Record 18 is the one exception among the type 2 records: it needs 8, 7 and 6,
                // the others 6, 5 and 4.
                if (n == 18 ? !(o.MajorVictory == 8 && o.Victory == 7 && o.MinorVictory == 6)
                            : !(o.MajorVictory == 6 && o.Victory == 5 && o.MinorVictory == 4))
                    problem(obj + "has other thresholds than the game's");
                if (o.TurnLimit < 12 || o.TurnLimit > 18) problem(obj + "has turn limit " + std::to_string(o.TurnLimit));
                break;
            case 3:
                within(5, 30);
                if (o.Count < 1 || o.Count > 7) problem(obj + "has count " + std::to_string(o.Count));
                if (o.Class == 0) problem(obj + "names no class");
                break;
            case 4:
                within(2, 8);
                if (!In(o.Port, {1, 2, 3, 7})) problem(obj + "has port " + std::to_string(o.Port));
                if (o.TurnLimit < 11 || o.TurnLimit > 18) problem(obj + "has turn limit " + std::to_string(o.TurnLimit));
                if (o.Class == 0) problem(obj + "names no class");
                break;
            case 5: within(5, 82); break;
            default: problem(obj + "is not used by the game's scenarios");
        }
        if (s.Kind == 1 && o.Type != 5) problem(Rec(n) + ": a death match is won by destroying all enemy units");
        if (s.Name.str().find("FREE HUNT") != std::string::npos && o.MajorVictory != 5)
            problem(Rec(n) + ": a FREE HUNT has major-victory turn 5");
    }
    // Counts distinct map numbers over the missions and death matches. Several records may share a
    // map.
    if (maps.size() != 58) problem(std::to_string(maps.size()) + " different maps, not 58");
    // The expected counts add up to the 74 records: 4 campaigns, 48 missions of types 1 to 4, and
    // 22 records of type 5, as many as there are death matches.
    const int want[6] = {4, 16, 5, 21, 6, 22};
    for (int t = 0; t <= 5; ++t)
        if (types[t] != want[t])
            problem(std::to_string(types[t]) + " records of objective type " + std::to_string(t) + ", not " +
                    std::to_string(want[t]));
    return problems;
}

namespace {

// The bounds test comes first so that GM is not read outside the map, and a cell holding a unit is
// refused. DecodeCell then fills the global CellInfo for this cell, overwriting what an earlier
// call left there.
bool FreeSeaCell(Integer x, Integer y) {
    if (x < 1 || y < 1 || x > MapWidth || y > MapHeight || IsUnitWord(GM[x][y])) return false;
    DecodeCell(x, y);
    return CellInfo.Land == 0;
}

}  // namespace

// Campaigns have no map and are skipped. For the rest, ValidateMap has to run before the placement
// and port checks, since these read the map globals for that scenario. Its problems are passed on
// and the checks below still run.
std::vector<std::string> CheckScenarioMaps(const std::vector<TScenarioRec>& records) {
    std::vector<std::string> problems;
    for (const TScenarioRec& s : records) {
        if (s.Kind == 3) continue;
        const std::string rec = Rec(s.RecordNo) + " (map " + std::to_string(s.MapNumber) + ")";
        for (const std::string& p : mapcheck::ValidateMap(s.MapNumber, {s.PlayerNation, s.EnemyNation}))
            problems.push_back(rec + ": " + p);
        // The tile set is held twice, in the record and in the map's own text file, and the two
        // must agree.
        const Byte tileSet = mapcheck::MapTileSet(GameDir + "/BAZE/ZEM/F" + std::to_string(s.MapNumber) + "_OST.TXT");
        if (tileSet != s.TileSet)
            problems.push_back(rec + " has tile set " + std::to_string(s.TileSet) + ", its map " + std::to_string(tileSet));
        for (const TPlacement& p : s.Placements) {
            if (p.X == 0) break;
            const std::string at = rec + ": the placement of class " + std::to_string(p.Class) + " at (" +
                                   std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
            if (!FreeSeaCell(p.X, p.Y)) problems.push_back(at + " is not on free sea");
            // Classes 50 to 79 take up two cells, so the cell behind the bow must be free sea as
            // well.
            if (p.Class >= 50 && p.Class <= 79) {
                // The tables give the step from the bow to the stern for the even headings. A ship
                // at (10, 7) with heading 2 has its stern at (10, 6), and with heading 4 at (11,
                // 7).
                static const int sx[8] = {-1, 0, 0, 0, 1, 0, 0, 0}, sy[8] = {0, 0, -1, 0, 0, 0, 1, 0};
                const int h = s.PlacementHeading & 7;
                if (!FreeSeaCell(p.X + sx[h], p.Y + sy[h])) problems.push_back(at + " has no free sea for its stern");
            }
        }
        const TObjectiveRec& o = s.Objective1;
        int playerMajor = 0, computerMajor = 0;
        // Entry 0 of Ports holds the number of ports in its X field, so real ports start at 1.
        // Kind 1 marks a major port, and an owner other than 1 is counted for the computer.
        for (int p = 1; p <= Ports[0].X; ++p) {
            if (Ports[p].Kind != 1) continue;
            (Ports[p].Owner == 1 ? playerMajor : computerMajor)++;
        }
        // The range tests stand before the owner test so that a bad port number does not index
        // Ports.
        if (o.Type == 4 && (o.Port < 1 || o.Port > Ports[0].X || Ports[o.Port].Owner != 1))
            problems.push_back(rec + ": the escort's destination " + std::to_string(o.Port) + " is no port of the player");
        // A type 2 objective counts major ports held at the end, so the player must start with at
        // least as many as the top threshold asks for.
        if (o.Type == 2 && playerMajor < o.MajorVictory)
            problems.push_back(rec + ": the player holds " + std::to_string(playerMajor) + " major ports, a major victory needs " +
                               std::to_string(o.MajorVictory));
        if (o.Type == 1 && computerMajor == 0) problems.push_back(rec + ": the computer has no major port to take");
    }
    return problems;
}

namespace {

// Empty lines are kept, so index + 1 is the line number in the messages. A carriage return before
// the newline is removed, and a last line without a newline still counts.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// The integers a line starts with, up to the first token that is not one.
std::vector<int> LeadingInts(const std::string& line) {
    std::vector<int> out;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        if (i < line.size() && (line[i] == '-' || line[i] == '+')) ++i;
        const std::size_t digits = i;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
        // A number must end at a blank, a tab or the end of the line, otherwise the whole token is
        // refused: "5 -3 x7" gives 5 and -3, and "12a" gives nothing. A sign without digits also
        // ends the list.
        if (i == digits || (i < line.size() && line[i] != ' ' && line[i] != '\t')) return out;
        out.push_back(std::stoi(line.substr(start, i - start)));
    }
}

bool IsAircraft(int cls) { return cls >= 80 && cls <= 89; }
bool IsTwoCell(int cls) { return cls >= 50 && cls <= 79; }
// Decodes a class range code from a record. Code 0 matches nothing, 101 to 200 mean ten classes
// from code - 100, so 120 covers 20 to 29, 210 covers 10 to 49, and other codes stand for that
// single class.
bool InRange(int cls, int code) {
    if (code == 0) return false;
    if (code >= 101 && code <= 200) return cls >= code - 100 && cls <= code - 91;
    if (code == 210) return cls >= 10 && cls <= 49;
    return cls == code;
}

// One entry of a force block: up to two classes with their counts. Without a first class the entry
// makes no units, whatever its other numbers say.
struct Group {
    int Class1, Count1, Class2, Count2;
    int Units() const { return Class1 ? Count1 + Count2 : 0; }
};

// Cuts the block into entries of four numbers, so the 80 values FindForceBlock stores give 20
// entries. Empty entries are kept, because CheckForces looks for gaps between groups.
std::vector<Group> Groups(const ForceBlock& b) {
    std::vector<Group> g;
    for (std::size_t k = 0; k + 3 < b.Values.size(); k += 4)
        g.push_back({b.Values[k], b.Values[k + 1], b.Values[k + 2], b.Values[k + 3]});
    return g;
}

// Units of each class a block creates.
std::map<int, int> Census(const ForceBlock& b) {
    // Counts from both halves of an entry and from different entries are added per class. A class
    // with no units gets no entry in the map.
    std::map<int, int> n;
    for (const Group& g : Groups(b)) {
        if (!g.Class1) continue;
        if (g.Count1) n[g.Class1] += g.Count1;
        if (g.Count2) n[g.Class2] += g.Count2;
    }
    return n;
}

// The home-corner placement of every ship of the player's and then the computer's block, on
// the loaded map; the number of ships left without a cell.
int ShipsWithoutHome(const TScenarioRec& s, const ForceBlock& player, const ForceBlock& computer) {
    // Cells given out so far. The map itself is not changed, so this set is what keeps two ships
    // from getting the same cell.
    std::set<std::pair<int, int>> taken;
    auto free = [&](int x, int y) { return FreeSeaCell(x, y) && !taken.count({x, y}); };
    // Gives the number of the nation's zone, or 0 if the map has none. The callers use 0 as false.
    auto zoneOf = [](int nation) {
        for (int z = 1; z <= 4; ++z)
            if (Zones[z].Nation == nation) return z;
        return 0;
    };
    // Takes the first fit in a block of six columns and six rows, searched as three pairs of
    // columns from top to bottom. With edge 4 the pairs run from right to left: for x0 = 10 they
    // start at 14, 12 and 10.
    auto inBlock = [&](int cls, int x0, int y0, int edge) {
        for (int pair = 0; pair < 3; ++pair) {
            const int x = x0 + 2 * (edge == 4 ? 2 - pair : pair);
            for (int y = y0; y < y0 + 6; ++y) {
                if (!IsTwoCell(cls)) {
                    for (int cx : {x, x + 1})
                        if (free(cx, y)) {
                            taken.insert({cx, y});
                            return true;
                        }
                } else if (free(x, y) && free(x + 1, y)) {
                    taken.insert({x, y});
                    taken.insert({x + 1, y});
                    return true;
                }
            }
        }
        return false;
    };
    int lost = 0;
    // Tries the nation's own zone, then its partner's, then a block next to the partner's zone.
    // The ship counts as lost when none of them has room.
    auto place = [&](int cls, int nation) {
        // Nations are paired 1 with 3 and 2 with 4.
        const int partner = nation == 1 ? 3 : nation == 3 ? 1 : nation == 2 ? 4 : 2;
        const int own = zoneOf(nation);
        // If the partner has no zone on this map, the own zone stands in, so the shifted block is
        // then taken from there.
        const int other = zoneOf(partner) ? zoneOf(partner) : own;
        if (own && inBlock(cls, Zones[own].X0, Zones[own].Y0, Zones[own].Size)) return;
        if (other && inBlock(cls, Zones[other].X0, Zones[other].Y0, Zones[other].Size)) return;
        if (other) {
            // Shifts the block four columns, to the left for size 4 and to the right otherwise.
            // Two of its six columns overlap the old block, and the search simply finds those
            // cells taken or free as before.
            const int moved = Zones[other].Size == 4 ? Zones[other].X0 - 4 : Zones[other].X0 + 4;
            if (inBlock(cls, moved, Zones[other].Y0, Zones[other].Size)) return;
        }
        ++lost;
    };
    // The player's ships are placed before the computer's and both share the taken cells, so one
    // side can use up room the other needs. Aircraft are left out, since they are based on land.
    for (const auto& [block, nation] : {std::pair{&player, s.PlayerNation}, std::pair{&computer, s.EnemyNation}})
        for (const Group& g : Groups(*block)) {
            if (!g.Class1) continue;
            for (int k = 0; k < g.Count1; ++k)
                if (!IsAircraft(g.Class1)) place(g.Class1, nation);
            for (int k = 0; k < g.Count2; ++k)
                if (!IsAircraft(g.Class2)) place(g.Class2, nation);
        }
    return lost;
}

}  // namespace

// The first line that starts with the key wins. The next 81 numbers are then gathered, over
// several lines if needed, the first of them is dropped and the other 80 become Values. If the
// text ends early the rest is filled with zeros, and an unknown key leaves Found unset.
ForceBlock FindForceBlock(const std::string& takt, int key) {
    ForceBlock b;
    const std::vector<std::string> lines = Lines(takt);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<int> first = LeadingInts(lines[i]);
        if (first.empty() || first[0] != key) continue;
        b.Found = true;
        b.Line = static_cast<int>(i) + 1;
        std::vector<int> numbers;
        for (std::size_t j = i + 1; j < lines.size() && numbers.size() < 81; ++j) {
            const std::vector<int> v = LeadingInts(lines[j]);
            // Notes how many numbers stand on the line right after the key line, so that
            // CheckForces can report a block that is split over lines or too short.
            if (j == i + 1) b.NumbersOnNextLine = static_cast<int>(v.size());
            for (int n : v)
                if (numbers.size() < 81) numbers.push_back(n);
        }
        numbers.resize(81, 0);
        b.Values.assign(numbers.begin() + 1, numbers.end());
        break;
    }
    return b;
}

std::vector<std::string> CheckForces(const std::vector<TScenarioRec>& records, const std::string& takt) {
    std::vector<std::string> problems;
    // Every line is judged by its first integer: a key may start only its own key line.
    std::map<int, int> keyLines;
    // Both keys of each scenario: its own for the player and the next one for the computer.
    std::set<int> keys;
    for (const TScenarioRec& s : records)
        if (s.Kind != 3) keys.insert({s.Index, s.Index + 1});
    const std::vector<std::string> lines = Lines(takt);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<int> first = LeadingInts(lines[i]);
        if (first.empty()) {
            problems.push_back("line " + std::to_string(i + 1) + " of the force list does not begin with a number");
            continue;
        }
        // The message comes when the count reaches exactly 2, so a key that starts three lines is
        // still reported once. Lines starting with other numbers are not counted.
        if (keys.count(first[0]) && ++keyLines[first[0]] == 2)
            problems.push_back("key " + std::to_string(first[0]) + " begins more than one line");
    }
    for (const TScenarioRec& s : records) {
        if (s.Kind == 3) continue;
        const std::string rec = Rec(s.RecordNo) + " (key " + std::to_string(s.Index) + ")";
        const ForceBlock player = FindForceBlock(takt, s.Index), computer = FindForceBlock(takt, s.Index + 1);
        if (!player.Found) problems.push_back(rec + " has no player block");
        if (!computer.Found) problems.push_back(rec + " has no computer block");
        // The checks below compare both sides, so a scenario with a missing block is left after
        // the message.
        if (!player.Found || !computer.Found) continue;
        for (const ForceBlock* b : {&player, &computer})
            if (b->NumbersOnNextLine != 81)
                problems.push_back(rec + ": the block at line " + std::to_string(b->Line) + " has " +
                                   std::to_string(b->NumbersOnNextLine) + " numbers on its next line, not 81");
        for (const ForceBlock* b : {&player, &computer})
            for (const Group& g : Groups(*b)) {
                if (!g.Class1 && (g.Count1 || g.Class2 || g.Count2))
                    problems.push_back(rec + ": an entry without a first class holds units that are never made");
                // The range test guards the index into UnitClasses. Classes with a count of zero
                // are not tested, as they make no units.
                for (auto [cls, n] : {std::pair{g.Class1, g.Count1}, std::pair{g.Class2, g.Count2}})
                    if (g.Class1 && n && (cls < 1 || cls > 99 || UnitClasses[cls].Name.empty()))
                        problems.push_back(rec + ": class " + std::to_string(cls) + " is no unit class");
            }
        const std::map<int, int> mine = Census(player), theirs = Census(computer);
        // Looks up a count without adding an entry, with 0 for a class the side does not have.
        auto has = [](const std::map<int, int>& m, int cls) { return m.count(cls) ? m.at(cls) : 0; };

        // Fixed placements are filled from the player's own force, so two placements of class 50
        // need at least two units of that class in the player block.
        std::map<int, int> placed;
        for (const TPlacement& p : s.Placements)
            if (p.X) ++placed[p.Class];
        for (auto [cls, n] : placed)
            if (has(mine, cls) < n)
                problems.push_back(rec + ": the player block has " + std::to_string(has(mine, cls)) + " of class " +
                                   std::to_string(cls) + " for " + std::to_string(n) + " fixed placements");
        const TObjectiveRec& o = s.Objective1;
        if (o.Type == 4 && has(mine, o.Class) < o.MajorVictory)
            problems.push_back(rec + ": the player escorts " + std::to_string(has(mine, o.Class)) + " ships of class " +
                               std::to_string(o.Class) + ", a major victory needs " + std::to_string(o.MajorVictory));
        if (o.Type == 3 && has(theirs, o.Class) < o.Count)
            problems.push_back(rec + ": the computer has " + std::to_string(has(theirs, o.Class)) + " of class " +
                               std::to_string(o.Class) + " to eliminate, the objective counts " + std::to_string(o.Count));
        // A named ship class above 100 means the computer's side: 150 asks for a ship of class 50
        // in the computer block, while 50 asks for one in the player block.
        for (Byte named : {s.ShipClass1, s.ShipClass2}) {
            if (!named) continue;
            const bool enemy = named > 100;
            if (!has(enemy ? theirs : mine, enemy ? named - 100 : named))
                problems.push_back(rec + ": no ship of class " + std::to_string(enemy ? named - 100 : named) + " to name");
        }

        // The map: ports of each side, the computer's major ports, home zones.
        if (!mapcheck::ValidateMap(s.MapNumber, {s.PlayerNation, s.EnemyNation}).empty()) {
            // Without a fit map the port and zone data are no basis for the rest, so this scenario
            // ends here. When the map is fit, the checks below read it from the globals.
            problems.push_back(rec + ": its map is not fit for battle");
            continue;
        }
        int ports[3] = {}, computerMajor = 0;
        for (int p = 1; p <= Ports[0].X; ++p) {
            if (Ports[p].Owner >= 1 && Ports[p].Owner <= 2) ++ports[Ports[p].Owner];
            if (Ports[p].Owner == 2 && Ports[p].Kind == 1) ++computerMajor;
        }
        // When the computer's groups are sent to ports, a group may have at most 3 units,
        // otherwise 4.
        const bool toPorts = o.Type == 1 || o.Type == 2 || s.MoveGroupsToPorts;
        const std::size_t cap = toPorts ? 3 : 4;
        // Remembers an empty entry until the next group appears. Empty entries at the end are
        // therefore accepted, but group, empty, group is reported before group 2.
        bool gap = false;
        int present = 0, qualifying = 0, computerUnits = 0;
        for (const Group& g : Groups(computer)) {
            if (!g.Class1) {
                gap = true;
                continue;
            }
            ++present;
            computerUnits += g.Units();
            if (gap) problems.push_back(rec + ": the computer block has a gap before group " + std::to_string(present));
            gap = false;
            if (static_cast<std::size_t>(g.Units()) > cap)
                problems.push_back(rec + ": a computer group of " + std::to_string(g.Units()) + " units, at most " +
                                   std::to_string(cap));
            const bool scattered = !IsAircraft(g.Class1) && (InRange(g.Class1, s.ClassRangeA) || InRange(g.Class1, s.ClassRangeB));
            const bool transport = (g.Class1 <= 9) || (g.Count2 && g.Class2 <= 9);
            // A group qualifies for taking ports if its first class is no aircraft, lies outside
            // 10 to 19 and outside both class ranges of the record, and if it has no class from 1
            // to 9 in either half.
            if (!scattered && !transport && !IsAircraft(g.Class1) && !(g.Class1 >= 10 && g.Class1 <= 19)) ++qualifying;
        }
        // The computer needs one such group for each of its major ports, and at least one even if
        // it has none.
        if ((o.Type == 1 || o.Type == 2) && qualifying < std::max(1, computerMajor))
            problems.push_back(rec + ": " + std::to_string(qualifying) + " computer groups can take ports, " +
                               std::to_string(std::max(1, computerMajor)) + " needed");
        int playerUnits = 0;
        for (const Group& g : Groups(player)) playerUnits += g.Units();
        if (playerUnits > 89) problems.push_back(rec + ": the player has " + std::to_string(playerUnits) + " units, at most 89");
        // Port guns are counted per computer port in hundreds, rounded up: 120 gives 2 for each
        // port, so five ports add 10 units to the limit of 100.
        const int guns = ports[2] * (s.PortGuns / 100 + (s.PortGuns % 100 ? 1 : 0));
        if (computerUnits + guns > 100)
            problems.push_back(rec + ": the computer has " + std::to_string(computerUnits) + " units and up to " +
                               std::to_string(guns) + " port guns, more than 100");
        for (auto [census, side, name] : {std::tuple{&mine, 1, "player"}, std::tuple{&theirs, 2, "computer"}}) {
            int aircraft = 0;
            for (auto [cls, n] : *census)
                if (IsAircraft(cls)) aircraft += n;
            if (aircraft && ports[side] == 0) problems.push_back(rec + ": the " + std::string(name) + " has aircraft but no port");
            // Each aircraft is based on its own free land cell within 3 of one of its side's ports.
            std::set<std::pair<int, int>> land;
            // The cells are kept in a set, so land within reach of two ports counts once. Cells
            // outside the map, with value 0 or holding a unit are skipped before DecodeCell is
            // called.
            for (int p = 1; p <= Ports[0].X; ++p) {
                if (Ports[p].Owner != side) continue;
                for (int x = Ports[p].X - 3; x <= Ports[p].X + 3; ++x)
                    for (int y = Ports[p].Y - 3; y <= Ports[p].Y + 3; ++y) {
                        if (x < 1 || y < 1 || x > MapWidth || y > MapHeight || GM[x][y] == 0 || IsUnitWord(GM[x][y])) continue;
                        DecodeCell(x, y);
                        if (CellInfo.Land) land.insert({x, y});
                    }
            }
            // With no port at all the previous message appears as well, since no land was
            // collected then.
            if (aircraft && static_cast<int>(land.size()) < aircraft)
                problems.push_back(rec + ": the " + std::string(name) + " has " + std::to_string(land.size()) +
                                   " land cells by its ports for " + std::to_string(aircraft) + " aircraft");
        }
        // Placing ships reads Zones and GM, so it has to stay behind the ValidateMap call for this
        // scenario.
        if (const int lost = ShipsWithoutHome(s, player, computer))
            problems.push_back(rec + ": " + std::to_string(lost) + " ships find no cell in the home zones");
    }
    return problems;
}

// First reads the name lists block by block and records how many names each class has, then
// compares that with the units in the force list. lists holds the list of nation 1 at index 0.
std::vector<std::string> CheckNameLists(const std::vector<TScenarioRec>& records, const std::string& takt,
                                        const std::vector<std::string>& lists) {
    // Unit classes that take their names from another class's block, such as 51 and 52 from 50. A
    // class missing here uses its own number.
    static const std::map<int, int> nameClass = {{18, 16}, {48, 46}, {51, 50}, {52, 50}, {54, 53}, {58, 56}, {60, 63},
                                                 {68, 66}, {71, 70}, {72, 70}, {74, 73}, {78, 20}, {81, 80}, {82, 83},
                                                 {84, 83}, {87, 86}, {88, 86}, {90, 93}, {96, 93}};
    // The classes for which a name list must have a block. Other classes have to be led to one of
    // these by the table above.
    const std::set<int> own = {2, 3, 6, 10, 13, 16, 20, 23, 26, 30, 40, 43, 46, 50, 53, 56, 63, 66, 70, 73, 76, 80, 83, 86, 93};
    std::vector<std::string> problems;
    std::vector<std::map<int, int>> sizes(5);  // nation: name class -> names
    for (int nation = 1; nation <= 4 && nation <= static_cast<int>(lists.size()); ++nation) {
        const std::string list = "name list " + std::to_string(nation);
        const std::vector<std::string> lines = Lines(lists[nation - 1]);
        // Reads the class from the first four characters of a line, and gives -1 unless exactly
        // one number stands there.
        auto classOf = [](const std::string& line) {
            const std::vector<int> v = LeadingInts(line.substr(0, std::min<std::size_t>(4, line.size())));
            return v.size() == 1 ? v[0] : -1;
        };
        std::size_t i = 0;
        while (i < lines.size()) {
            const int cls = classOf(lines[i]);
            const std::string at = list + " line " + std::to_string(i + 1);
            // A header is the class number alone, in at most four characters. After a line that is
            // no header, reading moves on by one line and tries again.
            if (cls < 0 || lines[i].size() > 4) {
                problems.push_back(at + " is no block header");
                ++i;
                continue;
            }
            if (!own.count(cls)) problems.push_back(at + ": class " + std::to_string(cls) + " has no list of its own");
            if (sizes[nation].count(cls)) problems.push_back(at + ": class " + std::to_string(cls) + " has two blocks");
            int nameLines = 0;
            std::set<std::string> names;
            // Up to four lines after the header belong to the block, as long as they start with
            // the same class and are longer than a header. The first line that differs ends the
            // block.
            for (std::size_t k = i + 1; k < lines.size() && k <= i + 4 && classOf(lines[k]) == cls && lines[k].size() > 4; ++k) {
                ++nameLines;
                for (std::size_t n = 0; n < 5; ++n) {
                    // Five names stand in fields of 16 characters from columns 4, 20, 36, 52 and
                    // 68. The length test is needed because substr throws when the start lies past
                    // the end, and a missing field becomes an empty name, which is reported.
                    std::string name = lines[k].size() >= 4 + 16 * n ? lines[k].substr(4 + 16 * n, 16) : "";
                    while (!name.empty() && name.back() == ' ') name.pop_back();
                    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
                    // The field has 16 characters but a name may have 15 at most, so a name
                    // filling its field completely is refused.
                    if (name.empty() || name.size() > 15 ||
                        !std::all_of(name.begin(), name.end(), [](char c) { return c >= 32 && c < 127; }))
                        problems.push_back(list + " line " + std::to_string(k + 1) + ": name " + std::to_string(n + 1) +
                                           " is empty, too long or not printable");
                    else if (!names.insert(name).second)
                        problems.push_back(list + " line " + std::to_string(k + 1) + ": " + name + " is in the block twice");
                }
            }
            if (nameLines < 2) problems.push_back(at + ": a block needs two name lines");
            if (i + 4 >= lines.size()) problems.push_back(at + ": the game reads four lines after every header; the file ends before");
            // Counts five names per line: four lines give 20, three give 15 and two give 10.
            sizes[nation][cls] = nameLines >= 4 ? 20 : nameLines == 3 ? 15 : 10;
            // Moves past the header and the name lines found, to where the next header should
            // stand.
            i += 1 + nameLines;
        }
        for (int cls : own)
            if (!sizes[nation].count(cls)) problems.push_back(list + " has no block for class " + std::to_string(cls));
    }
    // Enough names for every side's force of each class.
    for (const TScenarioRec& s : records) {
        if (s.Kind == 3) continue;
        for (auto [key, nation] : {std::pair<int, int>{s.Index, s.PlayerNation}, std::pair<int, int>{s.Index + 1, s.EnemyNation}}) {
            std::map<int, int> need;
            // Adds up the units that share one block: 3 of class 51 and 4 of class 52 need 7 names
            // in the block of class 50.
            for (auto [cls, n] : Census(FindForceBlock(takt, key)))
                need[nameClass.count(cls) ? nameClass.at(cls) : cls] += n;
            // The nation test keeps the index into sizes within range. A list that was not passed
            // in has no blocks, so units of that nation are reported with 0 names.
            for (auto [cls, n] : need)
                if (nation >= 1 && nation <= 4 && (!sizes[nation].count(cls) || sizes[nation][cls] < n))
                    problems.push_back(Rec(s.RecordNo) + ": " + std::to_string(n) + " units of name class " + std::to_string(cls) +
                                       " for name list " + std::to_string(nation) + " with " +
                                       std::to_string(sizes[nation].count(cls) ? sizes[nation][cls] : 0) + " names");
        }
    }
    return problems;
}

}  // namespace scencheck
