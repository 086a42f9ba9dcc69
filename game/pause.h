// Pausing the session: the pause state, the frozen countdown timers, the pause
// key and the automatic pause when the window loses the focus.
#pragma once

#include "game/session_state.h"

// The only writer of pauseState.
void setPause(PauseState state, int withSound);
// Saves the tick counts of the bomb, drop and task timers (the task's only when it has one).
void saveTimerTicks();
// Writes the saved tick counts back into the timers, discarding the ticks since the freeze.
void restorePausedTimers();
void handlePauseKey();
void pauseOnFocusLoss();
