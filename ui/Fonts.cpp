// Fonts: fontconfig finds the faces, FreeType renders the glyphs, cached per face, size and
// character. Text is Latin-1: each byte is its own code point.
#include "ui/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <vector>

#include "rtl/Errors.h"

namespace ui {

namespace {

std::string Lower(const std::string& s) {
    std::string r = s;
    // The cast matters for Latin-1 letters: tolower is undefined for negative values other than
    // EOF, which a signed char would give.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace

std::string FontFamilyFor(const std::string& name) {
    const std::string n = Lower(name);
    if (n == "courier new" || n == "curier new") return "Liberation Mono";
    if (n == "times new roman") return "Liberation Serif";
    return "Liberation Sans";
}

// Builds a fontconfig pattern from the mapped family and style and takes the nearest match, so the
// result may be another family than the one asked for; the family field tells which.
FontFile ResolveFontFile(const std::string& name, std::uint32_t style) {
    static bool ready = FcInit() == FcTrue;
    const std::string family = FontFamilyFor(name);
    if (!ready) throw rtl::Exception("Fonts cannot be found: fontconfig did not start");
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, style & fsBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, style & fsItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    // Both substitutions have to run before FcFontMatch, which expects a pattern already completed
    // by the configuration and the defaults.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    FontFile out;
    FcChar8* s = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &s) == FcResultMatch && s) {
        // The strings belong to match, so they are copied into out before the pattern is
        // destroyed.
        out.path = reinterpret_cast<const char*>(s);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
        if (FcPatternGetString(match, FC_FAMILY, 0, &s) == FcResultMatch) out.family = reinterpret_cast<const char*>(s);
        if (FcPatternGetString(match, FC_STYLE, 0, &s) == FcResultMatch) out.style = reinterpret_cast<const char*>(s);
    }
    if (match) FcPatternDestroy(match);
    if (out.path.empty())
        throw rtl::Exception("No font file found for \"" + name + "\" (family " + family +
                             "); install the Liberation fonts");
    return out;
}

namespace fonts {

namespace {

// Started on first use and kept for the whole run. It is never shut down, so faces released by
// static destructors at exit still have a live library. If starting throws, the next call tries
// again.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) throw rtl::Exception("FreeType could not be started");
        // Full hinting of the fonts' own instructions: stems on whole pixels, crisp at small sizes.
        FT_UInt v = TT_INTERPRETER_VERSION_35;
        FT_Property_Set(l, "truetype", "interpreter-version", &v);
        return l;
    }();
    return lib;
}

struct Glyph {
    bool loaded = false;
    FT_UInt index = 0;
    int left = 0, top = 0, w = 0, h = 0, advance = 0;
    std::vector<std::uint8_t> alpha;  // w * h coverage
};

struct Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

// One face at one size, with its metrics and a glyph slot for each byte value. The face is
// borrowed from OpenFace, and FT_Done_Face also frees the sizes made from it, so there is no
// destructor here.
struct FaceSize : SizedFont {
    FT_Face face = nullptr;
    FT_Size size = nullptr;
    bool kerning = false;
    int underlinePos = 1, underlineThick = 1;  // top row below the baseline, rows
    int strikePos = 3, strikeThick = 1;        // top row above the baseline, rows
    std::array<Glyph, 256> glyphs;

