#pragma once
// The main menu: the program's main form, the bottom of every chain of screens.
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
