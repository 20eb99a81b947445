// SDL backend on a real (virtual) display: window pixels, mouse mapping, events, sound,
// and the desktop helpers started with an argument vector.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>
#include "sys/Png.h"
#include "sys/Probe.h"
#include "sys/Sys.h"

namespace fs = std::filesystem;
using namespace sys;

namespace {

class SysSdl : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves only SetUp; gtest still calls TearDown, which therefore has to cope
        // with an empty dir.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
        // Must be in the environment before the first sound opens audio. SDL's dummy driver takes
        // samples without any sound hardware, so the sound tests run on a machine that has none.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Init(Backend::Sdl);
        ASSERT_EQ(Current(), Backend::Sdl);
        // The test's name joins the process id, because tests of one program share that id and
        // would otherwise share a directory.
        dir = fs::temp_directory_path() /
              ("ironwake-sys-sdl-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        Shutdown();
        // After a skip dir was never set, and there is nothing to remove.
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Throws away whatever is queued, so that a test's next wait sees events it caused itself.
    // Polling also gives SDL the chance to take in what the window system has sent.
    void Drain() {
        Event ev;
        while (PollEvent(ev)) {
        }
    }

    // Reads the window back once it has the wanted size (the window system resizes later).
    void ReadBackAtSize(int wantW, int wantH, std::vector<std::uint32_t>& px, int& w, int& h) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            // The queue has to be worked off inside the loop: a resize is reported through events,
            // and without polling the size read below could stay the old one.
            Drain();
            ASSERT_TRUE(ReadWindowPixels(px, w, h));
            // Running out of time also leaves the loop, so the checks after it report the size the
            // window really had instead of hanging.
            if ((w == wantW && h == wantH) || std::chrono::steady_clock::now() > until) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_EQ(w, wantW);
        ASSERT_EQ(h, wantH);
    }

    fs::path dir;
};

// A screen of 50 x 50 tiles, each its own colour.
std::uint32_t TileColour(int tx, int ty) {
    // With 16 columns and 12 rows, red runs from 10 to 235 and green from 5 to 225 without
    // wrapping. Red alone names the column and green the row, so no two tiles match and none is
    // the black of the bars. Tile (2, 1) has red 40, green 25 and blue 17 % 16 * 16 = 16, which
    // makes 0x281910.
    return std::uint32_t(tx * 15 + 10) << 16 | std::uint32_t(ty * 20 + 5) << 8 |
           std::uint32_t((tx * 7 + ty * 3) % 16 * 16);
}

void FillTiles() {
    std::uint32_t* s = ScreenPixels();
    // Writes whole pixels with a zero top byte, which lets the tests compare the screen with the
    // window's pixels for equality.
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) s[y * ScreenWidth + x] = TileColour(x / 50, y / 50);
}

// Where a screen point lands in a window of w x h: scaled by the smaller ratio, centred.
struct LetterBox {
    // ox and oy are the widths of the bars at the left and the top, in window pixels. scale must
    // stay declared first, since the other two are computed from it during initialization. A
    // window of 1000 x 600 gives min(1.25, 1) = 1, ox = 100 and oy = 0; one of 640 x 480 gives 0.8
    // and no bars.
    double scale, ox, oy;
    LetterBox(int w, int h)
        : scale(std::min(double(w) / ScreenWidth, double(h) / ScreenHeight)),
          ox((w - ScreenWidth * scale) / 2),
          oy((h - ScreenHeight * scale) / 2) {}
    // Screen to window, cut down to a whole pixel. In a window of 1000 x 600, screen x 25 lands at
    // 125.
    int X(double sx) const { return int(ox + sx * scale); }
    int Y(double sy) const { return int(oy + sy * scale); }
};

