#include "battle/TurnCycle.h"

#include <algorithm>
#include <cstdlib>

#include "battle/CellDrawing.h"
#include "battle/ComputerTurn.h"
#include "battle/ComputerZones.h"
#include "battle/FogOfWar.h"
#include "battle/MapViews.h"
#include "battle/MissionRules.h"
#include "battle/PathSearch.h"
#include "battle/Radar.h"
#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "battle/UnitMoves.h"
#include "state/UnitClasses.h"
#include "battle/UnitPanel.h"
#include "rtl/Errors.h"
#include "ui/Application.h"

void (*ComputerPhase)() = ComputerTurn;

namespace {

bool BattleScreenActive() { return Form1 && ui::ActiveForm() == Form1; }
bool IsAircraft(Byte cls) { return CategoryOf(cls) == ClassCategory::Aircraft; }

Word PlayerSlot(Integer i) { return static_cast<Word>(PlayerUnitBase + i); }

// A unit that can still act this turn: alive, not acted, on the map.
bool CanAct(Word unit) {
    const TUnitRec& u = Units[unit];
    return u.Alive == 1 && u.Acted == 0 && u.X != 0 && u.Y != 0;
}

void RedrawUnitCell(Word unit) {
    const TUnitRec& u = Units[unit];
    if (u.X != 0 && u.Y != 0) RedrawMapCell(u.X, u.Y);
}

void ViewFrame() {
    if (Form1 && Form1->SMPBox) DrawViewRectOnMinimap(ViewX, ViewY);
}

// The phase banner: text and colours, a 10 ms wait, then the label painted at once.
void ShowBanner(const char* text, ui::TColor back, ui::TColor fore) {
    if (!Form1 || !Form1->lbENDTURNPORUKA) return;
    ui::TLabel* b = Form1->lbENDTURNPORUKA;
    b->SetCaption(text);
    b->SetColor(back);
    b->Font().Color = fore;
    b->SetVisible(true);
    Delay(10);
    b->Repaint();
}

void HideBanner() {
    if (!Form1 || !Form1->lbENDTURNPORUKA) return;
    Form1->lbENDTURNPORUKA->SetVisible(false);
    Delay(10);
    Form1->Panel1->Repaint();
}

// Player aircraft that moved this turn fly back to the cells their moves began from; every
// one leaves its cell before any lands, and one that lands on a unit stacks on it.
void ReturnAircraft() {
    auto returning = [](const TUnitRec& u) {
        return u.Alive == 1 && IsAircraft(u.TIP) && u.X != 0 && u.X3 != 0 && u.Y3 != 0 &&
               (u.X3 != u.X || u.Y3 != u.Y);
    };
    bool moves[90] = {};
    for (Integer i = 1; i <= PlayerUnitCount && i <= MaxPlayerSlot; ++i) {
        const Word a = PlayerSlot(i);
        TUnitRec& u = Units[a];
        if (!returning(u)) continue;
        moves[i] = true;
        if (Form1 && Form1->SMPBox) UpdateMinimapCells(u.X, u.Y, u.X3, u.Y3);
        LiftUnit(a, u.X, u.Y);
        RedrawMapCell(u.X, u.Y);
    }
    for (Integer i = 1; i <= PlayerUnitCount && i <= MaxPlayerSlot; ++i) {
        if (!moves[i]) continue;
        const Word a = PlayerSlot(i);
        TUnitRec& u = Units[a];
        PushUnit(a, u.X3, u.Y3);
        u.X = u.X3;
        u.Y = u.Y3;
        RedrawMapCell(u.X, u.Y);
    }
}

// The computer's phase; a range error inside it ends the phase, is shown, and the cycle goes
// on with the computer's shots refilled.
void RunComputerPhase() {
    try {
        if (ComputerPhase) ComputerPhase();
    } catch (const rtl::ERangeError& e) {
        for (Integer i = 1; i <= EnemyUnitCount; ++i) {
            TUnitRec& u = Units[EnemyUnitBase + i];
            if (u.X > 0) u.PALJBA = UnitClasses[u.TIP].Fire;
        }
        ComputerTurnActive = false;
        ui::Application().ShowException(e);
    }
}

// Marks unit as selected and shows it (stage 8 of the search, also the turn start).
void TakeSelection(Word unit) {
    BlinkOn = true;
    GMARKobj = unit;
    Units[unit].Marked = 1;
    RedrawUnitCell(unit);
    UpdateRepairButton(unit);
    ShowUnitInfo(unit, true);
    ShowUnitRange(unit, true);
    UpdateBlinkTimer();
}

bool InView(Integer x, Integer y, Integer margin) {
    return ViewX - margin < x && x <= ViewX + ViewColumns + margin && ViewY - margin < y &&
           y <= ViewY + ViewRows + margin;
}

// The unit on top of (x, y) when it is an own unit that can act (a stern stands for its bow).
Word RingCandidate(Integer x, Integer y) {
    if (!InView(x, y, 0) || x > MapWidth || y > MapHeight) return 0;
    Word w = GM[x][y];
    if (!IsPlayerUnit(w)) return 0;
    if (w > PlayerUnitBase + 100) w = static_cast<Word>(w - 100);
    return CanAct(w) ? w : 0;
}

Word RingSearch(Integer X, Integer Y) {
    for (Integer j = 1; j <= 10; ++j) {
        for (Integer x = X - j; x <= X + j; ++x)
            if (Word u = RingCandidate(x, Y - j)) return u;
        for (Integer x = X - j; x <= X + j; ++x)
            if (Word u = RingCandidate(x, Y + j)) return u;
        for (Integer y = Y - j + 1; y <= Y + j - 1; ++y)
            if (Word u = RingCandidate(X - j, y)) return u;
        for (Integer y = Y - j + 1; y <= Y + j - 1; ++y)
            if (Word u = RingCandidate(X + j, y)) return u;
    }
    return 0;
}

// The first unit in slot order that can act and stands inside the view widened by margin;
// a negative margin means anywhere.
Word FirstInSlotOrder(Integer margin) {
    for (Integer i = 1; i <= PlayerUnitCount; ++i) {
        const Word u = PlayerSlot(i);
        if (!CanAct(u)) continue;
        if (margin < 0 || InView(Units[u].X, Units[u].Y, margin)) return u;
    }
    return 0;
}

}  // namespace

