/*
 * Loads the three bitmaps from the game folder on each call and draws the background first, so
 * that the emblem and logo lie on top.
 */
#include "campaign/TitlePictures.h"

#include "state/GameState.h"

void DrawTitlePictures(ui::TCanvas& c, const std::string& background) {
    ui::TPicture back;
    ui::TBitmap emblem, logo;
    back.LoadFromFile(GameDir + background);
    emblem.LoadFromFile(GameDir + "\\BMP\\MENI\\ZNAK.BMP");
    logo.LoadFromFile(GameDir + "\\BMP\\MENI\\LOGO.BMP");
    emblem.Transparent = true;
    logo.Transparent = true;
    c.Draw(0, 0, *back.Graphic());
    c.Draw(580, 85, emblem);
    c.Draw(607, 215, logo);
}
