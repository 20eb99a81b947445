/*
 * Loads the sheet files, cuts them into frames and fills the shared picture lists, and prepares
 * the view bitmaps and range masks. LoadSprites works through the sheets with Prepare, LoadSheet
 * and CutGrid, which calls CutFrame for one frame at a time. Frames are found later by their
 * position in a list, so the order of cutting is part of the data format. BuildSeaTileList copies
 * from SeaTileSheet and therefore needs LoadSprites to have run first.
 */
#include "battle/Sprites.h"

#include <algorithm>
#include <string>

ui::TBitmap BrushBitmap;
ui::TImageList SeaTileSheet;
ui::TImageList MapSymbols;
ui::TImageList CornerPieces;
ui::TImageList LandTiles;
ui::TImageList Flags;
ui::TImageList ClassIcons;
ui::TImageList ClassIconsActed;
ui::TImageList ClassIconsComputer;
ui::TImageList PlayerPictures;
ui::TImageList ComputerPictures;
ui::TImageList LandPatterns;
ui::TImageList SideViews;
ui::TImageList Explosions;
ui::TImageList SmallFlags;
ui::TImageList DamageMarks;
ui::TImageList CoastTextures;
ui::TImageList SeaTiles;

ui::TBitmap ViewBitmap;
ui::TBitmap CellBitmap;

rtl::CheckedArray<TRangeMask, 0, 5> RangeMasks;

namespace {

std::string SheetPath(const char* name) { return GameDir + "\\BMP\\" + name; }

void LoadSheet(ui::TBitmap& sheet, const char* name) { sheet.LoadFromFile(SheetPath(name)); }

// Copies the list-sized rectangle at (x, y) of the sheet into buf and appends it to the list.
// Parts of the rectangle outside the sheet stay white.
void CutFrame(ui::TImageList& list, const ui::TBitmap& sheet, int x, int y, ui::TBitmap& buf) {
    const int w = list.Width(), h = list.Height();
    // One buffer serves many lists, so it is resized only when the frame size changes. The
    // destination surface is fetched after this step so that it has the right size.
    if (buf.Width() != w || buf.Height() != h) buf.SetSize(w, h);
    ui::Surface& dst = buf.Pixels();
    const ui::Surface& src = *sheet.Pixels();
    for (int r = 0; r < h; ++r) {
        std::uint32_t* d = dst.Row(r);
        const int sy = y + r;
        if (sy < 0 || sy >= src.Height()) {
            std::fill_n(d, w, 0xFFFFFFu);
            continue;
        }
        const std::uint32_t* s = src.Row(sy);
        for (int c = 0; c < w; ++c) {
            const int sx = x + c;
            // The test is made for each pixel, so a frame can hang over the edge: in a sheet 100
            // wide, a 42-wide frame at x = 86 takes columns 0..13 from the sheet and fills 14..41
            // with white.
            d[c] = sx >= 0 && sx < src.Width() ? s[sx] : 0xFFFFFFu;
        }
    }
    list.Add(buf);
}

// Frames of a grid sheet, row by row, left to right, one pixel line between neighbours.
void CutGrid(ui::TImageList& list, const ui::TBitmap& sheet, int columns, int rows, ui::TBitmap& buf) {
    // The step is the frame size plus the dividing line. For 42 x 42 frames, row 1 and column 2
    // start at (86, 43); in a sheet of 4 columns that is frame 4 * 1 + 2 = 6.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            CutFrame(list, sheet, c * (list.Width() + 1), r * (list.Height() + 1), buf);
}

// Must come before any cutting into the list, because CutFrame and CutGrid take the frame size
// from it.
void Prepare(ui::TImageList& list, int w, int h, bool masked) {
    list.SetSize(w, h);
    list.SetMasked(masked);
}

// Rows from dy = -3 to 3, columns from dx = -3 to 3.
constexpr const char* RangeShapes[6][7] = {
    {"0000000", "0000000", "0001000", "0011100", "0001000", "0000000", "0000000"},
    {"0000000", "0000000", "0011100", "0011100", "0011100", "0000000", "0000000"},
    {"0000000", "0001000", "0011100", "0111110", "0011100", "0001000", "0000000"},
    {"0000000", "0011100", "0111110", "0111110", "0111110", "0011100", "0000000"},
    {"0000000", "0111110", "0111110", "0111110", "0111110", "0111110", "0000000"},
    {"0011100", "0111110", "1111111", "1111111", "1111111", "0111110", "0011100"},
};

}  // namespace

