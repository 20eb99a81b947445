#pragma once
// The one global game state both subsystems read and write: the unit array, the map grids,
// the shared records and the game variables, plus the two resets and the side test.
// Everything lives for the whole run and is touched only from the user-interface thread.
#include <string>
#include "rtl/CheckedArray.h"
#include "rtl/ShortString.h"
#include "state/Types.h"

// ---- Fixed values ----
constexpr Word TileSize = 42;          // pixels per map cell in the tactical view
constexpr Word ViewColumns = 14;       // cells across the tactical view
constexpr Word ViewRows = 14;          // cells down the tactical view
constexpr Word PlayerUnitBase = 60000; // unit numbers above it are units; a map word below is terrain
constexpr Word EnemyUnitBase = 60200;  // computer unit numbers are above it
// The player's units use slots 1..MaxPlayerSlot only, so every unit the player commands
// passes IsPlayerUnit; whoever hands out player slots keeps to it.
constexpr Byte MaxPlayerSlot = 89;

// ---- Records ----

// One unit; its saved image is 56 bytes (Records.h). Reserved bytes of the image have no field.
struct TUnitRec {
    Word UnitNumber = 0;       // set only in a saved image; nothing in the battle reads it
    Byte X = 0;                // column 1..MapWidth, 0 = off the map
    Byte Y = 0;                // row 1..MapHeight
    Byte Heading = 0;          // 0 east, clockwise in steps of 45 degrees, 2 south
    Byte CornerStyle = 0;      // two-cell ship's corner set; an aircraft: 1 = still to be placed
    rtl::ShortString<15> IME;  // unit name
    Byte STANJE = 0;           // order state of a computer unit
    Byte X2 = 0;               // destination of the current or ordered move
    Byte Y2 = 0;
    Byte VID = 0;              // 1 = visible to the player
    Byte X3 = 0;               // player aircraft: cell its move began from; computer: waypoint
    Byte Y3 = 0;
    Byte ZONA = 0;             // computer ship: its zone; aircraft: its home port
    Byte SEKTOR = 0;           // sector of the zone
    Byte SINA = 0;             // patrol lane 1..3
    Byte GRUPA = 0;            // computer group
    Byte Speed = 0;            // move radius in cells
    Byte Range = 0;            // range class 0..5
    Byte oklop = 0;            // armour left
    Byte PALJBA = 0;           // shots left this turn
    Byte TIP = 0;              // class code
    Word POZADINA = 0;         // the GM word the unit covers: terrain, or the unit beneath
    Word BMP = 0;              // picture row: picture = BMP * 8 + Heading
    Byte Marked = 0;           // 1 = selected or in the selected group
    Byte Acted = 0;            // 1 = has moved or acted this turn
    Byte SweepCount = 0;       // lane sweeps of a computer unit; 100 after a hit
    Word ISPOD = 0;            // unit beneath a player aircraft (never set in battle)
    Byte Alive = 0;            // 1 = in play
    Byte AttackCode = 0;       // attack kinds suffered this turn
    Byte PortGunHit = 0;       // attacked by port artillery this turn
};

// Ports[0].X holds the port count (at most 25); entries 1..count follow map-file order.
struct TPortRec {
    Byte X = 0;
    Byte Y = 0;
    Byte Owner = 0;         // 1 player, 2 computer
    Byte StartOwner = 0;    // owner when the map was loaded
    Byte Zone = 0;          // computer zone whose port this is
    Byte Kind = 0;          // 1 major, 2 minor
    Byte HeldByPlayer = 0;  // 1 when the player holds or has held it
};

// One mission objective (11 stored bytes; Records.h). Objective 1 decides the mission.
struct TObjectiveRec {
    Byte Type = 0;          // 0..6
    Byte MajorVictory = 0;  // a turn (types 1, 3, 5) or a count (types 2, 4)
    Byte Victory = 0;
    Byte MinorVictory = 0;
    Byte Class = 0;         // target class
    Byte Count = 0;         // units to eliminate
    Byte Port = 0;          // destination port
    Byte Progress = 0;      // ships escorted so far
    Byte TurnLimit = 0;     // last turn of the objective
};

// LossList[0].Class holds the count.
struct TLossEntry {
    Byte Class = 0;
    Byte Side = 0;  // 1 player, 2 computer
};

// GhostList[0].X holds the count.
struct TGhostEntry {
    Byte X = 0;
    Byte Y = 0;
    Word Tile = 0;  // tile the cell had before its last-seen marker
};

struct TMissionSlot {
    Byte Result = 0;  // MissionResult of the mission
    Word Score = 0;
    Word MaxScore = 0;
};

