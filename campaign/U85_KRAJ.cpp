/*
 * Shows the result of a finished mission and leads the player on to the score tables, the next
 * campaign mission or the menu. ShowEndOfMission opens the form modally; activation fills the
 * labels, and painting adds the picture, flag, loss tables and medal. The OK button leaves at once
 * or, when the score enters its table, opens a name entry whose Enter key stores the row and shows
 * the hall of fame. Both routes end in LeaveEndScreen, which resets the mission globals, so scores
 * must be read and stored before it runs.
 */
#include "campaign/U85_KRAJ.h"

#include <cstdint>
#include <string>

#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "campaign/MissionSetUp.h"
#include "campaign/ScenarioTable.h"
#include "campaign/U88_SKOR.h"
#include "campaign/u80_UVOD.h"
#include "rtl/RecordFile.h"
#include "rtl/Round.h"
#include "state/Records.h"
#include "state/UnitClasses.h"
#include "ui/Dialogs.h"

ui::TImageList EndMedalImages;
TF85_KRAJ* F85_KRAJ = nullptr;

namespace {

// The image count doubles as the loaded flag: LeaveEndScreen assigns an empty list, and the next
// painted victory loads the medals again.
bool MedalsLoaded() { return EndMedalImages.Count() > 0; }

// One cell of a loss table: its abbreviation and the classes it counts.
struct LossCell {
    const char* Name;
    Byte Class1;
    Byte Class2;  // 0: one class only
};

// Twelve rows of three cells; a null name is an empty cell.
constexpr LossCell LossCells[12][3] = {
    {{"AF", 78, 0}, {"AH", 76, 0}, {"AC", 73, 0}},
    {{"AL", 70, 0}, {"AA", 72, 0}, {"AE", 71, 0}},
    {{"BH", 66, 0}, {"BB", 63, 0}, {"BC", 60, 0}},
    {{nullptr, 0, 0}, {nullptr, 0, 0}, {nullptr, 0, 0}},
    {{"CH", 56, 0}, {"CR", 53, 0}, {"CL", 50, 0}},
    {{"CA", 52, 0}, {"CE", 51, 0}, {nullptr, 0, 0}},
    {{"DH", 46, 0}, {"DE", 43, 0}, {"DL", 40, 0}},
    {{"FR", 30, 0}, {"CO", 20, 0}, {"PT", 23, 26}},
    {{"SH", 16, 18}, {"SU", 13, 0}, {"SL", 10, 0}},
    {{"BS", 88, 0}, {"BO", 86, 0}, {"NV", 83, 0}},
    {{"NA", 82, 0}, {"FT", 80, 0}, {nullptr, 0, 0}},
    {{"TH", 6, 96}, {"TR", 3, 93}, {"TL", 2, 90}},
};

// The icon row 1..12 of a class, 0 for a class that has none.
int IconRow(Byte cls) {
    // Rows 2, 4 and 6 are not returned because classes 50 to 79 draw a second icon below the
    // first, which fills the row beneath. Class 30 still belongs to row 8, while 31 to 39 get no
    // row.
    if (cls >= 70 && cls <= 79) return 1;
    if (cls >= 60 && cls <= 69) return 3;
    if (cls >= 50 && cls <= 59) return 5;
    if (cls >= 40 && cls <= 49) return 7;
    if (cls >= 20 && cls <= 30) return 8;
    if (cls >= 10 && cls <= 19) return 9;
    if (cls >= 80 && cls <= 89) return 10;
    if ((cls >= 2 && cls <= 9) || (cls >= 90 && cls <= 99)) return 12;
    return 0;
}

// One loss icon: the class's picture facing north on blue, scaled into 21 x 21.
void DrawLossIcon(ui::TCanvas& c, int frame, const ui::TRect& r) {
    ui::TCanvas& cell = CellBitmap.Canvas();
    // CellBitmap is shared by all icons, so the fill wipes the previous one before the 42 x 42
    // picture is drawn and halved to 21 x 21.
    cell.Brush.Color = ui::clBlue;
    cell.Brush.Style = ui::TBrushStyle::bsSolid;
    cell.FillRect(ui::Rect(0, 0, 42, 42));
    PlayerPictures.Draw(cell, 0, 0, frame);
    c.StretchDraw(r, CellBitmap);
}

// Draws the icons and counts of one side. A loss is counted and drawn in the same pass, so a class
// without an icon row is left out of both.
void DrawLossSide(ui::TCanvas& c, Byte side, int left) {
    int counts[12][3] = {};
    int icons[12] = {};
    // Entry 0 holds the number of losses in its Class field; the real entries start at 1, and the
    // loop stops at 101 whatever the number says.
    const int n = LossList[0].Class;
    for (int k = 1; k <= n && k <= 101; ++k) {
        const TLossEntry& e = LossList[k];
        if (e.Side != side) continue;
        const int row = IconRow(e.Class);
        // This also drops class 0, which would otherwise match the 0 that stands for "no second
        // class" in the cells.
        if (row == 0) continue;
        for (int r = 0; r < 12; ++r)
            for (int j = 0; j < 3; ++j) {
                const LossCell& cell = LossCells[r][j];
                if (cell.Name && (e.Class == cell.Class1 || e.Class == cell.Class2)) ++counts[r][j];
            }
        // The counter is raised first, so icons fill a row from the left. With left = 1, the third
        // icon of row 5 covers x 143 to 164 and y 398 to 419.
        const int i = ++icons[row - 1];
        const ui::TRect r = ui::Rect(left + 100 + 21 * (i - 1), 310 + 22 * (row - 1),
                                     left + 100 + 21 * i, 310 + 22 * (row - 1) + 21);
        // Each picture row holds eight frames, of which frame 6 is used; a picture row of 4 gives
        // frame 38.
        const Byte pr = UnitClasses[e.Class].PictureRow;
        DrawLossIcon(c, pr * 8 + 6, r);
        // The second icon comes from the following picture row and sits directly under the first,
        // 21 pixels lower.
        if (e.Class >= 50 && e.Class <= 79)
            DrawLossIcon(c, (pr + 1) * 8 + 6, ui::Rect(r.Left, r.Top + 21, r.Right, r.Bottom + 21));
    }
    c.Pen.Color = ui::clBlack;
    c.Pen.Style = ui::TPenStyle::psSolid;
    c.Brush.Color = ui::clBlack;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    c.Rectangle(left, 310, left + 100, 571);
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Font.Color = ui::clRed;
    c.Pen.Color = ui::clRed;
    for (int r = 1; r <= 12; ++r) {
        const int y = 310 + 22 * (r - 1);
        // No rule is drawn above rows 2, 4 and 6, as it would cut through the double-height icons
        // that start in the row before.
        if (r != 2 && r != 4 && r != 6) {
            c.MoveTo(2, y - 1);
            c.LineTo(797, y - 1);
        }
        if (r == 4) continue;
        for (int j = 0; j < 3; ++j)
            if (LossCells[r - 1][j].Name)
                c.TextOut(left + 33 * j, y,
                          std::string(LossCells[r - 1][j].Name) + ":" + std::to_string(counts[r - 1][j]));
    }
    c.MoveTo(2, 573);
    c.LineTo(797, 573);
}

// Reads one record as raw bytes and decodes it; k counts from 0.
TScenarioRec ReadScenario(const rtl::RecordFile& file, std::size_t k) {
    rtl::ByteReader in = file.Record(k);
    std::uint8_t raw[ScenarioRecSize];
    in.Bytes(raw, ScenarioRecSize);
    TScenarioRec r;
    LoadScenarioRec(raw, r);
    return r;
}

}  // namespace

