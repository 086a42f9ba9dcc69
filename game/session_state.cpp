#include "game/session_state.h"

int gamePhase = 1;
float phaseFade = 0;
float phaseFadeRate = 0;
int pauseState = 0;
int hintMode = 0;

int64_t savedBombTicks = 0;
int64_t savedDropTicks = 0;
int64_t savedTaskTicks = 0;

plat::TimerRef gameFrameTimer;
plat::TimerRef bombTimer;
plat::TimerRef dropTimer;
plat::TimerRef roundTimer;
