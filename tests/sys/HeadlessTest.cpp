// Headless backend: scripted input, idle hook, virtual clock, recorded requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "rtl/Random.h"
#include "sys/Headless.h"
#include "sys/Sys.h"

namespace fs = std::filesystem;
using namespace sys;

namespace {

// The backend's state belongs to the process, not to an object, so each test sets it up and shuts
// it down. After Init the script is empty, the clock stands at 10:00 and the tick at 0.
class SysHeadless : public ::testing::Test {
protected:
    void SetUp() override { Init(Backend::Headless); }
    void TearDown() override { Shutdown(); }
};

struct Expected {
    EventType type;
    int x, y, button, key;
    char ch;
    std::uint32_t shift;
};

void ExpectEvent(const Event& ev, const Expected& e, int index) {
    // Adds the position in the script to a failure message, since the same checks run for each
    // event.
    SCOPED_TRACE(index);
    EXPECT_EQ(ev.type, e.type);
    EXPECT_EQ(ev.x, e.x);
    EXPECT_EQ(ev.y, e.y);
    EXPECT_EQ(ev.button, e.button);
    EXPECT_EQ(ev.key, e.key);
    EXPECT_EQ(ev.ch, e.ch);
    EXPECT_EQ(ev.shift, e.shift);
}

TEST_F(SysHeadless, ScriptedEventsArriveInOrder) {
    // One click makes two events. The press carries the button's own bit in shift next to the
    // Shift key; the release no longer has it.
    headless::PushClick(120, 340, mbRight, ssShift);
    headless::PushKey('Q', ssCtrl);
    // Return makes three events, with character 13 between key down and key up, while Ctrl+Q above
    // makes two and no character. In all 2 + 2 + 3 + 1 + 1 + 1 = 10 are pending.
    headless::PushKey(VK_RETURN);
    headless::PushChar('z');
    Event move;
    move.type = EventType::MouseMove;
    move.x = 799;
    move.y = 599;
    move.shift = ssLeft;
    headless::PushEvent(move);
    headless::PushQuit();

    const Expected want[] = {
        {EventType::MouseDown, 120, 340, mbRight, 0, 0, ssShift | ssRight},
        {EventType::MouseUp, 120, 340, mbRight, 0, 0, ssShift},
        {EventType::KeyDown, 0, 0, 0, 'Q', 0, ssCtrl},
        {EventType::KeyUp, 0, 0, 0, 'Q', 0, ssCtrl},
        {EventType::KeyDown, 0, 0, 0, VK_RETURN, 0, 0},
        {EventType::Char, 0, 0, 0, 0, 13, 0},
        {EventType::KeyUp, 0, 0, 0, VK_RETURN, 0, 0},
        {EventType::Char, 0, 0, 0, 0, 'z', 0},
        {EventType::MouseMove, 799, 599, 0, 0, 0, ssLeft},
        {EventType::Quit, 0, 0, 0, 0, 0, 0},
    };
    ASSERT_EQ(headless::PendingEvents(), std::size(want));
    // A quit waiting in the script does not count yet; the flag is set once the event has been
    // delivered.
    EXPECT_FALSE(QuitRequested());
    for (std::size_t i = 0; i < std::size(want); ++i) {
        Event ev;
        // Both ways of reading take from the same script.
        ASSERT_TRUE(i % 2 ? PollEvent(ev) : WaitEvent(ev, -1));
        ExpectEvent(ev, want[i], int(i));
    }
    EXPECT_TRUE(QuitRequested());
    Event ev;
    EXPECT_FALSE(PollEvent(ev));
}

TEST_F(SysHeadless, IdleHookRunsOncePerWaitOnEmptyScript) {
    int calls = 0;
    bool push = true;
    headless::SetIdleHook([&] {
        ++calls;
        // PushKey adds a key down and a key up. The first wait takes the one, and the second finds
        // the other in the script without calling the hook.
        if (push) headless::PushKey(VK_F2);
    });

    Event ev;
    EXPECT_FALSE(PollEvent(ev));
    EXPECT_EQ(calls, 0) << "PollEvent never calls the hook";

    ASSERT_TRUE(WaitEvent(ev, 100));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ev.type, EventType::KeyDown);
    EXPECT_EQ(ev.key, VK_F2);
    ASSERT_TRUE(WaitEvent(ev, 100));
    EXPECT_EQ(calls, 1) << "the script was not empty";
    EXPECT_EQ(ev.type, EventType::KeyUp);

    // Now the hook adds nothing, so the wait still calls it once and then times out, which moves
    // the virtual clock by the full 250 ms.
    push = false;
    std::uint64_t t0 = TickMs();
    EXPECT_FALSE(WaitEvent(ev, 250));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(TickMs() - t0, 250u);
}

