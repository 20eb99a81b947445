// Faults at the disk while the game writes a saved game or a score table, and while it reads a
// saved game, each in a process of its own: the writer killed at every system call of the
// write (the test traces it), killed by the file-size limit half-way, the disk full (a small
// file system of the child's own where the system allows one, else the file-size limit), the
// folder read-only; and the file cut, grown or rewritten by another program at every system
// call of the load. The earlier file stays byte for byte (or the new one is whole), the error
// says what failed, no temporary file outlives the next write, and a load never takes a mixture.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "campaign/SavedGames.h"
#include "campaign/U88_SKOR.h"
#include "rtl/Errors.h"
#include "rtl/RecordFile.h"
#include "tests/game/support/BattleFixture.h"
#include "tests/game/support/SetUpFixture.h"
#include "tests/game/support/ShippedMission.h"
#include "tests/rtl/ChildProcess.h"
#include "tests/rtl/TempDir.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Spit(const std::string& path, const Bytes& b) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(b.data()),
                                                                  static_cast<std::streamsize>(b.size()));
}

// The names in a folder that are not the file itself: temporaries left behind.
std::vector<std::string> Leftovers(const std::string& file) {
    std::vector<std::string> out;
    const fs::path p(file);
    for (const auto& e : fs::directory_iterator(p.parent_path()))
        if (e.path().filename() != p.filename() && e.path().filename().string().find(".tmp") != std::string::npos)
            out.push_back(e.path().filename().string());
    return out;
}

// ---- Child processes ----

using rtltest::AtStop;
using rtltest::Child;
using rtltest::NoTracing;
using rtltest::RunChild;
using rtltest::Say;

constexpr int NoMount = 78;  // the child's exit when it cannot have a file system of its own

// Gives the calling child process a small file system of its own at folder (pages of 4 KiB).
// False when the system allows it none.
bool MountSmallDisk(const std::string& folder, int pages) {
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0) return false;
    } else {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        auto put = [](const char* file, const std::string& text) {
            std::ofstream f(file);
            f << text;
            return bool(f.flush());
        };
        if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string options = "size=" + std::to_string(pages * 4) + "k";
    return mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// Fills the file system of folder so that at most `room` bytes stay free.
void LeaveRoom(const std::string& folder, std::uint64_t room) {
    struct statvfs v {};
    if (statvfs(folder.c_str(), &v) != 0) _exit(5);
    const std::uint64_t free = static_cast<std::uint64_t>(v.f_bavail) * v.f_frsize;
    const std::uint64_t fill = free > room ? (free - room + v.f_frsize - 1) / v.f_frsize * v.f_frsize : 0;
    Spit(folder + "/filler", Bytes(fill, 0));
}

// ---- The writers ----

// A file the game writes: its earlier content, and how the game writes the new one.
struct Writer {
    const char* name;
    // Puts the earlier file (and whatever the write reads) under folder; its path.
    std::function<std::string(const std::string& folder)> prepare;
    std::function<void()> write;
    Bytes earlier;
    Bytes written;  // what a write that is not disturbed leaves
};

class DiskFaultTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        sys::headless::SetTime(43200000);
        sys::headless::SetAutoAdvance(1);
        oldHook_ = SetUpMessageHook;
        SetUpMessageHook = [](const std::string&) {};
        // A shipped mission in the middle of its first turn, saved twice: at turn 3 (the file
        // on the disk) and at turn 4 with a higher score (the state the game writes now).
        const auto& records = setuptest::ShippedScenarios();
        ASSERT_NE(battletest::SetUpShippedMission(records.at(0), 1, 2), 0);
        battletest::PrepareHeadlessBattle();
        GVREME = 3;
        earlierSave_ = SaveGameImage();
        GVREME = 4;
        MissionScore = static_cast<Word>(MissionScore + 40);
        newSave_ = SaveGameImage();
        ASSERT_EQ(earlierSave_.size(), newSave_.size());
        ASSERT_NE(earlierSave_, newSave_);
        // The score table: fifteen rows of 1500 down to 100; a score of 1450 enters row 2.
        for (Word k = 1; k <= 15; ++k) {
            TScoreRec r;
            r.PlayerName = "Nelson";
            r.Nation = 1;
            r.MissionName = "Convoy to the North Cape";
            r.Mode = 2;
            r.Score = static_cast<Word>(1600 - 100 * k);
            r.Rank = 20;
            std::uint8_t raw[ScoreRecSize];
            StoreScoreRec(r, raw);
            earlierTable_.insert(earlierTable_.end(), raw, raw + ScoreRecSize);
        }
    }
    void TearDown() override {
        SetUpMessageHook = oldHook_;
        BattleFixture::TearDown();
    }

    Writer SaveWriter() {
        Writer w;
        w.name = "saved game";
        w.earlier = earlierSave_;
        w.written = newSave_;
        w.prepare = [this, earlier = earlierSave_](const std::string& folder) {
            path_ = folder + "/game t3.sav";
            Spit(path_, earlier);
            return path_;
        };
        w.write = [this] { WriteSaveGameFile(path_); };
        return w;
    }
    Writer ScoreWriter() {
        Writer w;
        w.name = "score table";
        w.earlier = earlierTable_;
        w.prepare = [earlier = earlierTable_](const std::string& folder) {
            GameDir = folder;
            fs::create_directories(folder + "/BAZE");
            fs::copy(std::string(IRONWAKE_SOURCE_DIR) + "/data/BAZE/RANK", folder + "/BAZE/RANK",
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            Spit(folder + "/BAZE/SK2.OBJ", earlier);
            return folder + "/BAZE/SK2.OBJ";
        };
        w.write = [] {
            MissionScore = 1450;
            GameType = 2;
            PlayerNation = 1;
            InsertScore(2, "Doenitz");
        };
        // What an undisturbed write leaves: the new score in row 2, below the 1500.
        rtltest::TempDir scratch;
        const std::string file = w.prepare(scratch.path());
        const Child c = RunChild([&](int) { w.write(); });
        EXPECT_TRUE(c.Exited(0));
        w.written = Slurp(file);
        EXPECT_EQ(w.written.size(), w.earlier.size());
        EXPECT_NE(w.written, w.earlier);
        return w;
    }

    std::string path_;
    Bytes earlierSave_, newSave_, earlierTable_;
    void (*oldHook_)(const std::string&) = nullptr;
};

