/*
 * Ties each stored field of a unit, objective, placement and scenario to its byte offset. The
 * record type R is a template parameter so that one list serves a const record being stored and a
 * writable one being loaded. The scenario list takes in whole objectives and placements, whose own
 * lists give the offsets inside them. Changing an offset changes both directions at once, but
 * files already written keep the old layout.
 */
#pragma once
// Stored images of the shared records, little-endian, at their fixed offsets. Each layout is
// one field list (rtl/RecordFields.h) that the writer and the reader both run; reserved bytes
// are written as 0 and skipped when read.
#include <cstddef>
#include <cstdint>
#include "rtl/RecordFields.h"
#include "state/GameState.h"

constexpr std::size_t UnitRecSize = 56;
constexpr std::size_t ObjectiveRecSize = 11;
constexpr std::size_t ScenarioRecSize = 168;

// The unit image of a saved game.
template <class IO, rtl::RecordOf<TUnitRec> R>
constexpr void Fields(IO& io, R& u) {
    // A Word takes two bytes, so the next field starts at 2.
    io.Field(0, u.UnitNumber);
    io.Field(2, u.X);
    io.Field(3, u.Y);
    io.Field(4, u.Heading);
    io.Field(5, u.CornerStyle);
    // A string takes a length byte plus its full capacity: 1 + 15 = 16 bytes, so the next field
    // starts at 22.
    io.Field(6, u.IME);
    io.Field(22, u.STANJE);
    io.Field(23, u.X2);
    io.Field(24, u.Y2);
    io.Field(25, u.VID);
    // Bytes 26 and 27 have no field in TUnitRec; naming them here keeps the list free of gaps.
    io.Reserved(26, 2);
    io.Field(28, u.X3);
    io.Field(29, u.Y3);
    io.Field(30, u.ZONA);
    io.Field(31, u.SEKTOR);
    io.Field(32, u.SINA);
    io.Field(33, u.GRUPA);
    io.Field(34, u.Speed);
    io.Field(35, u.Range);
    io.Field(36, u.oklop);
    io.Field(37, u.PALJBA);
    io.Field(38, u.TIP);
    io.Reserved(39, 1);
    io.Field(40, u.POZADINA);
    io.Field(42, u.BMP);
    io.Reserved(44, 2);
    io.Field(46, u.Marked);
    io.Field(47, u.Acted);
    io.Field(48, u.SweepCount);
    io.Reserved(49, 1);
    io.Field(50, u.ISPOD);
    io.Field(52, u.Alive);
    io.Field(53, u.AttackCode);
    io.Field(54, u.PortGunHit);
    // The last byte, 55, brings the image to 56.
    io.Reserved(55, 1);
}

// An objective as the scenario record holds it.
template <class IO, rtl::RecordOf<TObjectiveRec> R>
constexpr void Fields(IO& io, R& o) {
    // These offsets count from the start of the objective, not of the scenario record around it.
    io.Field(0, o.Type);
    io.Field(1, o.MajorVictory);
    io.Field(2, o.Victory);
    io.Field(3, o.MinorVictory);
    io.Reserved(4, 1);
    io.Field(5, o.Class);
    io.Field(6, o.Count);
    io.Field(7, o.Port);
    io.Field(8, o.Progress);
    io.Reserved(9, 1);
    io.Field(10, o.TurnLimit);
}

// One fixed placement of the scenario record: class, column, row.
template <class IO, rtl::RecordOf<TPlacement> R>
constexpr void Fields(IO& io, R& p) {
    io.Field(0, p.Class);
    io.Field(1, p.X);
    io.Field(2, p.Y);
}

// One record of the scenario database.
template <class IO, rtl::RecordOf<TScenarioRec> R>
constexpr void Fields(IO& io, R& s) {
    io.Field(0, s.RecordNo);
    io.Field(2, s.Index);
    io.Field(3, s.Kind);
    // 1 + 25 bytes from 4 end at 29; Text1 then takes 1 + 10 bytes, 30 to 40.
    io.Field(4, s.Name);
    io.Field(30, s.Text1);
    io.Field(41, s.PlayerNation);
    io.Field(42, s.EnemyNation);
    io.Field(43, s.Text2);
    io.Field(54, s.CampaignMissions);  // slots 1..16 at 54..69
    io.Reserved(70, 2);
    io.Field(72, s.MapNumber);
    io.Field(74, s.TileSet);
    io.Reserved(75, 1);
    io.Field(76, s.MapCheck);
    io.Field(78, s.GoalCheck);
    io.Field(80, s.ProductionPoints);
    io.Field(82, s.PortGuns);
    io.Field(84, s.PortGunKinds);
    io.Reserved(85, 2);
    io.Field(87, s.PortAttackPeriod);
    io.Field(88, s.Restriction);
    io.Field(89, s.MoveGroupsToPorts);
    // Eleven bytes, 90 to 100, so the second objective starts at 101. Its TurnLimit, at 10 inside
    // the objective, lands on byte 111.
    io.Field(90, s.Objective1);
    io.Field(101, s.Objective2);
    io.Field(112, s.ShipName1);
    io.Field(128, s.ShipName2);
    io.Field(144, s.ShipClass1);
    io.Field(145, s.ShipClass2);
    io.Field(146, s.ClassRangeA);
    io.Field(147, s.ClassRangeB);
    // Three bytes each, so the second placement starts at 151.
    io.Field(148, s.Placements);  // six placements at 148..165
    io.Field(166, s.PlacementHeading);
    io.Reserved(167, 1);
}

// A list whose size no longer fits its constant stops the build. Two fields of equal size that
// change places keep the total, so such a mistake passes these checks.
static_assert(rtl::RecordSize<TUnitRec> == UnitRecSize);
static_assert(rtl::RecordSize<TObjectiveRec> == ObjectiveRecSize);
static_assert(rtl::RecordSize<TScenarioRec> == ScenarioRecSize);

// An array parameter is really a pointer, so the compiler does not check the buffer's length: the
// caller must supply at least the stated number of bytes.
void StoreUnitRec(const TUnitRec& u, std::uint8_t out[UnitRecSize]);
void LoadUnitRec(const std::uint8_t in[UnitRecSize], TUnitRec& u);
void StoreObjectiveRec(const TObjectiveRec& o, std::uint8_t out[ObjectiveRecSize]);
void LoadObjectiveRec(const std::uint8_t in[ObjectiveRecSize], TObjectiveRec& o);
void StoreScenarioRec(const TScenarioRec& s, std::uint8_t out[ScenarioRecSize]);
void LoadScenarioRec(const std::uint8_t in[ScenarioRecSize], TScenarioRec& s);
