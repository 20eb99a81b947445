/*
 * Turns production points into units by way of a basket held in two shared tables, BoughtCounts
 * for the number per grid row and PurchaseSlots for the pictures shown. A button click maps the
 * selected row to a class and hands it to BuyOrSell, which changes the points and both tables
 * together. Nothing is created until BTfinishClick calls CreatePurchasedUnits, which then recounts
 * the player's units and sets the air deployment. FormShow must come first in a visit, since it
 * empties the basket and builds the masks the unit card reads. ShowUnitCard composes that card in
 * a bitmap, which FormPaint copies again when needed.
 */
#include "campaign/U05_KUPI.h"

#include <string>

#include "battle/AirDeploy.h"
#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "campaign/MissionTexts.h"
#include "campaign/UnitCreation.h"
#include "rtl/Round.h"
#include "state/UnitClasses.h"
#include "ui/Dialogs.h"

TF6_KUPI* F6_KUPI = nullptr;
rtl::CheckedArray<Byte, 1, 33> BoughtCounts;
// A one-cell class uses one slot per unit and a two-cell class uses a pair, so the limits in
// BuyOrSell reach slot 20 or slot 28, inside the 40 declared here.
rtl::CheckedGrid<Word, 1, 40, 1, 33> PurchaseSlots;
void (*PurchaseMessageHook)(const std::string& text) = ui::ShowMessage;
void (*ShowIntroductionHook)() = nullptr;
void (*ShowHeadquartersWindowHook)() = nullptr;

namespace {

// Indexed directly by grid row, with a filler at 0 for the heading row. RowToClass reads it and
// ClassToRow searches it, so a class may appear only once. Row 1 is class 23 and row 12 is class
// 51.
constexpr Byte kRowClasses[34] = {0,  23, 26, 20, 30, 40, 43, 46, 10, 13, 16, 18, 51, 50, 52, 53, 56,
                                  90, 93, 96, 60, 63, 66, 80, 82, 83, 86, 88, 71, 70, 72, 73, 76, 78};
constexpr Byte kLastPlayerSlot = 89;  // every unit the player commands passes IsPlayerUnit
constexpr ui::TColor kGrey = ui::RGBColor(128, 128, 128);

bool TwoCell(Byte cls) { return cls >= 50 && cls <= 79; }
bool Aircraft(Byte cls) { return cls >= 80 && cls <= 89; }

// A refusal of the message window's page code.
void Refuse(Byte code) {
    // The code must be set before ShowModal, which does not return until the window closes.
    // Without a message form the purchase is still refused, but silently.
    MessageCode = code;
    if (F70_PORUKA) F70_PORUKA->ShowModal();
}

// The restriction code's message-window page when it refuses class cls, else 0.
Byte RestrictionRefusal(Byte restriction, Byte cls) {
    // Code 1 refuses whatever class is asked for; the others refuse ranges. Under code 4, class 76
    // gives page 254, while class 66 gives 0 and may be bought.
    switch (restriction) {
        case 1: return 251;
        case 2: return cls >= 10 && cls <= 19 ? 252 : 0;
        case 3: return Aircraft(cls) ? 253 : 0;
        case 4: return (cls >= 70 && cls <= 79) || Aircraft(cls) ? 254 : 0;
        default: return 0;
    }
}

bool PlayerOwnsAPort() {
    // Element 0 is no port here: its X holds the number of ports, which are stored from 1 on.
    for (Integer p = 1; p <= Ports[0].X; ++p)
        if (Ports[p].Owner == 1) return true;
    return false;
}

Integer AlivePlayerUnitsOf(Byte cls) {
    Integer n = 0;
    // PlayerUnitCount is the highest slot in use, not a head count, so dead units can lie below it
    // and Alive has to be tested. Units still in the basket are not included; BuyOrSell adds them
    // itself.
    for (Integer k = 1; k <= PlayerUnitCount; ++k)
        if (Units[PlayerUnitBase + k].Alive && Units[PlayerUnitBase + k].TIP == cls) ++n;
    return n;
}

}  // namespace

Byte RowToClass(Byte row) { return row >= 1 && row <= 33 ? kRowClasses[row] : 0; }

