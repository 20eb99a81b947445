// Headless backend: off-screen surface, scripted input, virtual clock, recorded requests.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>
#include "rtl/Paths.h"
#include "sys/Backend.h"
#include "sys/Headless.h"

namespace sys {
namespace {

constexpr std::uint32_t kMsPerDay = 86'400'000;
constexpr std::uint32_t kStartTime = 36'000'000;  // 10:00:00.000

// One object holds the whole simulated machine: the input script, clock, key state, settings and
// recorded requests. Sleeps, timed waits and clock reads all move time through Advance, so no call
// here really waits.
class HeadlessBackend final : public detail::Impl {
public:
    // Assigning a fresh object in place drops script, hooks and records and sets the clock back to
    // 10:00, while references from HeadlessImpl() stay valid.
    void Reset() { *this = HeadlessBackend(); }

    Backend Kind() const override { return Backend::Headless; }

    void Present() override {
        // Counted first, so a hook that looks at the count finds this present included.
        detail::CountPresent();
        if (presentHook) presentHook();
    }
    bool ReadWindowPixels(std::vector<std::uint32_t>& px, int& w, int& h) override {
        px = detail::Screen();
        w = ScreenWidth;
        h = ScreenHeight;
        return true;
    }
    void PostWindowMouse(EventType type, int x, int y, int button) override {
        Event ev;
        ev.type = type;
        ev.x = x;
        ev.y = y;
        ev.button = button;
        // Queued behind whatever is already scripted, with no clamping or mapping of the
        // coordinates; the shift state keeps its default.
        script.push_back(ev);
    }
    void PostWindowKey(const std::string&, bool) override {}
    void PostWindowText(const std::string&) override {}
    void ResizeWindow(int, int) override {}
    void SetTitle(const std::string&) override {}
    bool SetFullscreen(bool on) override {
        // Only switching on can be refused. The refusal leaves the current state as it was, and
        // switching off still works.
        if (on && fullscreenRefused) return false;
        fullscreen = on;
        return true;
    }
    bool IsFullscreen() override { return fullscreen; }
    DisplayMode DesktopMode() override { return desktop; }
    void SetCursor(Cursor) override {}

    bool WaitEvent(Event& ev, int timeoutMs) override {
        // The hook runs before Take, so an event it pushes is delivered by this same call.
        if (script.empty() && idleHook) idleHook();
        if (Take(ev)) return true;
        if (timeoutMs >= 0) {
            // A timed wait costs only virtual time: with a timeout of 250 both clocks move 250 ms
            // at once. A timeout of 0 leaves them alone.
            Advance(std::uint32_t(timeoutMs));
            return false;
        }
        ev = Event{};
        ev.type = EventType::Quit;
        detail::SetQuitRequested();
        return true;
    }
    // Unlike WaitEvent, polling neither runs the idle hook nor moves the clock.
    bool PollEvent(Event& ev) override { return Take(ev); }
    void DropInput() override {
        // A Quit still in the script raises the quit flag now, before anything has taken it.
        if (std::any_of(script.begin(), script.end(),
                        [](const Event& e) { return e.type == EventType::Quit; }))
            detail::SetQuitRequested();
        // Erased key events never pass through Take, so they leave keysDown unchanged.
        std::erase_if(script, [](const Event& e) { return detail::IsInputEvent(e.type); });
    }
    void Wake() override {
        Event ev;
        ev.type = EventType::Wake;
        script.push_back(ev);
    }
    bool IsKeyDown(int vk) override { return keysDown.count(vk) != 0; }

    std::uint32_t MsSinceMidnight() override {
        // The value from before the step is returned. With an auto-advance of 5, two reads from
        // the start give 36,000,000 and then 36,000,005.
        std::uint32_t t = timeOfDay;
        Advance(autoAdvance);
        return t;
    }
    std::uint64_t TickMs() override {
        std::uint64_t t = tick;
        Advance(autoAdvance);
        return t;
    }
    void SleepMs(std::uint32_t ms) override { Advance(ms); }

    bool PlayWave(const std::string& path) override {
        // The request is recorded even when the file is missing; only the return value tells the
        // two apart. The error_code overload keeps a failed lookup from throwing.
        sounds.push_back(path);
        std::error_code ec;
        return std::filesystem::is_regular_file(rtl::ResolvePath(path), ec);
    }
    void StopSound() override {}
    bool SoundPlaying() override { return false; }

    bool ShellOpen(const std::string& target) override {
        shell.push_back(target);
        return true;
    }
    bool SendMail(const MailRequest& m) override {
        // Asking through MailComposerState first settles a starter whose exit status is already
        // set, so a second mail is refused only while the first is still running.
        if (MailComposerState() == MailState::Starting) return false;
        if (!mailStarts) {
            mailState = MailState::Failed;
            return false;
        }
        mails.push_back(m);
        mailState = MailState::Starting;
        return true;
    }
    MailState MailComposerState() override {
        // The result is settled lazily, on the first query with a status of 0 or more. After that
        // a changed status has no effect until another SendMail goes back to Starting.
        if (mailState == MailState::Starting && mailExit >= 0)
            mailState = mailExit == 0 ? MailState::Started : MailState::Failed;
        return mailState;
    }

