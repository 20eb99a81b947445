#pragma once
// Helpers of the graphics tests: pixel pictures as text, changed-pixel sets, a temp folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "ui/Graphics.h"

namespace gfxtest {

using Pixel = std::pair<int, int>;  // (x, y)

// A background where every pixel differs from its neighbours, so any change shows.
inline void Noise(ui::Surface& s) {
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            s.Row(y)[x] = (static_cast<std::uint32_t>(x * 73 + y * 151) * 2654435761u >> 8) & 0xFFFFFF;
}

// Pixels where two surfaces of one size differ.
inline std::set<Pixel> Changed(const ui::Surface& a, const ui::Surface& b) {
    std::set<Pixel> out;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Row(y)[x] != b.Row(y)[x]) out.insert({x, y});
    return out;
}

// A picture of a surface, one character per pixel from a legend of (pixel, character);
// pixels not in the legend show as '?'.
inline std::string Picture(const ui::Surface& s, const std::vector<std::pair<std::uint32_t, char>>& legend) {
    std::string out;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            char c = '?';
            for (const auto& [px, ch] : legend)
                if (s.Row(y)[x] == px) c = ch;
            out += c;
        }
        out += '\n';
    }
    return out;
}

// A fresh folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ironwake-gfx-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace gfxtest