    // Renders a character on first request and answers from the cache afterwards.
    const Glyph& Get(unsigned char c) {
        Glyph& g = glyphs[c];
        if (g.loaded) return g;
        // Set before rendering, so a glyph that fails is not tried again; it stays blank with no
        // advance.
        g.loaded = true;
        if (c < 32) return g;  // control characters take no room
        // Several FaceSize objects can share one FT_Face, so this size has to be made current
        // before loading or another size's glyph would come out.
        FT_Activate_Size(size);
        g.index = FT_Get_Char_Index(face, c);
        if (FT_Load_Glyph(face, g.index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return g;
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return g;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // Advances are in 1/64 pixel and are rounded to whole pixels: 480 (7.5 pixels) gives 512
        // >> 6 = 8.
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.w = static_cast<int>(bm.width);
        g.h = static_cast<int>(bm.rows);
        g.alpha.resize(static_cast<std::size_t>(g.w) * g.h);
        for (int y = 0; y < g.h; ++y) {
            // A negative pitch means the bottom row comes first in memory, so rows are then read
            // from the end. Pitch may exceed the width, hence the copy of just w bytes per row.
            const unsigned char* src = bm.pitch >= 0 ? bm.buffer + y * bm.pitch
                                                     : bm.buffer + (g.h - 1 - y) * -bm.pitch;
            std::copy_n(src, g.w, &g.alpha[static_cast<std::size_t>(y) * g.w]);
        }
        return g;
    }
    // Index 0 stands for no previous glyph or a missing one and gets no kerning, so callers start
    // with prev at 0.
    int Kern(FT_UInt a, FT_UInt b) const {
        if (!kerning || a == 0 || b == 0) return 0;
        FT_Activate_Size(size);
        FT_Vector k{};
        if (FT_Get_Kerning(face, a, b, FT_KERNING_DEFAULT, &k) != 0) return 0;
        return static_cast<int>((k.x + 32) >> 6);
    }
};

// Scales font units to pixels, rounding up so that tall glyphs aren't cut: 1854 units at 13 pixels
// with an em of 2048 is 11.8, giving 12.
int CeilPx(FT_Long fontUnits, int px, int em) {
    const long long v = static_cast<long long>(fontUnits) * px;
    return static_cast<int>(v >= 0 ? (v + em - 1) / em : -((-v) / em));
}
// Rounds to the nearest pixel, halves away from zero. Negatives are handled apart because integer
// division truncates.
int RoundPx(FT_Long fontUnits, int px, int em) {
    const long long v = static_cast<long long>(fontUnits) * px;
    return static_cast<int>(v >= 0 ? (v + em / 2) / em : -((-v + em / 2) / em));
}

// Opens each file and face index once. If opening throws, the slot stays empty and a later call
// tries again.
Face& OpenFace(const FontFile& file) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces;
    auto& slot = faces[{file.path, file.index}];
    if (!slot) {
        auto f = std::make_unique<Face>();
        if (FT_New_Face(Library(), file.path.c_str(), file.index, &f->face) != 0)
            throw rtl::Exception("Font file cannot be read: " + file.path);
        slot = std::move(f);
    }
    return *slot;
}

std::unique_ptr<FaceSize> MakeSize(const TFont& font) {
    const FontFile file = ResolveFontFile(font.Name, font.Style & (fsBold | fsItalic));
    Face& face = OpenFace(file);
    auto fs = std::make_unique<FaceSize>();
    fs->face = face.face;
    if (FT_New_Size(face.face, &fs->size) != 0) throw rtl::Exception("Font size cannot be made: " + file.path);
    // FT_Set_Pixel_Sizes changes the face's current size, so the new one must be active first or
    // another cached size would be altered.
    FT_Activate_Size(fs->size);
    const int px = std::max(font.Height(), 1);
    FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(px));
    const FT_Face f = face.face;
    // The fallback avoids division by zero for faces that give no em size.
    const int em = f->units_per_EM ? f->units_per_EM : 2048;
    fs->ascent = CeilPx(f->ascender, px, em);
    // FreeType's descender is normally negative, below the baseline, so it is negated to a pixel
    // count.
    fs->descent = CeilPx(-f->descender, px, em);
    fs->kerning = FT_HAS_KERNING(f);
    fs->underlineThick = std::max(1, RoundPx(f->underline_thickness, px, em));
    // The font gives the middle of the line, so half the thickness is taken off to reach its top
    // row; at least 1 keeps it below the baseline.
    fs->underlinePos = std::max(1, RoundPx(-f->underline_position, px, em) - fs->underlineThick / 2);
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2))) {
        fs->strikeThick = std::max(1, RoundPx(os2->yStrikeoutSize, px, em));
        fs->strikePos = RoundPx(os2->yStrikeoutPosition, px, em) + fs->strikeThick / 2;
    } else {
        fs->strikePos = std::max(1, fs->ascent * 3 / 10);
    }
    return fs;
}

// Mixes colour c into n pixels by coverage. Adding 127 rounds the division: 255 at coverage 128
// over 0 gives 32767 / 255 = 128.
void BlendRow(std::uint32_t* d, const std::uint8_t* a, int n, std::uint32_t c) {
    const std::uint32_t cr = c >> 16 & 255, cg = c >> 8 & 255, cb = c & 255;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t al = a[i];
        if (al == 0) continue;
        if (al == 255) {
            d[i] = c;
            continue;
        }
        const std::uint32_t p = d[i], inv = 255 - al;
        const std::uint32_t r = (cr * al + (p >> 16 & 255) * inv + 127) / 255;
        const std::uint32_t g = (cg * al + (p >> 8 & 255) * inv + 127) / 255;
        const std::uint32_t b = (cb * al + (p & 255) * inv + 127) / 255;
        d[i] = r << 16 | g << 8 | b;
    }
}

