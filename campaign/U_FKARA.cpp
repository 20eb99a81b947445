/*
 * Prepares the display and loads the sprites behind a title screen. Activation sets the font
 * scale, checks the screen size and readies the progress bar; a later timer tick does the loading
 * and closes the form. SplashPaintReady joins the two halves of the display check and the
 * painting: until the size is right, FormPaint draws nothing.
 */
#include "campaign/U_FKARA.h"

#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/U1_GLAVNI.h"
#include "campaign/DisplayMode.h"
#include "campaign/TitlePictures.h"
#include "sys/Sys.h"
#include "ui/Dialogs.h"

TF0_KARA* F0_KARA = nullptr;

Boolean SplashPaintReady = false;
Integer ScreenPixelsPerInch = sys::PixelsPerInch;

void RefreshTaskbar() {}

void TF0_KARA::DeclareMembers(ui::FormBinder& b) {
    b.Component("lBLOAD", lBLOAD);
    b.Component("LBverzija", LBverzija);
    b.Component("Label1", Label1);
    b.Component("Shape3", Shape3);
    b.Component("ProgressBar1", ProgressBar1);
    b.Component("Timer1", Timer1);
    b.Handler("FormActivate", &TF0_KARA::FormActivate);
    b.Handler("FormPaint", &TF0_KARA::FormPaint);
    b.Handler("Timer1Timer", &TF0_KARA::Timer1Timer);
}

void TF0_KARA::FormActivate(ui::TObject*) {
    // Once only: a message box closing over the screen activates it again.
    if (SplashShown) return;
    FontScale = 1.0;
    // At 120 pixels per inch the scale is 96 / 120 = 0.8; at 96 or less, or above 120, it stays
    // 1.0.
    if (ScreenPixelsPerInch > 96 && ScreenPixelsPerInch <= 120) FontScale = 96.0 / ScreenPixelsPerInch;
    SplashPaintReady = false;
    LBverzija->SetCaption(VersionText.str());
    RefreshTaskbar();
    BringToFront();
    // Set before the display check, whose failure message could otherwise activate the form again
    // and repeat all this.
    SplashShown = true;
    CheckScreenResolution();
    ProgressBar1->SetMin(1);
    ProgressBar1->SetMax(18);
    ProgressBar1->SetStep(1);
}

void TF0_KARA::CheckScreenResolution() {
    ui::TCanvas& c = Canvas();
    c.Font.SetSize(8);
    c.Font.Color = ui::clBlack;
    c.Font.Style = ui::fsBold;
    c.Font.Name = "CURIER NEW";
    c.Brush.Style = ui::TBrushStyle::bsClear;

    // Read before any switch, so the saved values describe the desktop as it was found.
    const sys::DisplayMode desktop = sys::DesktopMode();
    SavedScreenWidth = desktop.width;
    SavedScreenHeight = desktop.height;
    SavedColorCount = ColorCountOf(desktop.bitsPerPixel);
    if (SavedScreenWidth == 800 && SavedScreenHeight == 600) {
        DisplayModeChanged = false;
        SplashPaintReady = true;
        return;
    }
    c.TextOut(10, 15, "CHANGING SCREEN RESOLUTION TO 800x600....");
    Delay(1000);
    // Passes the saved colour count back, so the request changes only the size.
    if (SetDisplayMode(800, 600, SavedColorCount)) {
        SplashPaintReady = true;
        DisplayModeChanged = true;
        return;
    }
    ui::ShowMessage(
        " AUTOMATIC CHANGE FAILED!\rYOU MUST MANUALLY CHANGE\r    SCREEN RESOLUTION TO\r"
        "  800x600 WITH 256 COLORS\r AND START PROGRAM AGAIN");
    // SplashPaintReady is still false on this path, so the title pictures stay unpainted while the
    // program ends.
    Close();
    if (Form1 != nullptr) Form1->Close();
    ui::Application().Terminate();
}

void TF0_KARA::FormPaint(ui::TObject*) {
    if (!SplashPaintReady) return;
    DrawTitlePictures(Canvas(), "\\BMP\\MENI\\sareni.JPG");
}

// Ticks are ignored while the form is inactive, so loading waits until it is in front.
void TF0_KARA::Timer1Timer(ui::TObject*) {
    // Acts once: the form stays disabled from the first tick on.
    if (!Active() || !Enabled()) return;
    // Comes before the loading, so a tick handled during it or the closing delay can't start a
    // second load.
    SetEnabled(false);
    GraphicsLoaded = true;
    lBLOAD->SetVisible(true);
    ProgressBar1->SetVisible(true);
    try {
        LoadSprites([this] { ProgressBar1->StepIt(); });
    } catch (...) {
        // A picture that fails to load shows its error over the menu: the screen closes.
        Close();
        throw;
    }
    Delay(2500);
    Close();
}
