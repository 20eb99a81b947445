#pragma once
// The one place that turns game paths into file-system paths.
// A game path is GameDir + a literal such as "\BAZE\TAKT.TXT": '\' becomes '/', and each
// component that does not exist as spelled is matched without regard to case.
#include <string>

namespace rtl {

// The file-system path for a game path. Components that exist in another case are
// replaced by the spelling on disk; components that do not exist at all (a file about to
// be created) are kept as given. Nothing is cut.
std::string ResolvePath(const std::string& gamePath);

// The process's current directory, whole (no length limit).
std::string CurrentDirectory();

// Lower-cases only the file-name part of a path (after the last '/' or '\').
std::string LowerFileName(const std::string& path);

}  // namespace rtl
