/*
 * Keeps the score tables on disk, works out ranks and draws the hall of fame. One shared array,
 * ScoreTable, holds a single mode at a time: every load replaces its contents, so code that needs
 * a certain table loads it first. InsertScore finds the place, shifts the lower rows, fills the
 * new one from the mission or campaign globals and rewrites the file. The form reads the file
 * again on each paint, so a new row shows without further steps.
 */
#include "campaign/U88_SKOR.h"

#include <algorithm>
#include <vector>

#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "campaign/U_SUBMIT.h"
#include "rtl/Random.h"
#include "rtl/RecordFields.h"
#include "rtl/Round.h"
#include "rtl/TextFile.h"
#include "sys/Sys.h"

rtl::CheckedArray<TScoreRec, 1, ScoreRowCount> ScoreTable;
ui::TImageList ScoreMedalImages;
TF88_SKOR* F88_SKOR = nullptr;

namespace {

bool IsNation(Byte nation) { return nation >= 1 && nation <= 4; }

std::string ScorePath(const char* prefix, Byte mode) {
    return GameDir + "\\BAZE\\" + prefix + std::to_string(mode) + ".OBJ";
}

std::string Trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    // A string of spaces alone ends here as empty; past this point a last non-space is sure to
    // exist.
    if (a == std::string::npos) return {};
    const std::size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// Writes whatever ScoreTable holds now, all fifteen rows or 780 bytes, so the caller must have
// loaded or cleared it for this mode.
void WriteScoreTable(Byte mode) {
    rtl::ByteWriter w;
    for (const TScoreRec& r : ScoreTable) rtl::WriteRecord(w, r);
    rtl::WriteWholeFile(ScorePath("sk", mode), w.Data());
}

const char* TableName(Byte mode) {
    switch (mode) {
        case 1: return "DEATH MATCH";
        case 2: return "MISSION";
        case 3: return "CAMPAIGN";
        default: return "";
    }
}

int ScaledSize(int points) { return static_cast<int>(rtl::Round(points * FontScale)); }

}  // namespace

void StoreScoreRec(const TScoreRec& r, std::uint8_t out[ScoreRecSize]) { rtl::StoreRecord(r, out); }
void LoadScoreRec(const std::uint8_t in[ScoreRecSize], TScoreRec& r) { rtl::LoadRecord(in, r); }

std::string ScoreFileName(Byte mode) { return ScorePath("SK", mode); }

void LoadScoreTable(Byte mode) {
    // Cleared first, so that a missing file or missing rows leave empty entries and not those of
    // the table loaded before.
    ScoreTable.fill(TScoreRec{});
    const std::string path = ScoreFileName(mode);
    if (!rtl::FileExists(path)) return;
    const std::vector<std::uint8_t> data = rtl::ReadWholeFile(path);
    // Only whole rows count: 100 bytes give one row, the other 48 are ignored. A longer file is
    // cut at fifteen rows.
    const std::size_t rows = std::min<std::size_t>(ScoreRowCount, data.size() / ScoreRecSize);
    rtl::ByteReader r(data);
    for (std::size_t k = 1; k <= rows; ++k) {
        TScoreRec& row = ScoreTable[static_cast<long>(k)];
        rtl::ReadRecord(r, row);
        // A damaged row keeps its place and its score, without a nation or rank that does
        // not exist.
        if (!IsNation(row.Nation)) row.Nation = 0;
        if (row.Rank < 1 || row.Rank > 28) row.Rank = 0;
    }
}

// Replaces ScoreTable with the table of GameType as a side effect. The comparison is strict, so an
// equal score goes below the existing one: against 900, 700, 700 and empty rows, 700 gets row 4.
// Empty rows hold 0, which a score of 0 cannot beat.
Byte ScoreTablePosition(Word score) {
    LoadScoreTable(GameType);
    for (Byte k = 1; k <= ScoreRowCount; ++k)
        if (ScoreTable[k].Score < score) return k;
    return 0;
}

std::string ScoreTableName(const std::string& typed) {
    std::string name;
    // Characters that are dropped do not use up the limit of 15, since the length is tested on the
    // name built so far.
    for (char c : typed)
        if (c >= ' ' && c <= '~' && name.size() < 15) name += c;
    return name;
}

