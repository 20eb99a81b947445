#pragma once
// Sprite sheets under GameDir + "\BMP\": each sheet is a grid of equal frames with a one-pixel
// line between neighbours, cut once into the picture lists below. Also the two off-screen
// bitmaps of the views and the six 7 x 7 range shapes.
#include <functional>

#include "state/GameState.h"
#include "rtl/CheckedArray.h"
#include "ui/Graphics.h"

// ---- Picture lists (frames counted from 0) ----
extern ui::TBitmap BrushBitmap;            // background pattern of the unit panel and purchase card
extern ui::TImageList SeaTileSheet;        // MR_POZ: 7 sea shades, masked
extern ui::TImageList MapSymbols;          // MR_SIM: 0..3 ports, 4..6 sector grid, 7..11 marker symbols 8..12
extern ui::TImageList CornerPieces;        // MR_COSAK: 4 * row + corner - 1
extern ui::TImageList LandTiles;           // MR_ZEM: land fills and land/coast pieces
extern ui::TImageList Flags;               // ZASTAVE: 52 x 33, nation - 1
extern ui::TImageList ClassIcons;          // MR_OZN: 14 x 10 by IconIndex, player units
extern ui::TImageList ClassIconsActed;     // MR_OZN2: player units that have acted
extern ui::TImageList ClassIconsComputer;  // MR_OZNpc: computer units and last-seen markers
extern ui::TImageList PlayerPictures;      // MR_OBJ, MR_OBJ2, MR_OBJ3: PictureRow * 8 + heading
extern ui::TImageList ComputerPictures;    // MR_OBJpc, MR_OBJ2pc, MR_OBJ3pc
extern ui::TImageList LandPatterns;        // MR_SARA: 0 tactical, 1 strategic 1.4, 2 strategic 2.0
extern ui::TImageList SideViews;           // VELIKA: 120 x 33, 24 * block + 3 * (column - 1) + row - 1
extern ui::TImageList Explosions;          // MR_BUM: hit and sinking frames
extern ui::TImageList SmallFlags;          // MR_MZAS: 17 x 12
extern ui::TImageList DamageMarks;         // MR_STETA: 17 x 17
extern ui::TImageList CoastTextures;       // MR_TEX row of the current tile set: 34 frames
extern ui::TImageList SeaTiles;            // SeaTileSheet's frames, unmasked

// ---- Off-screen bitmaps ----
extern ui::TBitmap ViewBitmap;  // 588 x 588, the large views are built in it
extern ui::TBitmap CellBitmap;  // 42 x 42, every cell picture is composed in it

// ---- Range shapes ----
// RangeMasks[rangeClass][dx][dy]: true when the offset (dx, dy) from a unit's cell lies within
// the shape of its range class 0..5 (the shapes are symmetric: the order of dx, dy is free).
using TRangeMask = rtl::CheckedArray<rtl::CheckedArray<Boolean, -3, 3>, -3, 3>;
extern rtl::CheckedArray<TRangeMask, 0, 5> RangeMasks;

// Number of sheets LoadSprites reports through its step callback.
constexpr int SpriteLoadSteps = 17;

// Loads and cuts every sheet in order, calling step (the loading screen's progress bar) 17
// times along the way. A missing sheet raises rtl::EInOutError ("File not found"), a corrupt
// one rtl::EInvalidGraphic; the lists cut so far stay as they are.
void LoadSprites(const std::function<void()>& step = {});
// Replaces CoastTextures with the 34 frames of tile set 1..17 of MR_TEX.BMP.
void LoadCoastTextures(Byte set);
// SeaTiles := the frames of SeaTileSheet, unmasked.
void BuildSeaTileList();
// New ViewBitmap (588 x 588) and CellBitmap (42 x 42, red brush).
void CreateViewBitmaps();
// Writes the six shapes of RangeMasks.
void BuildRangeMasks();
