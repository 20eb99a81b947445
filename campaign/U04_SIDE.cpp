/*
 * Lists the scenarios of the current GameType and turns the picked row into the global settings of
 * a battle or campaign. The hook called from the difficulty screen fills the list arrays through
 * PrepareSideScreen, then shows the form. The grid draws from those arrays, and dg1SelectCell
 * copies the picked row into globals such as ScenarioIndex and MapNumber, redraws the preview and
 * enables SBtNEXT. GameType must be set before the hook runs, because the list filter, the preview
 * and the next screen all depend on it.
 */
#include "campaign/U04_SIDE.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/MapFiles.h"
#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/Terrain.h"
#include "campaign/MissionSetUp.h"
#include "campaign/U130_TEKST.h"
#include "campaign/u80_UVOD.h"
#include "rtl/RecordFile.h"
#include "state/Records.h"

TF04_SIDE* F04_SIDE = nullptr;

rtl::CheckedArray<rtl::CheckedArray<Word, 0, 56>, 1, 12> ScenarioListData;
rtl::CheckedArray<rtl::ShortString<18>, 0, 56> ScenarioNames;
rtl::CheckedArray<rtl::ShortString<18>, 0, 56> ScenarioNotes;
Integer PreviewScale = 0;

namespace {
// The difficulty screen's OK leads here. A missing database raises in PrepareSideScreen: the
// side screen is not shown.
[[maybe_unused]] const bool kBoundToDifficulty = (ShowSideScreenHook = [] {
    PrepareSideScreen();
    if (F04_SIDE != nullptr) F04_SIDE->ShowModal();
}, true);
constexpr int kPreviewLeft = 446, kPreviewTop = 19, kPreviewSide = 300;
constexpr int kListRows = 56;
}  // namespace

void PrepareSideScreen() {
    for (int c = 1; c <= 12; ++c)
        for (int r = 0; r <= 40; ++r) ScenarioListData[c][r] = 0;
    if (F04_SIDE != nullptr) F04_SIDE->dg1->Repaint();
    FillScenarioList();
    ScenarioNames[0] = "Name";
    ScenarioNotes[0] = "Res.";
}

// Rows are numbered by matches, not by file position: with GameType 2 and records of kinds 2, 1,
// 2, the first and third records take rows 1 and 2. Row 0 is left for the header, and reading
// stops after 56 matches, the last row the arrays hold.
void FillScenarioList() {
    const rtl::RecordFile file(GameDir + "/BAZE/SCEN/" + "SCENARIO.FLS", ScenarioRecSize);
    int count = 0;
    for (std::size_t k = 0; k < file.Count() && count < kListRows; ++k) {
        rtl::ByteReader in = file.Record(k);
        std::uint8_t raw[ScenarioRecSize];
        in.Bytes(raw, ScenarioRecSize);
        TScenarioRec s;
        LoadScenarioRec(raw, s);
        if (s.Kind != GameType) continue;
        const int row = ++count;
        ScenarioListData[2][row] = s.RecordNo;
        ScenarioListData[7][row] = s.PlayerNation;
        ScenarioListData[8][row] = s.EnemyNation;
        ScenarioListData[11][row] = s.Index;
        if (s.Kind == 3) {
            // A campaign has no map or objective of its own in the list, so only its first mission
            // is stored here; dg1SelectCell uses it as the ScenarioIndex.
            ScenarioListData[5][row] = s.CampaignMissions[1];
        } else {
            ScenarioListData[6][row] = s.MapNumber;
            ScenarioListData[9][row] = s.Objective1.Class;
            ScenarioListData[10][row] = s.Objective1.Count;
            ScenarioListData[12][row] = s.ProductionPoints;
        }
        ScenarioNames[row] = s.Name.str().substr(0, 18);
    }
    // The grid needs one row below its header; an empty kind shows one blank row.
    if (F04_SIDE != nullptr) F04_SIDE->dg1->SetRowCount(std::max(count, 1) + 1);
}

// The two fixed steps keep the map within 300 pixels: side 60 gives 60 * 5 = 300, side 96 gives 96
// * 3 = 288. Larger maps use whole division, so side 150 gives 2, and the lower bound of 1 stops a
// side above 300 from yielding 0. A map without a size keeps the previous scale.
Integer PreviewScaleFor(Integer width, Integer height, Integer previous) {
    const Integer side = std::max(width, height);
    if (side < 1) return previous;
    if (side <= 60) return 5;
    if (side <= 96) return 3;
    return std::max<Integer>(1, kPreviewSide / side);
}

