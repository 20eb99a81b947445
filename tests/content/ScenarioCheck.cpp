#include "tests/content/ScenarioCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "battle/MapFiles.h"
#include "battle/Terrain.h"
#include "state/Records.h"
#include "tests/content/MapsValidator.h"

namespace scencheck {

namespace {

constexpr std::size_t RecordCount = 74;

bool In(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

std::string Rec(std::size_t n) { return "record " + std::to_string(n); }

}  // namespace

std::vector<TScenarioRec> ParseRecords(const std::vector<std::uint8_t>& file) {
    std::vector<TScenarioRec> out;
    for (std::size_t at = 0; at + ScenarioRecSize <= file.size(); at += ScenarioRecSize) {
        out.emplace_back();
        LoadScenarioRec(file.data() + at, out.back());
    }
    return out;
}

std::vector<std::string> CheckScenarioFile(const std::vector<std::uint8_t>& file) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& what) { problems.push_back(what); };
    if (file.size() != RecordCount * ScenarioRecSize)
        problem("the file has " + std::to_string(file.size()) + " bytes, not " +
                std::to_string(RecordCount * ScenarioRecSize));
    const std::vector<TScenarioRec> recs = ParseRecords(file);

    // Raw bytes: strings with 0 after their length, reserved bytes and objective 2 all 0.
    struct Str {
        std::size_t Offset, Max;
        const char* Name;
    };
    const Str strings[] = {{4, 25, "Name"}, {30, 10, "Text1"}, {43, 10, "Text2"}, {112, 15, "ShipName1"}, {128, 15, "ShipName2"}};
    for (std::size_t n = 1; n <= recs.size(); ++n) {
        const std::uint8_t* r = file.data() + (n - 1) * ScenarioRecSize;
        for (const Str& s : strings) {
            const std::size_t len = r[s.Offset];
            if (len > s.Max) problem(Rec(n) + ": " + s.Name + " is " + std::to_string(len) + " characters long");
            for (std::size_t i = std::min(len, s.Max) + 1; i <= s.Max; ++i)
                if (r[s.Offset + i] != 0) {
                    problem(Rec(n) + ": " + s.Name + " has stray bytes after its length");
                    break;
                }
        }
        if (r[30] != 0 || r[43] != 0) problem(Rec(n) + ": Text1 and Text2 are empty in every record");
        for (std::size_t off : {70, 71, 75, 85, 86, 89, 94, 98, 99, 167})
            if (r[off] != 0) problem(Rec(n) + ": byte " + std::to_string(off) + " is not 0");
        for (std::size_t off = 101; off < 112; ++off)
            if (r[off] != 0) {
                problem(Rec(n) + ": objective 2 is not empty");
                break;
            }
    }

    std::map<int, std::size_t> byIndex;
    std::set<int> playKeys;  // keys of missions and death matches
    std::set<int> maps;
    int types[7] = {};
    for (std::size_t n = 1; n <= recs.size(); ++n) {
        const TScenarioRec& s = recs[n - 1];
        if (s.RecordNo != n) problem(Rec(n) + " holds RecordNo " + std::to_string(s.RecordNo));
        const int wantKind = n <= 48 ? 2 : n <= 52 ? 3 : 1;
        if (s.Kind != wantKind) problem(Rec(n) + " is of kind " + std::to_string(s.Kind));
        if (s.Index < 10) problem(Rec(n) + " has key " + std::to_string(s.Index));
        if (!byIndex.emplace(s.Index, n).second)
            problem(Rec(n) + " shares key " + std::to_string(s.Index) + " with record " + std::to_string(byIndex[s.Index]));
        if (s.Kind != 3) playKeys.insert(s.Index);
    }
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
                if (!seen.insert(id).second) problem(Rec(n) + " lists mission " + std::to_string(id) + " twice");
                auto it = byIndex.find(id);
                if (it == byIndex.end()) {
                    problem(Rec(n) + " lists mission " + std::to_string(id) + ", which no record has");
                    continue;
                }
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
        for (const TPlacement& p : s.Placements) {
            if (p.X == 0) ended = true;
            else if (ended) problem(Rec(n) + " has a placement after an empty one");
            if (p.X == 0 && (p.Class || p.Y)) problem(Rec(n) + " has a half-empty placement");
        }
        for (auto [cls, name] : {std::pair{s.ShipClass1, s.ShipName1.str()}, std::pair{s.ShipClass2, s.ShipName2.str()}})
            if ((cls == 0) != name.empty()) problem(Rec(n) + " names a ship without its class or a class without a name");
        if (s.MapCheck != static_cast<Word>(s.MapNumber * 100u + s.RecordNo)) problem(Rec(n) + " has a wrong MapCheck");
        if (s.GoalCheck != static_cast<Word>(o.MajorVictory * 625u + o.Victory * 25u + o.MinorVictory))
            problem(Rec(n) + " has a wrong GoalCheck");

