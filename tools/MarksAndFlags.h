#pragma once
// Parts of the marks-and-flags product shared between its files.
#include "ui/Graphics.h"

namespace gen {

// The side-view sheet (VELIKA.BMP): 120 x 33 profiles in two blocks cut column by column.
constexpr int kSideW = 120, kSideH = 33;
constexpr int kSideFrames = 39;
// Top-left corner of side-view frame f: block b, column s, row u (s and u from 1) lie at
// x = 121 (s - 1), y = 102 b + 34 (u - 1), frame = 24 b + 3 (s - 1) + u - 1.
ui::TPoint SideViewCorner(int frame);
ui::TBitmap PaintSideViews();

}  // namespace gen
