/*
 * Loads a map into the game's global state and collects a text line for what breaks a rule.
 * ValidateMap resets that state, catches the loader's messages through a hook, and builds a
 * Checker only after a clean load. The Checker reads the globals the load filled, such as Ports,
 * Zones and GM, and its passes append to one list, so a run can report several problems.
 * DecodeCell leaves its answer in the shared CellInfo, so a cell is decoded right before CellInfo
 * is read.
 */
#include "tests/content/MapsValidator.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "battle/MapFiles.h"
#include "battle/Terrain.h"
#include "rtl/Errors.h"
#include "rtl/TextFile.h"

namespace mapcheck {

namespace {

// The hook is a plain function pointer and can't capture a local, so it reaches the list through
// this pointer, which is null except during ValidateMap's load.
std::vector<std::string>* LoadMessages = nullptr;
void RecordLoadMessage(const std::string& text) {
    if (LoadMessages) LoadMessages->push_back(text);
}

std::string Cell(Integer x, Integer y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

bool OnMap(Integer x, Integer y) { return x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight; }

// A cell a ship may be put on: on the map, no unit, not land.
bool FreeSea(Integer x, Integer y) {
    // The bounds test comes first so that GM is never indexed with a cell off the map.
    if (!OnMap(x, y) || IsUnitWord(GM[x][y])) return false;
    DecodeCell(x, y);
    return CellInfo.Land == 0;
}

bool FreeLand(Integer x, Integer y) {
    if (!OnMap(x, y) || GM[x][y] == 0 || IsUnitWord(GM[x][y])) return false;
    DecodeCell(x, y);
    return CellInfo.Land == 1;
}

// The last column is x0 + side - 1: on an 18-wide map a side of 6 from 13 ends at 18 and fits,
// from 14 it ends at 19 and does not.
bool SquareOnMap(Integer x0, Integer y0, Integer side) {
    return x0 >= 1 && y0 >= 1 && x0 + side - 1 <= MapWidth && y0 + side - 1 <= MapHeight;
}

class Checker {
public:
    Checker(Byte tileSet, const std::set<int>& nations) : tileSet_(tileSet), nations_(nations) {}

    std::vector<std::string> Run() {
        if (!IsValidMapSide(MapWidth) || !IsValidMapSide(MapHeight))
            Problem("the map is " + std::to_string(MapWidth) + " x " + std::to_string(MapHeight));
        if (tileSet_ < 1 || tileSet_ > 17) Problem("the file names no tile set 1..17");
        CheckPorts();
        CheckHomeZones();
        CheckPatrolZones();
        return problems_;
    }

private:
    void Problem(const std::string& what) { problems_.push_back(what); }

    void CheckPorts() {
        // Ports[0] is no port: its X holds the number of ports, and the ports themselves start at
        // 1.
        const int count = Ports[0].X;
        if (count > 25) Problem(std::to_string(count) + " ports; a map holds at most 25");
        for (int p = 1; p <= count; ++p) {
            const TPortRec& port = Ports[p];
            const std::string name = "port " + std::to_string(p) + " at " + Cell(port.X, port.Y);
            if (!OnMap(port.X, port.Y)) {
                Problem(name + " lies off the map");
                continue;
            }
            DecodeCell(port.X, port.Y);
            // Kind 1 gives owners 1 and 2 the symbols 1 and 2, another kind gives 3 and 4.
            // CellInfo still describes the port's cell here; the land count below overwrites it.
            const int symbol = (port.Kind == 1 ? 0 : 2) + port.Owner;
            if (CellInfo.PortSymbol != symbol) Problem(name + " does not show its port symbol");
            // A name takes two harbour cells, so 2 cells serve port 1 but not port 2. The range
            // tests stand before PortNameOf so that it is called only with a port of 1..10 and a
            // tile set of 1..17.
            if (p > PortCellCount / 2 || p > 10 || tileSet_ < 1 || tileSet_ > 17 ||
                PortNameOf(tileSet_, static_cast<Byte>(p)).empty())
                Problem(name + " has no name from tile set " + std::to_string(tileSet_) + " (" +
                        std::to_string(PortCellCount) + " harbour cells)");
            int land = 0;
            for (Integer x = port.X - 3; x <= port.X + 3; ++x)
                for (Integer y = port.Y - 3; y <= port.Y + 3; ++y) land += FreeLand(x, y);
            if (land < MinLandNearPort)
                Problem(name + " has " + std::to_string(land) + " free land cells within 3 for guns and aircraft");
            if (port.Zone == 0) Problem(name + " has no port zone");
        }
    }

    // Filled slots must stand together at the front: 6, 0, 7 is reported because 7 follows a gap.
    // ZoneCount leaves out the four home zones, so with ZoneCount 3 the highest valid number is 7.
    void CheckNeighbours(Integer z) {
        const TZoneRec& zone = Zones[z];
        bool ended = false;
        for (int k = 1; k <= 5; ++k) {
            const Byte nb = zone.Neighbours[k];
            if (nb == 0) {
                ended = true;
                continue;
            }
            if (ended) Problem("zone " + std::to_string(z) + " lists a neighbour after an empty slot");
            if (nb == z || nb > 4 + ZoneCount)
                Problem("zone " + std::to_string(z) + " names zone " + std::to_string(nb) + " as a neighbour");
        }
    }

    void CheckHomeZones() {
        std::set<int> nations;
        for (Integer z = 1; z <= 4; ++z) {
            const TZoneRec& zone = Zones[z];
            const std::string name = "home zone " + std::to_string(z);
            nations.insert(zone.Nation);
            // In a home zone Size is an edge code, not a side; the block is 6 x 6 either way.
            if (zone.Size != 0 && zone.Size != 4) Problem(name + " has edge code " + std::to_string(zone.Size));
            if (!SquareOnMap(zone.X0, zone.Y0, 6)) {
                Problem(name + "'s 6 x 6 block from " + Cell(zone.X0, zone.Y0) + " is not on the map");
            } else {
                for (Integer x = zone.X0; x < zone.X0 + 6; ++x)
                    for (Integer y = zone.Y0; y < zone.Y0 + 6; ++y)
                        if (!FreeSea(x, y)) Problem(name + "'s block has no sea at " + Cell(x, y));
            }
            CheckNeighbours(z);
            bool patrol = false;
            for (int k = 1; k <= 5; ++k) {
                const Byte nb = zone.Neighbours[k];
                // The range test guards the index into Zones. Size 6 marks a port zone, which does
                // not count as a patrol zone.
                patrol = patrol || (nb >= 5 && nb <= 4 + ZoneCount && Zones[nb].Size != 6);
            }
            if (!patrol) Problem(name + " has no patrol zone as a neighbour for the computer's groups to leave to");
        }
        for (int n : nations_)
            if (!nations.count(n)) Problem("nation " + std::to_string(n) + " has no home zone");
    }

    void CheckPatrolZones() {
        for (Integer z = 5; z <= 4 + ZoneCount; ++z) {
            const TZoneRec& zone = Zones[z];
            const std::string name = "zone " + std::to_string(z);
            CheckNeighbours(z);
            // ValidateMap blanks Zones before loading, so a zone the file never filled still has
            // Size 0.
            if (zone.Size == 0) {
                Problem(name + " is missing");
                continue;
            }
            if (!SquareOnMap(zone.X0, zone.Y0, zone.Size)) {
                Problem(name + " (" + std::to_string(zone.Size) + " from " + Cell(zone.X0, zone.Y0) + ") is not on the map");
                continue;
            }
            if (zone.Size == 6) CheckPortZone(z);
            else CheckOpenZone(z);
        }
    }

    void CheckOpenZone(Integer z) {
        const TZoneRec& zone = Zones[z];
        const std::string name = "zone " + std::to_string(z);
        if (zone.Size > 77) Problem(name + " is too large for its sectors");
        // Integer division: side 7 from 6 gives centre 6 + 3 = 9, side 18 from 1 gives 10.
        const Integer cx = zone.X0 + zone.Size / 2;
        const Integer cy = zone.Y0 + zone.Size / 2;
        if (!FreeSea(cx, cy)) Problem(name + " has land at its centre " + Cell(cx, cy));
        int sea = 0;
        // Counts the cells of a 9 x 9 square where a ship could take the cell and the one above
        // it. The map's last column and its first and last rows are left out even when they are
        // sea.
        for (Integer x = cx - 4; x <= cx + 4; ++x)
            for (Integer y = cy - 4; y <= cy + 4; ++y)
                sea += x <= MapWidth - 1 && y >= 2 && y <= MapHeight - 1 && FreeSea(x, y) && FreeSea(x, y - 1);
        if (sea < MinSeaNearCentre)
            Problem(name + " has room for ships on only " + std::to_string(sea) + " cells near its centre");
    }

    // The three start cells of a group sent to the port, searched along their rows as the
    // deployment does, each for a cell that takes a two-cell ship.
    void CheckPortZone(Integer z) {
        const TZoneRec& zone = Zones[z];
        const std::string name = "port zone " + std::to_string(z);
        if (zone.Port < 1 || zone.Port > Ports[0].X) {
            Problem(name + " names no port");
            return;
        }
        const TPortRec& port = Ports[zone.Port];
        if (port.X < zone.X0 || port.X > zone.X0 + 5 || port.Y < zone.Y0 || port.Y > zone.Y0 + 5)
            Problem(name + " does not hold its port " + std::to_string(zone.Port));
        struct Start {
            Integer dx, dy, step;
        };
        // Offsets from the zone's corner, then the search direction. For a zone at (7, 8), member
        // 1 starts at (8, 9) going right, member 2 at (11, 9) going left and member 3 at (8, 12)
        // going right.
        const Start starts[] = {{1, 1, 1}, {4, 1, -1}, {1, 4, 1}};
        std::set<std::pair<Integer, Integer>> taken;
        // A ship covers (x, y) and (x, y - 1), so both must be free sea and not taken by an
        // earlier member. Members 1 and 2 share a row and can meet; member 3's two rows lie below
        // theirs.
        auto fits = [&](Integer x, Integer y) {
            return FreeSea(x, y) && FreeSea(x, y - 1) && !taken.count({x, y}) && !taken.count({x, y - 1});
        };
        for (int m = 0; m < 3; ++m) {
            Integer x = zone.X0 + starts[m].dx;
            const Integer y = zone.Y0 + starts[m].dy;
            while (x >= zone.X0 && x <= zone.X0 + 5 && !fits(x, y)) x += starts[m].step;
            if (x < zone.X0 || x > zone.X0 + 5) {
                Problem(name + " has no room on row " + std::to_string(y) + " for member " + std::to_string(m + 1) +
                        " of a group");
                continue;
            }
            taken.insert({x, y});
            taken.insert({x, y - 1});
        }
    }

    Byte tileSet_;
    std::set<int> nations_;
    std::vector<std::string> problems_;
};

}  // namespace

// Skips the size line, then reads the first number of each line until a 0 ends the objects. The
// rest of that line is dropped and the next number is the tile set. Run reports a 0 as a problem.
Byte MapTileSet(const std::string& path) {
    try {
        rtl::TextFile f(path);
        f.ReadLn();
        while (f.ReadInt() != 0) f.ReadLn();
        f.ReadLn();
        return static_cast<Byte>(f.ReadInt());
    } catch (const rtl::Exception&) {
        return 0;
    }
}

std::vector<std::string> ValidateMap(Word n, const std::set<int>& nations) {
    ResetMissionState();
    Zones.fill(TZoneRec{});
    Objectives[1].Type = 1;
    std::vector<std::string> messages;
    LoadMessages = &messages;
    void (*saved)(const std::string&) = MapLoadErrorHook;
    MapLoadErrorHook = RecordLoadMessage;
    bool loaded = false;
    std::string raised;
    try {
        ClearMapGrids();
        loaded = LoadMapFile(n);
    } catch (const rtl::Exception& e) {
        raised = e.what();
    }
    // Put back on both the normal and the raised path, before messages goes out of scope and
    // LoadMessages would dangle.
    MapLoadErrorHook = saved;
    LoadMessages = nullptr;
    if (!raised.empty()) return {"loading raised \"" + raised + "\""};
    // A message counts as a refusal even when LoadMapFile returned true. Returning here keeps the
    // Checker from reading the state of a failed load.
    if (!loaded || !messages.empty()) return {"the loader refused the file"};
    return Checker(MapTileSet(GameDir + "/BAZE/ZEM/F" + std::to_string(n) + "_OST.TXT"), nations).Run();
}

}  // namespace mapcheck
