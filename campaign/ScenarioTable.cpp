/*
 * Turns the constant scenario data below into the 1-based global ScenarioTable, and that table
 * into the bytes of the scenario file. FillScenarioTable works in passes: a reset, missions and
 * death matches, campaigns, ship names, fixed placements, and last the two check values, which are
 * computed from fields set earlier. Each constant row names its target by record number, so the
 * order of rows does not matter. ScenarioFileImage reads only the table, which must be filled
 * first; SaveScenarioFile does both in that order and writes the result.
 */
#include "campaign/ScenarioTable.h"

#include "state/Records.h"
#include "rtl/RecordFile.h"

// A slot with RecordNo 0 is empty. The rows below fill 1..74 without a gap (campaigns sit at
// 49..52), leaving 75..90 free.
rtl::CheckedArray<TScenarioRec, 1, 90> ScenarioTable;

namespace {

// Objective 1 of a row. In the rows below, Types 2 and 4 have thresholds that fall from Major to
// Minor and a nonzero TurnLimit; Types 1, 3 and 5 have rising thresholds and TurnLimit 0. Class
// and Count are both set for Type 3, Type 4 sets Class and Port with Count 0, and the other types
// leave all three at 0.
struct Objective {
    Byte Type, Major, Victory, Minor, Class, Count, Port, TurnLimit;
};

// One mission or death match. Heading -1 keeps what the clearing left (6 for records 1..30,
// 0 after them).
struct Row {
    // Rec is the slot in ScenarioTable and the number stored in the record; Index is a separate
    // number by which campaigns refer to a mission. Record 6, for example, has Index 90.
    Byte Rec, Index, Kind;
    const char* Name;
    Byte Player, Enemy;
    Word Map;
    Byte TileSet;
    // PortGuns and GunKinds go together in the rows: both are zero or both are nonzero.
    Word Points, PortGuns;
    // An AttackPeriod of 1 occurs in exactly the rows whose objective is Type 2, and 100 only in
    // rows of Type 1; the rest have 0.
    Byte GunKinds, AttackPeriod, Restriction;
    Objective Goal;
    Byte RangeA, RangeB;
};

// Values of Kind. The last pass of FillScenarioTable tests for Campaign to leave those records
// without check values.
constexpr Byte DeathMatch = 1, Mission = 2, Campaign = 3;
constexpr Byte USA = 1, GER = 2, GB = 3, JAP = 4;

// rec, Index, kind, name, nations, map, tile set, points, port guns, gun kinds, attack period,
// restriction, objective 1 {type, major, victory, minor, class, count, port, turn limit},
// class ranges A and B.
const Row kRows[] = {
    {1, 75, Mission, "HEAVY CRUISER", GB, JAP, 340, 4, 0, 0, 0, 0, 0, {3, 5, 7, 9, 56, 1, 0, 0}, 110, 0},
    {2, 80, Mission, "FRIGATE HUNT", USA, GER, 120, 2, 100, 0, 0, 0, 0, {3, 8, 11, 14, 30, 3, 0, 0}, 30, 110},
    {3, 192, Mission, "SWORDFISH HUNT", GER, GB, 75, 3, 200, 100, 1, 0, 2, {3, 7, 10, 13, 83, 4, 0, 0}, 0, 0},
    {4, 194, Mission, "SANTA CRUZ", JAP, USA, 420, 5, 300, 0, 0, 0, 0, {3, 10, 14, 18, 73, 2, 0, 0}, 150, 140},
    {5, 25, Mission, "LAMANSH", GER, GB, 70, 7, 0, 100, 2, 100, 3, {1, 8, 10, 12, 0, 0, 0, 0}, 0, 0},
    {6, 90, Mission, "AZORES TRANSPORT", USA, GER, 311, 1, 0, 0, 0, 0, 0, {4, 4, 3, 2, 3, 0, 2, 11}, 110, 0},
    {7, 10, Mission, "ORANGE PORTS", USA, JAP, 400, 4, 250, 120, 2, 0, 0, {1, 14, 18, 22, 0, 0, 0, 0}, 140, 0},
    {8, 85, Mission, "NORWAY CONVOY", GB, GER, 95, 2, 100, 0, 0, 0, 0, {4, 6, 5, 4, 3, 0, 3, 16}, 110, 60},
    {9, 35, Mission, "EMPEROR DEFENSE", JAP, USA, 91, 4, 0, 0, 0, 1, 0, {2, 6, 5, 4, 0, 0, 0, 12}, 160, 150},
    {10, 83, Mission, "PRINCE OF WALES", JAP, GB, 361, 8, 150, 0, 0, 0, 0, {3, 8, 10, 13, 66, 1, 0, 0}, 140, 110},
    {11, 125, Mission, "ATLANTIC ISLAND", GER, GB, 105, 3, 300, 150, 2, 100, 0, {1, 12, 15, 19, 0, 0, 0, 0}, 120, 0},
    {12, 70, Mission, "INVASION", GB, GER, 93, 2, 200, 100, 1, 100, 0, {1, 10, 13, 16, 0, 0, 0, 0}, 110, 0},
    {13, 105, Mission, "GROSSADMIRAL ", GER, GB, 80, 1, 150, 0, 0, 0, 0, {3, 12, 16, 20, 63, 2, 0, 0}, 140, 110},
    {14, 13, Mission, "SAN BERNARDINO", USA, JAP, 380, 3, 400, 120, 2, 100, 0, {1, 16, 20, 25, 0, 0, 0, 0}, 150, 140},
    {15, 15, Mission, "NORWAY PORTS", GER, GB, 90, 5, 150, 100, 2, 100, 3, {1, 10, 13, 17, 0, 0, 0, 0}, 140, 0},
    {16, 20, Mission, "CONQUER OF ITALY", USA, GER, 260, 6, 80, 200, 3, 100, 0, {1, 15, 18, 24, 0, 0, 0, 0}, 110, 0},
    {17, 30, Mission, "PACIFIC RACE", USA, JAP, 410, 5, 300, 70, 1, 0, 0, {1, 9, 12, 15, 0, 0, 0, 0}, 140, 110},
    {18, 40, Mission, "AIR SUPREMACY", USA, JAP, 430, 4, 500, 0, 0, 1, 0, {2, 8, 7, 6, 0, 0, 0, 15}, 150, 0},
    {19, 50, Mission, "SOUTH PACIFIC", USA, JAP, 440, 3, 400, 150, 2, 100, 0, {1, 18, 22, 28, 0, 0, 0, 0}, 140, 150},
    {20, 60, Mission, "BISMARCK", GB, GER, 101, 1, 110, 0, 0, 0, 0, {3, 9, 13, 18, 66, 1, 0, 0}, 110, 0},
    {21, 65, Mission, "DRAGOON CARRIERS", USA, GER, 250, 1, 600, 180, 3, 100, 0, {1, 14, 18, 23, 0, 0, 0, 0}, 140, 110},
    {22, 95, Mission, "SINGAPORE", JAP, GB, 360, 8, 200, 200, 2, 100, 0, {1, 12, 15, 19, 0, 0, 0, 0}, 140, 0},
    {23, 100, Mission, "U-BOATS", GER, GB, 130, 2, 250, 0, 0, 0, 3, {3, 14, 18, 22, 3, 7, 0, 0}, 120, 0},
    {24, 110, Mission, "BATTLESHIPS", USA, JAP, 385, 3, 300, 0, 0, 0, 0, {3, 10, 14, 18, 63, 2, 0, 0}, 160, 140},
    {25, 115, Mission, "HEAVY DUTY", USA, JAP, 395, 2, 800, 300, 3, 100, 0, {1, 20, 25, 32, 0, 0, 0, 0}, 150, 110},
    {26, 120, Mission, "DRANG NACH OST", GER, GB, 60, 4, 300, 120, 2, 100, 3, {1, 12, 16, 20, 0, 0, 0, 0}, 120, 0},
    {27, 160, Mission, "LONG CONVOY", USA, GER, 140, 1, 200, 0, 0, 0, 0, {4, 8, 6, 4, 3, 0, 7, 18}, 110, 0},
    {28, 135, Mission, "DEFENSE", USA, JAP, 450, 3, 400, 0, 0, 1, 0, {2, 6, 5, 4, 0, 0, 0, 14}, 170, 0},
    {29, 140, Mission, "DEVIL ISLAND", USA, JAP, 398, 4, 500, 300, 2, 100, 0, {1, 10, 13, 16, 0, 0, 0, 0}, 110, 140},
    {30, 150, Mission, "SKAGERRAK", GER, GB, 62, 3, 100, 0, 0, 0, 0, {3, 9, 12, 15, 53, 2, 0, 0}, 150, 140},
    {31, 155, Mission, "SINK CRUISERS", GER, GB, 200, 5, 0, 0, 0, 0, 0, {3, 8, 11, 14, 53, 3, 0, 0}, 150, 0},
    {32, 165, Mission, "CONVOY PK30", GER, GB, 115, 1, 150, 0, 0, 0, 3, {4, 5, 4, 3, 2, 0, 1, 13}, 140, 0},
    {33, 170, Mission, "CAVOUR DEFENSE", GER, GB, 270, 5, 400, 0, 0, 1, 0, {2, 6, 5, 4, 0, 0, 0, 16}, 150, 0},
    {34, 172, Mission, "TOKIO EXPRESS", JAP, USA, 435, 3, 100, 0, 0, 0, 0, {3, 8, 11, 14, 50, 2, 0, 0}, 140, 0},
    {35, 184, Mission, "ATLANTIC 1941", GER, GB, 145, 2, 200, 0, 0, 0, 3, {3, 10, 14, 18, 3, 6, 0, 0}, 120, 0},
    {36, 174, Mission, "WOLF PACK", USA, GER, 150, 4, 200, 0, 0, 0, 0, {3, 10, 13, 17, 13, 4, 0, 0}, 110, 0},
    {37, 176, Mission, "CORVETTES", GB, GER, 125, 5, 100, 0, 0, 0, 4, {3, 9, 12, 16, 10, 3, 0, 0}, 110, 0},
    {38, 178, Mission, "ALERT", GB, GER, 82, 1, 300, 0, 0, 1, 0, {2, 6, 5, 4, 0, 0, 0, 13}, 160, 0},
    {39, 180, Mission, "JAVA", GB, JAP, 350, 4, 400, 150, 2, 100, 0, {1, 14, 18, 22, 0, 0, 0, 0}, 140, 150},
    {40, 186, Mission, "MYKONOS", GB, GER, 280, 2, 300, 100, 2, 100, 0, {1, 11, 14, 18, 0, 0, 0, 0}, 120, 0},
    {41, 182, Mission, "ATLANTIC 1943", GB, GER, 155, 3, 150, 0, 0, 0, 0, {4, 6, 4, 3, 3, 0, 2, 14}, 110, 0},
    {42, 188, Mission, "TORPEDO BOATS", GER, GB, 75, 3, 100, 0, 0, 0, 2, {3, 8, 11, 14, 2, 5, 0, 0}, 120, 0},
    {43, 190, Mission, "SIR ANDREW CUNNINGHAM", GB, GER, 285, 5, 200, 0, 0, 0, 0, {3, 10, 14, 18, 56, 3, 0, 0}, 150, 140},
    {44, 196, Mission, "DESTROY RAF", JAP, GB, 360, 8, 300, 0, 0, 0, 0, {3, 8, 11, 15, 80, 5, 0, 0}, 0, 0},
    {45, 198, Mission, "US NAVY SUBS", JAP, USA, 390, 1, 200, 0, 0, 0, 0, {3, 12, 16, 21, 13, 4, 0, 0}, 110, 0},
    {46, 200, Mission, "PATROL BOATS", USA, JAP, 430, 4, 100, 0, 0, 0, 2, {3, 9, 12, 15, 40, 4, 0, 0}, 140, 0},
    {47, 137, Mission, "IRON SEA", GB, GER, 275, 2, 300, 70, 1, 0, 0, {4, 5, 4, 3, 6, 0, 1, 12}, 110, 140},
    {48, 147, Mission, "NORMANDY", USA, USA, 73, 7, 1200, 300, 3, 0, 0, {3, 15, 19, 24, 86, 7, 0, 0}, 150, 110},
    {53, 218, DeathMatch, "LUFTWAFFE HUNT", USA, GER, 490, 4, 1200, 0, 0, 0, 0, {5, 24, 34, 50, 0, 0, 0, 0}, 160, 0},
    {54, 220, DeathMatch, "KRIEGSMARINE I ", GER, GB, 85, 1, 1000, 100, 1, 0, 0, {5, 12, 20, 30, 0, 0, 0, 0}, 150, 110},
    {55, 222, DeathMatch, "US NAVY I ", USA, JAP, 445, 2, 1000, 0, 0, 0, 0, {5, 14, 22, 32, 0, 0, 0, 0}, 170, 150},
    {56, 224, DeathMatch, "IMPERIAL NAVY I ", JAP, GB, 355, 5, 900, 0, 0, 0, 0, {5, 12, 18, 26, 0, 0, 0, 0}, 150, 140},
    {57, 226, DeathMatch, "IMPERIAL NAVY II", JAP, USA, 405, 3, 1100, 0, 0, 0, 0, {5, 15, 24, 36, 0, 0, 0, 0}, 170, 160},
    {58, 228, DeathMatch, "ROYAL NAVY I", GB, GER, 97, 4, 800, 0, 0, 0, 0, {5, 10, 16, 24, 0, 0, 0, 0}, 60, 140},
    {59, 230, DeathMatch, "KRIEGSMARINE II ", GER, GB, 99, 2, 900, 0, 0, 0, 0, {5, 12, 18, 28, 0, 0, 0, 0}, 140, 110},
    {60, 232, DeathMatch, "ROYAL AIR FORCE", GB, GER, 65, 5, 1000, 50, 1, 0, 4, {5, 14, 22, 34, 0, 0, 0, 0}, 120, 0},
    {61, 234, DeathMatch, "NAGUMO", JAP, USA, 460, 1, 1200, 200, 3, 0, 0, {5, 16, 26, 40, 0, 0, 0, 0}, 170, 0},
    {62, 236, DeathMatch, "SILENT HUNT", USA, JAP, 393, 3, 800, 0, 0, 0, 0, {5, 18, 28, 42, 0, 0, 0, 0}, 110, 0},
    {63, 238, DeathMatch, "ANTIGUA", GB, GER, 210, 3, 700, 0, 0, 0, 0, {5, 10, 16, 24, 0, 0, 0, 0}, 110, 120},
    {64, 240, DeathMatch, "FREE HUNT USN", USA, GER, 470, 4, 2300, 0, 0, 0, 0, {5, 5, 62, 82, 0, 0, 0, 0}, 170, 150},
    {65, 242, DeathMatch, "FREE HUNT JAPAN", JAP, USA, 91, 4, 2000, 0, 0, 0, 0, {5, 5, 50, 70, 0, 0, 0, 0}, 170, 160},
    {66, 244, DeathMatch, "FREE HUNT GB", GB, GER, 65, 5, 1800, 0, 0, 0, 0, {5, 5, 45, 65, 0, 0, 0, 0}, 160, 150},
    {67, 246, DeathMatch, "FREE HUNT GERMANY", GER, USA, 110, 3, 1850, 150, 3, 0, 2, {5, 5, 42, 62, 0, 0, 0, 0}, 170, 0},
    {68, 248, DeathMatch, "FREE HUNT GERMANY2", GER, GB, 130, 2, 1700, 0, 0, 0, 0, {5, 5, 40, 60, 0, 0, 0, 0}, 110, 140},
    {69, 250, DeathMatch, "FREE HUNT ITALY", GB, GER, 260, 6, 1600, 120, 2, 0, 0, {5, 5, 40, 60, 0, 0, 0, 0}, 150, 140},
    {70, 252, DeathMatch, "FREE HUNT MALAYA", JAP, GB, 361, 8, 1500, 0, 0, 0, 0, {5, 5, 36, 56, 0, 0, 0, 0}, 160, 140},
    {71, 254, DeathMatch, "FREE HUNT SUBS", GER, GB, 130, 2, 1200, 0, 0, 0, 3, {5, 5, 35, 55, 0, 0, 0, 0}, 110, 120},
    {72, 142, DeathMatch, "FREE HUNT B-29", USA, JAP, 398, 4, 2000, 180, 2, 0, 0, {5, 5, 45, 65, 0, 0, 0, 0}, 140, 0},
    {73, 167, DeathMatch, "F. HUNT LANCASTER", GB, GER, 97, 4, 1600, 150, 2, 0, 0, {5, 5, 38, 58, 0, 0, 0, 0}, 60, 0},
    {74, 152, DeathMatch, "FREE HUNT USN 1944", USA, JAP, 380, 3, 2200, 0, 0, 0, 0, {5, 5, 55, 75, 0, 0, 0, 0}, 170, 160},
};

// A campaign record gets only its number, Index, Kind, name, player nation and mission list; the
// fill pass does not touch its map, enemy or objective fields.
struct CampaignRow {
    Byte Rec, Index;
    const char* Name;
    Byte Nation;
    // An initializer_list only refers to its elements. They live as long as the static table
    // because the braces are written directly in its initializer; a list assigned to a row later
    // would be left dangling.
    std::initializer_list<Byte> Missions;  // Index of each mission, in playing order
};

// The lists hold Index values, not record numbers: 90, the first USN mission, is record 6. A
// campaign may also include death matches, such as 230, which is record 59. The longest list has
// 15 entries, and saved games keep 16 mission slots.
const CampaignRow kCampaigns[] = {
    {49, 201, "USN OPERATIONS", USA, {90, 80, 10, 174, 13, 65, 30, 20, 40, 160, 135, 140, 50, 110, 115}},
    {50, 205, "KRIEGSMARINE", GER, {150, 125, 165, 25, 100, 184, 120, 155, 15, 170, 105, 230, 192}},
    {51, 207, "ROYAL NAVY", GB, {70, 176, 85, 75, 228, 60, 232, 186, 238, 178, 180}},
    {52, 209, "IMPERIAL NAVY", JAP, {95, 83, 172, 35, 224, 234, 226, 196, 198}},
};

// Named ships: class above 100 names a computer ship.
struct NamedShips {
    Byte Rec;
    const char* Name1;
    Byte Class1;
    const char* Name2;
    Byte Class2;
};

// In each row Class1 less 100 is the class that objective 1 of the same record names: 173 gives 73
// for record 4, and 166 gives 66 for records 10 and 20. Rows with a single ship have Class2 0.
const NamedShips kNamedShips[] = {
    {4, "HORNET", 173, "", 0},
    {10, "PRINCE OF WALES", 166, "REPULSE", 156},
    {20, "BIZMARK", 166, "", 0},
};

// Fixed placements of the player's units (class, x, y) and their heading.
struct FixedPlacements {
    Byte Rec;
    // Replaces the heading of 6 that the reset gives to records 1..30.
    Byte Heading;
    std::initializer_list<TPlacement> Units;
};

const FixedPlacements kPlacements[] = {
    {1, 0, {{43, 2, 16}, {20, 1, 15}, {20, 1, 17}}},
    {5, 4, {{16, 27, 15}, {16, 25, 17}, {16, 23, 19}}},
    {9, 0, {{53, 14, 22}, {53, 18, 40}, {43, 26, 17}}},
    {10, 2, {{53, 22, 3}, {40, 21, 1}, {40, 23, 1}}},
    {16, 6, {{66, 38, 37}, {53, 36, 39}, {53, 40, 39}, {46, 35, 41}, {46, 41, 41}, {76, 38, 40}}},
    {20, 0, {{40, 2, 3}, {50, 3, 5}, {70, 3, 7}, {40, 2, 9}}},
};

}  // namespace

