/*
 * Carries out one unit's action, starting from the wanted cell in X2/Y2. ExecuteUnitMove has that
 * cell replaced by one within reach, a path laid into Route and the path walked cell by cell; the
 * radar scan, port capture and objective checks follow in that order. Computer aircraft take a
 * shorter way, with an attack and no route. ReachGrid and Route are shared and hold the data of
 * the unit in hand, so two moves must not be interleaved.
 */
#include "battle/UnitMoves.h"

#include <algorithm>
#include <cstdlib>

#include "battle/CellDrawing.h"
#include "battle/MapViews.h"
#include "battle/MissionRules.h"
#include "battle/PathSearch.h"
#include "battle/PortCapture.h"
#include "battle/Radar.h"
#include "battle/SoundScore.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "state/UnitClasses.h"
#include "battle/UnitPanel.h"

namespace {

bool InClasses(Byte cls, Byte lo, Byte hi) { return cls >= lo && cls <= hi; }
bool OnMap(Integer x, Integer y) { return x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight; }

// The step pause of a player ship between two cells of its route.
constexpr Integer StepPause = 18;

// A computer aircraft does not fly: it vanishes from sight while it attacks the cell it
// searches (X3, Y3) and shows again afterwards.
void AircraftAttack(Word unit) {
    TUnitRec& u = Units[unit];
    // Remembered before VID is cleared, so an aircraft that was hidden is not revealed afterwards.
    // The Alive test below matters because the scan includes a fire exchange, and a lost aircraft
    // must not reappear.
    const bool shown = u.VID == 1;
    if (shown) {
        Delay(200);
        u.VID = 0;
        RedrawMapCell(u.X, u.Y);
        Delay(900);
    }
    RadarScan(unit, 1);
    if (shown && u.Alive == 1) {
        u.VID = 1;
        RedrawMapCell(u.X, u.Y);
    }
}

// Steps i = 1..n of the route; the stern of a two-cell ship takes the cell its bow has just
// left, with the bow's new heading.
void WalkRoute(Word unit, Integer n) {
    TUnitRec& u = Units[unit];
    const bool twoCell = IsTwoCellClass(u.TIP);
    const bool pauses = IsPlayerUnit(unit) && CategoryOf(u.TIP) != ClassCategory::Aircraft;
    const Word stern = static_cast<Word>(unit + 100);
    for (Integer i = 1; i <= n; ++i) {
        // Route[0] is the cell the bow starts from. With (10,10), (11,10), (12,10), step 1 puts
        // the bow on (11,10) and the stern on (10,10); step 2 puts them on (12,10) and (11,10).
        const TRouteStep& s = Route[i];
        MoveUnitStep(unit, u.X, u.Y, s.X, s.Y, s.Dir, false);
        if (twoCell) {
            const TUnitRec& st = Units[stern];
            MoveUnitStep(stern, st.X, st.Y, Route[i - 1].X, Route[i - 1].Y, s.Dir, true);
        }
        if (pauses && i < n && GFINALE) Delay(StepPause);
    }
}

// Steps 7a..7h: the move itself, when there is one.
void MoveToDestination(Word unit) {
    TUnitRec& u = Units[unit];
    const bool player = IsPlayerUnit(unit);
    // A target equal to the unit's own cell means staying put. This and the other early returns
    // end just the movement; ExecuteUnitMove still goes on to the scan and the checks.
    if (u.X == u.X2 && u.Y == u.Y2) {
        ShowUnitRange(unit, false);
        return;
    }
    if (CategoryOf(u.TIP) == ClassCategory::PortArtillery || u.STANJE == 20) return;
    if (player && GroupMode == 0) ShowUnitRange(unit, false);
    ChooseWaypoint(unit);
    if (u.X2 == 0 || u.Y2 == 0) return;
    FindPath(u.X, u.Y, u.X2, u.Y2, u.Speed, Route);
    const Integer n = RouteLength(Route);
    if (n == 0) return;
    if (player) PlaySfx(u.TIP);
    if (unit == GMARKobj) ShowUnitInfo(unit, true);
    WalkRoute(unit, n);
}

}  // namespace

