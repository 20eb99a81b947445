/*
 * Converts the running game to an image of fixed-size records and back. SaveGameImage writes the
 * header, score, losses, campaign, ports and last-seen markers, then each unit, with a second
 * record for the stern of a two-cell ship; ParseImage reads them in that same order, so the two
 * must change together. Loading checks the image by itself first, then loads its scenario and map,
 * checks the positions against that map, and only then fills the unit tables and the grid. From
 * the first global written onward, a failure restores the snapshot taken beforehand.
 */
#include "campaign/SavedGames.h"
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include "battle/MapFiles.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "campaign/MissionSetUp.h"
#include "rtl/Paths.h"
#include "rtl/RecordFile.h"
#include "state/UnitClasses.h"

namespace {

// The reach marks of the unit selected when the game was saved are not part of the map: the
// loaded battle's set-up marks its own selection's reach, and a mark left in a restored word
// would stop that search at the cell.
Word WithoutRangeMark(Word w) { return !IsUnitWord(w) && w % 100 / 10 >= 5 ? static_cast<Word>(w - 50) : w; }

// The word a port's cell shows in GM depends on kind and owner, so a load can redraw ports that
// changed hands: kind 2 with owner 1 gives 3900, with any other owner 4000.
constexpr Word PortSymbol(Byte kind, Byte owner) {
    if (kind == 1) return owner == 1 ? 3700 : 3800;
    return owner == 1 ? 3900 : 4000;
}

// The raw byte j of the loss list (entry j / 2, Class or Side).
Byte& LossByte(std::size_t j) {
    // Even bytes are classes and odd bytes sides, so byte 5 is the Side of entry 2. Saving and
    // loading both go through here, which keeps their byte order the same.
    TLossEntry& e = LossList[static_cast<long>(j / 2)];
    return j % 2 == 0 ? e.Class : e.Side;
}

// This does not return, so the code after a check may rely on the condition it tested.
void Refuse(const std::string& why) { throw ESavedGameError("Not a saved game: " + why); }

std::string Cell(Integer x, Integer y) { return std::to_string(x) + "," + std::to_string(y); }

// Everything a load writes, so a refused file leaves the state as it was.
struct TStateCopy {
    // The member initialisers read the globals, so constructing the object takes the snapshot. A
    // global that a load newly writes has to be added both here and in Restore.
    Byte gameType = GameType, playerNation = PlayerNation, enemyNation = EnemyNation;
    Byte difficulty = Difficulty, scenarioNumber = ScenarioNumber, scenarioIndex = ScenarioIndex;
    Byte playerUnitCount = PlayerUnitCount, enemyUnitCount = EnemyUnitCount, groupCount = GroupCount;
    Byte zoneCount = ZoneCount, portCellCount = PortCellCount, mapFileW = MapFileW, mapFileH = MapFileH;
    Integer productionPoints = ProductionPoints, mapWidth = MapWidth, mapHeight = MapHeight;
    Integer viewX = ViewX, viewY = ViewY;
    Word enemyPoints = EnemyProductionPoints, missionScore = MissionScore, turn = GVREME;
    Word mapNumber = MapNumber, enemyForceValue = EnemyForceValue;
    TScenarioRec scenario = CurrentScenario;
    rtl::CheckedArray<TObjectiveRec, 1, 2> objectives = Objectives;
    rtl::CheckedGrid<Word, 1, 100, 1, 100> gm = GM, gpm = GpM;
    rtl::CheckedArray<TPortRec, 0, 25> ports = Ports;
    rtl::CheckedArray<TZoneRec, 1, 26> zones = Zones;
    rtl::CheckedArray<TLossEntry, 0, 101> losses = LossList;
    rtl::CheckedArray<TGhostEntry, 0, 29> ghosts = GhostList;
    TCampaignRec campaign = CampaignState;
    rtl::CheckedArray<TUnitRec, 60001, 60400> units = Units;