void LoadSprites(const std::function<void()>& step) {
    // Calling an empty std::function throws, so the default argument needs this test. The calls
    // made through it have to add up to SpriteLoadSteps; a sheet added with its own step changes
    // that number.
    auto stepIt = [&] {
        if (step) step();
    };
    ui::TBitmap sheet, buf;

    LoadSheet(BrushBitmap, "BRUSH2.BMP");
    LoadSheet(buf, "0.BMP");  // the frame buffer; cutting sizes it to each list
    stepIt();

    Prepare(SeaTileSheet, 42, 42, true);
    LoadSheet(sheet, "MR_POZ.BMP");
    CutGrid(SeaTileSheet, sheet, 7, 1, buf);
    stepIt();

    Prepare(MapSymbols, 42, 42, true);
    LoadSheet(sheet, "MR_SIM.BMP");
    CutGrid(MapSymbols, sheet, 12, 1, buf);
    stepIt();

    Prepare(CornerPieces, 42, 42, true);
    LoadSheet(sheet, "MR_COSAK.BMP");
    CutGrid(CornerPieces, sheet, 4, 4, buf);
    stepIt();

    Prepare(LandTiles, 42, 42, true);
    LoadSheet(sheet, "MR_ZEM.BMP");
    // No progress step follows here: the land tiles and the flags share the one after the flags.
    CutGrid(LandTiles, sheet, 5, 10, buf);

    Prepare(Flags, 52, 33, false);
    LoadSheet(sheet, "ZASTAVE.BMP");
    CutGrid(Flags, sheet, 4, 1, buf);
    stepIt();

    struct IconSheet {
        ui::TImageList* list;
        const char* file;
    };
    // The three sheets have the same 3 x 15 layout, so one icon index finds the same place in each
    // list.
    for (const IconSheet& s : {IconSheet{&ClassIcons, "MR_OZN.BMP"}, IconSheet{&ClassIconsActed, "MR_OZN2.BMP"},
                               IconSheet{&ClassIconsComputer, "MR_OZNpc.BMP"}}) {
        Prepare(*s.list, 14, 10, false);
        LoadSheet(sheet, s.file);
        CutGrid(*s.list, sheet, 3, 15, buf);
        stepIt();
    }

    // Picture rows 0..15, 16..32 and 33..40 come from three sheets of eight headings each;
    // steps counts the progress steps after each sheet.
    struct PictureSheet {
        const char* file;
        int rows;
        int steps;
    };
    struct PictureList {
        ui::TImageList* list;
        PictureSheet sheets[3];
    };
    const PictureList pictureLists[] = {
        {&PlayerPictures, {{"MR_OBJ.BMP", 16, 0}, {"MR_OBJ2.BMP", 17, 1}, {"MR_OBJ3.BMP", 8, 2}}},
        {&ComputerPictures, {{"MR_OBJpc.BMP", 16, 1}, {"MR_OBJ2pc.BMP", 17, 0}, {"MR_OBJ3pc.BMP", 8, 1}}},
    };
    for (const PictureList& p : pictureLists) {
        Prepare(*p.list, 42, 42, true);
        // The sheets are appended in table order, which makes the picture rows run on from one to
        // the next: 16 rows of 8 fill frames 0..127, row 16 starts at frame 128 with the second
        // sheet, and row 33 at frame 264 with the third.
        for (const PictureSheet& s : p.sheets) {
            LoadSheet(sheet, s.file);
            CutGrid(*p.list, sheet, 8, s.rows, buf);
            for (int i = 0; i < s.steps; ++i) stepIt();
        }
    }

    Prepare(LandPatterns, 42, 42, true);
    LoadSheet(sheet, "MR_SARA.BMP");
    CutGrid(LandPatterns, sheet, 3, 1, buf);
    stepIt();

    // Two blocks cut column by column: 8 columns of 3 rows, then 5 columns of 3 rows.
    Prepare(SideViews, 120, 33, false);
    LoadSheet(sheet, "VELIKA.BMP");
    const int blockColumns[2] = {8, 5};
    // CutGrid goes row by row and would number these frames differently. A block is 3 * 34 = 102
    // pixels high, so b = 1, s = 2, u = 3 is cut at (121, 170) and becomes frame 24 + 3 + 2 = 29.
    for (int b = 0; b < 2; ++b)
        for (int s = 1; s <= blockColumns[b]; ++s)
            for (int u = 1; u <= 3; ++u) CutFrame(SideViews, sheet, 121 * (s - 1), 102 * b + 34 * (u - 1), buf);
    stepIt();

    Prepare(Explosions, 42, 42, true);
    LoadSheet(sheet, "MR_BUM.BMP");
    CutGrid(Explosions, sheet, 4, 3, buf);
    stepIt();

    Prepare(SmallFlags, 17, 12, false);
    LoadSheet(sheet, "MR_MZAS.BMP");
    CutGrid(SmallFlags, sheet, 4, 1, buf);
    stepIt();

    Prepare(DamageMarks, 17, 17, false);
    LoadSheet(sheet, "MR_STETA.BMP");
    CutGrid(DamageMarks, sheet, 4, 1, buf);
}