void TF04_SIDE::DeclareMembers(ui::FormBinder& b) {
    b.Component("dg1", dg1);
    b.Component("Label2", Label2);
    b.Component("LBtipIGRE", LBtipIGRE);
    b.Component("IM1zastava", IM1zastava);
    b.Component("IM2zastava", IM2zastava);
    b.Component("lbHUMAN", lbHUMAN);
    b.Component("LbVS", LbVS);
    b.Component("lbPC", lbPC);
    b.Component("lbOBJ1", lbOBJ1);
    b.Component("lbOBJ2", lbOBJ2);
    b.Component("lbCILJ1", lbCILJ1);
    b.Component("lbCILJ2", lbCILJ2);
    b.Component("lbTIME", lbTIME);
    b.Component("lbVREME", lbVREME);
    b.Component("Label1", Label1);
    b.Component("lbPARE", lbPARE);
    b.Component("SBtBACK", SBtBACK);
    b.Component("SBtNEXT", SBtNEXT);
    b.Component("Lb11", Lb11);
    b.Component("Lb22", Lb22);
    b.Component("Lb33", Lb33);
    b.Component("Lb1SIDE", Lb1SIDE);
    b.Component("Lb2MAP", Lb2MAP);
    b.Component("Lb3RES", Lb3RES);
    b.Component("GBox1", GBox1);
    b.Component("GBOX2", GBOX2);
    b.Component("GBox3", GBox3);
    b.Component("RBt1", RBt1);
    b.Component("RBt2", RBt2);
    b.Component("RBt3", RBt3);
    b.Component("RBt4", RBt4);
    b.Component("RBt5", RBt5);
    b.Component("RBt6", RBt6);
    b.Component("RBt7", RBt7);
    b.Component("RBt8", RBt8);
    b.Handler("FormShow", &TF04_SIDE::FormShow);
    b.Handler("FormActivate", &TF04_SIDE::FormActivate);
    b.Handler("FormPaint", &TF04_SIDE::FormPaint);
    b.Handler("dg1DrawCell", &TF04_SIDE::dg1DrawCell);
    b.Handler("dg1SelectCell", &TF04_SIDE::dg1SelectCell);
    b.Handler("dg1MouseDown", &TF04_SIDE::dg1MouseDown);
    b.Handler("SBtNEXTClick", &TF04_SIDE::SBtNEXTClick);
    b.Handler("SBtBACKClick", &TF04_SIDE::SBtBACKClick);
    b.Handler("RBt1Click", &TF04_SIDE::RBt1Click);
    b.Handler("RBt2Click", &TF04_SIDE::RBt2Click);
    b.Handler("RBt3Click", &TF04_SIDE::RBt3Click);
    b.Handler("RBt4Click", &TF04_SIDE::RBt4Click);
    b.Handler("RBt5Click", &TF04_SIDE::RBt5Click);
    b.Handler("RBt6Click", &TF04_SIDE::RBt6Click);
    b.Handler("RBt7Click", &TF04_SIDE::RBt7Click);
    b.Handler("RBt8Click", &TF04_SIDE::RBt8Click);
}

// Hiding LbVS does more than clear the label: ShowSideFlags tests its visibility and draws no
// flags while it is hidden. IM1zastava is not in the list because a campaign still shows the
// player's flag.
void TF04_SIDE::SetDetailsVisible(bool visible) {
    for (ui::TControl* c : {static_cast<ui::TControl*>(lbOBJ1), static_cast<ui::TControl*>(lbOBJ2),
                            static_cast<ui::TControl*>(lbCILJ1), static_cast<ui::TControl*>(lbCILJ2),
                            static_cast<ui::TControl*>(lbTIME), static_cast<ui::TControl*>(Label1),
                            static_cast<ui::TControl*>(lbVREME), static_cast<ui::TControl*>(lbPARE),
                            static_cast<ui::TControl*>(LbVS), static_cast<ui::TControl*>(lbPC),
                            static_cast<ui::TControl*>(IM2zastava),
                            static_cast<ui::TControl*>(lbHUMAN)})
        c->SetVisible(visible);
}

