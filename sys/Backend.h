#pragma once
// Inside sys: the services each backend provides, and the parts both share.
#include <cstdint>
#include <string>
#include <vector>
#include "sys/SysTypes.h"

namespace sys::detail {

class Impl {
public:
    virtual ~Impl() = default;
    virtual Backend Kind() const = 0;

    virtual void Present() = 0;
    virtual bool ReadWindowPixels(std::vector<std::uint32_t>& px, int& w, int& h) = 0;
    virtual void PostWindowMouse(EventType type, int x, int y, int button) = 0;
    virtual void PostWindowKey(const std::string& keyName, bool down) = 0;
    virtual void PostWindowText(const std::string& utf8) = 0;
    virtual void ResizeWindow(int w, int h) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual bool SetFullscreen(bool on) = 0;
    virtual bool IsFullscreen() = 0;
    virtual DisplayMode DesktopMode() = 0;
    virtual void SetCursor(Cursor c) = 0;

    virtual bool WaitEvent(Event& ev, int timeoutMs) = 0;
    virtual bool PollEvent(Event& ev) = 0;
    virtual void DropInput() = 0;
    virtual void Wake() = 0;
    virtual bool IsKeyDown(int vk) = 0;

    virtual std::uint32_t MsSinceMidnight() = 0;
    virtual std::uint64_t TickMs() = 0;
    virtual void SleepMs(std::uint32_t ms) = 0;

    virtual bool PlayWave(const std::string& path) = 0;
    virtual void StopSound() = 0;
    virtual bool SoundPlaying() = 0;

    virtual bool ShellOpen(const std::string& target) = 0;
    virtual bool SendMail(const MailRequest& mail) = 0;
    virtual MailState MailComposerState() = 0;
};

// The headless backend is always there: it serves while no other backend is started.
Impl& HeadlessImpl();
void ResetHeadless();
// Throws std::runtime_error when the window cannot be made.
Impl* CreateSdlImpl();

// The backend in use (the headless one while no other is started).
Impl& Active();

// Shared by both backends.
std::vector<std::uint32_t>& Screen();
void SetQuitRequested();
void CountPresent();
bool IsInputEvent(EventType t);

// Wave files: the device plays 16-bit stereo at DeviceWaveRate. WaveFits is false for a file
// whose chunks run past its end, whose rate or channels are outside the limits, or whose
// sound would take more than MaxConvertedWaveBytes once converted for the device.
constexpr std::uint32_t DeviceWaveRate = 44100;
constexpr std::uint32_t MinWaveRate = 1000;
constexpr std::uint32_t MaxWaveRate = 192000;
constexpr std::uint32_t MaxWaveChannels = 8;
constexpr std::uint64_t MaxConvertedWaveBytes = 32u << 20;  // about three minutes
bool WaveFits(const std::vector<std::uint8_t>& data);

// Child processes: started from an argument vector (no shell), reaped later without waiting.
bool SpawnDetached(const std::vector<std::string>& argv);
void ReapChildren();
std::vector<std::string> ShellOpenArgs(const std::string& target);
std::vector<std::string> MailArgs(const MailRequest& mail);
// The mail composer's starter, watched for its exit status (not reaped by ReapChildren).
bool StartMailComposer(const MailRequest& mail);
MailState MailStarterState();

}  // namespace sys::detail
