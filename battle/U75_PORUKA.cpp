/*
 * Fills and paints one window for many messages. Activation resets the shared labels and calls the
 * page filler for the range MessageCode falls in; painting picks the background and flags from the
 * same code. MessageCode, and the turn and objective records a page quotes, must therefore be set
 * before the window is activated. One page can be activated more than once, so each activation
 * rebuilds it from the globals.
 */
#include "battle/U75_PORUKA.h"

#include <array>

#include "battle/MapFiles.h"
#include "battle/Sprites.h"
#include "battle/U1_GLAVNI.h"
#include "rtl/ShortString.h"
#include "sys/Sys.h"

TF70_PORUKA* F70_PORUKA = nullptr;
void (*SaveGameHook)() = nullptr;

namespace {

// Codes 101 to 160 carry a port number: 101..130 is a port gained, 131..160 a port lost, so 117
// and 147 both mean port 17. ShowPortEvent subtracts matching offsets, so ranges and offsets must
// change together.
bool IsLiberated(Byte code) { return code >= 101 && code <= 130; }
// The air deployment's pages: red lines over the aircraft picture.
bool IsAirPage(Byte code) { return code == 51 || code == 52 || code == 54 || code == AirDeployNoLandCode; }
bool IsConquered(Byte code) { return code >= 131 && code <= 160; }

// Turns left to a threshold turn, as the turn summary counts them.
std::string CountDown(Byte threshold, Word turn) {
    // The running turn counts as one of those left, hence the + 1: threshold 10 gives "3 TURNS" on
    // turn 8, "LAST TURN" on turn 10 and a dash on turn 11.
    if (threshold > turn) return std::to_string(threshold - turn + 1) + " TURNS";
    if (threshold == turn) return "LAST TURN";
    return "-";
}

void SetLineColor(ui::TLabel* l, ui::TColor c) {
    l->Font().Color = c;
    l->Invalidate();
}

void SetLineSize(ui::TLabel* l, int points) {
    l->Font().SetSize(points);
    l->Invalidate();
}

}  // namespace

std::string MessageBackground(Byte code) {
    const char* name = "PORUKA.JPG";
    if (IsAirPage(code)) name = "AVIO.JPG";
    else if (IsLiberated(code)) name = "LUKAPC.JPG";
    else if (IsConquered(code)) name = "LUKA.JPG";
    return std::string("\\BMP\\MENI\\") + name;
}

// The component pointers start as nullptr and the other methods use them without a test, so a
// component they touch has to be bound here.
void TF70_PORUKA::DeclareMembers(ui::FormBinder& b) {
    b.Component("LB1", LB1);
    b.Component("IMzastava", IMzastava);
    b.Component("LB2", LB2);
    b.Component("LB3", LB3);
    b.Component("LB4", LB4);
    b.Component("lb5", lb5);
    b.Component("BTsave", BTsave);
    b.Component("DLsave", DLsave);
    b.Handler("FormActivate", &TF70_PORUKA::FormActivate);
    b.Handler("FormPaint", &TF70_PORUKA::FormPaint);
    b.Handler("FormClick", &TF70_PORUKA::FormClick);
    b.Handler("FormKeyDown", &TF70_PORUKA::FormKeyDown);
    b.Handler("IMzastavaClick", &TF70_PORUKA::IMzastavaClick);
    b.Handler("LB1Click", &TF70_PORUKA::LB1Click);
    b.Handler("LB2Click", &TF70_PORUKA::LB2Click);
    b.Handler("LB3Click", &TF70_PORUKA::LB3Click);
    b.Handler("LB4Click", &TF70_PORUKA::LB4Click);
    b.Handler("BTsaveClick", &TF70_PORUKA::BTsaveClick);
}