    void Advance(std::uint32_t ms) {
        // The sum is made in 64 bits so it cannot wrap before the remainder is taken. At
        // 86,399,000 an advance of 2,000 gives 1,000, just past midnight, while tick simply keeps
        // growing.
        timeOfDay = std::uint32_t((std::uint64_t(timeOfDay) + ms) % kMsPerDay);
        tick += ms;
    }

    // The next scripted event; key events also move the key state, as a real keyboard does.
    bool Take(Event& ev) {
        if (script.empty()) return false;
        ev = script.front();
        script.pop_front();
        // Keys change state on delivery, not when pushed, so IsKeyDown agrees with the events the
        // program has seen so far.
        if (ev.type == EventType::KeyDown) keysDown.insert(ev.key);
        if (ev.type == EventType::KeyUp) keysDown.erase(ev.key);
        if (ev.type == EventType::Quit) detail::SetQuitRequested();
        return true;
    }

    std::deque<Event> script;
    std::function<void()> idleHook;
    std::function<void()> presentHook;
    std::uint32_t timeOfDay = kStartTime;
    std::uint64_t tick = 0;
    std::uint32_t autoAdvance = 0;
    std::set<int> keysDown;
    DisplayMode desktop;
    bool fullscreen = false;
    bool fullscreenRefused = false;
    std::vector<std::string> sounds;
    std::vector<std::string> shell;
    std::vector<MailRequest> mails;
    bool mailStarts = true;
    int mailExit = 0;  // < 0: the starter is still running
    MailState mailState = MailState::None;
};

// Built on the first call, so it is ready for whoever asks first, whatever the order of static
// initialisation.
HeadlessBackend& H() {
    static HeadlessBackend backend;
    return backend;
}

std::uint32_t ButtonBit(int button) {
    switch (button) {
        case mbLeft: return ssLeft;
        case mbRight: return ssRight;
        case mbMiddle: return ssMiddle;
        default: return 0;
    }
}

}  // namespace

namespace detail {
Impl& HeadlessImpl() { return H(); }
void ResetHeadless() { H().Reset(); }
}  // namespace detail

namespace headless {

void PushEvent(const Event& ev) { H().script.push_back(ev); }

void PushClick(int x, int y, int button, std::uint32_t shift) {
    Event ev;
    ev.type = EventType::MouseDown;
    ev.x = x;
    ev.y = y;
    ev.button = button;
    // The press carries its own button's bit and the release does not, because shift describes the
    // buttons as they are after the event.
    ev.shift = shift | ButtonBit(button);
    PushEvent(ev);
    ev.type = EventType::MouseUp;
    ev.shift = shift;
    PushEvent(ev);
}

void PushKey(int vk, std::uint32_t shift) {
    Event ev;
    ev.type = EventType::KeyDown;
    ev.key = vk;
    ev.shift = shift;
    PushEvent(ev);
    // Backspace, Enter and Escape also type their character, as on the real keyboard.
    if (vk == VK_BACK || vk == VK_RETURN || vk == VK_ESCAPE) {
        Event ch;
        ch.type = EventType::Char;
        // The virtual key codes of these three keys equal their control characters, 8, 13 and 27,
        // so the cast is enough.
        ch.ch = char(vk);
        ch.shift = shift;
        PushEvent(ch);
    }
    // The same event is reused, so the release keeps the key and shift of the press.
    ev.type = EventType::KeyUp;
    PushEvent(ev);
}

void PushChar(char ch) {
    Event ev;
    ev.type = EventType::Char;
    ev.ch = ch;
    PushEvent(ev);
}

void PushQuit() {
    Event ev;
    ev.type = EventType::Quit;
    PushEvent(ev);
}

std::size_t PendingEvents() { return H().script.size(); }
void SetIdleHook(std::function<void()> hook) { H().idleHook = std::move(hook); }
void SetPresentHook(std::function<void()> hook) { H().presentHook = std::move(hook); }

// The remainder keeps the time within one day, as Advance does; the tick count is not touched.
void SetTime(std::uint32_t msSinceMidnight) { H().timeOfDay = msSinceMidnight % kMsPerDay; }
void Advance(std::uint32_t ms) { H().Advance(ms); }
void SetAutoAdvance(std::uint32_t msPerRead) { H().autoAdvance = msPerRead; }

// Changes the state directly; no event is queued.
void SetKeyDown(int vk, bool down) {
    if (down)
        H().keysDown.insert(vk);
    else
        H().keysDown.erase(vk);
}
void SetDesktopMode(const DisplayMode& mode) { H().desktop = mode; }
void SetFullscreenRefused(bool refused) { H().fullscreenRefused = refused; }

const std::vector<std::string>& PlayedSounds() { return H().sounds; }
const std::vector<std::string>& ShellRequests() { return H().shell; }
const std::vector<MailRequest>& MailRequests() { return H().mails; }
void SetMailStarts(bool starts) { H().mailStarts = starts; }
void SetMailExitStatus(int status) { H().mailExit = status; }
// Only the three lists are emptied. The mail state, the exit status and the mail start setting
// stay.
void ClearRecords() {
    H().sounds.clear();
    H().shell.clear();
    H().mails.clear();
}

}  // namespace headless
}  // namespace sys
