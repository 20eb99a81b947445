/*
 * Builds a mission in two stages that share CurrentScenario, Objectives and the unit tables. The
 * first reads one scenario record and fits objective 1 to Difficulty. The second,
 * SetUpMissionForces, loads the map, turns the force list into numbered units of both sides, then
 * groups, places, bases and names them. The scenario must be loaded first, because its Index
 * selects the force blocks and its ship classes and tile set are used at the end. An error while
 * the forces are made empties the units, groups, ports and map before it is passed on.
 */
#include "campaign/MissionSetUp.h"

#include <algorithm>

#include "battle/ComputerGroups.h"
#include "battle/MapFiles.h"
#include "state/Records.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "state/UnitClasses.h"
#include "campaign/InitialDeployment.h"
#include "campaign/UnitCreation.h"
#include "rtl/Errors.h"
#include "rtl/RecordFile.h"
#include "rtl/TextFile.h"

Word UpgradeBudget = 0;

namespace {

constexpr Integer ForceEntries = 20;
constexpr Integer PlayerSlots = MaxPlayerSlot;
constexpr Integer ComputerSlots = 100;

std::string ScenarioFile() { return GameDir + "/BAZE/SCEN/" + "SCENARIO.FLS"; }

// The sum is formed as an Integer and clamped before it is narrowed: 254 + 3 gives 255, and 1 - 2
// gives 0.
Byte Plus(Byte v, Integer d) { return static_cast<Byte>(std::clamp<Integer>(v + d, 0, 255)); }

// A class a force list may name: one of the unit classes of a fleet (not port artillery).
bool IsFleetClass(Integer cls) { return cls >= 1 && cls <= 99 && !UnitClasses[cls].Name.empty(); }

// The 80 group values of the block with the key; all 0 when the file has no such block.
void ReadForceBlock(Integer key, rtl::CheckedArray<Byte, 1, 4 * ForceEntries>& values) {
    // Clearing first lets a missing block look like twenty entries of class 0, which create no
    // units.
    values.fill(0);
    rtl::TextFile f(GameDir + "\\BAZE\\TAKT.TXT");
    while (!f.SeekEof()) {
        const Integer first = f.ReadInt();
        f.ReadLn();
        if (first != key) continue;
        for (Integer i = 0; i <= 4 * ForceEntries; ++i) {
            // A number at the end of the file would read as 0: a block cut short is refused.
            if (f.SeekEof()) throw rtl::EInOutError(rtl::IoCode::ReadBeyondEnd);
            const Byte v = f.ReadByte();
            if (i > 0) values[i] = v;
        }
        f.ReadLn();
        break;
    }
    f.Close();
}

// Takes every unit of both sides off the map and out of the groups, and empties the map.
void AbandonSetUp() {
    // The counts are cleared together with the records, so loops that run up to a side's unit
    // count find nothing.
    for (TUnitRec& u : Units) u = TUnitRec{};
    for (Byte g = 1; g <= 20; ++g) {
        TGroupRec& r = Groups[g];
        r.Sector = r.Zone = r.PrevZone = 0;
        r.SectorKind = ' ';
        r.T = 0;
        r.ShipCount = 0;
        r.BRODOVI.fill(0);
    }
    PlayerUnitCount = EnemyUnitCount = GroupCount = 0;
    EnemyForceValue = 0;
    Ports.fill(TPortRec{});
    ZoneCount = 0;
    PortCellCount = 0;
    ClearMapGrids();
}

}  // namespace

void AdjustObjectiveToDifficulty(TObjectiveRec& goal, Byte difficulty) {
    // Byte arithmetic that stops at 0 and 255 instead of wrapping round; a turn limit that was
    // set stays at least 1.
    const bool thresholds = goal.Type == 1 || goal.Type == 3 || goal.Type == 5;
    const bool turnLimit = goal.Type == 2 || goal.Type == 4;
    // Difficulty 2 matches neither branch and leaves the objective as the scenario gives it.
    if (difficulty == 1) {
        if (thresholds) {
            goal.MajorVictory = Plus(goal.MajorVictory, 2);
            goal.Victory = Plus(goal.Victory, 2);
            goal.MinorVictory = Plus(goal.MinorVictory, 2);
        }
        if (turnLimit) goal.TurnLimit = Plus(goal.TurnLimit, 3);
    } else if (difficulty == 3) {
        // Thresholds of 5, 8 and 10 become 4, 6 and 8 here; at difficulty 1 they would become 7,
        // 10 and 12.
        if (thresholds) {
            goal.MajorVictory = Plus(goal.MajorVictory, -1);
            goal.Victory = Plus(goal.Victory, -2);
            goal.MinorVictory = Plus(goal.MinorVictory, -2);
        }
        // A limit of 2 would fall to 0 and is lifted to 1, while a limit of 0 is left alone.
        if (turnLimit && goal.TurnLimit != 0) goal.TurnLimit = std::max<Byte>(Plus(goal.TurnLimit, -2), 1);
    }
}

