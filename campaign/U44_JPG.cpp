/*
 * Shows a mission's title and picture until the player clicks the form. FormActivate builds the
 * title from GameType and the current scenario, and FormPaint finds the picture file by looking up
 * ScenarioIndex in a fixed table.
 */
#include "campaign/U44_JPG.h"

#include "rtl/ShortString.h"

TF_JPG* F_JPG = nullptr;

namespace {
struct PictureEntry {
    const char* code;
    Byte ids[2];  // 0: no second scenario
};

// Searched from the top with the first match winning, so a scenario number belongs in one entry
// only.
const PictureEntry kPictures[] = {
    {"E101", {167, 232}}, {"E102", {186, 190}}, {"E103", {70, 0}},   {"E104", {83, 0}},
    {"E105", {176, 252}}, {"E106", {228, 0}},   {"E107", {178, 0}},  {"E108", {85, 0}},
    {"E109", {60, 0}},    {"E110", {244, 0}},   {"E111", {75, 0}},   {"E112", {238, 0}},
    {"G101", {15, 0}},    {"G102", {248, 0}},   {"G103", {184, 0}},  {"G104", {155, 0}},
    {"G105", {100, 137}}, {"G106", {125, 192}}, {"G107", {165, 0}},  {"G108", {220, 0}},
    {"G109", {105, 0}},   {"G110", {170, 0}},   {"G112", {120, 0}},  {"G113", {230, 0}},
    {"G114", {180, 0}},   {"G115", {25, 0}},    {"G116", {246, 0}},  {"J101", {224, 0}},
    {"J103", {242, 0}},   {"J105", {95, 0}},    {"J106", {234, 0}},  {"J108", {35, 196}},
    {"J109", {172, 0}},   {"J112", {226, 0}},   {"U100", {140, 0}},  {"U101", {222, 0}},
    {"U102", {50, 0}},    {"U103", {240, 0}},   {"U105", {182, 218}}, {"U106", {30, 0}},
    {"U108", {150, 250}}, {"U110", {135, 0}},   {"U111", {40, 147}}, {"U112", {80, 0}},
    {"U113", {110, 0}},   {"U116", {65, 0}},    {"U117", {20, 0}},   {"U118", {90, 0}},
    {"U119", {13, 0}},    {"U120", {115, 188}}, {"U121", {10, 200}}, {"U122", {160, 0}},
    {"U123", {174, 198}}, {"U124", {194, 236}},
};

// The picture is centred in the 800 x 595 area above the screen's bottom strip.
constexpr int kAreaWidth = 800;
constexpr int kAreaHeight = 595;
}  // namespace

std::string MissionPictureCode(Byte scenario) {
    // Number 0 must not be searched, since it would match the filler in the E103 entry. Scenario
    // 190 gives E102; 0, or a number not in the table such as 99, gives U110.
    if (scenario != 0)
        for (const PictureEntry& e : kPictures)
            if (e.ids[0] == scenario || e.ids[1] == scenario) return e.code;
    return "U110";
}

void TF_JPG::DeclareMembers(ui::FormBinder& b) {
    b.Component("Label1", Label1);
    b.Component("Label2", Label2);
    b.Handler("FormActivate", &TF_JPG::FormActivate);
    b.Handler("FormPaint", &TF_JPG::FormPaint);
    b.Handler("FormClick", &TF_JPG::FormClick);
    b.Handler("JPEGImage1Click", &TF_JPG::JPEGImage1Click);
}

void TF_JPG::FormActivate(ui::TObject*) {
    // The text holds 45 characters. The longest prefix takes 18 of them, which leaves 27 for the
    // scenario's name; another GameType adds no prefix.
    rtl::ShortString<45> caption;
    switch (GameType) {
        case 1: caption = "DEATH-MATCH: "; break;
        case 2: caption = "MISSION: "; break;
        case 3: caption = "CAMPAIGN MISSION: "; break;
        default: break;
    }
    caption = caption.str() + CurrentScenario.Name.str();
    Label1->SetCaption(caption.str());
}

void TF_JPG::FormPaint(ui::TObject*) {
    // A missing file throws here: the form stays black under its labels.
    ui::TJPEGImage picture;
    picture.LoadFromFile(GameDir + "\\BMP\\1\\" + MissionPictureCode(ScenarioIndex) + ".JPG");
    // A 600 x 400 picture is drawn at 100, 97. One larger than the area gets a negative offset and
    // loses about the same on both sides: a width of 900 starts at -50.
    Canvas().Draw((kAreaWidth - picture.Width()) / 2, (kAreaHeight - picture.Height()) / 2, picture);
}

void TF_JPG::FormClick(ui::TObject*) { Close(); }

// Bound but empty: closing on a click is done by FormClick alone.
void TF_JPG::JPEGImage1Click(ui::TObject*) {}
