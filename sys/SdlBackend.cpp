// SDL backend: the real window, mouse, keyboard, audio and clock.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <map>
#include <stdexcept>
#include <thread>
#include "rtl/Paths.h"
#include "rtl/RecordFile.h"
#include "sys/Backend.h"

namespace sys {
namespace {

// Audio device format; every wave file is converted to it.
constexpr int kRate = detail::DeviceWaveRate;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr int kChannels = 2;

struct KeyPair {
    int vk;
    SDL_Keycode sym;
};
// Several virtual keys appear twice, once for each physical key. Looking up a key symbol finds one
// entry, while IsKeyDown walks them all so that either key counts. Letters and digits are left out
// because they are computed.
constexpr KeyPair kKeys[] = {
    {VK_BACK, SDLK_BACKSPACE}, {VK_TAB, SDLK_TAB},        {VK_RETURN, SDLK_RETURN},
    {VK_RETURN, SDLK_KP_ENTER}, {VK_SHIFT, SDLK_LSHIFT},  {VK_SHIFT, SDLK_RSHIFT},
    {VK_CONTROL, SDLK_LCTRL},  {VK_CONTROL, SDLK_RCTRL},  {VK_MENU, SDLK_LALT},
    {VK_MENU, SDLK_RALT},      {VK_ESCAPE, SDLK_ESCAPE},  {VK_SPACE, SDLK_SPACE},
    {VK_PRIOR, SDLK_PAGEUP},   {VK_NEXT, SDLK_PAGEDOWN},  {VK_END, SDLK_END},
    {VK_HOME, SDLK_HOME},      {VK_LEFT, SDLK_LEFT},      {VK_UP, SDLK_UP},
    {VK_RIGHT, SDLK_RIGHT},    {VK_DOWN, SDLK_DOWN},      {VK_INSERT, SDLK_INSERT},
    {VK_DELETE, SDLK_DELETE},  {VK_F1, SDLK_F1},          {VK_F2, SDLK_F2},
    {VK_F3, SDLK_F3},          {VK_F4, SDLK_F4},          {VK_F5, SDLK_F5},
    {VK_F6, SDLK_F6},          {VK_F7, SDLK_F7},          {VK_F8, SDLK_F8},
    {VK_F9, SDLK_F9},          {VK_F10, SDLK_F10},        {VK_F11, SDLK_F11},
    {VK_F12, SDLK_F12},
};

// SDL names letter keys by their lower-case character and the virtual codes use upper case, so
// SDLK_c gives 'A' + 2 = 'C'. The result 0 means the key has no code, and Translate drops it.
int VirtualKey(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + int(sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + int(sym - SDLK_0);
    for (const auto& k : kKeys)
        if (k.sym == sym) return k.vk;
    return 0;
}

std::uint32_t ModBits(Uint16 mod) {
    std::uint32_t s = 0;
    if (mod & KMOD_SHIFT) s |= ssShift;
    if (mod & KMOD_ALT) s |= ssAlt;
    if (mod & KMOD_CTRL) s |= ssCtrl;
    return s;
}

std::uint32_t ButtonBits(Uint32 sdlMask) {
    std::uint32_t s = 0;
    if (sdlMask & SDL_BUTTON_LMASK) s |= ssLeft;
    if (sdlMask & SDL_BUTTON_RMASK) s |= ssRight;
    if (sdlMask & SDL_BUTTON_MMASK) s |= ssMiddle;
    return s;
}

// Extra buttons, such as the side buttons of a mouse, give 0 and are ignored by Translate.
int GameButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return mbLeft;
        case SDL_BUTTON_RIGHT: return mbRight;
        case SDL_BUTTON_MIDDLE: return mbMiddle;
        default: return 0;
    }
}

SDL_SystemCursor SdlCursor(Cursor c) {
    switch (c) {
        case Cursor::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case Cursor::Hand: return SDL_SYSTEM_CURSOR_HAND;
        case Cursor::HourGlass: return SDL_SYSTEM_CURSOR_WAIT;
        case Cursor::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
        case Cursor::No: return SDL_SYSTEM_CURSOR_NO;
        case Cursor::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
        default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

// Input runs from SDL's queue through Translate into pending_, and callers are served from
// pending_ alone. Drawing runs the other way: the shared screen surface is copied to the texture
// and from there to the window. The audio device is opened apart from this, by the first sound.
class SdlBackend final : public detail::Impl {
public:
    SdlBackend() {
        // Audio is not asked for here, so a machine without sound can still open the window.
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("SDL_Init");
        // SDL falls back to drivers that show nothing; a player would see no window.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        // A driver named in the environment was chosen on purpose and is accepted, even one that
        // shows nothing.
        if (!std::getenv("SDL_VIDEODRIVER") &&
            (driver == "offscreen" || driver == "dummy" || driver == "evdev"))
            Fail("SDL_Init", "no display");
        window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenWidth,
                                   ScreenHeight, SDL_WINDOW_SHOWN);
        if (!window_) Fail("SDL_CreateWindow");
        // Any driver SDL offers, the software one when there is no accelerated renderer.
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        // The second attempt asks for the software renderer by name, after the open choice has
        // failed.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) Fail("SDL_CreateRenderer");
        // SDL then scales the picture to fit the window, adds the bars, and maps mouse positions
        // back to screen coordinates.
        SDL_RenderSetLogicalSize(renderer_, ScreenWidth, ScreenHeight);
        // This format takes 32 bits a pixel with the top byte unused, which matches the 0x00RRGGBB
        // pixels of the screen surface.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     ScreenWidth, ScreenHeight);
        if (!texture_) Fail("SDL_CreateTexture");
        // The event number is handed out at run time, so Wake and Translate must both use the
        // stored value.
        wakeEvent_ = SDL_RegisterEvents(1);
        SDL_StartTextInput();
        Render(true);
    }

    ~SdlBackend() override { Close(); }

    Backend Kind() const override { return Backend::Sdl; }

    void Present() override {
        Render(true);
        detail::CountPresent();
    }

    bool ReadWindowPixels(std::vector<std::uint32_t>& px, int& w, int& h) override {
        // The size is that of the real output in pixels, which may differ from the game's screen
        // size.
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
        px.assign(std::size_t(w) * h, 0);
        // The frame is drawn again but not presented, because the back buffer's contents are not
        // defined after a present.
        Render(false);
        // Without a logical size the read covers the whole output, bars included.
        int lw = 0, lh = 0;
        SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
        bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, px.data(),
                                       w * 4) == 0;
        // The logical size must come back before anything else is drawn or any mouse event is
        // mapped.
        SDL_RenderSetLogicalSize(renderer_, lw, lh);
        SDL_RenderPresent(renderer_);
        // The unused top byte may hold anything after the read, so it is cleared to keep pixels
        // comparable.
        for (auto& p : px) p &= 0xFFFFFF;
        return ok;
    }

    void PostWindowMouse(EventType type, int x, int y, int button) override {
        SDL_Event e{};
        Uint8 b = button == mbRight ? SDL_BUTTON_RIGHT
                  : button == mbMiddle ? SDL_BUTTON_MIDDLE
                                       : SDL_BUTTON_LEFT;
        if (type == EventType::MouseMove) {
            e.type = SDL_MOUSEMOTION;
            // SDL's renderer maps the position only for events that carry its own window's id.
            e.motion.windowID = SDL_GetWindowID(window_);
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.type = type == EventType::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = SDL_GetWindowID(window_);
            e.button.button = b;
            e.button.state = type == EventType::MouseDown ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    void PostWindowKey(const std::string& keyName, bool down) override {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window_);
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDL_GetKeyFromName(keyName.c_str());
        // The scancode is derived from the key symbol under the current keyboard layout, so both
        // fields name the same key.
        e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
        SDL_PushEvent(&e);
    }

    void PostWindowText(const std::string& utf8) override {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(window_);
        // The event holds a fixed-size array, so longer text is cut to fit and still ends with a
        // zero.
        SDL_strlcpy(e.text.text, utf8.c_str(), sizeof e.text.text);
        SDL_PushEvent(&e);
    }

    void ResizeWindow(int w, int h) override {
        SDL_SetWindowSize(window_, w, h);
        Render(true);
    }

    void SetTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }

    bool SetFullscreen(bool on) override {
        // This mode keeps the desktop's resolution and covers the screen with the window; the
        // logical size does the scaling. On failure nothing is redrawn.
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            return false;
        // Leaving full screen returns to the standard size, even if the window had been resized
        // before.
        if (!on) SDL_SetWindowSize(window_, ScreenWidth, ScreenHeight);
        Render(true);
        return true;
    }

    bool IsFullscreen() override {
        // The desktop full-screen flag consists of more than one bit, so the masked value is
        // compared with the whole flag instead of tested for nonzero.
        return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    }

    DisplayMode DesktopMode() override {
        DisplayMode mode;
        SDL_DisplayMode m{};
        // A negative index means SDL could not tell the display; the first one is used then. If
        // the mode query fails too, the defaults of DisplayMode are returned.
        int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (SDL_GetDesktopDisplayMode(index, &m) == 0) {
            mode.width = m.w;
            mode.height = m.h;
            mode.bitsPerPixel = int(SDL_BITSPERPIXEL(m.format));
        }
        return mode;
    }

    void SetCursor(Cursor c) override {
        // The reference goes into the map, so the first use of a shape stores the new cursor for
        // later calls. If creation fails the entry stays null, the pointer keeps its look, and the
        // next call tries again.
        SDL_Cursor*& cur = cursors_[c];
        if (!cur) cur = SDL_CreateSystemCursor(SdlCursor(c));
        if (cur) SDL_SetCursor(cur);
    }

    bool WaitEvent(Event& ev, int timeoutMs) override {
        // Finished child processes are collected here and in PollEvent, since nobody waits for
        // them.
        detail::ReapChildren();
        // One SDL event can give two game events, so the second may still be waiting from an
        // earlier call.
        if (TakePending(ev)) return true;
        // The deadline is fixed before the loop so that events which translate to nothing do not
        // lengthen the wait. With a timeout of 100 and such an event after 40 ms, the next wait is
        // 60 ms.
        const Uint64 deadline = SDL_GetTicks64() + Uint64(std::max(timeoutMs, 0));
        for (;;) {
            SDL_Event e;
            int got;
            if (timeoutMs < 0) {
                got = SDL_WaitEvent(&e);
            } else {
                Uint64 now = SDL_GetTicks64();
                // Past the deadline the wait is 0, which still picks up an event already queued.
                got = SDL_WaitEventTimeout(&e, now >= deadline ? 0 : int(deadline - now));
            }
            if (!got) return false;
            Translate(e);
            if (TakePending(ev)) return true;
        }
    }

    bool PollEvent(Event& ev) override {
        detail::ReapChildren();
        SDL_Event e;
        while (pending_.empty() && SDL_PollEvent(&e)) Translate(e);
        // Translation stops as soon as one SDL event yields something, leaving the rest in SDL's
        // queue in their order.
        return TakePending(ev);
    }

    void DropInput() override {
        // Input the system has delivered but SDL has not yet fetched must enter the queue first,
        // or it would survive the flush.
        SDL_PumpEvents();
        // The quit event itself stays queued, as none of the ranges below includes it; the flag
        // only makes it known early.
        if (SDL_HasEvent(SDL_QUIT)) detail::SetQuitRequested();
        SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
        // This type lies outside the range above, with the keymap change between them. Flushing it
        // by itself leaves keymap changes in the queue.
        SDL_FlushEvent(SDL_TEXTEDITING_EXT);
        // The range from motion to wheel also takes in the button events.
        SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
        std::erase_if(pending_, [](const Event& e) { return detail::IsInputEvent(e.type); });
    }

    void Wake() override {
        // SDL allows events to be pushed from any thread, so this can end a WaitEvent blocked in
        // another one.
        SDL_Event e{};
        e.type = wakeEvent_;
        SDL_PushEvent(&e);
    }

    bool IsKeyDown(int vk) override {
        int n = 0;
        const Uint8* state = SDL_GetKeyboardState(&n);
        auto down = [&](SDL_Keycode sym) {
            // The state array is indexed by physical key, so the symbol is translated first.
            // Symbols the current layout lacks count as not pressed.
            SDL_Scancode sc = SDL_GetScancodeFromKey(sym);
            return sc != SDL_SCANCODE_UNKNOWN && int(sc) < n && state[sc];
        };
        if (vk >= 'A' && vk <= 'Z') return down(SDLK_a + (vk - 'A'));
        if (vk >= '0' && vk <= '9') return down(SDLK_0 + (vk - '0'));
        for (const auto& k : kKeys)
            if (k.vk == vk && down(k.sym)) return true;
        return false;
    }

    std::uint32_t MsSinceMidnight() override {
        using namespace std::chrono;
        auto now = system_clock::now();
        std::time_t t = system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&t, &local);
        // Local time has whole seconds only, so the milliseconds come from the clock value itself.
        // At 10:00:00.250 the result is 36,000,000 + 250.
        auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
        if (ms < 0) ms += 1000;
        return std::uint32_t(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + ms);
    }