void ExecuteUnitMove(Word unit) {
    if (unit == 0) return;
    TUnitRec& u = Units[unit];
    const bool player = IsPlayerUnit(unit);
    u.Acted = 1;
    if (Form1 && Form1->BtREPAIR) Form1->BtREPAIR->SetEnabled(false);
    if (player) DrawUnitStrip();
    else HoverEnemy = 0;
    const bool aircraft = CategoryOf(u.TIP) == ClassCategory::Aircraft;
    // X3/Y3 keep the cell a player aircraft starts from, so they are copied before the move
    // changes X and Y.
    if (player && aircraft) {
        u.X3 = u.X;
        u.Y3 = u.Y;
    }
    // Computer aircraft leave here, before the port, objective and mission-end checks and the
    // choice of a next unit.
    if (!player && aircraft) {
        AircraftAttack(unit);
        return;
    }

    MoveToDestination(unit);

    // Radar: transports and auxiliaries have none; an escorted ship that has reached its port
    // leaves the map without scanning.
    const bool convoyHome = player && Objectives[1].Type == 4 && IsConvoyAtDestination(unit);
    const bool scans = !InClasses(u.TIP, 1, 9) && !InClasses(u.TIP, 90, 99) && !convoyHome;
    if (scans) RadarScan(unit, 1);
    if (player) {
        Delay(200);
        RangeCircleOn = false;
    }
    if (scans && ScreenUp()) DrawRangeCircle(unit);

    CheckPortCapture(unit, player ? 2 : 1);
    if (!player && u.STANJE != 20 && Objectives[1].Type == 1 && GVREME < 4) CheckComputerAtObjectivePort(unit);
    if (Objectives[1].Type == 4 && player && IsConvoyAtDestination(unit)) ConvoyArrived(unit);
    u.X2 = 0;
    u.Y2 = 0;

    if (player) CheckMissionEnd();
    // The flag is global and tested for both sides, though CheckMissionEnd runs here for player
    // units alone. The return keeps a finished mission from selecting another unit.
    if (MissionOver) {
        EndMission();
        return;
    }
    // Group moves and slots from PlayerUnitBase + 90 upwards do not pass on to a next unit, and an
    // unbound hook is skipped.
    if (GroupMode == 0 && unit < PlayerUnitBase + 90 && SelectNextUnitHook) SelectNextUnitHook();
}

void ChooseWaypoint(Word unit) {
    ComputeReach(unit, ReachGridMode);
    TUnitRec& u = Units[unit];
    const Integer x = u.X, y = u.Y, s = u.Speed;
    const Integer left = std::max<Integer>(1, x - s), right = std::min<Integer>(MapWidth, x + s);
    const Integer top = std::max<Integer>(1, y - s), bottom = std::min<Integer>(MapHeight, y + s);
    const Integer x2 = u.X2, y2 = u.Y2;

    Integer wx = x2, wy = y2;
    const bool inBox = x2 >= left && x2 <= right && y2 >= top && y2 <= bottom;
    // A target outside the speed box is replaced by a point on the box edge along the longer axis,
    // with half the distance on the other axis. From (20,20) with speed 5 towards (40,26), x
    // becomes the right edge 25 and y becomes 20 + 6 / 2 = 23. Towards (40,38), y would be 29 and
    // is clamped to 25.
    if (!inBox) {
        const Integer adx = std::abs(x2 - x), ady = std::abs(y2 - y);
        if (adx >= ady) {
            wx = std::abs(x2 - left) <= std::abs(x2 - right) ? left : right;
            wy = std::clamp<Integer>(y + (y2 - y) / 2, top, bottom);
        } else {
            wy = std::abs(y2 - top) <= std::abs(y2 - bottom) ? top : bottom;
            wx = std::clamp<Integer>(x + (x2 - x) / 2, left, right);
        }
    }
    TReachableCell cell;
    FindReachableCell(unit, static_cast<Byte>(wx), static_cast<Byte>(wy), cell);
    u.X2 = cell.X;
    u.Y2 = cell.Y;
}