// Samples the middle of each tile, where rounding or blending along the tile borders cannot reach,
// and then one pixel at the outer edge of each bar. Being a void helper with ASSERT, it stops at
// the first wrong tile but does not stop the calling test.
void ExpectLetterBoxed(const std::vector<std::uint32_t>& px, int w, int h) {
    const LetterBox box(w, h);
    for (int ty = 0; ty < ScreenHeight / 50; ++ty)
        for (int tx = 0; tx < ScreenWidth / 50; ++tx) {
            int wx = box.X(tx * 50 + 25), wy = box.Y(ty * 50 + 25);
            ASSERT_EQ(px[std::size_t(wy) * w + wx], TileColour(tx, ty)) << "tile " << tx << "," << ty;
        }
    // A bar thinner than two pixels may come from rounding alone and is not looked at. A window of
    // 800 x 800 has bars of 100 pixels here and none at the sides.
    if (box.oy >= 2) {
        EXPECT_EQ(px[std::size_t(w / 2)], 0u) << "black bar above";
        EXPECT_EQ(px[std::size_t(h - 1) * w + w / 2], 0u) << "black bar below";
    }
    if (box.ox >= 2) {
        EXPECT_EQ(px[std::size_t(h / 2) * w], 0u) << "black bar at the left";
        EXPECT_EQ(px[std::size_t(h / 2) * w + w - 1], 0u) << "black bar at the right";
    }
}

// Discards events of other types on the way, so a caller that needs those must read them first.
// The two seconds count anew for each wait. On a timeout it records a failure and returns a
// default Event, and the caller runs on with that.
Event NextOf(EventType type) {
    Event ev;
    do {
        if (!WaitEvent(ev, 2000)) {
            ADD_FAILURE() << "no event of type " << int(type);
            return {};
        }
    } while (ev.type != type);
    return ev;
}

// Mouse events posted at window coordinates arrive in screen coordinates.
void ExpectMouseMapped(int w, int h) {
    const LetterBox box(w, h);
    // sx and sy are the screen position expected back, and held is the set of mouse buttons that
    // the event's shift state must show.
    struct Probe {
        EventType type;
        int sx, sy, button;
        std::uint32_t held;
    };
    // Each press is followed by its release at the same point, so no button is still held when the
    // next pair starts. That is why held names one button at a press and none at a release.
    const Probe probes[] = {
        {EventType::MouseMove, 400, 300, 0, 0},
        {EventType::MouseDown, 10, 590, mbRight, ssRight},
        {EventType::MouseUp, 10, 590, mbRight, 0},
        {EventType::MouseDown, 790, 5, mbMiddle, ssMiddle},
        {EventType::MouseUp, 790, 5, mbMiddle, 0},
        {EventType::MouseDown, 123, 456, mbLeft, ssLeft},
        {EventType::MouseUp, 123, 456, mbLeft, 0},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.sx);
        // The half aims at the middle of the screen pixel, so cutting to whole window pixels costs
        // at most about one pixel on the way back. At 640 x 480, 123.5 * 0.8 = 98.8 is posted as
        // 98, which is 122.5 on the screen; hence the tolerance of 1 below.
        PostWindowMouse(p.type, box.X(p.sx + 0.5), box.Y(p.sy + 0.5), p.button);
        Event ev = NextOf(p.type);
        // Windows of other programs appearing under the pointer send moves of their own.
        while (p.type == EventType::MouseMove && std::abs(ev.x - p.sx) > 1 && ev.type == p.type)
            ev = NextOf(p.type);
        EXPECT_NEAR(ev.x, p.sx, 1);
        EXPECT_NEAR(ev.y, p.sy, 1);
        EXPECT_EQ(ev.button, p.button);
        // The mask leaves out keyboard modifiers, which are not under test here.
        EXPECT_EQ(ev.shift & (ssLeft | ssRight | ssMiddle), p.held);
    }
    // Points in a bar or outside the window land on the screen's edge.
    PostWindowMouse(EventType::MouseDown, w + 40, h + 40, mbLeft);
    Event ev = NextOf(EventType::MouseDown);
    EXPECT_EQ(ev.x, ScreenWidth - 1);
    EXPECT_EQ(ev.y, ScreenHeight - 1);
    // This release also ends the left press above, so a further call for another window size
    // starts with no button held.
    PostWindowMouse(EventType::MouseUp, -50, -50, mbLeft);
    ev = NextOf(EventType::MouseUp);
    EXPECT_EQ(ev.x, 0);
    EXPECT_EQ(ev.y, 0);
}

