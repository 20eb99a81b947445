#include "campaign/U95_HQ.h"

#include <string>

#include "battle/MissionRules.h"
#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/U1_GLAVNI.h"
#include "campaign/DisplayMode.h"
#include "campaign/U00_MENI.h"
#include "campaign/U05_KUPI.h"
#include "campaign/U90_FLOTA.h"
#include "campaign/U_TUTOR.h"
#include "campaign/u80_UVOD.h"
#include "rtl/Paths.h"
#include "rtl/Round.h"
#include "state/UnitClasses.h"
#include "sys/Sys.h"
#include "ui/Dialogs.h"

TF95_HQ* F95_HQ = nullptr;

namespace {

// The purchase screen's FINISH comes back here; the roster is painted again with the new units.
[[maybe_unused]] const bool kBoundToPurchase = (ShowHeadquartersWindowHook = [] {
    if (F95_HQ == nullptr) return;
    F95_HQ->Show();
    F95_HQ->Invalidate();
}, true);

// Font sizes are in points, scaled for the display.
int Scaled(int points) { return static_cast<int>(rtl::Round(points * (FontScale > 0 ? FontScale : 1.0))); }

bool TwoCell(Byte cls) { return cls >= 50 && cls <= 79; }

// Dots of the roster: value v as v filled 3 x 3 squares from column offset o.
void DrawDots(ui::TCanvas& c, int x, int y, int o, Byte v, ui::TColor colour) {
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Brush.Color = colour;
    for (int n = 1; n <= v; ++n) {
        const int left = x + 170 + o + 5 * (n - 1);
        c.FillRect({left, y + 5, left + 3, y + 8});
    }
}

// The text in yellow, then again in black one pixel up and to the left.
void DrawStatusText(ui::TCanvas& c, const std::string& text) {
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Font.Color = ui::clYellow;
    c.TextOut(180, 26, text);
    c.Font.Color = ui::clBlack;
    c.TextOut(179, 25, text);
}

void DrawRosterHeading(ui::TCanvas& c, int dx) {
    c.Font.SetSize(Scaled(9));
    c.Font.Style = 0;
    c.Brush.Style = ui::TBrushStyle::bsClear;
    const struct {
        int x;
        const char* text;
        ui::TColor colour;
    } heads[] = {{179, "Fire", ui::clRed}, {214, "Armor", ui::clBlack}, {265, "Speed", ui::clNavy}};
    for (const auto& h : heads) {
        c.Font.Color = h.colour;
        c.TextOut(h.x + dx, 56, h.text);
    }
}

}  // namespace

std::vector<THQRosterRow> HQRosterRows() {
    std::vector<THQRosterRow> rows;
    const Integer last = PlayerUnitCount < HQRosterSlots ? PlayerUnitCount : HQRosterSlots;
    for (Integer i = 1; i <= last; ++i) {
        const Word unit = static_cast<Word>(PlayerUnitBase + i);
        if (Units[unit].Alive != 1) continue;
        const int k = static_cast<int>(rows.size());
        const int column = k / HQColumnRows;
        const int r = k % HQColumnRows;
        rows.push_back({unit, HQRosterLeft + HQColumnWidth * column, HQRosterTop + HQRowHeight * r});
    }
    return rows;
}

void TF95_HQ::DeclareMembers(ui::FormBinder& b) {
    b.Component("Label1", Label1);
    b.Component("lbHQ", lbHQ);
    b.Component("IMzastava", IMzastava);
    b.Component("Shape1", Shape1);
    b.Component("Shape2", Shape2);
    b.Component("BTobj", BTobj);
    b.Component("btORDER", btORDER);
    b.Component("btLOSSES", btLOSSES);
    b.Component("btBUY", btBUY);
    b.Component("sbtTUTOR", sbtTUTOR);
    b.Component("btHELP", btHELP);
    b.Component("btEND", btEND);
    b.Component("btWIN", btWIN);
    b.Component("btRETURN", btRETURN);
    b.Handler("FormPaint", &TF95_HQ::FormPaint);
    b.Handler("BTobjClick", &TF95_HQ::BTobjClick);
    b.Handler("btORDERClick", &TF95_HQ::btORDERClick);
    b.Handler("btLOSSESClick", &TF95_HQ::btLOSSESClick);
    b.Handler("btBUYClick", &TF95_HQ::btBUYClick);
    b.Handler("sbtTUTORClick", &TF95_HQ::sbtTUTORClick);
    b.Handler("btHELPClick", &TF95_HQ::btHELPClick);
    b.Handler("btENDClick", &TF95_HQ::btENDClick);
    b.Handler("btWINClick", &TF95_HQ::btWINClick);
    b.Handler("btRETURNClick", &TF95_HQ::btRETURNClick);
}

// A missing background raises its file error here, before the roster is drawn.
void TF95_HQ::FormPaint(ui::TObject*) {
    ui::TBitmap back;
    back.LoadFromFile(GameDir + (GameType == 1 ? "\\BMP\\MENI\\GOTOVHOOD.BMP" : "\\BMP\\MENI\\HQ.BMP"));
    Canvas().Draw(0, 0, back);
    if (PlayerNation >= 1 && PlayerNation <= 4) Flags.Draw(IMzastava->Canvas(), 0, 0, PlayerNation - 1);
    DrawHQStatus();
}

