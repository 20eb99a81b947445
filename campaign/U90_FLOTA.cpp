/*
 * Composes a whole picture off screen in FleetBitmap, then copies it to the form, so each paint
 * starts from the current game state. FleetScreenMode picks the picture: mode 1 sets up the boxes,
 * then draws slots and units; mode 2 draws the loss tables. The background has to be loaded before
 * any drawing, because the drawing functions add to the same bitmap. FleetBoxes links the steps of
 * mode 1: its corners place both slots and units, and its counts give the next free slot.
 */
#include "campaign/U90_FLOTA.h"

#include <string>

#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "campaign/U85_KRAJ.h"
#include "rtl/Round.h"
#include "state/UnitClasses.h"

rtl::CheckedArray<TFleetBox, 1, FleetBoxCount> FleetBoxes;
ui::TBitmap FleetBitmap;
TF90_FLOTA* F90_FLOTA = nullptr;

namespace {

// Row order is the box number minus 1, the same as in CaptionAt, so both tables must change
// together. Fifteen units at five per row make three rows: the carriers end at 70 + 3 * 84 = 322,
// above the lower captions at 346.
constexpr TFleetBoxShape BoxShapes[FleetBoxCount] = {
    {"CARRIERS", 41, 70, 5, 84, 15},
    {"BATTLESHIPS", 294, 70, 5, 84, 15},
    {"CRUISERS", 547, 70, 5, 84, 15},
    {"DESTROYERS", 41, 376, 5, 42, 15},
    {"FREGATES/CORVETES/BOATS", 294, 376, 5, 42, 15},
    {"SUBMARINES", 547, 376, 5, 42, 15},
    {"AIR FORCE", 41, 547, 8, 42, 8},
    {"TRANSPORTERS", 420, 547, 8, 42, 8},
};

// Where each box's caption stands, over the lines.
constexpr ui::TPoint CaptionAt[FleetBoxCount] = {
    {119, 40}, {358, 40}, {627, 40}, {109, 346}, {308, 346}, {614, 346}, {174, 517}, {532, 517},
};

// The top-left corner of slot n (from 0) of a box.
ui::TPoint SlotCorner(int box, int n) {
    // Slots fill left to right, then down. In box 1, n = 7 gives column 7 % 5 = 2 and row 7 / 5 =
    // 1, so Y is 70 + 84 = 154.
    const TFleetBoxShape& s = FleetBoxShape(box);
    return {FleetBoxes[box].X + TileSize * (n % s.PerRow), FleetBoxes[box].Y + s.CellHeight * (n / s.PerRow)};
}

ui::TCanvas& Fleet() { return FleetBitmap.Canvas(); }

// The nation's picture; a nation outside 1..4 gets the first one.
Byte NationIndex(Byte nation) { return nation >= 1 && nation <= 4 ? nation - 1 : 0; }

// A nation's flag; none for a nation outside 1..4.
void DrawFlag(ui::TCanvas& c, int x, int y, Byte nation) {
    if (nation >= 1 && nation <= 4) Flags.Draw(c, x, y, nation - 1);
}

// Releases FleetBitmap however the paint ends.
struct FleetBitmapScope {
    ~FleetBitmapScope() { FleetBitmap = ui::TBitmap(); }
};

}  // namespace

// There is no range check: box must be 1..8, so a 0 from FleetBoxOfClass has to be dropped first.
const TFleetBoxShape& FleetBoxShape(int box) { return BoxShapes[box - 1]; }

// The ranges don't overlap, so the order of the tests is free. Class 30 still belongs to box 5,
// while 0, 31..39 and 100 upwards give 0.
int FleetBoxOfClass(Byte cls) {
    if (cls >= 70 && cls <= 79) return 1;
    if (cls >= 60 && cls <= 69) return 2;
    if (cls >= 50 && cls <= 59) return 3;
    if (cls >= 40 && cls <= 49) return 4;
    if (cls >= 20 && cls <= 30) return 5;
    if (cls >= 10 && cls <= 19) return 6;
    if (cls >= 80 && cls <= 89) return 7;
    if ((cls >= 1 && cls <= 9) || (cls >= 90 && cls <= 99)) return 8;
    return 0;
}

// Must run before slots or units are drawn: SlotCorner takes corners from FleetBoxes, which start
// at 0, 0, and only the row layout from the fixed table.
void InitFleetBoxes() {
    for (int b = 1; b <= FleetBoxCount; ++b) {
        FleetBoxes[b].X = FleetBoxShape(b).X;
        FleetBoxes[b].Y = FleetBoxShape(b).Y;
        FleetBoxes[b].Count = 0;
    }
}

void DrawFleetCaptions() {
    ui::TCanvas& c = Fleet();
    c.Pen.Color = ui::clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = ui::TPenStyle::psSolid;
    c.MoveTo(399, 25);
    c.LineTo(399, 530);
    for (int y : {55, 361, 532}) {
        c.MoveTo(146, y);
        c.LineTo(652, y);
    }
    // Short ticks turn down from the ends of the two upper rules: 55 to 69, just above the boxes
    // at 70, and 361 to 376, where the lower boxes begin.
    for (int x : {146, 652})
        for (int y : {55, 361}) {
            c.MoveTo(x, y);
            c.LineTo(x, y + (y == 55 ? 14 : 15));
        }
    c.Font.Style = ui::fsBold;
    c.Font.SetSize(static_cast<int>(rtl::Round(9 * FontScale)));
    c.Font.Color = ui::clYellow;
    // A solid brush makes TextOut fill the background of each caption in navy.
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Brush.Color = ui::clNavy;
    for (int b = 1; b <= FleetBoxCount; ++b) c.TextOut(CaptionAt[b - 1].X, CaptionAt[b - 1].Y, FleetBoxShape(b).Caption);
}

