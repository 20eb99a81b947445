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

// Before the loading screen has measured the display the scale counts as 1.
int ListFontSize() { return static_cast<int>(rtl::Round(8 * (FontScale > 0 ? FontScale : 1.0))); }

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

    // With no free cell near an own port no plane can be placed: the planes stay off the
    // map, waiting for a later deployment, and this one ends.
    const bool room = AnyAirPlacementCell(1);
    PlanesToDeploy = 0;
    bool numbered = false;
    for (Integer i = 1; i <= MaxPlayerSlot; ++i) {
        const Word n = static_cast<Word>(PlayerUnitBase + i);
        if (!IsWaitingPlane(n)) continue;
        ++PlanesToDeploy;
        if (Units[n].Y2 > 0) numbered = true;
    }
    if (PlanesToDeploy == 0 || !room) {
        PlanesToDeploy = 0;
        LeaveAirDeploy();
        return;
    }
    Integer row = 0;
    for (Integer i = 1; i <= MaxPlayerSlot; ++i) {
        const Word n = static_cast<Word>(PlayerUnitBase + i);
        if (!IsWaitingPlane(n)) continue;
        if (!numbered) Units[n].Y2 = static_cast<Byte>(++row);
        Units[n].CornerStyle = 1;
        DrawAirDeployRow(n, true);
    }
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
        c.Font.Color = ui::clYellow;
        c.Font.SetSize(ListFontSize());
        c.Font.Name = "CURIER NEW";
        c.Brush.Style = ui::TBrushStyle::bsClear;
        c.TextOut(47, y0 + 1, UnitClasses[u.TIP].Code.str() + "    " + TrimmedName(unit));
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
    if (DeployPlane != 0) Units[DeployPlane].Y2 = 0;
    DeployPlane = 0;
    --PlanesToDeploy;
    if (PlanesToDeploy == 0) {
        EndAirDeploy();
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
    c.Rectangle(1, 230, 205, 250);
    c.Font.Color = ui::clYellow;
    c.Font.SetSize(ListFontSize());
    c.Font.Name = "CURIER NEW";
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.TextOut(2, 230, "SELECTED: " + UnitClasses[Units[n].TIP].Code.str() + "    " + Units[n].IME.str());
}

// The instructions once, as soon as the battle screen is the active form (after the turn
// summary). The purchase screen arms the timer when it sets the deployment up.
void TForm1::TMavionTimer(ui::TObject*) {
    if (ui::ActiveForm() != this || !AirDeployMode) return;
    TMavion->SetEnabled(false);
    MessageCode = 52;
    if (F70_PORUKA) F70_PORUKA->ShowModal();
}