    void Restore() const {
        GameType = gameType; PlayerNation = playerNation; EnemyNation = enemyNation;
        Difficulty = difficulty; ScenarioNumber = scenarioNumber; ScenarioIndex = scenarioIndex;
        PlayerUnitCount = playerUnitCount; EnemyUnitCount = enemyUnitCount; GroupCount = groupCount;
        ZoneCount = zoneCount; PortCellCount = portCellCount; MapFileW = mapFileW; MapFileH = mapFileH;
        ProductionPoints = productionPoints; MapWidth = mapWidth; MapHeight = mapHeight;
        ViewX = viewX; ViewY = viewY;
        EnemyProductionPoints = enemyPoints; MissionScore = missionScore; GVREME = turn;
        MapNumber = mapNumber; EnemyForceValue = enemyForceValue;
        CurrentScenario = scenario; Objectives = objectives; GM = gm; GpM = gpm; Ports = ports;
        Zones = zones; LossList = losses; GhostList = ghosts; CampaignState = campaign; Units = units;
    }
};

// What a file holds, read before anything of the state changes.
struct TSavedGame {
    TSaveGameHeader head;
    TSaveScoreHeader score;
    rtl::CheckedArray<TSaveLossChunk, 0, SaveLossChunks - 1> losses;
    TSaveCampaignHeader campaign;
    rtl::CheckedArray<TMissionSlot, 1, 16> slots;
    rtl::CheckedArray<TSavePortPair, 0, SavePortPairs - 1> ports;
    rtl::CheckedArray<TSaveGhostCell, 0, SaveGhostCells - 1> ghosts;
    // Player units come first, then computer units, each in number order; the same index in sterns
    // belongs to the same unit.
    std::vector<TUnitRec> units;
    std::vector<TSaveSternRecord> sterns;  // one per unit, used only for two-cell ships
};

// Reads and checks what needs no map: the record count, the header values, the unit numbers
// in their order, the classes and the stern records.
TSavedGame ParseImage(const std::vector<std::uint8_t>& image) {
    // Both length checks come before the first read, so the fixed records at the front are known
    // to be there.
    if (image.size() % SaveRecSize != 0) Refuse("its length is not a whole number of records");
    if (image.size() < SaveHeaderRecords * SaveRecSize) Refuse("it is too short");
    TSavedGame g;
    rtl::ByteReader in(image);
    rtl::ReadRecord(in, g.head);
    rtl::ReadRecord(in, g.score);
    for (auto& c : g.losses) rtl::ReadRecord(in, c);
    // This tests the raw length byte of the name before the record is decoded, because the name
    // holds at most 15 characters.
    if (image[in.Pos() + 6] > 15) Refuse("the campaign name is too long");
    rtl::ReadRecord(in, g.campaign);
    for (auto& s : g.slots) rtl::ReadRecord(in, s);
    for (auto& p : g.ports) rtl::ReadRecord(in, p);
    for (auto& c : g.ghosts) rtl::ReadRecord(in, c);

    const TSaveGameHeader& h = g.head;
    if (h.GameType < 1 || h.GameType > 3) Refuse("unknown game type " + std::to_string(h.GameType));
    if (h.Difficulty < 1 || h.Difficulty > 3) Refuse("unknown difficulty " + std::to_string(h.Difficulty));
    if (h.PlayerNation < 1 || h.PlayerNation > 4 || h.EnemyNation < 1 || h.EnemyNation > 4)
        Refuse("unknown nation");
    if (h.ScenarioNumber == 0 || h.MapNumber == 0) Refuse("no scenario or map");
    // The unit limits are the slots of each side, so the numbers read below stay within the range
    // of their side.
    if (h.PlayerUnitCount > MaxPlayerSlot) Refuse("too many player units");
    if (h.EnemyUnitCount > 100) Refuse("too many computer units");
    if (h.GroupCount > 20) Refuse("too many computer groups");
    // This is a sign flag for the production points, which are stored as a magnitude.
    if (h.NegativePoints > 1) Refuse("bad production points");
    // Byte 0 of the loss list is the Class of entry 0, which holds the number of losses; entry 101
    // is the last one there is.
    if (g.losses[0].B0 > 101) Refuse("too many losses");
    if (g.campaign.CurrentMission > 16) Refuse("bad campaign mission");
    // Entry 0 of the markers likewise keeps their number in X, and the list ends at entry 29.
    if (g.ghosts[0].X > 29) Refuse("too many last-seen markers");

    // Records are taken strictly in sequence: one for each unit and a second one directly after it
    // when its class fills two cells.
    auto readSide = [&](Word base, Byte count) {
        for (Word k = 1; k <= count; ++k) {
            const Word number = static_cast<Word>(base + k);
            if (in.Remaining() == 0) Refuse("it ends before unit " + std::to_string(number));
            TUnitRec u;
            rtl::ReadRecord(in, u);
            // Demanding the exact next number rules out gaps, duplicates and shifted records, and
            // it makes the number fit to index Units later.
            if (u.UnitNumber != number) Refuse("unit " + std::to_string(number) + " expected, " +
                                               std::to_string(u.UnitNumber) + " found");
            // A slot with no class, not alive and with no column is accepted as empty, although
            // class 0 is otherwise not looked up.
            const bool empty = u.TIP == 0 && u.Alive == 0 && u.X == 0;
            // The test against 150 comes first so that the class table is not read beyond that
            // index.
            if (!empty && (u.TIP > 150 || UnitClasses[u.TIP].Name.length() == 0))
                Refuse("unit " + std::to_string(number) + " has unknown class " + std::to_string(u.TIP));
            if (u.Alive > 1 || u.Heading > 7 || u.Range > 5 || u.Speed > 100)
                Refuse("unit " + std::to_string(number) + " has bad values");
            // A unit the game has lost leaves the map; one that is lost and still stands on a
            // cell would be a unit no stack names.
            if (u.Alive == 0 && u.X != 0 && u.Y != 0)
                Refuse("unit " + std::to_string(number) + " is lost but stands on the map");
            // Every class starts with armour and a unit sinks when it has none left.
            if (u.Alive == 1 && u.oklop == 0)
                Refuse("unit " + std::to_string(number) + " is afloat with no armour");
            TSaveSternRecord s;
            if (IsTwoCellClass(u.TIP)) {
                if (in.Remaining() == 0) Refuse("it ends before the stern of " + std::to_string(number));
                rtl::ReadRecord(in, s);
                // A stern has its bow's number plus 100, so the ship at base + 7 has its stern at
                // base + 107.
                if (s.UnitNumber != number + 100) Refuse("the stern of unit " + std::to_string(number) + " is missing");
                if (s.Heading > 7) Refuse("the stern of unit " + std::to_string(number) + " has bad values");
            }
            g.units.push_back(u);
            // The stern record is added for one-cell units too, left at its defaults, to keep both
            // vectors in step.
            g.sterns.push_back(s);
        }
    };
    readSide(PlayerUnitBase, h.PlayerUnitCount);
    readSide(EnemyUnitBase, h.EnemyUnitCount);
    // Leftover records mean that the counts in the header and the contents disagree.
    if (in.Remaining() != 0) Refuse("it holds records after the last unit");
    return g;
}

// The limits are those of the map now loaded, so this is meaningful only after LoadMapFile.
bool OnMap(Integer x, Integer y) { return x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight; }

// The checks that need the loaded map: ports, last-seen cells, unit cells and cell stacks.
// Returns the units to put into GM with their cells.
struct TPlaced {
    // A two-cell ship yields two of these, one for the bow and one for the stern. The word below
    // is either the number of the next unit down or a terrain word.
    Word unit;
    Byte x, y;
    Word below;
};

std::vector<TPlaced> CheckAgainstMap(const TSavedGame& g) {
    // Entry 0 of Ports holds the number of ports on the loaded map in its X.
    const Integer portCount = Ports[0].X;
    for (std::size_t p = 0; p < SavePortPairs; ++p) {
        const TSavePortPair& r = g.ports[static_cast<long>(p)];
        // Pair p covers ports 2p + 1 and 2p + 2; pair 3, for example, holds ports 7 and 8.
        const Integer a = static_cast<Integer>(2 * p + 1), b = a + 1;
        // Owner 0 marks an unused half, whose other fields are not judged. Any other owner needs a
        // port of that number on this map.
        if (r.OwnerA != 0 && (a > portCount || r.OwnerA > 2 || r.KindA < 1 || r.KindA > 2 ||
                              r.StartOwnerA > 2 || r.HeldA > 1))
            Refuse("bad port " + std::to_string(a));
        // The limit of 25 matters for the last pair, because Ports has no entry after it.
        if (r.OwnerB != 0 && (b > portCount || b > 25 || r.OwnerB > 2 || r.KindB < 1 || r.KindB > 2 ||
                              r.StartOwnerB > 2 || r.HeldB > 1))
            Refuse("bad port " + std::to_string(b));
    }
    for (std::size_t e = 1; e < SaveGhostCells; ++e) {
        const TSaveGhostCell& c = g.ghosts[static_cast<long>(e)];
        // The tile is later multiplied by 100 to build a background word, so it must stay below
        // the point where that word would reach the unit numbers. The cell word has to be terrain,
        // since it is written into the grid.
        if (c.X > MapWidth || c.Y > MapHeight || c.Tile >= PlayerUnitBase / 100 ||
            (c.X != 0 && c.Y != 0 && IsUnitWord(c.Cell)))
            Refuse("bad last-seen marker " + std::to_string(e));
    }
    std::vector<TPlaced> placed;
    for (std::size_t i = 0; i < g.units.size(); ++i) {
        const TUnitRec& u = g.units[i];
        const std::string name = "unit " + std::to_string(u.UnitNumber);
        if (u.X > MapWidth || u.Y > MapHeight) Refuse(name + " lies outside the map");
        // Lost units and units without a column occupy no cell and take no part in the stack
        // checks.
        if (u.Alive == 0 || u.X == 0) continue;  // not on the map
        // With X between 1 and the map width at this point, this catches a Y of 0.
        if (!OnMap(u.X, u.Y)) Refuse(name + " lies outside the map");
        placed.push_back({u.UnitNumber, u.X, u.Y, u.POZADINA});
        if (IsTwoCellClass(u.TIP)) {
            const TSaveSternRecord& s = g.sterns[i];
            // The stern must lie on one of the eight cells around the bow: for a bow at 5,5 a
            // stern at 5,6 passes, but 7,5 and 5,5 do not.
            if (!OnMap(s.X, s.Y) || std::abs(s.X - u.X) > 1 || std::abs(s.Y - u.Y) > 1 ||
                (s.X == u.X && s.Y == u.Y))
                Refuse("the stern of " + name + " is not beside its bow");
            placed.push_back({s.UnitNumber, s.X, s.Y, s.POZADINA});
        }
    }
    // Each cell's units form one stack: one unit on top, each covering the next, the last one
    // covering a terrain word.
    std::map<std::pair<Byte, Byte>, std::vector<const TPlaced*>> cells;
    // Bows and sterns are gathered by cell alike, so a stern can cover or be covered like any
    // other unit.
    for (const TPlaced& p : placed) cells[{p.x, p.y}].push_back(&p);
    for (const auto& entry : cells) {
        // Named, not bound: clang before 16 cannot capture a structured binding.
        const auto& cell = entry.first;
        const auto& stack = entry.second;
        const std::string where = "the stack at " + Cell(cell.first, cell.second);
        auto find = [&](Word n) -> const TPlaced* {
            for (const TPlaced* p : stack)
                if (p->unit == n) return p;
            return nullptr;
        };
        const TPlaced* top = nullptr;
        for (const TPlaced* p : stack) {
            // A unit is covered when another entry in the same cell has its number as the word
            // below; the top is the one entry that nobody covers.
            const bool covered = std::any_of(stack.begin(), stack.end(), [&](const TPlaced* q) { return q->below == p->unit; });
            if (!covered) {
                if (top != nullptr) Refuse(where + " has two tops");
                top = p;
            }
        }
        // If every unit is covered by one of the others or itself, the links form a ring and there
        // is nowhere to start.
        if (top == nullptr) Refuse(where + " has no top");
        std::size_t seen = 0;
        // The walk follows the links down from the top until one leads to terrain, counting the
        // units it meets.
        for (const TPlaced* p = top;;) {
            // The count also ends a walk that would loop: if A covers B and B covers itself, the
            // third step exceeds a stack of two.
            if (++seen > stack.size()) Refuse(where + " is broken");
            if (!IsUnitWord(p->below)) break;
            p = find(p->below);
            if (p == nullptr) Refuse(where + " covers a unit that is not there");
        }
        // A walk that reaches terrain may still miss units: if A covers B, B covers terrain and C
        // covers itself, two of three are seen.
        if (seen != stack.size()) Refuse(where + " is broken");
    }
    return placed;
}

}  // namespace

