// The Buzzword task: three Buzzwords of 3 letters, four of 4, and so on up to
// 10 letters; each has a time limit that only TIME TRIAL enforces.
#include "game/buzzword_task.h"

#include <algorithm>
#include <cmath>

#include "frame/app.h"
#include "frame/display.h"
#include "game/current_player.h"
#include "game/dictionary.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "game/word_building.h"

std::shared_ptr<tTask> task;
float captionAlpha = 0.55f;

namespace {

std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

std::string twoDigits(int32_t v) {
    std::string s = std::to_string(v);
    return s.size() == 1 ? "0" + s : s;
}

void drawPanelText(const std::shared_ptr<BitmapFont>& font, const std::string& text, float x, float y,
                   float scale, int justify) {
    if (!font) return;
    plat::setScale(toScreenX(scale), toScreenY(scale));
    font->drawText(text, static_cast<int32_t>(toScreenX(x)), static_cast<int32_t>(toScreenY(y)), justify);
}

}  // namespace

void tTask::pickWord() {
    const auto& list = buzzWordLists[std::clamp(wordLength, 3, 10)];
    if (!list.empty()) {
        // A short list (a damaged word list) repeats its words rather than run out.
        const auto& entry = list[wordIndex % list.size()];
        word = entry->word;
        bonusPoints = entry->bonusPoints;
        bonusText = entry->bonusText;
    } else {
        word = "";
        bonusPoints = 0;
        bonusText = "";
    }
    type = 4;
    if (timer) plat::stopTimer(timer);
    timer = plat::createTimer(1);
    timeLimit = wordLength * 30 + 90;
    alpha = 0;
    targetAlpha = 1;
    // Only the task's own timer is new; the bomb and drop counts stay as saved.
    savedTaskTicks = 0;
}

void tTask::draw(int32_t x) {
    plat::setColor(255, 255, 150);
    plat::setAlpha(captionAlpha);
    drawPanelText(hudFont, "BUZZWORD", x - 89.0f, 234, 0.3f, 0);

    plat::setColor(255, 255, 0);
    plat::setAlpha(static_cast<float>(alpha * captionAlpha));
    drawPanelText(wordFont, word, static_cast<float>(x), 256, 0.4f, 1);

    int32_t left = timeLimit - plat::ticks(timer);
    int32_t minutes = left / 60, seconds = left - 60 * minutes;
    if (minutes == 0 && seconds <= 30) {
        // Pulses between yellow and red every 720 ms.
        double t = plat::millisecs() * 0.5 * 3.14159265358979323846 / 180.0;
        plat::setColor(255, static_cast<int>((std::cos(t) * 0.5 + 0.5) * 255), 0);
    } else {
        plat::setColor(255, 255, 0);
    }
    std::string timeText = currentGameMode() == modeTimeTrial ? taskTimeText(left) : "--:--";
    drawPanelText(wordFont, timeText, x + 63.0f, 234, 0.3f, 1);
    plat::setAlpha(1);
}

void tTask::update() {
    double s = speedFactor;
    // A Buzzword made before it began to fade in is already faded out.
    if (alpha > targetAlpha || targetAlpha == 0) {
        alpha -= fadeRate * s;
        if (alpha < targetAlpha) {
            alpha = targetAlpha;
            targetAlpha = 1;
            type = 0;
        }
    }
    if (alpha < targetAlpha) alpha = std::min(targetAlpha, alpha + fadeRate * s);
    if (type == 0) pickWord();
}

int checkTaskWord() {
    if (!task) return 0;
    // A task left without a Buzzword (a short word list) matches nothing.
    bool match = task->type == 4 && !task->word.empty() && lowerCase(currentWord) == lowerCase(task->word);
    if (match && task->targetAlpha == 1) {
        task->targetAlpha = 0;
        return 1;
    }
    return 0;
}

void checkTaskTimeOut() {
    if (!task || !task->timer) return;
    if (currentGameMode() == modeTimeTrial) {
        if (plat::ticks(task->timer) >= task->timeLimit && gamePhase != GamePhase::gameOver) gameOver(1);
    } else {
        plat::setTicks(task->timer, 0);
    }
}

std::string taskTimeText(int32_t secondsLeft) {
    int32_t minutes = secondsLeft / 60;
    return twoDigits(minutes) + ":" + twoDigits(secondsLeft - 60 * minutes);
}

void moveTaskOn() {
    if (!task) return;
    plat::stopTimer(task->timer);
    task->wordIndex += 1;
    if (task->wordIndex == task->wordLength) {
        task->wordIndex = 0;
        task->wordLength = std::min(task->wordLength + 1, 10);
    }
}
