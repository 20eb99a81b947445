/*
 * Binds the battle screen's components and handlers by name and handles the input that needs no
 * battle routine: edge scrolling, the developer buttons and the Alt+F4 exit. The edge strips set
 * ScrollDirection and start T1SKROL, while mouse moves elsewhere on the form stop that timer. The
 * three panel bitmaps live and die together under PanelBitmapsCreated; closing the form frees
 * them, so CreatePanelBitmaps must run again before they are next drawn. The key press and the
 * closed window both end in GameOverExit. The free functions that touch the form test Form1 first,
 * so they do nothing to it before it exists.
 */
#include "battle/U1_GLAVNI.h"

#include <cmath>
#include <memory>
#include <string>

#include "battle/U_SERVIS.h"
#include "sys/Sys.h"
#include "ui/Dialogs.h"

TForm1* Form1 = nullptr;
Word ScrollDirection = 0;
ui::TBitmap* UnitPanelBitmap = nullptr;
ui::TBitmap* OwnPanelBackground = nullptr;
ui::TBitmap* EnemyPanelBackground = nullptr;
Boolean PanelBitmapsCreated = false;
Boolean BlinkPhase = false;
Boolean DiagonalCornersPending = false;
void (*ShowHeadquartersHook)() = nullptr;
void (*RestoreDisplayModeHook)() = nullptr;
void (*CloseMainMenuHook)() = nullptr;

TForm1::TForm1() {
    // Hiding the form clears the failure mark, so the next showing may try the battle set-up
    // again.
    OnHide = [this](ui::TObject*) { setUpFailed_ = false; };
}

void TForm1::DeclareMembers(ui::FormBinder& b) {
    b.Component("EKR", EKR);
    b.Component("Plevi", Plevi);
    b.Component("Pgore", Pgore);
    b.Component("Pdole", Pdole);
    b.Component("Pdesni", Pdesni);
    b.Component("SMPBox", SMPBox);
    b.Component("Panel1", Panel1);
    b.Component("sbtSTR", sbtSTR);
    b.Component("LBpare", LBpare);
    b.Component("LbSKOR", LbSKOR);
    b.Component("btHQ", btHQ);
    b.Component("LBinfo", LBinfo);
    b.Component("lbENDTURNPORUKA", lbENDTURNPORUKA);
    b.Component("BtREPAIR", BtREPAIR);
    b.Component("T1SKROL", T1SKROL);
    b.Component("ISPIS", ISPIS);
    b.Component("PBAVION", PBAVION);
    b.Component("IMAGEpaneL", IMAGEpaneL);
    b.Component("lbX", lbX);
    b.Component("lbY", lbY);
    b.Component("lbT", lbT);
    b.Component("BtPARE", BtPARE);
    b.Component("BTinfo", BTinfo);
    b.Component("eKOO", eKOO);
    b.Component("eKOO2", eKOO2);
    b.Component("EDGM", EDGM);
    b.Component("btSTAND", btSTAND);
    b.Component("T2MOVE", T2MOVE);
    b.Component("Tblink", Tblink);
    b.Component("TMavion", TMavion);
    b.Handler("FormActivate", &TForm1::FormActivate);
    b.Handler("FormPaint", &TForm1::FormPaint);
    b.Handler("FormClose", &TForm1::FormClose);
    b.Handler("FormKeyDown", &TForm1::FormKeyDown);
    b.Handler("FormMouseMove", &TForm1::FormMouseMove);
    b.Handler("Panel1MouseMove", &TForm1::Panel1MouseMove);
    b.Handler("PBAVIONMouseMove", &TForm1::PBAVIONMouseMove);
    b.Handler("LBinfoMouseMove", &TForm1::LBinfoMouseMove);
    b.Handler("btHQMouseMove", &TForm1::btHQMouseMove);
    b.Handler("BtPAREClick", &TForm1::BtPAREClick);
    b.Handler("BTinfoClick", &TForm1::BTinfoClick);
    b.Handler("btSTANDClick", &TForm1::btSTANDClick);
    b.Handler("BtREPAIRClick", &TForm1::BtREPAIRClick);
    b.Handler("btHQClick", &TForm1::btHQClick);
    b.Handler("sbtSTRClick", &TForm1::sbtSTRClick);
    b.Handler("TblinkTimer", &TForm1::TblinkTimer);
    b.Handler("PBAVIONMouseDown", &TForm1::PBAVIONMouseDown);
    b.Handler("TMavionTimer", &TForm1::TMavionTimer);
    b.Handler("EKRMouseDown", &TForm1::EKRMouseDown);
    b.Handler("EKRMouseMove", &TForm1::EKRMouseMove);
    b.Handler("EKRMouseUp", &TForm1::EKRMouseUp);
    b.Handler("PleviMouseMove", &TForm1::PleviMouseMove);
    b.Handler("PgoreMouseMove", &TForm1::PgoreMouseMove);
    b.Handler("PdoleMouseMove", &TForm1::PdoleMouseMove);
    b.Handler("PdesniMouseMove", &TForm1::PdesniMouseMove);
    b.Handler("T1SKROLTimer", &TForm1::T1SKROLTimer);
    b.Handler("SMPBoxMouseDown", &TForm1::SMPBoxMouseDown);
    b.Handler("SMPBoxMouseMove", &TForm1::SMPBoxMouseMove);
}