// The place is looked up in the table of GameType and the row is put into the table of mode; the
// end screen passes GameType for both.
void InsertScore(Byte mode, const std::string& playerName) {
    const Byte pos = ScoreTablePosition(GameType == 3 ? CampaignState.CampaignScore : MissionScore);
    if (pos == 0) return;
    LoadScoreTable(mode);
    // Runs from the bottom up so that each row is copied before it is overwritten. The last row
    // drops out; at place 15 nothing moves.
    for (Byte k = ScoreRowCount; k > pos; --k) ScoreTable[k] = ScoreTable[k - 1];
    TScoreRec r;
    r.PlayerName = ScoreTableName(playerName);
    r.Nation = PlayerNation;
    r.Mode = GameType;
    if (GameType == 3) {
        r.Index = static_cast<Byte>(CampaignState.CampaignIndex & 0xFF);
        r.MissionName = CampaignState.Name;
        r.Score = CampaignState.CampaignScore;
        // Medals are counted from the results booked in the sixteen slots; a result other than 1,
        // 2 or 3 adds none.
        for (Integer m = 1; m <= 16; ++m) {
            switch (CampaignState.Missions[m].Result) {
                case 3: ++r.MajorMedals; break;
                case 2: ++r.VictoryMedals; break;
                case 1: ++r.MinorMedals; break;
                default: break;
            }
        }
        r.Rank = CampaignRank();
    } else {
        r.Index = CurrentScenario.Index;
        r.MissionName = CurrentScenario.Name;
        r.Score = MissionScore;
        if (MissionResult == 1) r.MinorMedals = 1;
        if (MissionResult == 2) r.VictoryMedals = 1;
        if (MissionResult == 3) r.MajorMedals = 1;
        r.Rank = MissionRank();
    }
    ScoreTable[pos] = r;
    WriteScoreTable(mode);
}

// Has a lasting side effect: under objective type 5 it clears the global EnemyForceValue. Three
// minor ports and a force value of 1000 give 550 + 24 + 70 = 644.
Word MissionMaxScore() {
    Word minorPorts = 0;
    // Element 0 carries the number of ports in its X field; the ports themselves start at 1.
    for (Integer i = 1; i <= Ports[0].X; ++i)
        if (Ports[i].StartOwner == 2 && Ports[i].Kind == 2) ++minorPorts;
    if (Objectives[1].Type == 5) EnemyForceValue = 0;
    const auto forces = static_cast<Word>(rtl::RoundDiv(Integer(EnemyForceValue) * 7, 100));
    return static_cast<Word>(550 + 8 * minorPorts + forces);
}

// Climbs the steps until one lies above the score. With a maximum of 650 a step is 50 points: 49
// gives rank 28, 599 gives 17, and 600 or more gives 16.
Byte MissionRank() {
    const Word max = MissionMaxScore();
    for (Integer b = 1; b <= 12; ++b)
        if (MissionScore < rtl::RoundDiv(Integer(max) * b, 13)) return static_cast<Byte>(29 - b);
    return 16;
}

Byte CampaignRank() {
    Word all = 0;
    for (Integer m = 1; m <= 16; ++m)
        if (CampaignState.Missions[m].Result > 0) all = static_cast<Word>(all + CampaignState.Missions[m].MaxScore);
    // Without this test each step would be 0, no score would lie below it, and a campaign without
    // a won mission would get rank 1.
    if (all == 0) return 28;
    // With maximum scores of 2800 in total a step is 100 points: 99 gives rank 28, 2699 gives 2,
    // and 2700 gives 1.
    for (Integer i = 1; i <= 27; ++i)
        if (CampaignState.CampaignScore < rtl::RoundDiv(Integer(all) * i, 28)) return static_cast<Byte>(29 - i);
    return 1;  // the best campaign score earns the best rank
}

// Searches the file line by line on each call. A line holds the rank number, six characters that
// are skipped and a name field of 23, whose padding is trimmed off.
std::string RankName(Byte nation, Byte rank) {
    rtl::TextFile f(GameDir + "\\BAZE\\RANK\\" + std::to_string(nation) + "RANK.TXT");
    while (!f.Eof()) {
        const Integer n = f.ReadInt();
        f.ReadString(6);
        const std::string name = f.ReadString(23);
        f.ReadLn();
        if (n == rank) return Trim(name);
    }
    return {};
}

// The shared table is emptied once and the same empty rows go into the three files.
void ClearScoreTables() {
    ScoreTable.fill(TScoreRec{});
    for (Byte mode = 1; mode <= 3; ++mode) WriteScoreTable(mode);
}

