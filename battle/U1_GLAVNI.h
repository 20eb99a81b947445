#pragma once
// The battle screen: the map view, the small map, the panel of labels and buttons, the edge
// strips that scroll the view, and its timers.
#include <string>

#include "state/GameState.h"
#include "ui/Application.h"

class TForm1 : public ui::TForm {
public:
    ui::TPaintBox* EKR = nullptr;     // tactical or strategic map view, 588 x 588
    ui::TPaintBox* ISPIS = nullptr;   // the unit panel, 205 x 290 once a card is shown
    ui::TPaintBox* PBAVION = nullptr; // the air deployment list; hidden outside the deployment
    ui::TPaintBox* Plevi = nullptr;   // edge strips: left, top, bottom, right
    ui::TPaintBox* Pgore = nullptr;
    ui::TPaintBox* Pdole = nullptr;
    ui::TPaintBox* Pdesni = nullptr;
    ui::TPaintBox* SMPBox = nullptr;  // the small map
    ui::TPanel* Panel1 = nullptr;
    ui::TImage* IMAGEpaneL = nullptr;  // the picture strip behind the labels
    ui::TLabel* lbX = nullptr;         // column and row under the mouse, the turn
    ui::TLabel* lbY = nullptr;
    ui::TLabel* lbT = nullptr;
    ui::TButton* BtPARE = nullptr;     // developer controls, hidden while GFINALE is set
    ui::TButton* BTinfo = nullptr;
    ui::TEdit* eKOO = nullptr;         // hidden, no role in play
    ui::TEdit* eKOO2 = nullptr;
    ui::TEdit* EDGM = nullptr;
    ui::TButton* btSTAND = nullptr;    // the selected unit stays and scans
    ui::TSpeedButton* sbtSTR = nullptr;  // view switch: "STR" in the tactical view, "TAC" in the strategic
    ui::TLabel* LBpare = nullptr;
    ui::TLabel* LbSKOR = nullptr;
    ui::TSpeedButton* btHQ = nullptr;   // the headquarters window; disabled during the fire wait
    ui::TListBox* LBinfo = nullptr;     // the event list, newest line on top
    ui::TLabel* lbENDTURNPORUKA = nullptr;  // the phase banner
    ui::TButton* BtREPAIR = nullptr;
    ui::TTimer* T1SKROL = nullptr;    // edge scrolling, 30 ms
    ui::TTimer* T2MOVE = nullptr;     // no handler
    ui::TTimer* Tblink = nullptr;     // blinking of the selected unit, 300 ms, on while one is selected
    ui::TTimer* TMavion = nullptr;    // shows the air deployment's instructions once, 10 ms

    // Here: Alt+F4 (Alt alone) ends the game; closing frees the panel bitmaps; mouse moves
    // over the form and its panel controls stop the edge scroll.
    void FormKeyDown(ui::TObject* Sender, ui::WORD& Key, ui::TShiftState Shift);
    void FormClose(ui::TObject* Sender, ui::TCloseAction& Action);
    void FormMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void Panel1MouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void PBAVIONMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void LBinfoMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void btHQMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void BtPAREClick(ui::TObject* Sender);
    void BTinfoClick(ui::TObject* Sender);
    // In battle/TurnCycle.cpp: the orders of the selected unit and the headquarters button.
    void btSTANDClick(ui::TObject* Sender);
    void BtREPAIRClick(ui::TObject* Sender);
    void btHQClick(ui::TObject* Sender);
    // In battle/MapViews.cpp: the view switch and the blink of the selected unit.
    void sbtSTRClick(ui::TObject* Sender);
    void TblinkTimer(ui::TObject* Sender);
    // In battle/AirDeploy.cpp: the deployment's list and its instructions.
    void PBAVIONMouseDown(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
    void TMavionTimer(ui::TObject* Sender);

    void PleviMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void PgoreMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void PdoleMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void PdesniMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    // A handler that runs battle routines is defined in their module, so this module includes
    // none of them. In battle/MapInput.cpp: the map view's mouse; a right click orders the
    // selected unit to a lit cell, or, while the unit waits for its shots, fires at a visible
    // contact it can see.
    void EKRMouseDown(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
    void EKRMouseMove(ui::TObject* Sender, ui::TShiftState Shift, int X, int Y);
    void EKRMouseUp(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y);
    // In battle/TurnCycle.cpp: every activation hides the banner; the first of a new mission
    // (turn 0) or of a loaded game sets the battle up: the computer's sectors, the views, and
    // turn 1 (or the saved turn).
    void FormActivate(ui::TObject* Sender);
    // While GFINALE is off the developer controls (INFO, PARE, the score) get a row of their
    // own above the event list, which gives up that row: at their places in the final layout
    // they would lie under STAND and REPAIR or over the view switch.
    void PlaceDeveloperControls();
    // In battle/BattlePaint.cpp: the whole screen in its order.
    void FormPaint(ui::TObject* Sender);
    // In battle/MapViews.cpp: the handlers that draw the views.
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
// True while the battle screen exists with its map view.
inline bool ScreenUp() { return Form1 && Form1->EKR; }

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

// The unit panel's bitmaps, made by the first activation, freed when the form closes.
extern ui::TBitmap* UnitPanelBitmap;      // 205 x 290: the card is composed here
extern ui::TBitmap* OwnPanelBackground;   // 205 x 285, \BMP\MENI\maska.BMP
extern ui::TBitmap* EnemyPanelBackground; // 204 x 156, \BMP\MENI\maska2.BMP
extern Boolean PanelBitmapsCreated;
void CreatePanelBitmaps();
void FreePanelBitmaps();

// Set by the set-up of a loaded game: the next paint redraws the corner pieces of the
// diagonal two-cell ships, which a saved game does not hold.
extern Boolean DiagonalCornersPending;

// The blink's phase: set while the selected unit is shown without its mark.
extern Boolean BlinkPhase;
// Arms the blink timer while a living own unit is selected and blinking is on, else stops it.
void UpdateBlinkTimer();

// The campaign screens the battle screen opens; app/ binds them, an unbound hook is skipped.
extern void (*ShowHeadquartersHook)();  // HQ: the headquarters window, modal
extern void (*RestoreDisplayModeHook)();  // Alt+F4: back to the display found at start
extern void (*CloseMainMenuHook)();     // Alt+F4: closing the main menu ends the program

// The message box text of the Alt+F4 exit.
inline constexpr const char* AltF4Text = "GAME OVER. NEXT TIME USE EXIT BUTTON";
// The end of the game by Alt+F4: the player is told, the mission is over, the battle screen
// closes, the display goes back to what it was, and closing the main menu ends the program.
void GameOverExit();
// The same end when the window was closed (the window manager's close, which is what Alt+F4
// becomes under most desktops) while the battle screen is open; called once the message loop
// has ended. False, doing nothing, when no close was asked for or no battle is open.
bool EndBattleOnWindowClose();
