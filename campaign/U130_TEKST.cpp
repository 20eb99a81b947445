/*
 * Shows either the difficulty choice or the nation's history, depending on Tag, and then opens the
 * next screen. FormActivate prepares the controls once per showing and, for the history, fills the
 * memo from a text file. For the difficulty choice FormPaint does the main work: it builds the
 * insignia, draws the background, then the example panels from LEVEL.TXT and the portraits over
 * it. The level buttons write the shared Difficulty, and Button1Click closes the form before it
 * goes on.
 */
#include "campaign/U130_TEKST.h"

#include "campaign/u80_UVOD.h"

#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "state/UnitClasses.h"
#include "rtl/Round.h"
#include "rtl/TextFile.h"

TF130_TEKST* F130_TEKST = nullptr;
void (*ShowSideScreenHook)() = nullptr;
ui::TImageList RankInsignia;
// The extern declaration in the header gives this constant external linkage; a const at this level
// would otherwise be visible in this file only.
const Integer LevelPanelTop = 88;

namespace {
// Panels are five tiles wide with one tile between them, so their left edges lie at 1, 7 and 13
// tiles.
constexpr int kPanels = 3;
// Left edge of example panel k (1 CADET, 2 CAPTAIN, 3 ADMIRAL).
int PanelLeft(int k) { return TileSize * (6 * k - 5); }
constexpr ui::TColor kGrey = ui::RGBColor(128, 128, 128);

void SetButtonFont(ui::TSpeedButton* b, bool chosen) {
    b->Font().SetSize(chosen ? 14 : 10);
    b->Font().Color = chosen ? ui::clYellow : ui::clRed;
    b->Invalidate();
}

// The nations' history files, by PlayerNation.
const char* HistoryFile(Byte nation) {
    // Another nation gives null, and FormActivate then reads no file.
    switch (nation) {
        case 1: return "\\BAZE\\TXT\\USA.TXT";
        case 2: return "\\BAZE\\TXT\\ger.TXT";
        case 3: return "\\BAZE\\TXT\\GB.TXT";
        case 4: return "\\BAZE\\TXT\\JAP.TXT";
        default: return nullptr;
    }
}
}  // namespace

TF130_TEKST::TF130_TEKST() {
    // Hiding the form allows FormActivate to set it up again at the next showing.
    OnHide = [this](ui::TObject*) { setUp_ = false; };
}

void TF130_TEKST::DeclareMembers(ui::FormBinder& b) {
    b.Component("SBtCAD", SBtCAD);
    b.Component("SBtCAP", SBtCAP);
    b.Component("SBtADM", SBtADM);
    b.Component("LbTEZINA", LbTEZINA);
    b.Component("Button1", Button1);
    b.Component("Memo", Memo);
    b.Handler("FormActivate", &TF130_TEKST::FormActivate);
    b.Handler("FormPaint", &TF130_TEKST::FormPaint);
    b.Handler("FormClose", &TF130_TEKST::FormClose);
    b.Handler("Button1Click", &TF130_TEKST::Button1Click);
    b.Handler("SBtCADClick", &TF130_TEKST::SBtCADClick);
    b.Handler("SBtCAPClick", &TF130_TEKST::SBtCAPClick);
    b.Handler("SBtADMClick", &TF130_TEKST::SBtADMClick);
}

void TF130_TEKST::FormActivate(ui::TObject*) {
    if (setUp_) return;
    // Set before the file is read: if reading fails and an error box appears, the activation that
    // follows must not start the same read again.
    setUp_ = true;
    Memo->Hide();
    LbTEZINA->Hide();
    if (Tag == 0) Difficulty = 2;  // every new choice starts at CAPTAIN
    // The highlighted button matches the level 2 set above.
    SetButtonFont(SBtCAP, true);
    SetButtonFont(SBtCAD, false);
    SetButtonFont(SBtADM, false);
    // The buttons stay hidden until FormPaint has drawn the background; in the history step they
    // are not shown at all.
    SBtCAD->Hide();
    SBtCAP->Hide();
    SBtADM->Hide();
    if (Tag != 1) return;
    Memo->Show();
    Memo->Font().SetSize(PlayerNation == 2 ? static_cast<int>(rtl::Round(10 * FontScale)) : 12);
    const char* file = HistoryFile(PlayerNation);
    if (file == nullptr) return;
    // Read whole before the memo is touched: a missing file leaves it empty.
    rtl::TextFile f(GameDir + file);
    std::string text;
    while (!f.Eof()) text += f.ReadLine() + "\n";
    f.Close();
    Memo->Lines().SetText(text);
    Memo->Invalidate();
}

// Cuts eight insignia out of one sheet, where they lie 16 pixels apart; number 3 starts at y 48.
// The copied area is larger than the 51 x 15 bitmap, and only the part that fits is kept.
void TF130_TEKST::LoadRankInsignia() {
    RankInsignia.SetSize(51, 15);
    RankInsignia.SetMasked(false);
    ui::TBitmap work, sheet;
    work.LoadFromFile(GameDir + "\\BMP\\bmPOM1.BMP");
    work.SetSize(51, 15);
    sheet.LoadFromFile(GameDir + "\\BMP\\MR_CIN.BMP");
    for (int n = 0; n <= 7; ++n) {
        work.Canvas().CopyRect({0, 0, 70, 100}, sheet.Canvas(), {0, 16 * n, 70, 16 * n + 100});
        RankInsignia.Add(work);
    }
}