void LoadScoreMedalImages() { LoadMedalImages(ScoreMedalImages); }

void LoadMedalImages(ui::TImageList& list) {
    // A new list replaces the old one, so loading again does not add six more medals.
    list = ui::TImageList(70, 100, true);
    ui::TBitmap sheet, medal(70, 100);
    sheet.LoadFromFile(GameDir + "\\BMP\\MR_MED.BMP");
    for (int r = 0; r <= 1; ++r)
        for (int c = 0; c <= 2; ++c) {
            // The cells on the sheet lie 71 and 101 pixels apart, one more than a medal's size.
            // Row 1, column 2 is cut from x 142, y 101 and becomes image 5, as images are numbered
            // in the order they are added.
            medal.Canvas().CopyRect(ui::Rect(0, 0, 70, 100), sheet.Canvas(),
                                    ui::Rect(71 * c, 101 * r, 71 * c + 70, 101 * r + 100));
            list.Add(medal);
        }
}

// ---- The screen ----

void TF88_SKOR::DeclareMembers(ui::FormBinder& b) {
    b.Component("Label1", Label1);
    b.Component("lbIME", lbIME);
    b.Component("btOK", btOK);
    b.Component("btCLEAN", btCLEAN);
    b.Component("btSUBMIT", btSUBMIT);
    b.Component("btDM", btDM);
    b.Component("ctMIS", ctMIS);
    b.Component("btCAM", btCAM);
    b.Handler("FormActivate", &TF88_SKOR::FormActivate);
    b.Handler("FormPaint", &TF88_SKOR::FormPaint);
    b.Handler("btOKClick", &TF88_SKOR::btOKClick);
    b.Handler("btCLEANClick", &TF88_SKOR::btCLEANClick);
    b.Handler("btSUBMITClick", &TF88_SKOR::btSUBMITClick);
    b.Handler("btDMClick", &TF88_SKOR::btDMClick);
    b.Handler("ctMISClick", &TF88_SKOR::ctMISClick);
    b.Handler("btCAMClick", &TF88_SKOR::btCAMClick);
}

TF88_SKOR::TF88_SKOR() {
    // Hiding the form lets the next showing run its setup again.
    OnHide = [this](ui::TObject*) { setUp_ = false; };
}

void TF88_SKOR::FormActivate(ui::TObject*) {
    // Once per showing: an error box over the form activates it again when it closes.
    if (setUp_) return;
    // Set before the loading, so an error box raised by a failed load does not start the setup
    // anew when it closes.
    setUp_ = true;
    btCLEAN->SetVisible(!GFINALE);
    LoadScoreMedalImages();
}

void TF88_SKOR::FormPaint(ui::TObject*) {
    static const char* const backs[] = {"USA", "SCHAR", "ENG", "JAPAN"};
    Byte nation = IsNation(PlayerNation) ? PlayerNation : 0;
    if (nation == 0) {
        // No game yet: any nation's picture will do.
        sys::Randomize();
        // Drawn again on each paint, so the picture may change between repaints while no nation is
        // set.
        nation = static_cast<Byte>(rtl::Random(4) + 1);
    }
    ui::TBitmap back, emblem;
    back.LoadFromFile(GameDir + "\\BMP\\MENI\\GOTOV" + backs[nation - 1] + ".BMP");
    emblem.LoadFromFile(GameDir + "\\BMP\\MENI\\ZNAK.BMP");
    emblem.Transparent = true;
    ui::TCanvas& c = Canvas();
    c.Draw(2, 4, back);
    c.StretchDraw(ui::Rect(10, 5, 78, 54), emblem);
    lbIME->SetCaption(TableName(ScoreTableShown));
    DrawScoreTable(ScoreTableShown);
}