Byte CampaignMissionId(Byte campaign, Byte slot) {
    Byte result = 0;
    const rtl::RecordFile file(ScenarioFilePath(GameDir), ScenarioRecSize);
    for (std::size_t k = 0; k < file.Count(); ++k) {
        const TScenarioRec r = ReadScenario(file, k);
        // The slot is checked before it indexes CampaignMissions, so stepping past the sixteenth
        // mission yields 0 and ends the campaign below.
        if (r.Kind == 3 && r.Index == campaign) result = slot >= 1 && slot <= 16 ? r.CampaignMissions[slot] : 0;
    }
    if (result == 0) CampaignState.Finished = 1;
    return result;
}

void RecordCampaignMission() {
    // Negative points are booked as 0, because the cast to Word would turn -5 into 65531.
    CampaignState.CarriedPoints = ProductionPoints >= 0 ? static_cast<Word>(ProductionPoints) : 0;
    CampaignState.CampaignScore = static_cast<Word>(CampaignState.CampaignScore + MissionScore);
    const Byte slot = CampaignState.CurrentMission;
    // The points and the campaign score above are booked even when the slot is out of range.
    if (slot < 1 || slot > 16) return;
    TMissionSlot& m = CampaignState.Missions[slot];
    m.Result = MissionResult;
    // CampaignRank later adds up this maximum for each slot with a result above 0, so it has to be
    // stored along with the result.
    m.MaxScore = MissionMaxScore();
    m.Score = MissionScore;
}

