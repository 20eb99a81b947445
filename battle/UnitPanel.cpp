#include "battle/UnitPanel.h"

// The card itself is not drawn yet: the panel's bitmaps and layout come with the rest of the
// battle screen. Callers already call these at the moments the card changes.
void ShowUnitInfo(Word, Boolean) {}
void DrawUnitStatRowDirect(Word, Byte) {}
