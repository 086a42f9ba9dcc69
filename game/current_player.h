// The current player's settings as the word game reads them. A session always
// has a player; without one the defaults of a new player apply.
#pragma once

#include "frontend/player_data.h"

inline int currentDifficulty() { return currentPlayer ? currentPlayer->difficulty : 1; }
inline int currentGameMode() { return currentPlayer ? currentPlayer->gameMode : 1; }
inline int currentAllowsProfanities() { return currentPlayer ? currentPlayer->allowProfanities : 0; }
inline int currentGameHints() { return currentPlayer ? currentPlayer->gameHints : 1; }

// Game modes and difficulties by number.
constexpr int modeTimeTrial = 1;
constexpr int modeClassic = 2;
constexpr int modeFreePlay = 3;
constexpr int difficultyNormal = 1;
constexpr int difficultyHard = 2;
constexpr int difficultyInsane = 3;