TEST_F(SysHeadless, WaitOnEmptyScriptTimesOutOrQuits) {
    Event ev;
    const std::uint32_t start = MsSinceMidnight();
    // 36,000,000 ms is 10 hours, the time of day the virtual clock starts from.
    EXPECT_EQ(start, 36'000'000u);
    EXPECT_FALSE(WaitEvent(ev, 0));
    // No real time passes: the timeout is simply added to both the time of day and the tick.
    EXPECT_FALSE(WaitEvent(ev, 1500));
    EXPECT_EQ(MsSinceMidnight(), start + 1500);
    EXPECT_EQ(TickMs(), 1500u);
    EXPECT_FALSE(QuitRequested());

    // With no script and no hook an unlimited wait could never end, so it delivers a Quit, and a
    // loop waiting for events can finish.
    ASSERT_TRUE(WaitEvent(ev, -1));
    EXPECT_EQ(ev.type, EventType::Quit);
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(TickMs(), 1500u) << "an unlimited wait does not move the clock";

    ClearQuitRequest();
    EXPECT_FALSE(QuitRequested());
}

TEST_F(SysHeadless, DropInputKeepsQuitAndOtherEvents) {
    headless::PushClick(5, 5);
    headless::PushKey('A');
    Wake();
    headless::PushChar('x');
    headless::PushQuit();
    headless::PushClick(6, 6);

    // Both clicks, the key and the character go, including the click queued after the quit. Wake
    // and Quit stay in their order.
    DropInput();
    EXPECT_TRUE(QuitRequested()) << "the pending quit is noted at once";
    Event ev;
    ASSERT_TRUE(PollEvent(ev));
    EXPECT_EQ(ev.type, EventType::Wake);
    ASSERT_TRUE(PollEvent(ev));
    EXPECT_EQ(ev.type, EventType::Quit);
    EXPECT_FALSE(PollEvent(ev));
}

TEST_F(SysHeadless, DropInputWithoutQuitLeavesFlagClear) {
    headless::PushClick(5, 5);
    // The flag is raised for a quit found in the script, not by dropping input as such.
    DropInput();
    EXPECT_FALSE(QuitRequested());
    EXPECT_EQ(headless::PendingEvents(), 0u);
}

TEST_F(SysHeadless, KeyStateFollowsDeliveredKeys) {
    headless::PushKey(VK_F4, ssAlt);
    Event ev;
    // Key state changes as events are taken out of the script, so a key pushed but not yet read
    // counts as up.
    EXPECT_FALSE(IsKeyDown(VK_F4)) << "not yet delivered";
    ASSERT_TRUE(PollEvent(ev));
    EXPECT_TRUE(IsKeyDown(VK_F4));
    ASSERT_TRUE(PollEvent(ev));
    EXPECT_FALSE(IsKeyDown(VK_F4));

    // Sets the state directly, with no event passing through the script.
    headless::SetKeyDown('M', true);
    EXPECT_TRUE(IsKeyDown('M'));
    EXPECT_FALSE(IsKeyDown('N'));
    headless::SetKeyDown('M', false);
    EXPECT_FALSE(IsKeyDown('M'));
}

