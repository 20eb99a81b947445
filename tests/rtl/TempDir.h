/*
 * Gives a test its own folder tree on disk: the constructor creates a uniquely named folder, the
 * helpers fill, list and read it by paths relative to its root, and the destructor deletes it.
 * Slurp differs in that it takes a full path, such as the one Put returns.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it afterwards.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace rtltest {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ironwake-rtl-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer
        // ending in a zero.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempDir() {
        // With an error code these calls report failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        // A test may have taken away the rights needed to empty the folder. This restores them for
        // the top folder alone; a test that locks a subfolder must unlock it itself.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

    // Writes a file (making its folders) and returns its full path.
    std::string Put(const std::string& rel, const std::string& content) const {
        std::string full = *this / rel;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the caller gets the path.
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }
    void MakeDir(const std::string& rel) const { std::filesystem::create_directories(*this / rel); }

    // Names in a folder of this tree, sorted.
    std::vector<std::string> List(const std::string& rel = {}) const {
        std::vector<std::string> names;
        // Looks at one level only, and directory order is unspecified, hence the sort.
        for (auto& e : std::filesystem::directory_iterator(rel.empty() ? path_ : *this / rel))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Binary mode keeps CR LF as it is. A missing file gives an empty string.
    static std::string Slurp(const std::string& full) {
        std::ifstream in(full, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
};

}  // namespace rtltest
