#include "tests/fuzz/FuzzTargets.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <system_error>
#include <unistd.h>

#include "app/BattleHooks.h"
#include "app/FormRegistry.h"
#include "app/StartUp.h"
#include "battle/ComputerGroups.h"
#include "battle/ComputerTurn.h"
#include "battle/MapFiles.h"
#include "battle/SoundScore.h"
#include "battle/Sprites.h"
#include "battle/TurnCycle.h"
#include "campaign/SavedGames.h"
#include "campaign/U00_MENI.h"
#include "campaign/U130_TEKST.h"
#include "campaign/MissionSetUp.h"
#include "campaign/U88_SKOR.h"
#include "campaign/UnitCreation.h"
#include "rtl/Errors.h"
#include "state/GameState.h"
#include "state/UnitClasses.h"
#include "sys/Backend.h"
#include "sys/Headless.h"
#include "sys/Sys.h"
#include "tests/game/support/ScriptedPlayer.h"
#include "tests/game/support/ShippedMission.h"
#include "tests/game/support/StackCheck.h"
#include "ui/Application.h"
#include "ui/Graphics.h"

namespace fuzz {
namespace fs = std::filesystem;
namespace {

// The assembled game folder whose files the scratch folder links to.
fs::path ShippedGameDir() {
    if (const char* d = std::getenv("IRONWAKE_GAME_DIR")) return d;
    return IRONWAKE_GAME_DIR;
}

// A scratch game folder for this process: every shipped file linked, so that a reader finds the
// rest of the game where it looks; the fuzzed file is written in place of its link.
const fs::path& ScratchGameDir() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("ironwake-fuzz-" + std::to_string(getpid()));
        std::error_code ec;
        fs::remove_all(d, ec);
        const fs::path from = ShippedGameDir();
        for (const auto& e : fs::recursive_directory_iterator(from)) {
            const fs::path to = d / fs::relative(e.path(), from);
            if (e.is_directory()) fs::create_directories(to);
            else fs::create_symlink(e.path(), to);
        }
        fs::create_directories(d / "BAZE/SCEN");
        std::atexit([] {
            std::error_code ec2;
            fs::remove_all(ScratchGameDir(), ec2);
        });
        InitClassTables();
        MapLoadErrorHook = [](const std::string&) {};
        SetUpMessageHook = [](const std::string&) {};
        return d;
    }();
    return dir;
}

// Writes the input as the file `rel` of the scratch game folder and points the game at it. The
// file an earlier target wrote is linked to the shipped one again, so that each target reads
// the rest of the game as shipped.
std::string Put(const std::string& rel, const std::uint8_t* data, std::size_t size) {
    static std::string last;
    std::error_code ec;
    if (!last.empty() && last != rel) {
        const fs::path shipped = ShippedGameDir() / last;
        fs::remove(ScratchGameDir() / last, ec);
        if (fs::exists(shipped)) fs::create_symlink(shipped, ScratchGameDir() / last, ec);
    }
    last = rel;
    const fs::path p = ScratchGameDir() / rel;
    fs::remove(p, ec);
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    GameDir = ScratchGameDir().string();
    return p.string();
}

// Runs one reading; the game's own exceptions are how a bad file is refused.
int Guarded(const std::function<void()>& read) {
    try {
        read();
    } catch (const rtl::Exception&) {
    }
    return 0;
}

// The difficulty and history screen on the headless backend, as the menu leaves it: the
// program's settings made and the sprite sheets loaded.
TF130_TEKST& TekstScreen() {
    static TF130_TEKST* form = [] {
        ScratchGameDir();
        sys::Init(sys::Backend::Headless);
        ui::Application().Reset();
        RegisterGameForms();
        BindBattleHooks();
        InitProgramSettings();
        GameDir = ScratchGameDir().string();
        LoadSprites();
        GraphicsLoaded = SplashShown = true;
        ui::Application().CreateForm(F130_TEKST);
        F130_TEKST->LoadRankInsignia();
        return F130_TEKST;
    }();
    return *form;
}

// The difficulty examples, read while the screen paints them.
int LevelExamples(const std::uint8_t* d, std::size_t n) {
    TF130_TEKST& f = TekstScreen();
    Put("BAZE/LEVEL.TXT", d, n);
    return Guarded([&] { f.DrawLevelExamples(); });
}