TEST_F(SysSdl, WindowShowsScreenLetterBoxedAndMapsMouse) {
    SetTitle("Ironwake test");
    FillTiles();
    Present();
    // Filling the screen buffer presents nothing by itself; the one explicit call is the one
    // counted.
    EXPECT_EQ(PresentCount(), 1u);

    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ReadBackAtSize(ScreenWidth, ScreenHeight, px, w, h);
    EXPECT_TRUE(std::equal(px.begin(), px.end(), ScreenPixels())) << "the window shows the screen 1:1";
    ExpectMouseMapped(w, h);

    // The sizes cover a window too wide (bars at the sides), one too tall (bars above and below),
    // and two of the screen's own 4:3 shape, one larger and one smaller, which have no bars.
    const struct {
        int w, h;
    } sizes[] = {{1000, 600}, {800, 800}, {1200, 900}, {640, 480}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        ResizeWindow(size.w, size.h);
        // The wait matters as much as the comparison: NextOf records the failure when no expose
        // arrives within two seconds.
        EXPECT_EQ(NextOf(EventType::Expose).type, EventType::Expose) << "the program repaints";
        ReadBackAtSize(size.w, size.h, px, w, h);
        // With the variable set, the picture with side bars is kept for looking at; nothing in the
        // test depends on the file.
        if (size.w == 1000 && std::getenv("IRONWAKE_TEST_OUT")) {
            fs::create_directories(std::getenv("IRONWAKE_TEST_OUT"));
            SavePixelsPng(std::string(std::getenv("IRONWAKE_TEST_OUT")) + "/sys-letterbox.png",
                          px.data(), w, h);
        }
        ExpectLetterBoxed(px, w, h);
        ExpectMouseMapped(w, h);
    }
}

// Full screen on the desktop, never a mode change, and back to the 800 x 600 window. (How the
// screen sits in a larger window is checked above: without a window manager, as under Xvfb,
// the window system does not resize a full-screen window, so its pixels are not read here.)
TEST_F(SysSdl, FullScreenKeepsTheDesktopModeAndComesBack) {
    FillTiles();
    Present();
    // Taken before the switch, to be compared with the mode reported while the window is full
    // screen.
    const DisplayMode desk = DesktopMode();
    EXPECT_GE(desk.width, ScreenWidth);
    EXPECT_GE(desk.height, ScreenHeight);
    EXPECT_GE(desk.bitsPerPixel, 15);
    EXPECT_EQ(ScreenDepth(), desk.bitsPerPixel);
    // The override takes the place of the desktop's depth in what ScreenDepth reports.
    SetScreenDepthOverride(8);
    EXPECT_EQ(ScreenDepth(), 8);

    ASSERT_FALSE(IsFullscreen());
    ASSERT_TRUE(SetFullscreen(true));
    EXPECT_TRUE(IsFullscreen());
    // Takes in the events the switch caused before the desktop mode is asked for again.
    Drain();
    EXPECT_EQ(DesktopMode().width, desk.width);
    EXPECT_EQ(DesktopMode().height, desk.height);

    ASSERT_TRUE(SetFullscreen(false));
    EXPECT_FALSE(IsFullscreen());
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ReadBackAtSize(ScreenWidth, ScreenHeight, px, w, h);
    EXPECT_TRUE(std::equal(px.begin(), px.end(), ScreenPixels()));
    // The mouse mapping has to come back along with the picture, so it is tested once more after
    // the round trip.
    ExpectMouseMapped(w, h);
}

// The next event that is not a pointer move or an expose (other windows cause those).
Event NextKeyboardEvent() {
    // Wake and Quit events are not filtered out and would be returned. On a timeout the result is
    // a default Event and, unlike in NextOf, no failure is recorded here.
    Event ev;
    do {
        if (!WaitEvent(ev, 2000)) return {};
    } while (ev.type == EventType::MouseMove || ev.type == EventType::Expose);
    return ev;
}

