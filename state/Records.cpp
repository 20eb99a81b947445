/*
 * Turns units, objectives and scenario records into fixed-size byte images and back; each function
 * only hands its record to the shared store or load routine, which follows the field lists in
 * Records.h.
 */
#include "state/Records.h"

void StoreUnitRec(const TUnitRec& u, std::uint8_t out[UnitRecSize]) { rtl::StoreRecord(u, out); }
void LoadUnitRec(const std::uint8_t in[UnitRecSize], TUnitRec& u) { rtl::LoadRecord(in, u); }

void StoreObjectiveRec(const TObjectiveRec& o, std::uint8_t out[ObjectiveRecSize]) { rtl::StoreRecord(o, out); }
void LoadObjectiveRec(const std::uint8_t in[ObjectiveRecSize], TObjectiveRec& o) { rtl::LoadRecord(in, o); }

void StoreScenarioRec(const TScenarioRec& s, std::uint8_t out[ScenarioRecSize]) { rtl::StoreRecord(s, out); }
void LoadScenarioRec(const std::uint8_t in[ScenarioRecSize], TScenarioRec& s) { rtl::LoadRecord(in, s); }
