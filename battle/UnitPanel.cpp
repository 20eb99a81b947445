/*
 * Paints the side panel of the battle screen from the global Units and UnitClasses tables.
 * ShowUnitInfo picks the background and either clears part of the panel or has DrawCard build a
 * card off screen, which it then copies to the panel. DrawUnitStatRow serves both that path and
 * the direct redraw, with its top argument shifting it between bitmap and panel coordinates. The
 * drawing helpers share the canvas's pen, brush and font and leave them changed, so the order of
 * calls matters.
 */
#include "battle/UnitPanel.h"

#include <algorithm>
#include <string>

#include "battle/Sprites.h"
#include "battle/U1_GLAVNI.h"
#include "rtl/Round.h"
#include "state/UnitClasses.h"

namespace {

// Before the loading screen has measured the display the scale counts as 1.
int FontSize(int k) { return static_cast<int>(rtl::Round(k * (FontScale > 0 ? FontScale : 1.0))); }

ui::TColor SideColour(Word unit) { return IsPlayerUnit(unit) ? ui::clNavy : ui::clRed; }

// Guards lookups in Units: 0 and the bare PlayerUnitBase name no unit, and 60400 is the last
// number accepted.
bool NamesUnit(Word unit) { return unit >= PlayerUnitBase + 1 && unit <= 60400; }

// Leaves the brush solid in the given colour, so callers set it back to bsClear before writing
// text that should have no background.
void Box(ui::TCanvas& c, int l, int t, int r, int b, ui::TColor colour) {
    c.Pen.Style = ui::TPenStyle::psSolid;
    c.Pen.Color = c.Brush.Color = colour;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Rectangle(l, t, r, b);
}

void Text(ui::TCanvas& c, int x, int y, const std::string& s, ui::TColor colour) {
    c.Font.Color = colour;
    c.TextOut(x, y, s);
}

// The marks of the attacks suffered this turn: air, artillery, torpedo, then port artillery
// (which takes the third place when all four came).
void DrawAttackMarks(ui::TCanvas& c, const TUnitRec& u) {
    // The decimal digits are the three kinds: 203 gives {2, 0, 3}, so frame 0 is drawn at x 145
    // and frame 2 next to it at x 165, with no gap for the zero.
    const int kinds[3] = {u.AttackCode / 100, u.AttackCode / 10 % 10, u.AttackCode % 10};
    int n = 0;
    for (int k = 0; k < 3; ++k)
        if (kinds[k] > 0) DamageMarks.Draw(c, 145 + 20 * n++, 2, k);
    if (u.PortGunHit > 0) DamageMarks.Draw(c, 145 + 20 * std::min(n, 2), 2, 3);
}

// The 7 x 7 squares of the area the unit's radar covers.
void DrawUnitPattern(ui::TCanvas& c, const TUnitRec& u) {
    // Unlike Box, this uses the pen and brush as they stand, so they must be set before each use.
    // Offsets run from the centre square at (170, 96); i = -3 starts at x 146.
    auto square = [&](int i, int j) { c.Rectangle(170 + 8 * i, 96 + 8 * j, 177 + 8 * i, 103 + 8 * j); };
    for (int j = -3; j <= 3; ++j)
        for (int i = -3; i <= 3; ++i) Box(c, 170 + 8 * i, 96 + 8 * j, 177 + 8 * i, 103 + 8 * j, ui::clBlue);
    const bool noRadarArea = (u.TIP >= 1 && u.TIP <= 9) || (u.TIP >= 90 && u.TIP <= 99);
    const bool sonar = SonarClasses.contains(u.TIP);
    // The test on Range also keeps the index into RangeMasks at 5 or below.
    if (!noRadarArea && u.Range <= 5) {
        c.Pen.Style = ui::TPenStyle::psClear;
        c.Brush.Style = ui::TBrushStyle::bsSolid;
        c.Brush.Color = ui::clAqua;
        for (int j = -3; j <= 3; ++j)
            for (int i = -3; i <= 3; ++i) {
                if (!RangeMasks[u.Range][i][j]) continue;
                if (sonar) square(i, j);
                else c.Draw(170 + 8 * i, 96 + 8 * j, BrushBitmap);
            }
    }
    // The unit's own square comes last so that it covers whatever the mask drew at the centre.
    c.Pen.Style = ui::TPenStyle::psClear;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Brush.Color = ui::clNavy;
    square(0, 0);
    c.Pen.Style = ui::TPenStyle::psSolid;
}

void DrawCard(ui::TCanvas& c, Word unit) {
    const TUnitRec& u = Units[unit];
    const TClassRec& cls = UnitClasses[u.TIP];
    const bool own = IsPlayerUnit(unit);
    const ui::TColor side = SideColour(unit);
    Box(c, 3, 34, 143, 67, ui::clSilver);
    if (const Byte frame = ClassSideView(u.TIP); frame != NoSideView) SideViews.Draw(c, 12, 34, frame);
    // The frame follows the side view and has a clear brush, so it outlines the picture without
    // painting over it.
    c.Pen.Color = side;
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Rectangle(3, 34, 143, 67);
    Box(c, 6, 37, 22, 49, ui::clBlue);
    (own ? ClassIcons : ClassIconsComputer).Draw(c, 7, 38, cls.IconIndex);
    Flags.Draw(c, 148, 34, (own ? PlayerNation : EnemyNation) - 1);

    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Font.Name = "ARIAL";
    c.Font.Style = ui::fsBold;
    c.Font.SetSize(FontSize(9));
    // The yellow copy goes first, one pixel right and down, so the darker copy drawn over it
    // appears to cast a shadow.
    Text(c, 3, 2, cls.Code.str(), ui::clYellow);
    Text(c, 31, 2, cls.Name.str(), ui::clYellow);
    Text(c, 2, 1, cls.Code.str(), ui::clBlack);
    Text(c, 30, 1, cls.Name.str(), ui::clBlack);
    c.Font.SetSize(FontSize(10));
    Text(c, 3, 18, u.IME.str(), ui::clYellow);
    Text(c, 2, 17, u.IME.str(), side);
    c.Font.Style = 0;
    c.Font.SetSize(FontSize(9));
    const char* labels[4] = {"FIRE", "ARMOR", "SPEED", "SONAR"};
    for (int r = 0; r < 4; ++r) Text(c, 3, 71 + 15 * r, labels[r], ui::clYellow);
    for (int r = 0; r < 4; ++r) Text(c, 2, 70 + 15 * r, labels[r], side);
    for (Byte row = 1; row <= 4; ++row) DrawUnitStatRow(c, unit, row, 0);
    // Only the player's slots below 90 show attack marks, and only while the unit is alive.
    if (unit < PlayerUnitBase + 90 && u.Alive == 1) DrawAttackMarks(c, u);
    DrawUnitPattern(c, u);
}

}  // namespace

