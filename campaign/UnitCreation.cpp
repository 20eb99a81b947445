/*
 * Turns a class number into a unit record with values, a map cell and a name. The record is filled
 * first because placing and naming both read the class from it. A unit's number tells its side, by
 * comparison with PlayerUnitBase and EnemyUnitBase, and a two-cell ship's stern is the record 100
 * above its bow. Placing walks home blocks in a fixed order until a sea cell is free, while naming
 * draws at random from a text file and rules out names already borne.
 */
#include "campaign/UnitCreation.h"

#include "battle/PathSearch.h"
#include "battle/Terrain.h"
#include "state/UnitClasses.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"
#include "rtl/TextFile.h"
#include "sys/Sys.h"
#include "ui/Dialogs.h"

void (*SetUpMessageHook)(const std::string& text) = ui::ShowMessage;

namespace {

constexpr Integer HomeBlockSide = 6;

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The run-time's string to integer conversion: an optional sign and decimal digits.
bool ToInteger(std::string_view s, Integer& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    // Held in 64 bits and checked after each digit, so it cannot overflow before the test. The
    // limit applies before the sign, so -2147483648 is refused too. An empty text or a lone sign
    // has already returned false.
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
        if (v > 2147483647LL) return false;
    }
    value = static_cast<Integer>(negative ? -v : v);
    return true;
}

bool HoldsClass(std::string_view field, Byte cls) {
    Integer v = 0;
    // Text that is no number simply does not match here, whereas the header search in
    // ReadNameBlock raises an error for it.
    return ToInteger(Trimmed(field), v) && v == cls;
}

const char* NameListFile(Byte nation) {
    switch (nation) {
        case 1: return "F30_NUSA.TXT";
        case 2: return "F30_NGER.TXT";
        case 3: return "F30_NBRI.TXT";
        case 4: return "F30_NJAP.TXT";
        default: return "";
    }
}

Byte PartnerOf(Byte nation) {
    switch (nation) {
        case 1: return 3;
        case 3: return 1;
        case 2: return 4;
        case 4: return 2;
        default: return 0;
    }
}

// The home zone 1..4 of a nation, 0 when none.
Byte HomeZoneOf(Byte nation) {
    for (Byte z = 1; z <= 4; ++z)
        if (Zones[z].Nation == nation) return z;
    return 0;
}

// Scans one 6 x 6 block for the unit; true when it was put there. Edge code 4 scans the
// column pairs from the east and puts a two-cell ship's bow on the west cell; every other
// code scans from the west, bow on the east cell.
bool PlaceInBlock(Word unit, Integer x0, Integer y0, Byte edge) {
    const bool twoCell = IsTwoCellClass(Units[unit].TIP);
    const bool fromEast = edge == 4;
    const Byte heading = fromEast ? 4 : 0;
    for (Integer pair = 0; pair < HomeBlockSide / 2; ++pair) {
        // Pairs start at x0, x0 + 2 and x0 + 4. With x0 = 1 the scan takes columns 1, 3, 5 from
        // the west, or 5, 3, 1 for edge code 4.
        const Integer x = x0 + 2 * (fromEast ? HomeBlockSide / 2 - 1 - pair : pair);
        for (Integer y = y0; y < y0 + HomeBlockSide; ++y) {
            if (!twoCell) {
                for (Integer cx : {x, x + 1})
                    if (IsFreeSeaCell(cx, y)) {
                        PutOnMap(unit, static_cast<Byte>(cx), static_cast<Byte>(y), heading);
                        return true;
                    }
                continue;
            }
            // A two-cell ship must fit inside one pair: free cells at x + 1 and x + 2 do not count
            // as room, as they belong to different pairs.
            if (!IsFreeSeaCell(x, y) || !IsFreeSeaCell(x + 1, y)) continue;
            const Integer bowX = fromEast ? x : x + 1;
            const Integer sternX = fromEast ? x + 1 : x;
            PutOnMap(unit, static_cast<Byte>(bowX), static_cast<Byte>(y), heading);
            // PutOnMap copies the stern's class and picture row from the bow's record, so that
            // record must be filled before this call.
            PutOnMap(static_cast<Word>(unit + 100), static_cast<Byte>(sternX), static_cast<Byte>(y), heading);
            return true;
        }
    }
    return false;
}

}  // namespace