void FillRows(Surface& s, const TRect& clip, int x0, int x1, int y0, int rows, std::uint32_t c) {
    const TRect r = TRect{x0, y0, x1, y0 + rows}.Intersect(clip);
    for (int y = r.Top; y < r.Bottom; ++y) std::fill_n(s.Row(y) + r.Left, r.Width(), c);
}

}  // namespace

// Returns the cached size for a font, making it on first use. Entries are never erased and are
// held by pointer, so returned references stay valid as the map grows.
const SizedFont& Lookup(const TFont& font) {
    struct Key {
        std::string name;
        std::uint32_t style;
        int height;
        bool operator<(const Key& o) const {
            if (height != o.height) return height < o.height;
            if (style != o.style) return style < o.style;
            return name < o.name;
        }
    };
    static std::map<Key, std::unique_ptr<FaceSize>> sizes;
    static const FaceSize* last = nullptr;
    static Key lastKey;
    // Underline and strike-out are left out of the key, so fonts differing only in those share
    // glyphs.
    const std::uint32_t style = font.Style & (fsBold | fsItalic);
    // Repeated calls with the same font skip the map search.
    if (last && lastKey.height == font.Height() && lastKey.style == style && lastKey.name == font.Name) return *last;
    Key key{font.Name, style, font.Height()};
    auto& slot = sizes[key];
    if (!slot) slot = MakeSize(font);
    last = slot.get();
    lastKey = std::move(key);
    return *last;
}

int TextWidth(const SizedFont& sf, const std::string& text) {
    // The cast down needs an object that came from Lookup. Constness is dropped because Get fills
    // the glyph cache while measuring.
    auto& f = const_cast<FaceSize&>(static_cast<const FaceSize&>(sf));
    int w = 0;
    FT_UInt prev = 0;
    for (char ch : text) {
        const Glyph& g = f.Get(static_cast<unsigned char>(ch));
        w += f.Kern(prev, g.index) + g.advance;
        prev = g.index;
    }
    return w;
}

// Walks the text with the same kerning and advances as TextWidth, so the pen ends exactly at the
// measured width.
void DrawText(Surface& s, const TRect& clipIn, int x, int y, const SizedFont& sf, const TFont& font,
              const std::string& text) {
    auto& f = const_cast<FaceSize&>(static_cast<const FaceSize&>(sf));
    // Ink stays inside the text's box (overhangs are cut), so a control that repaints that
    // box leaves nothing behind.
    const TRect clip = clipIn.Intersect(Bounds(x, y, TextWidth(sf, text), f.Height()));
    const std::uint32_t c = ColorToPixel(font.Color) & 0xFFFFFF;
    const int baseline = y + f.ascent;
    int pen = x;
    FT_UInt prev = 0;
    for (char ch : text) {
        const Glyph& g = f.Get(static_cast<unsigned char>(ch));
        pen += f.Kern(prev, g.index);
        prev = g.index;
        // Bearings place the bitmap relative to the pen and baseline; the rows and columns cut off
        // by clip are then skipped in the glyph's coverage as well.
        const TRect box = Bounds(pen + g.left, baseline - g.top, g.w, g.h);
        const TRect v = box.Intersect(clip);
        for (int row = v.Top; row < v.Bottom; ++row)
            BlendRow(s.Row(row) + v.Left,
                     &g.alpha[static_cast<std::size_t>(row - box.Top) * g.w + (v.Left - box.Left)], v.Width(), c);
        pen += g.advance;
    }
    // Lines run from the start to the final pen position and obey the same clip, so rows below the
    // text's box are not drawn.
    if (font.Style & fsUnderline) FillRows(s, clip, x, pen, baseline + f.underlinePos, f.underlineThick, c);
    if (font.Style & fsStrikeOut) FillRows(s, clip, x, pen, baseline - f.strikePos, f.strikeThick, c);
}

}  // namespace fonts
}  // namespace ui
