/*
 * Defines the shared player list and selection, starting with no player and no pending password
 * question.
 */
#include "frontend/player_data.h"

std::vector<std::shared_ptr<playerData>> players;
std::shared_ptr<playerData> currentPlayer;
int32_t startPlayerIndex = 0;
MenuScreen pendingScreen = MenuScreen::nonePending;
int32_t pendingPlayerIndex = -1;
std::array<int, 3> savedGameFlags{};