// A unit standing on a last-seen marker has the marker's tile in its background. For the file this
// gives the word with the tile that was there before, or NoSavedBackground when the unit's own
// word is to be kept.
Word SavedBackground(Word unit) {
    const TUnitRec& u = Units[unit];
    // A unit number must not go through the tile arithmetic below, as it would come out as a
    // different number.
    if (IsUnitWord(u.POZADINA)) return NoSavedBackground;  // it covers a unit, not terrain
    const Integer count = std::min<Integer>(GhostList[0].X, 29);
    Integer match = 0;
    for (Integer e = 1; e <= count; ++e)
        if (GhostList[e].X != 0 && GhostList[e].X == u.X && GhostList[e].Y == u.Y) match = e;
    if (match == 0) return NoSavedBackground;
    // DecodeCell leaves its result in the shared CellInfo, so the tile is read directly
    // afterwards.
    DecodeCell(u.X, u.Y);
    // The tile is exchanged and the last two digits are kept: with a decoded tile of 45 and a
    // marker tile of 12, the word 4512 becomes 1212.
    return static_cast<Word>(u.POZADINA - 100 * CellInfo.Tile + 100 * GhostList[match].Tile);
}

std::vector<std::uint8_t> SaveGameImage() {
    rtl::ByteWriter w;
    TSaveGameHeader h;
    h.GameType = GameType;
    h.Turn = static_cast<Byte>(GVREME % 256);
    h.GroupCount = GroupCount;
    h.ScenarioNumber = ScenarioNumber;
    // The sign and the size of the points are stored apart: -120 is written as flag 1 and 120.
    h.NegativePoints = ProductionPoints < 0 ? 1 : 0;
    h.Difficulty = Difficulty;
    h.ScenarioIndex = ScenarioIndex;
    h.PlayerNation = PlayerNation;
    h.EnemyNation = EnemyNation;
    h.Points = static_cast<Word>(std::abs(ProductionPoints) % 65536);
    h.EnemyPoints = EnemyProductionPoints;
    h.MapNumber = MapNumber;
    h.PlayerUnitCount = PlayerUnitCount;
    h.EnemyUnitCount = EnemyUnitCount;
    rtl::WriteRecord(w, h);

    TSaveScoreHeader s;
    // Of the objectives, only the progress of the first is stored; the rest is read again from the
    // scenario database on loading.
    s.Progress = Objectives[1].Progress;
    s.MissionScore = MissionScore;
    s.EnemyForceValue = EnemyForceValue;
    rtl::WriteRecord(w, s);

    for (std::size_t k = 0; k < SaveLossChunks; ++k) {
        // Byte j of chunk k is byte SaveLossChunkBytes * k + j of the loss list; the load uses the
        // same formula.
        auto b = [k](std::size_t j) { return LossByte(SaveLossChunkBytes * k + j); };
        const TSaveLossChunk c{b(0), b(1), b(2), b(3), b(4), b(5), b(6), b(7), b(8), b(9), b(10), b(11)};
        rtl::WriteRecord(w, c);
    }

    TSaveCampaignHeader c;
    c.CampaignIndex = CampaignState.CampaignIndex;
    c.Number = CampaignState.Number;
    c.CurrentMission = CampaignState.CurrentMission;
    c.Name = CampaignState.Name;
    c.CarriedPoints = CampaignState.CarriedPoints;
    c.CampaignScore = CampaignState.CampaignScore;
    c.Finished = CampaignState.Finished;
    c.Reserved = CampaignState.Reserved;
    rtl::WriteRecord(w, c);
    for (const TMissionSlot& slot : CampaignState.Missions) rtl::WriteRecord(w, slot);

    for (Integer p = 0; p < static_cast<Integer>(SavePortPairs); ++p) {
        TSavePortPair r;
        const TPortRec& a = Ports[2 * p + 1];
        // A port with X = 0 is not on the map and its half of the record is not filled.
        if (a.X != 0) {
            r.OwnerA = a.Owner;
            r.StartOwnerA = a.StartOwner;
            r.KindA = a.Kind;
            r.HeldA = a.HeldByPlayer;
        }
        // The index is tested before the port is read, because the second half of the last pair
        // may lie past the end of Ports.
        if (2 * p + 2 <= 25 && Ports[2 * p + 2].X != 0) {
            const TPortRec& b = Ports[2 * p + 2];
            r.OwnerB = b.Owner;
            r.StartOwnerB = b.StartOwner;
            r.KindB = b.Kind;
            r.HeldB = b.HeldByPlayer;
        }
        rtl::WriteRecord(w, r);
    }

    for (const TGhostEntry& e : GhostList) {
        TSaveGhostCell g{e.X, e.Y, e.Tile, 0};
        // Entry 0 is written without a cell word, since its X is the number of markers and not a
        // column. The other bounds keep the lookup inside the 100 by 100 grid.
        if (&e != &GhostList[0] && e.X != 0 && e.Y != 0 && e.X <= 100 && e.Y <= 100)
            g.Cell = TerrainWordAt(e.X, e.Y);
        rtl::WriteRecord(w, g);
    }

    auto writeSide = [&w](Word base, Byte count) {
        for (Word k = 1; k <= count; ++k) {
            const Word n = static_cast<Word>(base + k);
            // The background is changed in a copy, so saving does not alter the unit in play.
            TUnitRec u = Units[n];
            // The number is set from the slot, which is the value ParseImage insists on.
            u.UnitNumber = n;
            if (const Word b = SavedBackground(n); b != NoSavedBackground) u.POZADINA = b;
            rtl::WriteRecord(w, u);
            if (!IsTwoCellClass(u.TIP)) continue;
            // The stern lives 100 slots after the bow and is written right behind it, where the
            // reader expects it.
            const TUnitRec& t = Units[n + 100];
            TSaveSternRecord st{static_cast<Word>(n + 100), t.X, t.Y, t.Heading, t.VID, t.TIP,
                                t.POZADINA, t.BMP, t.ISPOD};
            if (const Word b = SavedBackground(n + 100); b != NoSavedBackground) st.POZADINA = b;
            rtl::WriteRecord(w, st);
        }
    };
    writeSide(PlayerUnitBase, PlayerUnitCount);
    writeSide(EnemyUnitBase, EnemyUnitCount);
    return std::move(w.Data());
}

