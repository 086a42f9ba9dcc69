// The statistics of each difficulty and game mode: updated after every game
// from the score's records, and shown on the profile screen.
#pragma once

#include <memory>
#include <string>

#include "frontend/player_data.h"

// After a game, while the session's score still holds its results; writes the player file.
void updatePlayerStats();
// Every frame from the menu drawing; draws only on the profile screen.
void drawPlayerStats();

// Today's date as the statistics keep it: "07 MAR 2025".
std::string statisticsDate();
// The slot [difficulty - 1][mode - 1] of a player (made when missing); null out of range.
std::shared_ptr<playerStatisticData> statisticsSlot(playerData& player, int difficultyIndex, int modeIndex);
