// The battle screen's map view input: orders given with the mouse on the tactical view.
#include "battle/MapInput.h"

#include <algorithm>
#include <string>

#include "battle/AirDeploy.h"
#include "battle/CellDrawing.h"
#include "battle/ContactsFire.h"
#include "battle/MapViews.h"
#include "battle/PortCapture.h"
#include "battle/Radar.h"
#include "battle/SoundScore.h"
#include "battle/Terrain.h"
#include "battle/TurnCycle.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "battle/UnitMoves.h"
#include "battle/UnitPanel.h"
#include "state/UnitClasses.h"

// Both corners are pixels of EKR. BandEnd is also the corner of the frame now on screen, which has
// to be known to erase it.
ui::TPoint BandStart;
ui::TPoint BandEnd;

namespace {

// The map cell under pixel (X, Y) of EKR with cells of s pixels, kept on the map (a drag can
// leave the view).
Integer CellX(int X, int s) { return ClampX(PixelToCell(X, s) + ViewX); }
Integer CellY(int Y, int s) { return ClampY(PixelToCell(Y, s) + ViewY); }

// A pixel of EKR kept inside the view, so the band never leaves it.
ui::TPoint InView(int X, int Y) { return {std::clamp(X, 0, 587), std::clamp(Y, 0, 587)}; }

void RedrawUnitAt(Word unit) {
    DrawUnit(unit);
    PutCellOnView(Units[unit].X, Units[unit].Y);
}

// Takes the marks off the selected group's members and forgets the group.
void ClearGroup() {
    for (Integer i = 1; i <= GroupList[0]; ++i) {
        const Word m = GroupList[i];
        if (m == 0) continue;
        Units[m].Marked = 0;
        if (Units[m].X != 0) RedrawUnitAt(m);
    }
    GroupList[0] = 0;
    GroupMode = 0;
}

// In not-xor mode drawing the same rectangle twice restores the picture, so a call with the old
// corners erases the frame.
void BandFrame(ui::TPoint a, ui::TPoint b) {
    ui::TCanvas& c = Form1->EKR->Canvas();
    c.Pen.Mode = ui::TPenMode::pmNotXor;
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Rectangle(a.X, a.Y, b.X, b.Y);
}

// The 7 x 7 cells around the group's target and every member's line.
void DrawGroupPreview(Byte x, Byte y, Integer count) {
    ui::TCanvas& c = Form1->EKR->Canvas();
    c.Pen.Mode = ui::TPenMode::pmNotXor;
    c.Pen.Color = ui::clRed;
    c.Pen.Style = ui::TPenStyle::psSolid;
    c.Pen.Width = 1;
    c.Brush.Style = ui::TBrushStyle::bsClear;
    // Cells are 42 pixels wide. With ViewX 10 and x 15 the frame runs from 42 to 336, which is 294
    // pixels or 7 cells. GroupMove calls this method twice with the same values, and the second
    // call erases the first.
    c.Rectangle((x - 3 - ViewX) * 42 - 42, (y - 3 - ViewY) * 42 - 42, (x + 3 - ViewX) * 42, (y + 3 - ViewY) * 42);
    for (Integer i = 1; i <= count; ++i)
        if (GroupList[i] != 0) DrawMoveLine(GroupList[i]);
}

}  // namespace

int ViewCellSize() {
    if (!StrategicViewShown()) return TileSize;
    return (MapWidth == 24 || MapHeight == 24) ? 30 : 21;
}

