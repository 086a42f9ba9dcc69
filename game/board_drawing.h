// Drawing the honeycomb each frame: shadow, tiles with their kinds, letters,
// marks, countdowns, chain highlight and glow, and the frame on top, all
// sliding in from the left with the phase fade.
#pragma once

#include <cstdint>

// Blend modes of the drawing layer that the board uses.
constexpr int blendMask = 1;
constexpr int blendAlpha = 3;
constexpr int blendAdd = 4;

void drawBoard();

// How far left the board stands at a phase fade: 600 units at 0, none at 1.
float boardSlide(float fade);
// The pulse of a warning colour: 0.5 + 0.5 cos(rate x ms), the cosine in degrees.
double pulseWave(double rate, int32_t ms);
// True while the tiles are hidden: paused (or a hint open) in TIME TRIAL or CLASSIC.
bool boardTilesHidden();
// True in the last five seconds before the next special tile drops.
bool boardFrameWarns();
