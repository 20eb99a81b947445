/*
 * Defines the global state and puts it back to its start values in two steps. ResetMissionState
 * empties the map, units, groups, lists and selection but leaves the zones, the scenario record
 * and the campaign record alone. ResetCampaignState then clears the campaign record and points and
 * sets the default difficulty. GameType must be set before the mission reset, which reads it and
 * does not change it.
 */
#include "state/GameState.h"

// The index is the unit number itself, so a unit number taken from a map word or a list needs no
// conversion.
rtl::CheckedArray<TUnitRec, 60001, 60400> Units;
rtl::CheckedGrid<Word, 1, 100, 1, 100> GM;
rtl::CheckedGrid<Word, 1, 100, 1, 100> GpM;
rtl::CheckedArray<TPortRec, 0, 25> Ports;
rtl::CheckedArray<TObjectiveRec, 1, 2> Objectives;
rtl::CheckedArray<TLossEntry, 0, 101> LossList;
rtl::CheckedArray<TGhostEntry, 0, 29> GhostList;
TCampaignRec CampaignState;
TScenarioRec CurrentScenario;
rtl::CheckedArray<TZoneRec, 1, 26> Zones;
rtl::CheckedArray<TGroupRec, 1, 20> Groups;
rtl::CheckedArray<Word, 0, 20> AODSTREL;
rtl::CheckedArray<Word, 0, 30> AGONIC;

// The grids hold 100 by 100 cells; these two say how many of them are in use.
Integer MapWidth = 96;
Integer MapHeight = 96;

std::string GameDir;
Byte GameType = 0;
Byte PlayerNation = 0;
Byte EnemyNation = 0;
Byte Difficulty = 0;
Integer ProductionPoints = 0;
Word EnemyProductionPoints = 0;
Word MissionScore = 0;
Byte MissionResult = 0;
Boolean MissionOver = false;
Word GVREME = 0;
Byte ScenarioNumber = 0;
Byte ScenarioIndex = 0;
Word MapNumber = 0;
Byte MapFileW = 0;
Byte MapFileH = 0;
Integer ViewX = 0;
Integer ViewY = 0;
Word GMARKobj = 0;
Byte CommandMode = 0;
Byte GroupMode = 0;
Boolean BandActive = false;
rtl::CheckedArray<Word, 0, 49> GroupList;
Word HoverEnemy = 0;
Byte PlayerUnitCount = 0;
Byte EnemyUnitCount = 0;
Byte PlayerPlaneCount = 0;
Byte GroupCount = 0;
Byte ZoneCount = 0;
Byte PortCellCount = 0;
Boolean AirDeployMode = false;
Byte PlanesToDeploy = 0;
Word DeployPlane = 0;
Byte MiniMapScale = 0;
Byte MiniMapLeft = 0;
Byte MiniMapTop = 0;
Boolean RangeCircleOn = false;
Byte MessageCode = 0;
Word EnemyForceValue = 0;
Boolean JustLoaded = false;
Boolean MissionSetUpDone = false;
Boolean LoadedIntroPending = false;
Boolean FogOfWar = false;
Boolean GFINALE = false;
rtl::ShortString<15> VersionText;
rtl::ShortString<3> VersionSuffix;
Byte BuildNumber = 0;
Boolean QuickHelpOn = false;
double FontScale = 0.0;
Boolean BlinkOn = false;
Boolean ComputerTurnActive = false;
Byte FleetScreenMode = 0;
Byte ScoreTableShown = 0;
Boolean SplashShown = false;
Boolean GraphicsLoaded = false;

void ResetMissionState() {
    GM.fill(0);
    GpM.fill(0);

    // Blank records have Alive 0, so no slot counts as in play until it is filled again.
    Units.fill(TUnitRec{});

    for (Integer g = 1; g <= 20; ++g) {
        // Cleared field by field, because assigning a blank TGroupRec would also wipe the two
        // fields that carry over.
        TGroupRec& grp = Groups[g];
        grp.Number = static_cast<Byte>(g);
        grp.Sector = 0;
        grp.SectorZone = 0;
        grp.Zone = 0;
        grp.PrevZone = 0;
        grp.SectorKind = ' ';
        grp.T = 0;
        grp.ShipCount = 0;
        grp.BRODOVI.fill(0);
        // TimeInZone and ZoneChangeMode carry over.
    }

    MapWidth = 96;
    MapHeight = 96;
    MapFileW = 0;
    MapFileH = 0;
    ViewX = 0;
    ViewY = 0;

    GMARKobj = 0;
    BandActive = false;
    // This also clears the member count in [0].
    GroupList.fill(0);
    PlayerUnitCount = 0;
    EnemyUnitCount = 0;
    GroupCount = 0;
    MiniMapScale = 0;
    MiniMapLeft = 0;
    MiniMapTop = 0;
    PlayerPlaneCount = 0;
    PlanesToDeploy = 0;
    AirDeployMode = false;
    DeployPlane = 0;

    GVREME = 0;
    // With GameType 3 the nation chosen earlier stays; with 1 or 2 it must be chosen again.
    if (GameType != 3) PlayerNation = 0;  // a campaign keeps its nation
    EnemyNation = 0;
    CommandMode = 0;
    GroupMode = 0;
    HoverEnemy = 0;
    ZoneCount = 0;
    MapNumber = 0;
    ScenarioNumber = 0;
    ScenarioIndex = 0;
    PortCellCount = 0;
    JustLoaded = false;
    MissionSetUpDone = false;
    EnemyForceValue = 0;
    MessageCode = 0;
    RangeCircleOn = false;
    MissionScore = 0;

    // The turn limit stays until the next set-up copies a new one.
    for (TObjectiveRec& o : Objectives) {
        // Taken out before the record is overwritten: a limit of 30 is still 30 afterwards, while
        // type, victory values and progress are 0.
        const Byte limit = o.TurnLimit;
        o = TObjectiveRec{};
        o.TurnLimit = limit;
    }

    // Entry 0 of each of these three arrays carries the count, so blanking the entries also makes
    // the lists empty.
    LossList.fill(TLossEntry{});
    GhostList.fill(TGhostEntry{});
    Ports.fill(TPortRec{});
}

// Unlike the mission reset, this clears PlayerNation whatever GameType is, so a campaign's nation
// has to be set after this call.
void ResetCampaignState() {
    Difficulty = 2;

    ProductionPoints = 0;
    MissionScore = 0;
    EnemyProductionPoints = 0;
    MissionResult = 0;
    PlayerNation = 0;

    CampaignState.Number = 0;
    CampaignState.CampaignIndex = 0;
    CampaignState.Name.clear();
    CampaignState.CarriedPoints = 0;
    CampaignState.CampaignScore = 0;
    CampaignState.CurrentMission = 0;
    CampaignState.Reserved = 0;
    CampaignState.Finished = 0;
    // All 16 slots are cleared, not just those the last campaign used.
    for (TMissionSlot& slot : CampaignState.Missions) {
        slot.Result = 0;
        slot.MaxScore = 0;
        slot.Score = 0;
    }
}

std::string AboutVersionText() {
    // to_string takes the Byte as an integer, so a build number of 3 gives the digit "3" and not a
    // control character.
    return VersionText.str() + VersionSuffix.str() + std::to_string(BuildNumber);
}