// A national history, read into the memo when the screen opens on it.
int History(const std::uint8_t* d, std::size_t n) {
    TF130_TEKST& f = TekstScreen();
    Put("BAZE/TXT/USA.TXT", d, n);
    PlayerNation = 1;
    f.Tag = 1;
    Guarded([&] { f.FormActivate(nullptr); });
    f.OnHide(nullptr);  // as the screen's closing does: the next opening reads the file again
    return 0;
}

int MapFile(const std::uint8_t* d, std::size_t n) {
    Put("BAZE/ZEM/F1_OST.TXT", d, n);
    return Guarded([] {
        ClearMapGrids();
        LoadMapFile(1);
    });
}

int ForceList(const std::uint8_t* d, std::size_t n) {
    Put("BAZE/TAKT.TXT", d, n);
    return Guarded([] {
        ResetMissionState();
        PlayerNation = 1;
        EnemyNation = 2;
        // The player's and the computer's block of one scenario.
        CreateForcesFromTakt(75, 0);
        CreateForcesFromTakt(75, 1);
    });
}

int NameList(const std::uint8_t* d, std::size_t n) {
    Put("BAZE/IME/F30_NUSA.TXT", d, n);
    for (Byte cls : {2, 43, 93}) {
        Guarded([cls] {
            TNameBlock block;
            ReadNameBlock(1, cls, block);
        });
    }
    return 0;
}

int RankNames(const std::uint8_t* d, std::size_t n) {
    Put("BAZE/RANK/1RANK.TXT", d, n);
    for (Byte rank : {1, 28, 29}) Guarded([rank] { RankName(1, rank); });
    return 0;
}

int ScenarioDatabase(const std::uint8_t* d, std::size_t n) {
    Put("BAZE/SCEN/SCENARIO.FLS", d, n);
    for (Byte rec : {1, 2, 58, 255}) Guarded([rec] { LoadScenarioRecord(rec); });
    return 0;
}

int ScoreTable(const std::uint8_t* d, std::size_t n) {
    Put("BAZE/SK1.OBJ", d, n);
    return Guarded([] { LoadScoreTable(1); });
}

int Bmp(const std::uint8_t* d, std::size_t n) {
    const std::string path = Put("BMP/MR_POZ.BMP", d, n);
    return Guarded([&] {
        ui::TBitmap b;
        b.LoadFromFile(path);
    });
}

int Jpeg(const std::uint8_t* d, std::size_t n) {
    const std::string path = Put("BMP/MENI/LUKA.JPG", d, n);
    // Decoded as on a true-colour display and through the quantizer of an 8-bit one.
    for (int depth : {24, 8}) {
        sys::SetScreenDepthOverride(depth);
        Guarded([&] {
            ui::TJPEGImage j;
            j.LoadFromFile(path);
        });
    }
    sys::SetScreenDepthOverride(0);
    return 0;
}

// The sound device's reading: the size checks, then SDL's wave decoder on what passed them.
int Wav(const std::uint8_t* d, std::size_t n) {
    const std::vector<std::uint8_t> file(d, d + n);
    if (!sys::detail::WaveFits(file)) return 0;
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), int(file.size()));
    if (rw && SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) SDL_FreeWAV(buf);
    return 0;
}

// A fault the reader let through: reported, then the process stops as a crash would.
void Finding(const std::string& what) {
    std::fprintf(stderr, "saved game: %s\n", what.c_str());
    std::abort();
}

bool SameMap(const rtl::CheckedGrid<Word, 1, 100, 1, 100>& a) {
    for (Integer x = 1; x <= 100; ++x)
        for (Integer y = 1; y <= 100; ++y)
            if (a[x][y] != GM[x][y]) return false;
    return true;
}

// The headless backend, a clock that moves, the pauses skipped: the battle's routines run
// without the screen.
void HeadlessBattle() {
    static const bool ready = [] {
        sys::Init(sys::Backend::Headless);
        InitClassTables();
        MapLoadErrorHook = [](const std::string&) {};
        SetUpMessageHook = [](const std::string&) {};
        sys::headless::SetTime(43200000);
        sys::headless::SetAutoAdvance(1);
        return true;
    }();
    (void)ready;
    DelayHook = [](Integer) {};
}

