// Word submission: what happens when the player clicks the end of a valid chain.
#pragma once

#include <cstdint>

void submitWord(int32_t x, int32_t y);
// Step 13 of a submission: every letter drops by the number of empty cells below it.
void applyColumnGravity();
