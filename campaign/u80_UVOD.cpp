/*
 * Runs the briefing shown around a battle. Each activation picks one of four paths from the shared
 * LoadedIntroPending, GVREME and MissionSetUpDone: a loaded game, a battle under way, a new
 * mission to set up, or a return from the purchase screen. Set-up reads the scenario, then in a
 * campaign the map, fills the labels, and creates forces and port guns last. The OK button leads
 * on to the battle form and repeats a set-up that has not succeeded. Painting reads its pictures
 * from disk each time.
 */
#include "campaign/u80_UVOD.h"

#include <string>

#include "battle/MapFiles.h"
#include "battle/PortArtillery.h"
#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "campaign/MissionSetUp.h"
#include "campaign/U05_KUPI.h"
#include "campaign/U44_JPG.h"
#include "campaign/U_TUTOR.h"
#include "state/UnitClasses.h"

TF08_UVOD* F08_UVOD = nullptr;

namespace {
// The purchase screen's FINISH comes back here.
[[maybe_unused]] const bool kBoundToPurchase = (ShowIntroductionHook = [] {
    if (F08_UVOD != nullptr) F08_UVOD->Show();
}, true);
}  // namespace

const Byte CampaignStripLeft = 37;
const Byte CampaignStripTop = 160;

TF08_UVOD::TF08_UVOD() {
    // Each new showing gets one fresh attempt at a failed set-up.
    OnHide = [this](ui::TObject*) { setUpFailed_ = false; };
}

void TF08_UVOD::DeclareMembers(ui::FormBinder& b) {
    b.Component("LbIMEkamp", LbIMEkamp);
    b.Component("IMzastava", IMzastava);
    b.Component("LBtxSCEN", LBtxSCEN);
    b.Component("LbIMEsc", LbIMEsc);
    b.Component("LBtextOBJ1", LBtextOBJ1);
    b.Component("LBtextOBJ2", LBtextOBJ2);
    b.Component("lbCILJ1", lbCILJ1);
    b.Component("lbCILJ2", lbCILJ2);
    b.Component("Label1", Label1);
    b.Component("Label2", Label2);
    b.Component("Label3", Label3);
    b.Component("lbT1", lbT1);
    b.Component("lbT2", lbT2);
    b.Component("lbT3", lbT3);
    b.Component("lbTXrest", lbTXrest);
    b.Component("lbREST1", lbREST1);
    b.Component("lbREST2", lbREST2);
    b.Component("Label20", Label20);
    b.Component("lbPP", lbPP);
    b.Component("LBLEVtext", LBLEVtext);
    b.Component("lbLEV", lbLEV);
    b.Component("lbKSC", lbKSC);
    b.Component("LBvreme", LBvreme);
    b.Component("SBTproduct", SBTproduct);
    b.Component("sbtTUTOR", sbtTUTOR);
    b.Component("SBTok", SBTok);
    b.Component("SBTback", SBTback);
    b.Component("pnHELP", pnHELP);
    b.Component("Label19", Label19);
    b.Handler("FormActivate", &TF08_UVOD::FormActivate);
    b.Handler("FormPaint", &TF08_UVOD::FormPaint);
    b.Handler("SBTokClick", &TF08_UVOD::SBTokClick);
    b.Handler("SBTproductClick", &TF08_UVOD::SBTproductClick);
    b.Handler("sbtTUTORClick", &TF08_UVOD::sbtTUTORClick);
    b.Handler("Label19Click", &TF08_UVOD::Label19Click);
}

void TF08_UVOD::FillIntroLabels() {
    LbIMEsc->SetCaption(CurrentScenario.Name.str());
    const std::string second = ObjectiveText(2);
    LBtextOBJ1->SetCaption(second.empty() ? "OBJECTIVE: " : "OBJECTIVE 1: ");
    LBtextOBJ2->SetCaption(second.empty() ? "" : "OBJECTIVE 2: ");
    lbCILJ1->SetCaption(ObjectiveText(1));
    lbCILJ2->SetCaption(second);
    // The three victory levels shown belong to the first objective; the second contributes only
    // its text. Types outside 1 to 5 show bare numbers.
    const TObjectiveRec& g = Objectives[1];
    std::string unit;
    switch (g.Type) {
        case 1: case 3: case 5: unit = " TURNS"; break;
        case 2: unit = " FRIENDLY PORTS"; break;
        case 4: unit = " ESCORTED SHIPS"; break;
        default: break;
    }
    const ui::TColor levelColor = PlayerNation == 4 ? ui::clYellow : ui::clRed;
    const Byte levels[3] = {g.MajorVictory, g.Victory, g.MinorVictory};
    ui::TLabel* labels[3] = {lbT1, lbT2, lbT3};
    for (int i = 0; i < 3; ++i) {
        labels[i]->SetCaption(std::to_string(levels[i]) + unit);
        labels[i]->Font().Color = levelColor;
        labels[i]->Invalidate();
    }
    // The turn to be played: a loaded game stores the one before it.
    const Integer turn = LoadedIntroPending ? GVREME + 1 : GVREME == 0 ? 1 : GVREME;
    LBvreme->SetCaption(std::to_string(turn) + ". TURN");
    const auto rest = RestrictionTexts(CurrentScenario.Restriction);
    lbREST1->SetCaption(rest[0]);
    lbREST2->SetCaption(rest[1]);
    lbPP->SetCaption(std::to_string(ProductionPoints) + " PP");
    static const char* const kLevels[4] = {"", "CADET", "CAPTAIN", "ADMIRAL"};
    // The range test guards the array index; a difficulty outside 1 to 3 leaves the label empty.
    lbLEV->SetCaption(Difficulty >= 1 && Difficulty <= 3 ? kLevels[Difficulty] : "");
    lbKSC->SetVisible(GameType == 3);
    if (GameType == 3)
        lbKSC->SetCaption("Current Campaign Score: " + std::to_string(CampaignState.CampaignScore));
}

