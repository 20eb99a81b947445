/*
 * Builds the map state from a numbered text file and names its ports. ClearMapGrids lays the empty
 * grid and has to run before LoadMapFile, which writes objects over GM without clearing it.
 * LoadMapFile empties Ports, checks the two sides, reads the objects and then the zones in file
 * order, and finally links ports to their zones. Ports[0].X is the running port count, so a port's
 * number is its place among the port lines.
 */
#include "battle/MapFiles.h"

#include <cstdlib>
#include "battle/Terrain.h"
#include "rtl/Errors.h"
#include "rtl/TextFile.h"
#include "ui/Dialogs.h"

namespace {

// Port names by tile set, ten per set, each at most 12 characters; "" = no name.
using NameRow = rtl::CheckedArray<const char*, 1, 10>;
const rtl::CheckedArray<NameRow, 1, 17>& PortNames() {
    static const rtl::CheckedArray<NameRow, 1, 17> table = [] {
        const char* rows[17][10] = {
            {"Alfa", "Bravo", "Charlie", "Delta", "Echo", "Baker", "Fox", "Golf", "", ""},
            {"Fox", "Golf", "Hotel", "India", "Juliet", "Jig", "Lima", "King", "", ""},
            {"Lima", "King", "Nan", "Mike", "Oscar", "Papa", "Queen", "Romeo", "", ""},
            {"Queen", "Romeo", "Roger", "Sierra", "Sugar", "Tango", "Victor", "Whiskey", "", ""},
            {"Victor", "Whiskey", "Yankee", "Zulu", "Uncle", "Zebra", "Alfa", "Bravo", "", ""},
            {"Livorno", "Venice", "Vieste", "Salerno", "Arbatax", "Messina", "", "", "", ""},
            {"Weymouth", "Newport", "Brighton", "Cherbourg", "Dieppe", "Calais", "", "", "", ""},
            {"Singapore", "Kuala Lumpur", "", "Baharu", "", "", "", "", "", ""},
            {"Tokio", "Philipines", "Brisbane", "Saipan", "Guadalcanal", "Tarawa", "Midway",
             "Hawai", "Samoa", "Los Angeles"},
            {"Guimaras", "Leyte", "Princesa", "Zamboanga", "Butuan", "Mindanao", "", "", "", ""},
            {"Pearl Harbou", "Honolulu", "Wailuku", "Hilo", "Mauna", "", "", "", "", ""},
            {"Spit", "Sand Island", "Eastern Isle", "", "", "", "", "", "", ""},
            {"Tokio", "Philipines", "Brisbane", "Saipan", "Guadalcanal", "Tarawa", "Wake",
             "Tuvalu", "Truk", "Auckland"},
            {"Kama Rock", "Kitano", "Tachiva", "Mingami", "Tobishi", "", "", "", "", ""},
            {"Midway", "Hawai", "San Francisc", "Los Angeles", "Guadalajara", "Samoa", "", "", "",
             ""},
            {"Moresby", "Rabaul", "Guadalcanal", "Cape York", "Brisbane", "Sydney", "Auckland", "",
             "", ""},
            {"Sapporo", "Hokkaido", "Sendai", "Akita", "Fukuoka", "Tokio", "Okinawa", "", "", ""},
        };
        // The copy shifts the rows from 0-based to 1-based, so name 2 of set 9 is rows[8][1],
        // Philipines. It runs once, on the first call.
        rtl::CheckedArray<NameRow, 1, 17> t;
        for (int s = 1; s <= 17; ++s)
            for (int i = 1; i <= 10; ++i) t[s][i] = rows[s - 1][i - 1];
        return t;
    }();
    return table;
}

// Fills the cells of one land line; a pair in falling order writes nothing.
void FillLandLine(Integer x1, Integer y1, Integer x2, Integer y2) {
    // Equal x with different y fills a column; anything else fills row y1 and ignores y2. (3,5) to
    // (3,8) fills four cells, and two equal end points fill one.
    if (x1 == x2 && y1 != y2) {
        for (Integer y = y1; y <= y2; ++y) GM[x1][y] = LandFillWord;
    } else {
        for (Integer x = x1; x <= x2; ++x) GM[x][y1] = LandFillWord;
    }
}

void AppendPort(Byte x, Byte y, Byte owner, Byte kind) {
    // The entry is fetched before the count is raised, so a range error leaves Ports[0].X as it
    // was.
    const Byte n = static_cast<Byte>(Ports[0].X + 1);
    TPortRec& p = Ports[n];  // a 26th port is a range error
    Ports[0].X = n;
    p.X = x;
    p.Y = y;
    p.Owner = owner;
    p.StartOwner = owner;
    p.Kind = kind;
    p.HeldByPlayer = (owner == 1 && kind == 1) ? 1 : 0;
}

bool IsPortObjective(Byte type) { return type == 1 || type == 2; }

// The terrain objects up to the line whose first number is 0.
void ReadObjects(rtl::TextFile& f) {
    const bool minorOnly = !IsPortObjective(Objectives[1].Type) && !IsPortObjective(Objectives[2].Type);
    int point = 1;
    Integer x1 = 0;
    Integer y1 = 0;
    for (;;) {
        // All fields of the line are read before kind is tested, so the closing line is consumed
        // in the same way and the zone part starts right after it.
        const Byte kind = f.ReadByte();
        Byte v = f.ReadByte();
        const Byte x = f.ReadByte();
        const Byte y = f.ReadByte();
        f.ReadString(10);
        f.ReadLn();
        if (kind == 0) return;
        if (kind != 1) continue;
        // 1 becomes 3 and 2 becomes 4, which keeps the side and turns a major port into a minor
        // one.
        if (minorOnly && (v == 1 || v == 2)) v = static_cast<Byte>(v + 2);
        if (v >= 1 && v <= 4) {
            // Odd or even v gives the owner, and its size gives the kind: v = 3 writes 3900 and
            // appends a minor port of side 1.
            GM[x][y] = static_cast<Word>((v + 36) * 100);
            AppendPort(x, y, v % 2 == 1 ? 1 : 2, v <= 2 ? 1 : 2);
        } else if (v >= 5 && v <= 7) {
            GM[x][y] = static_cast<Word>((v + 36) * 100);
        } else if (v >= 8 && v <= 12) {
            GM[x][y] = static_cast<Word>((v + 2) * 3700);
        } else if (v >= 13 && v <= 57) {
            // 58 and 59 would make 60000 and 60100, which read as unit numbers.
            GM[x][y] = static_cast<Word>((v + 542) * 100);
        } else if (v == 60) {
            // End points work in pairs: the first is stored, the second draws the line. Other
            // objects may stand between them, and a last point without a partner writes nothing.
            if (point == 1) {
                x1 = x;
                y1 = y;
                point = 2;
            } else {
                FillLandLine(x1, y1, x, y);
                point = 1;
            }
        } else if (v >= 101 && v <= 120) {
            GM[x][y] = static_cast<Word>((v - 100) * 100);
            ++PortCellCount;
        }
    }
}

void ReadZones(rtl::TextFile& f) {
    for (TZoneRec& z : Zones) {
        z.Size = 0;
        z.X0 = 0;
        z.Y0 = 0;
        z.Neighbours.fill(0);
        z.Nation = 1;
    }
    for (int i = 0; i < 3; ++i) {
        f.ReadInt();
        f.ReadLn();
    }
    for (;;) {
        const Byte n = f.ReadByte();
        Byte a[9];
        for (Byte& b : a) b = f.ReadByte();
        const Byte port = f.ReadByte();
        f.ReadLn();
        if (n == 0) return;
        TZoneRec& z = Zones[n];
        z.Size = a[0];
        z.X0 = a[1];
        z.Y0 = a[2];
        for (int k = 1; k <= 5; ++k) z.Neighbours[k] = a[2 + k];
        z.Nation = a[8];
        z.Port = port;
        // Each zone line overwrites the count, so the last one decides; this is why the lines must
        // ascend. A last zone 12 gives 8 patrol zones, 5..12.
        ZoneCount = static_cast<Byte>(std::abs(n - 4));
    }
}

// Every cell of every patrol zone lies on the map: its sectors' lanes are scanned cell by cell.
bool PatrolZonesInsideMap() {
    for (Integer n = 5; n <= 4 + ZoneCount; ++n) {
        const TZoneRec& z = Zones[n];
        if (z.Size == 0) continue;  // no cells
        // X0 + Size - 1 is the last column of the square: size 12 at X0 37 ends at 48 and fits a
        // width of 48, but at X0 38 it fails.
        if (z.X0 < 1 || z.Y0 < 1 || z.X0 + z.Size - 1 > MapWidth || z.Y0 + z.Size - 1 > MapHeight)
            return false;
    }
    return true;
}

}  // namespace

