#pragma once
// The generator's products: each writes one group of files into the game folder.
#include <string>

#include "ui/Graphics.h"

namespace gen {

// The game folder being assembled.
class GameFolder {
public:
    explicit GameFolder(std::string root) : root_(std::move(root)) {}
    const std::string& Root() const { return root_; }
    // The file-system path of a game path such as "\BMP\MENI\uvod.bmp" (resolved without
    // regard to case), with its folders created.
    std::string Prepare(const std::string& gamePath) const;
    void SaveBitmap(const std::string& gamePath, const ui::TBitmap& bitmap) const;
    void SaveJpeg(const std::string& gamePath, const ui::Surface& pixels, int quality = 88) const;

private:
    std::string root_;
};

struct Product {
    const char* name;
    void (*make)(const GameFolder& out);
};

// The main menu's background, emblem and logo (\BMP\MENI\).
void MakeMenuPictures(const GameFolder& out);
// Unit pictures of both sides and the corner pieces of diagonal two-cell ships (\BMP\).
void MakeUnitPictures(const GameFolder& out);
// Class badges, side views, flags, damage marks, medals, insignia, panel patterns (\BMP\).
void MakeMarksAndFlags(const GameFolder& out);
// Sea shades, map symbols, land pieces and fills, coast textures, explosions (\BMP\).
void MakeMapTiles(const GameFolder& out);
// Screen backgrounds and pictures (\BMP\MENI\).
void MakeScreenPictures(const GameFolder& out);
// Mission pictures and the message window's pictures (\BMP\1\ and others).
void MakeMissionPictures(const GameFolder& out);

}  // namespace gen
