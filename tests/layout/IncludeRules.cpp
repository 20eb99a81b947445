/*
 * Walks the C++ files below a source root and reports includes that break the order of the
 * folders, along with circles between modules. CheckIncludes first gathers the files, then matches
 * their lines against three include patterns and holds each one against the rule of the including
 * folder. The project includes it could resolve become a graph in which a header and its source
 * are one node, and a depth-first walk looks for circles there. Each stage adds its faults as text
 * to one list, which is sorted at the end.
 */
#include "tests/layout/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace layout {

namespace fs = std::filesystem;

namespace {

// What the files of each top folder may include besides their own folder, lowest first.
struct FolderRule {
    std::string folder;
    // The folder itself is not listed: the check lets a file include from its own folder before it
    // looks here.
    std::set<std::string> mayInclude;
    bool platformHeaders;  // SDL, FreeType, fontconfig, libjpeg
};

const std::vector<FolderRule>& Rules() {
    static const std::vector<FolderRule> rules = {
        {"rtl", {}, true},
        {"sys", {"rtl"}, true},
        {"ui", {"rtl", "sys"}, true},
        {"state", {"rtl", "sys", "ui"}, false},
        {"battle", {"rtl", "sys", "ui", "state"}, false},
        {"campaign", {"rtl", "sys", "ui", "state", "battle"}, false},
        {"app", {"rtl", "sys", "ui", "state", "battle", "campaign"}, false},
        // The build-time generators use the game's own rules (map files, the unit classes,
        // the scenario table) but never the program entry.
        {"tools", {"rtl", "sys", "ui", "state", "battle", "campaign"}, false},
        // The benchmarks also take the tests' support headers that need no test framework.
        {"bench", {"rtl", "sys", "ui", "state", "battle", "campaign", "app", "tests"}, false},
    };
    return rules;
}

// Null means that no rule places the folder. The pointer stays valid because the table is a
// constant static.
const FolderRule* RuleOf(const std::string& folder) {
    for (const FolderRule& r : Rules())
        if (r.folder == folder) return &r;
    return nullptr;
}

// Folders that hold no code of the program, or code that may include anything.
bool Skipped(const fs::path& dir) {
    // A name that merely begins with build counts, so build-debug is skipped; the CMakeCache.txt
    // test catches build trees under other names. Only top folders are asked about, so a folder
    // named tests deeper down is still read.
    const std::string name = dir.filename().string();
    return name.empty() || name[0] == '.' || name == "tests" || name.rfind("build", 0) == 0 ||
           fs::exists(dir / "CMakeCache.txt");
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

std::string FirstComponent(const std::string& path) { return path.substr(0, path.find('/')); }

// folder/Stem for folder/Stem.h and folder/Stem.cpp alike.
std::string ModuleOf(const std::string& path) {
    const fs::path p(path);
    return (p.parent_path() / p.stem()).generic_string();
}

struct Include {
    std::string from;  // file, relative to the root
    int line = 0;
    std::string to;    // project file, relative to the root
};

}  // namespace

IncludeReport CheckIncludes(const fs::path& root) {
    IncludeReport report;
    // Anchored at the line start, so an include behind // does not match, while spaces around the
    // # are allowed.
    const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const std::regex angled(R"re(^\s*#\s*include\s*<([^>]+)>)re");
    // Takes an include whose operand is a bare macro name, such as FT_FREETYPE_H. A quote or angle
    // bracket cannot start the name, so a line fits at most one of the three patterns.
    const std::regex macro(R"re(^\s*#\s*include\s+([A-Za-z_]\w*))re");
    const std::regex platform(
        R"re(^(SDL2?/|SDL[._]|ft2build\.h|freetype2?/|fontconfig/|jpeglib\.h|jerror\.h|jconfig\.h|jmorecfg\.h|turbojpeg\.h))re");

    std::vector<fs::path> files;
    for (const auto& top : fs::directory_iterator(root)) {
        if (!top.is_directory()) {
            if (IsSource(top.path()))
                report.problems.push_back(top.path().filename().string() + ": C++ file outside every folder");
            continue;
        }
        if (Skipped(top.path())) continue;
        std::vector<fs::path> here;
        for (auto it = fs::recursive_directory_iterator(top.path()); it != fs::recursive_directory_iterator(); ++it)
            if (it->is_regular_file() && IsSource(it->path())) here.push_back(it->path());
        // Reported once for the folder; its files are still counted, but the reading loop passes
        // over them for want of a rule.
        if (!here.empty() && RuleOf(top.path().filename().string()) == nullptr)
            report.problems.push_back(top.path().filename().string() +
                                      "/: a folder of C++ files that the include rules do not place");
        files.insert(files.end(), here.begin(), here.end());
    }
    std::sort(files.begin(), files.end());

    std::vector<Include> includes;
    for (const fs::path& file : files) {
        ++report.files;
        const std::string rel = fs::relative(file, root).generic_string();
        const std::string folder = FirstComponent(rel);
        const FolderRule* rule = RuleOf(folder);
        if (rule == nullptr) continue;
        std::ifstream in(file);
        std::string text;
        std::smatch m;
        for (int line = 1; std::getline(in, text); ++line) {
            const std::string where = rel + ":" + std::to_string(line) + ": ";
            if (std::regex_search(text, m, angled)) {
                const std::string header = m[1];
                if (!rule->platformHeaders && std::regex_search(header, platform))
                    report.problems.push_back(where + "includes <" + header +
                                              ">: only rtl/, sys/ and ui/ use the platform libraries");
                continue;
            }
            if (std::regex_search(text, m, macro)) {
                const std::string name = m[1];
                if (!rule->platformHeaders && name.rfind("FT_", 0) == 0)
                    report.problems.push_back(where + "includes " + name +
                                              ": only rtl/, sys/ and ui/ use the platform libraries");
                continue;
            }
            if (!std::regex_search(text, m, quoted)) continue;
            std::string target = m[1];
            // The root is tried first, then the including file's folder: Local.h named in
            // bench/ViewsBench.cpp becomes bench/Local.h. A target found in neither place stays
            // out of the count and the graph.
            if (!fs::exists(root / target)) {
                // A path from the including file's folder.
                const fs::path local = file.parent_path() / target;
                if (!fs::exists(local)) continue;
                target = fs::relative(local, root).generic_string();
            }
            ++report.includes;
            // Recorded before the folder check, so a forbidden include can also turn up as part of
            // a circle.
            includes.push_back({rel, line, target});
            const std::string to = FirstComponent(target);
            if (to != folder && rule->mayInclude.count(to) == 0)
                report.problems.push_back(where + "includes " + target + ": " + folder + "/ may not include " +
                                          to + "/");
            else if (folder == "tools" && fs::path(rel).extension() == ".h" && to == "state" &&
                     target != "state/Types.h")
                report.problems.push_back(where + "includes " + target +
                                          ": a tools header takes from state/ only state/Types.h");
        }
    }

    // Circles between modules: a walk over the modules' uses that reports each back edge.
    std::map<std::string, std::set<std::string>> uses;
    for (const Include& i : includes) {
        const std::string a = ModuleOf(i.from), b = ModuleOf(i.to);
        // Without this a source that includes its own header would be a circle of one.
        if (a == b) continue;
        if (FirstComponent(a) == "ui" && FirstComponent(b) == "ui") continue;  // the class library's own test
        uses[a].insert(b);
    }
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::set<std::set<std::string>> reported;
    std::function<void(const std::string&)> visit = [&](const std::string& module) {
        state[module] = 1;
        path.push_back(module);
        // Looking up a module that includes nothing inserts an empty set. Insertion into a
        // std::map keeps iterators and references valid, which this loop and the one that starts
        // the walks rely on.
        for (const std::string& used : uses[module]) {
            // State 1 means the module is still on the path, so the find cannot miss. With A, B, C
            // on the path and C using A, the circle runs from A to the end; modules that merely
            // led to A are left out.
            if (state[used] == 1) {
                const auto start = std::find(path.begin(), path.end(), used);
                const std::set<std::string> members(start, path.end());
                // Compared as a set, so circles over the same members are reported once, wherever
                // they begin.
                if (!reported.insert(members).second) continue;
                std::string circle;
                for (auto it = start; it != path.end(); ++it) circle += *it + " -> ";
                report.problems.push_back("include circle: " + circle + used);
            } else if (state[used] == 0) {
                visit(used);
            }
        }
        path.pop_back();
        state[module] = 2;
    };
    for (const auto& [module, used] : uses)
        if (state[module] == 0) visit(module);
    std::sort(report.problems.begin(), report.problems.end());
    return report;
}

}  // namespace layout
