#include "battle/U1_GLAVNI.h"

#include <cmath>
#include <string>

TForm1* Form1 = nullptr;
Word ScrollDirection = 0;

TForm1::TForm1() {
    OnHide = [this](ui::TObject*) { setUpFailed_ = false; };
}

void TForm1::DeclareMembers(ui::FormBinder& b) {
    b.Component("EKR", EKR);
    b.Component("Plevi", Plevi);
    b.Component("Pgore", Pgore);
    b.Component("Pdole", Pdole);
    b.Component("Pdesni", Pdesni);
    b.Component("SMPBox", SMPBox);
    b.Component("Panel1", Panel1);
    b.Component("sbtSTR", sbtSTR);
    b.Component("LBpare", LBpare);
    b.Component("LbSKOR", LbSKOR);
    b.Component("btHQ", btHQ);
    b.Component("LBinfo", LBinfo);
    b.Component("lbENDTURNPORUKA", lbENDTURNPORUKA);
    b.Component("BtREPAIR", BtREPAIR);
    b.Component("T1SKROL", T1SKROL);
    b.Handler("FormActivate", &TForm1::FormActivate);
    b.Handler("FormPaint", &TForm1::FormPaint);
    b.Handler("EKRMouseDown", &TForm1::EKRMouseDown);
    b.Handler("PleviMouseMove", &TForm1::PleviMouseMove);
    b.Handler("PgoreMouseMove", &TForm1::PgoreMouseMove);
    b.Handler("PdoleMouseMove", &TForm1::PdoleMouseMove);
    b.Handler("PdesniMouseMove", &TForm1::PdesniMouseMove);
    b.Handler("T1SKROLTimer", &TForm1::T1SKROLTimer);
    b.Handler("SMPBoxMouseDown", &TForm1::SMPBoxMouseDown);
    b.Handler("SMPBoxMouseMove", &TForm1::SMPBoxMouseMove);
}

// The edge strips only choose the direction and start the timer; the timer scrolls.
void TForm1::PleviMouseMove(ui::TObject*, ui::TShiftState, int, int) {
    T1SKROL->SetEnabled(false);
    if (ViewX > 0) {
        ScrollDirection = 1;
        T1SKROL->SetEnabled(true);
    }
}

void TForm1::PgoreMouseMove(ui::TObject*, ui::TShiftState, int, int) {
    T1SKROL->SetEnabled(false);
    if (ViewY > 0) {
        ScrollDirection = 3;
        T1SKROL->SetEnabled(true);
    }
}

void TForm1::PdoleMouseMove(ui::TObject*, ui::TShiftState, int, int) {
    T1SKROL->SetEnabled(false);
    if (MapHeight - 14 > ViewY) {
        ScrollDirection = 4;
        T1SKROL->SetEnabled(true);
    }
}

// Unlike the other strips this one does not stop a running scroll first.
void TForm1::PdesniMouseMove(ui::TObject*, ui::TShiftState, int, int) {
    if (MapWidth - 14 > ViewX) {
        ScrollDirection = 2;
        T1SKROL->SetEnabled(true);
    }
}

namespace {
constexpr int StripLeft = 9;
constexpr int StripBoxWidth = 9;
constexpr int StripGap = 3;
}  // namespace

void DrawUnitStrip() {
    if (!Form1) return;
    ui::TCanvas& c = Form1->Canvas();
    c.Pen.Mode = ui::TPenMode::pmCopy;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Pen.Color = c.Brush.Color = ui::clGray;
    c.Rectangle(0, 592, 595, 598);
    auto box = [&](int k) {
        const int left = StripLeft + (k - 1) * (StripBoxWidth + StripGap);
        c.Rectangle(left, 592, left + StripBoxWidth, 598);
    };
    int k = 0;
    for (Integer i = 1; i <= PlayerUnitCount; ++i)
        if (Units[PlayerUnitBase + i].Alive == 1) {
            c.Pen.Color = ui::clYellow;
            c.Brush.Color = ui::clNavy;
            box(++k);
        }
    k = 0;
    for (Integer i = 1; i <= PlayerUnitCount; ++i) {
        const TUnitRec& u = Units[PlayerUnitBase + i];
        if (u.Alive == 1 && u.Acted == 1) {
            c.Pen.Color = ui::clNavy;
            c.Brush.Color = ui::clSilver;
            box(++k);
        }
    }
}

void InsertEventLine(const std::string& text) {
    if (!Form1 || !Form1->LBinfo) return;
    Form1->LBinfo->Items().Insert(0, text);
    Form1->LBinfo->Repaint();
}

std::string TrimmedName(Word unit) {
    const std::string name = Units[unit].IME.str();
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

Integer PixelToCell(int p, int s) {
    if (p < 1) p = 1;
    const double q = static_cast<double>(p) / s;
    const double whole = std::floor(q);
    return static_cast<Integer>(whole) + static_cast<Integer>(std::floor(q - whole + 0.9999));
}