// Several classes can share a frame: 76 and 78 both give 0. Frames end at 29, so NoSideView cannot
// be mistaken for one.
Byte ClassSideView(Byte cls) {
    switch (cls) {
        case 76: case 78: return 0;
        case 73: return 1;
        case 70: return 2;
        case 16: case 18: return 3;
        case 13: return 4;
        case 10: return 5;
        case 56: return 6;
        case 53: return 7;
        case 50: return 8;
        case 46: return 9;
        case 43: return 10;
        case 40: return 11;
        case 80: return 12;
        case 82: case 83: return 13;
        case 86: return 14;
        case 30: return 15;
        case 20: return 16;
        case 23: case 26: return 17;
        case 66: return 18;
        case 63: return 19;
        case 60: return 20;
        case 6: case 96: return 21;
        case 3: case 93: return 22;
        case 2: case 90: return 23;
        case 106: return 24;
        case 103: return 25;
        case 100: return 26;
        case 71: case 72: return 27;
        case 51: case 52: return 28;
        case 88: return 29;
        default: return NoSideView;
    }
}

void DrawUnitStatRow(ui::TCanvas& c, Word unit, Byte row, int top) {
    const TUnitRec& u = Units[unit];
    // The step between bar cells. With 7 the tenth cell spans x 138 to 143; with 5 it spans 118 to
    // 121.
    const int p = (u.TIP >= 80 && u.TIP <= 89) ? 5 : 7;
    const int Y = top + 75 + 15 * (row - 1);
    c.Font.Name = "CURIER NEW";
    c.Font.Style = ui::fsBold;
    c.Font.SetSize(FontSize(9));
    c.Font.Color = SideColour(unit);
    // This row has no cells or number. Nothing behind the word is erased, so it needs a freshly
    // painted background.
    if (row == 4) {
        c.Pen.Color = ui::clRed;
        c.Brush.Style = ui::TBrushStyle::bsClear;
        c.Font.Style = 0;
        // On the line of its "SONAR" label, clear of the SPEED row's number box above it, and
        // drawn like the labels: yellow under the side colour, one pixel up and left.
        const char* text = SonarClasses.contains(u.TIP) ? "YES" : "NO  ";
        c.Font.Color = ui::clYellow;
        c.TextOut(52, Y - 3, text);
        c.Font.Color = SideColour(unit);
        c.TextOut(51, Y - 4, text);
        return;
    }
    const Integer v = row == 1 ? u.PALJBA : row == 2 ? u.oklop : u.Speed;
    const ui::TColor colour = row == 1 ? ui::clRed : row == 2 ? ui::clBlack : ui::clBlue;
    // Ten silver cells wipe the old bar first, so a value that fell from 6 to 4 loses its last two
    // coloured cells when redrawn in place.
    for (int i = 1; i <= 10; ++i) Box(c, 68 + i * p, Y, 68 + i * p + p - 2, Y + 5, ui::clSilver);
    for (int i = 1; i <= v; ++i) Box(c, 68 + i * p, Y, 68 + i * p + p - 2, Y + 5, colour);
    // Erases the old digits. The box ends at x 72, just short of the first cell even at the narrow
    // step (68 + 5 = 73).
    Box(c, 57, Y - 4, 72, Y + 8, ui::clSilver);
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.TextOut(58, Y - 6, std::to_string(v));
}

