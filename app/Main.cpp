/*
 * Starts the program and returns its result as exit code.
 */
#include "app/ProgramEntry.h"

int main() { return RunProgram(); }
