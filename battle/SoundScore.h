#pragma once
// Sound effects by code, the game's busy wait, and scoring events.
#include <string>
#include "state/GameState.h"

// The wave file of a sound code under GameDir + "\EFF\", empty for a code that plays nothing.
// A movement code is the moving unit's class, a firing code 100 + the firing unit's class.
std::string SfxFileName(Byte code);

// Starts the code's sound on the one voice and returns; codes with no file play nothing.
// With GFINALE set, an aircraft or carrier attack (170..189) then waits 500 ms and a
// submarine attack (110..119) 220 ms.
void PlaySfx(Byte code);

// Waits ms - 15 milliseconds, presenting the screen first and dropping the input that comes
// meanwhile; returns at once for ms <= 15. Measured on the monotonic clock, so a wait over
// midnight is as long as any other.
void Delay(Integer ms);
// When set, Delay calls it instead of waiting (benchmarks measure the game without its pauses).
extern void (*DelayHook)(Integer ms);

// Score events: 10 major port taken, 20 minor port taken, 30 computer unit lost (cls),
// 40 player unit lost (cls), 50 escorted ship arrived, 100 end of mission. Any other code
// changes nothing. Then shows ProductionPoints and MissionScore on the battle screen.
void AddScore(Byte event, Byte cls);

