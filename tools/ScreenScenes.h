#pragma once
// The painting kit of the screen pictures: skies, seas, distant land, ships in profile,
// aircraft, smoke and fire, each parametric so that every screen composes its own scene.
#include <cstdint>
#include <vector>

#include "tools/Paint.h"

namespace gen::scene {

constexpr double kPi = 3.14159265358979323846;

// A coarse grid of values sampled bilinearly: smooth fields (cloud cover, haze) computed at
// a fraction of the picture's resolution.
class Field {
public:
    template <class F>
    Field(int w, int h, int step, F f) : step_(step), w_(w / step + 2), h_(h / step + 2) {
        v_.resize(static_cast<std::size_t>(w_) * h_);
        for (int j = 0; j < h_; ++j)
            for (int i = 0; i < w_; ++i) v_[static_cast<std::size_t>(j) * w_ + i] = static_cast<float>(f(i * step, j * step));
    }
    double At(double x, double y) const;

private:
    int step_, w_, h_;
    std::vector<float> v_;
};

// ---- Sky -------------------------------------------------------------------------------
struct Sky {
    std::vector<Stop> ramp;      // over 0 (top) .. 1 (horizon)
    int horizon = 400;
    Vec sun{400, 400};
    Rgb sunColor{255, 200, 140};
    double glow = 0.5;           // strength of the light round the sun
    double sunDisc = 0;          // radius of a visible disc (0: none)
    double cover = 0.4;          // cloud cover 0..1
    double cloudTop = 0, cloudBottom = 400;  // the band the clouds keep to
    double cloudScaleX = 260, cloudScaleY = 50;
    Rgb cloudDark{60, 60, 70}, cloudLit{220, 200, 180};
    double stars = 0;            // 0..1
    std::uint32_t seed = 1;
};
void PaintSky(ui::Surface& s, const ui::TRect& r, const Sky& sky);

// ---- Sea -------------------------------------------------------------------------------
struct Sea {
    int horizon = 400;
    Rgb farColor{90, 100, 110}, nearColor{20, 30, 45};
    Rgb crest{180, 190, 200};    // light on wave faces
    double crestStrength = 0.4;
    double sunX = 400;
    Rgb glint{255, 220, 160};
    double glintStrength = 0.6, glintWidth = 1;  // sun path
    double waveScale = 1;        // larger: rougher, longer waves
    double foam = 0;             // white caps 0..1
    std::uint32_t seed = 3;
};
void PaintSea(ui::Surface& s, const ui::TRect& r, const Sea& sea);

// ---- Land ------------------------------------------------------------------------------
// A ridge of hills or mountains along the horizon: its top at base - height * profile.
struct Ridge {
    double x0 = 0, x1 = 800;     // extent, the ends falling to the base
    double base = 400, height = 60;
    double roughness = 1;        // wiggle of the outline
    Rgb color{60, 70, 80}, top{90, 100, 110};  // colour low and high on the slope
    double snow = 0;             // snow above this fraction of the height (0: none)
    std::uint32_t seed = 7;
};
void PaintRidge(ui::Surface& s, const Ridge& r);

// ---- Ships -----------------------------------------------------------------------------
enum class ShipType { Battleship, Battlecruiser, Carrier, Cruiser, Destroyer, Freighter };
enum class ShipStyle { German, British, American, Japanese };

struct ShipModel {
    Shape hull;   // the hull to the waterline
    Shape upper;  // superstructure, turrets, funnels, masts
    Shape dark;   // windows, funnel caps, hangar openings, portholes
    std::vector<Vec> funnels;  // funnel tops (smoke sources)
    std::vector<Vec> guns;     // muzzles of the main guns
};
// A ship in its own frame: x 0 (stern) .. 1000 (bow), y up from the waterline.
ShipModel BuildShip(ShipType type, ShipStyle style);

struct ShipLook {
    Rgb hull{90, 96, 104}, upper{120, 126, 134}, dark{20, 22, 26};
    Rgb boot{110, 30, 28};       // the band at the waterline
    Rgb rim{255, 220, 180};      // rim light on top edges
    double rimStrength = 0.5;
    Rgb haze{150, 160, 170};     // atmosphere colour; mixed in by `distance`
    double distance = 0;
    double reflection = 0.45;    // darkening of the sea under the ship
    double wake = 1;             // bow wave and wake (0: at rest)
    Rgb foam{230, 235, 240};
    std::vector<Stop> dazzle;    // camouflage colours (empty: none)
};

struct Placement {
    double cx = 400, waterline = 400, length = 400;
    bool faceRight = true;
    double tilt = 0;  // radians, bow up when positive (a sinking ship); the part under water is hidden
    Affine Transform() const;
    Vec At(Vec local) const { return Transform()(Vec{local.x, -local.y}); }
};
void PaintShip(ui::Surface& s, const ShipModel& m, const Placement& p, const ShipLook& look,
               std::uint32_t seed);

// Smoke trailing from a point with the wind (dx per step, upwards).
struct Smoke {
    Vec from;
    double drift = -7, rise = 3, size = 4, growth = 1.1;
    int puffs = 24;
    Rgb color{60, 60, 66}, lit{150, 140, 130};
    double opacity = 0.55;
    std::uint32_t seed = 11;
};
void PaintSmoke(ui::Surface& s, const Smoke& sm);

// A fire or muzzle flash: a hot core with flames and a wide glow.
void PaintFire(ui::Surface& s, Vec at, double size, double glow, std::uint32_t seed);

// ---- Aircraft --------------------------------------------------------------------------
enum class PlaneView { Side, Below };
// A single-engined plane (side view) or a twin-engined bomber (from below), nose along
// `heading` (radians, 0 = to the right).
Shape Aircraft(PlaneView view, double cx, double cy, double span, double heading);

// ---- Finishing -------------------------------------------------------------------------
// Darkens toward the corners by up to `strength`, with a faint grain.
void Vignette(ui::Surface& s, double strength, std::uint32_t seed);
// Multiplies a rectangle toward a colour (a quiet band for text): pixel = mix(pixel, c, a).
void Veil(ui::Surface& s, const ui::TRect& r, const Rgb& c, double a, int soft);

}  // namespace gen::scene