TEST_F(SysHeadless, ClockAdvancesAndWrapsAtMidnight) {
    struct Case {
        std::uint32_t set, advance, want;
    };
    // A day has 86,400,000 ms. From 86,399,990 an advance of 25 gives 86,400,015, which wraps to
    // 15; an advance of a whole day comes back to the same time.
    const Case cases[] = {
        {0, 1, 1},
        {86'399'990, 9, 86'399'999},
        {86'399'990, 10, 0},
        {86'399'990, 25, 15},
        {86'400'000 + 7, 0, 7},  // a set time past midnight wraps too
        {43'200'000, 86'400'000, 43'200'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        headless::SetTime(c.set);
        // Read after SetTime, so that the comparison below measures Advance alone.
        std::uint64_t tick = TickMs();
        headless::Advance(c.advance);
        EXPECT_EQ(MsSinceMidnight(), c.want);
        EXPECT_EQ(TickMs(), tick + c.advance) << "the tick never wraps";
    }
    headless::SetTime(86'399'900);
    // Sleeping moves the virtual clock too: 86,399,900 + 200 - 86,400,000 = 100.
    SleepMs(200);
    EXPECT_EQ(MsSinceMidnight(), 100u);
}

TEST_F(SysHeadless, AutoAdvanceEndsReseedingLoops) {
    // Each reading returns the current time and then moves the clock by 1 ms. Without this, a loop
    // that waits for the time to change would never end on a clock that stands still.
    headless::SetAutoAdvance(1);
    const std::uint32_t first = MsSinceMidnight();
    EXPECT_EQ(first, 36'000'000u);
    // The game's wait-for-the-clock-to-change loop.
    int reads = 0;
    while (MsSinceMidnight() == first && reads < 1000) ++reads;
    // The first comparison already reads first + 1, so the loop body never runs, and the next
    // reading gives first + 2.
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(MsSinceMidnight(), first + 2);
    const std::uint64_t t = TickMs();
    EXPECT_EQ(TickMs(), t + 1);

    headless::SetAutoAdvance(0);
    // Randomize takes its seed from the time of day, so a fixed clock gives a repeatable seed.
    headless::SetTime(1234);
    Randomize();
    EXPECT_EQ(rtl::RandSeed, 1234u);
    Randomize();
    EXPECT_EQ(rtl::RandSeed, 1234u) << "without auto-advance reading does not move the clock";
}

TEST_F(SysHeadless, ScreenDepthFollowsDesktopUnlessOverridden) {
    headless::SetDesktopMode({1024, 768, 8});
    EXPECT_EQ(DesktopMode().width, 1024);
    EXPECT_EQ(ScreenDepth(), 8);
    SetScreenDepthOverride(16);
    EXPECT_EQ(ScreenDepth(), 16);
    // 0 means no override, so the desktop's own depth applies again.
    SetScreenDepthOverride(0);
    EXPECT_EQ(ScreenDepth(), 8);
}

TEST_F(SysHeadless, PresentIsCounted) {
    EXPECT_EQ(PresentCount(), 0u);
    Present();
    Present();
    EXPECT_EQ(PresentCount(), 2u);
}

TEST_F(SysHeadless, SoundsAreRecordedAsPassed) {
    // The process id keeps test programs that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("ironwake-sys-snd-" + std::to_string(getpid()));
    fs::create_directories(dir / "eff");
    // Four bytes are no playable sound, but they will do: here the result depends on whether the
    // path leads to a file.
    std::ofstream(dir / "eff" / "boom.wav") << "RIFF";

    const std::string found = dir.string() + "\\EFF\\BOOM.WAV";  // a game path in another case
    const std::string missing = dir.string() + "\\EFF\\NONE.WAV";
    EXPECT_TRUE(PlayWave(found));
    EXPECT_FALSE(PlayWave(missing));
    EXPECT_FALSE(PlayWave(dir.string() + "\\EFF")) << "a folder is no sound";
    // Failed requests are recorded as well, in call order and with the path exactly as passed, not
    // as found on disk.
    EXPECT_EQ(headless::PlayedSounds(),
              (std::vector<std::string>{found, missing, dir.string() + "\\EFF"}));
    // Even after a successful PlayWave nothing is playing, so code that waits for a sound to
    // finish does not hang.
    EXPECT_FALSE(SoundPlaying());
    fs::remove_all(dir);
}

TEST_F(SysHeadless, ShellAndMailAreRecordedNotStarted) {
    EXPECT_TRUE(ShellOpen("/game/HELP/index.html"));
    MailRequest mail{"scores@example.org", "Scores", "Name: X\nRank: Y", {"/g/BAZE/SK1.OBJ"}};
    EXPECT_TRUE(SendMail(mail));
    EXPECT_EQ(headless::ShellRequests(), std::vector<std::string>{"/game/HELP/index.html"});
    ASSERT_EQ(headless::MailRequests().size(), 1u);
    // Compared field by field before ClearRecords, which empties the list this entry comes from.
    const MailRequest& got = headless::MailRequests()[0];
    EXPECT_EQ(got.to, mail.to);
    EXPECT_EQ(got.subject, mail.subject);
    EXPECT_EQ(got.body, mail.body);
    EXPECT_EQ(got.attachments, mail.attachments);

    headless::ClearRecords();
    EXPECT_TRUE(headless::ShellRequests().empty());
    EXPECT_TRUE(headless::MailRequests().empty());
}

TEST_F(SysHeadless, InitStartsAfresh) {
    // Changes each piece of state that is checked after the second Init: script, clock, records,
    // present count, a pixel, screen depth and quit flag.
    headless::PushClick(1, 1);
    headless::Advance(5000);
    headless::SetAutoAdvance(3);
    PlayWave("x.wav");
    ShellOpen("y");
    SendMail({});
    Present();
    ScreenPixels()[0] = 0xABCDEF;
    SetScreenDepthOverride(8);
    Event ev;
    // The click left two events, which the first two waits take. The third finds the script empty
    // and gets the Quit that sets the flag.
    WaitEvent(ev, 10);
    WaitEvent(ev, 10);
    WaitEvent(ev, -1);
    ASSERT_TRUE(QuitRequested());

    // Called without a Shutdown in between: Init alone must clear everything.
    Init(Backend::Headless);
    EXPECT_EQ(Current(), Backend::Headless);
    EXPECT_EQ(headless::PendingEvents(), 0u);
    EXPECT_FALSE(QuitRequested());
    EXPECT_EQ(MsSinceMidnight(), 36'000'000u);
    EXPECT_EQ(MsSinceMidnight(), 36'000'000u) << "auto-advance is off again";
    EXPECT_EQ(TickMs(), 0u);
    EXPECT_TRUE(headless::PlayedSounds().empty());
    EXPECT_TRUE(headless::ShellRequests().empty());
    EXPECT_TRUE(headless::MailRequests().empty());
    EXPECT_EQ(PresentCount(), 0u);
    EXPECT_EQ(ScreenPixels()[0], 0u);
    EXPECT_EQ(ScreenDepth(), DesktopMode().bitsPerPixel);
}

}  // namespace