TEST_F(SysSdl, KeysBecomeVirtualKeysAndTextBecomesChars) {
    Drain();
    // The names are SDL's key names. Several keys may share one code: Return and Keypad Enter both
    // give VK_RETURN, whichever side a Shift or Ctrl is on does not show. Letters, digits, Space
    // and Tab have no Char here, since typed text arrives by a separate path, tested further down
    // with PostWindowText.
    const struct {
        const char* name;
        int vk;
        char ch;  // the Char that follows the key down, 0 for none
    } keys[] = {
        {"A", 'A', 0},          {"Z", 'Z', 0},          {"0", '0', 0},
        {"9", '9', 0},          {"F1", VK_F1, 0},       {"F4", VK_F4, 0},
        {"F12", VK_F12, 0},     {"Left", VK_LEFT, 0},   {"Up", VK_UP, 0},
        {"Right", VK_RIGHT, 0}, {"Down", VK_DOWN, 0},   {"Home", VK_HOME, 0},
        {"End", VK_END, 0},     {"PageUp", VK_PRIOR, 0}, {"PageDown", VK_NEXT, 0},
        {"Insert", VK_INSERT, 0}, {"Delete", VK_DELETE, 0}, {"Space", VK_SPACE, 0},
        {"Tab", VK_TAB, 0},     {"Left Shift", VK_SHIFT, 0}, {"Right Ctrl", VK_CONTROL, 0},
        {"Left Alt", VK_MENU, 0}, {"Backspace", VK_BACK, 8}, {"Return", VK_RETURN, 13},
        {"Keypad Enter", VK_RETURN, 13}, {"Escape", VK_ESCAPE, 27},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        // Both halves of the keystroke are posted before anything is read, so the loop also checks
        // the order: KeyDown, then the Char if there is one, then KeyUp.
        PostWindowKey(k.name, true);
        PostWindowKey(k.name, false);
        Event ev = NextKeyboardEvent();
        EXPECT_EQ(ev.type, EventType::KeyDown);
        EXPECT_EQ(ev.key, k.vk);
        if (k.ch) {
            ev = NextKeyboardEvent();
            EXPECT_EQ(ev.type, EventType::Char);
            EXPECT_EQ(ev.ch, k.ch);
        }
        ev = NextKeyboardEvent();
        EXPECT_EQ(ev.type, EventType::KeyUp);
        EXPECT_EQ(ev.key, k.vk);
    }

    // Only printable ASCII is typed: accented letters, other scripts and controls are dropped.
    PostWindowText("a Z~");
    PostWindowText("\xC3\xA9\xD0\x96!\x7F\t");
    // One run through the queue covers both strings: four characters from the first and just the
    // exclamation mark from the second. Anything that slipped through would turn up in place of an
    // expected character.
    for (char want : std::string("a Z~!")) {
        Event ev = NextKeyboardEvent();
        EXPECT_EQ(ev.type, EventType::Char);
        EXPECT_EQ(ev.ch, want);
    }
    // A key the game has no code for gives no event.
    PostWindowKey("Pause", true);
    // That no event came cannot be waited for, so a known character is posted behind the key. If
    // it is the next thing read, the key left nothing in the queue.
    PostWindowText("q");
    Event ev = NextKeyboardEvent();
    EXPECT_EQ(ev.type, EventType::Char);
    EXPECT_EQ(ev.ch, 'q');
}

TEST_F(SysSdl, WakeEndsAnUnlimitedWaitAndTimedWaitsTimeOut) {
    Drain();
    Event ev;
    // Other windows on the display may send the pointer by; nothing else comes unasked.
    for (int i = 0;; ++i) {
        // Bounds the number of stray events accepted, so a busy display fails the test rather than
        // keeping it going without end.
        ASSERT_LT(i, 20);
        const auto t0 = std::chrono::steady_clock::now();
        if (!WaitEvent(ev, 120)) {
            // Five milliseconds short of the 120 asked for are tolerated, as the wait's timer and
            // this clock need not agree exactly.
            EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(115));
            break;
        }
        ASSERT_TRUE(ev.type == EventType::Expose || ev.type == EventType::MouseMove) << int(ev.type);
    }

    std::thread waker([] {
        // The pause gives the main thread time to be blocked in WaitEvent before the wake comes
        // from this other thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Wake();
    });
    do {
        // A negative timeout means waiting without limit, so returning at all depends on an event
        // such as the Wake.
        ASSERT_TRUE(WaitEvent(ev, -1));
    } while (ev.type == EventType::Expose || ev.type == EventType::MouseMove);
    waker.join();
    EXPECT_EQ(ev.type, EventType::Wake);
}

