#include "battle/FogOfWar.h"

#include "battle/CellDrawing.h"
#include "battle/MapViews.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "state/UnitClasses.h"

namespace {

bool StaysVisible(Byte cls) { return (cls >= 80 && cls <= 89) || (cls >= 100 && cls <= 109); }


void UpdateMinimapCell(Integer x, Integer y) {
    if (Form1 && Form1->SMPBox) UpdateMinimapCells(x, y, 0, 0);
}

// Marker tile 44..76 of a ship class (the reverse of MarkerToClass), 0 for a class without one.
Integer ClassToMarker(Byte cls) {
    for (Integer tile = FirstMarkerTile; tile <= LastMarkerTile; ++tile) {
        Integer symbol = 0, markerClass = 0;
        MarkerToClass(static_cast<Word>(tile), symbol, markerClass);
        if (markerClass == cls) return tile;
    }
    return 0;
}

}  // namespace

Word GhostTile(Word unit) {
    const TUnitRec& u = Units[unit];
    const Word ground = TerrainWordAt(u.X, u.Y);
    DecodeCell(u.X, u.Y);
    const Integer tile = CellInfo.Tile;
    const Integer marker = ClassToMarker(u.TIP);
    if (CellInfo.PortSymbol != 0) return ground;
    // A cell already marked in this pass (ships stacked on it) keeps its first entry, which
    // holds the tile to give back; the marker shows the later ship. An auxiliary has no
    // marker tile: its entry is made as for other ships and the cell keeps its tile.
    if (tile < FirstMarkerTile || tile > LastMarkerTile) {
        const Integer count = GhostList[0].X;
        if (count >= GhostCapacity) return ground;
        TGhostEntry& e = GhostList[count + 1];
        e.X = u.X;
        e.Y = u.Y;
        e.Tile = static_cast<Word>(tile);
        GhostList[0].X = static_cast<Byte>(count + 1);
    }
    if (marker == 0) return ground;
    return static_cast<Word>(marker * 100 + (ground - tile * 100));
}

void ClearGhosts() {
    const Integer count = GhostList[0].X < GhostCapacity ? GhostList[0].X : GhostCapacity;
    for (Integer i = 1; i <= count; ++i) {
        const Integer x = GhostList[i].X, y = GhostList[i].Y;
        DecodeCell(x, y);
        const Word ground = TerrainWordAt(x, y);
        SetTerrainWordAt(x, y, static_cast<Word>(GhostList[i].Tile * 100 + (ground - CellInfo.Tile * 100)));
        RedrawMapCell(x, y);
    }
    GhostList.fill(TGhostEntry{});
}

void HideEnemiesEndOfPhase() {
    ClearGhosts();
    for (Word n = EnemyUnitBase + 1; n <= EnemyUnitBase + EnemyUnitCount; ++n) {
        TUnitRec& u = Units[n];
        if (u.Alive == 0 || u.VID != 1 || StaysVisible(u.TIP)) continue;
        u.VID = 0;
        SetTerrainWordAt(u.X, u.Y, GhostTile(n));
        RedrawMapCell(u.X, u.Y);
        UpdateMinimapCell(u.X, u.Y);
        if (IsTwoCellClass(u.TIP)) {
            TUnitRec& stern = Units[n + 100];
            stern.VID = 0;
            RedrawMapCell(stern.X, stern.Y);
            UpdateMinimapCell(stern.X, stern.Y);
            if (u.Heading % 2 == 1) UpdateDiagonalCorners(n, false);
        }
    }
}
