// Session-wide state that every module of the word game (and the pointer) reads.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// The phases of a game; a scoped enum so a phase is never taken for a bare number.
// Ordered: the rules test ranges such as "game over or later".
enum class GamePhase : uint8_t {
    noGame = 1,          // outside a session
    opening = 2,         // the countdown, then the fade-in
    play = 3,
    levelComplete = 4,   // the goal reached: fading out
    roundSummary = 5,
    nextRound = 6,       // the next round fading in
    shuffle = 7,         // the Shuffle animation
    gameOver = 8,
    fadingOut = 9,       // on the way back to the menus
    leaving = 10,        // the session ends at the start of the next frame
};

enum class PauseState : uint8_t {
    running = 0,
    paused = 1,   // the pause screen, or a hint pop-up
    held = 2,     // timers held without a screen, from level complete to the next round
};

extern GamePhase gamePhase;
extern float phaseFade;      // 0 faded out .. 1 fully shown
extern float phaseFadeRate;  // current step limit of a fade
extern PauseState pauseState;
extern int hintMode;         // 1 while a hint pop-up holds the game

// True while the session loop's update block runs: not held by a pause screen
// (running, timers held, or paused by a hint pop-up).
bool sessionUpdatesRun();
// Level complete, the round summary and the next round's fade-in: the phases
// of the round-summary frame.
bool inLevelCompleteSequence();
// Game over, or the fade-out and leaving that follow it.
bool gameOverReached();

// Tick counts saved when the countdown timers are frozen (pause, Shuffle, game over).
extern int64_t savedBombTicks;
extern int64_t savedDropTicks;
extern int64_t savedTaskTicks;

// The session's timers, created by playGame. The session's 30 Hz frame timer is
// called gameFrameTimer so it does not clash with the front end's frameTimer.
extern plat::TimerRef gameFrameTimer;   // 30 Hz, never frozen
extern plat::TimerRef bombTimer;        // 10 Hz: special-tile lifetimes, bomb and clock countdowns
extern plat::TimerRef dropTimer;        // 1 Hz: special-tile drops, glow sweep, twinkles
extern plat::TimerRef roundTimer;       // 1 Hz: opening countdown and round time, never frozen
