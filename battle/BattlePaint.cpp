// The battle screen's paint: the small map, the unit strip, the unit panel or the air
// deployment list, the picture strip, the view, and the production points.
#include <string>

#include "battle/AirDeploy.h"
#include "battle/CellDrawing.h"
#include "battle/MapViews.h"
#include "battle/U1_GLAVNI.h"
#include "battle/UnitPanel.h"
#include "state/UnitClasses.h"

void TForm1::FormPaint(ui::TObject*) {
    // A hidden or closed battle screen has nothing to show.
    if (!Visible()) return;
    RedrawMinimap();
    DrawUnitStrip();
    if (!AirDeployMode) {
        ShowUnitInfo(GMARKobj, true);
        EKR->Canvas().Pen.Mode = ui::TPenMode::pmNotXor;
        EKR->Canvas().Brush.Style = ui::TBrushStyle::bsClear;
        BandActive = false;  // a repaint ends any rubber band
    } else {
        ShowAirDeployPanel();
    }
    IMAGEpaneL->SetBounds(0, Panel1->Height() - 39, 200, 39);
    {
        // Read once; a missing file fails every paint until it is there.
        static ui::TBitmap strip;
        static std::string stripPath;
        const std::string path = GameDir + "\\BMP\\MENI\\MALIbrod.BMP";
        if (stripPath != path) {
            stripPath.clear();
            strip.LoadFromFile(path);
            stripPath = path;
        }
        IMAGEpaneL->Canvas().Draw(0, 0, strip);
    }
    if (sbtSTR->Caption() == "STR") RedrawMapView();
    else RedrawOverview();
    if (DiagonalCornersPending) {
        auto corners = [](Word first, Integer count) {
            for (Word n = first; n < first + count; ++n) {
                const TUnitRec& u = Units[n];
                if (IsTwoCellClass(u.TIP) && u.Alive == 1 && (u.Heading == 1 || u.Heading == 3 || u.Heading == 5 || u.Heading == 7))
                    UpdateDiagonalCorners(n, false);
            }
        };
        corners(PlayerUnitBase + 1, PlayerUnitCount);
        corners(EnemyUnitBase + 1, EnemyUnitCount);
        DiagonalCornersPending = false;
    }
    LBpare->SetCaption("PP: " + std::to_string(ProductionPoints));
}