// The child's report of a write: the error text, or "written".
void WriteAndSay(const Writer& w, int fd) {
    try {
        w.write();
        Say(fd, "written");
    } catch (const rtl::EInOutError& e) {
        Say(fd, e.what());
    }
}

TEST_F(DiskFaultTest, AWriteKilledAtEverySystemCallLeavesTheEarlierOrTheNewFileWhole) {
    for (const Writer& w : {SaveWriter(), ScoreWriter()}) {
        SCOPED_TRACE(w.name);
        rtltest::TempDir dir;
        const std::string file = w.prepare(dir.path());
        // The stops of an undisturbed write.
        const Child whole = RunChild([&](int fd) { WriteAndSay(w, fd); }, [](int, pid_t) { return AtStop::Go; });
        if (whole.Exited(NoTracing)) GTEST_SKIP() << "this system lets no process trace its child";
        ASSERT_TRUE(whole.Exited(0));
        ASSERT_EQ(whole.said, "written");
        ASSERT_EQ(Slurp(file), w.written);
        ASSERT_GT(whole.stops, 8);
        int earlier = 0, written = 0, leftBehind = 0;
        for (int k = 1; k <= whole.stops; ++k) {
            SCOPED_TRACE("killed at stop " + std::to_string(k) + " of " + std::to_string(whole.stops));
            Spit(file, w.earlier);
            const Child c = RunChild([&](int fd) { WriteAndSay(w, fd); },
                                     [k](int stop, pid_t) { return stop == k ? AtStop::Kill : AtStop::Go; });
            // A run may make fewer calls than the first (the allocator maps memory when it
            // likes): one that ended before stop k has written the file whole.
            if (!c.Killed()) {
                ASSERT_LT(c.stops, k) << c.status;
                ASSERT_EQ(c.said, "written");
            }
            const Bytes after = Slurp(file);
            if (after == w.earlier) ++earlier;
            else if (after == w.written) ++written;
            else ADD_FAILURE() << "the file is neither the earlier nor the new one: " << after.size() << " bytes";
            if (!Leftovers(file).empty()) ++leftBehind;
            // The next write takes away what a killed one left behind.
            if (k % 7 == 0 || k == whole.stops) {
                const Child next = RunChild([&](int fd) { WriteAndSay(w, fd); });
                ASSERT_EQ(next.said, "written");
                EXPECT_EQ(Leftovers(file), std::vector<std::string>{});
            }
        }
        EXPECT_GT(earlier, 0);
        EXPECT_GT(written, 0);
        EXPECT_GT(leftBehind, 0) << "no kill fell between the temporary file's creation and its rename";
    }
}

