#pragma once
// The fleet overview, opened from the headquarters window during a battle: set
// FleetScreenMode, then F90_FLOTA->Show() (not modally).
//   mode 1, ORDER OF BATTLE: the player's alive units, each in the box of its category, over
//           the nation's picture;
//   mode 2, DESTROYED UNITS: both loss tables, drawn by the end-of-mission screen's routine.
// Every paint rebuilds the picture from the game state; OK closes the form.
#include "rtl/CheckedArray.h"
#include "state/GameState.h"
#include "ui/Application.h"
#include "ui/Buttons.h"
#include "ui/Graphics.h"

// One category box of the order of battle: its top-left corner and, while the units are
// drawn, how many it holds.
struct TFleetBox {
    Integer X = 0;
    Integer Y = 0;
    Byte Count = 0;
};

constexpr int FleetBoxCount = 8;
extern rtl::CheckedArray<TFleetBox, 1, FleetBoxCount> FleetBoxes;

// The fixed shape of each box.
struct TFleetBoxShape {
    const char* Caption;
    Integer X, Y;     // top-left corner
    int PerRow;       // units side by side
    int CellHeight;   // 84 for two-cell ships (bow above stern), else 42
    int Capacity;     // units drawn at most; more are left out
};
// Boxes 1..8: carriers, battleships, cruisers, destroyers, frigates/corvettes/boats,
// submarines, aircraft, transports and auxiliaries.
const TFleetBoxShape& FleetBoxShape(int box);
// The box 1..8 a class is drawn in; 0 for a class that has none.
int FleetBoxOfClass(Byte cls);

// The picture every paint composes; it takes the size of its background, so whatever is
// drawn past that is cut off. Empty between paints.
extern ui::TBitmap FleetBitmap;

// The order of battle, on FleetBitmap: corners and counts of the boxes; the lines and box
// captions; the empty slots (after the captions); the flag and the alive units.
void InitFleetBoxes();
void DrawFleetCaptions();
void DrawFleetSlots();
void DrawFleetUnits();
// The destroyed units, on FleetBitmap: both flags, then the end screen's loss tables with the
// player's at 2 and the enemy's at 400.
void DrawLossTables();

class TF90_FLOTA : public ui::TForm {
public:
    ui::TSpeedButton* btOK = nullptr;

    void FormActivate(ui::TObject* Sender);
    void FormPaint(ui::TObject* Sender);
    void btOKClick(ui::TObject* Sender);

protected:
    void DeclareMembers(ui::FormBinder& b) override;
};

extern TF90_FLOTA* F90_FLOTA;
