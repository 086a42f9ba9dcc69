#include "frontend/player_data.h"

std::vector<std::shared_ptr<playerData>> players;
std::shared_ptr<playerData> currentPlayer;