void TForm1::EKRMouseDown(ui::TObject*, ui::TMouseButton Button, ui::TShiftState, int X, int Y) {
    if (sbtSTR->Caption() == "TAC") return;
    // With CommandMode 2 the left button does nothing outside air deployment, so a unit waiting
    // for its shots stays selected.
    if (Button == ui::mbLeft && (CommandMode == 1 || AirDeployMode)) {
        const Integer x = CellX(X, TileSize), y = CellY(Y, TileSize);
        if (AirDeployMode) {
            if (DeployPlane == 0) return;
            if (CanPlaceAirUnit(static_cast<Byte>(x), static_cast<Byte>(y), 1)) {
                TUnitRec& p = Units[DeployPlane];
                p.X = static_cast<Byte>(x);
                p.Y = static_cast<Byte>(y);
                // The cell's old word is kept in POZADINA before the plane's number replaces it;
                // in the other order the ground under the plane would be lost.
                p.POZADINA = GM[x][y];
                GM[x][y] = DeployPlane;
                UpdateMinimapCells(x, y, x, y);
                RedrawUnitAt(DeployPlane);
                DrawAirDeployRow(DeployPlane, false);
            } else {
                MessageCode = 54;
                if (F70_PORUKA) F70_PORUKA->ShowModal();
            }
            return;
        }
        const Word w = GM[x][y];
        if (w > PlayerUnitBase && w < EnemyUnitBase) {
            // A click on a stern record is turned into its bow, 100 lower, which is the record
            // that gets selected.
            const Word u = w > PlayerUnitBase + 100 ? static_cast<Word>(w - 100) : w;
            if (GroupList[0] > 0) ClearGroup();
            else DeselectUnit();
            GMARKobj = u;
            UpdateRepairButton(u);
            SelectUnitAt(Units[u].X, Units[u].Y);
            return;
        }
        DeselectUnit();
        if (GroupList[0] > 0) ClearGroup();
        BandActive = true;
        // Both corners start on one pixel, so the first mouse move has an empty frame to erase.
        BandStart = BandEnd = InView(X, Y);
        return;
    }
    if (Button != ui::mbRight || AirDeployMode) return;
    // Unlike the left button this does not clamp: a right click off the map is dropped instead of
    // becoming an order for the edge cell.
    const Integer x = PixelToCell(X, TileSize) + ViewX, y = PixelToCell(Y, TileSize) + ViewY;
    if (x < 1 || x > MapWidth || y < 1 || y > MapHeight) return;
    if (GroupMode == 1) {
        DeselectUnit();
        GroupMove(static_cast<Byte>(x), static_cast<Byte>(y));
        return;
    }
    if (!IsPlayerUnit(GMARKobj)) return;

    // A move order while the unit waits for its shots would start a second action inside the
    // first: only normal orders move.
    DecodeCell(x, y);
    const Word w = GM[x][y];
    // The comparison comes first because a smaller w may be a terrain word and not a unit number.
    // An enemy with VID 0 does not block the order; a visible one does.
    const bool hiddenEnemyOrFree = w < EnemyUnitBase || Units[w].VID == 0;
    if (CommandMode == 1 && CellInfo.RangeMark == 1 && hiddenEnemyOrFree) {
        Units[GMARKobj].X2 = static_cast<Byte>(x);
        Units[GMARKobj].Y2 = static_cast<Byte>(y);
        ExecuteUnitMove(GMARKobj);
    }

    // Read again, because the move above may have changed the cell.
    const Word c = GM[x][y];
    const bool opponent = c > EnemyUnitBase || (c > PlayerUnitBase + 90 && c < PlayerUnitBase + 100);
    if (opponent && IsPlayerUnit(GMARKobj) && Units[c].VID == 1 && CommandMode == 2 && CanSee(GMARKobj, c)) {
        FireShot(GMARKobj, c);
        // This ends the wait in PlayerFireWait, which sets CommandMode to 2 again if shots and a
        // contact afloat remain.
        CommandMode = 1;
        btHQ->SetEnabled(true);
    }
}

void TForm1::EKRMouseMove(ui::TObject*, ui::TShiftState, int X, int Y) {
    const int s = ViewCellSize();
    const Integer x = CellX(X, s), y = CellY(Y, s);
    if (BandActive) {
        const ui::TPoint p = InView(X, Y);
        BandFrame(BandStart, BandEnd);
        BandFrame(BandStart, p);
        BandEnd = p;
    }
    if (!AirDeployMode) {
        const Word w = GM[x][y];
        if (w > EnemyUnitBase && Units[w].VID == 1) {
            const Word old = HoverEnemy;
            // Stern and bow count as one ship, so ShowUnitInfo is called when the pointer reaches
            // another ship and not at each mouse move.
            HoverEnemy = w > EnemyUnitBase + 100 ? static_cast<Word>(w - 100) : w;
            if (HoverEnemy != old) ShowUnitInfo(HoverEnemy, true);
        } else if (w <= EnemyUnitBase && HoverEnemy != 0) {
            ShowUnitInfo(HoverEnemy, false);
            HoverEnemy = 0;
        }
    }
    lbX->SetCaption(std::to_string(x));
    lbY->SetCaption(std::to_string(y));
    lbT->SetCaption(std::to_string(GVREME) + ". turn");
    T1SKROL->SetEnabled(false);
}

void TForm1::EKRMouseUp(ui::TObject*, ui::TMouseButton, ui::TShiftState, int X, int Y) {
    if (!BandActive) return;
    BandActive = false;
    BandFrame(BandStart, BandEnd);
    const ui::TPoint end = InView(X, Y);
    const Integer x1 = CellX(BandStart.X, TileSize), y1 = CellY(BandStart.Y, TileSize);
    const Integer x2 = CellX(end.X, TileSize), y2 = CellY(end.Y, TileSize);
    const Integer left = std::min(x1, x2), top = std::min(y1, y2);
    // The view shows 14 cells each way, 588 pixels at 42 each, so the band is cut at ViewX + 14.
    const Integer right = std::min<Integer>(std::max(x1, x2), ViewX + 14);
    const Integer bottom = std::min<Integer>(std::max(y1, y2), ViewY + 14);
    GroupList.fill(0);
    Integer count = 0;
    for (Integer y = top; y <= bottom; ++y)
        for (Integer x = left; x <= right; ++x) {
            const Word w = GM[x][y];
            if (!(w > PlayerUnitBase && w < EnemyUnitBase - 100)) continue;
            TUnitRec& u = Units[w];
            // Units that have acted and classes 80..89 stay out. The limit of 49 matches the
            // distance table in SortGroupByDistance, indexed 0..49.
            if (u.Acted == 1 || (u.TIP >= 80 && u.TIP <= 89) || count >= 49) continue;
            GroupList[++count] = w;
            u.Marked = 1;
            GroupMode = 1;
            RedrawUnitAt(w);
        }
    if (count > 0) {
        GroupList[0] = static_cast<Word>(count);
        ShowGroupList();
        return;
    }
    // No unit was caught, as after a plain click on open sea: leftover marks are removed and the
    // next unit is selected.
    GroupMode = 0;
    for (Integer i = 1; i <= PlayerUnitCount; ++i) {
        const Word n = static_cast<Word>(PlayerUnitBase + i);
        if (Units[n].Alive == 1 && Units[n].Marked == 1) {
            Units[n].Marked = 0;
            if (Units[n].X != 0) RedrawUnitAt(n);
        }
    }
    SelectNextUnit();
}

