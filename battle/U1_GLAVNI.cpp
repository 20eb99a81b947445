#include "battle/U1_GLAVNI.h"

#include <string>

#include "battle/MapViews.h"

TForm1* Form1 = nullptr;
Word ScrollDirection = 0;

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
    b.Component("T1SKROL", T1SKROL);
    b.Handler("FormPaint", &TForm1::FormPaint);
    b.Handler("PleviMouseMove", &TForm1::PleviMouseMove);
    b.Handler("PgoreMouseMove", &TForm1::PgoreMouseMove);
    b.Handler("PdoleMouseMove", &TForm1::PdoleMouseMove);
    b.Handler("PdesniMouseMove", &TForm1::PdesniMouseMove);
    b.Handler("T1SKROLTimer", &TForm1::T1SKROLTimer);
    b.Handler("SMPBoxMouseDown", &TForm1::SMPBoxMouseDown);
    b.Handler("SMPBoxMouseMove", &TForm1::SMPBoxMouseMove);
}

void TForm1::FormPaint(ui::TObject*) {
    RedrawMinimap();
    if (sbtSTR->Caption() == "STR") RedrawMapView();
    else RedrawOverview();
    LBpare->SetCaption("PP: " + std::to_string(ProductionPoints));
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
