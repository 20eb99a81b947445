#pragma once
// The basic types of the game's records and files, on their own so that the build tools can
// use them without the game state.
#include <cstdint>

using Byte = std::uint8_t;
using ShortInt = std::int8_t;
using Word = std::uint16_t;
using Integer = std::int32_t;
using Boolean = bool;  // one byte, 0 or 1, in every file
using Char = char;