void TF04_SIDE::HideUnusedChoices() {
    for (ui::TControl* c : {static_cast<ui::TControl*>(Lb11), static_cast<ui::TControl*>(Lb22),
                            static_cast<ui::TControl*>(Lb33), static_cast<ui::TControl*>(Lb1SIDE),
                            static_cast<ui::TControl*>(Lb2MAP), static_cast<ui::TControl*>(Lb3RES),
                            static_cast<ui::TControl*>(GBox1), static_cast<ui::TControl*>(GBOX2),
                            static_cast<ui::TControl*>(GBox3)})
        c->SetVisible(false);
}

// Nations 1 and 2 are placeholders until a row is picked; dg1SelectCell then overwrites them from
// the list, though a campaign sets only the player's.
void TF04_SIDE::FormShow(ui::TObject*) {
    SBtNEXT->SetEnabled(false);
    PlayerNation = 1;
    EnemyNation = 2;
}

void TF04_SIDE::SelectFirstRow() { dg1->SetRow(1); }

void TF04_SIDE::FormActivate(ui::TObject*) {
    // Disabled before the row is selected, since a change to row 1 runs dg1SelectCell, which
    // enables the button again; the other order would undo that.
    SBtNEXT->SetEnabled(false);
    SelectFirstRow();
}

// Leaves only the row number and the name readable: columns 1, 2 and 4 get width 0 and the header
// row shrinks to one pixel. The ColCount test keeps a grid with fewer columns from being indexed
// past its end.
void TF04_SIDE::SetScenarioGridColumns() {
    dg1->SetRowHeights(0, 1);
    const int widths[5] = {25, 0, 0, 250, 0};
    for (int c = 0; c < 5 && c < dg1->ColCount(); ++c) dg1->SetColWidths(c, widths[c]);
}

void TF04_SIDE::FormPaint(ui::TObject*) {
    {
        ui::TBitmap back;
        back.LoadFromFile(GameDir + (GameType == 3 ? "\\BMP\\MENI\\GOTOVnos.BMP"
                                                   : "\\BMP\\MENI\\TIRP.BMP"));
        Canvas().Draw(0, 0, back);
    }
    // The background covers the whole drawing made so far, so the preview has to be drawn again
    // after it on every paint.
    SetScenarioGridColumns();
    DrawScenarioPreview();
    switch (GameType) {
        case 1: LBtipIGRE->SetCaption("DEATH MATCH:"); break;
        case 2: LBtipIGRE->SetCaption("MISSION:"); break;
        case 3: LBtipIGRE->SetCaption("CAMPAIGN:"); break;
        default: break;
    }
}

// Grid columns 1 and 2 match the columns of ScenarioListData, but 3 and 4 come from the text
// arrays. Column 0 shows the row number itself, as the list data has no column 0. The row test
// keeps the index within 0..56.
void TF04_SIDE::dg1DrawCell(ui::TObject*, int ACol, int ARow, ui::TRect Rect, ui::TGridDrawState) {
    if (ARow < 0 || ARow > kListRows) return;
    std::string text;
    switch (ACol) {
        case 0: text = std::to_string(ARow); break;
        case 1:
        case 2: text = std::to_string(ScenarioListData[ACol][ARow]); break;
        case 3: text = ScenarioNames[ARow].str(); break;
        case 4: text = ScenarioNotes[ARow].str(); break;
        default: return;
    }
    dg1->Canvas().TextOut(Rect.Left + 5, Rect.Top + 2, text);
}

