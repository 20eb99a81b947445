#pragma once
// The include rules of the source tree, checked from the files' own #include lines:
// - a file includes only from its own folder and the folders below it
//   (rtl < sys < ui < state < battle < campaign < app; tools/ and bench/ beside app/);
// - the tools' headers take from state/ only the basic types (state/Types.h);
// - only rtl/, sys/ and ui/ include the SDL, FreeType, fontconfig and libjpeg headers;
// - no modules include each other in a circle (a header and the source of the same name are
//   one module); inside ui/ the class library's own order test checks the files.
// tests/ may include anything; a folder of C++ files that the rules do not name is a fault.
#include <filesystem>
#include <string>
#include <vector>

namespace layout {

struct IncludeReport {
    int files = 0;                      // C++ files read
    int includes = 0;                   // project includes among them
    std::vector<std::string> problems;  // sorted: "battle/A.cpp:3: includes campaign/B.h: ..."
};

IncludeReport CheckIncludes(const std::filesystem::path& root);

}  // namespace layout
