#pragma once
// PNG writing for looking at screens (tests and tools); works with either backend.
#include <cstdint>
#include <string>

namespace sys {
// Pixels 0x00RRGGBB, row-major, stride w. True on success.
bool SavePixelsPng(const std::string& path, const std::uint32_t* px, int w, int h);
bool SaveScreenPng(const std::string& path);
}  // namespace sys