bool TClockDraws::Reseed() {
    if (exhausted_) return false;
    // The limits are tested before re-seeding, so the last permitted draw is still judged by the
    // caller. If that draw is good and the loop breaks, Exhausted stays false and the fallback is
    // not taken.
    if (still_ >= StillLimit || total_ >= TotalLimit) {
        exhausted_ = true;
        return false;
    }
    sys::Randomize();
    // The first seed has nothing to be compared with. With a stopped clock, call 1 leaves still_
    // at 0, calls 2 to 33 raise it to 32, and call 34 returns false.
    if (total_ > 0 && rtl::RandSeed == last_) ++still_;
    else still_ = 0;
    last_ = rtl::RandSeed;
    ++total_;
    return true;
}

bool IsFreeSeaCell(Integer x, Integer y) {
    // The range test must come first, since x and y index GM directly. DecodeCell leaves its
    // result in the shared CellInfo, so calling this replaces whatever cell was decoded there
    // before.
    if (x < 1 || x > MapWidth || y < 1 || y > MapHeight) return false;
    if (IsUnitWord(GM[x][y])) return false;
    DecodeCell(x, y);
    return CellInfo.Land == 0;
}

// Several classes share one block of names, for example 51 and 52 use block 50. A class not listed
// uses its own number, so the nation's file needs a block for it.
Byte NameClassOf(Byte cls) {
    switch (cls) {
        case 18: return 16;
        case 48: return 46;
        case 51: case 52: return 50;
        case 54: return 53;
        case 58: return 56;
        case 60: return 63;
        case 68: return 66;
        case 71: case 72: return 70;
        case 74: return 73;
        case 78: return 20;
        case 81: return 80;
        case 82: case 84: return 83;
        case 87: case 88: return 86;
        case 90: case 93: case 96: return 93;
        default: return cls;
    }
}

// X, Y, Heading and the name are left as they were. CreateUnit relies on this: a cell set
// beforehand survives the fill and stops the home corner search.
void FillUnitFromClass(Word unit, Byte cls, Byte group) {
    const TClassRec& c = UnitClasses[cls];
    TUnitRec& u = Units[unit];
    u.Alive = 1;
    u.Speed = c.Speed;
    u.Range = c.Range;
    u.oklop = c.Armor;
    u.PALJBA = c.Fire;
    u.TIP = cls;
    // Added on each call, so filling the same enemy record twice counts its price twice. The sum
    // is kept in 16 bits.
    if (unit > EnemyUnitBase) EnemyForceValue = static_cast<Word>(EnemyForceValue + c.Price);
    u.CornerStyle = c.CornerStyle;
    u.Acted = 0;
    u.GRUPA = group;
    u.X3 = 0;
    u.Y3 = 0;
    u.Marked = 0;
    u.BMP = c.PictureRow;
    u.X2 = 0;
    u.Y2 = 0;
    u.AttackCode = 0;
    u.PortGunHit = 0;
    u.POZADINA = 0;
    u.VID = unit > EnemyUnitBase ? 0 : 1;
}

void CreateUnit(Word unit, Byte cls, Byte group) {
    FillUnitFromClass(unit, cls, group);
    const TClassRec& c = UnitClasses[cls];
    const TUnitRec& u = Units[unit];
    const bool aircraft = cls >= 80 && cls <= 89;
    // The reference u sees the live record: a nonzero X means a cell is already set. A failed
    // placement only shows the message, and naming still follows.
    if (!aircraft && u.X == 0 && !PlaceAtHomeCorner(unit))
        SetUpMessageHook("No free sea cell at the home corner for a " + c.Name.str() + ".");
    if (GameType >= 1 && GameType <= 3) NameUnit(unit);
}

bool PlaceAtHomeCorner(Word unit) {
    const Byte nation = unit < PlayerUnitBase + 91 ? PlayerNation : EnemyNation;
    const Byte partner = PartnerOf(nation);
    // Each attempt takes the zone of the one before when its nation has no home zone.
    const Byte own = HomeZoneOf(nation);
    // Without a home zone for the partner, the second and third attempts fall back on the nation's
    // own zone. If the nation itself has none, the search starts at the partner's.
    const Byte other = HomeZoneOf(partner) != 0 ? HomeZoneOf(partner) : own;
    if (own != 0) {
        const TZoneRec& z = Zones[own];
        if (PlaceInBlock(unit, z.X0, z.Y0, z.Size)) return true;
    }
    if (other == 0) return false;
    const TZoneRec& z = Zones[other];
    if (PlaceInBlock(unit, z.X0, z.Y0, z.Size)) return true;
    // Size serves as the edge code here. A block at X0 = 1 moves to 5, covering columns 5 to 10,
    // so two columns of the first block are searched again; with code 4 it moves west instead.
    const Integer moved = z.Size == 4 ? z.X0 - 4 : z.X0 + 4;
    return PlaceInBlock(unit, moved, z.Y0, z.Size);
}

