// Session-wide state that every Part of the word game (and the pointer) reads.
#pragma once

extern int gamePhase;        // 1 no game .. 10 leaving the session
extern float phaseFade;      // 0 faded out .. 1 fully shown
extern float phaseFadeRate;  // current step limit of a fade
extern int pauseState;       // 0 running, 1 paused with a screen, 2 timers held
extern int hintMode;         // 1 while a hint pop-up holds the game
