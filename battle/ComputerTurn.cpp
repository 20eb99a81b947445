#include "battle/ComputerTurn.h"

// The computer's units do not act yet: its phase passes without orders.
void ComputerTurn() {}
