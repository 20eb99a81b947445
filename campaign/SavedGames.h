#pragma once
// The saved-game file: a plain sequence of 56-byte records with no signature, version or count.
// Each record kind has one layout (a field list below); SaveGameImage and LoadSaveGameImage
// convert between the game state and those records. The file's record order:
//   1 header, 2 scores, 3..19 loss chunks, 20 campaign head, 21..36 mission slots,
//   37..49 port pairs, 50..79 last-seen cells, then every unit image of the player and of the
//   computer, each two-cell ship followed by its stern record.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>
#include "rtl/RecordFields.h"
#include "state/GameState.h"
#include "state/Records.h"

constexpr std::size_t SaveRecSize = UnitRecSize;  // every record is the size of a unit image
constexpr std::size_t SaveLossChunks = 17;
constexpr std::size_t SaveLossChunkBytes = 12;
constexpr std::size_t SavePortPairs = 13;
constexpr std::size_t SaveGhostCells = 30;
constexpr std::size_t SaveHeaderRecords = 2 + SaveLossChunks + 1 + 16 + SavePortPairs + SaveGhostCells;  // 79
constexpr Word NoSavedBackground = 65000;  // SavedBackground: store POZADINA unchanged

// Record 1: the game variables.
struct TSaveGameHeader {
    Byte GameType = 0;
    Byte Turn = 0;            // GVREME modulo 256
    Byte GroupCount = 0;
    Byte ScenarioNumber = 0;
    Byte NegativePoints = 0;  // 1 when ProductionPoints is negative
    Byte Difficulty = 0;
    Byte ScenarioIndex = 0;
    Byte PlayerNation = 0;
    Byte EnemyNation = 0;
    Word Points = 0;          // |ProductionPoints| modulo 65536
    Word EnemyPoints = 0;
    Word MapNumber = 0;
    Byte PlayerUnitCount = 0;
    Byte EnemyUnitCount = 0;
};

template <class IO, rtl::RecordOf<TSaveGameHeader> R>
constexpr void Fields(IO& io, R& h) {
    io.Reserved(0, 2);
    io.Field(2, h.GameType);
    io.Field(3, h.Turn);
    io.Reserved(4, 18);
    io.Field(22, h.GroupCount);
    io.Field(23, h.ScenarioNumber);
    io.Field(24, h.NegativePoints);
    io.Reserved(25, 3);
    io.Field(28, h.Difficulty);
    io.Field(29, h.ScenarioIndex);
    io.Reserved(30, 6);
    io.Field(36, h.PlayerNation);
    io.Field(37, h.EnemyNation);
    io.Reserved(38, 2);
    io.Field(40, h.Points);
    io.Field(42, h.EnemyPoints);
    io.Reserved(44, 6);
    io.Field(50, h.MapNumber);
    io.Reserved(52, 1);
    io.Field(53, h.PlayerUnitCount);
    io.Field(54, h.EnemyUnitCount);
    io.Reserved(55, 1);
}

// Record 2: objective progress and scores.
struct TSaveScoreHeader {
    Byte Progress = 0;  // objective 1's
    Word MissionScore = 0;
    Word EnemyForceValue = 0;
};

template <class IO, rtl::RecordOf<TSaveScoreHeader> R>
constexpr void Fields(IO& io, R& s) {
    io.Reserved(0, 3);
    io.Field(3, s.Progress);
    io.Reserved(4, 36);
    io.Field(40, s.MissionScore);
    io.Field(42, s.EnemyForceValue);
    io.Reserved(44, 12);
}

// Records 3..19: twelve bytes of the loss list each, byte j of the run in member Bj. Three of
// them are kept in words whose high byte is 0.
struct TSaveLossChunk {
    Byte B0 = 0, B1 = 0, B2 = 0, B3 = 0;
    Word B4 = 0, B5 = 0, B6 = 0;
    Byte B7 = 0, B8 = 0, B9 = 0, B10 = 0, B11 = 0;
};

template <class IO, rtl::RecordOf<TSaveLossChunk> R>
constexpr void Fields(IO& io, R& c) {
    io.Reserved(0, 2);
    io.Field(2, c.B0);
    io.Field(3, c.B1);
    io.Reserved(4, 18);
    io.Field(22, c.B11);
    io.Field(23, c.B2);
    io.Reserved(24, 5);
    io.Field(29, c.B3);
    io.Reserved(30, 6);
    io.Field(36, c.B7);
    io.Field(37, c.B8);
    io.Reserved(38, 2);
    io.Field(40, c.B4);
    io.Field(42, c.B5);
    io.Reserved(44, 6);
    io.Field(50, c.B6);
    io.Reserved(52, 1);
    io.Field(53, c.B9);
    io.Field(54, c.B10);
    io.Reserved(55, 1);
}

// Record 20: the campaign record's head.
struct TSaveCampaignHeader {
    Word CampaignIndex = 0;
    Byte Number = 0;
    Byte CurrentMission = 0;
    rtl::ShortString<15> Name;
    Word CarriedPoints = 0;
    Word CampaignScore = 0;
    Byte Finished = 0;
    Word Reserved = 0;
};

template <class IO, rtl::RecordOf<TSaveCampaignHeader> R>
constexpr void Fields(IO& io, R& c) {
    io.Field(0, c.CampaignIndex);
    io.Field(2, c.Number);
    io.Field(3, c.CurrentMission);
    io.Reserved(4, 2);
    io.Field(6, c.Name);
    io.Reserved(22, 18);
    io.Field(40, c.CarriedPoints);
    io.Field(42, c.CampaignScore);
    io.Reserved(44, 3);
    io.Field(47, c.Finished);
    io.Reserved(48, 2);
    io.Field(50, c.Reserved);
    io.Reserved(52, 4);
}