void LoadCoastTextures(Byte set) {
    ui::TBitmap buf, sheet;
    LoadSheet(buf, "0.BMP");
    LoadSheet(sheet, "MR_TEX.BMP");
    // The frames are gathered in a local list and moved over at the end, so if a sheet fails to
    // load, the previous CoastTextures remain in use.
    ui::TImageList list(42, 42, true);
    // Row of the set: 17 pairs of frames, no line inside a pair, one line after it.
    const int y = 43 * (set - 1);
    // A pair takes 42 + 42 + 1 = 85 pixels. For set 3, y is 86, and pair i = 2 is cut at x = 170
    // and x = 212 into frames 4 and 5.
    for (int i = 0; i < 17; ++i) {
        CutFrame(list, sheet, 85 * i, y, buf);
        CutFrame(list, sheet, 85 * i + 42, y, buf);
    }
    CoastTextures = std::move(list);
}

void BuildSeaTileList() {
    SeaTiles.SetSize(42, 42);
    SeaTiles.SetMasked(false);
    ui::TBitmap frame;
    for (int i = 0; i < SeaTileSheet.Count(); ++i) {
        SeaTileSheet.GetBitmap(i, frame);
        SeaTiles.Add(frame);
    }
}

void CreateViewBitmaps() {
    // Assigning a new bitmap and a default pen and brush drops whatever drawing state an earlier
    // battle left behind.
    auto renew = [](ui::TBitmap& b, int w, int h) {
        b = ui::TBitmap(w, h);
        b.Transparent = false;
        b.Canvas().Pen = ui::TPen{};
        b.Canvas().Brush = ui::TBrush{};
    };
    renew(ViewBitmap, TileSize * ViewColumns, TileSize * ViewRows);
    renew(CellBitmap, TileSize, TileSize);
    // Has to follow renew, which resets the brush.
    CellBitmap.Canvas().Brush.Color = ui::clRed;
}

void BuildRangeMasks() {
    // The shape text is read by row dy + 3 and character dx + 3, while the mask is indexed dx
    // first. For class 0 and dy = 0 the row is "0011100": dx = 1 reads character 4, a '1', and dx
    // = 2 reads character 5, a '0'.
    for (int cls = 0; cls <= 5; ++cls)
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) RangeMasks[cls][dx][dy] = RangeShapes[cls][dy + 3][dx + 3] == '1';
}
