// The fades of the fading phases (2 opening, 4 level complete, 6 next round,
// 9 leaving) and the phase changes at their ends.
#pragma once

constexpr float phaseFadeRateLimit = 0.06f;

// Runs one step of the current phase's fade; nothing outside phases 2, 4, 6 and 9.
void updatePhaseFade();
