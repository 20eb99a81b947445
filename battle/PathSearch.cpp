#include "battle/PathSearch.h"

#include <algorithm>

#include "battle/CellDrawing.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "state/UnitClasses.h"

rtl::CheckedGrid<Byte, -10, 10, -10, 10> ReachGrid;
TRoute Route;

namespace {

struct TCell {
    Byte X = 0;
    Byte Y = 0;
};

// Cells reached at one distance; a 21 x 21 window holds at most 80 at any one distance, so
// the capacity is never met (a cell beyond it would still be marked, only not expanded).
struct TFrontier {
    static constexpr int Capacity = 400;
    TCell Cells[Capacity];
    int Count = 0;
    void Add(Integer x, Integer y) {
        if (Count < Capacity) Cells[Count++] = {static_cast<Byte>(x), static_cast<Byte>(y)};
    }
};

struct TNode {
    TCell Cell;
    int Parent = 0;
    Byte Dir = 0;
};

// Every cell of the window is entered at most once.
constexpr int MaxNodes = (2 * ReachHalfWidth + 1) * (2 * ReachHalfWidth + 1);

bool OnMap(Integer x, Integer y) { return x >= 1 && x <= MapWidth && y >= 1 && y <= MapHeight; }

bool InWindow(Integer dx, Integer dy) {
    return dx >= -ReachHalfWidth && dx <= ReachHalfWidth && dy >= -ReachHalfWidth && dy <= ReachHalfWidth;
}

bool IsAircraft(Byte cls) { return CategoryOf(cls) == ClassCategory::Aircraft; }

// The corner of a cell that a diagonal step (dx, dy) leaves through: 1 top-left, 2 top-right,
// 3 bottom-right, 4 bottom-left; 0 for an orthogonal step.
Byte ExitCorner(Integer dx, Integer dy) {
    if (dx == 0 || dy == 0) return 0;
    if (dy < 0) return dx < 0 ? 1 : 2;
    return dx > 0 ? 3 : 4;
}

// The corner a diagonal step enters its target through: the one opposite its exit.
Byte EntryCorner(Integer dx, Integer dy) {
    const Byte c = ExitCorner(dx, dy);
    return c == 0 ? 0 : static_cast<Byte>((c + 1) % 4 + 1);
}

// The two corner pieces of a cell as DecodeCorners gives them.
struct TCorners {
    TCornerInfo Piece[2];
};

TCorners CornersAt(Integer x, Integer y) {
    DecodeCorners(x, y);
    return {{CornerInfo[1], CornerInfo[2]}};
}

// True when a piece lies at corner; seenOnly counts only pieces the player can see.
bool PieceAt(const TCorners& c, Byte corner, bool seenOnly) {
    if (corner == 0) return false;
    for (const TCornerInfo& p : c.Piece)
        if (p.Piece != 0 && p.Corner == corner && !(seenOnly && p.Hidden)) return true;
    return false;
}


// Sets or clears the range mark (the tens digit grows by 5) in the terrain word at the bottom
// of (x, y); tile, cover and corner count stay.
void SetRangeMark(Integer x, Integer y, bool mark) {
    const Integer w = TerrainWordAt(x, y);
    const Integer cover = w % 100 / 10 % 5;
    SetTerrainWordAt(x, y, static_cast<Word>(w / 100 * 100 + (cover + (mark ? 5 : 0)) * 10 + w % 10));
}

}  // namespace

void ComputeReach(Word unit, Byte mode) {
    ReachGrid.fill(0);
    const TUnitRec& u = Units[unit];
    const Integer x = u.X, y = u.Y;
    const bool highlight = mode == ReachHighlight;
    const bool aircraft = IsAircraft(u.TIP);
    // The window covers ten cells each way.
    const Integer levels = std::min<Integer>(u.Speed, ReachHalfWidth);

    static TFrontier frontiers[2];
    TFrontier* cur = &frontiers[0];
    TFrontier* next = &frontiers[1];
    cur->Count = 0;
    cur->Add(x, y);

    for (Integer level = 1; level <= levels; ++level) {
        next->Count = 0;
        for (int i = 0; i < cur->Count; ++i) {
            const Integer cx = cur->Cells[i].X, cy = cur->Cells[i].Y;
            // Drawing a marked cell decodes corners too, so keep this cell's own.
            const bool pieces = GpM[cx][cy] != 0;
            const TCorners corners = pieces ? CornersAt(cx, cy) : TCorners{};
            for (Integer dx = -1; dx <= 1; ++dx) {
                for (Integer dy = -1; dy <= 1; ++dy) {
                    const Integer nx = cx + dx, ny = cy + dy;
                    if ((nx == x && ny == y) || !OnMap(nx, ny)) continue;
                    // Cells already reached are the most common refusal: test that first.
                    if (!highlight && ReachGrid[nx - x][ny - y] != 0) continue;
                    const Word w = GM[nx][ny];
                    if (IsUnitWord(w)) {
                        // A hidden enemy looks like open water to the player.
                        const bool hiddenEnemy = w > EnemyUnitBase && Units[w].VID == 0;
                        if (!highlight || !hiddenEnemy) continue;
                    }
                    if (highlight) {
                        DecodeCell(nx, ny);
                        if (CellInfo.RangeMark != 0) continue;
                        if (CellInfo.Land && !aircraft) continue;
                    } else if (!aircraft) {
                        const Integer layer = w / 100 / TileLayerSize;  // a terrain word here
                        if (layer >= 10 && layer <= 16) continue;       // land
                    }
                    if (pieces && PieceAt(corners, ExitCorner(dx, dy), highlight)) continue;
                    next->Add(nx, ny);
                    if (highlight) {
                        SetRangeMark(nx, ny, true);
                        RedrawMapCell(nx, ny);
                    } else {
                        ReachGrid[nx - x][ny - y] = 1;
                    }
                }
            }
        }
        std::swap(cur, next);
    }
}

