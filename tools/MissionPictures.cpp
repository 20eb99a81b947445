// The pictures shown before each mission (one scene per picture code, fitting the missions
// that show it: their navies, waters and fighting) and the three small pictures of the
// difficulty screen.
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/MissionPicturesScene.h"
#include "tools/Paint.h"
#include "tools/Products.h"

namespace gen {
namespace {

using namespace scene;

constexpr int US = kUsa, DE = kGermany, GB = kBritain, JP = kJapan, MER = kMerchant;

Scene Base(std::uint32_t seed, Time time, Waters waters, int sea, double horizon, double sunX, double cloud) {
    Scene s;
    s.seed = seed;
    s.time = time;
    s.waters = waters;
    s.sea = sea;
    s.horizon = horizon;
    s.sunX = sunX;
    s.cloud = cloud;
    return s;
}

// Merchant ships in loose columns between two rows, smaller toward the horizon.
void Convoy(Scene& s, int count, double x0, double x1, double y0, double y1, bool right, std::uint32_t seed,
            double size = 1) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double y = y0 + (y1 - y0) * (i + rng.Real() * 0.6) / count;
        const double x = x0 + (x1 - x0) * rng.Real();
        const double len = (y - s.horizon) * 1.3 * size + 14;
        s.Ship(rng.Real() < 0.3 ? Hull::Tanker : Hull::Transport, MER, x, y, len, right, Fate::None, 0.3);
    }
}

// A formation of aircraft: the leader and its wingmen stepped back.
void Formation(Scene& s, Plane kind, int nation, int count, double x, double y, double span, double headingDeg,
               double tilt = 0.5) {
    const double back = headingDeg > 90 || headingDeg < -90 ? 1 : -1;
    for (int i = 0; i < count; ++i) {
        const int rank = (i + 1) / 2, side = i % 2 ? 1 : -1;
        const double k = 1 - rank * 0.12;
        s.Air(kind, nation, x + back * rank * span * 1.1, y + (i ? side : 0) * rank * span * 0.45 - rank * span * 0.1,
              span * k, headingDeg, tilt);
    }
}

