#pragma once
// The picture of the title screens (the main menu and the loading screen).
#include <string>
#include "ui/Graphics.h"

// A background (BMP or JPEG) at (0, 0), then the emblem and the logo drawn transparent at
// (580, 85) and (607, 215). A missing file raises its file error.
void DrawTitlePictures(ui::TCanvas& c, const std::string& background);
