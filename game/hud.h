// The heads-up display around the board: the side panel (round, score, the
// word being built, the Buzzword panel), the hive, the Honey Meter, and
// drawPane, the framed pane the info bar, hints and level-complete frame use.
#pragma once

#include <cstdint>
#include <string>

constexpr float meterLeft = 40;      // the Honey Meter's left end, design units
constexpr float meterWidth = 430;    // its track and fill span this much
constexpr float meterScale = 0.75f;  // bar scale: 48 units tall

void drawHudPanels();
void drawRoundNumber(int32_t x);
void drawScore(int32_t x);
void drawCurrentWord(int32_t x);
void drawHive();
void updateMeterGlow(double meter);
void drawHoneyMeter(double meter);
// A framed pane over (x, y, w, h) in design units; r = -1 draws it untinted.
void drawPane(int32_t x, int32_t y, int32_t w, int32_t h, float alpha, int32_t r, int32_t g, int32_t b);

// The current word as the panel shows it: first letter upper case, the rest lower.
std::string panelWordText(const std::string& word);
// The side panel's x for a phase fade: 645 shown, 940 faded out.
int32_t panelX(float fade);