void StartPlayerTurn() {
    if (!BattleScreenActive() || MissionOver) return;
    // A result never carries over from an earlier mission.
    if (GVREME == 0) MissionResult = 0;
    GVREME = static_cast<Word>(GVREME + 1);
    const Integer slots = std::min<Integer>(PlayerUnitCount + PlayerPlaneCount, MaxPlayerSlot);
    for (Integer i = 1; i <= slots; ++i) {
        const Word u = PlayerSlot(i);
        if (Units[u].Alive != 1) continue;
        Units[u].Acted = 0;
        RedrawUnitCell(u);
    }
    DrawUnitStrip();

    GMARKobj = 0;
    for (Integer i = 1; i <= PlayerUnitCount && GMARKobj == 0; ++i) {
        const Word u = PlayerSlot(i);
        if (Units[u].Alive == 1 && Units[u].X != 0) GMARKobj = u;
    }
    if (GMARKobj != 0) {
        CentreViewOn(GMARKobj);
        UpdateRepairButton(GMARKobj);
        Units[GMARKobj].Marked = 1;
        RedrawUnitCell(GMARKobj);
        ShowUnitRange(GMARKobj, true);
        ShowUnitInfo(GMARKobj, true);
    }

    if (F70_PORUKA) {
        if (F70_PORUKA->Visible()) F70_PORUKA->Close();
        MessageCode = 1;
        F70_PORUKA->ShowModal();
    }
}