    std::uint64_t TickMs() override {
        using namespace std::chrono;
        // The steady clock does not jump when the system time is set, so differences between two
        // readings stay meaningful.
        return std::uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }

    void SleepMs(std::uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    bool PlayWave(const std::string& path) override {
        SDL_AudioSpec spec{};
        Uint8* buf = nullptr;
        Uint32 len = 0;
        // A bad sound is not played; the one playing goes on.
        std::vector<std::uint8_t> file;
        try {
            file = rtl::ReadWholeFile(path);
        } catch (const std::exception&) {
            return false;
        }
        // The limits are checked on the raw bytes before SDL decodes them, which bounds the memory
        // that decoding and conversion can take.
        if (!detail::WaveFits(file)) return false;
        SDL_RWops* rw = SDL_RWFromConstMem(file.data(), int(file.size()));
        // The argument 1 makes SDL close the reader in either case. The reader works directly on
        // the file's bytes, so they must live until this call returns.
        if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) return false;
        std::vector<Uint8> pcm;
        bool ok = Convert(spec, buf, len, pcm);
        // The decoded buffer belongs to SDL and is freed whether or not the conversion worked.
        SDL_FreeWAV(buf);
        if (!ok) return false;
        if (OpenAudio()) {
            // Emptying the queue first makes the new sound replace the old one; otherwise it would
            // play after it. This comes last, once nothing about the new file can fail.
            SDL_ClearQueuedAudio(audio_);
            SDL_QueueAudio(audio_, pcm.data(), Uint32(pcm.size()));
        }
        return true;
    }