TEST_F(SysSdl, DropInputRemovesInputButKeepsQuit) {
    Drain();
    PostWindowMouse(EventType::MouseDown, 100, 100, mbLeft);
    PostWindowMouse(EventType::MouseUp, 100, 100, mbLeft);
    std::raise(SIGINT);  // SDL turns it into a quit request, as a window close is
    // With input on both sides of the quit, DropInput has to go through the queue past it and
    // cannot just stop there.
    PostWindowMouse(EventType::MouseDown, 200, 200, mbLeft);
    // The request does not show yet, because nothing has worked off the queue since the signal;
    // DropInput is the first to do so.
    EXPECT_FALSE(QuitRequested());
    DropInput();
    EXPECT_TRUE(QuitRequested());
    Event ev;
    bool sawQuit = false;
    // The Quit event itself must also survive in the queue, besides the flag that QuitRequested
    // reports.
    while (PollEvent(ev)) {
        EXPECT_NE(ev.type, EventType::MouseDown);
        EXPECT_NE(ev.type, EventType::MouseUp);
        sawQuit = sawQuit || ev.type == EventType::Quit;
    }
    EXPECT_TRUE(sawQuit);
    EXPECT_TRUE(QuitRequested()) << "stays set once seen";
}

// A PCM wave file of a square tone.
void WriteWav(const fs::path& path, int rate, int channels, int bits, int ms) {
    // 11025 Hz for 3000 ms gives 33075 frames, and 22050 Hz for 20 ms gives 441. A frame holds one
    // sample per channel.
    const int frames = rate * ms / 1000, bytesPer = bits / 8;
    const std::uint32_t dataLen = std::uint32_t(frames * channels * bytesPer);
    std::ofstream f(path, std::ios::binary);
    // Writes the lowest byte first whatever the machine's own order, as wave files require.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f.put(char(v >> (8 * i)));
    };
    auto u16 = [&](std::uint32_t v) {
        f.put(char(v));
        f.put(char(v >> 8));
    };
    f << "RIFF";
    // The size counts what follows this field: 4 bytes of WAVE, 24 of the format chunk with its
    // header and 8 of the data chunk's header make 36, and then the samples.
    u32(36 + dataLen);
    f << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(std::uint32_t(channels));
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate * channels * bytesPer));
    u16(std::uint32_t(channels * bytesPer));
    u16(std::uint32_t(bits));
    f << "data";
    u32(dataLen);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            // The level changes after 20 frames, so a full wave takes 40, about 276 Hz at a rate
            // of 11025.
            bool high = (i / 20) % 2;
            // 8-bit samples are unsigned around 128, so 200 and 56 lie 72 to either side. 16-bit
            // samples are signed, and -8000 is written as its two's complement, 0xE0C0.
            if (bits == 8)
                f.put(char(high ? 200 : 56));
            else
                u16(high ? 8000u : std::uint32_t(-8000) & 0xFFFF);
        }
}