Byte ClassToRow(Byte cls) {
    for (Byte r = 1; r <= 33; ++r)
        if (kRowClasses[r] == cls) return r;
    return 0;
}

void ClearPurchase() {
    // Both tables have to be reset together, because BuyOrSell works out the slot to fill or empty
    // from the count.
    BoughtCounts.fill(0);
    PurchaseSlots.fill(EmptySlot);
}

Byte FreePlayerSlot() {
    // Nothing is reserved: the same slot is returned until a unit in it is alive. A caller that
    // wants several slots must create each unit before it asks for the next slot.
    for (Byte k = 1; k <= kLastPlayerSlot; ++k)
        if (!Units[PlayerUnitBase + k].Alive) return k;
    return 0;
}

// The basket count of the class, a, is read once and serves as the index of the last slot used.
// Giving back needs none of the restriction, port or limit checks. When buying, the points are
// tested first, so a player who is both short of points and restricted is told about the points.
void BuyOrSell(Byte cls, bool buy) {
    const Byte r = ClassToRow(cls);
    if (r == 0) return;
    const TClassRec& k = UnitClasses[cls];
    // A price equal to the points left passes and brings them to 0.
    if (buy && ProductionPoints - k.Price < 0) return Refuse(57);
    const Byte a = BoughtCounts[r];
    if (!buy) {
        // Without this test the Byte count would wrap from 0 to 255 and points would be paid for a
        // unit never bought.
        if (a == 0) return;
        ProductionPoints += k.Price;
        // The unit bought last goes first, which keeps the filled slots without gaps. With a = 3,
        // a two-cell class empties slots 6 and 5 and a one-cell class slot 3.
        if (TwoCell(cls)) {
            PurchaseSlots[2 * a][r] = EmptySlot;
            PurchaseSlots[2 * a - 1][r] = EmptySlot;
        } else {
            PurchaseSlots[a][r] = EmptySlot;
        }
        BoughtCounts[r] = a - 1;
        return;
    }
    if (Byte code = RestrictionRefusal(CurrentScenario.Restriction, cls)) return Refuse(code);
    if (Aircraft(cls) && !PlayerOwnsAPort()) return Refuse(255);
    // The limit covers units in the field and in the basket. With 12 alive two-cell units and 2 in
    // the basket the sum is 14, so the next one is refused.
    if (AlivePlayerUnitsOf(cls) + a >= (TwoCell(cls) ? 14 : 20)) {
        PurchaseMessageHook("YOU CANT HAVE MORE UNITS OF THIS TYPE.");
        return;
    }
    // A unit that will find no free slot at FINISH is not sold: alive units and the basket
    // together may not fill more than the player's slots.
    Integer inBasket = 0;
    for (Byte row = 1; row <= 33; ++row) inBasket += BoughtCounts[row];
    Integer free = 0;
    for (Byte s = 1; s <= kLastPlayerSlot; ++s)
        if (!Units[PlayerUnitBase + s].Alive) ++free;
    // With 85 of the 89 slots taken, 4 are free: a fourth unit can still be bought while the
    // basket holds 3, and a fifth is refused.
    if (inBasket >= free) {
        PurchaseMessageHook("YOU CANT HAVE MORE UNITS OF THIS TYPE.");
        return;
    }
    ProductionPoints -= k.Price;
    // A picture row has eight frames, and a two-cell unit takes its two cells from two
    // neighbouring rows, the later row first. With PictureRow 5 and an empty basket, slot 1 gets
    // frame 48 and slot 2 gets frame 40; the next unit uses slots 3 and 4.
    if (TwoCell(cls)) {
        PurchaseSlots[2 * a + 1][r] = static_cast<Word>((k.PictureRow + 1) * 8);
        PurchaseSlots[2 * a + 2][r] = static_cast<Word>(k.PictureRow * 8);
    } else {
        PurchaseSlots[a + 1][r] = static_cast<Word>(k.PictureRow * 8);
    }
    BoughtCounts[r] = a + 1;
}