    void StopSound() override {
        if (audio_) SDL_ClearQueuedAudio(audio_);
    }

    bool SoundPlaying() override { return audio_ && SDL_GetQueuedAudioSize(audio_) > 0; }

    bool ShellOpen(const std::string& target) override {
        return detail::SpawnDetached(detail::ShellOpenArgs(target));
    }
    bool SendMail(const MailRequest& mail) override { return detail::StartMailComposer(mail); }
    MailState MailComposerState() override { return detail::MailStarterState(); }

private:
    [[noreturn]] void Fail(const char* what, const char* why = nullptr) {
        // The message is built before Close, because shutting SDL down can clear its error text.
        // The cleanup has to happen here, since a destructor does not run when its constructor
        // throws.
        std::string msg = std::string(what) + " failed: " + (why ? why : SDL_GetError());
        Close();
        throw std::runtime_error(msg);
    }

    // Works on a half-built object too, because each handle is tested first. The order matters:
    // the texture goes before its renderer, the renderer before its window, and SDL itself last.
    void Close() {
        if (audio_) SDL_CloseAudioDevice(audio_);
        audio_ = 0;
        for (auto& [c, cur] : cursors_)
            if (cur) SDL_FreeCursor(cur);
        cursors_.clear();
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        SDL_Quit();
    }

