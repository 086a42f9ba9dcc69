// One game session: its set-up, its own frame loop and its tear-down.
#pragma once

#include <cstdint>

// Runs a whole session; returns 0 when it has ended (phase 10 or a quit request).
// The display must be open and the front end released.
int playGame();
// Frees what the session loaded; called once after playGame has returned.
void endGameSession();
