/*
 * Turns sound codes into wave files and plays them, provides the timed wait, and keeps the
 * production points and mission score. PlaySfx looks the code up with SfxFileName and, with
 * GFINALE set, pauses through Delay, so DelayHook governs those pauses too. AddScore applies the
 * small events itself and hands the end of a mission to ScoreMissionEnd, which reads
 * MissionResult, GVREME and Objectives[1]; these must be final before event 100 is sent.
 */
#include "battle/SoundScore.h"

#include <algorithm>

#include "battle/U1_GLAVNI.h"
#include "state/UnitClasses.h"
#include "rtl/Round.h"
#include "sys/Sys.h"
#include "ui/Application.h"
#include "ui/StdCtrls.h"

std::string SfxFileName(Byte code) {
    // The ranges leave gaps on purpose of the final return: 0, 1, 100, 101, 131..139, 210..249,
    // 251, 252 and 255 match no line and give an empty name, which PlaySfx takes as silence.
    if (code >= 2 && code <= 9) return "SIR10.WAV";
    if (code >= 10 && code <= 19) return "SIR_SON.WAV";
    if (code >= 20 && code <= 49) return "SIR10.WAV";
    if (code >= 50 && code <= 59) return "SIR20.WAV";
    if (code >= 60 && code <= 79) return "SIR30.WAV";
    if (code >= 80 && code <= 89) return "SIR_AV.WAV";
    if (code >= 90 && code <= 99) return "SIR10.WAV";
    if (code >= 102 && code <= 109) return "BUM_FRCO.WAV";
    if (code >= 110 && code <= 119) return "BUM_SUB.WAV";
    if (code >= 120 && code <= 130) return "BUM_FRCO.WAV";
    if (code >= 140 && code <= 149) return "BUM_DE.WAV";
    if (code >= 150 && code <= 159) return "BUM_CR.WAV";
    if (code >= 160 && code <= 169) return "BUM_BB.WAV";
    if (code >= 170 && code <= 189) return "BUM_AV.WAV";
    if (code >= 190 && code <= 199) return "BUM_FRCO.WAV";
    if (code >= 200 && code <= 209) return "BUM_ART.WAV";
    if (code == 250) return "POTOP.WAV";
    if (code == 253 || code == 254) return "1CLICK.wav";
    return {};
}

void PlaySfx(Byte code) {
    if (code == 251 || code == 252) return;  // the headquarters window's codes
    const std::string file = SfxFileName(code);
    // A missing wave file is not reported: the battle goes on in silence.
    if (!file.empty()) sys::PlayWave(GameDir + "\\EFF\\" + file);
    if (GFINALE) {
        // The attack sound is heard before the next picture of the sequence.
        if (code >= 170 && code <= 189) Delay(500);
        else if (code >= 110 && code <= 119) Delay(220);
    }
}

void (*DelayHook)(Integer ms) = nullptr;

void Delay(Integer ms) {
    // The hook gets the full ms and is asked before the short-wait test, so it also sees waits of
    // 15 ms or less.
    if (DelayHook) {
        DelayHook(ms);
        return;
    }
    // Keeps the subtraction below from going negative, which as unsigned would become an enormous
    // wait. Delay(500) asks for 485 ms, Delay(10) for none.
    if (ms <= 15) return;
    ui::Delay(static_cast<unsigned>(ms - 15));
}

namespace {

// Turns left to the threshold the result was won by; 0 for a defeat, an abort or an
// objective without turn thresholds.
Integer RemainingTurns() {
    const TObjectiveRec& o = Objectives[1];
    const bool won = MissionResult >= 1 && MissionResult <= 3;
    // Starting from the current turn makes the difference 0 whenever no branch below picks a
    // threshold. With Type 1, result 2, Victory 20 and GVREME 14, the answer is 6.
    Integer limit = GVREME;  // no turns left
    if (o.Type == 1 || o.Type == 3 || o.Type == 5) {
        if (MissionResult == 1) limit = o.MinorVictory;
        else if (MissionResult == 2) limit = o.Victory;
        else if (MissionResult == 3) limit = o.MajorVictory;
    } else if ((o.Type == 2 || o.Type == 4) && won) {
        limit = o.TurnLimit;
    }
    return std::max<Integer>(0, limit - static_cast<Integer>(GVREME));
}

void ScoreMissionEnd() {
    const Integer r = RemainingTurns();
    Integer score = MissionScore;
    if (MissionResult == 1) score += 100;
    else if (MissionResult == 2) score += 300;
    else if (MissionResult == 3) score += 500;
    // Each turn left is worth 25 points when the first objective's MajorVictory is below 47,
    // otherwise 1. From a score of 100, result 2 with 6 turns left gives 100 + 300 + 150 = 550.
    score += Objectives[1].MajorVictory < 47 ? r * 25 : r;
    if (Difficulty == 1) {
        // Subtracts only when 50 points are there, since the Word result would otherwise wrap
        // round: 550 becomes 500, but 40 stays 40.
        if (static_cast<Word>(score) >= 50) score = static_cast<Word>(score) - 50;
    } else if (Difficulty == 3) {
        score += 50;
    }
    MissionScore = static_cast<Word>(score);
}

}  // namespace

void AddScore(Byte event, Byte cls) {
    switch (event) {
        case 10:
            ProductionPoints += 30;
            break;
        case 20:
            ProductionPoints += 15;
            MissionScore = static_cast<Word>(MissionScore + 8);
            break;
        case 30: {
            const Integer price = UnitClasses[cls].Price;
            // A lost computer unit priced 250 brings 35 production points and, unless the
            // objective is of Type 5, 25 score points.
            ProductionPoints += static_cast<Integer>(rtl::RoundDiv(price * 14, 100));
            if (Objectives[1].Type != 5)
                MissionScore = static_cast<Word>(MissionScore + rtl::RoundDiv(price, 10));
            break;
        }
        case 40:
            ProductionPoints -= static_cast<Integer>(rtl::RoundDiv(UnitClasses[cls].Price * 14, 100));
            break;
        case 50:
            ProductionPoints += 20;
            break;
        case 100:
            ScoreMissionEnd();
            break;
        default:
            break;
    }
    if (Form1) {
        Form1->LBpare->SetCaption("PP:" + std::to_string(ProductionPoints));
        Form1->LbSKOR->SetCaption("BOD:" + std::to_string(MissionScore));
    }
}
