#pragma once
// One screen for two steps of starting a game, chosen by Tag before it is shown:
// 0 the difficulty choice with its example panels, 1 the history of the player's nation.
#include "state/GameState.h"
#include "ui/Application.h"
#include "ui/StdCtrls.h"

// The rank insignia of the example panels: built by the paint, released by OK.
extern ui::TImageList RankInsignia;
// Top edge of the example panels.
extern const Integer LevelPanelTop;

class TF130_TEKST : public ui::TForm {
public:
    TF130_TEKST();

    ui::TSpeedButton* SBtCAD = nullptr;
    ui::TSpeedButton* SBtCAP = nullptr;
    ui::TSpeedButton* SBtADM = nullptr;
    ui::TLabel* LbTEZINA = nullptr;
    ui::TButton* Button1 = nullptr;
    ui::TMemo* Memo = nullptr;

    void FormActivate(ui::TObject* Sender);
    void FormPaint(ui::TObject* Sender);
    void FormClose(ui::TObject* Sender, ui::TCloseAction& Action);
    void Button1Click(ui::TObject* Sender);
    void SBtCADClick(ui::TObject* Sender);
    void SBtCAPClick(ui::TObject* Sender);
    void SBtADMClick(ui::TObject* Sender);

    void DrawLevelExamples();
    void DrawLevelExampleItem(Byte P, Byte X, Byte Y, Byte C);
    void LoadRankInsignia();

protected:
    void DeclareMembers(ui::FormBinder& b) override;

private:
    // The level buttons differ only in the level they pick.
    void PickLevel(Byte level);
    // Once per showing: an error box over the form activates it again when it closes.
    bool setUp_ = false;
};

extern TF130_TEKST* F130_TEKST;

// The side and scenario selection that follows the difficulty: its list filled, then shown
// modally. Set by the side screen's module; unset, OK only closes the screen.
extern void (*ShowSideScreenHook)();
