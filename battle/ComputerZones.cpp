/*
 * Lays out the patrol sectors of the zones: six-cell strips running across and down, plus
 * diagonals in zones without a port. Strips are first given only their row or column; a terrain
 * scan then finds the ends of their lanes and how many lanes are long enough to use. Diagonals get
 * their ends from the corners of the zone and are pulled off land instead of scanned. The steps
 * share the zone's SectorCount, which each reads or extends, so their order matters.
 */
#include "battle/ComputerZones.h"

#include <algorithm>

#include "battle/Terrain.h"

namespace {

constexpr Integer StripWidth = 6;
constexpr Integer MaxSectors = 30;
constexpr Integer DiagonalSectors = 6;
constexpr Integer MaxPullSteps = 5;

// DecodeCell leaves its result in the shared CellInfo, so every test here overwrites what an
// earlier decode left there.
bool IsLand(Integer x, Integer y) {
    DecodeCell(x, y);
    return CellInfo.Land != 0;
}

// Strip pairs a zone gets: Size div 6, as many as the sector list holds.
Integer StripPairs(const TZoneRec& z) { return std::min<Integer>(z.Size / StripWidth, MaxSectors / 2); }

// The cells a diagonal lane's ends may take: the zone's square, cut to the map.
struct EndBounds {
    Integer x0, y0, x1, y1;
    void Keep(Integer& x, Integer& y) const {
        x = std::clamp(x, x0, x1);
        y = std::clamp(y, y0, y1);
    }
};

EndBounds BoundsOf(const TZoneRec& z) {
    const Integer s = std::max<Integer>(z.Size, 1);
    EndBounds b{std::max<Integer>(z.X0, 1), std::max<Integer>(z.Y0, 1), std::min<Integer>(z.X0 + s - 1, MapWidth),
                std::min<Integer>(z.Y0 + s - 1, MapHeight)};
    // std::clamp needs its lower limit not above its upper one; a zone lying off the map edge
    // would otherwise give reversed limits.
    b.x1 = std::max(b.x1, b.x0);
    b.y1 = std::max(b.y1, b.y0);
    return b;
}

// Moves one end of a diagonal lane off land toward the other end, never out of bounds.
void PullOffLand(Integer& x, Integer& y, Integer towardX, Integer towardY, const EndBounds& bounds) {
    // Gives up after five steps, so a wide stretch of land can leave the end where the last step
    // put it.
    for (Integer step = 0; step < MaxPullSteps && IsLand(x, y); ++step) {
        Integer dx = 0, dy = 0;
        StepToward(static_cast<ShortInt>(x), static_cast<ShortInt>(y), static_cast<ShortInt>(towardX),
                   static_cast<ShortInt>(towardY), dx, dy);
        x += dx;
        y += dy;
        bounds.Keep(x, y);
    }
}

}  // namespace

// Never yields 0: equal coordinates give +1, so a step is always diagonal and can overshoot on an
// axis already level.
void StepToward(ShortInt x1, ShortInt y1, ShortInt x2, ShortInt y2, Integer& dx, Integer& dy) {
    dx = x1 > x2 ? -1 : 1;
    dy = y1 > y2 ? -1 : 1;
}

// Horizontal strips take sectors 1..n and vertical ones n+1..2n. A zone of size 20 gets 3 of each,
// and its last 2 rows and columns belong to no strip.
void BuildStripSectors(Byte zone) {
    TZoneRec& z = Zones[zone];
    const Integer n = StripPairs(z);
    z.SectorCount = static_cast<Byte>(2 * n);
    // Entry 0 is padding, as lanes count from 1. With Y0 = 10 the second horizontal strip has its
    // lanes on rows 16, 19 and 21.
    static constexpr Integer LaneOffset[4] = {0, 0, 3, 5};
    for (Integer i = 1; i <= n; ++i) {
        TSectorRec& h = z.Sectors[i];
        TSectorRec& v = z.Sectors[n + i];
        h.Kind = 'H';
        v.Kind = 'V';
        for (Integer l = 1; l <= 3; ++l) {
            h.Lanes[l].FU = static_cast<Byte>(z.Y0 + StripWidth * (i - 1) + LaneOffset[l]);
            v.Lanes[l].FU = static_cast<Byte>(z.X0 + StripWidth * (i - 1) + LaneOffset[l]);
        }
        h.Occupant = 0;
        v.Occupant = 0;
    }
}