void EndPlayerPhase() {
    Delay(500);
    ShowBanner(BannerEndOfPlayerPhase, ui::clNavy, ui::clYellow);
    if (GFINALE) Delay(1000);
    ShowBanner(BannerClearingRadar, ui::clNavy, ui::clAqua);
    if (GFINALE) Delay(700);
    HideBanner();

    for (Integer i = 1; i <= PlayerUnitCount; ++i) {
        const Word unit = PlayerSlot(i);
        TUnitRec& u = Units[unit];
        if (u.Alive != 1) continue;
        if (u.X != 0) RadarScan(unit, 0);
        u.PALJBA = UnitClasses[u.TIP].Fire;
        u.AttackCode = 0;
        u.PortGunHit = 0;
    }
    ReturnAircraft();
    HideEnemiesEndOfPhase();

    ShowBanner(BannerStartOfEnemyPhase, ui::clRed, ui::clYellow);
    Delay(GFINALE ? 1000 : 800);
    ShowBanner(BannerEnemyPhase, ui::clRed, ui::clBlack);
    RunComputerPhase();
    Delay(400);
    ShowBanner(BannerEndOfEnemyPhase, ui::clRed, ui::clYellow);
    if (GFINALE) Delay(900);
    HideBanner();

    CheckMissionEndOfTurn();
    if (MissionOver) {
        EndMission();
        return;
    }
    StartPlayerTurn();
    if (Form1 && Form1->SMPBox) RedrawMinimap();
    BlinkOn = true;
    UpdateBlinkTimer();
}

void (*SelectNextUnitHook)() = SelectNextUnit;

void SelectNextUnit() {
    if (!BattleScreenActive()) return;
    const Word prev = GMARKobj;
    BlinkOn = false;
    Integer px = 0, py = 0;
    if (prev != 0) {
        TUnitRec& p = Units[prev];
        px = p.X;
        py = p.Y;
        if (p.Alive == 1) {
            p.Marked = 0;
            RedrawUnitCell(prev);
        }
    }

    Word next = RingSearch(px, py);
    if (next == 0) next = FirstInSlotOrder(0);
    for (Integer m = 1; m <= 3 && next == 0; ++m) {
        next = FirstInSlotOrder(m);
        if (next == 0) continue;
        const TUnitRec& u = Units[next];
        ViewFrame();
        if (u.X <= ViewX) ViewX = u.X - 1;
        if (u.X > ViewX + ViewColumns) ViewX = u.X - ViewColumns;
        if (u.Y <= ViewY) ViewY = u.Y - 1;
        if (u.Y > ViewY + ViewRows) ViewY = u.Y - ViewRows;
        RedrawView();
        ViewFrame();
    }
    if (next == 0) {
        next = FirstInSlotOrder(-1);
        if (next != 0) {
            Delay(150);
            CentreViewOn(next);
        }
    }
    if (next == 0) {
        EndPlayerPhase();
        return;
    }
    TakeSelection(next);
}

void SelectUnitAt(Byte x, Byte y) {
    if (GMARKobj == 0) return;
    TUnitRec& u = Units[GMARKobj];
    u.Marked = 1;
    if (u.Acted == 0) ShowUnitRange(GMARKobj, true);
    DrawUnit(GMARKobj);
    PutCellOnView(x, y);
    ShowUnitInfo(GMARKobj, true);
    BlinkOn = true;
    UpdateBlinkTimer();
}

void DeselectUnit() {
    BlinkOn = false;
    UpdateBlinkTimer();
    if (GMARKobj == 0) return;
    ShowUnitRange(GMARKobj, false);
    Units[GMARKobj].Marked = 0;
    RedrawUnitCell(GMARKobj);
}

Integer ClampX(Integer v) { return std::clamp<Integer>(v, 1, MapWidth); }
Integer ClampY(Integer v) { return std::clamp<Integer>(v, 1, MapHeight); }

Byte RepairAmount(Word unit) {
    const TUnitRec& u = Units[unit];
    const bool twoCell = IsTwoCellClass(u.TIP);
    const TUnitRec* stern = twoCell ? &Units[unit + 100] : nullptr;
    for (Integer i = 1; i <= PlayerUnitCount; ++i) {
        const Word n = PlayerSlot(i);
        const TUnitRec& a = Units[n];
        if (n == unit || a.Alive != 1 || a.X == 0 || CategoryOf(a.TIP) != ClassCategory::Auxiliary) continue;
        const Integer dx = a.X - u.X, dy = a.Y - u.Y;
        bool alongside = std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx != 0 || dy != 0);
        if (!alongside && stern && stern->X != 0)
            alongside = std::abs(a.X - stern->X) <= 1 && std::abs(a.Y - stern->Y) <= 1;
        if (!alongside) continue;
        if (a.TIP == 90 || a.TIP == 93) return 2;
        if (a.TIP == 96) return 3;
        return 0;
    }
    for (Integer p = 1; p <= Ports[0].X && p <= 25; ++p) {
        const TPortRec& port = Ports[p];
        if (port.Owner != 1) continue;
        if ((port.X == u.X && port.Y == u.Y) || (stern && port.X == stern->X && port.Y == stern->Y)) return 2;
    }
    return 0;
}

