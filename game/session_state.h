// Session-wide state that every module of the word game (and the pointer) reads.
#pragma once

#include <cstdint>

#include "platform/platform.h"

extern int gamePhase;        // 1 no game .. 10 leaving the session
extern float phaseFade;      // 0 faded out .. 1 fully shown
extern float phaseFadeRate;  // current step limit of a fade
extern int pauseState;       // 0 running, 1 paused with a screen, 2 timers held
extern int hintMode;         // 1 while a hint pop-up holds the game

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
