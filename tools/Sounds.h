#pragma once
// The game's sound effects, synthesised at build time.
#include <string>

// Writes every wave file of <gameDir>/EFF/ (16-bit PCM, mono, 22050 Hz): the move engines by
// category, the gunfire of each weapon, the sinking and the button click. The same build
// always writes the same bytes.
void GenerateSounds(const std::string& gameDir);