void FindReachableCell(Word unit, Byte wx, Byte wy, TReachableCell& cell) {
    cell = TReachableCell{};
    const TUnitRec& u = Units[unit];
    const Integer dx0 = wx - u.X, dy0 = wy - u.Y, s = u.Speed;
    // ReachGrid is indexed by the offset from the unit, not by map cell; the range test comes
    // first so that a far offset never indexes outside it.
    auto reachable = [&](Integer dx, Integer dy) {
        return dx >= -ReachHalfWidth && dx <= ReachHalfWidth && dy >= -ReachHalfWidth && dy <= ReachHalfWidth &&
               ReachGrid[dx][dy] == 1;
    };
    if (reachable(dx0, dy0) && NoOwnNeighbour(unit, wx, wy)) {
        cell = {wx, wy, 0};
        return;
    }
    // Each round scans a whole rectangle, including cells refused in earlier rounds, so a hit is
    // new to ring k. Within a round the lowest x wins, then the lowest y.
    for (Integer k = 1; k <= 2 * s + 1; ++k) {
        // A side of the square that would leave the speed box stays at the wanted cell.
        const Integer loX = std::abs(dx0 - k) > s ? 0 : -k, hiX = std::abs(dx0 + k) > s ? 0 : k;
        // With dy0 = 4 and speed 5, k = 2 gives loY = -2, since 4 - 2 is inside the box, but hiY =
        // 0, since 4 + 2 = 6 is outside.
        const Integer loY = std::abs(dy0 - k) > s ? 0 : -k, hiY = std::abs(dy0 + k) > s ? 0 : k;
        for (Integer ox = loX; ox <= hiX; ++ox)
            for (Integer oy = loY; oy <= hiY; ++oy) {
                if (!reachable(dx0 + ox, dy0 + oy)) continue;
                const Integer x = wx + ox, y = wy + oy;
                if (!NoOwnNeighbour(unit, x, y)) continue;
                cell = {static_cast<Byte>(x), static_cast<Byte>(y), static_cast<Byte>(k)};
                return;
            }
    }
}

bool NoOwnNeighbour(Word unit, Integer x, Integer y) {
    if (IsPlayerUnit(unit) || unit <= EnemyUnitBase) return true;
    const TUnitRec& u = Units[unit];
    if (u.STANJE == 12 || u.TIP == 20 || u.TIP == 30) return true;
    // The block includes (x, y) itself, so a cell held by another computer unit is refused too.
    // Cells off the map are skipped, which lets a unit stop at the edge without GM being indexed
    // out of bounds.
    for (Integer dx = -1; dx <= 1; ++dx)
        for (Integer dy = -1; dy <= 1; ++dy) {
            const Integer nx = x + dx, ny = y + dy;
            if (!OnMap(nx, ny)) continue;
            const Word w = GM[nx][ny];
            if (w > EnemyUnitBase && w != unit && w != unit + 100) return false;
        }
    return true;
}

void MoveUnitStep(Word unit, Byte fromX, Byte fromY, Byte toX, Byte toY, Byte dir, Boolean stern) {
    if (toX == 0 || toY == 0) return;
    TUnitRec& u = Units[unit];
    const bool screen = ScreenUp();

    // Near means within two cells of either border: with origin 10 and 20 cells, 10..12 and
    // 28..32.
    auto nearEdge = [](Integer v, Integer origin, Integer cells) {
        return (v >= origin && v <= origin + 2) || (v >= origin + cells - 2 && v <= origin + cells + 2);
    };
    const bool frame = screen && unit < EnemyUnitBase &&
                       (nearEdge(fromX, ViewX, ViewColumns) || nearEdge(fromY, ViewY, ViewRows));
    if (frame) DrawViewRectOnMinimap(ViewX, ViewY);

    const bool twoCellBow = !stern && IsTwoCellClass(u.TIP);
    // Odd headings are the diagonals. The old corner pieces belong to the old heading and cell, so
    // they come off before Heading, X and Y change; the new ones go on at the end, once the record
    // holds the new values.
    if (twoCellBow && u.Heading % 2 == 1) UpdateDiagonalCorners(unit, true);
    u.Heading = dir;

    // The source cell shows again what the unit covered; a unit that stood on it (an aircraft
    // over a ship) stays there.
    LiftUnit(unit, fromX, fromY);
    RedrawMapCell(fromX, fromY);

    // The unit was lifted from its old cell first, so it never stands in two stacks at once.
    PushUnit(unit, toX, toY);
    u.X = toX;
    u.Y = toY;
    if (IsCellInView(toX, toY) && u.VID != 0) {
        DrawUnit(unit);
        PutCellOnView(toX, toY);
    }
    // The small map shows the unit on its new cell (a hidden computer unit under fog stays
    // unseen there).
    if (screen && !(unit > EnemyUnitBase && u.VID == 0 && FogOfWar)) UpdateMinimapCells(fromX, fromY, toX, toY);
    if (frame) DrawViewRectOnMinimap(ViewX, ViewY);

    if (twoCellBow && dir % 2 == 1) UpdateDiagonalCorners(unit, false);
}
