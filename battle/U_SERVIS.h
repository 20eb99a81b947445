#pragma once
// The service view: a developer's window that lists the game state as text in four lists,
// rebuilt from the state at every paint. The battle screen's INFO button opens it; that button
// is hidden while GFINALE is set, so players never reach it. It changes no game state.
#include <string>
#include <vector>

#include "ui/Application.h"

class TFservis : public ui::TForm {
public:
    ui::TListBox* LB = nullptr;   // game state and computer groups
    ui::TListBox* LB2 = nullptr;  // the player's units and the radar lists
    ui::TListBox* LB3 = nullptr;  // the computer's units
    ui::TListBox* LB4 = nullptr;  // the computer's zones

    void FormPaint(ui::TObject* Sender);

protected:
    void DeclareMembers(ui::FormBinder& b) override;
};

extern TFservis* Fservis;

// The lines of the four lists for the state as it stands.
struct TServiceLines {
    std::vector<std::string> LB, LB2, LB3, LB4;
};
TServiceLines ServiceLines();
