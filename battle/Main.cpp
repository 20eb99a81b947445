/*
 * Hands control to RunProgram, whose return value becomes the exit code.
 */
#include "battle/ProgramEntry.h"

int main() { return RunProgram(); }