bool LoadScenarioRecord(Byte recordNo) {
    if (recordNo == 0) {
        SetUpMessageHook("SCENARIO NOT FOUND");
        return false;
    }
    TScenarioRec r;
    {
        const rtl::RecordFile file(ScenarioFile(), ScenarioRecSize);
        // Record numbers count from 1 and file positions from 0. Reading goes into a local record,
        // so an error here leaves CurrentScenario untouched.
        rtl::ByteReader in = file.Record(recordNo - 1u);
        std::uint8_t raw[ScenarioRecSize];
        in.Bytes(raw, ScenarioRecSize);
        LoadScenarioRec(raw, r);
    }
    TScenarioRec& s = CurrentScenario;
    s.Index = r.Index;
    s.Name = r.Name;
    s.Text1 = r.Text1;
    s.Text2 = r.Text2;
    s.MapNumber = r.MapNumber;
    s.TileSet = r.TileSet;
    s.PlayerNation = r.PlayerNation;
    s.EnemyNation = r.EnemyNation;
    s.MapCheck = r.MapCheck;
    s.GoalCheck = r.GoalCheck;
    s.ProductionPoints = r.ProductionPoints;
    s.PortGuns = r.PortGuns;
    s.PortGunKinds = r.PortGunKinds;
    s.PortAttackPeriod = r.PortAttackPeriod;
    s.Restriction = r.Restriction;
    s.MoveGroupsToPorts = r.MoveGroupsToPorts;
    s.ShipName1 = r.ShipName1;
    s.ShipName2 = r.ShipName2;
    s.ShipClass1 = r.ShipClass1;
    s.ShipClass2 = r.ShipClass2;
    s.ClassRangeA = r.ClassRangeA;
    s.ClassRangeB = r.ClassRangeB;
    s.PlacementHeading = r.PlacementHeading;
    s.Placements = r.Placements;
    Objectives[1] = r.Objective1;
    Objectives[2] = r.Objective2;
    // The objectives were just copied afresh from the file, so loading a scenario twice does not
    // adjust them twice. Difficulty must already hold its final value.
    AdjustObjectiveToDifficulty(Objectives[1], Difficulty);
    return true;
}

Word FindScenarioRecord(Byte id) {
    const rtl::RecordFile file(ScenarioFile(), ScenarioRecSize);
    for (std::size_t k = 0; k < file.Count(); ++k) {
        rtl::ByteReader in = file.Record(k);
        std::uint8_t raw[ScenarioRecSize];
        in.Bytes(raw, ScenarioRecSize);
        TScenarioRec r;
        LoadScenarioRec(raw, r);
        // The result is the number stored in the record, not the position k. The 0 returned when
        // nothing matches is the value LoadScenarioRecord refuses.
        if (r.Index == id) return r.RecordNo;
    }
    return 0;
}

Byte UpgradeEnemyClass(Byte cls) {
    // The running budget decides which classes may rise: at 60, class 20 may become 30 and class
    // 13 may become 16, but class 53 stays until the budget exceeds 70.
    const Word b = UpgradeBudget;
    if (b <= 30) return cls;
    bool candidate = false;
    if (b <= 50) candidate = cls == 20;
    else if (b <= 70) candidate = cls == 13 || cls == 20 || cls == 43;
    else if (b <= 90) candidate = cls == 13 || cls == 20 || cls == 43 || cls == 53 || cls == 80;
    else if (b <= 5000)
        candidate = cls == 13 || cls == 20 || cls == 43 || cls == 53 || cls == 63 || cls == 73 || cls == 80 ||
                    cls == 83;
    if (!candidate) return cls;
    const Byte upgraded = cls == 20 ? 30 : static_cast<Byte>(cls + 3);
    // When objective 1 is to eliminate units of the class the upgrade would give, the class stays,
    // so upgrading adds no further targets.
    if (Objectives[1].Type == 3 && upgraded == Objectives[1].Class) return cls;
    // The budget shrinks with each upgrade, so the entries handled earlier affect what later ones
    // can become.
    UpgradeBudget = static_cast<Word>(b - (UnitClasses[upgraded].Price - UnitClasses[cls].Price));
    return upgraded;
}

