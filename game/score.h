// The session's score: points, the shown score, the level and its honey goal,
// the Honey Meter, and the word records and times in its base.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

struct gameStats : plat::Object {
    std::string roundLongestWord;
    int32_t roundLongestPoints = 0;
    std::string roundLongestPointsText;
    std::string gameLongestWord;
    int32_t gameLongestPoints = 0;
    int32_t gameLongestLevel = 0;
    std::string gameLongestPointsText;
    std::string roundBestWord;
    int32_t roundBestPoints = 0;
    std::string roundBestPointsText;
    std::string gameBestWord;
    int32_t gameBestPoints = 0;
    int32_t gameBestLevel = 0;
    std::string gameBestPointsText;
    int64_t roundWordCount = 0;
    int64_t gameWordCount = 0;
    int64_t gameSeconds = 0;
    std::string gameTimeText;
    int64_t roundSeconds = 0;
    std::string roundTimeText;
};

struct tScore : gameStats {
    std::array<int, 20> kindIntroduced{};   // by tile kind: 1 once introduced this session
    int64_t honeyShown = 0;                 // counted up toward honeyDelivered
    int64_t honeyDelivered = 0;             // honey the bees brought this round
    int32_t meterShown = 0;                 // percentage the meter shows, 0..100
    int32_t meterTarget = 0;                // percentage it moves toward; may exceed 100
    int64_t level = 0;                      // round number, 1 for the first
    int goalReached = 0;                    // the bees in the air will fill the meter
    int32_t goal = 74;                      // honey needed this round
    int64_t shownScore = 0;                 // chases score
    int64_t score = 0;
    std::string scoreText;
    float fillAlpha = 0;
    float fillTarget = 0;
    int fillShown = 0;                      // 1 once the round's first bee arrived
    float goalGlow = 0;
    int64_t pauseTime = 0;                  // clock at a pause's start, then its length
    int quitRequested = 0;

    virtual ~tScore() = default;
    virtual void addScore(int64_t points, int withTaskBonus);
    virtual void update();
    virtual void nextLevel();
    virtual void updateShownScore();
};

extern std::shared_ptr<tScore> score;

int isGoalReached();
void recordRoundTime();
void gameOver(int reason);
// Honey needed in a level: 50, then 7 more per level, at most 600.
int32_t goalForLevel(int64_t level);
