#pragma once
// The shipped scenarios set up as the mission introduction sets them up, and made ready for
// headless play as the battle screen's first activation makes them; used by the soak, the
// campaign's memory test and the saved-game fuzz target's seeds (which has no test framework).
#include <cstdint>
#include <string>
#include <vector>

#include "battle/ComputerZones.h"
#include "battle/PortArtillery.h"
#include "battle/Sprites.h"
#include "campaign/MissionSetUp.h"
#include "rtl/RecordFile.h"
#include "state/GameState.h"
#include "state/Records.h"

namespace battletest {

// The records of the scenario database of the game folder gameDir.
inline std::vector<TScenarioRec> ReadScenarioDatabase(const std::string& gameDir) {
    std::vector<TScenarioRec> v;
    const rtl::RecordFile file(gameDir + "/BAZE/SCEN/SCENARIO.FLS", ScenarioRecSize);
    for (std::size_t k = 0; k < file.Count(); ++k) {
        std::uint8_t raw[ScenarioRecSize];
        file.Record(k).Bytes(raw, ScenarioRecSize);
        TScenarioRec r;
        LoadScenarioRec(raw, r);
        v.push_back(r);
    }
    return v;
}

// Sets the mission of record n (rec) up as the introduction does (a campaign: its first
// mission) and places the port artillery. The record number of the mission set up; 0 when the
// campaign's first mission is not in the database or the set-up failed.
inline Integer SetUpShippedMission(const TScenarioRec& rec, Integer n, Byte difficulty) {
    ResetMissionState();
    ResetCampaignState();
    Difficulty = difficulty;
    Integer mission = n;
    if (rec.Kind == 3) {
        GameType = 3;
        CampaignState.Number = static_cast<Byte>(n);
        CampaignState.CampaignIndex = rec.Index;
        CampaignState.CarriedPoints = 0;
        PlayerNation = rec.PlayerNation;
        ScenarioIndex = rec.CampaignMissions[1];
        mission = FindScenarioRecord(ScenarioIndex);
        if (mission == 0) return 0;
    } else {
        GameType = rec.Kind;
    }
    ScenarioNumber = static_cast<Byte>(mission);
    if (!LoadScenarioRecord(static_cast<Byte>(mission))) return 0;
    MapNumber = CurrentScenario.MapNumber;
    PlayerNation = CurrentScenario.PlayerNation;
    EnemyNation = CurrentScenario.EnemyNation;
    ProductionPoints = CurrentScenario.ProductionPoints;
    if (!SetUpMissionForces()) return 0;
    PlacePortArtillery(CurrentScenario.PortGuns, CurrentScenario.PortGunKinds);
    return mission;
}

// What the battle screen's first activation does before the first turn, without the screen.
inline void PrepareHeadlessBattle() {
    GroupList.fill(0);
    BuildZoneSectors();
    BuildRangeMasks();
    ComputerTurnActive = false;
    GMARKobj = 0;
    CommandMode = 1;
    GVREME = 0;
}

}  // namespace battletest
