// Score, Honey Meter and levels: the meter fills from the honey the bees bring
// and completes the level at 100 %; each new level needs more honey.
#include "game/score.h"

#include <algorithm>
#include <cstdlib>

#include "frame/app.h"
#include "frame/formatting.h"
#include "game/bees.h"
#include "game/board.h"
#include "game/buzzword_task.h"
#include "game/chain_arrows.h"
#include "game/effects.h"
#include "game/game_audio.h"
#include "game/in_game_actions.h"
#include "game/info_bar.h"
#include "game/pause.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "game/word_building.h"

std::shared_ptr<tScore> score;

namespace {

// The chain and the word are dropped when a level completes and at game over.
void clearWordState() {
    resetTileFlags(1);
    clearNavArrows(1);
    currentWord = "";
    wordMap = "";
    wordPoints = 0;
    wordPointsText = "";
}

}  // namespace

int32_t goalForLevel(int64_t level) {
    // Level 2 needs 57 and level 79 needs 596; level 80 would need 603 and is held at 600.
    return static_cast<int32_t>(std::min<int64_t>(600, 50 + (level - 1) * 7));
}

void tScore::addScore(int64_t points, int withTaskBonus) {
    // Here score is the member that counts points, which hides the global pointer of the same
    // name. The task's bonus is added when withTaskBonus is 1, and counts as 0 without a task.
    if (withTaskBonus == 1)
        score += static_cast<int32_t>(points + (task ? task->bonusPoints : 0));
    else
        score += points;
}

void tScore::update() {
    float sf = static_cast<float>(speedFactor);
    float f = meterShown >= 100 ? 1.0f : meterShown / 100.0f;
    if (goalReached == 1 && goalGlow < 0.9f) {
        goalGlow += 0.05f * sf;
        if (goalGlow >= 0.9f) {
            // Stopping at exactly 0.9f makes the outer test fail from the next frame, so the tick
            // sounds once until nextLevel resets the glow.
            goalGlow = 0.9f;
            playSound(tickSound, 1, 0, 0);
        }
    }
    if (honeyShown < honeyDelivered) {
        for (int i = 0; i < static_cast<int>(speedFactor); ++i)
            spawnTwinkle(static_cast<int32_t>(40 + 430 * f), 565, 1);
        honeyShown = static_cast<int64_t>(honeyShown + speedFactor);
        if (honeyShown >= honeyDelivered) honeyShown = honeyDelivered;
    }
    if (meterShown < meterTarget)
        meterShown = std::min(meterTarget, static_cast<int32_t>(meterShown + speedFactor));
    if (meterShown >= 100) {
        // meterTarget may pass 100, so the shown value is cut back here on later calls too; the
        // phase test below lets the completion run once.
        meterShown = 100;
        if (gamePhase == GamePhase::play) {
            setPause(PauseState::held, 1);
            playSound(yaySound, 1, 0, 0);
            playSound(levelDoneSound, 1, 0, 0);
            recordRoundTime();
            gamePhase = GamePhase::levelComplete;
            playSound(stingSounds[plat::rand(0, 4)], 1, 0, 1);
            clearWordState();
        }
    }
}

// Clears the round's records and the meter, while the game's records, the score and its shown
// value carry over. The goal is worked out last, from the level already raised.
void tScore::nextLevel() {
    roundWordCount = 0;
    roundLongestWord = "";
    roundLongestPoints = 0;
    roundLongestPointsText = "";
    roundBestWord = "";
    roundBestPoints = 0;
    roundBestPointsText = "";
    level += 1;
    goalReached = 0;
    honeyShown = 0;
    honeyDelivered = 0;
    meterShown = 0;
    meterTarget = 0;
    fillShown = 0;
    goalGlow = 0;
    setShuffleEnabled(true);
    goal = goalForLevel(level);
}

void tScore::updateShownScore() {
    if (shownScore < score) {
        // Half of the gap is closed per call, rounded down: 0 moves toward 100 as 50, 75, 87, and
        // at 93 the test below jumps to 100. Without that jump a gap of 1 would never close.
        shownScore += static_cast<int64_t>((score - shownScore) * 0.5);
        scoreText = formatThousands(static_cast<int32_t>(shownScore));
    }
    if (shownScore >= score || std::llabs(shownScore - score) < 10) {
        shownScore = score;
        scoreText = formatThousands(static_cast<int32_t>(shownScore));
    }
}

int isGoalReached() {
    if (!score) return 0;
    int64_t total = score->honeyShown + honeyInFlight();
    return total >= score->goal ? 1 : 0;
}

void recordRoundTime() {
    if (!score) return;
    score->roundSeconds = plat::ticks(roundTimer);
    // Each call adds the whole round to the game's time, so a second call in the same round would
    // count it twice.
    score->gameSeconds += score->roundSeconds;
    score->roundTimeText = formatTime(static_cast<int32_t>(score->roundSeconds), 1);
    score->gameTimeText = formatTime(static_cast<int32_t>(score->gameSeconds), 1);
}

void gameOver(int reason) {
    if (gameOverReached()) return;
    // Set first, so that a second call, even with another reason, returns at once and the first
    // reason stands.
    gamePhase = GamePhase::gameOver;
    disableSideButtons();
    dismissInfoBars();
    if (reason == 1) {
        playSound(timeUpSound, 1, 0, 0);
        addInfoBar("OUT OF TIME!", 10000, tileImages, gameOverIconFrame, 1, 0.6f);
    } else if (reason == 2) {
        playSound(stoneFallSound, 1, 0, 0);
        addInfoBar("ROCK REACHED THE BOTTOM!", 10000, tileImages, gameOverIconFrame, 1, 0.6f);
    }
    removeFlyingBees();
    playSound(stingSounds[5], 1, 0, 1);
    clearWordState();
    // updateTileTimers has these written back while the game is over, which makes the countdowns
    // stand still.
    savedBombTicks = plat::ticks(bombTimer);
    savedDropTicks = plat::ticks(dropTimer);
    if (task && task->timer) savedTaskTicks = plat::ticks(task->timer);
}