void CreateForcesFromTakt(Byte id, Byte side) {
    const bool upgrading = side == 1 && GameType == 3 && GVREME == 0;
    if (upgrading) UpgradeBudget = CampaignState.CarriedPoints;
    rtl::CheckedArray<Byte, 1, 4 * ForceEntries> values;
    ReadForceBlock(id + side, values);

    // The whole block is checked before the first unit is made.
    const Integer slots = side == 0 ? PlayerSlots : ComputerSlots;
    Integer total = 0;
    for (Integer g = 1; g <= ForceEntries; ++g) {
        // Entry g fills values 4g - 3 to 4g; entry 2, for example, is values 5 to 8.
        const Byte cls1 = values[4 * g - 3], count1 = values[4 * g - 2];
        const Byte cls2 = values[4 * g - 1], count2 = values[4 * g];
        if (cls1 == 0) continue;
        // A class is judged only when its count is above 0, since a count of 0 creates no unit of
        // it.
        if ((count1 > 0 && !IsFleetClass(cls1)) || (count2 > 0 && !IsFleetClass(cls2))) throw rtl::ERangeError();
        total += count1 + count2;
    }
    if (total > slots) throw rtl::ERangeError();

    if (side == 1) GroupCount = 0;
    const Word base = side == 0 ? PlayerUnitBase : EnemyUnitBase;
    // The counter is raised before each use, so the units are numbered without gaps from base + 1,
    // and its distance from base at the end is the side's unit count.
    Word counter = base;
    for (Byte g = 1; g <= ForceEntries; ++g) {
        Byte cls = values[4 * g - 3];
        const Byte count1 = values[4 * g - 2];
        const Byte cls2 = values[4 * g - 1], count2 = values[4 * g];
        if (cls == 0) continue;
        if (side == 1) ++GroupCount;
        // The class is replaced before the loop below, so all count1 units of the entry share the
        // result; cls2 is not upgraded.
        if (upgrading && (cls == 80 || cls == 83)) cls = UpgradeEnemyClass(cls);
        for (Integer k = 0; k < count1; ++k) CreateUnit(++counter, cls, g);
        for (Integer k = 0; k < count2; ++k) CreateUnit(++counter, cls2, g);
    }
    (side == 0 ? PlayerUnitCount : EnemyUnitCount) = static_cast<Byte>(counter - base);
}

void NameScenarioShips() {
    const std::pair<Byte, const rtl::ShortString<15>*> ships[2] = {
        {CurrentScenario.ShipClass1, &CurrentScenario.ShipName1},
        {CurrentScenario.ShipClass2, &CurrentScenario.ShipName2},
    };
    for (const auto& [value, name] : ships) {
        if (value == 0) continue;
        // A value of 113 means class 13 of the computer, and 13 means class 13 of the player.
        const bool computer = value > 100;
        const Byte cls = computer ? static_cast<Byte>(value - 100) : value;
        const Word base = computer ? EnemyUnitBase : PlayerUnitBase;
        const Byte count = computer ? EnemyUnitCount : PlayerUnitCount;
        for (Word u = base + 1; u <= base + count; ++u)
            if (Units[u].TIP == cls) {
                Units[u].IME = *name;
                // Stopping at the first match gives the name to a single unit; if no unit has the
                // class, nothing is named.
                break;
            }
    }
}

bool SetUpMissionForces() {
    // Other game types return true with the map and units unchanged.
    if (GameType < 1 || GameType > 3) return true;
    MissionResult = 0;
    ClearMapGrids();
    if (!LoadMapFile(MapNumber)) {
        AbandonSetUp();
        return false;
    }
    // Both sides' units must exist before the groups are set up, the fixed placements look for
    // player units, and the naming searches the finished unit lists.
    try {
        CreateForcesFromTakt(CurrentScenario.Index, 0);
        CreateForcesFromTakt(CurrentScenario.Index, 1);
        InitComputerGroups();
        PlaceFixedUnits();
        ScatterUnits();
        MoveEnemyGroupsToPorts();
        BasePlanes();
        NameScenarioShips();
        LoadCoastTextures(CurrentScenario.TileSet);
    } catch (...) {
        // The cleanup runs for any exception, and the rethrow hands the caller the original error.
        AbandonSetUp();
        throw;
    }
    return true;
}