void UpdateRepairButton(Word unit) {
    if (!Form1 || !Form1->BtREPAIR) return;
    Form1->BtREPAIR->SetEnabled(false);
    if (unit == 0) return;
    const TUnitRec& u = Units[unit];
    if (u.Acted == 0 && !IsAircraft(u.TIP) && u.oklop < UnitClasses[u.TIP].Armor && RepairAmount(unit) > 0)
        Form1->BtREPAIR->SetEnabled(true);
}

// ---- The battle screen's set-up ----

void TForm1::FormActivate(ui::TObject*) {
    lbENDTURNPORUKA->SetVisible(false);
    SetWindowState(ui::wsMaximized);
    if (GFINALE) {
        BtPARE->SetVisible(false);
        LbSKOR->SetVisible(false);
        BTinfo->SetVisible(false);
    } else {
        PlaceDeveloperControls();
    }
    CreatePanelBitmaps();
    if (GVREME != 0 && !JustLoaded) return;
    // The battle's set-up; StartPlayerTurn raises GVREME, so a set-up that failed before it
    // runs again at the next showing, not at every activation the error box causes. The
    // corner pieces of a loaded game are redrawn by the next paint, through a flag of their
    // own, so a paint that fails never brings the set-up back.
    if (setUpFailed_) return;
    setUpFailed_ = true;
    DiagonalCornersPending = JustLoaded;
    GroupList.fill(0);
    BuildZoneSectors();
    ComputerTurnActive = false;
    GMARKobj = 0;
    CommandMode = 1;
    btHQ->SetEnabled(true);
    GroupMode = 0;
    BlinkOn = true;
    CreateViewBitmaps();
    BuildRangeMasks();
    BuildSeaTileList();
    LayoutMinimap();
    // Every battle starts in the tactical view, also when the last one ended in the other;
    // the turn summary below already paints the screen.
    sbtSTR->SetCaption("STR");
    btSTAND->SetEnabled(true);
    // No cursor has been over the map of this battle yet (the summary paints the screen).
    lbX->SetCaption("");
    lbY->SetCaption("");
    StartPlayerTurn();
    UpdateBlinkTimer();  // the first unit of the turn blinks once the summary is closed
    sbtSTR->SetCaption("STR");
    sbtSTR->SetEnabled(MapWidth != 18 && MapHeight != 18);
    LBinfo->Clear();
    JustLoaded = false;
    setUpFailed_ = false;
}

// ---- The battle screen's buttons ----

void TForm1::btSTANDClick(ui::TObject*) {
    PlaySfx(253);
    if (AirDeployMode || GMARKobj < PlayerUnitBase || CommandMode != 1 || GroupMode == 1) return;
    TUnitRec& u = Units[GMARKobj];
    if (u.Alive != 1 || u.Acted == 1) return;
    u.X2 = u.X;
    u.Y2 = u.Y;
    ExecuteUnitMove(GMARKobj);
}

void TForm1::BtREPAIRClick(ui::TObject*) {
    if (GroupMode == 1) return;
    TUnitRec& u = Units[GMARKobj];
    Integer n = RepairAmount(GMARKobj);
    const Integer room = UnitClasses[u.TIP].Armor - u.oklop;
    if (room < n) n = room;
    u.oklop = static_cast<Byte>(u.oklop + n);
    InsertEventLine("           repaired for " + std::to_string(n) + " armor");
    InsertEventLine(UnitClasses[u.TIP].Code.str() + " " + TrimmedName(GMARKobj));
    ShowUnitInfo(GMARKobj, true);
    BtREPAIR->SetEnabled(false);
    ShowUnitRange(GMARKobj, false);
    u.Acted = 1;
    DrawUnitStrip();
    CheckMissionEnd();
    if (MissionOver) {
        EndMission();
        return;
    }
    if (GroupMode == 0 && GMARKobj < PlayerUnitBase + 90) SelectNextUnit();
}

void TForm1::btHQClick(ui::TObject*) {
    PlaySfx(253);
    PlaySfx(251);
    if (ShowHeadquartersHook) ShowHeadquartersHook();
}
