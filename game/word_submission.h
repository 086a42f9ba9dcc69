// Word submission: what happens when the player clicks the end of a valid chain.
#pragma once

#include <cstdint>
#include <string>

void submitWord(int32_t x, int32_t y);
// Step 13 of a submission: every letter drops by the number of empty cells below it.
void applyColumnGravity();
// Step 15 of a submission: the clock, letter bonus and threat the submitted word asks for.
void askForNewSpecialTiles(bool buzzwordHit, const std::string& word);
