#pragma once
// Controls of the headless backend for tests: scripted input, a virtual clock,
// recorded sounds, shell and mail requests. Only valid while sys::Current() is Headless
// (which it is before any Init and after Shutdown).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "sys/Sys.h"

namespace sys::headless {

// Input script: events are delivered in order by WaitEvent/PollEvent.
void PushEvent(const Event& ev);
void PushClick(int x, int y, int button = mbLeft, std::uint32_t shift = 0);  // down + up
// Down + up; Backspace, Enter and Escape also type Char 8, 13 or 27 between them, as the
// real keyboard does. Delivered key downs and ups move the state IsKeyDown reads.
void PushKey(int vk, std::uint32_t shift = 0);
void PushChar(char ch);
void PushQuit();
std::size_t PendingEvents();
// Called by WaitEvent when the script is empty; it may push more events. When the script
// is still empty afterwards, a timed wait advances the clock to its timeout and returns
// false, and an unlimited wait returns a Quit event (so a test's loop always ends).
void SetIdleHook(std::function<void()> hook);
// Called after every present of the screen (a test may save each picture of an animation or
// note the clock at every pause, since each busy wait presents first).
void SetPresentHook(std::function<void()> hook);

// Virtual clock. Starts at 10:00:00.000 and tick 0.
void SetTime(std::uint32_t msSinceMidnight);
void Advance(std::uint32_t ms);
// Every read of the clock advances it by this many ms (0 = off).
void SetAutoAdvance(std::uint32_t msPerRead);

void SetKeyDown(int vk, bool down);
void SetDesktopMode(const DisplayMode& mode);
// True makes SetFullscreen(true) fail, as a display that cannot show the game's size.
void SetFullscreenRefused(bool refused);

// Recorded requests.
const std::vector<std::string>& PlayedSounds();
const std::vector<std::string>& ShellRequests();
const std::vector<MailRequest>& MailRequests();
// False makes SendMail fail as when no mail composer can be started (nothing is recorded).
void SetMailStarts(bool starts);
// The exit status the composer's starter ends with (0 at start); below 0 it keeps running
// (MailComposerState stays Starting) until a status is set.
void SetMailExitStatus(int status);
void ClearRecords();

}  // namespace sys::headless