// The edge strips only choose the direction and start the timer; the timer scrolls.
void TForm1::PleviMouseMove(ui::TObject*, ui::TShiftState, int, int) {
    // The timer stops before the test, so a view already at column 0 ends a running scroll instead
    // of continuing it.
    T1SKROL->SetEnabled(false);
    if (ViewX > 0) {
        ScrollDirection = 1;
        T1SKROL->SetEnabled(true);
    }
}

void TForm1::PgoreMouseMove(ui::TObject*, ui::TShiftState, int, int) {
    T1SKROL->SetEnabled(false);
    if (ViewY > 0) {
        ScrollDirection = 3;
        T1SKROL->SetEnabled(true);
    }
}

void TForm1::PdoleMouseMove(ui::TObject*, ui::TShiftState, int, int) {
    T1SKROL->SetEnabled(false);
    // The last allowed top row is MapHeight - 14. With a height of 40 the strip still scrolls at
    // ViewY 25 but not at 26.
    if (MapHeight - 14 > ViewY) {
        ScrollDirection = 4;
        T1SKROL->SetEnabled(true);
    }
}

// Unlike the other strips this one does not stop a running scroll first.
void TForm1::PdesniMouseMove(ui::TObject*, ui::TShiftState, int, int) {
    if (MapWidth - 14 > ViewX) {
        ScrollDirection = 2;
        T1SKROL->SetEnabled(true);
    }
}

// Any mouse move off the edge strips stops the edge scroll.
void TForm1::FormMouseMove(ui::TObject*, ui::TShiftState, int, int) { T1SKROL->SetEnabled(false); }
void TForm1::Panel1MouseMove(ui::TObject*, ui::TShiftState, int, int) { T1SKROL->SetEnabled(false); }
void TForm1::PBAVIONMouseMove(ui::TObject*, ui::TShiftState, int, int) { T1SKROL->SetEnabled(false); }
void TForm1::LBinfoMouseMove(ui::TObject*, ui::TShiftState, int, int) { T1SKROL->SetEnabled(false); }
void TForm1::btHQMouseMove(ui::TObject*, ui::TShiftState, int, int) { T1SKROL->SetEnabled(false); }

void TForm1::BtPAREClick(ui::TObject*) {
    ProductionPoints += 100;
    LBpare->SetCaption("PP:" + std::to_string(ProductionPoints));
}

void TForm1::PlaceDeveloperControls() {
    BTinfo->SetBounds(2, 23, 33, 17);
    BtPARE->SetBounds(37, 23, 36, 17);
    LbSKOR->SetBounds(78, 25, LbSKOR->Width(), LbSKOR->Height());
    // The buttons take y 23 to 39 (top 23, height 17), so the list starts at 41, just below them.
    LBinfo->SetBounds(1, 41, 200, 56);
}

// INFO: the service view, not modal; only while the final-build flag is off.
void TForm1::BTinfoClick(ui::TObject*) {
    if (!GFINALE && Fservis) Fservis->Show();
}

// Alt+F4 with Alt alone ends the game.
void TForm1::FormKeyDown(ui::TObject*, ui::WORD&, ui::TShiftState Shift) {
    if (!sys::IsKeyDown(sys::VK_F4)) return;
    // Masking leaves just the three modifier keys, so other bits in Shift don't matter, while
    // Alt+Shift or Alt+Ctrl with F4 is refused.
    if ((Shift & (ui::ssShift | ui::ssAlt | ui::ssCtrl)) != ui::ssAlt) return;
    GameOverExit();
}

void GameOverExit() {
    ui::ShowMessage(AltF4Text);
    // Set before the form closes, so code that runs during the close already finds the mission
    // over. The display and the main menu follow once the battle screen has been told to close.
    MissionOver = true;
    if (Form1) Form1->Close();
    if (RestoreDisplayModeHook) RestoreDisplayModeHook();
    if (CloseMainMenuHook) CloseMainMenuHook();
}

