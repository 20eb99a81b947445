#pragma once
// Shared pieces of the map tiles: the cell size, the key colour of masked frames, noise that
// repeats every cell (so tiles join seamlessly) and the sheet layout helpers.
#include <cstdint>

#include "tools/Paint.h"

namespace gen::tiles {

constexpr int kCell = 42;
constexpr std::uint32_t kKey = 0xFF00FF;  // background of every masked frame

// Octaves of PeriodicNoise over one 42-pixel cell: `cells` lattice cells per tile at the
// first octave, doubling after. Pixel coordinates; in [0, 1]; repeats every 42 pixels.
inline double TileFbm(double px, double py, int cells, int octaves, std::uint32_t seed) {
    return PeriodicFbm(px, py, kCell, cells, octaves, seed);
}

// A 42 x 42 frame filled with a colour, and its coverage.
struct Frame {
    ui::Surface pic{kCell, kCell};
    Mask cover{kCell, kCell};
    explicit Frame(const Rgb& backdrop) : pic(kCell, kCell, ToPixel(backdrop)) {}
    // Paints colour through a shape, also counting it as drawn.
    void Fill(const Shape& s, const Shader& color, double opacity = 1);
    void Fill(const Shape& s, const Rgb& color, double opacity = 1);
    // Key colour where nothing was drawn; the bottom-left pixel is always background.
    void Key();
};

// Copies a frame into a sheet with its top-left at (x, y).
void Put(ui::Surface& sheet, const ui::Surface& frame, int x, int y);

// The sea colour under harbour textures and shores (edges of masked frames blend to it).
inline const Rgb kSeaBehind{34, 88, 146};

}  // namespace gen::tiles

namespace gen {
// Coast and harbour textures of the 17 tile sets (\BMP\MR_TEX.BMP).
ui::TBitmap MakeHarbourTextures();
}  // namespace gen
