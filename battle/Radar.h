#pragma once
// Radar scans: after its move a unit looks at the cells inside its range mask, lists the
// opponents it can detect in AODSTREL and, for the player, raises the radar coverage (the sea
// shade) of every scanned cell; the clearing scan at the end of the player's phase puts that
// coverage back to level 0. CanSee answers whether one unit can detect another.
//
// Coverage levels: 0 none, 1 surface radar, 2 sonar, 3 air search, 4 sonar and air search.
// The level is the tens digit of the terrain word at the bottom of the cell's stack.
#include "state/GameState.h"

// Scans around unit. A player unit with mode 1 marks coverage and collects contacts, with
// mode 0 clears coverage and collects nothing; a computer unit collects contacts in either
// mode and never touches coverage. A computer aircraft scans around (X3, Y3). Sets CommandMode
// to 1 first; a unit that is not alive does nothing more.
void RadarScan(Word unit, Byte mode);
// Appends target to AODSTREL when observer, the scanning unit, can detect it; sideFlag 0: the
// observer is the player's, 1: the computer's. A stern record is listed as its ship, each
// ship once; contacts beyond the list's 20 are ignored. Used by RadarScan.
void AddContact(Word observer, Word target, Byte sideFlag);
// Raise (MarkCoverage) or clear (ClearCoverage) the coverage of cell (x, y), whose GM word is w,
// as seen by observer, and compose the cell in CellBitmap. Used by RadarScan.
void MarkCoverage(Integer x, Integer y, Word w, Word observer);
void ClearCoverage(Integer x, Integer y, Word w, Word observer);
// True when observer can detect target by class and target's own cell lies inside the
// observer's range mask around the observer's own cell.
Boolean CanSee(Word observer, Word target);
