#pragma once
// Fonts of the class library: the game's font names mapped to fontconfig families, FreeType
// faces and glyphs cached per face, size and character, and text drawn onto surfaces.
#include <cstdint>
#include <string>
#include "ui/Graphics.h"

namespace ui {

// The font file fontconfig chose for a font name and style.
struct FontFile {
    std::string path;
    int index = 0;       // face index within the file
    std::string family;  // as fontconfig names it, e.g. "Liberation Sans"
    std::string style;   // e.g. "Bold Italic"
};

// The family a font name of the game maps to: "Arial", "MS Sans Serif", "Small Fonts" and
// unknown names -> "Liberation Sans"; "Courier New", "CURIER NEW" -> "Liberation Mono";
// "Times New Roman" -> "Liberation Serif". Names compare without regard to case.
std::string FontFamilyFor(const std::string& name);
// The face for a name and TFontStyle bits (bold and italic choose the face; underline and
// strike-out are drawn as lines). Throws rtl::Exception when fontconfig finds no file.
FontFile ResolveFontFile(const std::string& name, std::uint32_t style);

namespace fonts {

// A face at one pixel size; the rest lives in Fonts.cpp.
struct SizedFont {
    int ascent = 0;   // pixels above the baseline
    int descent = 0;  // pixels below it
    int Height() const { return ascent + descent; }
};

const SizedFont& Lookup(const TFont& font);
// Sum of the advances with kerning.
int TextWidth(const SizedFont& f, const std::string& text);
// Draws text with the top of its cell at surface (x, y), blended in the font colour, with
// underline and strike-out as the font's style asks; nothing outside clip or the text's box
// (TextWidth x Height from (x, y)) changes.
void DrawText(Surface& s, const TRect& clip, int x, int y, const SizedFont& f, const TFont& font,
              const std::string& text);

}  // namespace fonts
}  // namespace ui