// Must run while the list holds strips only: any Kind other than 'H' is read as vertical, with FU
// as its column.
void ScanSectorLines(Byte zone) {
    TZoneRec& z = Zones[zone];
    const Integer size = z.Size;
    for (Integer s = 1; s <= z.SectorCount; ++s) {
        TSectorRec& sec = z.Sectors[s];
        const bool across = sec.Kind == 'H';
        Integer shortLanes = 0;
        for (Integer l = 1; l <= 3; ++l) {
            TLaneRec& lane = sec.Lanes[l];
            // The lane's k-th cell.
            auto cellX = [&](Integer k) { return across ? z.X0 - 1 + k : Integer{lane.FU}; };
            auto cellY = [&](Integer k) { return across ? Integer{lane.FU} : z.Y0 - 1 + k; };
            Integer first = 0;
            for (Integer k = 1; k <= size && first == 0; ++k)
                if (!IsLand(cellX(k), cellY(k))) first = k;
            if (first == 0) {
                lane.Quality = 1;  // no sea at all: the old ends stay
            } else {
                // Needs no land check at first, which is known to be sea, so the loop always stops
                // on a sea cell.
                Integer last = size;
                while (last > first && IsLand(cellX(last), cellY(last))) --last;
                lane.EKS0X = cellX(first);
                lane.EKS0Y = cellY(first);
                lane.EKS1X = cellX(last);
                lane.EKS1Y = cellY(last);
                const Integer span = across ? lane.EKS1X + 1 - lane.EKS0X : lane.EKS1Y + 1 - lane.EKS0Y;
                // Size 20 puts the limits at 15 and 9: a span of 15 rates 3, 9 to 14 rates 2, and
                // 8 rates 1. Only the ends count; land between them does not shorten the span.
                if (span >= size * 75 / 100) lane.Quality = 3;
                else if (span < size * 45 / 100) lane.Quality = 1;
                else lane.Quality = 2;
            }
            if (lane.Quality == 1) ++shortLanes;
        }
        // Lanes of quality 1 take no ship, so the capacity runs from 3 down to 0.
        sec.VELICINA = static_cast<Byte>(3 - shortLanes);
    }
}

void AddDiagonalSectors(Byte zone) {
    TZoneRec& z = Zones[zone];
    const Integer sc = z.SectorCount;
    // A zone of size 78 already has 26 strips and gets no diagonals; size 77 has 24 and just fits
    // all six.
    if (sc + DiagonalSectors > MaxSectors) return;  // no room left in the sector list
    const Integer s = z.Size;
    const Integer x0 = z.X0;
    const Integer y0 = z.Y0;
    const EndBounds bounds = BoundsOf(z);
    struct Diagonal {
        Integer ax, ay, bx, by;
        Byte capacity;
    };
    // With X0 = Y0 = 10 and size 20, the first runs from (10, 10) to (29, 29) and the second from
    // (10, 14) to (25, 29).
    const Diagonal diagonals[DiagonalSectors] = {
        {x0, y0, x0 + s - 1, y0 + s - 1, 3},          // main diagonal down
        {x0, y0 + 4, x0 + s - 5, y0 + s - 1, 1},
        {x0 + 4, y0, x0 + s - 1, y0 + s - 5, 1},
        {x0, y0 + s - 1, x0 + s - 1, y0, 3},          // main diagonal up
        {x0 + 4, y0 + s - 1, x0 + s - 1, y0 + 4, 1},
        {x0, y0 + s - 5, x0 + s - 5, y0, 1},
    };
    for (Integer i = 0; i < DiagonalSectors; ++i) {
        const Diagonal& d = diagonals[i];
        TSectorRec& sec = z.Sectors[sc + 1 + i];
        sec.Kind = 'K';
        sec.Occupant = 0;
        sec.VELICINA = d.capacity;
        TLaneRec lane;
        lane.FU = 0;
        lane.EKS0X = d.ax;
        lane.EKS0Y = d.ay;
        lane.EKS1X = d.bx;
        lane.EKS1Y = d.by;
        lane.Quality = 3;
        // In a zone smaller than the parallels' offset of 4 the table's ends lie outside it.
        bounds.Keep(lane.EKS0X, lane.EKS0Y);
        bounds.Keep(lane.EKS1X, lane.EKS1Y);
        PullOffLand(lane.EKS0X, lane.EKS0Y, lane.EKS1X, lane.EKS1Y, bounds);
        // The second end aims at the first one's already corrected position.
        PullOffLand(lane.EKS1X, lane.EKS1Y, lane.EKS0X, lane.EKS0Y, bounds);
        sec.Lanes[1] = lane;
        // The main diagonals carry three ships on one line; the parallels only one.
        const TLaneRec other = d.capacity == 3 ? lane : TLaneRec{};
        sec.Lanes[2] = other;
        sec.Lanes[3] = other;
    }
    z.SectorCount = static_cast<Byte>(sc + DiagonalSectors);
}

void BuildZoneSectors() {
    // Sectors are built from zone 5 up; a ZoneCount of 10 covers zones 5 to 14.
    const Integer lastZone = std::min<Integer>(4 + ZoneCount, 26);
    for (Integer z = 5; z <= lastZone; ++z) {
        const Byte zone = static_cast<Byte>(z);
        BuildStripSectors(zone);
        ScanSectorLines(zone);
        if (Zones[zone].Port == 0) AddDiagonalSectors(zone);
    }
}
