#pragma once
// The hall of fame: three score tables of fifteen rows (death match, mission, campaign) kept
// in GameDir + "\BAZE\SK<mode>.OBJ", the officer ranks a mission or campaign earns, the rank
// names of each nation and the score-table screen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "state/GameState.h"
#include "rtl/CheckedArray.h"
#include "rtl/RecordFields.h"
#include "rtl/ShortString.h"
#include "ui/Application.h"
#include "ui/Graphics.h"

constexpr Byte ScoreRowCount = 15;
constexpr std::size_t ScoreRecSize = 52;

// One row of a score table; its stored image is 52 bytes (Fields below). An empty row has
// every field 0.
struct TScoreRec {
    rtl::ShortString<15> PlayerName;
    Byte Nation = 0;                   // 1 United States, 2 Germany, 3 Great Britain, 4 Japan
    Byte Index = 0;                    // scenario or campaign index
    rtl::ShortString<25> MissionName;
    Byte Mode = 0;                     // 1 death match, 2 mission, 3 campaign; 0 = empty row
    Word Score = 0;
    Byte MajorMedals = 0;
    Byte VictoryMedals = 0;
    Byte MinorMedals = 0;
    Byte Rank = 0;                     // 1..28, 1 highest
};

template <class IO, rtl::RecordOf<TScoreRec> R>
constexpr void Fields(IO& io, R& r) {
    io.Field(0, r.PlayerName);
    io.Field(16, r.Nation);
    io.Field(17, r.Index);
    io.Field(18, r.MissionName);
    io.Field(44, r.Mode);
    io.Reserved(45, 1);
    io.Field(46, r.Score);
    io.Field(48, r.MajorMedals);
    io.Field(49, r.VictoryMedals);
    io.Field(50, r.MinorMedals);
    io.Field(51, r.Rank);
}
static_assert(rtl::RecordSize<TScoreRec> == ScoreRecSize);

void StoreScoreRec(const TScoreRec& r, std::uint8_t out[ScoreRecSize]);
void LoadScoreRec(const std::uint8_t in[ScoreRecSize], TScoreRec& r);

// Scratch table of one mode at a time, shared by loading, insertion and drawing.
extern rtl::CheckedArray<TScoreRec, 1, ScoreRowCount> ScoreTable;
// Medal pictures 70 x 100: 0 major, 1 victory, 2 minor (United States, Great Britain);
// 3, 4, 5 the same for Germany and Japan.
extern ui::TImageList ScoreMedalImages;

// GameDir + "\BAZE\SK<mode>.OBJ".
std::string ScoreFileName(Byte mode);
// Clears ScoreTable and reads the mode's file into it. A missing file, or the rows past the
// end of a short one, read as empty rows; reading never creates the file. A row whose nation
// is outside 1..4 reads with nation 0, a rank outside 1..28 as rank 0.
void LoadScoreTable(Byte mode);
// The row 1..15 at which score would enter the table of GameType (above the first row with
// a lower score), 0 when it does not enter. A score of 0 never enters.
Byte ScoreTablePosition(Word score);
// Inserts the finished mission (game types 1 and 2) or campaign (3) into the table of mode
// under playerName, and rewrites the file (created when missing). Nothing happens when the
// score does not enter the table.
void InsertScore(Byte mode, const std::string& playerName);
// The name as a table stores it: printable ASCII only, at most 15 characters.
std::string ScoreTableName(const std::string& typed);
// 550 + 8 per minor port the computer held at map load + EnemyForceValue x 0.07 (rounded),
// in 16-bit arithmetic; under objective type 5 the enemy force value is set to 0 first.
Word MissionMaxScore();
// Rank 16..28 of MissionScore on the ladder of twelve thirteenths of MissionMaxScore.
Byte MissionRank();
// Rank 1..28 of the campaign score on the ladder of 27 28ths of the maximum scores of the
// missions played; reaching the top step gives rank 1, a campaign with no mission won 28.
Byte CampaignRank();
// The trimmed name of rank in the nation's RANK.TXT, empty when the file has no such line.
std::string RankName(Byte nation, Byte rank);
// Rewrites the three score files with empty rows.
void ClearScoreTables();
// Cuts the six medals out of MR_MED.BMP into list (70 x 100, masked; index 3 x row + column).
void LoadMedalImages(ui::TImageList& list);
// The six medals into ScoreMedalImages.
void LoadScoreMedalImages();

class TF88_SKOR : public ui::TForm {
public:
    TF88_SKOR();
    ui::TLabel* Label1 = nullptr;
    ui::TLabel* lbIME = nullptr;
    ui::TButton* btOK = nullptr;
    ui::TButton* btCLEAN = nullptr;
    ui::TButton* btSUBMIT = nullptr;
    ui::TButton* btDM = nullptr;
    ui::TButton* ctMIS = nullptr;
    ui::TButton* btCAM = nullptr;

    void FormActivate(ui::TObject* Sender);
    void FormPaint(ui::TObject* Sender);
    void btOKClick(ui::TObject* Sender);
    void btCLEANClick(ui::TObject* Sender);
    void btSUBMITClick(ui::TObject* Sender);
    void btDMClick(ui::TObject* Sender);
    void ctMISClick(ui::TObject* Sender);
    void btCAMClick(ui::TObject* Sender);

    // Loads and draws the table of mode on the form.
    void DrawScoreTable(Byte mode);

protected:
    void DeclareMembers(ui::FormBinder& b) override;

private:
    // Once per showing: an error box over the form activates it again when it closes.
    bool setUp_ = false;
    // The three table buttons differ only in the mode.
    void ShowTable(Byte mode);
};

extern TF88_SKOR* F88_SKOR;
