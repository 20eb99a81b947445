#pragma once
// The stack invariant of the map, shared by the battle tests, the soak and the saved-game
// fuzz target (which has no test framework).
#include <string>

#include "battle/Terrain.h"
#include "state/GameState.h"

namespace battletest {

// The stack invariant of the map: every unit that is alive and on the map can be reached from
// the stack of its cell, and no stack names a unit that is lost or stands elsewhere. Returns
// the faults found, empty when the map is sound.
inline std::string StackProblems() {
    // Stern records (N + 100) keep Alive as the creation left it; only front records count.
    auto front = [](Word n) { return n < PlayerUnitBase + 100 || (n > EnemyUnitBase && n <= EnemyUnitBase + 100); };
    std::string out;
    for (Integer x = 1; x <= MapWidth; ++x)
        for (Integer y = 1; y <= MapHeight; ++y) {
            Word w = GM[x][y];
            for (int depth = 0; IsUnitWord(w); ++depth) {
                const TUnitRec& u = Units[w];
                if (depth > 3 || u.X != x || u.Y != y || (u.Alive == 0 && front(w)))
                    out += "cell " + std::to_string(x) + "," + std::to_string(y) + " names unit " +
                           std::to_string(w) + " at " + std::to_string(u.X) + "," + std::to_string(u.Y) + "; ";
                if (depth > 3) break;
                w = u.POZADINA;
            }
        }
    for (Word n = PlayerUnitBase + 1; n <= 60400; ++n) {
        const TUnitRec& u = Units[n];
        if (u.X == 0 || u.Y == 0) continue;
        if (u.Alive == 0 && front(n)) {
            out += "lost unit " + std::to_string(n) + " still at " + std::to_string(u.X) + "," + std::to_string(u.Y) + "; ";
            continue;
        }
        bool found = false;
        Word w = GM[u.X][u.Y];
        for (int depth = 0; IsUnitWord(w) && depth < 4 && !found; ++depth) {
            found = w == n;
            w = Units[w].POZADINA;
        }
        if (!found) out += "unit " + std::to_string(n) + " not in the stack of " + std::to_string(u.X) + "," +
                           std::to_string(u.Y) + "; ";
    }
    return out;
}

}  // namespace battletest