std::vector<std::pair<std::string, Scene>> MissionScenes() {
    std::vector<std::pair<std::string, Scene>> v;
    auto add = [&v](const char* code, Scene s) { v.emplace_back(code, std::move(s)); };
    std::uint32_t n = 100;

    // ---- The Royal Navy's pictures --------------------------------------------------------
    {  // Lancasters over the Channel at dusk, flak coming up from a destroyer.
        Scene s = Base(++n, Time::Dusk, Waters::Channel, 1, 400, 620, 0.45);
        s.Shore(Land::Hills, 420, 800, 16, 400, 0.55, false, true);
        s.Ship(Hull::Destroyer, DE, 300, 470, 200, false, Fate::Firing, 0.8);
        Formation(s, Plane::Heavy, GB, 5, 260, 150, 120, -12, 0.42);
        for (auto [x, y] : {std::pair{420.0, 190.0}, {560.0, 120.0}, {150.0, 250.0}, {640.0, 230.0}, {350.0, 90.0}})
            s.Blast(Burst::Flak, x, y, 14);
        add("E101", s);
    }
    {  // A cruiser squadron among the Aegean islands.
        Scene s = Base(++n, Time::Day, Waters::Med, 0, 280, 250, 0.25);
        s.Shore(Land::Hills, 460, 800, 60, 284, 0.25, false, true);
        s.Shore(Land::Hills, 0, 260, 26, 281, 0.6);
        s.Ship(Hull::Cruiser, GB, 420, 420, 330, true, Fate::None, 0.7);
        s.Ship(Hull::Destroyer, GB, 170, 330, 110, true);
        s.Ship(Hull::Destroyer, GB, 680, 320, 90, true);
        add("E102", s);
    }
    {  // Invasion at dawn: transports off the beaches, a battleship firing at the shore.
        Scene s = Base(++n, Time::Dawn, Waters::Channel, 1, 300, 170, 0.35);
        s.Shore(Land::Hills, 330, 800, 34, 303, 0.3, false, true);
        s.Blast(Burst::Fireball, 520, 300, 22).Blast(Burst::Fireball, 640, 298, 16).Blast(Burst::Fireball, 730, 300, 12);
        Convoy(s, 6, 100, 700, 315, 370, true, 7, 0.9);
        s.Ship(Hull::Battleship, GB, 300, 470, 420, true, Fate::Firing, 0.2);
        s.Air(Plane::TwinEngine, GB, 600, 120, 70, -170, 0.4);
        add("E103", s);
    }
    {  // A battleship under torpedo bombers off the Malayan coast.
        Scene s = Base(++n, Time::Day, Waters::Tropic, 1, 270, 520, 0.45);
        s.Shore(Land::Jungle, 0, 230, 22, 272, 0.5);
        s.Ship(Hull::Battleship, GB, 470, 380, 400, false, Fate::Burning, 0.4);
        s.Ship(Hull::Battleship, GB, 130, 310, 150, false, Fate::Firing);
        s.Blast(Burst::Splash, 610, 392, 60).Blast(Burst::Splash, 330, 400, 40);
        s.Air(Plane::TwinEngine, JP, 220, 470, 110, 10, 0.25).Air(Plane::TwinEngine, JP, 690, 200, 80, 170, 0.3);
        s.Air(Plane::TwinEngine, JP, 80, 420, 70, 12, 0.25);
        for (auto [x, y] : {std::pair{300.0, 150.0}, {420.0, 110.0}, {600.0, 140.0}, {700.0, 90.0}}) s.Blast(Burst::Flak, x, y, 12);
        add("E104", s);
    }
    {  // Corvettes shepherding a convoy through an Atlantic gale.
        Scene s = Base(++n, Time::Storm, Waters::Atlantic, 3, 250, 400, 1);
        s.rain = true;
        Convoy(s, 5, 80, 720, 262, 300, false, 11);
        s.Ship(Hull::Corvette, GB, 420, 430, 260, false, Fate::None, 0.5);
        s.Ship(Hull::Corvette, GB, 110, 330, 110, false);
        add("E105", s);
    }
    {  // The battle line in action under a grey sky.
        Scene s = Base(++n, Time::Overcast, Waters::Atlantic, 1, 270, 400, 0.7);
        s.Ship(Hull::Battleship, GB, 400, 440, 460, true, Fate::Firing, 0.5);
        s.Ship(Hull::Battleship, GB, 120, 330, 180, true, Fate::Firing);
        s.Ship(Hull::Battleship, DE, 690, 285, 70, false, Fate::Firing);
        s.Blast(Burst::Splash, 640, 295, 26).Blast(Burst::Splash, 200, 342, 44).Blast(Burst::Splash, 270, 338, 34);
        add("E106", s);
    }
    {  // Alarm at night: searchlights, star shell and gunfire.
        Scene s = Base(++n, Time::Night, Waters::Med, 1, 300, 640, 0.3);
        s.Ship(Hull::Destroyer, GB, 300, 450, 300, true, Fate::Firing, 0.9);
        s.Ship(Hull::Cruiser, DE, 620, 320, 150, false, Fate::Burning);
        s.Searchlight(380, 410, 28, 0.6).Searchlight(620, 300, -35, 0.45);
        s.Blast(Burst::Flare, 500, 150, 6).Blast(Burst::Splash, 560, 330, 28);
        add("E107", s);
    }
    {  // An arctic convoy among the ice, mountains of the north behind.
        Scene s = Base(++n, Time::Overcast, Waters::Arctic, 1, 270, 300, 0.6);
        s.ice = true;
        s.Shore(Land::Mountains, 350, 800, 70, 272, 0.45);
        s.Shore(Land::Ice, 0, 200, 16, 271, 0.3);
        Convoy(s, 5, 120, 700, 285, 330, true, 13);
        s.Ship(Hull::Corvette, GB, 280, 440, 230, true);
        add("E108", s);
    }
    {  // The hunt for the battleship in a stormy North Atlantic.
        Scene s = Base(++n, Time::Storm, Waters::Atlantic, 3, 260, 500, 0.9);
        s.rain = true;
        s.Ship(Hull::Battleship, DE, 620, 296, 150, false, Fate::Firing, 0.8);
        s.Ship(Hull::Battleship, GB, 330, 440, 440, true, Fate::Firing, 0.8);
        s.Blast(Burst::Splash, 520, 470, 70).Blast(Burst::Splash, 150, 455, 50).Blast(Burst::Splash, 700, 305, 30);
        add("E109", s);
    }
    {  // A carrier flying off its biplane strike.
        Scene s = Base(++n, Time::Day, Waters::Atlantic, 1, 290, 620, 0.5);
        s.Ship(Hull::Carrier, GB, 390, 450, 440, true, Fate::None, 0.8);
        s.Ship(Hull::Cruiser, GB, 710, 320, 130, true);
        Formation(s, Plane::Biplane, GB, 3, 560, 200, 80, -15, 0.35);
        s.Air(Plane::Biplane, GB, 250, 120, 60, -10, 0.35);
        add("E110", s);
    }
    {  // A heavy cruiser's gun duel in the Indian Ocean at dusk.
        Scene s = Base(++n, Time::Dusk, Waters::Tropic, 1, 300, 250, 0.35);
        s.Shore(Land::Jungle, 520, 800, 30, 303, 0.4, true);
        s.Ship(Hull::Cruiser, GB, 380, 450, 420, false, Fate::Firing, 0.8);
        s.Ship(Hull::Cruiser, JP, 680, 318, 110, true, Fate::Firing);
        s.Blast(Burst::Splash, 620, 326, 26).Blast(Burst::Splash, 160, 470, 50);
        add("E111", s);
    }
    {  // A submarine surfacing off a Caribbean island.
        Scene s = Base(++n, Time::Day, Waters::Tropic, 0, 260, 300, 0.3);
        s.Shore(Land::Jungle, 300, 760, 50, 264, 0.2, true, true);
        s.Ship(Hull::Submarine, DE, 380, 440, 360, false, Fate::Surfacing, 0.2);
        s.Ship(Hull::Destroyer, GB, 120, 300, 110, true);
        add("E112", s);
    }

    // ---- The Kriegsmarine's pictures --------------------------------------------------------
    {  // Destroyers running into a Norwegian fjord.
        Scene s = Base(++n, Time::Overcast, Waters::Arctic, 0, 300, 400, 0.55);
        s.Shore(Land::Mountains, -60, 330, 140, 302, 0.25);
        s.Shore(Land::Mountains, 420, 860, 160, 302, 0.2);
        s.Shore(Land::Harbour, 280, 520, 8, 303, 0.35);
        s.Ship(Hull::Destroyer, DE, 420, 430, 300, true, Fate::None, 0.8);
        s.Ship(Hull::Destroyer, DE, 240, 350, 150, true, Fate::None, 0.8);
        add("G101", s);
    }
    {  // A raider's victim going down at dawn.
        Scene s = Base(++n, Time::Dawn, Waters::Atlantic, 1, 280, 560, 0.4);
        s.Ship(Hull::Transport, MER, 560, 330, 170, true, Fate::Sinking);
        s.Ship(Hull::Cruiser, DE, 330, 450, 400, false, Fate::Firing, 0.5);
        add("G102", s);
    }
    {  // A U-boat surfaced by night beside a burning convoy.
        Scene s = Base(++n, Time::Night, Waters::Atlantic, 1, 290, 200, 0.35);
        s.Ship(Hull::Tanker, MER, 560, 330, 200, true, Fate::Burning);
        s.Ship(Hull::Transport, MER, 250, 310, 110, true);
        s.Ship(Hull::Transport, MER, 730, 300, 80, true);
        s.Ship(Hull::Submarine, DE, 300, 460, 330, true, Fate::None, 0.3);
        s.Blast(Burst::Flare, 400, 130, 5);
        add("G103", s);
    }
    {  // Shells falling around cruisers under a grey sky.
        Scene s = Base(++n, Time::Overcast, Waters::Atlantic, 1, 280, 400, 0.7);
        s.Ship(Hull::Battleship, DE, 300, 440, 420, true, Fate::Firing, 0.7);
        s.Ship(Hull::Cruiser, GB, 620, 310, 120, false, Fate::Burning);
        s.Ship(Hull::Cruiser, GB, 740, 300, 90, false);
        s.Blast(Burst::Splash, 560, 318, 30).Blast(Burst::Splash, 690, 306, 22);
        add("G104", s);
    }
    {  // A U-boat breaking surface in a heavy sea at dusk, a convoy on the horizon.
        Scene s = Base(++n, Time::Dusk, Waters::Atlantic, 2, 280, 560, 0.5);
        Convoy(s, 5, 350, 780, 286, 300, true, 17);
        s.Ship(Hull::Submarine, DE, 330, 440, 420, true, Fate::Surfacing, 0.4);
        add("G105", s);
    }
    {  // Biplanes attack a battleship through flak.
        Scene s = Base(++n, Time::Dusk, Waters::Atlantic, 2, 300, 250, 0.55);
        s.Ship(Hull::Battleship, DE, 430, 400, 420, true, Fate::Firing, 0.7);
        s.Air(Plane::Biplane, GB, 190, 460, 100, -5, 0.25).Air(Plane::Biplane, GB, 660, 210, 80, 175, 0.3);
        s.Air(Plane::Biplane, GB, 110, 150, 60, 10, 0.3);
        for (auto [x, y] : {std::pair{200.0, 200.0}, {300.0, 120.0}, {560.0, 150.0}, {690.0, 110.0}, {420.0, 80.0}})
            s.Blast(Burst::Flak, x, y, 14);
        s.Blast(Burst::Track, 180, 480, 2, 420, 410).Blast(Burst::Splash, 260, 420, 30);
        add("G106", s);
    }
    {  // A coastal convoy with its escorts at dawn.
        Scene s = Base(++n, Time::Dawn, Waters::Channel, 1, 280, 620, 0.4);
        s.Shore(Land::Cliffs, 0, 340, 30, 283, 0.4);
        Convoy(s, 4, 150, 650, 300, 340, true, 19);
        s.Ship(Hull::Destroyer, DE, 380, 450, 300, true, Fate::None, 0.7);
        s.Ship(Hull::TorpedoBoat, DE, 680, 500, 130, true, Fate::None, 1);
        add("G107", s);
    }
    {  // A battleship's full broadside at sunset.
        Scene s = Base(++n, Time::Dusk, Waters::Atlantic, 1, 290, 180, 0.4);
        s.Ship(Hull::Battleship, DE, 420, 440, 520, true, Fate::Firing, 0.4);
        s.Ship(Hull::Destroyer, DE, 100, 330, 120, true);
        add("G108", s);
    }
    {  // The fleet at sea in line ahead.
        Scene s = Base(++n, Time::Overcast, Waters::Atlantic, 1, 270, 400, 0.6);
        s.Ship(Hull::Battleship, DE, 450, 430, 430, true, Fate::None, 0.7);
        s.Ship(Hull::Cruiser, DE, 130, 340, 170, true, Fate::None, 0.7);
        s.Ship(Hull::Destroyer, DE, 720, 320, 110, true);
        s.Ship(Hull::Destroyer, DE, 580, 300, 70, true);
        s.Air(Plane::Fighter, DE, 640, 110, 50, 170, 0.4);
        add("G109", s);
    }
    {  // Defending an Italian harbour against torpedo bombers.
        Scene s = Base(++n, Time::Day, Waters::Med, 0, 300, 600, 0.3);
        s.Shore(Land::Volcano, 460, 800, 110, 302, 0.45);
        s.Shore(Land::Hills, 250, 800, 40, 304, 0.2, false, true);
        s.Ship(Hull::Cruiser, DE, 330, 430, 360, false, Fate::Firing, 0.4);
        s.Air(Plane::Bomber, GB, 130, 470, 80, -10, 0.3).Air(Plane::Bomber, GB, 650, 200, 60, 190, 0.3);
        for (auto [x, y] : {std::pair{200.0, 170.0}, {300.0, 100.0}, {520.0, 140.0}}) s.Blast(Burst::Flak, x, y, 12);
        s.Blast(Burst::Splash, 560, 445, 40);
        add("G110", s);
    }
    {  // A cruiser bombarding a frozen Baltic shore at dusk.
        Scene s = Base(++n, Time::Dusk, Waters::Arctic, 0, 290, 220, 0.4);
        s.ice = true;
        s.Shore(Land::Hills, 360, 800, 24, 292, 0.35, false, true);
        s.Blast(Burst::Fireball, 560, 290, 18).Blast(Burst::Fireball, 700, 291, 14);
        s.Ship(Hull::Cruiser, DE, 350, 440, 380, true, Fate::Firing, 0.3);
        add("G112", s);
    }
    {  // Night action: star shell, searchlights and a destroyer hit.
        Scene s = Base(++n, Time::Night, Waters::Atlantic, 1, 290, 180, 0.45);
        s.Ship(Hull::Cruiser, DE, 420, 450, 420, false, Fate::Firing, 0.7);
        s.Ship(Hull::Destroyer, GB, 660, 320, 130, true, Fate::Burning);
        s.Ship(Hull::Destroyer, GB, 150, 310, 90, true);
        s.Searchlight(560, 402, -40, 0.5).Searchlight(180, 300, 30, 0.35);
        s.Blast(Burst::Flare, 620, 140, 6).Blast(Burst::Flare, 300, 180, 4);
        add("G113", s);
    }
    {  // A raiding U-boat off a volcanic island in the Java Sea.
        Scene s = Base(++n, Time::Day, Waters::Tropic, 1, 280, 300, 0.35);
        s.Shore(Land::Volcano, 380, 760, 130, 282, 0.35);
        s.Shore(Land::Jungle, 0, 300, 30, 284, 0.2, true);
        s.Ship(Hull::Submarine, DE, 440, 440, 380, true, Fate::None, 0.5);
        s.Ship(Hull::Transport, MER, 700, 310, 110, false, Fate::Burning);
        add("G114", s);
    }
    {  // Fast attack craft in the Channel under the white cliffs at dusk.
        Scene s = Base(++n, Time::Dusk, Waters::Channel, 1, 280, 650, 0.4);
        s.Shore(Land::Cliffs, 0, 560, 44, 283, 0.25);
        s.Ship(Hull::TorpedoBoat, DE, 300, 450, 220, true, Fate::None, 1);
        s.Ship(Hull::TorpedoBoat, DE, 620, 380, 130, true, Fate::None, 1);
        s.Ship(Hull::Destroyer, GB, 720, 310, 100, false, Fate::Firing);
        s.Blast(Burst::Track, 360, 470, 2, 700, 330);
        add("G115", s);
    }
    {  // Fighters over an American carrier.
        Scene s = Base(++n, Time::Day, Waters::Atlantic, 1, 290, 300, 0.45);
        s.Ship(Hull::Carrier, US, 430, 420, 420, false, Fate::Burning, 0.6);
        s.Ship(Hull::Destroyer, US, 120, 330, 120, false, Fate::Firing);
        Formation(s, Plane::Fighter, DE, 3, 540, 160, 70, 160, 0.45);
        s.Air(Plane::TwinEngine, DE, 220, 110, 80, 170, 0.4);
        for (auto [x, y] : {std::pair{330.0, 170.0}, {460.0, 90.0}, {680.0, 230.0}}) s.Blast(Burst::Flak, x, y, 12);
        add("G116", s);
    }

    // ---- The Imperial Navy's pictures -------------------------------------------------------
    {  // A battleship and a cruiser at dawn beneath a snow-capped cone.
        Scene s = Base(++n, Time::Dawn, Waters::Tropic, 0, 290, 220, 0.3);
        s.Shore(Land::Volcano, 330, 760, 150, 292, 0.5);
        s.Ship(Hull::Battleship, JP, 380, 440, 470, true, Fate::None, 0.5);
        s.Ship(Hull::Cruiser, JP, 110, 330, 160, true);
        add("J101", s);
    }
    {  // A carrier flying off its strike at sunrise.
        Scene s = Base(++n, Time::Dawn, Waters::Tropic, 1, 300, 600, 0.35);
        s.Ship(Hull::Carrier, JP, 360, 440, 460, true, Fate::None, 0.8);
        s.Ship(Hull::Destroyer, JP, 680, 330, 120, true);
        Formation(s, Plane::Bomber, JP, 3, 640, 180, 60, -20, 0.4);
        s.Air(Plane::Fighter, JP, 250, 140, 50, -8, 0.4);
        add("J103", s);
    }
    {  // Bombers over a burning harbour at dusk.
        Scene s = Base(++n, Time::Dusk, Waters::Tropic, 0, 330, 160, 0.35);
        s.Shore(Land::Harbour, 180, 800, 20, 340, 0.1, true);
        s.Shore(Land::Jungle, 350, 800, 60, 333, 0.45);
        s.Blast(Burst::Fireball, 420, 338, 30).Blast(Burst::Fireball, 600, 339, 24).Blast(Burst::Fireball, 700, 338, 16);
        s.Ship(Hull::Cruiser, GB, 330, 460, 300, true, Fate::Burning, 0.1);
        Formation(s, Plane::TwinEngine, JP, 5, 340, 140, 90, 8, 0.4);
        add("J105", s);
    }
    {  // The carrier fleet steaming at dawn, aircraft overhead.
        Scene s = Base(++n, Time::Dawn, Waters::Tropic, 1, 290, 120, 0.4);
        s.Ship(Hull::Carrier, JP, 470, 420, 420, false, Fate::None, 0.8);
        s.Ship(Hull::Carrier, JP, 150, 320, 170, false, Fate::None, 0.8);
        s.Ship(Hull::Battleship, JP, 680, 310, 130, false);
        s.Ship(Hull::Destroyer, JP, 220, 500, 150, false, Fate::None, 0.9);
        Formation(s, Plane::Fighter, JP, 5, 360, 130, 50, 190, 0.45);
        add("J106", s);
    }
    {  // Under air attack near an island, guns firing.
        Scene s = Base(++n, Time::Day, Waters::Tropic, 1, 280, 560, 0.5);
        s.Shore(Land::Jungle, 420, 800, 46, 282, 0.3, true);
        s.Ship(Hull::Battleship, JP, 380, 430, 430, true, Fate::Firing, 0.8);
        s.Ship(Hull::Destroyer, JP, 100, 340, 150, true, Fate::Firing);
        s.Air(Plane::Bomber, US, 560, 150, 70, 130, 0.5).Air(Plane::Bomber, US, 250, 110, 50, 60, 0.6);
        s.Blast(Burst::Splash, 600, 445, 70).Blast(Burst::Splash, 200, 420, 50);
        for (auto [x, y] : {std::pair{420.0, 180.0}, {520.0, 90.0}, {330.0, 140.0}, {680.0, 200.0}}) s.Blast(Burst::Flak, x, y, 13);
        add("J108", s);
    }
    {  // Destroyers running down the slot by moonlight.
        Scene s = Base(++n, Time::Night, Waters::Tropic, 0, 290, 560, 0.3);
        s.Shore(Land::Jungle, 0, 330, 60, 293, 0.1, true);
        s.Shore(Land::Volcano, 600, 800, 70, 292, 0.3);
        s.Ship(Hull::Destroyer, JP, 450, 430, 340, false, Fate::None, 1);
        s.Ship(Hull::Destroyer, JP, 730, 340, 150, false, Fate::None, 1);
        s.Ship(Hull::TorpedoBoat, US, 160, 500, 120, true, Fate::Firing, 1);
        add("J109", s);
    }
    {  // Torpedo action in a squall at dusk.
        Scene s = Base(++n, Time::Storm, Waters::Tropic, 2, 280, 400, 0.85);
        s.rain = true;
        s.Ship(Hull::Cruiser, JP, 350, 450, 420, true, Fate::Firing, 0.9);
        s.Ship(Hull::Cruiser, US, 650, 320, 150, false, Fate::Burning);
        s.Blast(Burst::Track, 400, 500, 2, 620, 330).Blast(Burst::Track, 470, 510, 2, 700, 335);
        s.Blast(Burst::Fireball, 610, 318, 26);
        add("J112", s);
    }

    // ---- The US Navy's pictures -----------------------------------------------------------
    {  // Bombarding a volcanic island at dusk.
        Scene s = Base(++n, Time::Dusk, Waters::Tropic, 0, 290, 150, 0.35);
        s.Shore(Land::Volcano, 360, 780, 120, 293, 0.3);
        s.Shore(Land::Jungle, 300, 800, 30, 296, 0.2, true);
        s.Blast(Burst::Fireball, 500, 280, 20).Blast(Burst::Fireball, 640, 260, 16);
        s.Ship(Hull::Battleship, US, 340, 450, 460, true, Fate::Firing, 0.3);
        add("U100", s);
    }
    {  // The battle line opening fire at dawn.
        Scene s = Base(++n, Time::Dawn, Waters::Tropic, 1, 280, 650, 0.35);
        s.Ship(Hull::Battleship, US, 420, 430, 460, false, Fate::Firing, 0.5);
        s.Ship(Hull::Battleship, US, 730, 320, 170, false, Fate::Firing);
        s.Ship(Hull::Battleship, US, 120, 300, 90, false);
        add("U101", s);
    }
    {  // A carrier and its fighters among the islands of the South Pacific.
        Scene s = Base(++n, Time::Day, Waters::Tropic, 0, 290, 400, 0.4);
        s.Shore(Land::Jungle, 0, 260, 40, 293, 0.25, true);
        s.Shore(Land::Jungle, 620, 800, 26, 291, 0.4, true);
        s.Ship(Hull::Carrier, US, 440, 430, 440, true, Fate::None, 0.7);
        Formation(s, Plane::Fighter, US, 4, 250, 170, 56, 5, 0.45);
        add("U102", s);
    }
    {  // A task force at sea: carrier, cruiser and destroyers.
        Scene s = Base(++n, Time::Day, Waters::Atlantic, 1, 280, 200, 0.35);
        s.Ship(Hull::Carrier, US, 320, 340, 250, true, Fate::None, 0.7);
        s.Ship(Hull::Cruiser, US, 640, 440, 320, true, Fate::None, 0.8);
        s.Ship(Hull::Destroyer, US, 720, 310, 90, true);
        s.Ship(Hull::Destroyer, US, 150, 480, 180, true, Fate::None, 0.9);
        s.Air(Plane::Bomber, US, 560, 140, 60, -5, 0.45).Air(Plane::Bomber, US, 620, 170, 50, -5, 0.45);
        add("U103", s);
    }
    {  // A convoy beating off bombers in the Atlantic.
        Scene s = Base(++n, Time::Overcast, Waters::Atlantic, 2, 270, 400, 0.75);
        Convoy(s, 6, 80, 760, 282, 340, true, 23);
        s.Ship(Hull::Destroyer, US, 400, 450, 320, true, Fate::Firing, 0.8);
        Formation(s, Plane::TwinEngine, DE, 3, 560, 140, 80, 170, 0.4);
        s.Blast(Burst::Fireball, 640, 316, 22).Blast(Burst::Splash, 220, 330, 36);
        for (auto [x, y] : {std::pair{420.0, 130.0}, {500.0, 200.0}, {690.0, 110.0}}) s.Blast(Burst::Flak, x, y, 13);
        add("U105", s);
    }
    {  // Cruisers racing across the Pacific at sunset.
        Scene s = Base(++n, Time::Dusk, Waters::Tropic, 1, 290, 520, 0.4);
        s.Ship(Hull::Cruiser, US, 350, 440, 440, true, Fate::None, 1);
        s.Ship(Hull::Cruiser, US, 110, 340, 170, true, Fate::None, 1);
        s.Ship(Hull::Destroyer, US, 700, 320, 110, true, Fate::None, 1);
        add("U106", s);
    }
    {  // A cruiser fighting destroyers in the grey northern sea.
        Scene s = Base(++n, Time::Overcast, Waters::Channel, 2, 270, 400, 0.65);
        s.Shore(Land::Cliffs, 500, 800, 22, 272, 0.6);
        s.Ship(Hull::Cruiser, US, 330, 440, 420, true, Fate::Firing, 0.8);
        s.Ship(Hull::Destroyer, DE, 650, 310, 130, false, Fate::Burning);
        s.Ship(Hull::Destroyer, DE, 760, 300, 90, false, Fate::Firing);
        s.Blast(Burst::Splash, 120, 470, 60).Blast(Burst::Splash, 600, 318, 26);
        add("U108", s);
    }
    {  // Guarding the home harbour, fighters on patrol.
        Scene s = Base(++n, Time::Day, Waters::Atlantic, 0, 300, 500, 0.35);
        s.Shore(Land::Harbour, 0, 520, 22, 306, 0.2);
        s.Shore(Land::Hills, 0, 800, 40, 302, 0.55, false, true);
        s.Ship(Hull::Battleship, US, 300, 360, 240, true, Fate::None, 0);
        s.Ship(Hull::Destroyer, US, 560, 460, 300, false, Fate::None, 0.6);
        Formation(s, Plane::Fighter, US, 3, 560, 150, 60, -170, 0.45);
        add("U110", s);
    }
    {  // The invasion fleet off the beaches, aircraft overhead.
        Scene s = Base(++n, Time::Overcast, Waters::Channel, 1, 290, 500, 0.7);
        s.Shore(Land::Cliffs, 260, 800, 30, 293, 0.4);
        s.Blast(Burst::Fireball, 420, 290, 18).Blast(Burst::Fireball, 600, 288, 20);
        Convoy(s, 8, 40, 760, 300, 360, true, 29, 0.8);
        s.Ship(Hull::Battleship, US, 380, 470, 420, true, Fate::Firing, 0.2);
        Formation(s, Plane::Heavy, US, 5, 300, 120, 70, 10, 0.45);
        add("U111", s);
    }
    {  // An escort hunting a U-boat with depth charges.
        Scene s = Base(++n, Time::Overcast, Waters::Atlantic, 2, 270, 400, 0.7);
        s.Ship(Hull::Destroyer, US, 480, 430, 360, false, Fate::None, 1);
        s.Blast(Burst::Splash, 720, 450, 70).Blast(Burst::Splash, 780, 470, 55).Blast(Burst::Splash, 650, 470, 40);
        Convoy(s, 3, 100, 400, 282, 300, false, 31);
        add("U112", s);
    }
    {  // Battleships slugging it out by night.
        Scene s = Base(++n, Time::Night, Waters::Tropic, 1, 290, 600, 0.35);
        s.Ship(Hull::Battleship, US, 360, 450, 480, true, Fate::Firing, 0.6);
        s.Ship(Hull::Battleship, JP, 660, 320, 170, false, Fate::Burning);
        s.Blast(Burst::Splash, 540, 334, 30).Blast(Burst::Splash, 130, 470, 50);
        s.Blast(Burst::Flare, 520, 140, 5);
        s.Searchlight(700, 300, -30, 0.4);
        add("U113", s);
    }
    {  // Escort carriers off the Riviera.
        Scene s = Base(++n, Time::Day, Waters::Med, 0, 300, 300, 0.25);
        s.Shore(Land::Mountains, 300, 800, 90, 301, 0.55);
        s.Shore(Land::Hills, 200, 800, 34, 303, 0.3, false, true);
        s.Ship(Hull::Carrier, US, 380, 440, 380, false, Fate::None, 0.7);
        s.Ship(Hull::Carrier, US, 100, 330, 150, false);
        Formation(s, Plane::Fighter, US, 3, 620, 170, 60, -160, 0.45);
        add("U116", s);
    }
    {  // Landing in Italy under the volcano at dawn.
        Scene s = Base(++n, Time::Dawn, Waters::Med, 1, 290, 160, 0.3);
        s.Shore(Land::Volcano, 360, 720, 120, 292, 0.45);
        s.Shore(Land::Hills, 240, 800, 30, 295, 0.25, false, true);
        Convoy(s, 5, 200, 700, 305, 350, true, 37, 0.8);
        s.Ship(Hull::Battleship, US, 330, 460, 430, true, Fate::Firing, 0.2);
        s.Blast(Burst::Fireball, 560, 293, 16);
        add("U117", s);
    }
    {  // Transports and escorts off the Azores.
        Scene s = Base(++n, Time::Day, Waters::Atlantic, 2, 270, 560, 0.5);
        s.Shore(Land::Volcano, 40, 380, 80, 272, 0.5);
        Convoy(s, 4, 100, 700, 290, 360, true, 41);
        s.Ship(Hull::Destroyer, US, 480, 460, 320, true, Fate::None, 0.8);
        add("U118", s);
    }
    {  // Destroyers charging battleships in a narrow strait by night.
        Scene s = Base(++n, Time::Night, Waters::Tropic, 0, 290, 250, 0.3);
        s.Shore(Land::Jungle, 0, 260, 70, 292, 0.1, true);
        s.Shore(Land::Jungle, 560, 800, 60, 292, 0.15, true);
        s.Ship(Hull::Battleship, JP, 420, 310, 180, true, Fate::Firing);
        s.Ship(Hull::Destroyer, US, 380, 460, 330, false, Fate::Firing, 1);
        s.Blast(Burst::Track, 300, 480, 2, 420, 316).Blast(Burst::Splash, 660, 470, 46);
        s.Searchlight(470, 296, -25, 0.5);
        add("U119", s);
    }
    {  // Patrol torpedo boats racing past a burning transport at night.
        Scene s = Base(++n, Time::Night, Waters::Tropic, 1, 290, 650, 0.35);
        s.Shore(Land::Jungle, 360, 800, 40, 292, 0.2, true);
        s.Ship(Hull::Transport, JP, 560, 330, 210, false, Fate::Burning);
        s.Ship(Hull::TorpedoBoat, US, 310, 460, 230, true, Fate::Firing, 1);
        s.Ship(Hull::TorpedoBoat, US, 80, 400, 140, true, Fate::None, 1);
        s.Blast(Burst::Track, 360, 450, 2, 540, 336);
        add("U120", s);
    }
    {  // Patrol boats leaving a tropical harbour at dawn.
        Scene s = Base(++n, Time::Dawn, Waters::Tropic, 0, 300, 200, 0.3);
        s.Shore(Land::Harbour, 380, 800, 18, 305, 0.15, true);
        s.Shore(Land::Jungle, 420, 800, 50, 301, 0.4, true);
        s.Ship(Hull::TorpedoBoat, US, 300, 450, 240, false, Fate::None, 1);
        s.Ship(Hull::TorpedoBoat, US, 560, 390, 150, false, Fate::None, 1);
        s.Ship(Hull::Destroyer, US, 140, 330, 120, false);
        add("U121", s);
    }
    {  // The long convoy in an Atlantic storm.
        Scene s = Base(++n, Time::Storm, Waters::Atlantic, 3, 260, 400, 1);
        s.rain = true;
        Convoy(s, 7, 40, 780, 270, 340, true, 43);
        s.Ship(Hull::Destroyer, US, 380, 460, 340, true, Fate::None, 0.7);
        add("U122", s);
    }
    {  // A submarine's torpedo finds a merchant at dusk.
        Scene s = Base(++n, Time::Dusk, Waters::Tropic, 1, 290, 230, 0.35);
        s.Ship(Hull::Transport, JP, 570, 320, 200, false, Fate::Sinking);
        s.Ship(Hull::Transport, JP, 250, 305, 100, false);
        s.Ship(Hull::Submarine, US, 330, 460, 400, true, Fate::None, 0.3);
        s.Blast(Burst::Track, 470, 440, 2, 600, 326);
        add("U123", s);
    }
    {  // A carrier fighting off dive bombers.
        Scene s = Base(++n, Time::Day, Waters::Tropic, 1, 280, 400, 0.5);
        s.Ship(Hull::Carrier, US, 400, 430, 440, true, Fate::Burning, 0.7);
        s.Ship(Hull::Cruiser, US, 110, 330, 140, true, Fate::Firing);
        s.Air(Plane::Bomber, JP, 520, 150, 70, 60, 0.55).Air(Plane::Bomber, JP, 700, 110, 50, 70, 0.5);
        s.Air(Plane::Fighter, US, 250, 120, 46, -170, 0.4);
        s.Blast(Burst::Splash, 640, 444, 70).Blast(Burst::Splash, 160, 450, 40);
        for (auto [x, y] : {std::pair{440.0, 200.0}, {560.0, 90.0}, {340.0, 160.0}, {640.0, 180.0}, {720.0, 220.0}})
            s.Blast(Burst::Flak, x, y, 13);
        add("U124", s);
    }
    return v;
}