TEST_F(SysSdl, PlayWaveDecodesAndANewSoundCutsTheLast) {
    fs::create_directories(dir / "eff");
    WriteWav(dir / "eff" / "long.wav", 11025, 1, 8, 3000);
    WriteWav(dir / "eff" / "short.wav", 22050, 2, 16, 20);
    std::ofstream(dir / "eff" / "bad.wav") << "RIFF junk that is no wave";

    struct Case {
        std::string path;
        bool ok;
    };
    // The first two fail for different reasons, one file having no valid wave in it and the other
    // not existing. The third names short.wav with backslashes and capitals, though the directory
    // and file on disk are in lower case.
    const Case cases[] = {
        {(dir / "eff" / "bad.wav").string(), false},
        {(dir / "eff" / "none.wav").string(), false},
        {dir.string() + "\\EFF\\SHORT.WAV", true},  // a game path, resolved
    };
    for (const auto& c : cases) EXPECT_EQ(PlayWave(c.path), c.ok) << c.path;

    ASSERT_TRUE(PlayWave((dir / "eff" / "long.wav").string()));
    EXPECT_TRUE(SoundPlaying());
    StopSound();
    EXPECT_FALSE(SoundPlaying());

    ASSERT_TRUE(PlayWave((dir / "eff" / "long.wav").string()));
    ASSERT_TRUE(PlayWave((dir / "eff" / "short.wav").string()));
    // The short sound ends soon; the long one would have gone on for seconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    // The limit of 1.5 s is shorter than the long sound's 3 s. Had that one stayed queued, the
    // loop would end by the clock and the check after it would fail.
    while (SoundPlaying() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(SoundPlaying());
}

// A wave file of its own making: the format chunk's fields and a data chunk that declares
// dataLen bytes but carries only the bytes given.
std::vector<std::uint8_t> WaveOf(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::uint32_t dataLen,
                                 std::size_t carried) {
    std::vector<std::uint8_t> f;
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) f.push_back(std::uint8_t(t[i]));
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](std::uint32_t v) {
        f.push_back(std::uint8_t(v));
        f.push_back(std::uint8_t(v >> 8));
    };
    // Bytes per frame. With no channels it is 0, and so is the byte rate computed from it.
    const std::uint32_t block = std::uint32_t(channels) * (bits / 8);
    tag("RIFF");
    // The outer size follows the bytes really present, so in the case of the false length it is
    // the data chunk alone that claims too much.
    u32(std::uint32_t(36 + carried));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * block);
    u16(block);
    u16(bits);
    tag("data");
    u32(dataLen);
    for (std::size_t i = 0; i < carried; ++i) f.push_back(std::uint8_t(i * 37));
    return f;
}

// Damaged wave files are refused before they are decoded or converted: no sound is queued,
// the one playing goes on, and no time or memory goes into them.
TEST_F(SysSdl, PlayWaveRefusesRatesChannelsAndLengthsTheFileCannotBear) {
    WriteWav(dir / "long.wav", 11025, 1, 8, 3000);
    // 2000 bytes at 1 Hz would last over half an hour, and 8000 * 960 bytes at 8 kHz last 960 s.
    // The 3 GB case has 44 bytes of headers and 356 of data, 400 together. The last entry, 8000
    // bytes at 2 bytes a frame, is ordinary and shows that the headers WaveOf builds are accepted
    // when the numbers are reasonable.
    const struct {
        const char* what;
        std::vector<std::uint8_t> file;
        bool plays;
    } cases[] = {
        {"2 KB at 1 Hz", WaveOf(1, 1, 8, 2000, 2000), false},
        {"a 3 GB data chunk in 400 bytes", WaveOf(22050, 1, 16, 3000000000u, 356), false},
        {"about 4.2 MHz", WaveOf(4200000, 2, 16, 4000, 4000), false},
        {"no channels", WaveOf(22050, 0, 16, 400, 400), false},
        {"forty channels", WaveOf(22050, 40, 16, 4000, 4000), false},
        {"sixteen minutes at 8 kHz", WaveOf(8000, 1, 8, 8000 * 960, 8000 * 960), false},
        {"half a second at 8 kHz", WaveOf(8000, 1, 16, 8000, 8000), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner block closes the stream, so the bytes are in the file before PlayWave
            // opens it.
            std::ofstream f(dir / "bad.wav", std::ios::binary);
            f.write(reinterpret_cast<const char*>(c.file.data()), std::streamsize(c.file.size()));
        }
        // Started anew for each case, so that a refused file has a playing sound it must leave
        // alone.
        ASSERT_TRUE(PlayWave((dir / "long.wav").string()));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(PlayWave((dir / "bad.wav").string()), c.plays);
        // The time limit is what catches a file that is refused only after its samples have been
        // expanded or converted.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
        if (!c.plays) {
            // The long sound is still the one playing (some 3 s of it are queued).
            EXPECT_TRUE(SoundPlaying());
        }
        StopSound();
    }
}

TEST_F(SysSdl, WithoutAnAudioDeviceSoundsDecodeAndPlayNothing) {
    WriteWav(dir / "beep.wav", 8000, 1, 16, 500);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // read when the first sound opens audio
    // The result tells whether the file could be read as a wave, not whether it can be heard: it
    // stays true without a device, while the missing file below still gives false.
    EXPECT_TRUE(PlayWave((dir / "beep.wav").string()));
    EXPECT_FALSE(SoundPlaying());
    EXPECT_FALSE(PlayWave((dir / "none.wav").string()));
    StopSound();
}

