// Floating messages: texts that rise and swell from the board, then fade
// (a word's points, a Buzzword bonus, time won or lost).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/effects.h"   // tColor

struct floatingMessage : tColor {
    float x = 0, y = 0;     // centre of the text, design units
    std::string text;
    float alpha = 0;        // may start above 1, which draws as opaque
    float scale = 0.25f;    // text scale
    int state = 0;          // 0 rising and swelling, 1 fading
};

extern std::vector<std::shared_ptr<floatingMessage>> floatingMessages;   // in order of creation

void clearFloatingMessages();
void addFloatingMessage(const std::string& text, int32_t x, int32_t y, float alpha, int r, int g, int b);
void updateFloatingMessages();
void drawFloatingMessages();