// The basket is read but not emptied here; FormShow does that at the next opening. Calling this
// twice on one basket would create its units twice.
void CreatePurchasedUnits() {
    bool any = false;
    for (Byte row = 1; row <= 33; ++row) {
        if (BoughtCounts[row] == 0) continue;
        any = true;
        const Byte c = RowToClass(row);
        for (Byte n = 0; n < BoughtCounts[row]; ++n) {
            const Byte k = FreePlayerSlot();
            // This leaves only the loop of the current class. Later rows then find no slot either
            // and end in the same way.
            if (k == 0) break;
            CreateUnit(static_cast<Word>(PlayerUnitBase + k), c, 0);
        }
    }
    if (any) {
        // Units may have landed in gaps or past the old end, so both counters are rebuilt from the
        // slots. PlayerUnitCount becomes the last alive slot: with units in slots 1, 2 and 5 it is
        // 5. With an empty basket the old values stay.
        PlayerUnitCount = 0;
        PlayerPlaneCount = 0;
        for (Byte k = 1; k <= 100; ++k) {
            const TUnitRec& u = Units[PlayerUnitBase + k];
            if (!u.Alive) continue;
            PlayerUnitCount = k;
            if (Aircraft(u.TIP)) ++PlayerPlaneCount;
        }
    }
    // Every plane still off the map is placed, also one bought at an earlier visit.
    bool waiting = false;
    // This has to follow the recount, or a plane created beyond the old PlayerUnitCount would be
    // missed. The mode is also switched off here when no plane is waiting.
    for (Integer i = 1; i <= PlayerUnitCount; ++i) waiting = waiting || IsWaitingPlane(static_cast<Word>(PlayerUnitBase + i));
    AirDeployMode = waiting;
    // The battle screen shows the deployment's instructions once it is active again.
    if (AirDeployMode && Form1 && Form1->TMavion) Form1->TMavion->SetEnabled(true);
}

// ---- The form ----

TF6_KUPI::TF6_KUPI() { UnitCardBitmap.SetSize(205, 145); }

// The component pointers start as null and the handlers use them without a test, so this binding
// must be done before the form is shown.
void TF6_KUPI::DeclareMembers(ui::FormBinder& b) {
    b.Component("Label1", Label1);
    b.Component("IMzastava", IMzastava);
    b.Component("DG1", DG1);
    b.Component("Label2", Label2);
    b.Component("LbLOVA", LbLOVA);
    b.Component("lbTXrest", lbTXrest);
    b.Component("lbREST1", lbREST1);
    b.Component("lbREST2", lbREST2);
    b.Component("btKUPI", btKUPI);
    b.Component("btVRATI", btVRATI);
    b.Component("BTfinish", BTfinish);
    b.Component("pbISPIS", pbISPIS);
    b.Handler("FormShow", &TF6_KUPI::FormShow);
    b.Handler("FormActivate", &TF6_KUPI::FormActivate);
    b.Handler("FormPaint", &TF6_KUPI::FormPaint);
    b.Handler("DG1DrawCell", &TF6_KUPI::DG1DrawCell);
    b.Handler("DG1SelectCell", &TF6_KUPI::DG1SelectCell);
    b.Handler("btKUPIClick", &TF6_KUPI::btKUPIClick);
    b.Handler("btVRATIClick", &TF6_KUPI::btVRATIClick);
    b.Handler("BTfinishClick", &TF6_KUPI::BTfinishClick);
}

// The label does not follow ProductionPoints by itself, so this is called after each click that
// may change the points.
void TF6_KUPI::ShowPoints() { LbLOVA->SetCaption(std::to_string(ProductionPoints)); }

// Each opening starts with an empty basket; an activation after a message box over the
// screen keeps what was bought.
void TF6_KUPI::FormShow(ui::TObject*) {
    // Columns 0 to 7 hold the class data and 8 to 27 show basket slots 1 to 20. Row 0 is the
    // heading, followed by the 33 classes.
    DG1->SetColCount(28);
    DG1->SetRowCount(34);
    DG1->SetRowHeights(0, 20);
    for (int r = 1; r <= 33; ++r) DG1->SetRowHeights(r, 42);
    DG1->SetColWidths(0, 120);
    DG1->SetColWidths(1, 120);
    DG1->SetColWidths(2, 35);
    for (int c = 3; c <= 7; ++c) DG1->SetColWidths(c, 40);
    for (int c = 8; c <= 27; ++c) DG1->SetColWidths(c, 42);
    ClearPurchase();
    // The card's range pattern needs the masks, which the battle screen otherwise builds only
    // when the first battle starts: the purchase before it would show none.
    BuildRangeMasks();
    cardClass_ = 0;
    DG1->SetRow(1);
    // If SetRow has already run DG1SelectCell, cardClass_ is no longer 0 and the card is drawn.
    // Otherwise, for example when row 1 was selected before, it is drawn here.
    if (cardClass_ == 0) ShowUnitCard(RowToClass(1), true);
}