// Desktop helpers: a fake xdg-open / xdg-email on PATH writes its arguments to a file.
class SysSdlSpawn : public SysSdl {
protected:
    void SetUp() override {
        SysSdl::SetUp();
        // The skip returned from the base SetUp only. Going on would use an empty dir and put the
        // scripts below the current directory.
        if (IsSkipped()) return;
        oldPath = std::getenv("PATH");
        bin = dir / "bin";
        fs::create_directories(bin);
        for (const char* tool : {"xdg-open", "xdg-email"}) {
            const fs::path script = bin / tool;
            // Each argument is written with a zero byte after it, so spaces, quotes and newlines
            // inside one stay intact. Writing to a .tmp name and renaming it means ArgsOf never
            // finds a half-written file.
            std::ofstream(script) << "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > \"" << (dir / tool).string()
                                  << ".tmp\" && mv \"" << (dir / tool).string() << ".tmp\" \""
                                  << (dir / tool).string() << "\"\n";
            fs::permissions(script, fs::perms::owner_all);
        }
        // The fakes come first and hide any real tools, but the old path has to remain behind
        // them: the script itself needs it to find mv.
        setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        // An empty oldPath means that SetUp was skipped and PATH was never changed.
        if (!oldPath.empty()) setenv("PATH", oldPath.c_str(), 1);
        SysSdl::TearDown();
    }

    // The arguments the fake tool was started with (after its own name).
    std::vector<std::string> ArgsOf(const char* tool) {
        const fs::path out = dir / tool;
        // The tool runs as a separate process and may finish after the call that started it. If
        // its file has not appeared after five seconds, the result is an empty list.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!fs::exists(out) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream f(out, std::ios::binary);
        std::vector<std::string> args;
        std::string a;
        while (std::getline(f, a, '\0')) args.push_back(a);
        // The first entry is the script's own $0.
        if (!args.empty()) args.erase(args.begin());
        // Removed so that the next call waits for the next run's file instead of reading this one
        // again.
        fs::remove(out);
        return args;
    }

    std::string oldPath;
    fs::path bin;
};

TEST_F(SysSdlSpawn, ShellOpenPassesTargetAsOneArgument) {
    // This file would appear if some shell on the way had run the text of a target as a command.
    const std::string pwned = (dir / "pwned").string();
    const std::string targets[] = {
        "a;touch " + pwned,
        "$(touch " + pwned + ")",
        "`touch " + pwned + "` | > x && y",
        (dir / "HELP dir" / "it's \"here\".html").string(),
    };
    for (const auto& t : targets) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(ShellOpen(t));
        // Comparing the whole list shows both that the text is unchanged and that it was not split
        // at its blanks.
        EXPECT_EQ(ArgsOf("xdg-open"), std::vector<std::string>{t});
    }
    EXPECT_FALSE(fs::exists(pwned));
}

// Processes whose parent is this one, finished (zombies) or not.
int ChildProcesses() {
    int n = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream f(entry.path() / "stat");
        std::string stat;
        // Entries that are not processes, and processes that ended since the listing, have no line
        // to read and are passed over.
        if (!std::getline(f, stat)) continue;
        // The program's name stands in parentheses and may itself hold blanks or parentheses, so
        // reading starts after the last one. From "12 (a b) Z 34" this leaves the state Z and the
        // parent 34.
        std::istringstream rest(stat.substr(stat.rfind(')') + 1));
        char state = 0;
        long ppid = 0;
        if (rest >> state >> ppid && ppid == getpid()) ++n;
    }
    return n;
}

TEST_F(SysSdlSpawn, FinishedChildrenAreReaped) {
    ASSERT_TRUE(ShellOpen("one"));
    ASSERT_TRUE(ShellOpen("two"));
    // Waits until at least one of the two tools has run.
    EXPECT_FALSE(ArgsOf("xdg-open").empty());
    // The event loop collects them; nothing waits for them.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    Event ev;
    while (ChildProcesses() > 0 && std::chrono::steady_clock::now() < until) {
        // The polling does the collecting here; a loop that merely slept would leave finished
        // children as zombies.
        PollEvent(ev);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ChildProcesses(), 0);
}

