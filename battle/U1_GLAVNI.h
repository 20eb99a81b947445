#pragma once
// The battle screen: the map view, the small map, the panel of labels and buttons, the edge
// strips that scroll the view, and its timers.
#include <string>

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
    ui::TSpeedButton* btHQ = nullptr;   // the headquarters window; disabled during the fire wait
    ui::TListBox* LBinfo = nullptr;     // the event list, newest line on top
    ui::TLabel* lbENDTURNPORUKA = nullptr;  // the phase banner
    ui::TButton* BtREPAIR = nullptr;
    ui::TTimer* T1SKROL = nullptr;    // edge scrolling, 30 ms

    void PleviMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void PgoreMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void PdoleMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void PdesniMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    // A handler that runs battle routines is defined in their module, so this module includes
    // none of them. In battle/MapInput.cpp: the map view's mouse; a right click orders the
    // selected unit to a lit cell, or, while the unit waits for its shots, fires at a visible
    // contact it can see.
    void EKRMouseDown(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
    // In battle/TurnCycle.cpp: every activation hides the banner; the first of a new mission
    // (turn 0) or of a loaded game sets the battle up: the computer's sectors, the views, and
    // turn 1 (or the saved turn).
    void FormActivate(ui::TObject* Sender);
    // In battle/MapViews.cpp: the handlers that draw the views.
    void FormPaint(ui::TObject* Sender);
    void T1SKROLTimer(ui::TObject* Sender);
    void SMPBoxMouseDown(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift,
                         int X, int Y);
    void SMPBoxMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);

    TForm1();

protected:
    void DeclareMembers(ui::FormBinder& b) override;

private:
    // A battle set-up that failed is not tried again until the next showing: the error box
    // over the screen activates it again when it closes.
    bool setUpFailed_ = false;
};

extern TForm1* Form1;

// Redraws the unit strip along the bottom edge: one box per living own unit, the first as many
// silver as own units have acted this turn.
void DrawUnitStrip();
// Inserts a line at the top of the event list and shows the list at once.
void InsertEventLine(const std::string& text);
// A unit's name with surrounding blanks removed.
std::string TrimmedName(Word unit);

// The view column (or row) under pixel coordinate p of a view with cells of s pixels: p below 1
// counts as 1, then whole(p / s) + whole(frac(p / s) + 0.9999).
Integer PixelToCell(int p, int s);

// Direction of edge scrolling: 1 left, 2 right, 3 up, 4 down.
extern Word ScrollDirection;
