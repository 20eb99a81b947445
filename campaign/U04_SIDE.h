#pragma once
// The side and scenario selection: the scenarios of the chosen game type in a grid; picking a
// death match or a mission previews its map and shows its objectives, time and points, picking
// a campaign starts the campaign record and shows the nation's theatre.
#include "rtl/CheckedArray.h"
#include "rtl/ShortString.h"
#include "state/GameState.h"
#include "ui/Application.h"
#include "ui/Grids.h"
#include "ui/Image.h"
#include "ui/StdCtrls.h"

// The list behind the grid: columns 1..12, rows 0..56 (row 0 is the header row). Column 2
// RecordNo, 5 a campaign's first mission, 6 MapNumber, 7 and 8 the nations, 9 and 10 objective
// 1's class and count, 11 Index, 12 ProductionPoints.
extern rtl::CheckedArray<rtl::CheckedArray<Word, 0, 56>, 1, 12> ScenarioListData;
extern rtl::CheckedArray<rtl::ShortString<18>, 0, 56> ScenarioNames;
extern rtl::CheckedArray<rtl::ShortString<18>, 0, 56> ScenarioNotes;
// Pixels per map cell of the map preview; 0 until the first preview.
extern Integer PreviewScale;

// Clears the list, fills it from the database and sets the header row's texts.
void PrepareSideScreen();
// The scenarios whose Kind is GameType, in file order; the grid gets one row per scenario.
void FillScenarioList();
// Pixels per cell for a map of the given width and height (every side the game ships fits
// the 300 x 300 preview).
Integer PreviewScaleFor(Integer width, Integer height, Integer previous);

class TF04_SIDE : public ui::TForm {
public:
    ui::TDrawGrid* dg1 = nullptr;
    ui::TLabel* Label2 = nullptr;
    ui::TLabel* LBtipIGRE = nullptr;
    ui::TImage* IM1zastava = nullptr;
    ui::TImage* IM2zastava = nullptr;
    ui::TLabel* lbHUMAN = nullptr;
    ui::TLabel* LbVS = nullptr;
    ui::TLabel* lbPC = nullptr;
    ui::TLabel* lbOBJ1 = nullptr;
    ui::TLabel* lbOBJ2 = nullptr;
    ui::TLabel* lbCILJ1 = nullptr;
    ui::TLabel* lbCILJ2 = nullptr;
    ui::TLabel* lbTIME = nullptr;
    ui::TLabel* lbVREME = nullptr;
    ui::TLabel* Label1 = nullptr;
    ui::TLabel* lbPARE = nullptr;
    ui::TSpeedButton* SBtBACK = nullptr;
    ui::TSpeedButton* SBtNEXT = nullptr;
    // Step labels and nation and resource groups; the main menu keeps them hidden.
    ui::TLabel* Lb11 = nullptr;
    ui::TLabel* Lb22 = nullptr;
    ui::TLabel* Lb33 = nullptr;
    ui::TLabel* Lb1SIDE = nullptr;
    ui::TLabel* Lb2MAP = nullptr;
    ui::TLabel* Lb3RES = nullptr;
    ui::TGroupBox* GBox1 = nullptr;
    ui::TGroupBox* GBOX2 = nullptr;
    ui::TGroupBox* GBox3 = nullptr;
    // The nation buttons: RBt1..RBt4 the player's nation 1..4, RBt5..RBt8 the enemy's.
    ui::TRadioButton* RBt1 = nullptr;
    ui::TRadioButton* RBt2 = nullptr;
    ui::TRadioButton* RBt3 = nullptr;
    ui::TRadioButton* RBt4 = nullptr;
    ui::TRadioButton* RBt5 = nullptr;
    ui::TRadioButton* RBt6 = nullptr;
    ui::TRadioButton* RBt7 = nullptr;
    ui::TRadioButton* RBt8 = nullptr;

    void FormShow(ui::TObject* Sender);
    void FormActivate(ui::TObject* Sender);
    void FormPaint(ui::TObject* Sender);
    void dg1DrawCell(ui::TObject* Sender, int ACol, int ARow, ui::TRect Rect,
                     ui::TGridDrawState State);
    void dg1SelectCell(ui::TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void dg1MouseDown(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                      int Y);
    void SBtNEXTClick(ui::TObject* Sender);
    void SBtBACKClick(ui::TObject* Sender);
    void RBt1Click(ui::TObject*) { PickNation(true, 1); }
    void RBt2Click(ui::TObject*) { PickNation(true, 2); }
    void RBt3Click(ui::TObject*) { PickNation(true, 3); }
    void RBt4Click(ui::TObject*) { PickNation(true, 4); }
    void RBt5Click(ui::TObject*) { PickNation(false, 1); }
    void RBt6Click(ui::TObject*) { PickNation(false, 2); }
    void RBt7Click(ui::TObject*) { PickNation(false, 3); }
    void RBt8Click(ui::TObject*) { PickNation(false, 4); }

    void SetScenarioGridColumns();
    void DrawScenarioPreview();
    void ShowScenarioDetails(Word recordNo);
    void ShowSideFlags(Byte player, Byte enemy);
    // A nation button: the player's (player) or the enemy's nation and its flag. The buttons
    // stay hidden in every game type, where the scenario record gives both nations.
    void PickNation(bool player, Byte nation);
    // The detail controls of a death match or a mission (objectives, time, points, opponent).
    void SetDetailsVisible(bool visible);
    // Hides the step labels and the nation and resource groups, which no game type uses.
    void HideUnusedChoices();
    // Row 1 selected as a click on it would, when the selection was elsewhere.
    void SelectFirstRow();

protected:
    void DeclareMembers(ui::FormBinder& b) override;

private:
    bool selectedByClick_ = false;  // the click's own selection ran dg1SelectCell
};

extern TF04_SIDE* F04_SIDE;
