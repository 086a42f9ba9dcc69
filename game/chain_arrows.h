// Chain arrows: a small bobbing arrow between consecutive tiles of the chain.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/platform.h"

struct navArrow : plat::Object {
    int32_t x = 0;         // centre, design units: halfway between the two cells
    int32_t y = 0;
    int32_t column = 0;    // the cell the arrow points into
    int32_t row = 0;
    float alpha = 0;
    int32_t angle = 0;     // 0, 60, ... 300 degrees clockwise from straight up
    float bobPhase = 0;    // degrees
    int32_t showing = 1;   // 1 fading in or standing, 0 fading out
};

extern std::vector<std::shared_ptr<navArrow>> navArrows;

void addNavArrow(int32_t column, int32_t row);
void clearNavArrows(int all);
void hideStaleNavArrows(int32_t column, int32_t row);
void updateNavArrows();
void drawNavArrows();