void DrawFleetSlots() {
    DrawFleetCaptions();
    ui::TCanvas& c = Fleet();
    c.Pen.Color = ui::clBlue;
    c.Pen.Style = ui::TPenStyle::psSolid;
    c.Brush.Color = ui::clBlue;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    for (int b = 1; b <= FleetBoxCount; ++b) {
        const TFleetBoxShape& s = FleetBoxShape(b);
        for (int n = 0; n < s.Capacity; ++n) {
            const ui::TPoint p = SlotCorner(b, n);
            // The inset leaves gaps between neighbouring slots: an 84-pixel cell gets a box 78
            // high, a 42-pixel cell one 36 high.
            c.Rectangle(p.X + 5, p.Y + 3, p.X + 37, p.Y + s.CellHeight - 3);
        }
    }
}

void DrawFleetUnits() {
    ui::TCanvas& c = Fleet();
    DrawFlag(c, 372, 5, PlayerNation);
    // Count doubles as the next free slot, so without this reset a second call would place units
    // after the earlier ones.
    for (int b = 1; b <= FleetBoxCount; ++b) FleetBoxes[b].Count = 0;
    for (int k = 1; k <= PlayerUnitCount && k <= MaxPlayerSlot; ++k) {
        const TUnitRec& u = Units[PlayerUnitBase + k];
        if (!u.Alive) continue;
        const int b = FleetBoxOfClass(u.TIP);
        if (b == 0) continue;
        // Only this box is full, so the loop goes on: a 16th destroyer is left out, but a
        // submarine in a later slot is still drawn.
        if (FleetBoxes[b].Count >= FleetBoxShape(b).Capacity) continue;
        const ui::TPoint p = SlotCorner(b, FleetBoxes[b].Count);
        ++FleetBoxes[b].Count;
        // Frames come in groups of eight per BMP value: BMP 3 gives frame 30, and its second half
        // below uses frame 38 from the next group.
        PlayerPictures.Draw(c, p.X, p.Y, u.BMP * 8 + 6);
        ClassIconsActed.Draw(c, p.X + 27, p.Y + 3, UnitClasses[u.TIP].IconIndex);
        // Boxes 1..3 are the ones with 84-pixel cells, which leave room for this second tile.
        if (b <= 3) PlayerPictures.Draw(c, p.X, p.Y + TileSize, (u.BMP + 1) * 8 + 6);
    }
}

void DrawLossTables() {
    ui::TCanvas& c = Fleet();
    DrawFlag(c, 102, 260, PlayerNation);
    DrawFlag(c, 500, 260, EnemyNation);
    // The three arguments select another overload, so this is not a recursive call.
    DrawLossTables(c, 2, 400);
}

// ---- The form ----

void TF90_FLOTA::DeclareMembers(ui::FormBinder& b) {
    b.Component("btOK", btOK);
    b.Handler("FormActivate", &TF90_FLOTA::FormActivate);
    b.Handler("FormPaint", &TF90_FLOTA::FormPaint);
    b.Handler("btOKClick", &TF90_FLOTA::btOKClick);
}

void TF90_FLOTA::FormActivate(ui::TObject*) {}

void TF90_FLOTA::FormPaint(ui::TObject*) {
    static const char* const backgrounds[] = {"GOTOVUSA", "GOTOVSCHAR", "GOTOVENG", "GOTOVJAPAN"};
    FleetBitmapScope release;
    FleetBitmap = ui::TBitmap();
    // A missing picture throws here: the form stays without its picture, under its OK.
    if (FleetScreenMode == 1) {
        FleetBitmap.LoadFromFile(GameDir + "\\BMP\\MENI\\" + backgrounds[NationIndex(PlayerNation)] + ".BMP");
        InitFleetBoxes();
        DrawFleetSlots();
        DrawFleetUnits();
    } else if (FleetScreenMode == 2) {
        FleetBitmap.LoadFromFile(GameDir + "\\BMP\\MENI\\LEX.BMP");
        DrawLossTables();
    }
    ui::TCanvas& c = Canvas();
    // In a mode other than 1 or 2 nothing was loaded, and the form is left as it is.
    if (!FleetBitmap.Empty()) c.Draw(2, 4, FleetBitmap);
    // The badge goes straight onto the form, so it must follow the copy above, which would
    // otherwise cover it.
    if (FleetScreenMode == 2) {
        ui::TBitmap badge;
        badge.LoadFromFile(GameDir + "\\BMP\\MENI\\ZNAK.BMP");
        badge.Transparent = true;
        c.StretchDraw(ui::Rect(57, 70, 119, 115), badge);
    }
}

void TF90_FLOTA::btOKClick(ui::TObject*) {
    PlaySfx(253);
    Close();
}