void (*MapLoadErrorHook)(const std::string& text) = ui::ShowMessage;

bool IsValidMapSide(Integer side) {
    return side == 18 || side == 24 || (side >= 28 && side <= 36) || (side >= 42 && side <= 48) ||
           (side >= 54 && side <= 60) || side == 66 || (side >= 72 && side <= 96);
}

void ClearMapGrids() {
    ViewX = 0;
    ViewY = 0;
    GM.fill(0);
    GpM.fill(0);
    for (Integer x = 1; x <= MapWidth; ++x)
        for (Integer y = 1; y <= MapHeight; ++y) {
            const bool column = x % 8 == 0;
            const bool row = y % 8 == 0;
            if (column && row) GM[x][y] = TileGridCross * 100;
            else if (column) GM[x][y] = TileGridColumn * 100;
            else if (row) GM[x][y] = TileGridRow * 100;
        }
}

bool LoadMapFile(Word n) {
    if (n == 0) return true;
    // Entry 0 is cleared as well, which resets the port count so that numbering starts at 1 again.
    for (TPortRec& p : Ports) {
        p.X = 0;
        p.Y = 0;
        p.Owner = 0;
        p.StartOwner = 0;
        p.Kind = 0;
        p.HeldByPlayer = 0;
        p.Zone = 0;
    }
    PortCellCount = 0;
    try {
        rtl::TextFile f(GameDir + "/BAZE/ZEM/F" + std::to_string(n) + "_OST.TXT");
        const Byte w = f.ReadByte();
        const Byte h = f.ReadByte();
        f.ReadLn();
        // Tested before the sizes are stored, so a rejected side leaves the map size in force
        // unchanged.
        if (!IsValidMapSide(w) || !IsValidMapSide(h)) {
            MapLoadErrorHook(MapLoadErrorText);
            return false;
        }
        MapFileW = w;
        MapFileH = h;
        MapWidth = w;
        MapHeight = h;
        ReadObjects(f);
        ReadZones(f);
        f.Close();
    } catch (const rtl::EInOutError&) {
        MapLoadErrorHook(MapLoadErrorText);
        return false;
    }
    if (!PatrolZonesInsideMap()) {
        MapLoadErrorHook(MapLoadErrorText);
        return false;
    }
    // Only zones of size 6 are linked: zone 9 with Port 3 sets Ports[3].Zone to 9. Ports that no
    // such zone names keep the 0 set above.
    for (Integer z = 5; z <= 4 + ZoneCount; ++z)
        if (Zones[z].Size == 6) Ports[Zones[z].Port].Zone = static_cast<Byte>(z);
    return true;
}

std::string PortNameOf(Byte set, Byte i) { return PortNames()[set][i]; }

std::string GetPortName(Byte i) { return PortNameOf(CurrentScenario.TileSet, i); }

// PortCellCount / 2 limits how many ports are named: with 12 texture cells port 6 can get its
// name, while port 7 gets a label such as Port 14-22. An empty name in the table, such as name 3
// of set 8, also falls back to the coordinates.
std::string GetPortLabel(Byte i) {
    const TPortRec& p = Ports[i];
    std::string label = p.Kind == 1 ? "Major Port " : "Port ";
    // The name table ends at 10; a port beyond it is shown by its place, as an unnamed one.
    if (i <= PortCellCount / 2 && i <= NameRow::High) {
        const std::string name = GetPortName(i);
        if (!name.empty()) return label + name;
    }
    return label + std::to_string(p.X) + "-" + std::to_string(p.Y);
}