void TF6_KUPI::FormActivate(ui::TObject*) {
    const auto rest = RestrictionTexts(CurrentScenario.Restriction);
    lbREST1->SetCaption(rest[0]);
    lbREST2->SetCaption(rest[1]);
    ShowPoints();
}

void TF6_KUPI::FormPaint(ui::TObject*) {
    BTfinish->SetCaption("FINISH");
    ui::TBitmap strip;
    strip.LoadFromFile(GameDir + "\\BMP\\MENI\\KRATKITIRP.BMP");
    Canvas().Draw(1, 368, strip);
    // PlayerNation counts from 1 and the flag images from 0.
    Flags.Draw(IMzastava->Canvas(), 0, 0, PlayerNation - 1);
    // The finished card is copied from its bitmap, so a repaint does not compose it again.
    if (cardClass_ != 0) pbISPIS->Canvas().Draw(0, 0, UnitCardBitmap);
}

// Writes the value and below it one tick per point, 3 pixels wide at a pitch of 4. Value 5 puts
// ticks from Left + 2 to Left + 21; value 0 shows the number alone. The brush is clear for the
// text so that the cell's background shows through, and solid again for the ticks.
void TF6_KUPI::DrawStatBar(ui::TCanvas& c, const ui::TRect& r, Byte value, ui::TColor colour) {
    c.Font.Color = colour;
    c.Font.Style = ui::fsBold;
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.TextOut(r.Left + 2, r.Top + 4, std::to_string(value));
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Brush.Color = colour;
    for (int j = 0; j < value; ++j) c.FillRect({r.Left + 2 + 4 * j, r.Top + 21, r.Left + 5 + 4 * j, r.Top + 27});
}

void TF6_KUPI::DG1DrawCell(ui::TObject*, int col, int row, ui::TRect rect, ui::TGridDrawState) {
    ui::TCanvas& c = DG1->Canvas();
    const int L = rect.Left, T = rect.Top;
    // The cells share one canvas and DrawStatBar changes its font and brush, so both are set anew
    // for each cell.
    c.Font.Name = "Arial";
    c.Font.SetHeight(12);
    c.Font.Style = 0;
    c.Font.Color = ui::clYellow;
    c.Brush.Style = ui::TBrushStyle::bsClear;
    static const char* const kHeadings[8] = {"", "Type", "Fire", "Armor", "Speed", "Range", "Sonar", "Price"};
    if (row == 0 && col >= 1 && col <= 7) c.TextOut(L + 1, T, kHeadings[col]);
    c.Pen.Color = ui::clNavy;
    c.Pen.Width = 1;
    c.MoveTo(L, T + 32);
    c.LineTo(L + 120, T + 32);
    // The heading row has no class, so nothing below may run for it.
    if (row < 1) return;
    const Byte cls = RowToClass(static_cast<Byte>(row));
    const TClassRec& k = UnitClasses[cls];
    switch (col) {
        case 0: {
            const Byte f = ClassSideView(cls);
            // The side view goes first because the icon lies on top of it. A class without one
            // shows just the icon.
            if (f != NoSideView) SideViews.Draw(c, L, T, f);
            ClassIcons.Draw(c, L + 2, T + 2, k.IconIndex);
            break;
        }
        case 1: c.TextOut(L + 1, T + 3, k.Name.str()); break;
        case 2: DrawStatBar(c, rect, k.Fire, ui::clBlack); break;
        case 3: DrawStatBar(c, rect, k.Armor, ui::clRed); break;
        case 4: DrawStatBar(c, rect, k.Speed, ui::clBlue); break;
        case 5: DrawStatBar(c, rect, k.Range, ui::clAqua); break;
        case 6:
            if (SonarClasses.contains(cls)) c.TextOut(L + 1, T + 4, "YES");
            break;
        case 7: c.TextOut(L + 10, T + 4, std::to_string(k.Price)); break;
        default: {
            // Column 8 shows slot 1 and column 27 slot 20.
            const Word f = PurchaseSlots[col - 7][row];
            if (f != EmptySlot) PlayerPictures.Draw(c, L, T, f);
        }
    }
}