TEST_F(SysSdlSpawn, SendMailPassesEachPartAsItsOwnArgument) {
    MailRequest mail;
    mail.to = "scores@example.org";
    mail.subject = "Score; rm -rf ~";
    mail.body = "Name: Ann \"Ace\"\nComment: $(id)\n";
    mail.attachments = {(dir / "BAZE" / "SK1.OBJ").string(), (dir / "BAZE" / "SK 2.OBJ").string()};
    ASSERT_TRUE(SendMail(mail));
    // Options come first, with --attach repeated for each file, and the recipient is last. Quotes,
    // $(id), newlines and the blank in a file name must arrive as they were given.
    EXPECT_EQ(ArgsOf("xdg-email"),
              (std::vector<std::string>{"--subject", mail.subject, "--body", mail.body, "--attach",
                                        mail.attachments[0], "--attach", mail.attachments[1],
                                        mail.to}));
}

// The composer's starter is watched to its end: its exit status tells a refused message from
// a started one, and no second composer is started while the first is still starting.
TEST_F(SysSdlSpawn, MailComposerStartEndsInItsExitStatus) {
    // Replaces the recording fake by a script with the given body, so the next SendMail starts
    // that one.
    auto starterExits = [&](const char* body) {
        const fs::path script = bin / "xdg-email";
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(script, fs::perms::owner_all);
    };
    // No events are polled in this loop, so the state has to move on from Starting without the
    // event loop's help.
    auto waitEnd = [] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (MailComposerState() == MailState::Starting && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return MailComposerState();
    };
    const MailRequest mail{"a@b", "s", "b", {(dir / "SK1.OBJ").string()}};
    // A starter killed by a signal has no exit status of its own and counts as failed, like one
    // with a status other than 0.
    const struct {
        const char* body;
        MailState end;
    } cases[] = {{"exit 2", MailState::Failed}, {"exit 0", MailState::Started}, {"kill -9 $$", MailState::Failed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        starterExits(c.body);
        ASSERT_TRUE(SendMail(mail));
        EXPECT_EQ(waitEnd(), c.end);
    }
    // Half a second keeps the state at Starting long enough for the two checks below; the script
    // then ends with status 0.
    starterExits("sleep 0.5");
    ASSERT_TRUE(SendMail(mail));
    EXPECT_EQ(MailComposerState(), MailState::Starting);
    EXPECT_FALSE(SendMail(mail)) << "a second composer while the first starts";
    EXPECT_EQ(waitEnd(), MailState::Started);
    // The refusal is not lasting: once the first starter has ended, the same request is accepted.
    EXPECT_TRUE(SendMail(mail));
    EXPECT_EQ(waitEnd(), MailState::Started);
}

TEST_F(SysSdlSpawn, MissingProgramIsReported) {
    const fs::path empty = dir / "empty";
    fs::create_directories(empty);
    // PATH now holds just an empty directory, so neither the fakes nor tools installed on the
    // machine can be found. TearDown puts the old value back.
    setenv("PATH", empty.string().c_str(), 1);
    EXPECT_FALSE(ShellOpen("/tmp"));
    EXPECT_FALSE(SendMail({"a@b", "s", "b", {}}));
}

TEST(SysSdlInit, FailsWithoutDisplayAndLeavesHeadless) {
    // Copied into strings, because a pointer from getenv need not stay valid once the variable is
    // unset.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    // Both variables have to go, or SDL could still open a window through the other window system.
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_THROW(Init(Backend::Sdl), std::runtime_error);
    EXPECT_EQ(Current(), Backend::Headless);
    // The headless backend must be usable after the failure, not merely named as the current one.
    Present();
    EXPECT_EQ(PresentCount(), 1u);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    if (!display.empty()) {
        // And a real start after the failed one.
        Init(Backend::Sdl);
        EXPECT_EQ(Current(), Backend::Sdl);
    }
    Shutdown();
}

}  // namespace
