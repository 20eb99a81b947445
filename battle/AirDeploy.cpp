#include "battle/AirDeploy.h"

#include <string>

#include "battle/PortCapture.h"
#include "battle/Sprites.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "rtl/Round.h"
#include "state/UnitClasses.h"

namespace {
constexpr int RowPitch = 23;   // TileSize div 2 + 2
constexpr int RowHeight = 21;  // TileSize div 2
constexpr int StatusTop = 230;  // the status line with the picked plane, below the page's rows
constexpr int StatusBottom = 250;

// Before the loading screen has measured the display the scale counts as 1.
int ListFontSize() { return static_cast<int>(rtl::Round(8 * (FontScale > 0 ? FontScale : 1.0))); }

Byte WaitingPlaneCount() {
    Byte n = 0;
    for (Integer i = 1; i <= MaxPlayerSlot; ++i)
        if (IsWaitingPlane(static_cast<Word>(PlayerUnitBase + i))) ++n;
    return n;
}

// The deployment is over: panel back, marks of the deployment cleared.
void LeaveAirDeploy() {
    AirDeployMode = false;
    DeployPlane = 0;
    if (Form1) {
        Form1->btHQ->SetEnabled(true);
        Form1->PBAVION->SetVisible(false);
        Form1->ISPIS->SetVisible(true);
    }
    for (Integer i = 1; i <= PlayerUnitCount; ++i) {
        TUnitRec& u = Units[PlayerUnitBase + i];
        if (u.TIP >= 80 && u.TIP <= 89) {
            u.Y2 = 0;
            u.CornerStyle = 0;
        }
    }
}

// The deployment cannot go on: with no plane left it is complete (message 51); with planes
// still waiting but no free cell near an own port for any of them, they stay off the map for
// a later deployment and the player is told (message 56). Either way the battle goes on.
void StopAirDeploy() {
    if (WaitingPlaneCount() == 0) {
        EndAirDeploy();
        return;
    }
    LeaveAirDeploy();
    MessageCode = AirDeployNoLandCode;
    if (F70_PORUKA) F70_PORUKA->ShowModal();
}

// The deployment can go on: a plane waits and some cell takes it.
bool CanDeployMore() { return WaitingPlaneCount() > 0 && AnyAirPlacementCell(1); }

// The waiting plane whose list row is row, 0 none.
Word PlaneOnRow(Integer row) {
    for (Integer i = 1; i <= PlayerUnitCount; ++i) {
        const Word n = static_cast<Word>(PlayerUnitBase + i);
        if (IsWaitingPlane(n) && Units[n].CornerStyle == 1 && Units[n].Y2 == row) return n;
    }
    return 0;
}
}  // namespace

bool IsWaitingPlane(Word unit) {
    const TUnitRec& u = Units[unit];
    return u.TIP >= 80 && u.TIP <= 89 && u.X == 0 && u.Alive == 1;
}

void ShowAirDeployPanel() {
    TForm1& f = *Form1;
    f.btHQ->SetEnabled(false);
    f.PBAVION->SetVisible(true);
    f.ISPIS->SetVisible(false);
    f.PBAVION->BringToFront();
    ui::TCanvas& c = f.PBAVION->Canvas();
    c.Pen.Mode = ui::TPenMode::pmCopy;
    c.Pen.Color = ui::clGray;
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Rectangle(0, 0, 200, 350);

    PlanesToDeploy = WaitingPlaneCount();
    bool numbered = false;
    for (Integer i = 1; i <= MaxPlayerSlot; ++i) {
        const Word n = static_cast<Word>(PlayerUnitBase + i);
        if (IsWaitingPlane(n) && Units[n].Y2 > 0) numbered = true;
    }
    Integer row = 0;
    for (Integer i = 1; i <= MaxPlayerSlot; ++i) {
        const Word n = static_cast<Word>(PlayerUnitBase + i);
        if (!IsWaitingPlane(n)) continue;
        if (!numbered) Units[n].Y2 = static_cast<Byte>(++row);
        Units[n].CornerStyle = 1;
        DrawAirDeployRow(n, true);
    }
    // A paint cannot show a window: when no plane is left to place, or none of them has a
    // cell to go to, the deployment timer ends the deployment at its next tick.
    if (!CanDeployMore()) f.TMavion->SetEnabled(true);
}