TEST_F(DiskFaultTest, AWriteRefusedByTheDiskOrTheFolderKeepsTheEarlierFileAndSaysWhy) {
    enum class Fault { KilledBySizeLimit, DiskFull, ReadOnly };
    struct Case {
        Fault fault;
        const char* name;
        const char* said;  // nullptr: the process does not live to say it
    };
    const Case cases[] = {
        {Fault::KilledBySizeLimit, "killed by the file-size limit half-way", nullptr},
        {Fault::DiskFull, "disk full half-way", "Disk full"},
        {Fault::ReadOnly, "folder read-only", "File access denied"},
    };
    bool smallDisk = true;
    for (const Writer& w : {SaveWriter(), ScoreWriter()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.name) + ", " + c.name);
            rtltest::TempDir dir;
            const std::string disk = dir / "disk";
            fs::create_directories(disk);
            std::string file = w.prepare(disk);
            // The child disturbs its own write and, for a disk of its own that goes with it,
            // reports what it found there: "<error>|<earlier kept>|<leftovers>".
            auto inChild = [&](int fd) {
                const rlim_t half = w.written.size() / 2;
                if (c.fault == Fault::KilledBySizeLimit || (c.fault == Fault::DiskFull && !smallDisk)) {
                    std::signal(SIGXFSZ, c.fault == Fault::KilledBySizeLimit ? SIG_DFL : SIG_IGN);
                    const rlimit small{half, half};
                    if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(3);
                }
                if (c.fault == Fault::DiskFull && smallDisk) {
                    if (!MountSmallDisk(disk, 64)) _exit(NoMount);
                    const std::string f = w.prepare(disk);
                    LeaveRoom(disk, half);
                    std::string said;
                    try {
                        w.write();
                        said = "written";
                    } catch (const rtl::EInOutError& e) {
                        said = e.what();
                    }
                    fs::remove(disk + "/filler");
                    Say(fd, said + "|" + (Slurp(f) == w.earlier ? "kept" : "changed") + "|" +
                                std::to_string(Leftovers(f).size()));
                    return;
                }
                if (c.fault == Fault::ReadOnly) {
                    fs::permissions(disk, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
                    if (!rtltest::RunAsNobody(dir.path())) _exit(3);
                }
                WriteAndSay(w, fd);
            };
            Child child = RunChild(inChild);
            if (child.Exited(NoMount)) {
                // No file system of its own: the file-size limit refuses the bytes instead.
                std::printf("disk faults: no small file system for a child here; the file-size limit stands in\n");
                smallDisk = false;
                file = w.prepare(disk);
                child = RunChild(inChild);
            }
            fs::permissions(disk, fs::perms::owner_all);
            if (c.said == nullptr) {
                EXPECT_TRUE(child.Killed()) << child.status;
                EXPECT_EQ(child.said, "");
            } else if (c.fault == Fault::DiskFull && smallDisk) {
                EXPECT_EQ(child.said, std::string(c.said) + "|kept|0");
            } else {
                ASSERT_TRUE(child.Exited(0)) << child.status;
                EXPECT_EQ(child.said, c.said);
            }
            EXPECT_EQ(Slurp(file), w.earlier) << "the earlier file changed";
            if (c.said != nullptr) {
                EXPECT_EQ(Leftovers(file), std::vector<std::string>{});
            }
            // The next write, undisturbed, is whole and leaves nothing else beside it.
            const Child next = RunChild([&](int fd) { WriteAndSay(w, fd); });
            EXPECT_EQ(next.said, "written");
            EXPECT_EQ(Slurp(file), w.written);
            EXPECT_EQ(Leftovers(file), std::vector<std::string>{});
        }
    }
}

