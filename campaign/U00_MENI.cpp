#include "campaign/U00_MENI.h"

#include "battle/AirDeploy.h"
#include "battle/ComputerGroups.h"
#include "battle/PortCapture.h"
#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/U1_GLAVNI.h"
#include "battle/U75_PORUKA.h"
#include "campaign/DisplayMode.h"
#include "campaign/SavedGames.h"
#include "campaign/TitlePictures.h"
#include "campaign/U04_SIDE.h"
#include "campaign/U130_TEKST.h"
#include "campaign/U88_SKOR.h"
#include "campaign/U_FKARA.h"
#include "campaign/U_TUTOR.h"
#include "campaign/u80_UVOD.h"
#include "rtl/Errors.h"
#include "rtl/Paths.h"
#include "state/UnitClasses.h"
#include "sys/Sys.h"

TF2_MENI* F2_MENI = nullptr;

void TF2_MENI::DeclareMembers(ui::FormBinder& b) {
    b.Component("BTsSCEN", BTsSCEN);
    b.Component("SBtCAMP", SBtCAMP);
    b.Component("SBtDEATH", SBtDEATH);
    b.Component("SBtLOAD", SBtLOAD);
    b.Component("sbtTUTOR", sbtTUTOR);
    b.Component("SBtHELP", SBtHELP);
    b.Component("sbSKOR", sbSKOR);
    b.Component("SBtABOUT", SBtABOUT);
    b.Component("SBtEXIT", SBtEXIT);
    b.Component("lbVERZIJA", lbVERZIJA);
    b.Component("Shape3", Shape3);
    b.Component("DLload", DLload);
    b.Handler("FormActivate", &TF2_MENI::FormActivate);
    b.Handler("FormPaint", &TF2_MENI::FormPaint);
    b.Handler("SBtDEATHClick", &TF2_MENI::SBtDEATHClick);
    b.Handler("BTsSCENClick", &TF2_MENI::BTsSCENClick);
    b.Handler("SBtCAMPClick", &TF2_MENI::SBtCAMPClick);
    b.Handler("SBtLOADClick", &TF2_MENI::SBtLOADClick);
    b.Handler("SBtABOUTClick", &TF2_MENI::SBtABOUTClick);
    b.Handler("SBtHELPClick", &TF2_MENI::SBtHELPClick);
    b.Handler("sbSKORClick", &TF2_MENI::sbSKORClick);
    b.Handler("sbtTUTORClick", &TF2_MENI::sbtTUTORClick);
    b.Handler("SBtEXITClick", &TF2_MENI::SBtEXITClick);
}

void TF2_MENI::FormActivate(ui::TObject*) {
    // The loading screen and the sprite sheets come once per run, on the first activation.
    if (!SplashShown && F0_KARA != nullptr) F0_KARA->ShowModal();
    if (!GraphicsLoaded) {
        // Set first: a failed load shows its error once, not again on every activation.
        GraphicsLoaded = true;
        LoadSprites();
    }
}

void TF2_MENI::FormPaint(ui::TObject*) {
    lbVERZIJA->SetCaption(VersionText.str());
    DrawTitlePictures(Canvas(), "\\BMP\\MENI\\uvod.bmp");
}

namespace {
// A new or loaded battle starts in the tactical view.
void ResetBattleView() {
    if (Form1 != nullptr && Form1->sbtSTR != nullptr) Form1->sbtSTR->SetCaption("STR");
}
}  // namespace

void TF2_MENI::StartGameType(Byte gameType, bool setScenario) {
    ResetBattleView();
    MissionOver = false;
    GameType = gameType;
    if (setScenario) ScenarioNumber = 1;
    if (F04_SIDE != nullptr) {
        // A campaign shows no objective, time, resource or opponent details.
        F04_SIDE->SetDetailsVisible(gameType != 3);
        F04_SIDE->SBtNEXT->SetEnabled(false);
        F04_SIDE->HideUnusedChoices();
    }
    if (F130_TEKST == nullptr) return;
    // The difficulty screen; a campaign's chain runs without waiting.
    F130_TEKST->Tag = 0;
    if (setScenario)
        F130_TEKST->ShowModal();
    else
        F130_TEKST->Show();
}

