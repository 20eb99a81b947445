#pragma once
// The program's entry: start-up settings, the forms created once, the message loop.
#include <functional>

#include "app/FormRegistry.h"
#include "sys/Sys.h"

// The whole program: the system layer (the real window, or headless for tests), the start-up
// settings, the battle's hooks, the forms, then the message loop until the main menu closes.
// Returns the process exit code.
// `ready` runs once the forms exist, just before the loop (tests script their input there).
int RunProgram(sys::Backend backend = sys::Backend::Sdl, const std::function<void()>& ready = {});