    // Draws the screen surface into the window, letter-boxed by the logical size.
    void Render(bool present) {
        // The row length is given in bytes, four for each pixel.
        SDL_UpdateTexture(texture_, nullptr, detail::Screen().data(), ScreenWidth * 4);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        // Clearing to black also paints the bars beside the picture, which the copy does not
        // cover.
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        if (present) SDL_RenderPresent(renderer_);
    }

    // The sound in the device's format.
    static bool Convert(const SDL_AudioSpec& spec, const Uint8* buf, Uint32 len,
                        std::vector<Uint8>& out) {
        SDL_AudioStream* stream =
            SDL_NewAudioStream(spec.format, spec.channels, spec.freq, kFormat, kChannels, kRate);
        if (!stream) return false;
        // The flush tells the stream that no more input follows, so it gives out the samples it
        // held back for resampling.
        bool ok = SDL_AudioStreamPut(stream, buf, int(len)) == 0 && SDL_AudioStreamFlush(stream) == 0;
        if (ok) {
            // One second of 16-bit mono at 22,050 Hz is 44,100 bytes and comes out as about 44,100
            // * 2 * 2 = 176,400 bytes. The buffer is then cut to what was really read.
            out.resize(std::size_t(SDL_AudioStreamAvailable(stream)));
            int got = out.empty() ? 0 : SDL_AudioStreamGet(stream, out.data(), int(out.size()));
            ok = got >= 0;
            if (ok) out.resize(std::size_t(got));
        }
        SDL_FreeAudioStream(stream);
        return ok;
    }

    // Opens the audio device on first use; without one, sounds are decoded and dropped.
    bool OpenAudio() {
        // A failed attempt is remembered as well, so a machine without sound is not asked again
        // for every sound.
        if (audioTried_) return audio_ != 0;
        audioTried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = kFormat;
        want.channels = kChannels;
        want.samples = 2048;
        // The last 0 allows no changes to the format, so SDL converts for the hardware if needed
        // and the queued data always matches. No callback is given, which is what makes
        // SDL_QueueAudio usable.
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        // SDL opens devices paused, and nothing would be heard without this.
        if (audio_) SDL_PauseAudioDevice(audio_, 0);
        return audio_ != 0;
    }