void ShowNextMissionName(Word recordNo) {
    const rtl::RecordFile file(ScenarioFilePath(GameDir), ScenarioRecSize);
    // Record numbers start at 1 and file positions at 0. A recordNo of 0 is not allowed;
    // LeaveEndScreen rules it out before calling.
    const TScenarioRec r = ReadScenario(file, recordNo - 1u);
    if (F70_PORUKA) F70_PORUKA->SetCaption(r.Name.str());
}

void LoadEndMedalImages() { LoadMedalImages(EndMedalImages); }

void DrawLossTables(ui::TCanvas& c, int left1, int left2) {
    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Font.Name = "ARIAL";
    c.Font.Style = ui::fsBold;
    c.Font.Color = ui::clYellow;
    c.Font.SetSize(static_cast<int>(rtl::Round(9 * FontScale)));
    c.TextOut(left1 + 100, 575, "LOST UNITS");
    c.TextOut(left2 + 100, 575, "DESTROYED ENEMY UNITS");
    // Bold is for the two titles only. DrawLossSide sets the colour but no font name, size or
    // style, so its counts use what is left here.
    c.Font.Style = 0;
    DrawLossSide(c, 1, left1);
    DrawLossSide(c, 2, left2);
}

void LeaveEndScreen() {
    // Copied first because the decision below still needs the result after ResetMissionState.
    const Byte result = MissionResult;
    if (MedalsLoaded()) EndMedalImages = ui::TImageList();
    ResetMissionState();
    // A campaign mission lost or aborted turns the game into type 2, so the next line resets the
    // campaign and the search for a next mission is skipped.
    if (GameType == 3 && (result == 0 || result == 100)) GameType = 2;
    if (GameType == 1 || GameType == 2) ResetCampaignState();
    if (F85_KRAJ) {
        // The name entry hides this label and button; they are shown again here for the next use
        // of the form.
        F85_KRAJ->lbTEXT->Show();
        F85_KRAJ->SBtOK->Show();
    }
    if (GameType == 3) {
        ++CampaignState.CurrentMission;
        // The lookup returns 0 and sets Finished when the slot just reached has no mission, which
        // is why Finished is tested straight after it.
        ScenarioIndex = CampaignMissionId(static_cast<Byte>(CampaignState.CampaignIndex), CampaignState.CurrentMission);
        if (CampaignState.Finished) {
            ResetCampaignState();
        } else {
            const Word record = FindScenarioRecord(ScenarioIndex);
            if (record == 0) {
                // A campaign naming a mission the database lacks ends here.
                ui::ShowMessage("SCENARIO NOT FOUND");
                // With the index at 0, the last line of the method does not open the introduction.
                ScenarioIndex = 0;
                ResetCampaignState();
            } else {
                ShowNextMissionName(record);
                MessageCode = 55;
                if (F70_PORUKA) F70_PORUKA->ShowModal();
            }
        }
    }
    if (Form1) Form1->Close();
    if (F85_KRAJ) F85_KRAJ->Close();
    // The next campaign mission: its introduction sets it up with the carried points.
    if (GameType == 3 && ScenarioIndex > 0 && F08_UVOD) F08_UVOD->ShowModal();
}