// The difficulty screen's three small pictures: a boat, a destroyer, a fleet flagship, each
// over a cuff with the rank's gold lace.
ui::Surface RankPicture(int level) {
    Scene s;
    s.width = 76;
    s.height = 93;
    s.band = 0;
    s.seed = 900 + static_cast<std::uint32_t>(level);
    s.horizon = 44;
    s.sunX = 56;
    switch (level) {
    case 0:
        s.time = Time::Day, s.waters = Waters::Med, s.sea = 0, s.cloud = 0.3;
        s.Ship(Hull::TorpedoBoat, US, 40, 62, 52, true, Fate::None, 1);
        break;
    case 1:
        s.time = Time::Dusk, s.waters = Waters::Atlantic, s.sea = 1, s.cloud = 0.4, s.sunX = 20;
        s.Ship(Hull::Destroyer, US, 38, 62, 66, true, Fate::None, 0.8);
        break;
    default:
        s.time = Time::Overcast, s.waters = Waters::Atlantic, s.sea = 1, s.cloud = 0.6;
        s.Ship(Hull::Destroyer, US, 60, 49, 22, true);
        s.Ship(Hull::Battleship, US, 36, 63, 70, true, Fate::Firing, 0.5);
        break;
    }
    s.height = 68;  // the scene; the cuff goes below it
    const ui::Surface top = Render(s);
    ui::Surface pic(76, 93);
    for (int y = 0; y < 68; ++y)
        for (int x = 0; x < 76; ++x) pic.Row(y)[x] = top.Row(y)[x];
    // Navy cloth with a faint weave, the lace across it.
    FillShader(pic, {0, 68, 76, 93}, [](int x, int y) {
        const double weave = (Hash01(x, y, 71) - 0.5) * 8 + ((x + y) % 3 == 0 ? -4 : 0);
        return Rgb{22, 28, 58} + Rgb{1, 1, 1.3} * weave;
    });
    Mask lace(76, 93);
    auto ring = [&](double y, double h) { lace.Paint(Box(0, y, 76, y + h)); };
    if (level == 0) {
        ring(81, 2);
    } else if (level == 1) {
        for (int i = 0; i < 4; ++i) ring(72.5 + i * 5, 2.2);
    } else {
        ring(76, 7);
        ring(86, 2.2);
        lace.Paint(Star(38, 72, 3.2, 1.4, 5));
    }
    PaintRaised(pic, lace, [](int, int y) { return Mix(Rgb{255, 226, 130}, Rgb{176, 122, 40}, (y % 7) / 7.0); }, 0.5, 1);
    // A dark edge between the picture and the cuff.
    FillShader(pic, {0, 67, 76, 68}, [](int, int) { return Rgb{10, 12, 24}; });
    return pic;
}

}  // namespace

void MakeMissionPictures(const GameFolder& out) {
    const auto scenes = MissionScenes();
    const char* ranks[] = {"KIM", "SPR", "NIM"};
    // The pictures are independent: paint them on several threads, each writing its own file.
    const std::size_t jobs = scenes.size() + std::size(ranks);
    std::atomic<std::size_t> next{0};
    std::mutex failMutex;
    std::exception_ptr failure;
    out.Prepare("\\BMP\\1\\KIM.JPG");  // the folder exists before the threads start
    auto work = [&] {
        for (std::size_t i; (i = next++) < jobs;) {
            try {
                if (i < scenes.size())
                    out.SaveJpeg("\\BMP\\1\\" + scenes[i].first + ".JPG", Render(scenes[i].second), 88);
                else
                    out.SaveJpeg(std::string("\\BMP\\1\\") + ranks[i - scenes.size()] + ".JPG",
                                 RankPicture(static_cast<int>(i - scenes.size())), 92);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace gen
