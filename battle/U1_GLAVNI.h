#pragma once
// The battle screen: the map view, the small map, the panel of labels and buttons, the edge
// strips that scroll the view, and its timers.
#include "state/GameState.h"
#include "ui/Application.h"

class TForm1 : public ui::TForm {
public:
    ui::TPaintBox* EKR = nullptr;     // tactical or strategic map view, 588 x 588
    ui::TPaintBox* Plevi = nullptr;   // edge strips: left, top, bottom, right
    ui::TPaintBox* Pgore = nullptr;
    ui::TPaintBox* Pdole = nullptr;
    ui::TPaintBox* Pdesni = nullptr;
    ui::TPaintBox* SMPBox = nullptr;  // the small map
    ui::TPanel* Panel1 = nullptr;
    ui::TSpeedButton* sbtSTR = nullptr;  // view switch: "STR" in the tactical view, "TAC" in the strategic
    ui::TLabel* LBpare = nullptr;
    ui::TLabel* LbSKOR = nullptr;
    ui::TTimer* T1SKROL = nullptr;    // edge scrolling, 30 ms


    void FormPaint(ui::TObject* Sender);
    void PleviMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void PgoreMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void PdoleMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void PdesniMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    // In battle/MapViews.cpp.
    void T1SKROLTimer(ui::TObject* Sender);
    void SMPBoxMouseDown(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift,
                         int X, int Y);
    void SMPBoxMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);

protected:
    void DeclareMembers(ui::FormBinder& b) override;
};

extern TForm1* Form1;

// Direction of edge scrolling: 1 left, 2 right, 3 up, 4 down.
extern Word ScrollDirection;