// The same labels serve every page, so the looks and texts of the last page are reset before a
// filler runs. A code outside the branches, such as 0 or 200, leaves the lines blank.
void TF70_PORUKA::FormActivate(ui::TObject*) {
    ui::TLabel* const lines[] = {LB1, LB2, LB3, LB4, lb5};
    for (int i = 0; i < 4; ++i) SetLineColor(lines[i], ui::clNavy);
    LB2->SetCursor(ui::crArrow);
    LB2->Font().Style = ui::fsBold;
    // Hidden first, because ShowTurnSummary alone brings the button back; no other page offers
    // saving.
    BTsave->Hide();
    if (AboutLink()) {
        // The about page's second line is the home-page link.
        LB2->SetCursor(ui::crHandPoint);
        LB2->Font().Color = ui::clRed;
        LB2->Font().Style = ui::fsBold | ui::fsUnderline;
    }
    // Clearing is needed because some fillers skip labels: ShowPortEvent never touches LB4 or lb5.
    // Size 11 also undoes the 13 of a port page.
    for (ui::TLabel* l : lines) {
        l->SetCaption("");
        SetLineSize(l, 11);
    }

    const Byte code = MessageCode;
    // The air test has to come before the 55..100 range: code 56 satisfies both and would
    // otherwise lose its red lines.
    if (code == 1) {
        ShowTurnSummary();
    } else if (IsAirPage(code)) {
        for (int i = 0; i < 4; ++i) SetLineColor(lines[i], ui::clRed);
        ShowInformation();
    } else if (code == 53 || (code >= 55 && code <= 100)) {
        ShowInformation();
    } else if (IsLiberated(code) || IsConquered(code)) {
        SetLineColor(LB1, ui::clBlack);
        for (ui::TLabel* l : {LB2, LB3}) {
            SetLineColor(l, IsConquered(code) ? ui::clRed : ui::clNavy);
            SetLineSize(l, 13);
        }
        ShowPortEvent();
    } else if (code >= 251) {
        ShowPurchaseWarning();
    }
}

void TF70_PORUKA::ShowTurnSummary() {
    // Once the mission is over the lines stay blank and the save button stays hidden.
    if (MissionOver) return;
    if (SaveGameHook != nullptr) BTsave->Show();
    const Word turn = GVREME;
    LB1->SetCaption("TURN " + std::to_string(turn));
    const TObjectiveRec& o = Objectives[1];
    // The victory numbers mean different things by type. For 1, 3 and 5 they are turns: on turn 8,
    // limits 8, 12 and 15 read LAST TURN, 5 TURNS and 8 TURNS. For 2 and 4 they are amounts of
    // ports or ships, the deadline comes from TurnLimit, and the extra line needs lb5.
    switch (o.Type) {
        case 1:
        case 3:
        case 5:
            LB2->SetCaption("MAJOR VICTORY: " + CountDown(o.MajorVictory, turn));
            LB3->SetCaption("VICTORY: " + CountDown(o.Victory, turn));
            LB4->SetCaption("MINOR VICTORY: " + CountDown(o.MinorVictory, turn));
            break;
        case 2:
        case 4: {
            const std::string what = o.Type == 2 ? " friendly Major Ports" : " escorted ships";
            LB2->SetCaption("Time left: " + CountDown(o.TurnLimit, turn));
            LB3->SetCaption("Major victory: " + std::to_string(o.MajorVictory) + what);
            LB4->SetCaption("Victory: " + std::to_string(o.Victory) + what);
            lb5->SetCaption("Minor victory: " + std::to_string(o.MinorVictory) + what);
            break;
        }
        default:
            break;
    }
}

void TF70_PORUKA::ShowInformation() {
    // Unset entries stay empty and are still written to the labels. A code without a case, such as
    // 60, shows just the INFORMATION heading.
    std::array<rtl::ShortString<40>, 5> line{};
    line[0] = "INFORMATION";
    switch (MessageCode) {
        case 51:
            line[1] = "Air Force deployment is complete.";
            line[2] = "Continue the mission";
            break;
        case 52:
            line[1] = "Deploy Air Force units:";
            line[2] = "1. Left click to select plane";
            line[3] = "2. Left click to deploy on map";
            break;
        case 53:
            line[0] = "IRONWAKE " + AboutVersionText();
            line[1] = "Ironwake Homepage";
            line[2] = "Check for new updates and missions";
            break;
        case 54:
            line[1] = "Air unit must be placed on";
            line[2] = "clear land in radius of 3 squares";
            line[3] = "around friendly controlled port";
            break;
        case AirDeployNoLandCode:
            line[1] = "No clear land is left around";
            line[2] = "friendly controlled ports.";
            line[3] = "Remaining planes wait for the next";
            line[4] = "Air Force deployment.";
            break;
        case 55:
            line[2] = "YOUR NEXT MISSION:";
            line[4] = Caption();  // the next mission's name, set by the caller
            break;
        case 57:
            line[2] = "OUT OF RESOURCES";
            break;
        default:
            break;
    }
    ui::TLabel* const lines[] = {LB1, LB2, LB3, LB4, lb5};
    for (int i = 0; i < 5; ++i) lines[i]->SetCaption(line[i].str());
}

