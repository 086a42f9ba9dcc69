// Word submission: score the word, record it, send the tiles' bees off, use up
// the special tiles, close the columns, refill, and ask for new special tiles.
#include "game/word_submission.h"

#include <algorithm>
#include <string>

#include "game/bees.h"
#include "game/board.h"
#include "game/bombs.h"
#include "game/buzzword_task.h"
#include "frame/formatting.h"
#include "game/current_player.h"
#include "game/effects.h"
#include "game/game_audio.h"
#include "game/in_game_actions.h"
#include "game/letter_supply.h"
#include "game/messages.h"
#include "game/score.h"
#include "game/session_state.h"
#include "game/special_tiles.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "game/word_records.h"
#include "game/word_scoring.h"
#include "platform/platform.h"

namespace {

// A clock used in a word at least as long as the Buzzword gives time back,
// never more than the time already used.
void giveClockBonus(Tile& clock, int difficulty) {
    playSound(clockWindSound, 1, 0, 0);
    int32_t g = static_cast<int32_t>((clock.lifetimeTicks / 10 - clock.elapsedTicks / 10) / (difficulty + 3));
    g = std::max(g, 10);
    int32_t used = task ? plat::ticks(task->timer) : 0;
    int32_t limit = task ? task->timeLimit : 0;
    if ((limit - used) + g >= limit) g = used;
    addFloatingMessage("TIME BONUS +" + std::to_string(g) + " SEC", static_cast<int32_t>(clock.x),
                       static_cast<int32_t>(clock.y + 25), 3, 255, 255, 0);
    if (task) plat::setTicks(task->timer, used - g);
    clearSpecialTile(clock.column, clock.row);
}

}  // namespace

// The letter bonus follows the submitted word's length: by now a sinking rock
// may have rebuilt the chain and emptied the current word.
void askForNewSpecialTiles(bool buzzwordHit, const std::string& word) {
    int d = currentDifficulty();
    int mode = currentGameMode();
    int64_t level = score ? score->level : 1;
    int length = static_cast<int>(word.size());

    int64_t q = std::max<int64_t>(5, 50 - 15 * (d - 1) - d * level);
    if (plat::rand(0, 500) < q && mode == modeTimeTrial) placeSpecialTile(clockTile);

    if (plat::rand(1, 6) <= 4 - d) {
        if (length == 4 || length == 5) placeSpecialTile(doubleLetterTile);
        if (length >= 6) placeSpecialTile(tripleLetterTile);
    }

    float average = recentWordAverage();
    float threshold = std::min(7.0f, 4 + 0.5f * (d - 1) + 0.1f * static_cast<float>(level));
    if (!buzzwordHit && average < threshold) {
        int k = plat::rand(1, 3);
        int64_t p = std::min<int64_t>(50, d * level);
        if (mode != modeFreePlay) {
            if (k == 1 && average != 0) {
                if (plat::rand(0, 60) <= p) placeSpecialTile(bombTile);
            } else if (k == 2) {
                if (plat::rand(0, 60) <= p) placeSpecialTile(rockTile);
            } else if (k == 3) {
                if (plat::rand(0, 90) <= p) placeSpecialTile(lockTile);
            }
        }
    }
}

void applyColumnGravity() {
    dropLettersIntoGaps([](Tile& s, Tile& d) {
        d.marked = s.marked;
        moveTileContents(s, d);
        s.marked = 0;
        // The flags stay as the reset left them for each cell's new kind, so
        // the tile that takes a lock's old cell can start a chain.
        d.selectable = d.kind == lockTile ? 0 : 1;
        s.selectable = 1;
    });
}

void submitWord(int32_t x, int32_t y) {
    const std::string keptWord = currentWord;
    const int32_t keptPoints = wordPoints;
    int d = currentDifficulty();

    plat::setTicks(dropTimer, 0);
    sweepWait = plat::rand(8, 20);
    twinkleWait = plat::rand(3, 9);

    bool hit = checkTaskWord() == 1;
    if (hit) {
        playSound(buzzwordSound, 1, 0, 0);
        letterQueue = "";
        moveTaskOn();
    }

    unlockLocksInWord();

    addFloatingMessage("+" + formatThousands(wordPoints), x, y - 25, 2, 255, 255, 255);
    if (hit) addFloatingMessage("BONUS " + task->bonusText + "pts", x, y + 25, 3, 255, 255, 0);

    addRecentWord();
    if (score) score->addScore(wordPoints, hit ? 1 : 0);

    for (size_t i = 0; i < std::min<size_t>(currentWord.size(), 5); ++i) {
        float rate = plat::rnd(0.7f, 1.3f);
        float pan = plat::rnd(-1.0f, 1.0f);
        playSound(buzzSound, rate, pan, 0);
    }
    playSound(confirmSound, 1, 0, 0);

    for (const auto& tile : tiles) {
        if (tile->selectionOrder <= 0) continue;
        // The QU tile carries the honey of Q.
        spawnBee(static_cast<int32_t>(tile->x), static_cast<int32_t>(tile->y),
                 letterValue(std::string(1, static_cast<char>('A' + tile->letter))));
        addTileParticle(tile);
        switch (tile->kind) {
            case doubleLetterTile:
            case tripleLetterTile:
            case doubleWordTile:
            case tripleWordTile:
            case rockTile:
            case bombTile:
                clearSpecialTile(tile->column, tile->row);
                break;
            case clockTile:
                if (task && static_cast<int32_t>(currentWord.size()) >= task->wordLength)
                    giveClockBonus(*tile, d);
                break;
            default:
                break;
        }
        tile->letter = -1;
        tile->selectionOrder = 0;
    }

    if (score && score->goalReached == 0 && isGoalReached() == 1) {
        score->goalReached = 1;
        setShuffleEnabled(false);
    }

    dropRocks();
    resetTileFlags(1);
    applyColumnGravity();
    refillEmptyTiles();
    askForNewSpecialTiles(hit, keptWord);

    wordPoints = 0;
    wordPointsText = "";
    wordValid = 0;
    currentWord = "";
    wordMap = "";

    updateWordRecords(keptWord, keptPoints);
}