void ShowUnitInfo(Word unit, Boolean full) {
    if (!Form1 || !Form1->ISPIS) return;
    // Must come before the panel bitmap and backgrounds are dereferenced below.
    CreatePanelBitmaps();
    ui::TPaintBox& ispis = *Form1->ISPIS;
    ispis.SetBounds(ispis.Left(), ispis.Top(), 205, 290);
    ui::TCanvas& out = ispis.Canvas();
    out.Pen.Mode = ui::TPenMode::pmCopy;
    ui::TCanvas& c = UnitPanelBitmap->Canvas();
    c.Pen.Mode = ui::TPenMode::pmCopy;
    c.Pen.Color = c.Brush.Color = ui::clGray;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    const bool enemy = unit > EnemyUnitBase;
    c.Draw(0, 0, unit < EnemyUnitBase ? *OwnPanelBackground : *EnemyPanelBackground);
    // Clearing copies the plain background straight to the panel. Unit 0 counts as not enemy, so
    // it takes the branch that draws from the top.
    if (!full || !NamesUnit(unit)) {
        if (enemy) out.Draw(0, EnemyCardTop, *EnemyPanelBackground);
        else out.Draw(0, 0, *OwnPanelBackground);
        // An enemy card covers the list from y 130 down, which is where the sixth member's text
        // starts (6 + 25 * 5 = 131), so the list is drawn again once that card goes.
        if (GroupMode > 0 && enemy && CommandMode != 2) ShowGroupList();
        return;
    }
    DrawCard(c, unit);
    out.Draw(0, enemy ? EnemyCardTop : 0, *UnitPanelBitmap);
}

// Draws on the panel itself, not in UnitPanelBitmap. It does not check whose card is showing, so
// the caller must pass the unit on display.
void DrawUnitStatRowDirect(Word unit, Byte row) {
    if (!Form1 || !Form1->ISPIS || !NamesUnit(unit)) return;
    ui::TCanvas& out = Form1->ISPIS->Canvas();
    out.Pen.Mode = ui::TPenMode::pmCopy;
    DrawUnitStatRow(out, unit, row, unit > EnemyUnitBase ? EnemyCardTop : 0);
}

void ShowGroupList() {
    if (!Form1 || !Form1->ISPIS) return;
    ui::TCanvas& c = Form1->ISPIS->Canvas();
    c.Pen.Mode = ui::TPenMode::pmCopy;
    {
        ui::TBitmap back;
        back.LoadFromFile(GameDir + "\\BMP\\MENI\\maska.BMP");
        c.Draw(0, 0, back);
    }
    // GroupList[0] holds the count and the members start at index 1.
    const Integer count = std::min<Integer>(GroupList[0], 10);
    c.Font.SetSize(FontSize(9));
    for (Integer i = 1; i <= count; ++i) {
        const Word g = GroupList[i];
        // A skipped entry leaves its row empty, since positions follow i.
        if (!NamesUnit(g)) continue;
        const TUnitRec& u = Units[g];
        const int t = 6 + 25 * (i - 1);
        // Set again for each member because the bars of the previous one changed the pen and brush
        // through Box.
        c.Pen.Color = ui::clBlack;
        c.Brush.Color = ui::clYellow;
        c.Brush.Style = ui::TBrushStyle::bsSolid;
        c.Font.Color = ui::clBlack;
        c.TextOut(2, t, UnitClasses[u.TIP].Code.str());
        c.Font.Color = ui::clYellow;
        c.Brush.Style = ui::TBrushStyle::bsClear;
        c.TextOut(22, t, u.IME.str());
        // Each picture number owns eight frames and the list uses the one at offset 4: BMP 3 gives
        // frame 28. A two-cell ship's other half comes from the next number, frame 36, drawn 42
        // pixels to the right.
        PlayerPictures.Draw(c, 120, t - 15, u.BMP * 8 + 4);
        if (IsTwoCellClass(u.TIP)) PlayerPictures.Draw(c, 162, t - 15, (u.BMP + 1) * 8 + 4);
        const int y = 22 + 25 * (i - 1);
        // Cells are 5 pixels apart from x0, so seven fire cells starting at x 2 end at 35, where
        // the armour bar begins. A value of 0 draws nothing.
        auto bar = [&](Integer v, int x0, ui::TColor colour) {
            for (Integer j = 1; j <= v; ++j) Box(c, x0 + 5 * (j - 1), y, x0 + 5 * (j - 1) + 3, y + 3, colour);
        };
        bar(u.PALJBA, 2, ui::clRed);
        bar(u.oklop, 35, ui::clBlack);
        bar(u.Speed, 80, ui::clBlue);
    }
}
