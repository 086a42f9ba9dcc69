// One game session: its set-up, its own frame loop and its tear-down.
#pragma once

#include <cstdint>

// Runs a whole session; returns 0 when it has ended (phase 10 or a quit request).
// The display must be open and the front end released.
int playGame();
// Frees what the session loaded; called once after playGame has returned.
void endGameSession();

// The session's own globals back at their starting values, before anything is loaded.
void resetSessionState();
// The session's four timers: frames at 30 Hz, bombs at 10 Hz, drops and the round at 1 Hz.
void createSessionTimers();
// One frame's update block, in the loop's order: tile clicks and the automatic
// pause, the opening, the phase fades and music, the menu transition, then the
// board, its effects, the meter, the task and the score.
void runSessionUpdates();
