/*
 * Defines the phase, pause and timer variables that the game modules share, and three tests that
 * group their values into the questions callers ask.
 */
#include "game/session_state.h"

GamePhase gamePhase = GamePhase::noGame;
float phaseFade = 0;
float phaseFadeRate = 0;
PauseState pauseState = PauseState::running;
int hintMode = 0;

bool sessionUpdatesRun() {
    return pauseState == PauseState::running || pauseState == PauseState::held ||
           (pauseState == PauseState::paused && hintMode == 1);
}

bool inLevelCompleteSequence() {
    return gamePhase == GamePhase::levelComplete || gamePhase == GamePhase::roundSummary ||
           gamePhase == GamePhase::nextRound;
}

bool gameOverReached() {
    // Relies on the enum's order: gameOver, fadingOut and leaving are 8, 9 and 10.
    return gamePhase >= GamePhase::gameOver;
}

int64_t savedBombTicks = 0;
int64_t savedDropTicks = 0;
int64_t savedTaskTicks = 0;

plat::TimerRef gameFrameTimer;
plat::TimerRef bombTimer;
plat::TimerRef dropTimer;
plat::TimerRef roundTimer;
