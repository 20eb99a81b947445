// The order of the class library's files: drawing, the description reader, controls, forms,
// then the application loop and the dialogs. A file includes only headers of its own layer
// or a lower one, and no two modules include each other in a circle. The drawing files are
// one module (canvas, bitmaps, image lists and JPEG pictures are declared together and draw
// text with the fonts); every other file pair is a module of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The layer of each file of ui/ by its name (header and source share one); a new file must be
// placed here.
int LayerOf(const std::string& stem) {
    static const std::map<std::string, int> layers = {
        {"Graphics", 0}, {"GraphicsRaster", 0}, {"Fonts", 0}, {"Bitmap", 0}, {"ImageList", 0},
        {"Jpeg", 0},
        {"FormDesc", 1},
        {"Controls", 2}, {"Strings", 2}, {"Look", 2}, {"ScrollBar", 2}, {"Timer", 2},
        {"Labels", 2}, {"Shape", 2}, {"Buttons", 2}, {"Image", 2}, {"PaintBox", 2},
        {"CheckBoxes", 2}, {"Edit", 2}, {"Panels", 2}, {"ProgressBar", 2}, {"ListBox", 2},
        {"Memo", 2}, {"Grids", 2}, {"PageControl", 2}, {"StdCtrls", 2},
        {"Forms", 3},
        {"Application", 4}, {"Dialogs", 4},
    };
    auto it = layers.find(stem);
    return it == layers.end() ? -1 : it->second;
}

std::string ModuleOf(const std::string& stem) { return LayerOf(stem) == 0 ? "drawing" : stem; }

TEST(UiLayers, NoFileIncludesAHigherLayerAndNoFilesIncludeEachOtherInACircle) {
    const fs::path dir = fs::path(IRONWAKE_SOURCE_DIR) / "ui";
    const std::regex include(R"re(^\s*#\s*include\s+"ui/(\w+)\.h")re");
    std::map<std::string, std::set<std::string>> uses;  // by file stem
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        const std::string stem = entry.path().stem().string();
        SCOPED_TRACE(entry.path().filename().string());
        const int layer = LayerOf(stem);
        EXPECT_GE(layer, 0) << "not placed in a layer";
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, m, include)) continue;
            const std::string used = m[1];
            if (ModuleOf(used) != ModuleOf(stem)) uses[ModuleOf(stem)].insert(ModuleOf(used));
            EXPECT_LE(LayerOf(used), layer) << "includes ui/" << used << ".h of a higher layer";
        }
    }
    EXPECT_GT(files, 20);

    // Circles: a depth-first walk over the modules' uses.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& f) {
        state[f] = 1;
        path.push_back(f);
        for (const std::string& u : uses[f]) {
            if (state[u] == 1) {
                std::string circle;
                for (auto it = std::find(path.begin(), path.end(), u); it != path.end(); ++it) circle += *it + " -> ";
                ADD_FAILURE() << "include circle: " << circle << u;
            } else if (state[u] == 0) {
                visit(u);
            }
        }
        path.pop_back();
        state[f] = 2;
    };
    for (const auto& [f, u] : uses)
        if (state[f] == 0) visit(f);
}

}  // namespace