void SortGroupByDistance(Byte x, Byte y) {
    const Integer count = GroupList[0];
    rtl::CheckedArray<Word, 0, 49> d;
    d.fill(0);
    for (Integer i = 1; i <= count; ++i) {
        const TUnitRec& u = Units[GroupList[i]];
        const Integer dx = u.X - x, dy = u.Y - y;
        // Squared distances give the same order as real ones, and on a map of side 96 they reach
        // at most 18050, which fits a Word. For target (10,10) a unit at (8,10) scores 4 and goes
        // before one at (13,14) with 25.
        d[i] = static_cast<Word>(dx * dx + dy * dy);
    }
    for (Integer i = 1; i <= count - 1; ++i)
        for (Integer j = i + 1; j <= count; ++j)
            if (d[j] < d[i]) {
                std::swap(GroupList[i], GroupList[j]);
                std::swap(d[i], d[j]);
            }
}

void DrawMoveLine(Word unit) {
    const TUnitRec& u = Units[unit];
    ui::TCanvas& c = Form1->EKR->Canvas();
    c.Pen.Mode = ui::TPenMode::pmNotXor;
    c.Pen.Color = ui::clRed;
    c.Pen.Style = ui::TPenStyle::psSolid;
    c.Pen.Width = 1;
    // Minus 21 gives the centre of a 42-pixel cell: ViewX 10 and X 15 give 189, in the cell from
    // 168 to 210.
    c.MoveTo((u.X - ViewX) * 42 - 21, (u.Y - ViewY) * 42 - 21);
    c.LineTo((u.X2 - ViewX) * 42 - 21, (u.Y2 - ViewY) * 42 - 21);
}

void GroupMove(Byte x, Byte y) {
    const Integer count = GroupList[0];
    Integer minX = 250, maxX = 0, minY = 250, maxY = 0;
    for (Integer i = 1; i <= count; ++i) {
        const Word m = GroupList[i];
        if (m == 0) continue;
        minX = std::min<Integer>(minX, Units[m].X);
        maxX = std::max<Integer>(maxX, Units[m].X);
        minY = std::min<Integer>(minY, Units[m].Y);
        maxY = std::max<Integer>(maxY, Units[m].Y);
    }
    // The group keeps its formation around the middle of its bounding box: with X from 10 to 14
    // the middle is 12, and an order to x 30 sends the unit at 14 to 32.
    const Integer cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    SortGroupByDistance(x, y);
    for (Integer i = 1; i <= count; ++i) {
        const Word m = GroupList[i];
        if (m == 0) continue;
        TUnitRec& u = Units[m];
        Integer dx = static_cast<ShortInt>(u.X - cx), dy = static_cast<ShortInt>(u.Y - cy);
        // An offset that would leave the map is dropped for that axis alone, so several members
        // can be sent to the target's own column or row.
        if (x + dx < 1 || x + dx > MapWidth) dx = 0;
        if (y + dy < 1 || y + dy > MapHeight) dy = 0;
        u.X2 = static_cast<Byte>(x + dx);
        u.Y2 = static_cast<Byte>(y + dy);
        u.Marked = 0;
        RedrawUnitAt(m);
    }
    DrawGroupPreview(x, y, count);
    Delay(800);
    DrawGroupPreview(x, y, count);
    // Each member is read from the list when its turn comes: one lost or already moved
    // meanwhile is passed over, and the end of the mission stops the rest.
    for (Integer i = 1; i <= count && !MissionOver; ++i) {
        const Word m = GroupList[i];
        if (m == 0 || Units[m].Alive != 1 || Units[m].X == 0 || Units[m].Acted == 1) continue;
        // The value 2 keeps a right click during the move from starting another GroupMove, and
        // GMARKobj names the unit whose shots the mouse handler fires. Being non-zero, it also
        // makes FireShot report through ShowUnitInfo.
        GroupMode = 2;
        GMARKobj = m;
        ExecuteUnitMove(m);
        GroupMode = 1;
    }
    for (Integer i = 1; i <= count; ++i) GroupList[i] = 0;
    GroupList[0] = 0;
    GroupMode = 0;
    if (!MissionOver) SelectNextUnit();
}