void TF70_PORUKA::ShowPortEvent() {
    LB1->SetCaption(std::to_string(GVREME) + ". TURN");
    if (IsConquered(MessageCode)) {
        LB2->SetCaption("Enemy has conquered");
        LB3->SetCaption(GetPortLabel(static_cast<Byte>(MessageCode - 130)));
    } else {
        LB2->SetCaption("You have liberated");
        LB3->SetCaption(GetPortLabel(static_cast<Byte>(MessageCode - 100)));
    }
}

void TF70_PORUKA::ShowPurchaseWarning() {
    LB1->SetCaption("WARNING");
    const char* l2 = "";
    const char* l3 = "";
    const char* l4 = "";
    switch (MessageCode) {
        case 251:
            l2 = "Factories under heavy attack";
            l3 = "You cant purchase any ship/plane in this mission.";
            break;
        case 252:
            l2 = "Storm ocean";
            l3 = "You cant have subs in this mission.";
            break;
        case 253:
            l2 = "Bad airfields on islands.";
            l3 = "You cant have planes in this mission.";
            break;
        case 254:
            l2 = "Bad weather.";
            l3 = "You cant have planes or carriers";
            l4 = "in this mission";
            break;
        case 255:
            l2 = "You dont control any port";
            l3 = "to deploy planes around";
            break;
        default:
            break;
    }
    LB2->SetCaption(l2);
    LB3->SetCaption(l3);
    LB4->SetCaption(l4);
}

void TF70_PORUKA::FormPaint(ui::TObject*) {
    {
        // The block frees the decoded picture before the flag is drawn. The file is read again at
        // each paint, so the background follows MessageCode with nothing cached.
        ui::TJPEGImage back;
        back.LoadFromFile(GameDir + MessageBackground(MessageCode));
        Canvas().Draw(0, 0, back);
    }
    // The about page can come before any game has chosen a nation.
    if (PlayerNation == 0) PlayerNation = 1;
    // Flag pictures count from 0 and nations from 1, hence the - 1; nation 0 would ask for picture
    // -1, which the line above prevents. That replacement stays in the global after painting.
    ui::TCanvas& flag = IMzastava->Canvas();
    Flags.Draw(flag, 0, 0, PlayerNation - 1);
    if (IsConquered(MessageCode)) Flags.Draw(flag, 0, 0, EnemyNation - 1);
}

// The null test lets the page close when there is no battle form to repaint.
void TF70_PORUKA::CloseMessage() {
    Hide();
    Close();
    if (Form1 != nullptr) Form1->EKR->Repaint();
}

// Asked both when FormActivate styles the second line and when LB2Click acts on it, so the line
// looks like a link exactly when it works as one.
bool TF70_PORUKA::AboutLink() const { return MessageCode == 53 && !HomePageAddress.empty(); }

void TF70_PORUKA::FormClick(ui::TObject*) { CloseMessage(); }
void TF70_PORUKA::IMzastavaClick(ui::TObject*) { CloseMessage(); }
void TF70_PORUKA::LB1Click(ui::TObject*) { CloseMessage(); }
void TF70_PORUKA::LB3Click(ui::TObject*) { CloseMessage(); }
void TF70_PORUKA::LB4Click(ui::TObject*) { CloseMessage(); }

void TF70_PORUKA::LB2Click(ui::TObject*) {
    if (AboutLink()) {
        sys::ShellOpen(HomePageAddress);
        return;
    }
    CloseMessage();
}

void TF70_PORUKA::FormKeyDown(ui::TObject*, ui::WORD& Key, ui::TShiftState) {
    // Any key closes the page; it goes no further, so it cannot also press SAVE GAME.
    Key = 0;
    CloseMessage();
}

void TF70_PORUKA::BTsaveClick(ui::TObject*) {
    // The file keeps the turn that has just ended: loading a game starts a turn, which
    // raises the counter again.
    if (SaveGameHook == nullptr) return;  // no save can be made: nothing to report
    // The lowered counter lasts for the hook call and is restored on both ways out: on turn 9 the
    // hook sees 8, then GVREME is 9 again. In the failing case this must precede FormActivate,
    // because ShowTurnSummary prints GVREME.
    --GVREME;
    try {
        SaveGameHook();
    } catch (...) {
        // A failed save shows its error; the window stays open with its button. The dialog's
        // closing activated the window, which filled the page with the lowered turn: it is
        // filled again with the turn it is.
        ++GVREME;
        FormActivate(nullptr);
        throw;
    }
    ++GVREME;
    BTsave->Hide();
    Hide();
    Close();
}
