#pragma once
// The mission introduction: the briefing before a battle, which the player can reopen during
// it. Its first showing for a new mission sets the mission up; it shows the objectives with
// their victory levels, the turn, the purchase restrictions, the points, the difficulty and,
// in a campaign, the campaign score and a medal for each mission played.
#include <array>
#include <string>

#include "campaign/MissionTexts.h"  // ObjectiveText, RestrictionTexts
#include "state/GameState.h"
#include "ui/Application.h"
#include "ui/Image.h"
#include "ui/Panels.h"
#include "ui/StdCtrls.h"

// Top-left corner of the medal strip.
extern const Byte CampaignStripLeft;
extern const Byte CampaignStripTop;

class TF08_UVOD : public ui::TForm {
public:
    TF08_UVOD();

    ui::TLabel* LbIMEkamp = nullptr;
    ui::TImage* IMzastava = nullptr;
    ui::TLabel* LBtxSCEN = nullptr;
    ui::TLabel* LbIMEsc = nullptr;
    ui::TLabel* LBtextOBJ1 = nullptr;
    ui::TLabel* LBtextOBJ2 = nullptr;
    ui::TLabel* lbCILJ1 = nullptr;
    ui::TLabel* lbCILJ2 = nullptr;
    ui::TLabel* Label1 = nullptr;
    ui::TLabel* Label2 = nullptr;
    ui::TLabel* Label3 = nullptr;
    ui::TLabel* lbT1 = nullptr;
    ui::TLabel* lbT2 = nullptr;
    ui::TLabel* lbT3 = nullptr;
    ui::TLabel* lbTXrest = nullptr;
    ui::TLabel* lbREST1 = nullptr;
    ui::TLabel* lbREST2 = nullptr;
    ui::TLabel* Label20 = nullptr;
    ui::TLabel* lbPP = nullptr;
    ui::TLabel* LBLEVtext = nullptr;
    ui::TLabel* lbLEV = nullptr;
    ui::TLabel* lbKSC = nullptr;
    ui::TLabel* LBvreme = nullptr;
    ui::TSpeedButton* SBTproduct = nullptr;
    ui::TSpeedButton* sbtTUTOR = nullptr;
    ui::TSpeedButton* SBTok = nullptr;
    ui::TSpeedButton* SBTback = nullptr;
    ui::TPanel* pnHELP = nullptr;
    ui::TLabel* Label19 = nullptr;

    void FormActivate(ui::TObject* Sender);
    void FormPaint(ui::TObject* Sender);
    void SBTokClick(ui::TObject* Sender);
    void SBTproductClick(ui::TObject* Sender);
    void sbtTUTORClick(ui::TObject* Sender);
    void Label19Click(ui::TObject* Sender);

    void FillIntroLabels();
    void DrawCampaignResults();
    void LoadIntroMedalImages();
    // The first showing's set-up of a new mission; false when a step failed (it can then be
    // tried again, and no half-built battle is left).
    bool SetUpMission();

protected:
    void DeclareMembers(ui::FormBinder& b) override;

private:
    ui::TImageList medals_;
    bool setUpFailed_ = false;  // this showing's set-up failed: its error box must not repeat it
};

extern TF08_UVOD* F08_UVOD;
