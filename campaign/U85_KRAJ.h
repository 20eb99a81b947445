#pragma once
// The end-of-mission screen: result, rank and scores over the nation's picture, the player's
// flag, both sides' loss tables and the medal of a victory; the name entry when the score
// enters its table; and the campaign's books (the next mission's Index, the won mission's
// slot) with the way out to the next mission or the main menu.
#include "state/GameState.h"
#include "ui/Application.h"
#include "ui/Graphics.h"

// Six medals of 70 x 100, masked: 0 major victory, 1 victory, 2 minor victory (United States,
// Great Britain); 3, 4, 5 the same for Germany and Japan. Loaded when a victory is painted,
// released when the screen is left.
extern ui::TImageList EndMedalImages;

// The scenario Index of the campaign's mission in slot (1..16), from SCENARIO.FLS (the last
// campaign record with that Index wins). 0 when there is no such mission, a slot past 16
// included; then CampaignState.Finished := 1.
Byte CampaignMissionId(Byte campaign, Byte slot);
// Books the won mission: the carried points, the campaign score and the slot CurrentMission
// (result, maximum score, score). A slot outside 1..16 is not written.
void RecordCampaignMission();
// Sets the message window's caption to the Name of scenario record recordNo (1..).
void ShowNextMissionName(Word recordNo);
// Cuts the six medals into EndMedalImages.
void LoadEndMedalImages();
// Both loss tables, the player's losses from x = left1 and the destroyed enemy units from
// x = left2: icons by picture row, the counts per cell, the red rules.
void DrawLossTables(ui::TCanvas& c, int left1, int left2);
// The common exit of both OK buttons: the resets, then the next campaign mission or the menu.
void LeaveEndScreen();
// What EndMission shows: the screen, modally; without it (no form) the states are reset as
// leaving it would.
void ShowEndOfMission();

class TF85_KRAJ : public ui::TForm {
public:
    ui::TLabel* lbTEXT = nullptr;
    ui::TLabel* lbRANK = nullptr;
    ui::TLabel* lbmisSCORE = nullptr;
    ui::TLabel* LBcamSCORE = nullptr;
    ui::TSpeedButton* SBtOK = nullptr;
    ui::TSpeedButton* SBttOK2 = nullptr;
    ui::TShape* SHenter = nullptr;
    ui::TLabel* LBenter = nullptr;
    ui::TEdit* edIME = nullptr;

    void FormActivate(ui::TObject* Sender);
    void FormPaint(ui::TObject* Sender);
    void SBtOKClick(ui::TObject* Sender);
    void SBttOK2Click(ui::TObject* Sender);
    void edIMEKeyPress(ui::TObject* Sender, char& Key);

    // Both loss tables at 1 and 400.
    void DrawLossTablesEnd();

    // Set on every activation, cleared when the name is entered: while clear only the
    // background picture is painted.
    bool EndScreenFullPaint = true;

protected:
    void DeclareMembers(ui::FormBinder& b) override;

private:
    bool activationFailed_ = false;
    // The activation's work: the labels by result, game type and nation.
    void FillLabels();
};

extern TF85_KRAJ* F85_KRAJ;
