// The battle screen's map view input: orders given with the mouse on the tactical view.
#include "battle/ContactsFire.h"
#include "battle/Radar.h"
#include "battle/Terrain.h"
#include "battle/U1_GLAVNI.h"
#include "battle/UnitMoves.h"

void TForm1::EKRMouseDown(ui::TObject*, ui::TMouseButton Button, ui::TShiftState, int X, int Y) {
    if (sbtSTR->Caption() == "TAC") return;
    if (Button != ui::mbRight || AirDeployMode) return;
    const Integer x = PixelToCell(X, TileSize) + ViewX, y = PixelToCell(Y, TileSize) + ViewY;
    if (x < 1 || x > MapWidth || y < 1 || y > MapHeight) return;
    if (!IsPlayerUnit(GMARKobj)) return;

    // A move order while the unit waits for its shots would start a second action inside the
    // first: only normal orders move.
    DecodeCell(x, y);
    const Word w = GM[x][y];
    const bool hiddenEnemyOrFree = w < EnemyUnitBase || Units[w].VID == 0;
    if (CommandMode == 1 && CellInfo.RangeMark == 1 && hiddenEnemyOrFree) {
        Units[GMARKobj].X2 = static_cast<Byte>(x);
        Units[GMARKobj].Y2 = static_cast<Byte>(y);
        ExecuteUnitMove(GMARKobj);
    }

    const Word c = GM[x][y];
    const bool opponent = c > EnemyUnitBase || (c > PlayerUnitBase + 90 && c < PlayerUnitBase + 100);
    if (opponent && Units[c].VID == 1 && CommandMode == 2 && CanSee(GMARKobj, c)) {
        FireShot(GMARKobj, c);
        CommandMode = 1;
        btHQ->SetEnabled(true);
    }
}