void TF88_SKOR::DrawScoreTable(Byte mode) {
    // Reloads the shared array, so painting discards whatever table it held.
    LoadScoreTable(mode);
    ui::TCanvas& c = Canvas();
    c.Pen.Color = ui::clSilver;
    c.Pen.Style = ui::TPenStyle::psSolid;
    c.Brush.Color = ui::clSilver;
    c.Brush.Style = ui::TBrushStyle::bsSolid;
    // Starts at 0 for the heading bar, giving sixteen bars of 17 pixels at a spacing of 34; row 1
    // lies at y 100 to 117.
    for (int k = 0; k <= ScoreRowCount; ++k) c.Rectangle(2, 66 + 34 * k, 798, 83 + 34 * k);

    c.Brush.Style = ui::TBrushStyle::bsClear;
    c.Font.Name = "Arial";
    c.Font.Color = ui::clRed;
    c.Font.Style = ui::fsBold;
    c.Font.SetSize(ScaledSize(9));
    c.TextOut(22, 66, "NAME");
    c.TextOut(150, 66, "MISSION");
    c.TextOut(283, 66, "MEDAILS");
    c.TextOut(625, 66, "SCORE");
    c.TextOut(683, 66, "RANK");

    c.Font.Name = "TIMES NEW ROMAN";
    c.Font.Style = 0;
    c.Font.SetSize(ScaledSize(10));
    for (int k = 1; k <= ScoreRowCount; ++k) c.TextOut(3, 68 + 34 * k, std::to_string(k));

    ui::TBitmap medal(70, 100);
    for (int k = 1; k <= ScoreRowCount; ++k) {
        const TScoreRec& r = ScoreTable[k];
        if (r.Mode == 0) continue;
        const int y = 68 + 34 * k;
        // Size, style and colour are set anew for each row because the row before ends in bold
        // black, perhaps in the smaller size.
        c.Font.SetSize(ScaledSize(10));
        c.Font.Style = 0;
        c.Font.Color = ui::clNavy;
        c.TextOut(17, y, r.PlayerName.str());
        c.TextOut(150, y, r.MissionName.str());
        c.Font.Style = ui::fsBold;
        c.Font.Color = ui::clRed;
        c.TextOut(635, y, std::to_string(r.Score));
        // A row without a nation (a damaged file) has no rank name and no flag.
        const std::string rank = r.Nation != 0 && r.Rank != 0 ? RankName(r.Nation, r.Rank) : std::string();
        c.Font.Color = ui::clBlack;
        // Long rank names get the smaller size to take less width.
        if (rank.size() > 15) c.Font.SetSize(ScaledSize(9));
        c.TextOut(680, y, rank);

        ui::TBitmap flag;
        if (r.Nation != 0) Flags.GetBitmap(r.Nation - 1, flag);
        // The bitmap stays empty for a row without a nation, and nothing is drawn.
        if (!flag.Empty()) c.StretchDraw(ui::Rect(120, 65 + 34 * k, 146, 82 + 34 * k), flag);

        const int set = (r.Nation == 2 || r.Nation == 4) ? 3 : 0;
        // Runs on through the three calls below, so the medals form one line with the major ones
        // first. The first is drawn at x 284 and each further one 24 pixels to the right.
        int n = 0;
        auto drawMedals = [&](Byte count, int index) {
            for (Byte i = 0; i < count; ++i) {
                ++n;
                // The medals are masked, so without the white fill the one drawn before would show
                // through.
                medal.Canvas().Brush.Color = ui::clWhite;
                medal.Canvas().Brush.Style = ui::TBrushStyle::bsSolid;
                medal.Canvas().FillRect(ui::Rect(0, 0, 70, 100));
                ScoreMedalImages.Draw(medal.Canvas(), 0, 0, index + set);
                c.StretchDraw(ui::Rect(260 + 24 * n, 61 + 34 * k, 282 + 24 * n, 92 + 34 * k), medal);
            }
        };
        drawMedals(r.MajorMedals, 0);
        drawMedals(r.VictoryMedals, 1);
        drawMedals(r.MinorMedals, 2);
    }
}

void TF88_SKOR::ShowTable(Byte mode) {
    PlaySfx(253);
    lbIME->SetCaption(TableName(mode));
    // Must be set before Repaint, as FormPaint takes the table to draw from it.
    ScoreTableShown = mode;
    Repaint();
}

void TF88_SKOR::btDMClick(ui::TObject*) { ShowTable(1); }
void TF88_SKOR::ctMISClick(ui::TObject*) { ShowTable(2); }
void TF88_SKOR::btCAMClick(ui::TObject*) { ShowTable(3); }

void TF88_SKOR::btOKClick(ui::TObject*) {
    PlaySfx(253);
    Close();
}

void TF88_SKOR::btSUBMITClick(ui::TObject*) { FSUBMIT->ShowModal(); }

void TF88_SKOR::btCLEANClick(ui::TObject*) { ClearScoreTables(); }