void TF95_HQ::DrawHQStatus() {
    ui::TCanvas& c = Canvas();
    c.Pen.Mode = ui::TPenMode::pmCopy;
    c.Font.Name = "Arial";
    const TObjectiveRec& goal = Objectives[1];
    if (goal.Type == 4) {
        c.Font.SetSize(Scaled(10));
        c.Font.Style = 0;
        DrawStatusText(c, "MISSION OBJECTIVE: Safely escorted ships: " + std::to_string(goal.Progress));
    } else if (goal.Type == 5) {
        int active = 0;
        for (Integer i = 1; i <= EnemyUnitCount; ++i)
            if (Units[EnemyUnitBase + i].Alive == 1) ++active;
        c.Font.SetSize(Scaled(11));
        c.Font.Style = ui::fsBold;
        DrawStatusText(c, "TOTAL ACTIVE ENEMY UNITS: " + std::to_string(active));
    }

    DrawRosterHeading(c, 0);
    const std::vector<THQRosterRow> rows = HQRosterRows();
    // The second column gets its heading and its rule when the roster reaches it.
    if (static_cast<int>(rows.size()) > HQColumnRows) {
        DrawRosterHeading(c, HQColumnWidth);
        c.Pen.Color = ui::clBlack;
        c.Pen.Width = 1;
        c.MoveTo(305, 49);
        c.LineTo(305, 595);
    }
    for (const THQRosterRow& row : rows) DrawRosterRow(row);
}

void TF95_HQ::DrawRosterRow(const THQRosterRow& row) {
    ui::TCanvas& c = Canvas();
    const TUnitRec& u = Units[row.Unit];
    const TClassRec& cls = UnitClasses[u.TIP];
    const int x = row.X, y = row.Y;
    c.Font.SetSize(Scaled(9));
    c.Font.Style = 0;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Brush.Color = ui::clYellow;
    c.Font.Color = ui::clBlack;
    c.TextOut(x, y, cls.Code.str());
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Font.Color = ui::clNavy;
    c.TextOut(x + HQNameOffset + 1, y + 1, u.IME.str());
    c.Font.Color = ui::clYellow;
    c.TextOut(x + HQNameOffset, y, u.IME.str());

    // The picture facing east; a two-cell ship's stern to the left of its bow.
    auto picture = [&](int frame, int left) {
        ui::TCanvas& cell = CellBitmap.Canvas();
        cell.Brush.Style = ui::TBrushStyle::bsSolid;
        cell.Brush.Color = ui::clBlue;
        cell.FillRect({0, 0, CellBitmap.Width(), CellBitmap.Height()});
        PlayerPictures.Draw(cell, 0, 0, frame);
        c.StretchDraw({left, y, left + 21, y + 21}, CellBitmap);
    };
    picture(cls.PictureRow * 8, x + HQPictureOffset + 41);
    if (TwoCell(u.TIP)) picture((cls.PictureRow + 1) * 8, x + HQPictureOffset + 20);

    DrawDots(c, x, y, 2, u.PALJBA, ui::clRed);
    DrawDots(c, x, y, 35, u.oklop, ui::clBlack);
    DrawDots(c, x, y, 88, u.Speed, ui::clNavy);
}

// ---- The buttons ----

void TF95_HQ::BTobjClick(ui::TObject*) {
    PlaySfx(253);
    if (F08_UVOD) F08_UVOD->Show();
}

void TF95_HQ::btORDERClick(ui::TObject*) {
    PlaySfx(253);
    FleetScreenMode = 1;
    if (F90_FLOTA) F90_FLOTA->Show();
}

void TF95_HQ::btLOSSESClick(ui::TObject*) {
    PlaySfx(253);
    FleetScreenMode = 2;
    if (F90_FLOTA) F90_FLOTA->Show();
}

// The window stays open below the purchase screen, whose FINISH comes back to it.
void TF95_HQ::btBUYClick(ui::TObject*) {
    PlaySfx(253);
    if (Form1) Form1->Hide();
    if (F6_KUPI) F6_KUPI->Show();
}

void TF95_HQ::sbtTUTORClick(ui::TObject*) {
    PlaySfx(253);
    if (!FTUTOR) return;
    FTUTOR->btNEXT->SetEnabled(true);
    FTUTOR->PC->SetActivePage(FTUTOR->papir0);
    FTUTOR->ShowModal();
}

void TF95_HQ::btHELPClick(ui::TObject*) {
    PlaySfx(253);
    // As the main menu's HELP: a page the desktop cannot open shows nothing.
    sys::ShellOpen(rtl::ResolvePath(GameDir + "\\help\\help.htm"));
}

void TF95_HQ::btENDClick(ui::TObject*) {
    PlaySfx(253);
    if (ui::MessageDlg("Are you sure you want to quit the mission?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    MissionOver = true;
    MissionResult = 100;
    CloseNow();
    if (Form1) Form1->Close();
    EndMission();
}

void TF95_HQ::btWINClick(ui::TObject*) {
    PlaySfx(253);
    if (ui::MessageDlg("Are you sure you want to quit the game?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    MissionOver = true;
    if (Form1) Form1->Hide();
    CloseNow();
    if (Form1) Form1->Close();
    RestoreDisplayMode();
    if (F2_MENI) F2_MENI->Close();
}

void TF95_HQ::btRETURNClick(ui::TObject*) {
    PlaySfx(253);
    PlaySfx(252);
    CloseNow();
    // The battle is painted again, so what changed meanwhile (bought units, points) shows.
    if (Form1) {
        Form1->Show();
        Form1->Invalidate();
    }
}

// Closing ends the modal showing when the handler returns; the window leaves the screen at
// once, before whatever comes next is shown.
void TF95_HQ::CloseNow() {
    Close();
    Hide();
}

void ShowHeadquarters() {
    if (F95_HQ) F95_HQ->ShowModal();
}