// Record number 0 marks a blank row, which is ignored and leaves the earlier choice in place.
// CanSelect is not touched, so the grid may still move to such a row.
void TF04_SIDE::dg1SelectCell(ui::TObject*, int, int ARow, bool&) {
    if (ARow < 1 || ARow > kListRows || ScenarioListData[2][ARow] == 0) return;
    // Tells dg1MouseDown that the selection has already been handled, so that it does not load the
    // map a second time for one click.
    selectedByClick_ = true;
    if (GameType == 3) {
        ScenarioIndex = static_cast<Byte>(ScenarioListData[5][ARow]);
        PlayerNation = static_cast<Byte>(ScenarioListData[7][ARow]);
        // Nations count from 1 and the pictures in Flags from 0, so nation 3 uses picture 2;
        // nation 0 has no flag.
        if (PlayerNation >= 1) Flags.Draw(IM1zastava->Canvas(), 0, 0, PlayerNation - 1);
        IM1zastava->Repaint();
        CampaignState.Name = ScenarioNames[ARow].str().substr(0, 15);
        CampaignState.CurrentMission = 1;
        CampaignState.Number = static_cast<Byte>(ScenarioListData[2][ARow]);
        CampaignState.CampaignIndex = ScenarioListData[11][ARow];
        DrawScenarioPreview();
    } else {
        ScenarioIndex = static_cast<Byte>(ScenarioListData[11][ARow]);
        ScenarioNumber = static_cast<Byte>(ScenarioListData[2][ARow]);
        MapNumber = ScenarioListData[6][ARow];
        PlayerNation = static_cast<Byte>(ScenarioListData[7][ARow]);
        EnemyNation = static_cast<Byte>(ScenarioListData[8][ARow]);
        ProductionPoints = ScenarioListData[12][ARow];
        ShowSideFlags(PlayerNation, EnemyNation);
        // The old map is cleared and the new one loaded before the preview, which reads MapWidth,
        // MapHeight and GM.
        ClearMapGrids();
        LoadMapFile(MapNumber);
        DrawScenarioPreview();
        ShowScenarioDetails(FindScenarioRecord(ScenarioIndex));
    }
    SBtNEXT->SetEnabled(true);
}

void TF04_SIDE::dg1MouseDown(ui::TObject*, ui::TMouseButton Button, ui::TShiftState, int X, int Y) {
    // A click on the row already selected selects it too (the grid itself only reports a
    // change of row).
    const bool ran = selectedByClick_;
    // The flag is consumed by each press. Moving from row 2 to row 4 has already run
    // dg1SelectCell, so this handler stops; pressing row 4 again brings no report from the grid,
    // and the call below does the work.
    selectedByClick_ = false;
    if (ran || Button != ui::mbLeft) return;
    int col = 0, row = 0;
    if (!dg1->MouseToCell(X, Y, col, row) || row < 1 || row != dg1->Row()) return;
    bool can = true;
    dg1SelectCell(dg1, col, row, can);
    // The direct call set the flag again; left true, it would make the next press on this row look
    // already handled.
    selectedByClick_ = false;
}

void TF04_SIDE::ShowSideFlags(Byte player, Byte enemy) {
    if (!LbVS->Visible()) return;
    if (player >= 1) Flags.Draw(IM1zastava->Canvas(), 0, 0, player - 1);
    if (enemy >= 1) Flags.Draw(IM2zastava->Canvas(), 0, 0, enemy - 1);
    IM1zastava->Repaint();
    IM2zastava->Repaint();
}

void TF04_SIDE::PickNation(bool player, Byte nation) {
    (player ? PlayerNation : EnemyNation) = nation;
    ShowSideFlags(PlayerNation, EnemyNation);
}

// Relies on dg1SelectCell having set ProductionPoints. When the record cannot be loaded, the
// captions of the previous choice stay.
void TF04_SIDE::ShowScenarioDetails(Word recordNo) {
    if (!LoadScenarioRecord(static_cast<Byte>(recordNo))) return;
    lbPARE->SetCaption(std::to_string(ProductionPoints) + " PP");
    lbOBJ2->SetCaption("");
    LbVS->SetVisible(true);
    lbTIME->SetVisible(true);
    lbCILJ1->SetCaption(ObjectiveText(1));
    lbCILJ2->SetCaption(ObjectiveText(2));
    const TObjectiveRec& goal = Objectives[1];
    // Objective types 2, 4 and 6 keep their length in TurnLimit, the others in Victory: type 4
    // with TurnLimit 20 and Victory 3 shows "20 TURNS", while type 1 with Victory 12 shows "12
    // TURNS".
    const int turns =
        (goal.Type == 2 || goal.Type == 4 || goal.Type == 6) ? goal.TurnLimit : goal.Victory;
    lbVREME->SetCaption(std::to_string(turns) + " TURNS");
    for (ui::TControl* c : {lbPARE, lbOBJ2, lbCILJ1, lbCILJ2, lbVREME}) c->Repaint();
}