void TF6_KUPI::DG1SelectCell(ui::TObject*, int, int row, bool&) {
    ShowUnitCard(0, false);
    ShowUnitCard(RowToClass(static_cast<Byte>(row)), true);
}

// The grid's current row decides what is bought. The grid is redrawn because the pictures come
// from PurchaseSlots, which BuyOrSell changes without telling the grid.
void TF6_KUPI::btKUPIClick(ui::TObject*) {
    PlaySfx(254);
    BuyOrSell(RowToClass(static_cast<Byte>(DG1->Row())), true);
    ShowPoints();
    DG1->Invalidate();
}

void TF6_KUPI::btVRATIClick(ui::TObject*) {
    PlaySfx(254);
    BuyOrSell(RowToClass(static_cast<Byte>(DG1->Row())), false);
    ShowPoints();
    DG1->Invalidate();
}

void TF6_KUPI::BTfinishClick(ui::TObject*) {
    PlaySfx(253);
    BTfinish->SetCaption("GENERATING NAMES...");
    CreatePurchasedUnits();
    BTfinish->SetCaption("FINISH");
    bool own = false;
    // The test is on alive units in slots 1 to 50 and not on the basket, so a player who already
    // has units there may finish without buying. If none is found the screen stays open.
    for (Word k = 1; k <= 50; ++k) own = own || Units[PlayerUnitBase + k].Alive;
    if (!own) {
        PurchaseMessageHook("YOU MUST BUY SOMETHING.");
        return;
    }
    Close();
    // Before the battle back to the introduction, during it back to the headquarters window.
    void (*back)() = GVREME == 0 || LoadedIntroPending ? ShowIntroductionHook : ShowHeadquartersWindowHook;
    if (back != nullptr) back();
}

// Lays down ten empty silver boxes, which DrawCardStat then colours from the left. Rows are 15
// pixels apart: k = 1 starts at y 75 and k = 3 at y 105.
void TF6_KUPI::DrawStatFrame(Byte k) {
    ui::TCanvas& c = UnitCardBitmap.Canvas();
    const int y = 75 + 15 * (k - 1);
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Brush.Color = ui::clSilver;
    for (int j = 1; j <= 10; ++j) c.FillRect({68 + 7 * j, y, 73 + 7 * j, y + 6});
}

void TF6_KUPI::DrawCardStat(Byte cls, Byte k) {
    ui::TCanvas& c = UnitCardBitmap.Canvas();
    const TClassRec& rec = UnitClasses[cls];
    const int y = 75 + 15 * (k - 1);
    c.Font.Name = "CURIER NEW";
    c.Font.Style = ui::fsBold;
    // Row 4 is a yes or no and has no boxes. Texts on the card are drawn twice, black and then
    // yellow one pixel up and left, to give a shadow.
    if (k == 4) {
        const char* text = SonarClasses.contains(cls) ? "YES" : "NO  ";
        c.Brush.Style = ui::TBrushStyle::bsClear;
        c.Font.Color = ui::clBlack;
        c.TextOut(57, y - 6, text);
        c.Font.Color = ui::clYellow;
        c.TextOut(56, y - 7, text);
        return;
    }
    DrawStatFrame(k);
    const Byte v = k == 1 ? rec.Fire : k == 2 ? rec.Armor : rec.Speed;
    const ui::TColor colour = k == 1 ? ui::clRed : k == 2 ? ui::clBlack : ui::clBlue;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Brush.Color = colour;
    // The boxes stop at ten while the number is written in full: a value of 12 fills ten boxes and
    // prints 12.
    for (int j = 1; j <= v && j <= 10; ++j) c.FillRect({68 + 7 * j, y, 73 + 7 * j, y + 6});
    if (v == 0) return;
    c.Brush.Color = kGrey;
    c.FillRect({57, y - 4, 72, y + 8});
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Font.Color = ui::clBlack;
    c.TextOut(59, y - 5, std::to_string(v));
    c.Font.Color = ui::clYellow;
    c.TextOut(58, y - 6, std::to_string(v));
}

