#pragma once
// The purchase screen: production points spent on new units before a mission or from the
// headquarters window. The grid lists the 33 classes on sale; PURCHASE and REMOVE change the
// basket at once (points included), FINISH creates the bought units in free player slots.
#include <string>

#include "battle/UnitPanel.h"  // ClassSideView
#include "state/GameState.h"
#include "rtl/CheckedArray.h"
#include "ui/Application.h"
#include "ui/StdCtrls.h"

// Grid row (1..33) of a class on sale and back; 0 for a class that has no row.
Byte RowToClass(Byte row);
Byte ClassToRow(Byte cls);

// The basket of one visit.
constexpr Word EmptySlot = 200;
extern rtl::CheckedArray<Byte, 1, 33> BoughtCounts;
// PurchaseSlots[s][row]: the PlayerPictures frame shown in slot column s, EmptySlot when none.
extern rtl::CheckedGrid<Word, 1, 40, 1, 33> PurchaseSlots;

// Tells the player why a purchase or FINISH was refused; ui::ShowMessage unless a test
// replaces it.
extern void (*PurchaseMessageHook)(const std::string& text);
// FINISH before the battle returns to the mission introduction; its module sets this.
extern void (*ShowIntroductionHook)();
// FINISH during the battle returns to the headquarters window; its module sets this.
extern void (*ShowHeadquartersWindowHook)();

// Empties the basket.
void ClearPurchase();
// Buys (buy) or gives back one unit of class cls with every check of the screen; a refusal
// changes nothing and tells the player why.
void BuyOrSell(Byte cls, bool buy);
// Makes the bought units in the first free player slots and arms the air deployment when
// aircraft were bought.
void CreatePurchasedUnits();
// The first player slot 1..89 without an alive unit; 0 when there is none.
Byte FreePlayerSlot();

class TF6_KUPI : public ui::TForm {
public:
    TF6_KUPI();

    ui::TLabel* Label1 = nullptr;
    ui::TImage* IMzastava = nullptr;
    ui::TDrawGrid* DG1 = nullptr;
    ui::TLabel* Label2 = nullptr;
    ui::TLabel* LbLOVA = nullptr;
    ui::TLabel* lbTXrest = nullptr;
    ui::TLabel* lbREST1 = nullptr;
    ui::TLabel* lbREST2 = nullptr;
    ui::TButton* btKUPI = nullptr;
    ui::TButton* btVRATI = nullptr;
    ui::TButton* BTfinish = nullptr;
    ui::TPaintBox* pbISPIS = nullptr;

    void FormShow(ui::TObject* Sender);
    void FormActivate(ui::TObject* Sender);
    void FormPaint(ui::TObject* Sender);
    void DG1DrawCell(ui::TObject* Sender, int ACol, int ARow, ui::TRect Rect,
                     ui::TGridDrawState State);
    void DG1SelectCell(ui::TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void btKUPIClick(ui::TObject* Sender);
    void btVRATIClick(ui::TObject* Sender);
    void BTfinishClick(ui::TObject* Sender);

    // The card of class cls on the paint box; with show false only its empty frame is
    // composed and the paint box is left as it is.
    void ShowUnitCard(Byte cls, bool show);
    void DrawCardStat(Byte cls, Byte k);
    void DrawStatFrame(Byte k);
    void DrawCardRangePattern(Byte cls);
    void DrawStatBar(ui::TCanvas& c, const ui::TRect& r, Byte value, ui::TColor colour);

    // The card's picture: made once with the form.
    ui::TBitmap UnitCardBitmap;

protected:
    void DeclareMembers(ui::FormBinder& b) override;

private:
    void ShowPoints();
    Byte cardClass_ = 0;
};

extern TF6_KUPI* F6_KUPI;