void TF04_SIDE::DrawScenarioPreview() {
    ui::TCanvas& c = Canvas();
    if (GameType == 3) {
        struct Theatre { const char* file; ui::TRect part; };
        static const Theatre kTheatres[4] = {
            {"\\BMP\\MENI\\gotovusa.BMP", {0, 150, 400, 550}},
            {"\\BMP\\MENI\\gotovSCHAR.BMP", {400, 0, 800, 400}},
            {"\\BMP\\MENI\\gotovENG.BMP", {200, 40, 600, 440}},
            {"\\BMP\\MENI\\gotovJAPAN.BMP", {0, 0, 400, 400}},
        };
        // Guards the table index: nations 1..4 map to entries 0..3, and any other value draws no
        // theatre.
        if (PlayerNation < 1 || PlayerNation > 4) return;
        const Theatre& t = kTheatres[PlayerNation - 1];
        ui::TBitmap picture;
        picture.LoadFromFile(GameDir + t.file);
        // Every part is 400 x 400, the same as the target area, so the picture is cut out without
        // scaling.
        c.CopyRect({360, 50, 760, 450}, picture.Canvas(), t.part);
        return;
    }
    PreviewScale = PreviewScaleFor(MapWidth, MapHeight, PreviewScale);
    const Integer s = PreviewScale;
    if (s <= 0) return;
    // Centres the map in the square: 60 x 40 cells at scale 5 take 300 x 200 pixels, so ox is 0
    // and oy is 50.
    const int ox = (kPreviewSide - MapWidth * s) / 2;
    const int oy = (kPreviewSide - MapHeight * s) / 2;
    ui::TBitmap pic(kPreviewSide, kPreviewSide);
    ui::TCanvas& p = pic.Canvas();
    p.Brush.Style = ui::TBrushStyle::bsSolid;
    p.Brush.Color = ui::clBlack;
    p.FillRect({0, 0, kPreviewSide, kPreviewSide});
    // Blue is laid under the whole map first; cells that are empty, or neither port nor land, are
    // simply left in it.
    p.Brush.Color = ui::clBlue;
    p.FillRect({ox, oy, ox + MapWidth * s, oy + MapHeight * s});
    for (Integer x = 1; x <= MapWidth; ++x)
        for (Integer y = 1; y <= MapHeight; ++y) {
            if (GM[x][y] == 0) continue;
            // DecodeCell puts its result in the shared CellInfo, which must be read before the
            // next cell is decoded.
            DecodeCell(x, y);
            // Cells count from 1, so at scale 5 cell 1 covers pixels 0 to 5 from the map's left
            // edge and cell 2 covers 5 to 10.
            const ui::TRect cell{ox + s * (x - 1), oy + s * (y - 1), ox + s * x, oy + s * y};
            const Byte port = CellInfo.PortSymbol;
            if (port != 0) {
                // Ports are tested before land, so a port cell on land keeps its own mark: navy
                // for symbols 1 and 3, red for the rest, with a yellow outline.
                p.Brush.Color = (port == 1 || port == 3) ? ui::clNavy : ui::clRed;
                p.Pen.Color = ui::clYellow;
                p.Pen.Width = 1;
                p.Rectangle(cell);
            } else if (CellInfo.Land != 0) {
                p.Brush.Color = ui::clGreen;
                p.FillRect(cell);
            }
        }
    p.Brush.Color = ui::clBlack;
    p.Font.Color = ui::clYellow;
    // FontScale is 0 until the loading screen measured the display.
    p.Font.SetSize(static_cast<int>(std::nearbyint(11 * (FontScale > 0 ? FontScale : 1.0))));
    p.TextOut(240, 280, std::to_string(MapWidth) + "x" + std::to_string(MapHeight));
    c.Draw(kPreviewLeft, kPreviewTop, pic);
}

void TF04_SIDE::SBtNEXTClick(ui::TObject*) {
    PlaySfx(253);
    Close();
    if (GameType == 3) {
        if (F130_TEKST == nullptr) return;
        // Tag 1 marks the return from this screen with a campaign chosen; the main menu opens the
        // same form with Tag 0.
        F130_TEKST->Tag = 1;
        F130_TEKST->Show();
    } else if (F08_UVOD != nullptr) {
        F08_UVOD->ShowModal();
    }
}

// Going back to row 1 before closing can run dg1SelectCell, so the globals then hold the first
// scenario rather than the one last picked.
void TF04_SIDE::SBtBACKClick(ui::TObject*) {
    PlaySfx(253);
    SelectFirstRow();
    Close();
}