// MapCheck = map number × 100 + record number; GoalCheck = major × 625 + victory × 25 + minor
// (objective 1's thresholds). Both stay below 65536 for every record of the table.
Word ScenarioMapCheck(const TScenarioRec& s) {
    // Record 1 on map 340 gives 340 × 100 + 1 = 34001. The largest result in the table is 49053,
    // from record 53 on map 490; from map 656 on, the cast to a word would wrap.
    return static_cast<Word>(s.MapNumber * 100u + s.RecordNo);
}

Word ScenarioGoalCheck(const TScenarioRec& s) {
    const TObjectiveRec& o = s.Objective1;
    // Record 1 with thresholds 5, 7, 9 gives 3125 + 175 + 9 = 3309. The weights are powers of 25
    // but thresholds may exceed 24, so different triples can share a value: 24, 34, 50 and 24, 36,
    // 0 both give 15900.
    return static_cast<Word>(o.MajorVictory * 625u + o.Victory * 25u + o.MinorVictory);
}

// Overwrites the global table in place. The reset has to come first, since it would wipe out
// anything the later passes store in records 1..30.
void FillScenarioTable() {
    // Only records 1..30 return to their defaults. From 31 on, a field that no pass assigns keeps
    // its earlier value, and the slots after the last row are not touched.
    for (int n = 1; n <= 30; ++n) {
        ScenarioTable[n] = TScenarioRec{};
        ScenarioTable[n].PlacementHeading = 6;
    }
    for (const Row& r : kRows) {
        TScenarioRec& s = ScenarioTable[r.Rec];
        s.RecordNo = r.Rec;
        s.Index = r.Index;
        s.Kind = r.Kind;
        s.Name = r.Name;
        s.PlayerNation = r.Player;
        s.EnemyNation = r.Enemy;
        s.MapNumber = r.Map;
        s.TileSet = r.TileSet;
        s.ProductionPoints = r.Points;
        s.PortGuns = r.PortGuns;
        s.PortGunKinds = r.GunKinds;
        s.PortAttackPeriod = r.AttackPeriod;
        s.Restriction = r.Restriction;
        // The values are given by position, so their order must follow TObjectiveRec. The 0 before
        // TurnLimit fills a member for which the rows have no column.
        s.Objective1 = TObjectiveRec{r.Goal.Type, r.Goal.Major, r.Goal.Victory, r.Goal.Minor, r.Goal.Class,
                                     r.Goal.Count, r.Goal.Port, 0, r.Goal.TurnLimit};
        s.ClassRangeA = r.RangeA;
        s.ClassRangeB = r.RangeB;
    }
    for (const CampaignRow& c : kCampaigns) {
        TScenarioRec& s = ScenarioTable[c.Rec];
        s.RecordNo = c.Rec;
        s.Index = c.Index;
        s.Kind = Campaign;
        s.Name = c.Name;
        s.PlayerNation = c.Nation;
        // Mission slots count from 1 in playing order; slots past the end of the list are not
        // written.
        int slot = 1;
        for (Byte id : c.Missions) s.CampaignMissions[slot++] = id;
    }
    for (const NamedShips& n : kNamedShips) {
        TScenarioRec& s = ScenarioTable[n.Rec];
        s.ShipName1 = n.Name1;
        s.ShipClass1 = n.Class1;
        s.ShipName2 = n.Name2;
        s.ShipClass2 = n.Class2;
    }
    // Must run after the reset, which would put the heading back to 6 and clear the placements.
    for (const FixedPlacements& p : kPlacements) {
        TScenarioRec& s = ScenarioTable[p.Rec];
        s.PlacementHeading = p.Heading;
        // Placements are also 1-based. Record 16 uses the most, six; entries beyond a row's units
        // stay as they were.
        int k = 1;
        for (const TPlacement& u : p.Units) s.Placements[k++] = u;
    }
    // Runs last because the checks are computed from RecordNo, MapNumber and Objective1. Code that
    // changes one of these afterwards has to compute the check again.
    for (TScenarioRec& s : ScenarioTable) {
        // Empty slots and campaigns keep the MapCheck and GoalCheck they already had.
        if (s.RecordNo == 0 || s.Kind == Campaign) continue;
        s.MapCheck = ScenarioMapCheck(s);
        s.GoalCheck = ScenarioGoalCheck(s);
    }
}

std::vector<std::uint8_t> ScenarioFileImage() {
    std::vector<std::uint8_t> out;
    // Stops at the first empty slot, so record numbers must run from 1 without a gap: with 75
    // empty, a record at 76 would not reach the file. The bound is tested first, so a full table
    // never leads to reading slot 91.
    for (int n = 1; n <= 90 && ScenarioTable[n].RecordNo != 0; ++n) {
        std::uint8_t rec[ScenarioRecSize];
        StoreScenarioRec(ScenarioTable[n], rec);
        // Records are appended whole with nothing between them, so record n starts at byte (n - 1)
        // × ScenarioRecSize.
        out.insert(out.end(), rec, rec + ScenarioRecSize);
    }
    return out;
}

// The separator is added here, so gameDir is expected without a trailing slash; an empty gameDir
// gives a path from the root.
std::string ScenarioFilePath(const std::string& gameDir) { return gameDir + "/BAZE/SCEN/" + "SCENARIO.FLS"; }

void SaveScenarioFile(const std::string& path) {
    // Refilling first means the file holds the constant data: changes made at run time to fields
    // the passes assign are lost, in the file and in the global table alike.
    FillScenarioTable();
    rtl::WriteWholeFile(path, ScenarioFileImage());
}
