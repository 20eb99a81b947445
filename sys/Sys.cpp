// The services, dispatched to the backend that is running.
#include "sys/Sys.h"

#include <algorithm>
#include <memory>
#include "rtl/Random.h"
#include "sys/Backend.h"

namespace sys {
namespace {

// Forwards most services to one current backend and keeps the state that outlives a backend
// change: the screen pixels, the quit flag, the depth override and the present count. Init clears
// that state and picks the backend; Cur then resolves it on every call. Before Init and after
// Shutdown, Cur falls back to the headless backend, so a service call always has a target.
std::unique_ptr<detail::Impl> g_sdl;
// Borrowed, never deleted through this pointer: it aims at the object g_sdl owns or at the
// headless one.
detail::Impl* g_impl = nullptr;
bool g_quit = false;
int g_depthOverride = 0;
std::uint64_t g_presents = 0;

detail::Impl& Cur() { return g_impl ? *g_impl : detail::HeadlessImpl(); }

}  // namespace

namespace detail {

Impl& Active() { return Cur(); }

// Built on the first call and never resized here, so the pointer from ScreenPixels stays valid
// across Init and Shutdown.
std::vector<std::uint32_t>& Screen() {
    static std::vector<std::uint32_t> screen(std::size_t(ScreenWidth) * ScreenHeight, 0);
    return screen;
}

void SetQuitRequested() { g_quit = true; }
void CountPresent() { ++g_presents; }

// Quit, Expose and Wake are not input, nor is a type added later without a case here.
bool IsInputEvent(EventType t) {
    switch (t) {
        case EventType::MouseDown:
        case EventType::MouseUp:
        case EventType::MouseMove:
        case EventType::KeyDown:
        case EventType::KeyUp:
        case EventType::Char:
            return true;
        default:
            return false;
    }
}

}  // namespace detail

void Init(Backend backend) {
    // The old backend must go first: reset below would otherwise create the new SDL backend while
    // the old one still lived.
    Shutdown();
    auto& screen = detail::Screen();
    std::fill(screen.begin(), screen.end(), 0u);
    g_quit = false;
    g_depthOverride = 0;
    g_presents = 0;
    detail::ResetHeadless();
    if (backend == Backend::Sdl) {
        // If this throws, g_impl is still null from Shutdown and the services run headless.
        g_sdl.reset(detail::CreateSdlImpl());
        g_impl = g_sdl.get();
    } else {
        g_impl = &detail::HeadlessImpl();
    }
}

void Shutdown() {
    // Cleared before the object is destroyed, so Cur can't return a dying backend.
    g_impl = nullptr;
    g_sdl.reset();
    detail::ReapChildren();
}

Backend Current() { return Cur().Kind(); }

std::uint32_t* ScreenPixels() { return detail::Screen().data(); }
void Present() { Cur().Present(); }
std::uint64_t PresentCount() { return g_presents; }
void SetTitle(const std::string& title) { Cur().SetTitle(title); }
bool SetFullscreen(bool on) { return Cur().SetFullscreen(on); }
bool IsFullscreen() { return Cur().IsFullscreen(); }
DisplayMode DesktopMode() { return Cur().DesktopMode(); }
// Zero or a negative override means none; with 8 set, the result is 8 and the backend isn't asked.
int ScreenDepth() { return g_depthOverride > 0 ? g_depthOverride : DesktopMode().bitsPerPixel; }
void SetScreenDepthOverride(int bits) { g_depthOverride = bits; }
void SetCursor(Cursor c) { Cur().SetCursor(c); }

bool WaitEvent(Event& ev, int timeoutMs) { return Cur().WaitEvent(ev, timeoutMs); }
bool PollEvent(Event& ev) { return Cur().PollEvent(ev); }
void DropInput() { Cur().DropInput(); }
bool QuitRequested() { return g_quit; }
void ClearQuitRequest() { g_quit = false; }
void Wake() { Cur().Wake(); }
bool IsKeyDown(int vk) { return Cur().IsKeyDown(vk); }

std::uint32_t MsSinceMidnight() { return Cur().MsSinceMidnight(); }
std::uint64_t TickMs() { return Cur().TickMs(); }
void SleepMs(std::uint32_t ms) { Cur().SleepMs(ms); }
void Randomize() { rtl::RandomizeFrom(MsSinceMidnight()); }

bool PlayWave(const std::string& path) { return Cur().PlayWave(path); }
void StopSound() { Cur().StopSound(); }
bool SoundPlaying() { return Cur().SoundPlaying(); }

bool ShellOpen(const std::string& target) { return Cur().ShellOpen(target); }
bool SendMail(const MailRequest& mail) { return Cur().SendMail(mail); }
MailState MailComposerState() { return Cur().MailComposerState(); }

}  // namespace sys
