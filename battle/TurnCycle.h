#pragma once
// The battle turn: the player's phase, in which each own unit acts once and the next one is
// selected near the last, and the turn cycle that follows it (phase banners, clearing of the
// radar coverage, refill of shots, return of the aircraft, fog of war, the computer's phase,
// the end-of-turn objective test and the next turn). Also the view centring of a selection
// and the repair rule behind the REPAIR button.
#include "state/GameState.h"

// Begins a player turn: the turn counter, the acted marks, the first own unit selected, the
// turn summary. Only while the battle screen is the active form and the mission goes on.
void StartPlayerTurn();
// The turn cycle, run when no own unit is left to act.
void EndPlayerPhase();
// Selects the next own unit that has not acted, nearest the last one first; none left ends
// the player's phase. Units off the map are never selected.
void SelectNextUnit();
// Shows GMARKobj, which the caller has just set, as selected at cell (x, y).
void SelectUnitAt(Byte x, Byte y);
// Takes the selection mark and the range highlight off GMARKobj.
void DeselectUnit();
// v limited to 1..MapWidth and 1..MapHeight.
Integer ClampX(Integer v);
Integer ClampY(Integer v);
// The armour points the unit can repair now: 2 or 3 beside an own auxiliary, 2 in an own port,
// else 0.
Byte RepairAmount(Word unit);
// Enables REPAIR only for a damaged own ship that has not acted and can be repaired.
void UpdateRepairButton(Word unit);

// The computer's phase the cycle runs (ComputerTurn). A range error inside it ends the phase:
// the error is shown, the computer's shots are refilled and the cycle goes on.
extern void (*ComputerPhase)();

// The banner texts of the cycle, in the order they are shown.
inline constexpr const char* BannerEndOfPlayerPhase = "END OF PLAYER PHASE";
inline constexpr const char* BannerClearingRadar = "CLEARING RADAR RANGES";
inline constexpr const char* BannerStartOfEnemyPhase = "START OF ENEMY PHASE";
inline constexpr const char* BannerEnemyPhase = "ENEMY PHASE";
inline constexpr const char* BannerEndOfEnemyPhase = "END OF ENEMY PHASE";