// Records 21..36: the campaign's mission slots 1..16.
template <class IO, rtl::RecordOf<TMissionSlot> R>
constexpr void Fields(IO& io, R& s) {
    io.Reserved(0, 2);
    io.Field(2, s.Result);
    io.Reserved(3, 37);
    io.Field(40, s.Score);
    io.Reserved(42, 8);
    io.Field(50, s.MaxScore);
    io.Reserved(52, 4);
}

// Records 37..49: ports 2p + 1 (A) and 2p + 2 (B). A half of a port that does not exist is 0.
struct TSavePortPair {
    Byte KindA = 0;
    Byte KindB = 0;
    Byte OwnerA = 0;
    Word StartOwnerA = 0;
    Word OwnerB = 0;
    Byte StartOwnerB = 0;
    Byte HeldA = 0;
    Byte HeldB = 0;
};

template <class IO, rtl::RecordOf<TSavePortPair> R>
constexpr void Fields(IO& io, R& p) {
    io.Reserved(0, 2);
    io.Field(2, p.KindA);
    io.Field(3, p.KindB);
    io.Reserved(4, 34);
    io.Field(38, p.OwnerA);
    io.Reserved(39, 1);
    io.Field(40, p.StartOwnerA);
    io.Field(42, p.OwnerB);
    io.Field(44, p.StartOwnerB);
    io.Reserved(45, 2);
    io.Field(47, p.HeldA);
    io.Reserved(48, 4);
    io.Field(52, p.HeldB);
    io.Reserved(53, 3);
}

// Records 50..79: entries 0..29 of the last-seen list (entry 0's X is the count) and the
// cell's terrain word with the marker on it.
struct TSaveGhostCell {
    Byte X = 0;
    Byte Y = 0;
    Word Tile = 0;
    Word Cell = 0;
};

template <class IO, rtl::RecordOf<TSaveGhostCell> R>
constexpr void Fields(IO& io, R& g) {
    io.Reserved(0, 2);
    io.Field(2, g.X);
    io.Field(3, g.Y);
    io.Reserved(4, 36);
    io.Field(40, g.Tile);
    io.Field(42, g.Cell);
    io.Reserved(44, 12);
}

// The record after every two-cell ship: its stern cell.
struct TSaveSternRecord {
    Word UnitNumber = 0;  // the ship's number + 100
    Byte X = 0;
    Byte Y = 0;
    Byte Heading = 0;
    Byte VID = 0;
    Byte TIP = 0;
    Word POZADINA = 0;
    Word BMP = 0;
    Word ISPOD = 0;
};

template <class IO, rtl::RecordOf<TSaveSternRecord> R>
constexpr void Fields(IO& io, R& s) {
    io.Field(0, s.UnitNumber);
    io.Field(2, s.X);
    io.Field(3, s.Y);
    io.Field(4, s.Heading);
    io.Reserved(5, 20);
    io.Field(25, s.VID);
    io.Reserved(26, 12);
    io.Field(38, s.TIP);
    io.Reserved(39, 1);
    io.Field(40, s.POZADINA);
    io.Field(42, s.BMP);
    io.Reserved(44, 6);
    io.Field(50, s.ISPOD);
    io.Reserved(52, 4);
}

static_assert(rtl::RecordSize<TSaveGameHeader> == SaveRecSize);
static_assert(rtl::RecordSize<TSaveScoreHeader> == SaveRecSize);
static_assert(rtl::RecordSize<TSaveLossChunk> == SaveRecSize);
static_assert(rtl::RecordSize<TSaveCampaignHeader> == SaveRecSize);
static_assert(rtl::RecordSize<TMissionSlot> == SaveRecSize);
static_assert(rtl::RecordSize<TSavePortPair> == SaveRecSize);
static_assert(rtl::RecordSize<TSaveGhostCell> == SaveRecSize);
static_assert(rtl::RecordSize<TSaveSternRecord> == SaveRecSize);

// A saved game that cannot be read back; what() says why. The state is as it was.
class ESavedGameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The POZADINA to store for unit (a word): NoSavedBackground when the unit does not stand on a
// cell of last-seen entries 1..count with X not 0, or when what it covers is another unit;
// otherwise its POZADINA with the tile part replaced by the entry's Tile (the last matching
// entry), in 16-bit arithmetic.
Word SavedBackground(Word unit);

// The whole file image of the current state.
std::vector<std::uint8_t> SaveGameImage();
// Writes SaveGameImage to path through a temporary file in the same folder, renamed over the
// old file only when complete; an I/O error ("Disk full", ...) leaves the old file as it was.
void WriteSaveGameFile(const std::string& path);
// The name the chosen path is saved under: only the file's own name lower-cased, ".sav"
// appended (also when it already ends in ".sav").
std::string SaveFileName(const std::string& chosen);
// The save dialog's proposal: a campaign's nation prefix, the scenario's name (prefix and name
// at most 33 characters), " T" and GVREME.
std::string DefaultSaveName();

// Reads a saved game into the state and rebuilds the scenario, the map, its ports and zones and
// the coast textures. A file that does not hold what a saved game holds (record count, unit
// numbers and counts, coordinates within the map, classes, speeds, ranges, ports, last-seen
// entries, cell stacks) raises ESavedGameError, a short or missing file rtl::EInOutError; in
// both cases nothing of the state has changed.
void LoadSaveGameImage(const std::vector<std::uint8_t>& image);
void ReadSaveGameFile(const std::string& path);
