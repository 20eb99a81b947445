#pragma once
// The unit panel of the battle screen (ISPIS): the card of the selected own unit in its upper
// part, the card of a visible enemy from y 130, or the members of a selected group. A card is
// composed in UnitPanelBitmap and drawn in one piece.
#include "state/GameState.h"

namespace ui { class TCanvas; }

// Shows (full) the card of unit, or clears its half of the panel (an own unit the whole panel,
// a computer unit the part from y 130; a cleared enemy half brings a group's list back). A
// number that names no unit (0: nothing selected) clears the panel.
void ShowUnitInfo(Word unit, Boolean full);
// Lists the first ten members of GroupList: code, name, pictures and three small bars.
void ShowGroupList();
// Redraws one bar row of a unit's card at once after a shot: 1 fire, 2 armour.
void DrawUnitStatRowDirect(Word unit, Byte row);
// Draws bar row 1 FIRE, 2 ARMOR, 3 SPEED or 4 SONAR of unit's card on c, the card's top at top.
void DrawUnitStatRow(ui::TCanvas& c, Word unit, Byte row, int top);
// Frame of the class's side view in SideViews; NoSideView for the classes that have none.
constexpr Byte NoSideView = 255;
Byte ClassSideView(Byte cls);

// Top of a computer unit's card on the panel.
inline constexpr int EnemyCardTop = 130;
