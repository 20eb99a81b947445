#pragma once
// Stored images of the shared records, field by field, little-endian, at their fixed offsets.
// Reserved bytes are written as 0 and skipped when read.
#include <cstddef>
#include <cstdint>
#include "battle/GameState.h"

constexpr std::size_t UnitRecSize = 56;
constexpr std::size_t ObjectiveRecSize = 11;
constexpr std::size_t ScenarioRecSize = 168;

// The unit image of a saved game.
void StoreUnitRec(const TUnitRec& u, std::uint8_t out[UnitRecSize]);
void LoadUnitRec(const std::uint8_t in[UnitRecSize], TUnitRec& u);

// An objective as the scenario record holds it.
void StoreObjectiveRec(const TObjectiveRec& o, std::uint8_t out[ObjectiveRecSize]);
void LoadObjectiveRec(const std::uint8_t in[ObjectiveRecSize], TObjectiveRec& o);

// One record of the scenario database.
void StoreScenarioRec(const TScenarioRec& s, std::uint8_t out[ScenarioRecSize]);
void LoadScenarioRec(const std::uint8_t in[ScenarioRecSize], TScenarioRec& s);
