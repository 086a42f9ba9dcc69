// The Buzzword task: the word the player is asked to make, its bonus, its time
// limit, and the panel that shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

struct tTask : plat::Object {
    std::string word;            // the current Buzzword, upper case
    plat::TimerRef timer;        // 1 Hz: seconds used on the current Buzzword
    int32_t timeLimit = 0;       // wordLength x 30 + 90 seconds
    int32_t bonusPoints = 0;
    std::string bonusText;
    int32_t type = 0;            // 4 while a Buzzword is set, 0 when the next is to be picked
    double alpha = 0;
    double targetAlpha = 0;
    double fadeRate = 0.05;
    int32_t wordLength = 3;
    int32_t wordIndex = 0;

    void pickWord();
    void draw(int32_t x);
    void update();
};

extern std::shared_ptr<tTask> task;
extern float captionAlpha;   // alpha of the side-panel captions (0.55 for the session)

int checkTaskWord();
void checkTaskTimeOut();
// After a hit: the time stops counting and the sequence moves to the next Buzzword.
void moveTaskOn();
// The Buzzword's time left as the panel shows it: "03:05".
std::string taskTimeText(int32_t secondsLeft);
