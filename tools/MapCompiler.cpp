/*
 * Turns map sources, made of keyword lines and picture rows between bars, into the text tables
 * that describe a map's objects and zones. CompileMap gives each source to a new Compiler, whose
 * steps run in a fixed order because each reads what the earlier ones stored: parsed cells, then
 * ports and harbours, coast pieces, checked zones and finally the output text. A broken rule
 * throws a CompileError, which Run turns into one message with the source's name and line.
 * GenerateMaps compiles a whole folder and writes files only if every source succeeded.
 */
#include "tools/MapCompiler.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "battle/MapFiles.h"
#include "rtl/TextFile.h"

namespace {

// The pieces in the order of the header's table: by land sides (the complement of the sea
// sides) 0..15, then by the sea corners those sides allow, leaving out the fill and the
// pattern with all four sea corners.
constexpr std::array<TLandPiece, 45> MakeLandPieces() {
    std::array<TLandPiece, 45> t{};
    std::size_t i = 0;
    for (int land = 0; land < 16; ++land) {
        // A sea corner counts only where both sides next to it are land; beside a sea side it is
        // already part of that side's water. This gives 45 pieces: 5 with at most one land side, 8
        // with two adjoining, 2 with two opposite, 16 with three and 14 with four.
        int allowed = 0;
        if ((land & SideN) && (land & SideE)) allowed |= CornerNE;
        if ((land & SideS) && (land & SideE)) allowed |= CornerSE;
        if ((land & SideS) && (land & SideW)) allowed |= CornerSW;
        if ((land & SideN) && (land & SideW)) allowed |= CornerNW;
        for (int corners = 0; corners < 16; ++corners) {
            if (corners & ~allowed) continue;
            if (land == 15 && (corners == 0 || corners == 15)) continue;
            // Values run without gaps from 13 to 57, so the order of the two loops fixes every
            // piece's value. Changing it would renumber the pieces in all compiled maps.
            t[i] = {static_cast<Byte>(13 + i), static_cast<Byte>(~land & 15), static_cast<Byte>(corners)};
            ++i;
        }
    }
    return t;
}

// Object value of a piece by sea sides * 16 + sea corners; 0 = no piece.
constexpr std::array<Byte, 256> PieceBySides = [] {
    // The largest index is 15 * 16 + 15 = 255. Combinations that no piece covers keep 0, which
    // ChooseLand tests for.
    std::array<Byte, 256> t{};
    for (const TLandPiece& p : MakeLandPieces()) t[p.SeaSides * 16 + p.SeaCorners] = p.Value;
    return t;
}();

enum class CellKind { Sea, Land, Port };

// Kind tells which value counts: LandKind for land, PortValue for a port. The other one stays 0,
// and a sea cell has both at 0.
struct Cell {
    CellKind Kind = CellKind::Sea;
    Byte LandKind = 0;   // 1..5
    Byte PortValue = 0;  // object value 1..4
};

// An unknown character gives no cell instead of an error, since only ParseRow knows the line and
// column to report.
std::optional<Cell> CellOf(char c) {
    switch (c) {
        case '.': return Cell{};
        case '#': return Cell{CellKind::Land, 1, 0};
        case 'w': return Cell{CellKind::Land, 2, 0};
        case 'h': return Cell{CellKind::Land, 3, 0};
        case 'm': return Cell{CellKind::Land, 4, 0};
        case 't': return Cell{CellKind::Land, 5, 0};
        case 'P': return Cell{CellKind::Port, 0, 1};
        case 'E': return Cell{CellKind::Port, 0, 2};
        case 'p': return Cell{CellKind::Port, 0, 3};
        case 'e': return Cell{CellKind::Port, 0, 4};
        default: return std::nullopt;
    }
}

// Not derived from std::exception: it is meant to be caught in Run and nowhere else. Line is the
// 1-based line of the source.
struct CompileError {
    int Line;
    std::string What;
};

[[noreturn]] void Fail(int line, const std::string& what) { throw CompileError{line, what}; }

// Splits at any run of white space, so extra blanks between words never give empty tokens.
std::vector<std::string> Tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// A whole decimal number within [lo, hi], else an error naming what it is.
long Number(const std::string& token, long lo, long hi, int line, const std::string& what) {
    // At most six digits are let through, enough for the largest limit of 65535 and too few to
    // overflow std::stol. Signs are refused, while leading zeros pass: "007" reads as 7.
    bool digits = !token.empty() && token.size() <= 6 &&
                  std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
    long v = digits ? std::stol(token) : -1;
    if (!digits || v < lo || v > hi)
        Fail(line, what + " must be a number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                       ", not '" + token + "'");
    return v;
}

// Which fields count depends on Type: Nation and Edge for home zones, Size for patrol zones, PortX
// and PortY for port zones. The rest stay 0. X0 and Y0 are the zone's top left cell, counted from
// 1.
struct ZoneLine {
    int Line = 0;
    int N = 0;
    enum { Home, Patrol, PortZone } Type = Home;
    int Nation = 0;
    int Edge = 0;
    int Size = 0;
    int X0 = 0, Y0 = 0;
    int PortX = 0, PortY = 0;
    std::vector<int> Neighbours;
};

// Checks what one line can show by itself; rules between zones, ports and map size wait for
// CheckZones. For example, "zone 5 port 10 12 corner 8 9 neighbours 1 6" gives N 5, port cell (10,
// 12), corner (8, 9) and neighbours 1 and 6.
ZoneLine ParseZone(const std::vector<std::string>& tok, int line) {
    ZoneLine z;
    z.Line = line;
    if (tok.size() < 3) Fail(line, "a zone line is 'zone <n> home|patrol|port ...'");
    z.N = static_cast<int>(Number(tok[1], 1, 26, line, "a zone number"));
    // Index of the first key after the type; a port zone moves it to 5, past its two coordinates.
    std::size_t i = 3;
    const std::string& type = tok[2];
    if (type == "home") {
        z.Type = ZoneLine::Home;
        if (z.N > 4) Fail(line, "home zones are zones 1 to 4, not " + tok[1]);
    } else if (type == "patrol" || type == "port") {
        if (z.N < 5) Fail(line, "zones 1 to 4 are home zones; zone " + tok[1] + " cannot be a " + type + " zone");
        z.Type = type == "patrol" ? ZoneLine::Patrol : ZoneLine::PortZone;
        if (z.Type == ZoneLine::PortZone) {
            if (tok.size() < 5) Fail(line, "a port zone names its port's cell: 'zone <n> port <x> <y> ...'");
            z.PortX = static_cast<int>(Number(tok[3], 1, 96, line, "the port's column"));
            z.PortY = static_cast<int>(Number(tok[4], 1, 96, line, "the port's row"));
            i = 5;
        }
    } else {
        Fail(line, "unknown zone type '" + type + "' (home, patrol or port)");
    }
    // Called after the key itself was consumed, so i already points at its first value. It must
    // come before each tok[i++], which has no bound check.
    auto need = [&](std::size_t count, const std::string& key) {
        if (i + count > tok.size())
            Fail(line, "'" + key + "' needs " + std::to_string(count) + (count == 1 ? " value" : " values"));
    };
    // These flags do two jobs: a repeated key fails its condition and ends in the "unexpected"
    // branch, and a required key that never came is noticed after the loop.
    bool hasNation = false, hasEdge = false, hasSize = false, hasCorner = false;
    while (i < tok.size()) {
        const std::string key = tok[i++];
        if (key == "nation" && z.Type == ZoneLine::Home && !hasNation) {
            need(1, key);
            z.Nation = static_cast<int>(Number(tok[i++], 1, 4, line, "a nation"));
            hasNation = true;
        } else if (key == "edge" && z.Type == ZoneLine::Home && !hasEdge) {
            need(1, key);
            const std::string& e = tok[i++];
            // Emit writes Edge in the size column, where 0 and 4 cannot be confused with a port
            // zone's 6 or a patrol zone's 7 to 77.
            if (e == "west") z.Edge = 0;
            else if (e == "east") z.Edge = 4;
            else Fail(line, "a home zone's edge is west or east, not '" + e + "'");
            hasEdge = true;
        } else if (key == "size" && z.Type == ZoneLine::Patrol && !hasSize) {
            need(1, key);
            z.Size = static_cast<int>(Number(tok[i++], 7, 77, line, "a patrol zone's size"));
            hasSize = true;
        } else if (key == "corner" && !hasCorner) {
            need(2, key);
            z.X0 = static_cast<int>(Number(tok[i++], 1, 96, line, "the corner's column"));
            z.Y0 = static_cast<int>(Number(tok[i++], 1, 96, line, "the corner's row"));
            hasCorner = true;
        } else if (key == "neighbours" && z.Neighbours.empty()) {
            // This key takes the rest of the line, so it must come last; a key after it would be
            // read as a neighbour number and refused. The key may also be left out, which means no
            // neighbours.
            if (i >= tok.size()) Fail(line, "'neighbours' needs at least one zone");
            while (i < tok.size()) z.Neighbours.push_back(static_cast<int>(Number(tok[i++], 1, 26, line, "a neighbour")));
            if (z.Neighbours.size() > 5) Fail(line, "a zone has at most five neighbours");
        } else {
            Fail(line, "unexpected '" + key + "' in a " + type + " zone line");
        }
    }
    if (z.Type == ZoneLine::Home && (!hasNation || !hasEdge))
        Fail(line, "a home zone line gives its nation and edge");
    if (z.Type == ZoneLine::Patrol && !hasSize) Fail(line, "a patrol zone line gives its size");
    if (!hasCorner) Fail(line, "a zone line gives its corner");
    return z;
}

// Holds the state of one compilation. The steps append to its lists and never clear them, so each
// source needs a new object.
class Compiler {
public:
    explicit Compiler(const std::string& name) : name_(name) {}

    // Stops at the first error. Ok is set after the last step, so a failed result carries Error
    // and no Text or Number. Exceptions other than CompileError pass through to the caller.
    TCompiledMap Run(const std::string& text) {
        TCompiledMap out;
        try {
            Parse(text);
            CheckPicture();
            PlacePorts();
            ChooseLand();
            CheckZones();
            out.Text = Emit();
            out.Number = static_cast<Word>(number_);
            out.Ok = true;
        } catch (const CompileError& e) {
            out.Error = name_ + ":" + std::to_string(e.Line) + ": " + e.What;
        }
        return out;
    }

private:
    // A port's number is its index in ports_ plus one; names and zone rows both rely on that
    // order.
    struct Port {
        int X, Y;
        Byte Value;
        int Zone = 0;  // its port zone, once the zone lines are checked
    };
    struct Harbour {
        int X, Y;
        Byte Value;
    };

    void Parse(const std::string& text) {
        std::istringstream in(text);
        int line = 0;
        for (std::string raw; std::getline(in, raw);) {
            ++line;
            // The lines are split at '\n', so a source with CRLF endings leaves a '\r' here that
            // would otherwise count as part of the last token.
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            const std::size_t start = raw.find_first_not_of(" \t");
            if (start == std::string::npos || raw[start] == '#') continue;
            // Picture rows are taken before the comment cut below, because '#' inside the bars is
            // a land cell. Line counting goes on through rows, blanks and comments alike.
            if (raw[start] == '|') {
                ParseRow(raw.substr(start + 1), line);
                continue;
            }
            const std::size_t hash = raw.find('#');
            const std::vector<std::string> tok = Tokens(raw.substr(0, hash));
            if (tok[0] == "map") {
                // Zero stands for "not given yet"; that works because Number accepts only 1 and
                // up. The tile set uses the same rule.
                if (number_) Fail(line, "the map number is given twice");
                if (tok.size() != 2) Fail(line, "'map' takes one number");
                number_ = Number(tok[1], 1, 65535, line, "the map number");
            } else if (tok[0] == "tileset") {
                if (tileSet_) Fail(line, "the tile set is given twice");
                if (tok.size() != 2) Fail(line, "'tileset' takes one number");
                tileSet_ = static_cast<int>(Number(tok[1], 1, 17, line, "the tile set"));
            } else if (tok[0] == "portorder") {
                if (!order_.empty()) Fail(line, "the port order is given twice");
                // The keyword plus pairs makes an odd count: two ports give 5 tokens. An even
                // count means a column without its row.
                if (tok.size() < 3 || tok.size() % 2 == 0) Fail(line, "'portorder' takes the column and row of each port");
                for (std::size_t i = 1; i + 1 < tok.size(); i += 2)
                    order_.push_back({static_cast<int>(Number(tok[i], 1, 96, line, "a port's column")),
                                      static_cast<int>(Number(tok[i + 1], 1, 96, line, "a port's row"))});
                orderLine_ = line;
            } else if (tok[0] == "zone") {
                zones_.push_back(ParseZone(tok, line));
            } else {
                Fail(line, "unknown line '" + tok[0] + "' (map, tileset, zone, or a picture row in '|')");
            }
        }
        // A line that is missing has no place of its own, so such errors point at the end of the
        // source.
        lastLine_ = line;
        if (!number_) Fail(lastLine_, "the source gives no map number ('map <n>')");
        if (!tileSet_) Fail(lastLine_, "the source gives no tile set ('tileset <n>')");
    }

    // The body begins after the opening bar. With "|..#P|  # north" it is "..#P|  # north": the
    // bar is found at 4, four cells are read, and the tail passes as a comment.
    void ParseRow(const std::string& body, int line) {
        const std::size_t bar = body.find('|');
        if (bar == std::string::npos) Fail(line, "a picture row ends with '|'");
        const std::size_t after = body.find_first_not_of(" \t", bar + 1);
        if (after != std::string::npos && body[after] != '#')
            Fail(line, "only a comment may follow a picture row's closing '|'");
        std::vector<Cell> row;
        for (std::size_t i = 0; i < bar; ++i) {
            const std::optional<Cell> c = CellOf(body[i]);
            if (!c)
                Fail(line, std::string("unknown map character '") + body[i] + "' in column " + std::to_string(i + 1) +
                               " (use . # w h m t P p E e)");
            row.push_back(*c);
        }
        // The first row sets the width for all the others, which At relies on when it indexes
        // cells_.
        if (!cells_.empty() && row.size() != cells_[0].size())
            Fail(line, "this row has " + std::to_string(row.size()) + " cells; the first row has " +
                           std::to_string(cells_[0].size()));
        cells_.push_back(std::move(row));
        // Other lines may stand between picture rows, so the source line of map row y is kept as
        // rowLines_[y - 1].
        rowLines_.push_back(line);
    }

    void CheckPicture() {
        if (cells_.empty()) Fail(lastLine_, "the source has no picture");
        width_ = static_cast<int>(cells_[0].size());
        height_ = static_cast<int>(cells_.size());
        if (!IsValidMapSide(width_) || !IsValidMapSide(height_))
            Fail(rowLines_[0], "the map is " + std::to_string(width_) + " x " + std::to_string(height_) +
                                   " cells; each side must be 18, 24, 28..36, 42..48, 54..60, 66 or 72..96");
    }

    bool OnMap(int x, int y) const { return x >= 1 && x <= width_ && y >= 1 && y <= height_; }
    // Coordinates count from 1, as in the sources and the output. Nothing is checked here, so
    // callers must stay on the map or ask OnMap first.
    const Cell& At(int x, int y) const { return cells_[y - 1][x - 1]; }
    bool IsLand(int x, int y) const { return OnMap(x, y) && At(x, y).Kind == CellKind::Land; }
    // Land for the choice of coast pieces: beyond the edge, the nearest cell on the map.
    bool LandClamped(int x, int y) const {
        // A land cell in column 1 finds itself when it asks for its west side, so land running off
        // the map gets no coast along the edge.
        return At(std::clamp(x, 1, width_), std::clamp(y, 1, height_)).Kind == CellKind::Land;
    }
    bool IsHarbour(int x, int y) const {
        return std::any_of(harbours_.begin(), harbours_.end(), [&](const Harbour& h) { return h.X == x && h.Y == y; });
    }
    std::string Place(int x, int y) const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

    // The directions N, E, S, W, NE, SE, SW, NW.
    static constexpr int DX[8] = {0, 1, 0, -1, 1, 1, -1, -1};
    // The first four entries are the sides and the last four the diagonals, and y grows to the
    // south. PlacePorts looks at d < 4 only, and ChooseHarbour adds the index to HarbourQuayN, so
    // the order must stay.
    static constexpr int DY[8] = {-1, 0, 1, 0, -1, 1, 1, -1};

    // The port cells in numbering order: reading order, or the order the source gives.
    std::vector<std::pair<int, int>> PortCells() const {
        std::vector<std::pair<int, int>> cells;
        for (int y = 1; y <= height_; ++y)
            for (int x = 1; x <= width_; ++x)
                if (At(x, y).Kind == CellKind::Port) cells.push_back({x, y});
        // A given order must name every port cell once and nothing else. Both directions are
        // checked, so the result is always a rearrangement of the cells found in the picture.
        if (order_.empty()) return cells;
        for (const auto& [x, y] : order_) {
            if (!OnMap(x, y) || At(x, y).Kind != CellKind::Port)
                Fail(orderLine_, "the port order names " + Place(x, y) + ", which is no port");
            if (std::count(order_.begin(), order_.end(), std::make_pair(x, y)) > 1)
                Fail(orderLine_, "the port order names " + Place(x, y) + " twice");
        }
        for (const auto& [x, y] : cells)
            if (std::find(order_.begin(), order_.end(), std::make_pair(x, y)) == order_.end())
                Fail(orderLine_, "the port order leaves out the port at " + Place(x, y));
        return order_;
    }

    void PlacePorts() {
        for (const auto& [x, y] : PortCells()) {
            // Port errors are reported at the picture row holding the port.
            const int line = rowLines_[y - 1];
            const int number = static_cast<int>(ports_.size()) + 1;
            if (number > 10 || PortNameOf(static_cast<Byte>(tileSet_), static_cast<Byte>(number)).empty())
                Fail(line, "tile set " + std::to_string(tileSet_) + " has no name for port " + std::to_string(number) +
                               " (the port at " + Place(x, y) + ")");
            bool shore = false;
            // Only land on the map counts: IsLand is false beyond the edge, unlike LandClamped, so
            // a port at the border gets no shore from outside.
            for (int d = 0; d < 4; ++d) shore = shore || IsLand(x + DX[d], y + DY[d]);
            if (!shore)
                Fail(line, "the port at " + Place(x, y) + " has no land on its north, east, south or west side");
            // Each port adds exactly two harbours before the next port is looked at, so earlier
            // ports have first choice of shared sea cells. A different port order can therefore
            // move harbours.
            ChooseHarbour(x, y, line);
            ports_.push_back({x, y, At(x, y).PortValue});
        }
    }

    void ChooseHarbour(int x, int y, int line) {
        struct Candidate {
            int Rank, Order, X, Y;
            Byte Value;
        };
        std::vector<Candidate> found;
        for (int d = 0; d < 8; ++d) {
            const int cx = x + DX[d];
            const int cy = y + DY[d];
            // Cells already given to an earlier port are passed over, so no two harbours share a
            // cell.
            if (!OnMap(cx, cy) || At(cx, cy).Kind != CellKind::Sea || IsHarbour(cx, cy)) continue;
            Byte value = HarbourOpen;
            // Counting down lets the lowest direction write last and win: with land to the north
            // and the west, s = 3 sets the west quay and s = 0 replaces it with the north one.
            for (int s = 3; s >= 0; --s)
                if (IsLand(cx + DX[s], cy + DY[s])) value = static_cast<Byte>(HarbourQuayN + s);
            const bool diagonal = d >= 4;
            // Lower is better: 0 a quay straight beside the port, 1 a quay at a diagonal, 2 open
            // water straight, 3 open water at a diagonal. If the only land near a port is the cell
            // to its west, the SW and NW cells touch that land and rank 1, so they win over the
            // open N, E and S cells at 2.
            const int rank = (value == HarbourOpen ? 2 : 0) + (diagonal ? 1 : 0);
            found.push_back({rank, d, cx, cy, value});
        }
        if (found.size() < 2)
            Fail(line, "the port at " + Place(x, y) + " needs two free sea cells beside it for its harbour");
        // Order differs for every candidate, so equal ranks still sort the same way each time: SW
        // (6) comes before NW (7).
        std::sort(found.begin(), found.end(),
                  [](const Candidate& a, const Candidate& b) { return std::tie(a.Rank, a.Order) < std::tie(b.Rank, b.Order); });
        for (int i = 0; i < 2; ++i) harbours_.push_back({found[i].X, found[i].Y, found[i].Value});
    }

    // Object value of every land cell: a fill (8..12) or a coast piece (13..57).
    void ChooseLand() {
        // Sea and port cells keep 0, which tells Emit that there is no land object to write.
        landValue_.assign(static_cast<std::size_t>(width_ * height_), 0);
        for (int y = 1; y <= height_; ++y)
            for (int x = 1; x <= width_; ++x) {
                if (At(x, y).Kind != CellKind::Land) continue;
                const bool n = LandClamped(x, y - 1), e = LandClamped(x + 1, y);
                const bool s = LandClamped(x, y + 1), w = LandClamped(x - 1, y);
                // A side bit is set where the neighbour is not land; a port cell counts as water
                // here too.
                int sides = (n ? 0 : SideN) | (e ? 0 : SideE) | (s ? 0 : SideS) | (w ? 0 : SideW);
                int corners = 0;
                // The corner tests need land on both adjoining sides, the same rule MakeLandPieces
                // uses, so every pattern found here has a table entry except the one refused
                // below.
                if (n && e && !LandClamped(x + 1, y - 1)) corners |= CornerNE;
                if (s && e && !LandClamped(x + 1, y + 1)) corners |= CornerSE;
                if (s && w && !LandClamped(x - 1, y + 1)) corners |= CornerSW;
                if (n && w && !LandClamped(x - 1, y - 1)) corners |= CornerNW;
                Byte value;
                if (sides == 0 && corners == 0) {
                    // Inland cells show their kind: '#' gives 7 + 1 = 8 and 't' gives 7 + 5 = 12.
                    // A cell that touches water gets a coast piece whatever its kind.
                    value = static_cast<Byte>(7 + At(x, y).LandKind);
                } else {
                    value = PieceBySides[sides * 16 + corners];
                    if (value == 0)
                        Fail(rowLines_[y - 1], "the land at " + Place(x, y) +
                                                   " has land on all four sides and sea on all four diagonals;"
                                                   " no coast piece draws it");
                }
                landValue_[static_cast<std::size_t>((y - 1) * width_ + (x - 1))] = value;
            }
    }

    void CheckZones() {
        // Sorting puts equal numbers side by side for the check below, and it is also the order in
        // which Emit writes the zones.
        std::sort(zones_.begin(), zones_.end(), [](const ZoneLine& a, const ZoneLine& b) { return a.N < b.N; });
        for (std::size_t i = 1; i < zones_.size(); ++i)
            if (zones_[i].N == zones_[i - 1].N)
                Fail(std::max(zones_[i].Line, zones_[i - 1].Line), "zone " + std::to_string(zones_[i].N) + " is given twice");
        // Home zones take numbers 1 to 4 and may leave some out; from 5 on the numbers must follow
        // without a gap.
        int expected = 5;
        for (const ZoneLine& z : zones_) {
            if (z.Type == ZoneLine::Home) continue;
            if (z.N != expected)
                Fail(z.Line, "zone " + std::to_string(z.N) + " leaves a gap: patrol and port zones are numbered 5, 6, 7, ... and zone " +
                                 std::to_string(expected) + " is missing");
            ++expected;
        }
        for (ZoneLine& z : zones_) {
            // Home and port zones are 6 cells wide and high. On a map 18 wide, corner column 13
            // just fits, as 13 + 6 - 1 = 18.
            const int side = z.Type == ZoneLine::Patrol ? z.Size : 6;
            if (z.X0 + side - 1 > width_ || z.Y0 + side - 1 > height_)
                Fail(z.Line, "zone " + std::to_string(z.N) + " (" + std::to_string(side) + " cells from " +
                                 Place(z.X0, z.Y0) + ") does not fit on the " + std::to_string(width_) + " x " +
                                 std::to_string(height_) + " map");
            // Neighbours can be checked only now, because a zone line may name a zone that comes
            // later in the source.
            for (int nb : z.Neighbours) {
                if (nb == z.N) Fail(z.Line, "zone " + std::to_string(z.N) + " cannot be its own neighbour");
                if (std::count(z.Neighbours.begin(), z.Neighbours.end(), nb) > 1)
                    Fail(z.Line, "neighbour " + std::to_string(nb) + " is listed twice");
                if (std::none_of(zones_.begin(), zones_.end(), [&](const ZoneLine& o) { return o.N == nb; }))
                    Fail(z.Line, "neighbour " + std::to_string(nb) + " is not a zone of this map");
            }
            if (z.Type == ZoneLine::PortZone) {
                auto p = std::find_if(ports_.begin(), ports_.end(), [&](const Port& q) { return q.X == z.PortX && q.Y == z.PortY; });
                if (p == ports_.end()) Fail(z.Line, "there is no port at " + Place(z.PortX, z.PortY));
                // Zone is 0 until a port zone claims the port, so a second zone line for the same
                // port is caught here.
                if (p->Zone) Fail(z.Line, "the port at " + Place(z.PortX, z.PortY) + " already has zone " + std::to_string(p->Zone));
                if (z.PortX < z.X0 || z.PortX > z.X0 + 5 || z.PortY < z.Y0 || z.PortY > z.Y0 + 5)
                    Fail(z.Line, "the port at " + Place(z.PortX, z.PortY) + " lies outside its zone");
                p->Zone = z.N;
            }
        }
    }

    // Writes the size line, the objects closed by a row of four zeros, the tile set lines, then
    // the zones closed by a row of zeros. No checks remain at this point; the earlier steps must
    // have passed.
    std::string Emit() const {
        std::ostringstream o;
        auto object = [&](int v, int x, int y, const std::string& name) {
            o << "1 " << v << ' ' << x << ' ' << y << ' ' << name << "\r\n";
        };
        o << width_ << ' ' << height_ << " compiled from " << name_ << "\r\n";
        // Ports go first and in numbering order, with names cut to ten characters; the harbours
        // follow, two for each port in the same order.
        for (std::size_t i = 0; i < ports_.size(); ++i)
            object(ports_[i].Value, ports_[i].X, ports_[i].Y,
                   PortNameOf(static_cast<Byte>(tileSet_), static_cast<Byte>(i + 1)).substr(0, 10));
        for (const Harbour& h : harbours_) object(h.Value, h.X, h.Y, "harbour");
        auto landAt = [&](int x, int y) { return landValue_[static_cast<std::size_t>((y - 1) * width_ + (x - 1))]; };
        for (int y = 1; y <= height_; ++y) {
            for (int x = 1; x <= width_; ++x) {
                const Byte v = landAt(x, y);
                if (v == 0) continue;
                // A run of plain land (value 8) in one row is written as its two ends with value
                // 60: columns 3 to 7 give one object at 3 and one at 7. A single cell, and any
                // other value, is written by itself.
                int end = x;
                while (v == 8 && end < width_ && landAt(end + 1, y) == 8) ++end;
                if (end > x) {
                    object(60, x, y, "land");
                    object(60, end, y, "land");
                    // The loop's own ++x then moves past the end of the run.
                    x = end;
                } else {
                    object(v, x, y, v <= 12 ? "land" : "coast");
                }
            }
        }
        o << "0 0 0 0\r\n";
        o << tileSet_ << " tile set\r\n0\r\n0\r\n";
        // A zone row has eleven numbers: zone, size, corner column and row, five neighbours padded
        // with 0, nation and port. "zone 1 home nation 2 edge east corner 30 5 neighbours 5"
        // becomes "1 4 30 5 5 0 0 0 0 2 0".
        for (const ZoneLine& z : zones_) {
            int size = z.Type == ZoneLine::PortZone ? 6 : z.Size, nation = 0, port = 0;
            if (z.Type == ZoneLine::Home) {
                size = z.Edge;
                nation = z.Nation;
            }
            // The zone line names the port by its cell, while the output wants its number, so the
            // list is searched for the index.
            if (z.Type == ZoneLine::PortZone)
                for (std::size_t i = 0; i < ports_.size(); ++i)
                    if (ports_[i].X == z.PortX && ports_[i].Y == z.PortY) port = static_cast<int>(i + 1);
            o << z.N << ' ' << size << ' ' << z.X0 << ' ' << z.Y0;
            for (std::size_t k = 0; k < 5; ++k) o << ' ' << (k < z.Neighbours.size() ? z.Neighbours[k] : 0);
            o << ' ' << nation << ' ' << port << "\r\n";
        }
        o << "0 0 0 0 0 0 0 0 0 0 0\r\n";
        return o.str();
    }

    std::string name_;
    long number_ = 0;
    int tileSet_ = 0;
    int lastLine_ = 0;
    std::vector<std::vector<Cell>> cells_;
    std::vector<int> rowLines_;
    std::vector<ZoneLine> zones_;
    std::vector<std::pair<int, int>> order_;
    int orderLine_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<Port> ports_;
    std::vector<Harbour> harbours_;
    // Row by row: the value of cell (x, y) is at (y - 1) * width_ + (x - 1).
    std::vector<Byte> landValue_;
};

}  // namespace

// Built by the same function as PieceBySides, so the public table and the lookup cannot disagree.
const std::array<TLandPiece, 45> LandPieces = MakeLandPieces();

TCompiledMap CompileMap(const std::string& sourceText, const std::string& sourceName) {
    return Compiler(sourceName).Run(sourceText);
}

// Returns how many maps were written. Errors of all sources are gathered and thrown together, so
// one run shows every broken source, though only the first error in each.
int GenerateMaps(const std::string& srcDir, const std::string& gameDir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> sources;
    for (const fs::directory_entry& e : fs::directory_iterator(srcDir))
        if (e.is_regular_file() && e.path().extension() == ".map") sources.push_back(e.path());
    // A directory is listed in no set order; sorting keeps the messages, and which of two clashing
    // files counts as first, the same on every run.
    std::sort(sources.begin(), sources.end());
    std::string errors;
    std::map<Word, std::string> made;
    std::vector<TCompiledMap> maps;
    for (const fs::path& src : sources) {
        std::ifstream in(src, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        TCompiledMap m = CompileMap(text, src.filename().string());
        if (!m.Ok) {
            errors += m.Error + "\n";
            continue;
        }
        // emplace keeps an existing entry, so on a clash it->second is still the name of the file
        // that took the number first.
        auto [it, fresh] = made.emplace(m.Number, src.filename().string());
        if (!fresh) {
            errors += src.filename().string() + ": map " + std::to_string(m.Number) + " is also made by " + it->second + "\n";
            continue;
        }
        maps.push_back(std::move(m));
    }
    // Nothing has been written up to here, so one bad source leaves the maps already in the game
    // folder as they were.
    if (!errors.empty()) throw std::runtime_error(errors);
    const fs::path folder = fs::path(gameDir) / "BAZE" / "ZEM";
    fs::create_directories(folder);
    for (const TCompiledMap& m : maps) {
        // Map 12 goes to F12_OST.TXT; the number alone decides the name, which is why clashes were
        // refused above.
        rtl::TextWriter w((folder / ("F" + std::to_string(m.Number) + "_OST.TXT")).string());
        w.Write(m.Text);
        w.Close();
    }
    return static_cast<int>(maps.size());
}
