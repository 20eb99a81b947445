#pragma once
// The main menu: the program's main form, the bottom of every chain of screens; also the
// saving and loading of games.
#include <string>
#include "state/GameState.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

class TF2_MENI : public ui::TForm {
public:
    ui::TSpeedButton* BTsSCEN = nullptr;
    ui::TSpeedButton* SBtCAMP = nullptr;
    ui::TSpeedButton* SBtDEATH = nullptr;
    ui::TSpeedButton* SBtLOAD = nullptr;
    ui::TSpeedButton* sbtTUTOR = nullptr;
    ui::TSpeedButton* SBtHELP = nullptr;
    ui::TSpeedButton* sbSKOR = nullptr;
    ui::TSpeedButton* SBtABOUT = nullptr;
    ui::TSpeedButton* SBtEXIT = nullptr;
    ui::TLabel* lbVERZIJA = nullptr;
    ui::TShape* Shape3 = nullptr;
    ui::TOpenDialog* DLload = nullptr;

    void FormActivate(ui::TObject* Sender);
    void FormPaint(ui::TObject* Sender);
    void SBtDEATHClick(ui::TObject* Sender);
    void BTsSCENClick(ui::TObject* Sender);
    void SBtCAMPClick(ui::TObject* Sender);
    void SBtLOADClick(ui::TObject* Sender);
    void SBtABOUTClick(ui::TObject* Sender);
    void SBtHELPClick(ui::TObject* Sender);
    void sbSKORClick(ui::TObject* Sender);
    void sbtTUTORClick(ui::TObject* Sender);
    void SBtEXITClick(ui::TObject* Sender);

protected:
    void DeclareMembers(ui::FormBinder& b) override;

private:
    // The three game-type buttons differ only in these values.
    void StartGameType(Byte gameType, bool setScenario);
};

extern TF2_MENI* F2_MENI;

// Saving from the turn summary: asks for a name through the message window's DLsave (the
// folder SAVE of the game folder, the default name of DefaultSaveName) and writes the file.
// Cancelled, nothing is written; a write that fails raises its error with a text that says the
// game was not saved, and the earlier file of that name is left as it was.
void SaveGame();
// Loading from the main menu: asks for a file through DLload and reads it. False when the
// player cancelled; a file that cannot be read raises its error with a text that says the game
// was not loaded, and the game is as it was.
bool LoadGame();
// After a load: planes bought and not yet placed when the game was saved wait again. The air
// deployment is pending and the battle screen's timer armed when a cell near an own port is
// free for them; otherwise they stay off the map for a later deployment, as in the battle.
void ResumeWaitingPlanes();