struct TCampaignRec {
    Byte Number = 0;         // record number of the campaign in the scenario database
    Word CampaignIndex = 0;  // the campaign record's Index
    rtl::ShortString<15> Name;
    Word CarriedPoints = 0;  // production points carried into the next mission
    Word CampaignScore = 0;
    Byte CurrentMission = 0; // slot of the mission being played
    Word Reserved = 0;       // cleared, saved and loaded; read by nothing else
    rtl::CheckedArray<TMissionSlot, 1, 16> Missions;
    Byte Finished = 0;       // 1 = the campaign is over
};

struct TOffset {
    ShortInt DX = 0;
    ShortInt DY = 0;
};

// One fixed placement of a player unit in a scenario.
struct TPlacement {
    Byte Class = 0;
    Byte X = 0;
    Byte Y = 0;
};

// One record of the scenario database (168 stored bytes; Records.h). Reserved bytes have no field.
struct TScenarioRec {
    Word RecordNo = 0;       // the record's own position in the file
    Byte Index = 0;          // the entry's unique key
    Byte Kind = 0;           // 1 death match, 2 mission, 3 campaign
    rtl::ShortString<25> Name;
    rtl::ShortString<10> Text1;
    Byte PlayerNation = 0;
    Byte EnemyNation = 0;
    rtl::ShortString<10> Text2;
    rtl::CheckedArray<Byte, 1, 16> CampaignMissions;  // Index of each mission; ends at the first 0
    Word MapNumber = 0;
    Byte TileSet = 0;        // coast-texture row and port-name set
    Word MapCheck = 0;
    Word GoalCheck = 0;
    Word ProductionPoints = 0;
    Word PortGuns = 0;       // hundreds: guns per port; remainder: chance of one more
    Byte PortGunKinds = 0;
    Byte PortAttackPeriod = 0;
    Byte Restriction = 0;
    Byte MoveGroupsToPorts = 0;
    TObjectiveRec Objective1;
    TObjectiveRec Objective2;
    rtl::ShortString<15> ShipName1;
    rtl::ShortString<15> ShipName2;
    Byte ShipClass1 = 0;     // up to 100 a player class; above 100 a computer class + 100
    Byte ShipClass2 = 0;
    Byte ClassRangeA = 0;
    Byte ClassRangeB = 0;
    rtl::CheckedArray<TPlacement, 1, 6> Placements;
    Byte PlacementHeading = 0;
};

// ---- The computer's zones, sectors and lanes ----

struct TLaneRec {
    Byte FU = 0;           // fixed coordinate: row of an 'H' lane, column of a 'V' lane, 0 for 'K'
    Integer EKS0X = 0;     // first end cell
    Integer EKS0Y = 0;
    Integer EKS1X = 0;     // second end cell
    Integer EKS1Y = 0;
    Byte Quality = 0;      // 1 short, 2 medium, 3 long sea span
};

struct TSectorRec {
    Char Kind = 0;         // 'H', 'V' or 'K'
    rtl::CheckedArray<TLaneRec, 1, 3> Lanes;
    Byte Occupant = 0;     // group holding the sector, 0 = free
    Byte VELICINA = 0;     // capacity in ships afloat
};

struct TZoneRec {
    Byte Size = 0;         // side length; 6 marks a port zone; home zones: an edge code
    Byte X0 = 0;           // top-left cell
    Byte Y0 = 0;
    rtl::CheckedArray<Byte, 1, 5> Neighbours;  // 0 = none
    Byte Nation = 0;       // owner of a home zone
    rtl::CheckedArray<TSectorRec, 1, 30> Sectors;
    Byte SectorCount = 0;
    Byte Port = 0;         // index into Ports, 0 = none
};

// ---- The computer's groups ----

struct TGroupRec {
    Byte Number = 0;       // the group's own number (set by the mission reset)
    Byte Sector = 0;       // sector held in its zone, 0 = none
    Byte SectorZone = 0;   // the zone where it took that sector (not stored in any file)
    Byte Zone = 0;
    Byte PrevZone = 0;
    Char SectorKind = ' '; // 'H' once emptied, blank after the reset
    Byte ShipCount = 0;    // members afloat
    rtl::CheckedArray<Word, 1, 4> BRODOVI;  // member unit numbers; a lost member keeps its slot
    Integer T = 0;         // computer phases since the groups were formed
    Byte TimeInZone = 0;   // computer phases since it entered its zone
    Byte ZoneChangeMode = 0;  // kept across the mission reset like TimeInZone
};

// ---- The state ----