bool TF08_UVOD::SetUpMission() {
    // A campaign keeps its own scenario index, which must be turned into a record number before
    // LoadScenarioRecord can use it.
    if (GameType == 3) ScenarioNumber = static_cast<Byte>(FindScenarioRecord(ScenarioIndex));
    if (!LoadScenarioRecord(ScenarioNumber)) return false;
    // Only a campaign takes its map, nations and points from the scenario record; other game types
    // keep the values already set.
    if (GameType == 3) {
        MapNumber = CurrentScenario.MapNumber;
        PlayerNation = CurrentScenario.PlayerNation;
        EnemyNation = CurrentScenario.EnemyNation;
        // Assigned rather than added to, so a second attempt does not count the carried points
        // twice.
        ProductionPoints = CurrentScenario.ProductionPoints + CampaignState.CarriedPoints;
        ClearMapGrids();
        if (!LoadMapFile(MapNumber)) {
            // Clears whatever a failed load may have put into the grids, so that no partial map
            // remains.
            ClearMapGrids();
            return false;
        }
    }
    // Must follow the campaign values above, since the labels show the points and take their
    // colour from PlayerNation.
    FillIntroLabels();
    // A first player record that already has a cell means the forces exist, so they are not
    // created again.
    if (Units[PlayerUnitBase + 1].X == 0 && !SetUpMissionForces()) return false;
    PlacePortArtillery(CurrentScenario.PortGuns, CurrentScenario.PortGunKinds);
    return true;
}

void TF08_UVOD::FormActivate(ui::TObject*) {
    {
        ui::TCanvas& c = Canvas();
        c.Brush.Style = ui::TBrushStyle::bsClear;
        c.Font.Color = ui::clYellow;
        // Drawn straight onto the canvas before the work below, which may include loading a map
        // and creating the forces.
        c.TextOut(350, 290, "L O A D I N G");
    }
    MissionOver = false;
    if (Form1 != nullptr && Form1->btHQ != nullptr) Form1->btHQ->SetEnabled(true);
    LbIMEkamp->SetVisible(GameType != 2);
    if (GameType == 1) LbIMEkamp->SetCaption("DEATH MATCH");
    if (GameType == 3) LbIMEkamp->SetCaption(CampaignState.Name.str());
    // This test comes before the one on GVREME because a loaded game must not run the set-up even
    // if its stored turn is 0.
    if (LoadedIntroPending) {
        SBTproduct->SetVisible(false);
        FillIntroLabels();
        return;
    }
    SBTproduct->SetVisible(true);
    if (GVREME > 0) {
        FillIntroLabels();
    } else if (!MissionSetUpDone) {
        // Done only once it succeeded; a failure can be tried again on the next showing (the
        // error box over the form activates it again, which must not repeat the error).
        if (!setUpFailed_) {
            // Raised before the call so that it also holds when SetUpMission throws and the lines
            // after it are skipped.
            setUpFailed_ = true;
            if (SetUpMission()) {
                MissionSetUpDone = true;
                setUpFailed_ = false;
            }
        }
    } else {
        // Back from the purchase screen: only the points have changed.
        lbPP->SetCaption(std::to_string(ProductionPoints) + " PP");
    }
    pnHELP->SetVisible(QuickHelpOn);
}

