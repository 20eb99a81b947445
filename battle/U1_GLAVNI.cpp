#include "battle/U1_GLAVNI.h"

#include <cmath>
#include <string>

#include "battle/ComputerZones.h"
#include "battle/ContactsFire.h"
#include "battle/MapViews.h"
#include "battle/Radar.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/TurnCycle.h"
#include "battle/UnitMoves.h"

TForm1* Form1 = nullptr;
Word ScrollDirection = 0;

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
    b.Handler("FormActivate", &TForm1::FormActivate);
    b.Handler("FormPaint", &TForm1::FormPaint);
    b.Handler("EKRMouseDown", &TForm1::EKRMouseDown);
    b.Handler("PleviMouseMove", &TForm1::PleviMouseMove);
    b.Handler("PgoreMouseMove", &TForm1::PgoreMouseMove);
    b.Handler("PdoleMouseMove", &TForm1::PdoleMouseMove);
    b.Handler("PdesniMouseMove", &TForm1::PdesniMouseMove);
    b.Handler("T1SKROLTimer", &TForm1::T1SKROLTimer);
    b.Handler("SMPBoxMouseDown", &TForm1::SMPBoxMouseDown);
    b.Handler("SMPBoxMouseMove", &TForm1::SMPBoxMouseMove);
}

void TForm1::FormActivate(ui::TObject*) {
    lbENDTURNPORUKA->SetVisible(false);
    if (GFINALE) LbSKOR->SetVisible(false);
    if (GVREME != 0 && !JustLoaded) return;
    // The battle's set-up; StartPlayerTurn raises GVREME, so a set-up that failed before it
    // runs again at the next activation.
    GroupList.fill(0);
    BuildZoneSectors();
    ComputerTurnActive = false;
    GMARKobj = 0;
    CommandMode = 1;
    btHQ->SetEnabled(true);
    GroupMode = 0;
    BlinkOn = true;
    CreateViewBitmaps();
    BuildRangeMasks();
    BuildSeaTileList();
    LayoutMinimap();
    StartPlayerTurn();
    sbtSTR->SetCaption("STR");
    sbtSTR->SetEnabled(MapWidth != 18 && MapHeight != 18);
    LBinfo->Clear();
}

void TForm1::FormPaint(ui::TObject*) {
    RedrawMinimap();
    if (sbtSTR->Caption() == "STR") RedrawMapView();
    else RedrawOverview();
    LBpare->SetCaption("PP: " + std::to_string(ProductionPoints));
}

// The edge strips only choose the direction and start the timer; the timer scrolls.
void TForm1::PleviMouseMove(ui::TObject*, ui::TShiftState, int, int) {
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
        const int left = StripLeft + (k - 1) * (StripBoxWidth + StripGap);
        c.Rectangle(left, 592, left + StripBoxWidth, 598);
    };
    int k = 0;
    for (Integer i = 1; i <= PlayerUnitCount; ++i)
        if (Units[PlayerUnitBase + i].Alive == 1) {
            c.Pen.Color = ui::clYellow;
            c.Brush.Color = ui::clNavy;
            box(++k);
        }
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
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

Integer PixelToCell(int p, int s) {
    if (p < 1) p = 1;
    const double q = static_cast<double>(p) / s;
    const double whole = std::floor(q);
    return static_cast<Integer>(whole) + static_cast<Integer>(std::floor(q - whole + 0.9999));
}

void TForm1::EKRMouseDown(ui::TObject*, ui::TMouseButton Button, ui::TShiftState, int X, int Y) {
    if (sbtSTR->Caption() == "TAC") return;
    if (Button != ui::mbRight || AirDeployMode) return;
    const Integer x = PixelToCell(X, TileSize) + ViewX, y = PixelToCell(Y, TileSize) + ViewY;
    if (x < 1 || x > MapWidth || y < 1 || y > MapHeight) return;
    if (!IsPlayerUnit(GMARKobj)) return;

    // A move order while the unit waits for its shots would start a second action inside the
    // first: only normal orders move.
    DecodeCell(x, y);
    const Word w = GM[x][y];
    const bool hiddenEnemyOrFree = w < EnemyUnitBase || Units[w].VID == 0;
    if (CommandMode == 1 && CellInfo.RangeMark == 1 && hiddenEnemyOrFree) {
        Units[GMARKobj].X2 = static_cast<Byte>(x);
        Units[GMARKobj].Y2 = static_cast<Byte>(y);
        ExecuteUnitMove(GMARKobj);
    }

    const Word c = GM[x][y];
    const bool opponent = c > EnemyUnitBase || (c > PlayerUnitBase + 90 && c < PlayerUnitBase + 100);
    if (opponent && Units[c].VID == 1 && CommandMode == 2 && CanSee(GMARKobj, c)) {
        FireShot(GMARKobj, c);
        CommandMode = 1;
        btHQ->SetEnabled(true);
    }
}
