#include "game/session_state.h"

int gamePhase = 1;
float phaseFade = 0;
float phaseFadeRate = 0;
int pauseState = 0;
int hintMode = 0;