extern rtl::CheckedArray<TUnitRec, 60001, 60400> Units;
extern rtl::CheckedGrid<Word, 1, 100, 1, 100> GM;   // map words, [x][y]
extern rtl::CheckedGrid<Word, 1, 100, 1, 100> GpM;  // corner pieces of diagonal ships, P1*100+P2
extern rtl::CheckedArray<TPortRec, 0, 25> Ports;
extern rtl::CheckedArray<TObjectiveRec, 1, 2> Objectives;
extern rtl::CheckedArray<TLossEntry, 0, 101> LossList;
extern rtl::CheckedArray<TGhostEntry, 0, 29> GhostList;
extern TCampaignRec CampaignState;
extern TScenarioRec CurrentScenario;
extern rtl::CheckedArray<TZoneRec, 1, 26> Zones;
extern rtl::CheckedArray<TGroupRec, 1, 20> Groups;
extern rtl::CheckedArray<Word, 0, 20> AODSTREL;  // contacts of one scan: [0] count, [1..20] units
extern rtl::CheckedArray<Word, 0, 30> AGONIC;    // player units found this computer phase: [0] count

extern Integer MapWidth;   // cells in use across, 96 after a reset
extern Integer MapHeight;

// ---- Game variables ----

// The whole current directory at start: nothing cuts it or a path built from it.
extern std::string GameDir;
extern Byte GameType;             // 1 death match, 2 mission, 3 campaign
extern Byte PlayerNation;         // 1 United States, 2 Germany, 3 Great Britain, 4 Japan, 0 none
extern Byte EnemyNation;
extern Byte Difficulty;           // 1 CADET, 2 CAPTAIN, 3 ADMIRAL
extern Integer ProductionPoints;
extern Word EnemyProductionPoints;
extern Word MissionScore;
extern Byte MissionResult;        // 0 defeat, 1 minor victory, 2 victory, 3 major victory, 100 aborted
extern Boolean MissionOver;
extern Word GVREME;               // turn counter: 0 before turn 1
extern Byte ScenarioNumber;
extern Byte ScenarioIndex;
extern Word MapNumber;
extern Byte MapFileW;
extern Byte MapFileH;
extern Integer ViewX;             // view column c shows map x = ViewX + c
extern Integer ViewY;
extern Word GMARKobj;             // selected player unit, 0 = none
extern Byte CommandMode;          // 0 after a reset, 1 normal orders, 2 waiting for fire targets
extern Byte GroupMode;            // 0 no group, 1 group selected, 2 a member is moving
extern Boolean BandActive;
extern rtl::CheckedArray<Word, 0, 49> GroupList;  // [0] member count, [1..49] unit numbers
extern Word HoverEnemy;
extern Byte PlayerUnitCount;      // highest player slot in use
extern Byte EnemyUnitCount;
extern Byte PlayerPlaneCount;
extern Byte GroupCount;
extern Byte ZoneCount;            // patrol zones are 5 .. 4 + ZoneCount
extern Byte PortCellCount;
extern Boolean AirDeployMode;
extern Byte PlanesToDeploy;
extern Word DeployPlane;
extern Byte MiniMapScale;
extern Byte MiniMapLeft;
extern Byte MiniMapTop;
extern Boolean RangeCircleOn;
extern Byte MessageCode;          // page of the message window
extern Word EnemyForceValue;
extern Boolean JustLoaded;
extern Boolean MissionSetUpDone;
extern Boolean LoadedIntroPending;
extern Boolean FogOfWar;
extern Boolean GFINALE;           // the final-build flag
extern rtl::ShortString<15> VersionText;
extern rtl::ShortString<3> VersionSuffix;
extern Byte BuildNumber;
extern Boolean QuickHelpOn;
extern double FontScale;          // set by the loading screen
extern Boolean BlinkOn;
extern Boolean ComputerTurnActive;
extern Byte FleetScreenMode;
extern Byte ScoreTableShown;
// Main-menu flags: the loading screen has been shown; the sprite sheets are loaded.
extern Boolean SplashShown;
extern Boolean GraphicsLoaded;

// ---- Routines ----

// True for the player's units: 60000 < n < 60090 or 60100 < n < 60200.
constexpr bool IsPlayerUnit(Word n) {
    return (n > PlayerUnitBase && n < PlayerUnitBase + 90) ||
           (n > PlayerUnitBase + 100 && n < PlayerUnitBase + 200);
}

// Puts the mission state back to its start; PlayerNation survives inside a campaign.
void ResetMissionState();
// Puts the per-game values back (called after ResetMissionState).
void ResetCampaignState();

// "Ver 1.93.0.3": VersionText, VersionSuffix and BuildNumber in decimal, run together.
std::string AboutVersionText();