void PutOnMap(Word unit, Byte x, Byte y, Byte heading) {
    // The highlight is taken down before the records and the map change, and drawn again only once
    // both are final.
    if (GMARKobj != 0) ShowUnitRange(GMARKobj, false);
    TUnitRec& u = Units[unit];
    u.X = x;
    u.Y = y;
    u.X2 = 0;
    u.Y2 = 0;
    PushUnit(unit, x, y);
    u.Heading = heading;
    u.VID = unit > EnemyUnitBase ? 0 : 1;
    const bool stern = (unit > PlayerUnitBase + 100 && unit < EnemyUnitBase) || unit > EnemyUnitBase + 100;
    if (stern) {
        const TUnitRec& bow = Units[unit - 100];
        u.TIP = bow.TIP;
        u.BMP = static_cast<Word>(bow.BMP + 1);
    }
    if (GMARKobj != 0) ShowUnitRange(GMARKobj, true);
}

void ReadNameBlock(Byte nation, Byte nameClass, TNameBlock& block) {
    const std::string file = NameListFile(nation);
    if (file.empty()) throw rtl::EInOutError(rtl::IoCode::FileNotFound);  // no such nation
    rtl::TextFile f(GameDir + "\\BAZE\\IME\\" + file);
    // Looks only at the first four characters of each line and skips the rest. Name lines of other
    // blocks pass through the same test, so they too must begin with a number; a blank line before
    // the wanted block raises the error.
    for (;;) {
        if (f.Eof())
            throw rtl::EConvertError("No names for class " + std::to_string(nameClass) + " in " + file);
        const std::string field = f.ReadString(4);
        f.ReadLn();
        Integer v = 0;
        const std::string_view t = Trimmed(field);
        if (!ToInteger(t, v)) throw rtl::EConvertError("'" + std::string(t) + "' is not a valid integer value");
        if (v == nameClass) break;
    }
    block.Count = 10;
    for (Integer line = 1; line <= 4; ++line) {
        const std::string field = f.ReadString(4);
        for (Integer i = 1; i <= 5; ++i) block.Names[5 * (line - 1) + i] = f.ReadString(16);
        f.ReadLn();
        if (line == 3 && HoldsClass(field, nameClass)) block.Count = 15;
        if (line == 4 && HoldsClass(field, nameClass)) block.Count = 20;
    }
    f.Close();
}

void NameUnit(Word unit) {
    const bool player = unit < EnemyUnitBase;
    const Byte nation = player ? PlayerNation : EnemyNation;
    const Word base = player ? PlayerUnitBase : EnemyUnitBase;
    TNameBlock block;
    ReadNameBlock(nation, NameClassOf(Units[unit].TIP), block);
    const Integer n = block.Count;

    // A name is stored cut to 15 characters, so it is compared as it would be stored.
    auto inUse = [&](Integer r) {
        const std::string_view name = Trimmed(std::string_view(block.Names[r]).substr(0, 15));
        // Only the first hundred records of the side are compared, which leaves out the sterns.
        for (Word k = base + 1; k <= base + 100; ++k) {
            const TUnitRec& other = Units[k];
            if (other.Alive != 0 && Trimmed(other.IME.view()) == name) return true;
        }
        return false;
    };

    rtl::CheckedArray<Boolean, 1, 20> excluded;
    excluded.fill(false);
    Integer excludedCount = 0;
    for (;;) {
        Integer r = 0;
        TClockDraws draws;
        while (draws.Reseed()) {
            r = 1 + rtl::RandomInt(n);
            if (!excluded[r]) break;
        }
        if (draws.Exhausted()) {  // one of the names not yet excluded, drawn without re-seeding
            // At least one name is still open here, because the function returns once all are
            // excluded. With n = 10, names 1 and 3 excluded and k = 3, the loop skips those two
            // without lowering k, counts 2 and 4, and stops at 5.
            Integer k = 1 + rtl::RandomInt(n - excludedCount);
            for (r = 1; excluded[r] || --k > 0; ++r) {}
        }
        if (!inUse(r)) {
            Units[unit].IME = std::string_view(block.Names[r]).substr(0, 15);
            return;
        }
        excluded[r] = true;
        // Each failed round rules out one more name, so the outer loop ends after at most n
        // rounds. The number of the substitute name is not compared with other units.
        if (++excludedCount == n) {
            Units[unit].IME = "M-" + std::to_string(rtl::RandomInt(999));
            return;
        }
    }
}