void ClearUnitRange(Word unit) {
    const TUnitRec& u = Units[unit];
    const Integer s = u.Speed;
    for (Integer dx = -s; dx <= s; ++dx) {
        for (Integer dy = -s; dy <= s; ++dy) {
            const Integer x = u.X + dx, y = u.Y + dy;
            if (!OnMap(x, y)) continue;
            DecodeCell(x, y);
            if (CellInfo.RangeMark != 1) continue;
            SetRangeMark(x, y, false);
            RedrawMapCell(x, y);
        }
    }
}

void ShowUnitRange(Word unit, Boolean show) {
    if (show)
        ComputeReach(unit, ReachHighlight);
    else
        ClearUnitRange(unit);
}

void FindPath(Byte x, Byte y, Byte destX, Byte destY, Byte depth, TRoute& route) {
    route.fill(TRouteStep{});
    route[0] = {x, y, 0};

    static rtl::CheckedGrid<Byte, -10, 10, -10, 10> visited;
    static TNode nodes[MaxNodes];
    visited.fill(0);
    nodes[0] = {{x, y}, 0, 0};
    visited[0][0] = 1;
    int count = 1;

    // Steps in the order they are tried: the four orthogonal ones, then the diagonals.
    struct TStep {
        Integer DX, DY;
        Byte Dir;
    };
    static constexpr TStep Orthogonal[4] = {{0, -1, 6}, {0, 1, 2}, {-1, 0, 4}, {1, 0, 0}};
    static constexpr TStep Diagonal[4] = {{-1, -1, 5}, {1, -1, 7}, {-1, 1, 3}, {1, 1, 1}};

    auto tryStep = [&](int parent, const TStep& s) {
        const Integer nx = nodes[parent].Cell.X + s.DX, ny = nodes[parent].Cell.Y + s.DY;
        const Integer dx = nx - x, dy = ny - y;
        if (!OnMap(nx, ny) || !InWindow(dx, dy) || visited[dx][dy] || ReachGrid[dx][dy] != 1) return;
        if (const Byte entry = EntryCorner(s.DX, s.DY); entry != 0 && PieceAt(CornersAt(nx, ny), entry, false))
            return;
        if (count == MaxNodes) return;
        visited[dx][dy] = 1;
        nodes[count++] = {{static_cast<Byte>(nx), static_cast<Byte>(ny)}, parent, s.Dir};
    };

    // A route has at most ten steps.
    const int levels = std::min<int>(depth, ReachHalfWidth);
    int levelStart = 0, levelEnd = 1;
    for (int level = 1; level <= levels && levelStart < levelEnd; ++level) {
        for (int n = levelStart; n < levelEnd; ++n)
            for (const TStep& s : Orthogonal) tryStep(n, s);
        for (int n = levelStart; n < levelEnd; ++n)
            for (const TStep& s : Diagonal) tryStep(n, s);
        levelStart = levelEnd;
        levelEnd = count;
    }

    int found = 0;
    for (int n = 1; n < count && found == 0; ++n)
        if (nodes[n].Cell.X == destX && nodes[n].Cell.Y == destY) found = n;
    if (found == 0) return;

    // The chain back to the start is at most `levels` nodes long.
    int chain[ReachHalfWidth];
    int n = 0;
    for (int k = found; k != 0 && n < ReachHalfWidth; k = nodes[k].Parent) chain[n++] = k;
    for (int i = 0; i < n; ++i) {
        const TNode& node = nodes[chain[n - 1 - i]];
        route[i + 1] = {node.Cell.X, node.Cell.Y, node.Dir};
    }
    route[0].Dir = route[1].Dir;
}

Integer RouteLength(const TRoute& route) {
    for (Integer i = 10; i >= 1; --i)
        if (route[i].X != 0) return i;
    return 0;
}
