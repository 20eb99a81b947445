#pragma once
// The mission picture: a full-screen illustration shown once before the first turn of every
// mission, chosen by the scenario; a click anywhere closes it.
#include <string>

#include "state/GameState.h"
#include "ui/Application.h"
#include "ui/StdCtrls.h"

class TF_JPG : public ui::TForm {
public:
    ui::TLabel* Label1 = nullptr;
    ui::TLabel* Label2 = nullptr;

    void FormActivate(ui::TObject* Sender);
    void FormPaint(ui::TObject* Sender);
    void FormClick(ui::TObject* Sender);
    void JPEGImage1Click(ui::TObject* Sender);

protected:
    void DeclareMembers(ui::FormBinder& b) override;
};

extern TF_JPG* F_JPG;

// The four-character code of the scenario's picture "\BMP\1\<code>.JPG"; "U110" for every
// scenario without a picture of its own.
std::string MissionPictureCode(Byte scenario);