// Draws 7 by 7 squares around the unit, 8 pixels apart and centred on x 170, y 96, so they span x
// 146 to 201. Classes 1 to 9 and 90 to 99 get the plain field without marks. RangeMasks must have
// been built before.
void TF6_KUPI::DrawCardRangePattern(Byte cls) {
    ui::TCanvas& c = UnitCardBitmap.Canvas();
    const TClassRec& rec = UnitClasses[cls];
    const bool marked = !(cls >= 1 && cls <= 9) && !(cls >= 90 && cls <= 99);
    const bool sonar = SonarClasses.contains(cls);
    c.Pen.Width = 1;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) {
            const int x = 170 + 8 * dx, y = 96 + 8 * dy;
            const ui::TRect sq{x, y, x + 7, y + 7};
            c.Brush.Style = ui::TBrushStyle::bsSolid;
            c.Brush.Bitmap = nullptr;
            c.Brush.Color = ui::clBlue;
            c.FillRect(sq);
            if (dx == 0 && dy == 0) {
                c.Brush.Color = ui::clNavy;
                c.FillRect(sq);
            } else if (marked && RangeMasks[rec.Range][dx][dy]) {
                if (sonar) {
                    c.Brush.Color = ui::clAqua;
                } else {
                    c.Brush.Bitmap = &BrushBitmap;
                }
                c.FillRect(sq);
                // The brush pattern is taken off again so that later fills on this canvas use
                // their plain colour.
                c.Brush.Bitmap = nullptr;
            }
        }
}

void TF6_KUPI::ShowUnitCard(Byte cls, bool show) {
    ui::TCanvas& c = UnitCardBitmap.Canvas();
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Brush.Bitmap = nullptr;
    c.Brush.Color = kGrey;
    c.FillRect({0, 0, 205, 132});
    c.Pen.Color = ui::clBlack;
    c.Pen.Width = 3;
    c.MoveTo(0, 130);
    c.LineTo(203, 130);
    c.LineTo(203, 0);
    // Leaving here keeps cardClass_ and the paint box unchanged; only the bitmap has been reset to
    // its empty frame.
    if (!show || ClassToRow(cls) == 0) return;
    cardClass_ = cls;
    const TClassRec& k = UnitClasses[cls];
    c.Pen.Width = 1;
    c.Brush.Color = ui::clSilver;
    c.FillRect({3, 34, 143, 67});
    const Byte f = ClassSideView(cls);
    if (f != NoSideView) SideViews.Draw(c, 12, 34, f);
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Pen.Color = ui::clNavy;
    c.Rectangle(12, 34, 132, 67);
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Brush.Color = ui::clBlue;
    c.FillRect({6, 37, 22, 49});
    ClassIcons.Draw(c, 7, 38, k.IconIndex);
    // Nation 0 would ask for image -1.
    if (PlayerNation >= 1) Flags.Draw(c, 148, 34, PlayerNation - 1);
    c.Font.Name = "Arial";
    c.Font.SetSize(static_cast<int>(rtl::Round(9 * FontScale)));
    c.Font.Style = ui::fsBold;
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Font.Color = ui::clBlack;
    c.TextOut(3, 2, k.Code.str());
    c.TextOut(31, 2, k.Name.str());
    c.Font.Color = ui::clYellow;
    c.TextOut(2, 1, k.Code.str());
    c.TextOut(30, 1, k.Name.str());
    c.Font.Style = 0;
    static const char* const kRows[4] = {"FIRE", "ARMOR", "SPEED", "SONAR"};
    for (int i = 0; i < 4; ++i) {
        c.Font.Color = ui::clNavy;
        c.TextOut(3, 71 + 15 * i, kRows[i]);
        c.Font.Color = ui::clYellow;
        c.TextOut(2, 70 + 15 * i, kRows[i]);
    }
    for (Byte r = 1; r <= 4; ++r) DrawCardStat(cls, r);
    DrawCardRangePattern(cls);
    // Copying once at the end keeps a half-drawn card off the screen.
    pbISPIS->Canvas().Draw(0, 0, UnitCardBitmap);
}