void DrawAirDeployRow(Word unit, Boolean show) {
    ui::TCanvas& c = Form1->PBAVION->Canvas();
    c.Pen.Mode = ui::TPenMode::pmCopy;
    const TUnitRec& u = Units[unit];
    if (show) {
        if (u.Y2 < 1 || u.Y2 > AirDeployPageRows) return;  // a later page
        const int y0 = (u.Y2 - 1) * RowPitch;
        c.Brush.Style = ui::TBrushStyle::bsSolid;
        c.Brush.Color = c.Pen.Color = ui::clSilver;
        c.Rectangle(2, y0, 217, y0 + RowHeight);
        c.Font.SetSize(ListFontSize());
        c.Font.Name = "CURIER NEW";
        c.Brush.Style = ui::TBrushStyle::bsClear;
        // Yellow on the silver row reads only with a dark shadow under it.
        const std::string text = UnitClasses[u.TIP].Code.str() + "    " + TrimmedName(unit);
        c.Font.Color = ui::clBlack;
        c.TextOut(48, y0 + 2, text);
        c.Font.Color = ui::clYellow;
        c.TextOut(47, y0 + 1, text);
        CellBitmap.Canvas().Brush.Style = ui::TBrushStyle::bsSolid;
        CellBitmap.Canvas().Brush.Color = ui::clBlue;
        CellBitmap.Canvas().FillRect({0, 0, 42, 42});
        PlayerPictures.Draw(CellBitmap.Canvas(), 0, 0, u.BMP * 8 + 6);
        c.StretchDraw({2, y0, 23, y0 + RowHeight}, CellBitmap);
        return;
    }
    const int y0 = (u.Y2 - 1) * RowPitch;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Brush.Color = c.Pen.Color = ui::clGray;
    c.Rectangle(2, y0, 207, y0 + RowHeight);
    c.Rectangle(1, StatusTop, 205, StatusBottom);  // the placed plane is no longer picked
    if (DeployPlane != 0) Units[DeployPlane].Y2 = 0;
    DeployPlane = 0;
    --PlanesToDeploy;
    if (PlanesToDeploy == 0) {
        EndAirDeploy();
        return;
    }
    if (!CanDeployMore()) {
        StopAirDeploy();
        return;
    }
    // The page is done: the planes of the next page move up and the list is drawn again.
    bool pageLeft = false;
    for (Integer r = 1; r <= AirDeployPageRows && !pageLeft; ++r) pageLeft = PlaneOnRow(r) != 0;
    if (!pageLeft) {
        for (Integer i = 1; i <= PlayerUnitCount; ++i) {
            TUnitRec& w = Units[PlayerUnitBase + i];
            if (IsWaitingPlane(static_cast<Word>(PlayerUnitBase + i)) && w.Y2 > AirDeployPageRows)
                w.Y2 = static_cast<Byte>(w.Y2 - AirDeployPageRows);
        }
        c.Brush.Color = c.Pen.Color = ui::clNavy;
        c.Rectangle(0, 0, Form1->PBAVION->Width(), Form1->PBAVION->Height());
    }
    ShowAirDeployPanel();
}

void EndAirDeploy() {
    LeaveAirDeploy();
    MessageCode = 51;
    if (F70_PORUKA) F70_PORUKA->ShowModal();
}

void TForm1::PBAVIONMouseDown(ui::TObject*, ui::TMouseButton, ui::TShiftState, int, int Y) {
    const Integer row = Y / RowPitch + 1;
    if (row < 1 || row > AirDeployPageRows) return;
    const Word n = PlaneOnRow(row);
    if (n == 0) return;
    DeployPlane = n;
    ui::TCanvas& c = PBAVION->Canvas();
    c.Pen.Mode = ui::TPenMode::pmCopy;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Brush.Color = c.Pen.Color = ui::clGray;
    c.Rectangle(1, StatusTop, 205, StatusBottom);
    c.Font.Color = ui::clYellow;
    c.Font.SetSize(ListFontSize());
    c.Font.Name = "CURIER NEW";
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.TextOut(2, StatusTop, "SELECTED: " + UnitClasses[Units[n].TIP].Code.str() + "    " + Units[n].IME.str());
}

// The instructions once, as soon as the battle screen is the active form (after the turn
// summary). The purchase screen arms the timer when it sets the deployment up; a paint arms it
// again when the deployment cannot go on, and the tick ends it.
void TForm1::TMavionTimer(ui::TObject*) {
    // With no deployment there is nothing to wait for.
    if (!AirDeployMode) {
        TMavion->SetEnabled(false);
        return;
    }
    if (ui::ActiveForm() != this) return;
    TMavion->SetEnabled(false);
    if (!CanDeployMore()) {
        StopAirDeploy();
        return;
    }
    MessageCode = 52;
    if (F70_PORUKA) F70_PORUKA->ShowModal();
}
