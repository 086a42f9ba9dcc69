// Player records: settings, statistics, the player list and the current player.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/menu_ids.h"
#include "platform/platform.h"

struct playerStatisticData : plat::Object {
    int64_t gamesPlayed = 0;
    std::string longestWord;
    std::string longestWordDate;
    int32_t longestWordPoints = 0;
    std::string longestWordPointsText;
    std::string bestWord;
    std::string bestWordDate;
    int32_t bestWordPoints = 0;
    std::string bestWordPointsText;
    int64_t highestScore = 0;
    std::string highestScoreDate;
    int64_t highestLevel = 0;
    std::string highestLevelDate;
};

struct playerPrefs : plat::Object {
    std::array<std::array<std::string, 3>, 3> savedGameNames{};   // [difficulty - 1][mode - 1]
    int32_t musicVolume = 2;
    int32_t soundVolume = 3;
    int autoPause = 1;
    int autoSave = 0;
    int difficulty = 1;        // 1 NORMAL, 2 HARD, 3 INSANE
    int gameMode = 1;          // 1 TIME TRIAL, 2 CLASSIC, 3 FREE PLAY
    int pointerSize = 1;       // 0 off, 1 normal, 2 large
    int allowProfanities = 0;
    int gameHints = 1;
    int statsDifficulty = 0;
    int statsMode = 0;
};

struct playerData : playerPrefs {
    std::string name;
    std::string password;      // "" when the player has none
    std::string lastPlayed = "NEVER";
    std::array<std::array<std::shared_ptr<playerStatisticData>, 3>, 3> statistics{};
};

extern std::vector<std::shared_ptr<playerData>> players;   // the player list, in file order
extern std::shared_ptr<playerData> currentPlayer;            // null when no player is chosen
extern int32_t startPlayerIndex;       // the remembered player's index, copied from prefs at load
extern MenuScreen pendingScreen;       // screen to open after the right password
extern int32_t pendingPlayerIndex;     // list index of the player who was asked; -1 after use
extern std::array<int, 3> savedGameFlags;   // by mode - 1: a saved-game file exists at the current difficulty
