#pragma once
// The headquarters window: the side trip from a battle, shown modally by the battle screen's
// HQ button. It shows the player's flag, one line of objective status and the roster of the
// player's units (shots, armour and speed as rows of dots), and leads to the briefing, the
// fleet overview in its two modes, purchases, the tutorial, the help page, the end of the
// mission, the end of the program and back to the battle. It keeps no state of its own: every
// paint draws the roster as the game stands.
#include <vector>

#include "state/GameState.h"
#include "ui/Application.h"
#include "ui/Buttons.h"
#include "ui/Image.h"
#include "ui/Shape.h"
#include "ui/StdCtrls.h"

// Roster layout (pixels).
constexpr int HQRosterLeft = 10;
constexpr int HQRosterTop = 72;
constexpr int HQRowHeight = 25;
constexpr int HQNameOffset = 20;
constexpr int HQPictureOffset = 100;
constexpr int HQColumnWidth = 300;
constexpr int HQColumnRows = 21;
// Player slots the roster lists at most.
constexpr Word HQRosterSlots = 42;

// One roster row: the unit and the top-left corner of its row.
struct THQRosterRow {
    Word Unit;
    int X;
    int Y;
};
// The rows of the roster: the alive player units of slots 1..42 (up to PlayerUnitCount) in
// slot order, 21 to a column; the 22nd listed unit opens the second column.
std::vector<THQRosterRow> HQRosterRows();

class TF95_HQ : public ui::TForm {
public:
    ui::TLabel* Label1 = nullptr;
    ui::TLabel* lbHQ = nullptr;
    ui::TImage* IMzastava = nullptr;
    ui::TShape* Shape1 = nullptr;
    ui::TShape* Shape2 = nullptr;
    ui::TSpeedButton* BTobj = nullptr;
    ui::TSpeedButton* btORDER = nullptr;
    ui::TSpeedButton* btLOSSES = nullptr;
    ui::TSpeedButton* btBUY = nullptr;
    ui::TSpeedButton* sbtTUTOR = nullptr;
    ui::TSpeedButton* btHELP = nullptr;
    ui::TSpeedButton* btEND = nullptr;
    ui::TSpeedButton* btWIN = nullptr;
    ui::TSpeedButton* btRETURN = nullptr;

    void FormPaint(ui::TObject* Sender);
    void BTobjClick(ui::TObject* Sender);
    void btORDERClick(ui::TObject* Sender);
    void btLOSSESClick(ui::TObject* Sender);
    void btBUYClick(ui::TObject* Sender);
    void sbtTUTORClick(ui::TObject* Sender);
    void btHELPClick(ui::TObject* Sender);
    void btENDClick(ui::TObject* Sender);
    void btWINClick(ui::TObject* Sender);
    void btRETURNClick(ui::TObject* Sender);

    // The status line of objective 1 and the roster, on the form.
    void DrawHQStatus();

protected:
    void DeclareMembers(ui::FormBinder& b) override;

private:
    void CloseNow();
    void DrawRosterRow(const THQRosterRow& row);
};

extern TF95_HQ* F95_HQ;

// What the battle screen's HQ button opens: the window, modally.
void ShowHeadquarters();
