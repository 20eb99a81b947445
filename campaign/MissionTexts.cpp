/*
 * Turns the objectives and the purchase restriction into display text, reading Objectives,
 * CurrentScenario and the unit class names without changing them.
 */
#include "campaign/MissionTexts.h"

#include "battle/MapFiles.h"
#include "state/UnitClasses.h"

namespace {
// The class name with an "s" for more than one.
std::string Counted(Byte count, Byte cls) {
    // A count of 1 keeps the bare class name; 0 or 3 adds the "s".
    return std::to_string(count) + " " + UnitClasses[cls].Name.str() + (count == 1 ? "" : "s");
}
}  // namespace

std::string ObjectiveText(Byte n) {
    const TObjectiveRec& g = Objectives[n];
    const std::string turns = std::to_string(g.TurnLimit);
    switch (g.Type) {
        case 1: return "Conquer all enemy major ports";
        case 2: return "Defend your major ports for " + turns + " turns";
        case 3: return "Eliminate " + std::to_string(g.Count) + " enemy " +
                       UnitClasses[g.Class].Name.str() + (g.Count == 1 ? "" : "s");
        // The number of ships to escort is taken from Victory, whereas the elimination text above
        // uses Count.
        case 4: return "Escort your " + Counted(g.Victory, g.Class) + " to the Port " +
                       GetPortName(g.Port) + " in " + turns + " turns";
        case 5: return "Destroy all enemy units.";
        case 6: return "Destroy as many as possible enemy transporters in " + turns + " turns";
        default: return "";
    }
}

std::array<std::string, 2> RestrictionTexts(Byte code) {
    std::array<std::string, 2> t;
    switch (code) {
        case 0: t = {"None", ""}; break;
        case 1: t = {"Our factories are under attack:", "No purchases in this mission."}; break;
        case 2: t = {"Storm ocean:", "Submarines can not operate."}; break;
        case 3: t = {"No airfields on islands:", "Planes can not operate."}; break;
        case 4: t = {"Bad weather:", "Carriers and planes can not operate"}; break;
        // An unknown code leaves both lines empty.
        default: break;
    }
    // This comes after the switch and replaces both lines, so a free hunt scenario shows this
    // notice instead of the restriction's text.
    if (CurrentScenario.Name.str().find("FREE HUNT") != std::string::npos)
        t = {"", "MAJOR VICTORY DISABLED IN FREE HUNT MISSIONS"};
    return t;
}
