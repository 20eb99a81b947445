#pragma once
// The message window: a small modal page chosen by MessageCode (turn summary, air deployment,
// ports changing hands, purchase warnings, the next campaign mission, the about page). Any
// click or key closes it.
#include <string>

#include "state/GameState.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

// The address the about page's link opens: a setting. Without a real address (empty, as
// built) the about page offers no link.
inline std::string HomePageAddress;

class TF70_PORUKA : public ui::TForm {
public:
    ui::TLabel* LB1 = nullptr;
    ui::TImage* IMzastava = nullptr;  // the national flag
    ui::TLabel* LB2 = nullptr;
    ui::TLabel* LB3 = nullptr;
    ui::TLabel* LB4 = nullptr;
    ui::TLabel* lb5 = nullptr;
    ui::TButton* BTsave = nullptr;
    ui::TSaveDialog* DLsave = nullptr;

    void FormActivate(ui::TObject* Sender);
    void FormPaint(ui::TObject* Sender);
    void FormClick(ui::TObject* Sender);
    void FormKeyDown(ui::TObject* Sender, ui::WORD& Key, ui::TShiftState Shift);
    void IMzastavaClick(ui::TObject* Sender);
    void LB1Click(ui::TObject* Sender);
    void LB2Click(ui::TObject* Sender);
    void LB3Click(ui::TObject* Sender);
    void LB4Click(ui::TObject* Sender);
    void BTsaveClick(ui::TObject* Sender);

    // Page fillers by code: 1; 51..100; 101..160; 251..255.
    void ShowTurnSummary();
    void ShowInformation();
    void ShowPortEvent();
    void ShowPurchaseWarning();

protected:
    void DeclareMembers(ui::FormBinder& b) override;

private:
    // Hides and closes the window, then repaints the battle screen's map view.
    void CloseMessage();
    // The about page with a home-page address to open.
    bool AboutLink() const;
};

extern TF70_PORUKA* F70_PORUKA;

// The air deployment stopped with planes still waiting: no clear land is left near a friendly
// port for any of them. An air page like 51, 52 and 54.
inline constexpr Byte AirDeployNoLandCode = 56;

// The saved-game writer SAVE GAME calls (the campaign's SaveGame, bound by app/); it asks for
// a file through DLsave and writes it, and throws when the save fails. Unbound, nothing can be
// saved: the turn summary offers no SAVE GAME, so the window never reports a save that did not
// happen.
extern void (*SaveGameHook)();

// The background picture of a page, under GameDir: "\BMP\MENI\" + AVIO, LUKAPC, LUKA or PORUKA.JPG.
std::string MessageBackground(Byte code);
