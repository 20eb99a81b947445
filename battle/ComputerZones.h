#pragma once
// The computer patrols the sea by zones. At the start of a battle (and after a load) every
// patrol zone 5 .. 4 + ZoneCount is cut into sectors of three parallel lanes: horizontal
// ('H') and vertical ('V') strips of six cells and, for a zone without a port, six diagonal
// ('K') sectors. Each lane is scanned for its sea span, which gives its quality and the
// sector's capacity. Home zones 1..4 are never touched.
#include "state/GameState.h"

// Rebuilds the sectors of every patrol zone; every Occupant becomes 0.
void BuildZoneSectors();

// Sectors 1..n 'H' and n+1..2n 'V', n = Size div 6; the rest of the zone gets no lanes.
void BuildStripSectors(Byte zone);
// Finds each strip lane's sea ends, its Quality and each sector's VELICINA. A lane without
// any sea cell keeps its old ends and gets quality 1.
void ScanSectorLines(Byte zone);
// Appends the six diagonal sectors and pulls their ends off land, at most 5 steps each.
void AddDiagonalSectors(Byte zone);

// One diagonal step from (x1, y1) toward (x2, y2); an equal coordinate steps +1.
void StepToward(ShortInt x1, ShortInt y1, ShortInt x2, ShortInt y2, Integer& dx, Integer& dy);