bool EndBattleOnWindowClose() {
    if (!ui::QuitRequested() || !Form1 || !Form1->Visible()) return false;
    // The message box needs the loop; closing the window again ends the box.
    sys::ClearQuitRequest();
    GameOverExit();
    return true;
}

void TForm1::FormClose(ui::TObject*, ui::TCloseAction&) { FreePanelBitmaps(); }

void CreatePanelBitmaps() {
    if (PanelBitmapsCreated) return;
    // Local owners hold the bitmaps until both files are loaded. If a load throws, they are
    // released, the globals and the flag stay unchanged, and a later call can start afresh.
    auto panel = std::make_unique<ui::TBitmap>(205, 290);
    auto own = std::make_unique<ui::TBitmap>(205, 285);
    own->LoadFromFile(GameDir + "\\BMP\\MENI\\maska.BMP");
    auto enemy = std::make_unique<ui::TBitmap>(204, 156);
    enemy->LoadFromFile(GameDir + "\\BMP\\MENI\\maska2.BMP");
    // Ownership passes to the raw globals here; FreePanelBitmaps deletes them.
    UnitPanelBitmap = panel.release();
    OwnPanelBackground = own.release();
    EnemyPanelBackground = enemy.release();
    PanelBitmapsCreated = true;
}

void FreePanelBitmaps() {
    if (!PanelBitmapsCreated) return;
    delete UnitPanelBitmap;
    delete OwnPanelBackground;
    delete EnemyPanelBackground;
    UnitPanelBitmap = OwnPanelBackground = EnemyPanelBackground = nullptr;
    PanelBitmapsCreated = false;
}

void UpdateBlinkTimer() {
    if (!Form1 || !Form1->Tblink) return;
    // IsPlayerUnit comes before the array access, so Units is not indexed here with a GMARKobj
    // that it rejects.
    Form1->Tblink->SetEnabled(BlinkOn && IsPlayerUnit(GMARKobj) && Units[GMARKobj].Alive == 1);
}

namespace {
constexpr int StripLeft = 9;
constexpr int StripBoxWidth = 9;
constexpr int StripGap = 3;
}  // namespace

void DrawUnitStrip() {
    if (!Form1) return;
    ui::TCanvas& c = Form1->Canvas();
    c.Pen.Mode = ui::TPenMode::pmCopy;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Pen.Color = c.Brush.Color = ui::clGray;
    c.Rectangle(0, 592, 595, 598);
    auto box = [&](int k) {
        // Boxes are numbered from 1 and start 12 pixels apart: box 1 spans x 9 to 18, box 3 spans
        // 33 to 42.
        const int left = StripLeft + (k - 1) * (StripBoxWidth + StripGap);
        c.Rectangle(left, 592, left + StripBoxWidth, 598);
    };
    // The box number grows for living units alone, so sunk ones leave no gap in the row.
    int k = 0;
    for (Integer i = 1; i <= PlayerUnitCount; ++i)
        if (Units[PlayerUnitBase + i].Alive == 1) {
            c.Pen.Color = ui::clYellow;
            c.Brush.Color = ui::clNavy;
            box(++k);
        }
    // Counting restarts at box 1 and paints over the first pass, so silver shows how many have
    // acted, not which. With five alive and two acted, boxes 1 and 2 turn silver whichever units
    // those were.
    k = 0;
    for (Integer i = 1; i <= PlayerUnitCount; ++i) {
        const TUnitRec& u = Units[PlayerUnitBase + i];
        if (u.Alive == 1 && u.Acted == 1) {
            c.Pen.Color = ui::clNavy;
            c.Brush.Color = ui::clSilver;
            box(++k);
        }
    }
}

void InsertEventLine(const std::string& text) {
    if (!Form1 || !Form1->LBinfo) return;
    Form1->LBinfo->Items().Insert(0, text);
    Form1->LBinfo->Repaint();
}

std::string TrimmedName(Word unit) {
    const std::string name = Units[unit].IME.str();
    const auto first = name.find_first_not_of(' ');
    // An empty or all-blank name has no first character to cut from and gives an empty string.
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

Integer PixelToCell(int p, int s) {
    // Without this limit pixel 0 would give cell 0, but cells count from 1.
    if (p < 1) p = 1;
    const double q = static_cast<double>(p) / s;
    const double whole = std::floor(q);
    // Adding 0.9999 rounds a fraction up and leaves an exact multiple alone. With s = 42, p = 42
    // gives 1 + 0 = 1, while p = 43 gives 1 + floor(0.0238 + 0.9999) = 2. The smallest fraction is
    // 1 / s, so this holds for cells of up to 10000 pixels; s must not be 0.
    return static_cast<Integer>(whole) + static_cast<Integer>(std::floor(q - whole + 0.9999));
}