// With a form, the OK buttons reach LeaveEndScreen and its resets while the modal call runs, so
// the resets below are for the case without a form.
void ShowEndOfMission() {
    if (F85_KRAJ) {
        F85_KRAJ->ShowModal();
        return;
    }
    ResetMissionState();
    ResetCampaignState();
}

// ---- The screen ----

void TF85_KRAJ::DeclareMembers(ui::FormBinder& b) {
    b.Component("lbTEXT", lbTEXT);
    b.Component("lbRANK", lbRANK);
    b.Component("lbmisSCORE", lbmisSCORE);
    b.Component("LBcamSCORE", LBcamSCORE);
    b.Component("SBtOK", SBtOK);
    b.Component("SBttOK2", SBttOK2);
    b.Component("SHenter", SHenter);
    b.Component("LBenter", LBenter);
    b.Component("edIME", edIME);
    b.Handler("FormActivate", &TF85_KRAJ::FormActivate);
    b.Handler("FormPaint", &TF85_KRAJ::FormPaint);
    b.Handler("SBtOKClick", &TF85_KRAJ::SBtOKClick);
    b.Handler("SBttOK2Click", &TF85_KRAJ::SBttOK2Click);
    b.Handler("edIMEKeyPress", &TF85_KRAJ::edIMEKeyPress);
}

void TF85_KRAJ::FormActivate(ui::TObject*) {
    // An activation that failed (a rank file that cannot be read) has shown its error box,
    // whose closing activates the screen again: that one is let pass, or the box would come
    // back for ever.
    if (activationFailed_) {
        activationFailed_ = false;
        return;
    }
    // Raised before the work and lowered only after it, so an exception out of FillLabels leaves
    // it set for the next activation.
    activationFailed_ = true;
    FillLabels();
    activationFailed_ = false;
}

void TF85_KRAJ::FillLabels() {
    // Undoes the background-only painting that the name entry of an earlier mission left switched
    // on.
    EndScreenFullPaint = true;
    lbRANK->Hide();
    lbmisSCORE->Hide();
    LBcamSCORE->Hide();
    // An aborted mission shows neither rank nor score, so the three labels stay hidden.
    if (MissionResult == 100) return;
    lbTEXT->Show();
    lbRANK->Show();
    const bool yellow = MissionResult != 0 && (PlayerNation == 1 || PlayerNation == 4);
    for (ui::TLabel* l : {lbRANK, lbmisSCORE, LBcamSCORE}) {
        l->Font().Color = yellow ? ui::clYellow : ui::clNavy;
        l->Invalidate();
    }
    if (GameType == 3) {
        // The final rank appears only if Finished is already set when the screen is activated;
        // during a running campaign the caption is empty and no rank file is read.
        lbRANK->SetCaption(CampaignState.Finished ? "FINAL RANK: " + RankName(PlayerNation, CampaignRank()) : "");
        lbmisSCORE->SetCaption("MISSION SCORE: " + std::to_string(MissionScore));
        LBcamSCORE->SetCaption("CURRENT CAMPAIGN SCORE: " + std::to_string(CampaignState.CampaignScore));
        lbmisSCORE->Show();
        LBcamSCORE->Show();
    } else {
        lbRANK->SetCaption("RANK: " + RankName(PlayerNation, MissionRank()));
        lbmisSCORE->SetCaption("SCORE: " + std::to_string(MissionScore));
        lbmisSCORE->Show();
    }
}

