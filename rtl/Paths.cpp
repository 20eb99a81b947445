#include "rtl/Paths.h"

#include <filesystem>
#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace rtl {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

bool EntryExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The entry of `dir` spelled like `name` in another case; the lexicographically first
// when several match, empty when none does (or the folder cannot be listed).
std::string FindIgnoringCase(const std::string& dir, const std::string& name) {
    std::string best;
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? std::string(".") : dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (SameIgnoringCase(entry, name) && (best.empty() || entry < best)) best = entry;
    }
    return best;
}

}  // namespace

std::string ResolvePath(const std::string& gamePath) {
    // Separators: '\' as '/', repeated ones collapsed.
    std::string path;
    path.reserve(gamePath.size());
    for (char c : gamePath) {
        if (c == '\\') c = '/';
        if (c == '/' && !path.empty() && path.back() == '/') continue;
        path += c;
    }

    std::string out;
    std::size_t pos = 0;
    if (!path.empty() && path[0] == '/') {
        out = "/";
        pos = 1;
    }
    while (pos < path.size()) {
        std::size_t slash = path.find('/', pos);
        std::string comp = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        std::string spelled = out + comp;
        if (!EntryExists(spelled)) {
            std::string found = FindIgnoringCase(out, comp);
            // Nothing on disk: the rest is kept as given (a file or folder still to be made).
            if (found.empty()) return out + path.substr(pos);
            comp = found;
        }
        out += comp;
        if (slash == std::string::npos) break;
        out += '/';
        pos = slash + 1;
    }
    return out;
}

std::string CurrentDirectory() {
    std::string buf(256, '\0');
    for (;;) {
        if (getcwd(buf.data(), buf.size())) return std::string(buf.c_str());
        if (errno != ERANGE) return ".";
        buf.resize(buf.size() * 2);
    }
}

std::string LowerFileName(const std::string& path) {
    std::string out = path;
    std::size_t sep = out.find_last_of("/\\");
    for (std::size_t i = (sep == std::string::npos ? 0 : sep + 1); i < out.size(); ++i) out[i] = LowerAscii(out[i]);
    return out;
}

}  // namespace rtl