void TF2_MENI::SBtDEATHClick(ui::TObject*) {
    PlaySfx(253);
    StartGameType(1, true);
}
void TF2_MENI::BTsSCENClick(ui::TObject*) {
    PlaySfx(253);
    StartGameType(2, true);
}
void TF2_MENI::SBtCAMPClick(ui::TObject*) {
    PlaySfx(253);
    StartGameType(3, false);
}

void TF2_MENI::SBtLOADClick(ui::TObject*) {
    ResetBattleView();
    PlaySfx(253);
    InitClassTables();
    if (!LoadGame()) return;
    MissionOver = false;
    JustLoaded = true;
    LoadedIntroPending = true;
    // The loaded mission is set up; no result of an earlier one carries over.
    MissionSetUpDone = true;
    MissionResult = 0;
    InitComputerGroups();
    ResumeWaitingPlanes();
    if (F08_UVOD != nullptr) F08_UVOD->ShowModal();
}

namespace {
// The file's own name, for the messages.
std::string ShownName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A failure of what (a save or a load) raised again with a text that says so, its kind kept.
[[noreturn]] void Failed(const std::string& what, const std::string& path) {
    const std::string head = "The game was not " + what + ".\n" + ShownName(path) + ": ";
    try {
        throw;
    } catch (const rtl::EInOutError& e) {
        throw rtl::EInOutError(e.code, head + e.what());
    } catch (const ESavedGameError& e) {
        throw ESavedGameError(head + e.what());
    }
}
}  // namespace

void SaveGame() {
    ui::TSaveDialog& d = *F70_PORUKA->DLsave;
    d.InitialDir = GameDir + "\\SAVE";
    d.FileName = DefaultSaveName();
    if (!d.Execute()) return;
    const std::string path = SaveFileName(d.FileName);
    try {
        WriteSaveGameFile(path);
    } catch (...) {
        Failed("saved", path);
    }
}

bool LoadGame() {
    ui::TOpenDialog& d = *F2_MENI->DLload;
    d.InitialDir = GameDir + "\\SAVE";
    d.FileName.clear();
    if (!d.Execute()) return false;
    try {
        ReadSaveGameFile(d.FileName);
    } catch (...) {
        Failed("loaded", d.FileName);
    }
    return true;
}

void ResumeWaitingPlanes() {
    bool waiting = false;
    for (Integer i = 1; i <= PlayerUnitCount; ++i) waiting = waiting || IsWaitingPlane(static_cast<Word>(PlayerUnitBase + i));
    DeployPlane = 0;
    PlanesToDeploy = 0;
    // As in the battle: with no free cell near an own port the deployment timer's tick says
    // so once the battle screen is up, and the game goes on.
    AirDeployMode = waiting;
    if (AirDeployMode && Form1 != nullptr && Form1->TMavion != nullptr) Form1->TMavion->SetEnabled(true);
}

void TF2_MENI::SBtABOUTClick(ui::TObject*) {
    PlaySfx(253);
    MessageCode = 53;
    F70_PORUKA->ShowModal();
}
void TF2_MENI::sbSKORClick(ui::TObject*) {
    PlaySfx(253);
    ScoreTableShown = 1;
    F88_SKOR->ShowModal();
}
void TF2_MENI::sbtTUTORClick(ui::TObject*) {
    PlaySfx(253);
    FTUTOR->btNEXT->SetEnabled(true);
    FTUTOR->PC->SetActivePage(FTUTOR->papir0);
    FTUTOR->ShowModal();
}

void TF2_MENI::SBtHELPClick(ui::TObject*) {
    PlaySfx(253);
    // The result is not examined: a help page the desktop cannot open shows nothing.
    sys::ShellOpen(rtl::ResolvePath(GameDir + "\\help\\help.htm"));
}

void TF2_MENI::SBtEXITClick(ui::TObject*) {
    PlaySfx(253);
    RestoreDisplayMode();
    ui::Application().Terminate();
}
