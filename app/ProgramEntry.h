#pragma once
// The program's entry: start-up settings, the forms created once, the message loop.

// Registers every form class of the game with the class library (by class name) and the
// game's form descriptions. Safe to call more than once.
void RegisterGameForms();

// Creates the forms in their fixed order, the main menu first (it is the main form).
void CreateGameForms();

// The whole program: the system layer (the real window, or headless for tests), the start-up
// settings, the forms, then the message loop until the main menu closes. Returns the process
// exit code.
// `ready` runs once the forms exist, just before the loop (tests script their input there).
#include <functional>
#include "sys/Sys.h"
int RunProgram(sys::Backend backend = sys::Backend::Sdl, const std::function<void()>& ready = {});
