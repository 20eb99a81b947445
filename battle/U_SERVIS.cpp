/*
 * Turns the game state into four sets of text lines for a debugging window. A paint calls
 * ServiceLines, which runs four fillers, one per list, and the result replaces the contents of the
 * list boxes. The fillers read the global records directly and write nothing back. Counts taken
 * from the state are capped before they drive a loop, so one that is too large shortens the
 * listing instead of running past an array.
 */
#include "battle/U_SERVIS.h"

#include <algorithm>

#include "state/GameState.h"
#include "state/UnitClasses.h"
#include "ui/StdCtrls.h"

TFservis* Fservis = nullptr;

namespace {

std::string N(long long v) { return std::to_string(v); }

// A character field as the list shows it: a NUL character shows nothing.
std::string C(Char c) { return c == 0 ? std::string() : std::string(1, c); }

// The class's shots per turn; a code outside the class table has none.
long long FireOf(Byte cls) { return cls <= 150 ? UnitClasses[cls].Fire : 0; }

// The fixed lists index from 1 up to their declared ends; a count beyond that stops there.
Integer Upto(Integer count, Integer last) { return std::min(count, last); }

void GameLines(std::vector<std::string>& lb) {
    lb.push_back("TIP IGRE: " + N(GameType));
    lb.push_back(N(ScenarioNumber) + "BROJ SCENARIJA KOJI SE IGRA");
    lb.push_back(N(CampaignState.Number) + " BROJ KAMPANJE KOJA SE IGRAD");
    lb.push_back(N(CampaignState.CampaignIndex) + " IDX KAPMANJE NPR 201");
    lb.push_back(N(CampaignState.CurrentMission) + " TRENUTNI BROJ SCENARIJA U KAMPANJI");
    lb.push_back(N(ScenarioIndex) + " IDX SCEN NPR 101");
    lb.push_back("OBJ60201 " + N(Units[60201].X));
    lb.push_back(" ");
    lb.push_back("GVREME " + N(GVREME));
    lb.push_back("GMARKobj " + N(GMARKobj));
    lb.push_back("G MOD IGRE " + N(CommandMode));
    lb.push_back("G MOD GRUPNI " + N(GroupMode));
    lb.push_back("PARE JA " + N(ProductionPoints));
    lb.push_back("PARE PC " + N(EnemyProductionPoints));
    lb.push_back("BrBROD " + N(PlayerUnitCount));
    lb.push_back("BrAVION " + N(PlayerPlaneCount));
    lb.push_back("Br PC BROD " + N(EnemyUnitCount));
    lb.push_back("NO ZONA " + N(ZoneCount));
    lb.push_back("TIP IGRE " + N(GameType));
    lb.push_back("BB MAPE " + N(MapNumber));
    lb.push_back("BR SCEN " + N(ScenarioNumber));
    // The groups appear twice: first number and zone as a quick survey, then the fuller record.
    // Both loops share the capped count, so a GroupCount of 25 lists 20 groups and 0 lists none.
    const Integer groups = Upto(GroupCount, 20);
    for (Integer g = 1; g <= groups; ++g) {
        lb.push_back(" ");
        lb.push_back("GRUPA BR " + N(Groups[g].Number));
        lb.push_back("  ZONA GRUPE " + N(Groups[g].Zone));
    }
    for (Integer g = 1; g <= groups; ++g) {
        const TGroupRec& r = Groups[g];
        lb.push_back("GRUPA BR " + N(r.Number));
        lb.push_back("SEKTOR GRUPE " + N(r.Sector));
        lb.push_back("  ZONA GRUPE " + N(r.Zone));
        lb.push_back("TIP SEKTORA GRUPE " + C(r.SectorKind));
        lb.push_back("T" + N(r.T));
        lb.push_back("T U ZONI " + N(r.TimeInZone));
        lb.push_back("BrBRODOVA U GR " + N(r.ShipCount));
        // The four BRODOVI entries are printed whatever ShipCount says, so unused ones show too.
        for (Integer k = 1; k <= 4; ++k) lb.push_back("  BRODOVI " + N(r.BRODOVI[k]));
    }
    for (int i = 0; i < 3; ++i) lb.push_back(" ");
}

void PlayerLines(std::vector<std::string>& lb) {
    lb.push_back(" GNOBROD " + N(PlayerUnitCount));
    lb.push_back(" GNOAVION " + N(PlayerPlaneCount));
    // These two arrays are printed over their whole index range, unused entries included; the
    // bounds 20 and 30 must not exceed the declared sizes.
    for (Integer i = 1; i <= 20; ++i) lb.push_back("AODSTREL " + N(AODSTREL[i]));
    for (Integer i = 1; i <= 30; ++i) lb.push_back("AGONIC " + N(AGONIC[i]));
    // Both counts together cover one unbroken run of slots: 12 and 5 give 17 blocks, from
    // PlayerUnitBase + 1 to PlayerUnitBase + 17. Slot PlayerUnitBase itself is not listed.
    const Integer count = Upto(PlayerUnitCount + PlayerPlaneCount, 400);
    for (Integer i = 1; i <= count; ++i) {
        const Word n = static_cast<Word>(PlayerUnitBase + i);
        const TUnitRec& u = Units[n];
        lb.push_back(" ");
        lb.push_back("       OBJ " + N(n));
        lb.push_back(" ZONA " + N(u.ZONA));
        lb.push_back(" TIP " + N(u.TIP));
        lb.push_back(" IME " + u.IME.str());
        lb.push_back("X " + N(u.X));
        lb.push_back("Y " + N(u.Y));
        lb.push_back("POZADINA " + N(u.POZADINA));
        lb.push_back("ISPOD " + N(u.ISPOD));
        lb.push_back("X2 " + N(u.X2));
        lb.push_back("Y2 " + N(u.Y2));
        lb.push_back("  X3 " + N(u.X3));
        lb.push_back("  Y3 " + N(u.Y3));
        lb.push_back("TIP " + N(u.TIP));
        lb.push_back("VID " + N(u.VID));
        lb.push_back("PALJBA " + N(u.PALJBA));
        // This figure comes from the class table by TIP, while PALJBA above is the unit's own
        // field, so the two can be compared.
        lb.push_back("FIRE PO DEF. " + N(FireOf(u.TIP)));
        lb.push_back("BMP " + N(u.BMP));
        lb.push_back("oklop " + N(u.oklop));
    }
}

// The first lines of a unit's block in LB3: number, name, cells and class; the computer's
// blocks indent all but the X3 line by two blanks, the reserved slots' none.
void UnitHeadLines(std::vector<std::string>& lb, Word n, const std::string& pad) {
    const TUnitRec& u = Units[n];
    lb.push_back("BROD " + N(n));
    lb.push_back(u.IME.str());
    lb.push_back(pad + "X " + N(u.X) + "   Y " + N(u.Y));
    lb.push_back(pad + "POZADINA " + N(u.POZADINA));
    lb.push_back(pad + "X2 " + N(u.X2) + "   Y2 " + N(u.Y2));
    lb.push_back("X3 " + N(u.X3) + "   Y3 " + N(u.Y3));
    lb.push_back(pad + "NPOZADINA " + N(u.POZADINA));
    lb.push_back(pad + "TIP " + N(u.TIP));
    lb.push_back(pad + "VID " + N(u.VID));
}

void EnemyLines(std::vector<std::string>& lb) {
    // The computer has 100 slots; the stern of slot i is slot i + 100.
    const Integer count = Upto(EnemyUnitCount, 100);
    // The first pass is a short survey of position, group and state, the second prints full blocks
    // for the same slots. The cap at 100 also keeps the stern slots from being listed as units of
    // their own.
    for (Integer i = 1; i <= count; ++i) {
        const Word n = static_cast<Word>(EnemyUnitBase + i);
        const TUnitRec& u = Units[n];
        lb.push_back("BROD " + N(n));
        lb.push_back("   X " + N(u.X) + "  Y " + N(u.Y));
        lb.push_back("    GRUPA " + N(u.GRUPA));
        lb.push_back("    ZONA " + N(u.ZONA));
        lb.push_back("    STANJE " + N(u.STANJE));
    }
    for (Integer i = 1; i <= count; ++i) {
        const Word n = static_cast<Word>(EnemyUnitBase + i);
        const TUnitRec& u = Units[n];
        UnitHeadLines(lb, n, "  ");
        lb.push_back("  PALJBA " + N(u.PALJBA));
        lb.push_back("  FIRE PO DEF. " + N(FireOf(u.TIP)));
        // The stern has its own record and so its own VID. Slot EnemyUnitBase + 3 has its stern at
        // EnemyUnitBase + 103; a one-cell class has none, and the line is left out.
        if (IsTwoCellClass(u.TIP)) lb.push_back("  VID2 " + N(Units[n + 100].VID));
        lb.push_back("  GRUPA " + N(u.GRUPA));
        lb.push_back("  SEKTOR " + N(u.SEKTOR));
        lb.push_back("  SINA " + N(u.SINA));
        lb.push_back("  ZONA " + N(u.ZONA));
        lb.push_back("  STANJE " + N(u.STANJE));
        lb.push_back(" ");
    }
    // The player's reserved slots.
    for (Word n = 60091; n <= 60099; ++n) UnitHeadLines(lb, n, "");
}

void ZoneLines(std::vector<std::string>& lb) {
    // Patrol zones are 5 .. 4 + ZoneCount of the 26 zone records.
    const Integer last = Upto(4 + ZoneCount, 26);
    // With ZoneCount 3 the last zone is 7, so 5, 6 and 7 are listed; with 0 it is 4 and neither
    // loop runs. The cap takes effect above 22 zones.
    for (Integer z = 5; z <= last; ++z) {
        lb.push_back("ZONA BR:" + N(z));
        lb.push_back("LUKA ZONE :" + N(Zones[z].Port));
    }
    for (Integer z = 5; z <= last; ++z) {
        const TZoneRec& zone = Zones[z];
        lb.push_back("------------- ");
        lb.push_back("ZONA " + N(z));
        // Sectors are limited by the zone's own count, while the three lanes of a sector are
        // printed without any count.
        const Integer sectors = Upto(zone.SectorCount, 30);
        for (Integer s = 1; s <= sectors; ++s) {
            const TSectorRec& sec = zone.Sectors[s];
            lb.push_back(" ");
            lb.push_back("SEKTOR/TIP " + N(s) + C(sec.Kind));
            lb.push_back("   VELICINA" + N(sec.VELICINA));
            for (Integer l = 1; l <= 3; ++l) {
                const TLaneRec& lane = sec.Lanes[l];
                // A lane is measured along X in a sector of kind H and along Y otherwise. Both end
                // cells count: 12 to 18 gives 18 - 12 + 1 = 7, and a lane whose ends are all zero
                // shows 1.
                const Integer length = sec.Kind == 'H' ? lane.EKS1X - lane.EKS0X + 1 : lane.EKS1Y - lane.EKS0Y + 1;
                lb.push_back("    SINA " + N(l));
                lb.push_back("    FU   " + N(lane.FU));
                lb.push_back("    EKS0X " + N(lane.EKS0X) + " EKS0Y " + N(lane.EKS0Y));
                lb.push_back("    EKS1X " + N(lane.EKS1X) + " EKS1Y " + N(lane.EKS1Y));
                lb.push_back("     L RASPONA " + N(length));
                lb.push_back("     TIP SH " + N(lane.Quality));
            }
        }
    }
}

}  // namespace

// Each filler appends to a vector that starts empty, and the result is returned by value, so the
// text can be had without a window. The members bear the names of the list boxes they go to.
TServiceLines ServiceLines() {
    TServiceLines lines;
    GameLines(lines.LB);
    PlayerLines(lines.LB2);
    EnemyLines(lines.LB3);
    ZoneLines(lines.LB4);
    return lines;
}

// FormPaint uses the four list pointers without a null test, so each has to be bound here.
void TFservis::DeclareMembers(ui::FormBinder& b) {
    b.Component("LB", LB);
    b.Component("LB2", LB2);
    b.Component("LB3", LB3);
    b.Component("LB4", LB4);
    b.Handler("FormPaint", &TFservis::FormPaint);
}

// Every paint empties the four lists and fills them again from the state; each list keeps its
// scroll position.
void TFservis::FormPaint(ui::TObject*) {
    // The text is gathered in full before the first list changes, so the four lists describe one
    // and the same state.
    const TServiceLines lines = ServiceLines();
    LB->Items().Assign(lines.LB);
    LB2->Items().Assign(lines.LB2);
    LB3->Items().Assign(lines.LB3);
    LB4->Items().Assign(lines.LB4);
}