void TF85_KRAJ::FormPaint(ui::TObject*) {
    static const char* const won[] = {"POBusa", "POBnem", "POBeng", "POBjap"};
    static const char* const aborted[] = {"GOTOVUSA", "GOTOVSCHAR", "GOTOVENG", "GOTOVJAPAN"};
    // A nation outside 1 to 4 falls back to 1, which keeps the array and flag indexes below in
    // range.
    const Byte nation = PlayerNation >= 1 && PlayerNation <= 4 ? PlayerNation : 1;
    std::string picture = "PORAZ";
    if (MissionResult >= 1 && MissionResult <= 3) picture = won[nation - 1];
    if (MissionResult == 100) picture = aborted[nation - 1];
    ui::TBitmap back;
    back.LoadFromFile(GameDir + "\\BMP\\MENI\\" + picture + ".BMP");
    ui::TCanvas& c = Canvas();
    c.Draw(3, 3, back);
    // After the name entry only the picture is wanted, so the flag, tables and medal are skipped.
    if (!EndScreenFullPaint) return;
    Flags.Draw(c, 370, 5, nation - 1);
    if (MissionResult != 100) DrawLossTablesEnd();
    switch (MissionResult) {
        case 0: lbTEXT->SetCaption("DEFEAT"); break;
        case 1: lbTEXT->SetCaption("MINOR VICTORY"); break;
        case 2: lbTEXT->SetCaption("VICTORY"); break;
        case 3: lbTEXT->SetCaption("MAJOR VICTORY"); break;
        case 100: lbTEXT->SetCaption("MISSION ABORTED"); break;
        default: break;
    }
    if (MissionResult >= 1 && MissionResult <= 3) {
        if (!MedalsLoaded()) LoadEndMedalImages();
        // Result 3 for nation 1 gives image 0; result 1 for nation 2 gives 3 - 1 + 3 = 5.
        EndMedalImages.Draw(c, 362, 190, 3 - MissionResult + (nation == 2 || nation == 4 ? 3 : 0));
    }
}

void TF85_KRAJ::DrawLossTablesEnd() { DrawLossTables(Canvas(), 1, 400); }

// Decides between leaving and asking for a name. A defeat or an abort leaves without looking at
// the score tables.
void TF85_KRAJ::SBtOKClick(ui::TObject*) {
    PlaySfx(253);
    if (MissionResult == 0 || MissionResult == 100) {
        LeaveEndScreen();
        return;
    }
    bool enters = false;
    if (GameType == 1 || GameType == 2) enters = ScoreTablePosition(MissionScore) > 0;
    // A campaign competes with its total score and only once it is finished; a mission in the
    // middle leads straight on.
    if (GameType == 3) enters = CampaignState.Finished && ScoreTablePosition(CampaignState.CampaignScore) > 0;
    if (!enters) {
        LeaveEndScreen();
        return;
    }
    // From here the Enter key in the edit field carries on, and SBttOK2 then becomes the way out.
    SBtOK->Hide();
    edIME->SetText("");
    edIME->Show();
    edIME->SetFocus();
    LBenter->Show();
    SHenter->Show();
}

void TF85_KRAJ::edIMEKeyPress(ui::TObject*, char& Key) {
    if (Key != 13) return;
    // A stored name holds 15 characters. A longer one is refused and the field stays open for
    // correction.
    if (edIME->Text().size() > 15) {
        ui::ShowMessage("Maximum 15 characters");
        return;
    }
    for (ui::TControl* c : {static_cast<ui::TControl*>(edIME), static_cast<ui::TControl*>(lbRANK),
                            static_cast<ui::TControl*>(LBcamSCORE), static_cast<ui::TControl*>(lbmisSCORE),
                            static_cast<ui::TControl*>(lbTEXT), static_cast<ui::TControl*>(LBenter),
                            static_cast<ui::TControl*>(SHenter)})
        c->Hide();
    SBttOK2->Show();
    // Cleared before Repaint, so that the repaint already draws just the background.
    EndScreenFullPaint = false;
    Repaint();
    // InsertScore reads the mission and campaign globals, so it must run before SBttOK2 leads to
    // LeaveEndScreen and its resets.
    InsertScore(GameType, edIME->Text());
    // The score form paints the table named here, so it is set before the form opens.
    ScoreTableShown = GameType;
    if (F88_SKOR) F88_SKOR->ShowModal();
}

void TF85_KRAJ::SBttOK2Click(ui::TObject*) {
    PlaySfx(253);
    SBttOK2->Hide();
    LeaveEndScreen();
}
