#pragma once
// The texts of a mission's objectives and purchase restriction, which the side screen, the
// introduction and the purchase screen all show.
#include <array>
#include <string>

#include "state/GameState.h"

// The text of objective n (1 or 2) of Objectives; empty for no objective.
std::string ObjectiveText(Byte n);
// The two lines of the purchase restriction with the given code; in a FREE HUNT scenario the
// second line says that no major victory can be won there.
std::array<std::string, 2> RestrictionTexts(Byte code);