// P selects both the panel and the kind of item. From 1 to 9 it is the panel, with X and Y counted
// in tiles from 1; from 10 on the panel is P / 10 and X and Y are pixels. P = 2, X = 3, Y = 1
// draws at 9 tiles from the left and y 88, while P = 20, X = 10, Y = 70 draws 10 pixels into panel
// 2 at y 84.
void TF130_TEKST::DrawLevelExampleItem(Byte P, Byte X, Byte Y, Byte C) {
    ui::TCanvas& c = Canvas();
    if (P >= 1 && P <= 9) {
        if (C > 150) return;  // no such class: nothing to draw
        const int x = PanelLeft(P) + TileSize * (X - 1);
        const int y = LevelPanelTop + TileSize * (Y - 1);
        const int row = UnitClasses[C].PictureRow;
        PlayerPictures.Draw(c, x, y, row * 8 + 6);  // heading 6 faces up
        // The second cell of a two-cell class lies one tile lower and uses the same heading in the
        // next picture row: row 5 gives frames 46 and 54.
        if (C >= 50 && C <= 79) PlayerPictures.Draw(c, x, y + TileSize, row * 8 + 14);
        return;
    }
    if (P < 10) return;
    const int x = PanelLeft(P / 10) + X;
    const int y = Y + 14;
    // C = 10 draws an empty frame instead of an insignia, with the grey pen and clear brush that
    // DrawLevelExamples has set.
    if (C == 10)
        c.Rectangle(x, y, x + 51, y + 15);
    else
        RankInsignia.Draw(c, x, y, C);
}

void TF130_TEKST::DrawLevelExamples() {
    ui::TCanvas& c = Canvas();
    c.Pen = ui::TPen{};
    c.Pen.Color = ui::clBlue;
    c.Brush.Color = ui::clBlue;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    for (int k = 1; k <= kPanels; ++k)
        c.Rectangle(PanelLeft(k) - 3, 85, PanelLeft(k) + 5 * TileSize + 3, LevelPanelTop + 5 * TileSize + 3);
    c.Pen.Color = kGrey;
    c.Pen.Width = 3;
    c.Brush.Style = ui::TBrushStyle::bsClear;
    rtl::TextFile f(GameDir + "/BAZE/LEVEL.TXT");
    try {
        while (!f.Eof()) {
            // A record is four numbers on a line, read in this order; ReadLn skips whatever else
            // the line holds.
            const Byte P = f.ReadByte();
            const Byte X = f.ReadByte();
            const Byte Y = f.ReadByte();
            const Byte C = f.ReadByte();
            f.ReadLn();
            DrawLevelExampleItem(P, X, Y, C);
        }
    } catch (...) {
        // The file is closed on a bad record too, and the error still reaches the caller.
        f.Close();
        throw;
    }
    f.Close();
}

void TF130_TEKST::FormPaint(ui::TObject*) {
    if (Tag != 0) return;  // the memo covers the form
    LoadRankInsignia();
    {
        ui::TBitmap back;
        back.LoadFromFile(GameDir + "\\BMP\\MENI\\TIRP.BMP");
        // The background has to come before the panels and portraits, which it would otherwise
        // cover.
        Canvas().Draw(0, 0, back);
    }
    SBtCAD->Show();
    SBtCAP->Show();
    SBtADM->Show();
    LbTEZINA->Show();
    DrawLevelExamples();
    ui::TCanvas& c = Canvas();
    // DrawLevelExamples leaves a 3-pixel pen and a clear brush behind, so both are set again for
    // the filled rectangles.
    c.Pen = ui::TPen{};
    c.Pen.Color = kGrey;
    c.Brush.Color = kGrey;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    const int pictureLeft[kPanels] = {23, 271, 521};
    const char* const pictures[kPanels] = {"\\BMP\\1\\KIM.JPG", "\\BMP\\1\\SPR.JPG", "\\BMP\\1\\NIM.JPG"};
    for (int left : pictureLeft) c.Rectangle(left + 3, 75, left + 79, 168);
    for (int k = 0; k < kPanels; ++k) {
        ui::TJPEGImage picture;
        picture.LoadFromFile(GameDir + pictures[k]);
        c.Draw(pictureLeft[k], 72, picture);
    }
}

// Nothing to do on closing; the reset for the next showing is in OnHide.
void TF130_TEKST::FormClose(ui::TObject*, ui::TCloseAction&) {}

void TF130_TEKST::PickLevel(Byte level) {
    PlaySfx(253);
    Difficulty = level;
    // Setting the three fonts each time leaves exactly one button highlighted, whichever was
    // chosen before.
    SetButtonFont(SBtCAD, level == 1);
    SetButtonFont(SBtCAP, level == 2);
    SetButtonFont(SBtADM, level == 3);
}

void TF130_TEKST::SBtCADClick(ui::TObject*) { PickLevel(1); }
void TF130_TEKST::SBtCAPClick(ui::TObject*) { PickLevel(2); }
void TF130_TEKST::SBtADMClick(ui::TObject*) { PickLevel(3); }

void TF130_TEKST::Button1Click(ui::TObject*) {
    PlaySfx(253);
    Memo->Clear();
    // The insignia are needed only while the difficulty choice is shown, and the next paint of it
    // loads them again.
    if (Tag == 0) RankInsignia.Clear();
    Close();
    if (Tag == 1) {
        if (F08_UVOD != nullptr) F08_UVOD->ShowModal();
    } else {
        if (ShowSideScreenHook != nullptr) ShowSideScreenHook();
    }
}
