/*
 * Decides when a battle is over and how well it went, then closes it. CheckMissionEnd and
 * CheckMissionEndOfTurn both clear MissionOver and judge Objectives[1] by its Type, the first
 * mainly for goals reached, the second mainly for turn limits, and leave the verdict in
 * MissionOver and MissionResult. EndMission reads that result to carry a campaign on or finish it,
 * then closes the battle form and hands over to the end-of-mission hook.
 */
#include "battle/MissionRules.h"

#include "battle/SoundScore.h"
#include "battle/U1_GLAVNI.h"

// Each hook is tested before its call. A mission id of 0 means the campaign has no next mission,
// which is also the answer when this hook is not set.
Byte (*CampaignMissionIdHook)(Byte campaign, Byte slot) = nullptr;
void (*RecordCampaignMissionHook)() = nullptr;
void (*ShowEndOfMissionHook)() = nullptr;

namespace {

bool AnyPlayerUnitAlive() {
    for (Integer i = 1; i <= PlayerUnitCount; ++i)
        if (Units[PlayerUnitBase + i].Alive == 1) return true;
    return false;
}

bool AnyComputerUnitAlive() {
    for (Integer i = 1; i <= EnemyUnitCount; ++i)
        if (Units[EnemyUnitBase + i].Alive == 1) return true;
    return false;
}

// Every live unit of the side (slots base + 1 .. base + count) has acted.
bool AllActed(Word base, Integer count) {
    for (Integer i = 1; i <= count; ++i) {
        const TUnitRec& u = Units[base + i];
        if (u.Alive == 1 && u.Acted != 1) return false;
    }
    return true;
}

bool EscortLeft(Byte cls) {
    for (Integer i = 1; i <= PlayerUnitCount; ++i) {
        const TUnitRec& u = Units[PlayerUnitBase + i];
        if (u.Alive == 1 && u.TIP == cls) return true;
    }
    return false;
}

// Types 1, 3 and 5: the earlier the objective is reached, the better the result.
void ResultByTurn() {
    const TObjectiveRec& o = Objectives[1];
    // Later tests overwrite earlier ones, which needs MajorVictory <= Victory <= MinorVictory:
    // with limits 10, 20 and 30, turn 15 gives 2. Past the last limit MissionResult stays as it
    // was.
    if (GVREME <= o.MinorVictory) MissionResult = 1;
    if (GVREME <= o.Victory) MissionResult = 2;
    if (GVREME <= o.MajorVictory) MissionResult = 3;
}

// Types 2 and 4: the more ports held or ships escorted, the better.
void ResultByCount(Integer c) {
    const TObjectiveRec& o = Objectives[1];
    // Here the thresholds must rise: with 2, 4 and 6 a count of 5 gives 2, and a count of 1 leaves
    // MissionResult unchanged.
    if (c >= o.MinorVictory) MissionResult = 1;
    if (c >= o.Victory) MissionResult = 2;
    if (c >= o.MajorVictory) MissionResult = 3;
}

Integer ComputerLossesOf(Byte cls) {
    Integer n = 0;
    // Entry 0 is the header: its Class holds the number of entries, and the scan stops at 101
    // whatever it says.
    for (Integer i = 1; i <= LossList[0].Class && i <= 101; ++i)
        if (LossList[i].Side == 2 && LossList[i].Class == cls) ++n;
    return n;
}

Integer PortsHeld(Byte kind, Byte owner) {
    Integer n = 0;
    for (Integer p = 1; p <= Ports[0].X && p <= 25; ++p)
        if (Ports[p].Kind == kind && Ports[p].Owner == owner) ++n;
    return n;
}

bool EscortOver() {
    const TObjectiveRec& o = Objectives[1];
    return (GVREME == o.TurnLimit && AllActed(PlayerUnitBase, PlayerUnitCount)) || !EscortLeft(o.Class);
}

}  // namespace

void CheckMissionEnd() {
    MissionOver = false;
    if (MissionResult == 100) {
        MissionOver = true;
        return;
    }
    if (!AnyPlayerUnitAlive()) {
        MissionOver = true;
        // No return follows, so the objective is still judged: if the last player unit is lost
        // with the objective met, the graded result can replace this 0.
        MissionResult = 0;
    }
    const TObjectiveRec& o = Objectives[1];
    // Type 2 has no case here; ports held are counted only by CheckMissionEndOfTurn.
    switch (o.Type) {
        case 1:
            if (PortsHeld(1, 2) == 0) {
                MissionOver = true;
                ResultByTurn();
            }
            break;
        case 3:
            if (ComputerLossesOf(o.Class) >= o.Count) {
                MissionOver = true;
                ResultByTurn();
            }
            break;
        case 4:
            if (EscortOver()) {
                MissionOver = true;
                ResultByCount(o.Progress);
            }
            break;
        case 5:
            if (!AnyComputerUnitAlive()) {
                MissionOver = true;
                ResultByTurn();
            }
            break;
        default:
            break;
    }
}

void CheckMissionEndOfTurn() {
    MissionOver = false;
    if (!AnyPlayerUnitAlive()) {
        MissionOver = true;
        MissionResult = 0;
        return;
    }
    const TObjectiveRec& o = Objectives[1];
    switch (o.Type) {
        case 1:
        case 3:
            // The objective itself is not tested here: with MinorVictory 30, reaching this check
            // on turn 30 is a loss.
            if (GVREME == o.MinorVictory) {
                MissionOver = true;
                MissionResult = 0;
            }
            break;
        case 2:
            // At or after the limit: a computer unit left without an action in the phase at the
            // limit only puts the end off to the next turn.
            if (GVREME >= o.TurnLimit && AllActed(EnemyUnitBase, EnemyUnitCount)) {
                MissionOver = true;
                ResultByCount(PortsHeld(1, 1));
            }
            break;
        case 4:
            if (EscortOver()) {
                MissionOver = true;
                // ResultByCount writes nothing for a count below MinorVictory, so the 0 must be
                // set first.
                MissionResult = 0;
                ResultByCount(o.Progress);
            }
            break;
        case 5:
            if (GVREME >= o.MinorVictory) {
                MissionOver = true;
                MissionResult = AnyComputerUnitAlive() ? 0 : 1;
            }
            break;
        default:
            break;
    }
}

void EndMission() {
    AddScore(100, 0);
    if (GameType == 3) {
        if (MissionResult == 0 || MissionResult == 100) {
            CampaignState.Finished = 1;
        } else {
            const Byte next = CampaignMissionIdHook
                                  ? CampaignMissionIdHook(static_cast<Byte>(CampaignState.CampaignIndex),
                                                          static_cast<Byte>(CampaignState.CurrentMission + 1))
                                  : 0;
            // Winning the last mission finishes the campaign, yet the next line still records that
            // mission.
            if (next == 0) CampaignState.Finished = 1;
            if (MissionResult >= 1 && MissionResult <= 3 && RecordCampaignMissionHook) RecordCampaignMissionHook();
        }
    }
    if (Form1) {
        if (Form1->LBinfo) Form1->LBinfo->Clear();
        Form1->Hide();
        Form1->Close();
    }
    // With this hook set the state is left as it is, since the return skips both resets below.
    if (ShowEndOfMissionHook) {
        ShowEndOfMissionHook();
        return;
    }
    // No end-of-mission screen to leave: the game goes back to the main menu with the state
    // that screen's leaving would give, so the next game starts from a clean battle.
    ResetMissionState();
    ResetCampaignState();
}