// A saved game, read as the main menu's LOAD GAME reads it and made ready for the battle as
// the menu (groups, waiting planes) and the battle screen's first activation make it. A refused file leaves the state
// as it was; an accepted one leaves every map stack sound, saves back to an image that loads
// to itself, and the computer can play a phase on it.
int SavedGame(const std::uint8_t* d, std::size_t n) {
    const std::string path = Put("SAVE/fuzz.sav", d, n);
    HeadlessBattle();
    ResetMissionState();
    ResetCampaignState();
    ClearMapGrids();
    const std::vector<std::uint8_t> before = SaveGameImage();
    const auto gm = std::make_unique<rtl::CheckedGrid<Word, 1, 100, 1, 100>>(GM);
    try {
        ReadSaveGameFile(path);
    } catch (const ESavedGameError&) {
        if (SaveGameImage() != before || !SameMap(*gm)) Finding("a refused file changed the state");
        return 0;
    } catch (const rtl::Exception&) {
        if (SaveGameImage() != before || !SameMap(*gm)) Finding("a refused file changed the state");
        return 0;
    }
    std::string problems;
    try {
        problems = battletest::StackProblems();
    } catch (const rtl::Exception& e) {
        problems = e.what();
    }
    if (!problems.empty()) Finding("accepted with broken stacks: " + problems);
    const std::vector<std::uint8_t> image = SaveGameImage();
    try {
        LoadSaveGameImage(image);
    } catch (const std::exception& e) {
        Finding(std::string("its own save is refused: ") + e.what());
    }
    if (SaveGameImage() != image) Finding("its own save loads to another state");
    Guarded([] {
        InitComputerGroups();
        ResumeWaitingPlanes();
        battletest::PrepareHeadlessBattle();
        ComputerTurn();
    });
    return 1;
}

// Saves of shipped missions written by the game: each at its start and after a few turns of
// the scripted player against the computer (losses, last-seen markers, ports taken).
std::vector<std::vector<std::uint8_t>> SavedGameSeeds(const std::string& gameDir) {
    HeadlessBattle();
    GameDir = gameDir;
    const std::vector<TScenarioRec> records = battletest::ReadScenarioDatabase(gameDir);
    battletest::ScriptedPlayer player;
    sys::headless::SetIdleHook([&player] { player.Shoot(); });
    std::vector<std::vector<std::uint8_t>> seeds;
    for (std::size_t n = 1; n <= records.size(); n += 9) {
        const std::size_t record = std::min(n + n / 9, records.size());  // a spread of kinds and maps
        sys::headless::SetTime(43200000);
        if (battletest::SetUpShippedMission(records[record - 1], static_cast<Integer>(record), 2) == 0) continue;
        battletest::PrepareHeadlessBattle();
        seeds.push_back(SaveGameImage());
        for (Integer turn = 1; turn <= 8 && !MissionOver; ++turn) {
            ++GVREME;
            for (Integer i = 1; i <= PlayerUnitCount && i <= MaxPlayerSlot; ++i) Units[PlayerUnitBase + i].Acted = 0;
            player.Phase([] { return std::string(); });
            EndPlayerPhase();
        }
        if (!MissionOver) seeds.push_back(SaveGameImage());
    }
    sys::headless::SetIdleHook(nullptr);
    ResetMissionState();
    ResetCampaignState();
    MissionOver = false;
    return seeds;
}

}  // namespace

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"map", MapFile, {"BAZE/ZEM/*"}},
        {"takt", ForceList, {"BAZE/TAKT.TXT"}},
        {"names", NameList, {"BAZE/IME/*"}},
        {"rank", RankNames, {"BAZE/RANK/*"}},
        {"scenario", ScenarioDatabase, {"BAZE/SCEN/*"}},
        {"level", LevelExamples, {"BAZE/LEVEL.TXT"}},
        {"history", History, {"BAZE/TXT/*"}},
        {"score", ScoreTable, {"BAZE/*.OBJ"}},
        {"bmp", Bmp, {"BMP/*.BMP", "BMP/1/*.BMP", "BMP/MENI/*.BMP"}},
        {"jpeg", Jpeg, {"BMP/MENI/*.JPG"}},
        {"wav", Wav, {"EFF/*.WAV"}},
        {"save", SavedGame, {}, SavedGameSeeds},
    };
    return targets;
}

const Target* FindTarget(const std::string& name) {
    for (const Target& t : Targets())
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace fuzz
