#pragma once
// The scripted player of the long headless battles: each own unit moves toward the nearest
// enemy it sees (or to a random cell nearby, or stands), fires at the first contact it can see
// in the fire wait, and buys units when it has the points, through the purchase screen's own
// routines. Its draws are its own, apart from the game's generator.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/AirDeploy.h"
#include "battle/ContactsFire.h"
#include "battle/FogOfWar.h"
#include "battle/Radar.h"
#include "battle/UnitMoves.h"
#include "campaign/InitialDeployment.h"
#include "campaign/U05_KUPI.h"
#include "state/GameState.h"
#include "state/UnitClasses.h"
#include "sys/Headless.h"
#include "sys/Sys.h"

namespace battletest {

struct ScriptedPlayer {
    std::uint32_t seed = 1;
    Integer shots = 0;
    Integer bought = 0;

    Integer Next(Integer n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<Integer>((seed >> 8) % static_cast<std::uint32_t>(n));
    }

    // The idle hook of the fire wait: one shot at the first contact it can see, as a right
    // click would fire it; with none it gives up its shots.
    void Shoot() {
        if (CommandMode != 2) return;
        const Word shooter = GMARKobj;
        for (Word i = 1; i <= AODSTREL[0]; ++i) {
            const Word c = AODSTREL[i];
            if (c != 0 && Units[c].Alive && Units[c].X != 0 && Units[c].VID == 1 && CanSee(shooter, c)) {
                FireShot(shooter, c);
                ++shots;
                CommandMode = 1;
                sys::Wake();
                return;
            }
        }
        Units[shooter].PALJBA = 0;
        CommandMode = 1;
        sys::Wake();
    }

    // One player phase; after each action check() is called and its text, when not empty,
    // ends the phase and is returned.
    template <class Check>
    std::string Phase(Check check) {
        for (Integer i = 1; i <= PlayerUnitCount && i <= MaxPlayerSlot && !MissionOver; ++i) {
            const Word u = static_cast<Word>(PlayerUnitBase + i);
            TUnitRec& p = Units[u];
            if (p.Alive != 1 || p.X == 0 || p.Acted) continue;
            Integer tx = p.X, ty = p.Y;
            Integer best = 1 << 30;
            for (Integer n = 1; n <= EnemyUnitCount; ++n) {
                const TUnitRec& e = Units[EnemyUnitBase + n];
                if (!e.Alive || e.X == 0 || e.VID != 1) continue;
                const Integer d = (e.X - p.X) * (e.X - p.X) + (e.Y - p.Y) * (e.Y - p.Y);
                if (d < best) {
                    best = d;
                    tx = e.X;
                    ty = e.Y;
                }
            }
            if (best == 1 << 30 && Next(5) != 0) {
                tx = std::clamp<Integer>(p.X + Next(2 * p.Speed + 1) - p.Speed, 1, MapWidth);
                ty = std::clamp<Integer>(p.Y + Next(2 * p.Speed + 1) - p.Speed, 1, MapHeight);
            }
            p.X2 = static_cast<Byte>(tx);
            p.Y2 = static_cast<Byte>(ty);
            GMARKobj = u;
            ExecuteUnitMove(u);
            std::string problem = check();
            if (!problem.empty()) return "after the move of unit " + std::to_string(u) + ": " + problem;
        }
        return "";
    }

    // A visit to the purchase screen: up to `most` units of classes drawn from those on sale,
    // each bought with the screen's checks (a refusal changes nothing), then made by FINISH.
    // Bought aircraft are based at an own port as the set-up bases them (placing them by
    // clicks is the battle screen's). The units made.
    std::vector<Word> Buy(Integer most) {
        ClearPurchase();
        Integer taken = 0;
        for (Integer k = 0; k < 4 * most && taken < most; ++k) {
            const Integer before = ProductionPoints;
            BuyOrSell(RowToClass(static_cast<Byte>(1 + Next(33))), true);
            if (ProductionPoints != before) ++taken;
        }
        std::vector<bool> alive(MaxPlayerSlot + 1);
        for (Integer i = 1; i <= MaxPlayerSlot; ++i) alive[i] = Units[PlayerUnitBase + i].Alive == 1;
        CreatePurchasedUnits();
        std::vector<Word> made;
        Byte ordinal = 0;
        for (Integer i = 1; i <= MaxPlayerSlot; ++i) {
            const Word u = static_cast<Word>(PlayerUnitBase + i);
            if (Units[u].TIP >= 80 && Units[u].TIP <= 89 && Units[u].Alive == 1) ++ordinal;
            if (alive[i] || Units[u].Alive != 1) continue;
            made.push_back(u);
            if (IsWaitingPlane(u)) BasePlaneAtRandomPort(u, ordinal);
        }
        AirDeployMode = false;
        bought += static_cast<Integer>(made.size());
        return made;
    }

    // The cycle's own work between the phases, without its banners and pauses.
    static void EndOfPhase() {
        for (Integer i = 1; i <= PlayerUnitCount && i <= MaxPlayerSlot; ++i) {
            TUnitRec& p = Units[PlayerUnitBase + i];
            if (p.Alive != 1) continue;
            if (p.X != 0) RadarScan(static_cast<Word>(PlayerUnitBase + i), 0);
            p.PALJBA = UnitClasses[p.TIP].Fire;
            p.AttackCode = 0;
            p.PortGunHit = 0;
        }
        HideEnemiesEndOfPhase();
    }

    static bool PlayerLeft() {
        for (Integer i = 1; i <= PlayerUnitCount && i <= MaxPlayerSlot; ++i)
            if (Units[PlayerUnitBase + i].Alive == 1 && Units[PlayerUnitBase + i].X != 0) return true;
        return false;
    }
};

}  // namespace battletest
