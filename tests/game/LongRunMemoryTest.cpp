// Memory over a long run of the program: whole campaigns, then missions and a death match,
// played through the screens by the menu player (support/MenuPlayer.h) in one run. The heap the
// program holds when each mission's introduction opens does not grow from mission to mission:
// pictures, bitmaps and forms are made once or freed. The figures and the peak resident memory
// are printed for the record.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ProgramEntry.h"
#include "app/StartUp.h"
#include "sys/Headless.h"
#include "tests/game/support/GameFolderFixture.h"
#include "tests/game/support/MenuPlayer.h"
#include "tests/rtl/TempDir.h"
#include "ui/Application.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IRONWAKE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define IRONWAKE_ASAN 1
#endif
#ifdef IRONWAKE_ASAN
// The sanitizer's allocator keeps its own count (declared here: not every compiler ships the
// header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

namespace fs = std::filesystem;

// What one mission's state may hold more than another's (a larger map's bitmaps, more units).
constexpr std::size_t Slack = std::size_t{1} << 20;
// What the same mission played again may hold more (allocator noise).
constexpr std::size_t SameMissionSlack = std::size_t{64} << 10;

// Bytes the program has allocated and not freed.
std::size_t HeapInUse() {
#ifdef IRONWAKE_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

long ResidentKiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(LongRun, MissionAfterMissionTheProgramHoldsNoMoreMemory) {
    rtltest::TempDir dir;
    // The run's own game folder (links to the shipped files), with an empty score table.
    gametest::DamagedGameFolder(dir.path(), "BAZE/SK1.OBJ", "");
    const fs::path old = fs::current_path();
    fs::current_path(dir.path());
    ui::Application().Reset();
    StartUpCounter = 0;

    gametest::MenuPlayer player;
    player.games = {{3, 4, gametest::Tactics::Advance, 0, "Yamamoto"},
                    {3, 1, gametest::Tactics::Stand, 0, "Halsey"},
                    {2, 33, gametest::Tactics::Stand, 43, "Doenitz"},
                    {1, 6, gametest::Tactics::Advance, 0, "Tovey"},
                    {2, 2, gametest::Tactics::Advance, 0, "Again"},
                    {2, 2, gametest::Tactics::Advance, 0, "Again"},
                    {2, 2, gametest::Tactics::Advance, 0, "Again"}};
    struct Sample {
        std::size_t heap;
        long resident;
        std::string game;
    };
    std::vector<Sample> samples;
    bool intro = false;
    player.onScreen = [&](ui::TForm* f) {
        // Each mission's introduction, once (a purchase comes back to it).
        if (f == F08_UVOD && !intro) {
            sys::headless::ClearRecords();  // the headless backend's record of sounds played
            samples.push_back({HeapInUse(), ResidentKiB(), std::to_string(player.game + 1)});
            intro = true;
        }
        if (f == Form1) intro = false;
    };
    const int rc = RunProgram(sys::Backend::Headless, [&] {
        sys::headless::SetTime(36000000);
        sys::headless::SetIdleHook([&] { player.Tick(); });
    });
    sys::headless::SetIdleHook(nullptr);
    ui::Application().Reset();
    fs::current_path(old);
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(player.stuck, "");
    EXPECT_EQ(player.game, player.games.size()) << "games finished";
    ASSERT_GE(samples.size(), 8u) << "missions played";

    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("long run: %zu missions in %zu games, %d turns\n", samples.size(), player.games.size(),
                player.turnsPlayed);
    for (std::size_t k = 0; k < samples.size(); ++k)
        std::printf("  mission %zu (game %s): heap in use %zu KiB, resident %ld KiB\n", k + 1,
                    samples[k].game.c_str(), samples[k].heap / 1024, samples[k].resident);
    std::printf("  peak resident %ld KiB\n", ru.ru_maxrss);
    // The first missions make what is made once (sheets, caches of the class library), and a
    // larger map's bitmaps stay at their size; after that no mission starts with more held than
    // the most any earlier one started with, beyond what one mission's state can differ by.
    std::size_t most = std::max(samples[0].heap, samples[1].heap);
    for (std::size_t k = 2; k < samples.size(); ++k) {
        EXPECT_LE(samples[k].heap, most + Slack) << "mission " << k + 1 << " starts with more memory held";
        most = std::max(most, samples[k].heap);
    }
    // The same mission three times at the end: what one mission leaves behind shows at once.
    const std::size_t n = samples.size();
    for (std::size_t k = n - 2; k < n; ++k)
        EXPECT_LE(samples[k].heap, samples[n - 3].heap + SameMissionSlack)
            << "mission " << k + 1 << ", the same as mission " << n - 2 << ", starts with "
            << (samples[k].heap - samples[n - 3].heap) / 1024 << " KiB more held";
}

}  // namespace
