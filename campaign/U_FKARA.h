#pragma once
// The loading screen: shown once per run by the main menu. It fixes the font scale, puts the
// display on 800 x 600 and loads every sprite sheet while its progress bar advances.
#include "state/GameState.h"
#include "ui/Application.h"
#include "ui/StdCtrls.h"

class TF0_KARA : public ui::TForm {
public:
    ui::TLabel* lBLOAD = nullptr;
    ui::TLabel* LBverzija = nullptr;
    ui::TLabel* Label1 = nullptr;
    ui::TShape* Shape3 = nullptr;
    ui::TProgressBar* ProgressBar1 = nullptr;
    ui::TTimer* Timer1 = nullptr;


    void FormActivate(ui::TObject* Sender);
    void FormPaint(ui::TObject* Sender);
    void Timer1Timer(ui::TObject* Sender);

    // Saves the desktop's mode and switches to 800 x 600 when the desktop is another size;
    // ends the program when it cannot.
    void CheckScreenResolution();

protected:
    void DeclareMembers(ui::FormBinder& b) override;
};

extern TF0_KARA* F0_KARA;

// The pictures are painted only once the display check has succeeded.
extern Boolean SplashPaintReady;

// The screen's pixels per inch as the loading screen reads it for the font scale.
extern Integer ScreenPixelsPerInch;

// Hides and shows the desktop's task bar (nothing to do on this platform).
void RefreshTaskbar();
