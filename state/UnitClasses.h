#pragma once
// The unit-class table, the sonar and air-search class sets and the search spiral.
#include <bitset>
#include <initializer_list>
#include "state/GameState.h"
#include "rtl/CheckedArray.h"
#include "rtl/ShortString.h"

struct TClassRec {
    rtl::ShortString<20> Name;
    Byte Speed = 0;        // move radius in cells
    Byte Range = 0;        // range class 0..5
    Byte Armor = 0;        // armour at creation, also the repair ceiling
    Byte Fire = 0;         // shots per turn
    Byte Price = 0;        // production points; base of the sinking and loss scores
    Byte CornerStyle = 0;  // 1 battleship, 2 cruiser, 3 carrier, 0 none
    rtl::ShortString<2> Code;
    Byte PictureRow = 0;   // picture = row * 8 + heading; a stern uses row + 1
    Byte IconIndex = 0;    // class icon in the three icon lists
    float CircleRadius = 0.0f;  // range circle reaches Round(42 * CircleRadius) beyond the cell
    Byte Rating = 0;       // strength figure; nothing reads it
};

// A set of class codes (set of Byte).
class TClassSet {
public:
    TClassSet() = default;
    TClassSet(std::initializer_list<Byte> codes) {
        for (Byte c : codes) bits_.set(c);
    }
    bool contains(Byte code) const { return bits_.test(code); }
    std::size_t count() const { return bits_.count(); }
    friend bool operator==(const TClassSet&, const TClassSet&) = default;

private:
    std::bitset<256> bits_;
};

extern rtl::CheckedArray<TClassRec, 0, 150> UnitClasses;
extern TClassSet SonarClasses;      // see submarines; sonar coverage
extern TClassSet AirSightClasses;   // see aircraft; coverage over land
extern rtl::CheckedArray<TOffset, 1, 37> SpiralOffsets;  // disc of radius 3, ring by ring

// Fills the class table, the two class sets and the spiral; the same values on every call.
void InitClassTables();

// The category of a class code, by its decade.
enum class ClassCategory {
    None,           // 0 and codes above 109
    Transport,      // 1..9
    Submarine,      // 10..19
    Escort,         // 20..39
    Destroyer,      // 40..49
    Cruiser,        // 50..59
    Battleship,     // 60..69
    Carrier,        // 70..79
    Aircraft,       // 80..89
    Auxiliary,      // 90..99
    PortArtillery,  // 100..109
};

constexpr ClassCategory CategoryOf(Byte code) {
    if (code == 0 || code > 109) return ClassCategory::None;
    if (code < 10) return ClassCategory::Transport;
    if (code < 20) return ClassCategory::Submarine;
    if (code < 40) return ClassCategory::Escort;
    if (code < 50) return ClassCategory::Destroyer;
    if (code < 60) return ClassCategory::Cruiser;
    if (code < 70) return ClassCategory::Battleship;
    if (code < 80) return ClassCategory::Carrier;
    if (code < 90) return ClassCategory::Aircraft;
    if (code < 100) return ClassCategory::Auxiliary;
    return ClassCategory::PortArtillery;
}

// Cruisers, battleships and carriers fill two cells (a stern record at N + 100).
constexpr bool IsTwoCellClass(Byte code) { return code >= 50 && code <= 79; }