    bool TakePending(Event& ev) {
        if (pending_.empty()) return false;
        ev = pending_.front();
        pending_.pop_front();
        return true;
    }

    // Callers that need a key or character set it on pending_.back() right afterwards.
    void Push(EventType type, std::uint32_t shift) {
        Event ev;
        ev.type = type;
        ev.shift = shift;
        pending_.push_back(ev);
    }

    void PushMouse(EventType type, int x, int y, int button, std::uint32_t shift) {
        Event ev;
        ev.type = type;
        // A position outside the picture, as over the bars, is moved to the nearest edge, so x =
        // -12 becomes 0 and receivers can index the screen with it.
        ev.x = std::clamp(x, 0, ScreenWidth - 1);
        ev.y = std::clamp(y, 0, ScreenHeight - 1);
        ev.button = button;
        ev.shift = shift;
        pending_.push_back(ev);
    }

    void PushChar(char ch, std::uint32_t shift) {
        Push(EventType::Char, shift);
        pending_.back().ch = ch;
    }

    // Turns one SDL event into the game's events (none, one or two).
    void Translate(const SDL_Event& e) {
        // Mouse and text events carry no modifiers of their own, so the current state is used; key
        // events bring theirs in keysym.mod.
        const std::uint32_t mods = ModBits(Uint16(SDL_GetModState()));
        switch (e.type) {
            case SDL_QUIT:
                detail::SetQuitRequested();
                Push(EventType::Quit, 0);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        detail::SetQuitRequested();
                        Push(EventType::Quit, 0);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        // The window is repaired at once from the screen surface, without waiting
                        // for the program to handle the Expose. A single resize can arrive as two
                        // of these events and then gives two Exposes.
                        Render(true);
                        Push(EventType::Expose, 0);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int button = GameButton(e.button.button);
                if (!button) break;
                // The held buttons are updated before the event is pushed, so a press includes its
                // own button in the shift state and a release no longer does.
                Uint32 mask = SDL_BUTTON(e.button.button);
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    buttons_ |= mask;
                else
                    buttons_ &= ~mask;
                PushMouse(e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp,
                          e.button.x, e.button.y, button, mods | ButtonBits(buttons_));
                break;
            }
            case SDL_MOUSEMOTION:
                // Motion events report the full button state, which replaces the one tracked from
                // presses and releases.
                buttons_ = e.motion.state;
                PushMouse(EventType::MouseMove, e.motion.x, e.motion.y, 0, mods | ButtonBits(buttons_));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                int vk = VirtualKey(e.key.keysym.sym);
                if (!vk) break;
                std::uint32_t shift = ModBits(e.key.keysym.mod) | ButtonBits(buttons_);
                Push(e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp, shift);
                pending_.back().key = vk;
                // SDL sends no text event for these three keys, so their character is made here,
                // right after the key down. Other characters come from SDL_TEXTINPUT.
                if (e.type == SDL_KEYDOWN && (vk == VK_BACK || vk == VK_RETURN || vk == VK_ESCAPE))
                    PushChar(char(vk), shift);
                break;
            }
            case SDL_TEXTINPUT:
                for (const char* p = e.text.text; *p; ++p) {
                    unsigned char c = static_cast<unsigned char>(*p);
                    // Only printable ASCII passes. The bytes of a longer UTF-8 character are all
                    // 128 or above, so an accented letter gives no event at all.
                    if (c >= 32 && c <= 126) PushChar(char(c), mods | ButtonBits(buttons_));
                }
                break;
            default:
                // The value is known only at run time and so cannot be a case label.
                if (e.type == wakeEvent_) Push(EventType::Wake, 0);
                break;
        }
    }

    // This object owns the SDL handles, and Close releases them.
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_AudioDeviceID audio_ = 0;
    bool audioTried_ = false;
    Uint32 wakeEvent_ = 0;
    Uint32 buttons_ = 0;  // SDL button mask held now
    std::map<Cursor, SDL_Cursor*> cursors_;
    std::deque<Event> pending_;
};

}  // namespace

namespace detail {
// The caller owns the object. If construction throws, Close has already released what was made.
Impl* CreateSdlImpl() { return new SdlBackend(); }
}  // namespace detail

}  // namespace sys
