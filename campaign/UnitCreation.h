#pragma once
// Unit creation and naming: every unit a mission starts with or the player buys is made by
// CreateUnit from the class table, put at its nation's home corner (aircraft stay off the map
// until they are based) and given a name from its nation's name list.
//
// Name lists GameDir + "\BAZE\IME\F30_NUSA.TXT" (nation 1), "F30_NGER.TXT" (2),
// "F30_NBRI.TXT" (3), "F30_NJAP.TXT" (4), read line by line:
//   cccc                                      a header: 4 characters holding a class number
//   ccccNAME1...........NAME2..........  ...  2 to 4 name lines: the class again in 4
//                                             characters, then five names of 16 characters
// A block holds the 10 names of its first two name lines, 15 when the third line's first 4
// characters hold the class, 20 when the fourth line's do. Four lines are always read after
// the header. Blanks at either end of a name do not count when names are compared.
#include <cstdint>
#include <string>

#include "state/GameState.h"
#include "rtl/CheckedArray.h"

// Tells the player about a unit the set-up could not place, or a scenario it could not find;
// ui::ShowMessage (a message box) unless a test replaces it.
extern void (*SetUpMessageHook)(const std::string& text);

// Fills record unit as a new unit of class cls in computer group group (0 for bought units),
// puts it at its nation's home corner unless it is an aircraft or already has a cell, and
// names it in a death match, mission or campaign. A computer unit's price is added to
// EnemyForceValue. A unit for which no home cell is free stays off the map (X = 0) and the
// player is told.
void CreateUnit(Word unit, Byte cls, Byte group);

// The record part of CreateUnit: class values, picture row, visibility (player units seen,
// computer units hidden), Alive, group, marks and destination cleared, the price counted.
void FillUnitFromClass(Word unit, Byte cls, Byte group);

// Puts the unit (and the stern of a two-cell ship) into the 6 x 6 block of its nation's home
// zone, else of the partner nation's, else of the partner's moved four columns inwards.
// False, with the unit left off the map, when none of the three blocks has room.
bool PlaceAtHomeCorner(Word unit);

// Puts record unit on top of cell (x, y) facing heading; a stern record takes its bow's class
// and the picture row after the bow's. The selected unit's reach highlight is hidden meanwhile.
void PutOnMap(Word unit, Byte x, Byte y, Byte heading);

// Gives the unit a name of its nation's list that no alive unit of its side bears; "M-" and a
// number when every name of the list is taken. A missing list raises "File not found", a list
// without a block for the unit's class or with a line that does not begin with a class number
// an error naming it.
void NameUnit(Word unit);

// The class whose block of the name list names units of class cls.
Byte NameClassOf(Byte cls);

// One block of a name list.
struct TNameBlock {
    Integer Count = 0;  // 10, 15 or 20
    rtl::CheckedArray<std::string, 1, 20> Names;  // as read: 16 characters, blanks included
};
// Reads the block of class nameClass from nation's name list (errors as NameUnit).
void ReadNameBlock(Byte nation, Byte nameClass, TNameBlock& block);

// A free sea cell: on the map, no unit on it, and no land.
bool IsFreeSeaCell(Integer x, Integer y);

// Bounds a draw that re-seeds the generator from the clock before every try:
//   TClockDraws draws;
//   while (draws.Reseed()) { ...draw...; if (good) break; }
// Reseed re-seeds and is true while the draw may go on. A clock that has not moved since the
// last re-seed repeats the last draw, so after StillLimit such re-seeds in a row (or TotalLimit
// in all) it is false and the caller takes its fallback.
class TClockDraws {
public:
    static constexpr Integer StillLimit = 32;
    static constexpr Integer TotalLimit = 2000;
    bool Reseed();
    bool Exhausted() const { return exhausted_; }

private:
    std::uint32_t last_ = 0;
    Integer still_ = 0;
    Integer total_ = 0;
    bool exhausted_ = false;
};