        if (o.Type > 6) {
            problem(Rec(n) + " has objective type " + std::to_string(o.Type));
            continue;
        }
        ++types[o.Type];
        const std::string obj = Rec(n) + ": objective type " + std::to_string(o.Type) + " ";
        auto within = [&](int lo, int hi) {
            for (int v : {o.MajorVictory, o.Victory, o.MinorVictory})
                if (v < lo || v > hi) problem(obj + "has a threshold " + std::to_string(v) + " outside " +
                                              std::to_string(lo) + ".." + std::to_string(hi));
        };
        const bool byTurn = In(o.Type, {1, 3, 5});
        if (byTurn && !(o.MajorVictory <= o.Victory && o.Victory <= o.MinorVictory))
            problem(obj + "has turn thresholds out of order");
        if (!byTurn && !(o.MajorVictory >= o.Victory && o.Victory >= o.MinorVictory))
            problem(obj + "has count thresholds out of order");
        if (!In(o.Type, {2, 4}) && o.TurnLimit != 0) problem(obj + "has a turn limit");
        if (o.Type != 3 && o.Count) problem(obj + "has a count");
        if (!In(o.Type, {3, 4}) && o.Class) problem(obj + "has a class");
        if (o.Type != 4 && o.Port) problem(obj + "has a port");
        switch (o.Type) {
            case 1: within(7, 32); break;
            case 2:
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
    if (maps.size() != 58) problem(std::to_string(maps.size()) + " different maps, not 58");
    const int want[6] = {4, 16, 5, 21, 6, 22};
    for (int t = 0; t <= 5; ++t)
        if (types[t] != want[t])
            problem(std::to_string(types[t]) + " records of objective type " + std::to_string(t) + ", not " +
                    std::to_string(want[t]));
    return problems;
}

namespace {

bool FreeSeaCell(Integer x, Integer y) {
    if (x < 1 || y < 1 || x > MapWidth || y > MapHeight || IsUnitWord(GM[x][y])) return false;
    DecodeCell(x, y);
    return CellInfo.Land == 0;
}

}  // namespace

std::vector<std::string> CheckScenarioMaps(const std::vector<TScenarioRec>& records) {
    std::vector<std::string> problems;
    for (const TScenarioRec& s : records) {
        if (s.Kind == 3) continue;
        const std::string rec = Rec(s.RecordNo) + " (map " + std::to_string(s.MapNumber) + ")";
        for (const std::string& p : mapcheck::ValidateMap(s.MapNumber, {s.PlayerNation, s.EnemyNation}))
            problems.push_back(rec + ": " + p);
        const Byte tileSet = mapcheck::MapTileSet(GameDir + "/BAZE/ZEM/F" + std::to_string(s.MapNumber) + "_OST.TXT");
        if (tileSet != s.TileSet)
            problems.push_back(rec + " has tile set " + std::to_string(s.TileSet) + ", its map " + std::to_string(tileSet));
        for (const TPlacement& p : s.Placements) {
            if (p.X == 0) break;
            const std::string at = rec + ": the placement of class " + std::to_string(p.Class) + " at (" +
                                   std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
            if (!FreeSeaCell(p.X, p.Y)) problems.push_back(at + " is not on free sea");
            if (p.Class >= 50 && p.Class <= 79) {
                static const int sx[8] = {-1, 0, 0, 0, 1, 0, 0, 0}, sy[8] = {0, 0, -1, 0, 0, 0, 1, 0};
                const int h = s.PlacementHeading & 7;
                if (!FreeSeaCell(p.X + sx[h], p.Y + sy[h])) problems.push_back(at + " has no free sea for its stern");
            }
        }
        const TObjectiveRec& o = s.Objective1;
        int playerMajor = 0, computerMajor = 0;
        for (int p = 1; p <= Ports[0].X; ++p) {
            if (Ports[p].Kind != 1) continue;
            (Ports[p].Owner == 1 ? playerMajor : computerMajor)++;
        }
        if (o.Type == 4 && (o.Port < 1 || o.Port > Ports[0].X || Ports[o.Port].Owner != 1))
            problems.push_back(rec + ": the escort's destination " + std::to_string(o.Port) + " is no port of the player");
        if (o.Type == 2 && playerMajor < o.MajorVictory)
            problems.push_back(rec + ": the player holds " + std::to_string(playerMajor) + " major ports, a major victory needs " +
                               std::to_string(o.MajorVictory));
        if (o.Type == 1 && computerMajor == 0) problems.push_back(rec + ": the computer has no major port to take");
    }
    return problems;
}

}  // namespace scencheck