// Another program changes the saved game at each system call of the load: cut to half its
// length, grown by a record, or rewritten in place with another game of the same length. The
// load takes the file as it was or as it became, whole, or refuses it and changes nothing.
TEST_F(DiskFaultTest, ALoadOfAFileThatChangesWhileItIsReadTakesOneWholeVersionOrRefusesIt) {
    struct Change {
        const char* name;
        std::function<void(const std::string& file)> apply;
        Bytes changed;  // the file after the change, when it is a game that loads
        const char* refusal;  // the error that shows a change caught in the read itself
    };
    Bytes grown = earlierSave_;
    grown.insert(grown.end(), SaveRecSize, 0);
    const Change changes[] = {
        {"cut to half", [](const std::string& f) { truncate(f.c_str(), static_cast<off_t>(fs::file_size(f) / 2)); }, {},
         "Read beyond end of file"},
        {"grown by a record",
         [](const std::string& f) {
             std::ofstream(f, std::ios::binary | std::ios::app).write(std::string(SaveRecSize, '\0').data(), SaveRecSize);
         },
         {}, rtl::FileChangedText},
        {"rewritten in place",
         [this](const std::string& f) {
             const int fd = open(f.c_str(), O_WRONLY);
             if (pwrite(fd, newSave_.data(), newSave_.size(), 0) < 0) std::abort();
             close(fd);
         },
         newSave_, nullptr},
    };
    rtltest::TempDir dir;
    const std::string file = dir / "game t3.sav";
    // Loads start from a reset state; the child tells what it ended with.
    ResetMissionState();
    ResetCampaignState();
    ClearMapGrids();
    const Bytes reset = SaveGameImage();
    auto load = [&](int fd) {
        try {
            ReadSaveGameFile(file);
            const Bytes now = SaveGameImage();
            Say(fd, now == earlierSave_ ? "earlier" : now == newSave_ ? "new" : "a mixture");
        } catch (const std::exception& e) {
            Say(fd, std::string("refused: ") + e.what() + (SaveGameImage() == reset ? "" : " (state changed)"));
        }
    };
    for (const Change& ch : changes) {
        SCOPED_TRACE(ch.name);
        Spit(file, earlierSave_);
        // The stops while the file is open in the child: the changes that can fall into its read.
        int first = 0, last = 0;
        const Child whole = RunChild(load, [&](int stop, pid_t pid) {
            for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
                std::error_code ec;
                if (fs::read_symlink(e.path(), ec) == fs::path(file)) {
                    if (first == 0) first = stop;
                    last = stop;
                }
            }
            return AtStop::Go;
        });
        if (whole.Exited(NoTracing)) GTEST_SKIP() << "this system lets no process trace its child";
        ASSERT_EQ(whole.said, "earlier");
        ASSERT_GT(first, 0);
        int caught = 0;
        for (int k = std::max(1, first - 2); k <= last + 2; ++k) {
            SCOPED_TRACE("changed at stop " + std::to_string(k));
            Spit(file, earlierSave_);
            const Child c = RunChild(load, [&](int stop, pid_t) {
                if (stop != k) return AtStop::Go;
                ch.apply(file);
                return AtStop::Release;
            });
            ASSERT_TRUE(c.Exited(0)) << c.status;
            if (c.said.rfind("refused: ", 0) == 0) {
                EXPECT_EQ(c.said.find("(state changed)"), std::string::npos) << c.said;
                if (ch.refusal && c.said == std::string("refused: ") + ch.refusal) ++caught;
            } else {
                EXPECT_TRUE(c.said == "earlier" || (c.said == "new" && ch.changed == newSave_)) << c.said;
            }
        }
        if (ch.refusal) {
            EXPECT_GT(caught, 0) << "no change fell into the read itself";
        }
    }
}

}  // namespace
