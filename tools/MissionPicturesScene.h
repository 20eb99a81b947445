#pragma once
// The mission pictures' scene composer: a sea picture described by its light, weather, waters,
// land, ships in profile, aircraft, fire and light, painted at the picture's own size.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/Paint.h"
#include "ui/Graphics.h"

namespace gen::scene {

enum class Time { Dawn, Day, Overcast, Dusk, Night, Storm };
enum class Waters { Atlantic, Arctic, Med, Tropic, Channel };
// Ship colours: the four navies and the merchant service.
enum Nation { kUsa = 1, kGermany = 2, kBritain = 3, kJapan = 4, kMerchant = 5 };
enum class Hull { Battleship, Cruiser, Destroyer, Corvette, Submarine, Carrier, Transport, Tanker, TorpedoBoat };
enum class Fate { None, Firing, Burning, Sinking, Surfacing };
enum class Plane { Fighter, Bomber, Biplane, TwinEngine, Heavy };
enum class Land { Jungle, Mountains, Cliffs, Hills, Harbour, Volcano, Ice };
enum class Burst { Splash, Fireball, Flak, Flare, Track };

struct ShipSpec {
    Hull hull;
    int nation;
    double x, y, length;  // centre of the waterline; length in pixels
    bool right;           // bow to the right
    Fate fate = Fate::None;
    bool smokeScreen = false;
    double speed = 0.6;  // 0 stopped .. 1 full speed (bow wave, wake)
};

struct PlaneSpec {
    Plane kind;
    int nation;
    double x, y, span, heading;  // heading in radians on the picture, 0 to the right, y down
    double tilt = 0.5;           // 1 seen from straight below, small values edge-on
};

struct LandSpec {
    Land kind;
    double x0, x1, height, base;  // columns, peak height and the row of its foot
    double haze = 0;              // 0 near .. 1 lost in the haze
    bool palms = false, town = false;
};

struct BurstSpec {
    Burst kind;
    double x, y, size;
    double x1 = 0, y1 = 0;  // the other end of a torpedo track
};

struct BeamSpec {
    Vec from;
    double angle;  // from the vertical, radians, positive to the right
    double strength = 0.5;
};

struct Scene {
    int width = 800, height = 595, band = 20;  // plain bands above and below the scene
    std::uint32_t seed = 1;
    Time time = Time::Day;
    Waters waters = Waters::Atlantic;
    int sea = 1;  // 0 calm .. 3 storm
    double horizon = 260, sunX = 400;
    double cloud = 0.4;  // cover 0..1
    double wind = 1;     // smoke drifts to the right (+1) or left (-1)
    bool rain = false, ice = false;
    std::vector<ShipSpec> ships;
    std::vector<PlaneSpec> planes;
    std::vector<LandSpec> lands;
    std::vector<BurstSpec> bursts;
    std::vector<BeamSpec> beams;

    Scene& Ship(Hull h, int nation, double x, double y, double length, bool right,
                Fate fate = Fate::None, double speed = 0.6) {
        ships.push_back({h, nation, x, y, length, right, fate, false, speed});
        return *this;
    }
    Scene& SmokeLayer(int nation, double x, double y, double length, bool right) {
        ships.push_back({Hull::Destroyer, nation, x, y, length, right, Fate::None, true, 0.9});
        return *this;
    }
    Scene& Air(Plane p, int nation, double x, double y, double span, double headingDeg,
               double tilt = 0.5);
    Scene& Shore(Land kind, double x0, double x1, double height, double base, double haze = 0,
                 bool palms = false, bool town = false) {
        lands.push_back({kind, x0, x1, height, base, haze, palms, town});
        return *this;
    }
    Scene& Blast(Burst kind, double x, double y, double size, double x1 = 0, double y1 = 0) {
        bursts.push_back({kind, x, y, size, x1, y1});
        return *this;
    }
    Scene& Searchlight(double x, double y, double angleDeg, double strength = 0.5);
};

// Paints the scene; the bands above and below it are one plain dark colour.
ui::Surface Render(const Scene& scene);

}  // namespace gen::scene