void WriteSaveGameFile(const std::string& path) { rtl::WriteWholeFile(path, SaveGameImage()); }

std::string SaveFileName(const std::string& chosen) { return rtl::LowerFileName(chosen) + ".sav"; }

std::string DefaultSaveName() {
    std::string prefix;
    if (GameType == 3) {
        static const char* const prefixes[] = {"", "Cm_US_", "Cm_GER_", "Cm_UK_", ""};
        // The nation is tested first because the table ends at index 4.
        if (PlayerNation <= 4) prefix = prefixes[PlayerNation];
    }
    std::string name = CurrentScenario.Name.str();
    // Prefix and name together are held to 33 characters before the turn is added; after
    // "Cm_GER_", which has 7, the name is cut to 26.
    if (prefix.size() + name.size() > 33) name.resize(33 - prefix.size());
    return prefix + name + " T" + std::to_string(GVREME);
}

void LoadSaveGameImage(const std::vector<std::uint8_t>& image) {
    // Parsing comes before the snapshot because it changes no global, so a refusal here needs no
    // undoing.
    const TSavedGame g = ParseImage(image);
    // The copy is held on the heap, as it contains two 100 by 100 grids and 400 unit records.
    const auto before = std::make_unique<TStateCopy>();
    try {
        const TSaveGameHeader& h = g.head;
        GameType = h.GameType;
        GVREME = h.Turn;
        ScenarioNumber = h.ScenarioNumber;
        // This has to be set before LoadScenarioRecord, which fits objective 1 to the current
        // difficulty.
        Difficulty = h.Difficulty;
        ScenarioIndex = h.ScenarioIndex;
        ProductionPoints = h.NegativePoints != 0 ? -Integer(h.Points) : Integer(h.Points);
        EnemyProductionPoints = h.EnemyPoints;
        MapNumber = h.MapNumber;
        PlayerNation = h.PlayerNation;
        EnemyNation = h.EnemyNation;
        PlayerUnitCount = h.PlayerUnitCount;
        EnemyUnitCount = h.EnemyUnitCount;
        GroupCount = h.GroupCount;

        // This call overwrites CurrentScenario and both objectives, so the saved progress is put
        // back only after it.
        if (!LoadScenarioRecord(ScenarioNumber)) Refuse("its scenario is not in the database");
        ClearMapGrids();
        if (!LoadMapFile(MapNumber)) Refuse("its map does not load");
        // The grid was laid at the size of the map before; beyond this one the cells stay
        // empty, as a mission set up on this map leaves them.
        for (Integer x = 1; x <= 100; ++x)
            for (Integer y = 1; y <= 100; ++y)
                if (x > MapWidth || y > MapHeight) GM[x][y] = 0;
        // The map must be loaded by now, because its size and number of ports are what the saved
        // positions are measured against. The ports, markers and units are written only once this
        // has passed.
        const std::vector<TPlaced> placed = CheckAgainstMap(g);
        LoadCoastTextures(CurrentScenario.TileSet);

        EnemyForceValue = g.score.EnemyForceValue;
        MissionScore = g.score.MissionScore;
        Objectives[1].Progress = g.score.Progress;

        for (std::size_t k = 0; k < SaveLossChunks; ++k) {
            const TSaveLossChunk& c = g.losses[static_cast<long>(k)];
            const Byte bytes[SaveLossChunkBytes] = {c.B0, c.B1, c.B2, c.B3, Byte(c.B4), Byte(c.B5),
                                                    Byte(c.B6), c.B7, c.B8, c.B9, c.B10, c.B11};
            for (std::size_t j = 0; j < SaveLossChunkBytes; ++j) LossByte(SaveLossChunkBytes * k + j) = bytes[j];
        }

        CampaignState.Number = g.campaign.Number;
        CampaignState.CampaignIndex = g.campaign.CampaignIndex;
        CampaignState.Name = g.campaign.Name;
        CampaignState.CarriedPoints = g.campaign.CarriedPoints;
        CampaignState.CampaignScore = g.campaign.CampaignScore;
        CampaignState.CurrentMission = g.campaign.CurrentMission;
        CampaignState.Reserved = g.campaign.Reserved;
        CampaignState.Finished = g.campaign.Finished;
        CampaignState.Missions = g.slots;

        for (Integer p = 0; p < static_cast<Integer>(SavePortPairs); ++p) {
            const TSavePortPair& r = g.ports[p];
            auto restore = [](TPortRec& port, Byte owner, Byte start, Byte kind, Byte held) {
                port.Owner = owner;
                port.StartOwner = start;
                port.Kind = kind;
                port.HeldByPlayer = held;
                // The symbol goes into the grid before the units do, so a unit standing in the
                // port ends up on top of it.
                GM[port.X][port.Y] = PortSymbol(kind, owner);
            };
            if (r.OwnerA != 0) restore(Ports[2 * p + 1], r.OwnerA, Byte(r.StartOwnerA), r.KindA, r.HeldA);
            if (r.OwnerB != 0) restore(Ports[2 * p + 2], Byte(r.OwnerB), r.StartOwnerB, r.KindB, r.HeldB);
        }

        for (Integer e = 0; e < static_cast<Integer>(SaveGhostCells); ++e) {
            const TSaveGhostCell& c = g.ghosts[e];
            GhostList[e] = TGhostEntry{c.X, c.Y, c.Tile};
            // Entry 0 carries the count and has no cell. A terrain word of 1263 has a tens digit
            // of 6, so its mark is removed and 1213 is written.
            if (e > 0 && c.X != 0 && c.Y != 0) GM[c.X][c.Y] = WithoutRangeMark(c.Cell);
        }

        // No unit of the game before the load survives it.
        Units.fill(TUnitRec{});
        for (std::size_t i = 0; i < g.units.size(); ++i) {
            const TUnitRec& u = g.units[i];
            Units[u.UnitNumber] = u;
            Units[u.UnitNumber].POZADINA = WithoutRangeMark(u.POZADINA);
            if (!IsTwoCellClass(u.TIP)) continue;
            const TSaveSternRecord& s = g.sterns[i];
            TUnitRec& t = Units[s.UnitNumber];
            // The stern of a lost or unplaced ship gets position 0,0, so that it does not claim a
            // cell its bow has left.
            const bool afloat = u.Alive != 0 && u.X != 0;
            t.X = afloat ? s.X : 0;
            t.Y = afloat ? s.Y : 0;
            t.Heading = s.Heading;
            t.VID = s.VID;
            t.TIP = s.TIP;
            t.POZADINA = s.POZADINA;
            t.BMP = s.BMP;
            t.ISPOD = s.ISPOD;
        }
        // A unit on a marked cell covers the marker again, as it did when the game was saved
        // (the file keeps the tile of before in the unit's image).
        for (Integer e = 1; e < static_cast<Integer>(SaveGhostCells); ++e) {
            const TSaveGhostCell& c = g.ghosts[e];
            if (c.X == 0 || c.Y == 0) continue;
            // Only the lowest unit of a stack receives the marker's word, because those above it
            // must go on naming the unit they cover. The units have to be in the table already, or
            // the fill above would erase this.
            for (const TPlaced& p : placed)
                if (p.x == c.X && p.y == c.Y && !IsUnitWord(p.below)) Units[p.unit].POZADINA = WithoutRangeMark(c.Cell);
        }
        // The top of each stack names the cell; the units beneath are reached through it.
        for (const TPlaced& p : placed)
            if (std::none_of(placed.begin(), placed.end(), [&](const TPlaced& q) {
                    // CheckAgainstMap has shown that each occupied cell has exactly one unit that
                    // no other covers, so each such cell is written once.
                    return q.x == p.x && q.y == p.y && q.below == p.unit;
                }))
                GM[p.x][p.y] = p.unit;
    } catch (...) {
        // Any error, including one raised by the scenario or map loader, puts the globals of the
        // snapshot back before the caller sees it.
        before->Restore();
        throw;
    }
}

// The whole file is in memory before loading begins, so a read error occurs while the running game
// is still untouched.
void ReadSaveGameFile(const std::string& path) { LoadSaveGameImage(rtl::ReadWholeFile(path)); }