void TF08_UVOD::FormPaint(ui::TObject*) {
    static const char* const kBackgrounds[4] = {
        "\\BMP\\MENI\\GOTOVUSA.BMP", "\\BMP\\MENI\\GOTOVSCHAR.BMP", "\\BMP\\MENI\\GOTOVENG.BMP",
        "\\BMP\\MENI\\GOTOVJAPAN.BMP"};
    if (PlayerNation >= 1 && PlayerNation <= 4) {
        ui::TBitmap back;
        // Nations count from 1 and the table from 0, so nation 4 takes entry 3. The flag strip
        // below is indexed the same way.
        back.LoadFromFile(GameDir + kBackgrounds[PlayerNation - 1]);
        Canvas().Draw(2, 4, back);
        Flags.Draw(IMzastava->Canvas(), 0, 0, PlayerNation - 1);
        IMzastava->Repaint();
    }
    {
        ui::TBitmap emblem;
        emblem.LoadFromFile(GameDir + "\\BMP\\MENI\\ZNAK.BMP");
        emblem.Transparent = true;
        Canvas().StretchDraw({16, 80, 78, 125}, emblem);
    }
    if (GameType == 3) DrawCampaignResults();
}

void TF08_UVOD::LoadIntroMedalImages() {
    medals_ = ui::TImageList(70, 100, true);
    ui::TBitmap sheet;
    sheet.LoadFromFile(GameDir + "\\BMP\\MR_MED.BMP");
    for (int r = 0; r <= 1; ++r)
        for (int c = 0; c <= 2; ++c) {
            ui::TBitmap medal(70, 100);
            // Medals lie 71 pixels apart across and 101 down, leaving a one-pixel gap. Row 1,
            // column 2 is copied from (142, 101) to (212, 201), and the image's index in the list
            // is 3 * r + c.
            medal.Canvas().CopyRect({0, 0, 70, 100}, sheet.Canvas(),
                                    {71 * c, 101 * r, 71 * c + 70, 101 * r + 100});
            medals_.Add(medal);
        }
}

void TF08_UVOD::DrawCampaignResults() {
    LoadIntroMedalImages();
    ui::TBitmap picture(70, 100);
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 5; ++i) {
            // Missions are numbered from 1 along rows of five, so row 2, column 3 is mission 8. A
            // result of 0 draws nothing.
            const int k = 5 * (j - 1) + i;
            const Byte result = CampaignState.Missions[k].Result;
            if (result == 0) continue;
            // One bitmap serves all the missions, so it is wiped before each medal is drawn.
            picture.Canvas().Brush.Style = ui::TBrushStyle::bsSolid;
            picture.Canvas().Brush.Color = ui::clWhite;
            picture.Canvas().FillRect({0, 0, 70, 100});
            // Result 3 picks image 0 and result 1 picks image 2. A result above 3 would give a
            // negative index, so stored results must stay within 0 to 3.
            medals_.Draw(picture.Canvas(), 0, 0, 3 - result);
            // The last place, i = 5 and j = 3, lies at x = 37 + 96 = 133 and y = 160 + 66 = 226.
            // Medals are shrunk to 22 by 31, two pixels apart.
            const int x = CampaignStripLeft + 24 * (i - 1), y = CampaignStripTop + 33 * (j - 1);
            Canvas().StretchDraw({x, y, x + 22, y + 31}, picture);
        }
    medals_.Clear();
}

void TF08_UVOD::SBTokClick(ui::TObject*) {
    PlaySfx(253);
    if (F70_PORUKA != nullptr) F70_PORUKA->Close();
    // Taken only when a new mission is about to begin; a briefing reopened during battle or after
    // loading just closes below.
    if (GVREME == 0 && !LoadedIntroPending) {
        // No battle without a mission: a set-up that failed is tried again first.
        if (!MissionSetUpDone) {
            setUpFailed_ = false;
            // On failure the briefing stays open, so the player can press OK again.
            if (!SetUpMission()) return;
            MissionSetUpDone = true;
        }
        if (F_JPG != nullptr) F_JPG->ShowModal();
        if (Form1 != nullptr) Form1->Show();
        Close();
        if (Form1 != nullptr) Form1->Show();
        return;
    }
    Close();
    if (LoadedIntroPending) {
        // Cleared once the loaded game's briefing is finished; otherwise later showings would keep
        // hiding the purchase button and add 1 to the turn.
        LoadedIntroPending = false;
        if (Form1 != nullptr) Form1->Show();
    }
}

void TF08_UVOD::SBTproductClick(ui::TObject*) {
    PlaySfx(253);
    // MissionSetUpDone is left as it is, so coming back from the purchase refreshes only the
    // points and does not rebuild the mission.
    Close();
    if (F6_KUPI != nullptr) F6_KUPI->Show();
}

void TF08_UVOD::sbtTUTORClick(ui::TObject*) {
    PlaySfx(253);
    if (FTUTOR == nullptr) return;
    FTUTOR->btNEXT->SetEnabled(true);
    FTUTOR->PC->SetActivePage(FTUTOR->papir0);
    FTUTOR->ShowModal();
}

void TF08_UVOD::Label19Click(ui::TObject*) {
    PlaySfx(253);
    pnHELP->SetVisible(false);
    // FormActivate sets the panel's visibility from this shared flag, so clearing it keeps the
    // help closed on later showings as well.
    QuickHelpOn = false;
}
