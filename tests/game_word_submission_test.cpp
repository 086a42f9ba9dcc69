// Word submission: points, records, the used tiles leaving, columns closing up
// and refilling from the top, clocks giving time back, locks opening, and the
// special tiles a submission asks for.
#include <gtest/gtest.h>

#include <map>

#include "game/board.h"
#include "game/buzzword_task.h"
#include "game/current_player.h"
#include "game/effects.h"
#include "game/letter_supply.h"
#include "game/messages.h"
#include "game/score.h"
#include "game/session_state.h"
#include "game/special_tiles.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "game/word_records.h"
#include "game/word_submission.h"
#include "tests/support/game_fixtures.h"

namespace {

using gametest::Cell;
using Sounds = std::vector<std::string>;

class Submission : public ::testing::Test {
protected:
    void SetUp() override { start({}); }
    void start(const gametest::SessionSetup& setup) {
        gametest::startWithGameFiles(setup);
        gametest::runFrame();          // the task picks its first Buzzword
        task->word = "ZZZZ";           // none of the test words
        plat::test::clearSoundLog();
    }
    // Builds the chain by clicks; the end is then clicked again by submitEnd or
    // the submission is called as the click would call it.
    void build(const std::string& word, const std::vector<Cell>& cells) {
        gametest::placeLetters(word, cells);
        gametest::clickCells(cells);
        ASSERT_EQ(currentWord, word);
        ASSERT_EQ(wordValid, 1) << word;
        end = cells.back();
    }
    // The chain as clicks would leave it, set straight onto the cells.
    void setChain(const std::string& word, const std::vector<Cell>& cells) {
        gametest::placeLetters(word, cells);
        int order = 0;
        for (const auto& [c, r] : cells) {
            board[c][r]->kind = normalTile;
            board[c][r]->selectionOrder = ++order;
        }
        currentWord = word;
        wordMap = std::string(word.size(), '-');
        wordValid = 1;
        end = cells.back();
    }
    void submitNow() {
        const Tile& t = *board[end.first][end.second];
        submitWord(static_cast<int32_t>(t.homeX), static_cast<int32_t>(t.homeY));
    }
    void submitEnd() { gametest::clickCell(end.first, end.second); }
    Cell end{0, 0};
};

TEST_F(Submission, ThreeLetterWordOnPlainTiles) {
    build("CAT", gametest::columnRun(3, 2, 3));
    int32_t endX = static_cast<int32_t>(board[3][4]->homeX), endY = static_cast<int32_t>(board[3][4]->homeY);
    plat::test::clearSoundLog();
    tileParticles.clear();
    submitNow();
    EXPECT_EQ(score->score, 300);
    EXPECT_EQ(gametest::cuedSounds(), (Sounds{"buzz", "buzz", "buzz", "confirm"}));
    ASSERT_EQ(floatingMessages.size(), 1u);
    EXPECT_EQ(floatingMessages[0]->text, "+300");
    EXPECT_EQ(floatingMessages[0]->x, endX);
    EXPECT_EQ(floatingMessages[0]->y, endY - 25);
    EXPECT_FLOAT_EQ(floatingMessages[0]->alpha, 2);
    EXPECT_EQ(tileParticles.size(), 3u);
    EXPECT_EQ(currentWord, "");
    EXPECT_EQ(wordMap, "");
    EXPECT_EQ(wordPoints, 0);
    EXPECT_EQ(wordPointsText, "");
    EXPECT_EQ(wordValid, 0);
    EXPECT_EQ(countSelectedTiles(), 0);
    EXPECT_EQ(score->gameWordCount, 1);
    EXPECT_EQ(score->roundBestWord, "CAT");
    EXPECT_EQ(score->gameLongestPoints, 300);
    ASSERT_EQ(recentWords.size(), 1u);
    EXPECT_EQ(recentWords[0]->word, "Cat");
    EXPECT_EQ(plat::ticks(dropTimer), 0);
    EXPECT_GE(sweepWait, 8);
    EXPECT_LE(sweepWait, 20);
}

TEST_F(Submission, ClickingTheEndSubmitsWithTheBestBonusSound) {
    const struct {
        int kindAtStart, kindAtEnd;
        const char* sound;   // "" for none
    } cases[] = {
        {normalTile, normalTile, ""},
        {doubleLetterTile, normalTile, "bonus1b"},
        {doubleLetterTile, tripleLetterTile, "bonus2b"},
        {doubleWordTile, doubleLetterTile, "bonus3b"},
        {tripleWordTile, doubleLetterTile, "bonus4b"},
    };
    for (const auto& k : cases) {
        start({});
        auto cells = gametest::columnRun(5, 1, 3);
        if (k.kindAtStart != normalTile) gametest::makeSpecial(5, 1, k.kindAtStart);
        if (k.kindAtEnd != normalTile) gametest::makeSpecial(5, 3, k.kindAtEnd);
        build("TEA", cells);
        plat::test::clearSoundLog();
        submitEnd();
        Sounds sounds = gametest::cuedSounds();
        ASSERT_FALSE(sounds.empty());
        if (*k.sound)
            EXPECT_EQ(sounds.front(), k.sound);
        else
            EXPECT_EQ(sounds.front(), "buzz");
        EXPECT_GT(score->score, 0);
        EXPECT_EQ(board[5][1]->kind, normalTile);   // used multipliers are gone
    }
}

TEST_F(Submission, LongWordsBuzzFiveTimes) {
    auto cells = gametest::columnRun(2, 0, 8);
    build("CATEGORY", cells);
    plat::test::clearSoundLog();
    submitNow();
    Sounds sounds = gametest::cuedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "buzz"), 5);
}

// Used cells empty; each column's other letters drop, in order, onto the
// bottom, keeping their kinds, marks and timers; new letters from the queue
// fill the column tops and fall in from the top edge.
TEST_F(Submission, ColumnsPackInOrderAndRefillFromTheTop) {
    std::string letters = "ABTEAFGH";
    gametest::placeLetters(letters, gametest::columnRun(4, 0, 8));
    gametest::makeSpecial(4, 1, doubleLetterTile);
    board[4][1]->marked = 1;
    int64_t start = board[4][1]->startTick;
    build("TEA", gametest::columnRun(4, 2, 3));
    letterQueue = std::string("XYZ") + std::string(100, 'E');
    submitNow();
    EXPECT_EQ(gametest::columnLetters(4), "XYZABFGH");
    EXPECT_EQ(board[4][4]->kind, doubleLetterTile);   // the B dropped three rows
    EXPECT_EQ(board[4][4]->marked, 1);
    EXPECT_EQ(board[4][4]->startTick, start);
    EXPECT_EQ(board[4][4]->lifetimeTicks, 580);   // its timer came along
    EXPECT_EQ(board[4][1]->kind, normalTile);
    EXPECT_EQ(board[4][1]->marked, 0);
    EXPECT_DOUBLE_EQ(board[4][4]->y, board[4][1]->homeY);   // drawn falling from its old cell
    EXPECT_EQ(board[4][4]->falling, 1);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(board[4][r]->y, 0);
        EXPECT_EQ(board[4][r]->falling, 1);
        EXPECT_EQ(board[4][r]->lifetimeTicks, -1);
    }
    EXPECT_EQ(board[4][5]->falling, 0);   // below the used cells nothing moves
    int frames = gametest::runUntilSettled();
    EXPECT_GT(frames, 10);
    EXPECT_DOUBLE_EQ(board[4][4]->y, board[4][4]->homeY);
}

TEST_F(Submission, TheBuzzwordEarnsItsBonusOnce) {
    task->word = "CAT";
    task->bonusPoints = 500;
    task->bonusText = "500";
    int32_t index = task->wordIndex;
    build("CAT", gametest::columnRun(6, 3, 3));
    plat::test::clearSoundLog();
    letterQueue = std::string(60, 'E');
    submitNow();
    EXPECT_EQ(score->score, 800);
    EXPECT_EQ(gametest::cuedSounds().front(), "buzzword");
    ASSERT_EQ(floatingMessages.size(), 2u);
    EXPECT_EQ(floatingMessages[1]->text, "BONUS 500pts");
    EXPECT_EQ(floatingMessages[1]->y, floatingMessages[0]->y + 50);
    EXPECT_EQ(task->wordIndex, index + 1);
    EXPECT_EQ(task->targetAlpha, 0);
    // The queue was emptied: the refill topped it up afresh.
    EXPECT_NE(letterQueue.substr(0, 10), std::string(10, 'E'));
    // While it fades out, the same word again is no second hit.
    build("CAT", gametest::columnRun(0, 3, 3));
    submitNow();
    EXPECT_EQ(score->score, 1100);
}

struct ClockCase {
    int32_t used;       // seconds of the Buzzword's time used
    int32_t shown;      // seconds the clock shows
    int32_t expectedUsed;
    const char* message;
};

class ClockBonus : public Submission, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockBonus, GivesTimeBackUpToTheLimit) {
    start({modeTimeTrial, difficultyNormal});
    task->word = "ZZZZ";
    const ClockCase& k = GetParam();
    build("TEA", gametest::columnRun(1, 2, 3));
    Tile& clock = *board[1][3];
    clock.kind = clockTile;
    clock.lifetimeTicks = k.shown * 10;
    clock.elapsedTicks = 0;
    plat::setTicks(task->timer, k.used);
    floatingMessages.clear();
    plat::test::clearSoundLog();
    int32_t clockX = static_cast<int32_t>(clock.x), clockY = static_cast<int32_t>(clock.y + 25);
    submitNow();
    EXPECT_EQ(plat::ticks(task->timer), k.expectedUsed);
    ASSERT_EQ(floatingMessages.size(), 2u);
    EXPECT_EQ(floatingMessages[1]->text, k.message);
    EXPECT_EQ(floatingMessages[1]->x, clockX);
    EXPECT_EQ(floatingMessages[1]->y, clockY);
    Sounds sounds = gametest::cuedSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "clockwind"), sounds.end());
}

// NORMAL divides the clock's seconds by 4; the limit of a 3-letter Buzzword is 180 s.
INSTANTIATE_TEST_SUITE_P(
    Clocks, ClockBonus,
    ::testing::Values(ClockCase{100, 180, 55, "TIME BONUS +45 SEC"},   // 45 s back
                      ClockCase{100, 30, 90, "TIME BONUS +10 SEC"},    // 7 s is raised to 10
                      ClockCase{20, 180, 0, "TIME BONUS +20 SEC"},     // never above the limit
                      ClockCase{5, 30, 0, "TIME BONUS +5 SEC"}));      // the cap wins over 10

TEST_F(Submission, ClockInAShortWordGivesNothing) {
    start({modeTimeTrial, difficultyNormal});
    task->word = "ZZZZ";
    task->wordLength = 4;
    build("TEA", gametest::columnRun(1, 2, 3));
    board[1][3]->kind = clockTile;
    board[1][3]->lifetimeTicks = 1800;
    plat::setTicks(task->timer, 100);
    floatingMessages.clear();
    submitNow();
    EXPECT_EQ(plat::ticks(task->timer), 100);
    EXPECT_EQ(floatingMessages.size(), 1u);
}

TEST_F(Submission, LocksOpenWhenTheWordHasTheirLetter) {
    for (Cell c : std::vector<Cell>{{0, 0}, {8, 7}, {7, 0}}) board[c.first][c.second]->kind = lockTile;
    gametest::placeLetters("E", {{0, 0}});
    gametest::placeLetters("E", {{8, 7}});
    gametest::placeLetters("Z", {{7, 0}});
    build("TEA", gametest::columnRun(4, 2, 3));
    plat::test::clearSoundLog();
    submitNow();
    EXPECT_EQ(board[0][0]->kind, normalTile);
    EXPECT_EQ(board[8][7]->kind, normalTile);
    EXPECT_EQ(board[7][0]->kind, lockTile);
    Sounds sounds = gametest::cuedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "removebadtile"), 2);
}

// A lock above the used cells drops with its column; the normal tile that
// takes its old cell can start the next chain like any other.
TEST_F(Submission, TileThatTakesALocksOldCellCanStartAChain) {
    gametest::placeLetters("Z", {{4, 1}});
    board[4][1]->kind = lockTile;
    board[4][1]->selectable = 0;
    build("TEA", gametest::columnRun(4, 2, 3));
    submitEnd();
    EXPECT_EQ(board[4][4]->kind, lockTile);   // the lock dropped three rows
    gametest::runUntilSettled();
    gametest::runFrame();   // the lock's flags are kept up by the tile update
    for (const auto& tile : tiles) EXPECT_EQ(tile->selectable, tile->kind == lockTile ? 0 : 1);
    std::string letter(1, static_cast<char>('A' + board[4][1]->letter));
    if (letter == "Q") letter = "QU";
    gametest::clickCell(4, 1);
    EXPECT_EQ(currentWord, letter);
}

TEST_F(Submission, GoalReachedStopsTheClicks) {
    score->honeyShown = score->goal;
    build("TEA", gametest::columnRun(4, 2, 3));
    submitEnd();
    EXPECT_EQ(score->goalReached, 1);
    gametest::runUntilSettled();
    gametest::placeLetters("CAT", gametest::columnRun(6, 1, 3));
    gametest::clickCells(gametest::columnRun(6, 1, 3));
    EXPECT_EQ(currentWord, "");
}

// Threats come only outside FREE PLAY and never with a Buzzword; long words
// bring letter bonuses in every mode. Each placement plays its kind's sound.
TEST_F(Submission, WhatEachModeAsksFor) {
    auto play = [&](int mode, bool buzzword, const std::string& word, bool rockSinking = false) {
        start({mode, difficultyInsane});
        score->level = 9;   // every threat allowed, and likely
        plat::test::clearSoundLog();
        for (int i = 0; i < 40; ++i) {
            if (rockSinking) {   // a rock high in a column the word leaves alone
                for (const auto& tile : tiles)
                    if (tile->kind == rockTile) tile->kind = normalTile;
                board[8][1]->kind = rockTile;
            }
            setChain(word, gametest::columnRun(i % 2 == 0 ? 2 : 6, 0, static_cast<int>(word.size())));
            task->word = buzzword ? word : "ZZZZ";
            task->type = 4;
            task->targetAlpha = 1;
            submitNow();
        }
        Sounds sounds = gametest::cuedSounds();
        std::map<std::string, int> counts;
        for (const auto& sound : sounds) ++counts[sound];
        return counts;
    };
    auto freePlay = play(modeFreePlay, false, "CAT");
    EXPECT_EQ(freePlay["badtile"], 0);
    EXPECT_EQ(freePlay["tickclock"], 0);
    EXPECT_EQ(freePlay["bonus1"] + freePlay["bonus2"], 0);   // three letters bring no letter bonus
    auto freePlayLong = play(modeFreePlay, false, "CATTLE");
    EXPECT_EQ(freePlayLong["badtile"], 0);
    EXPECT_GT(freePlayLong["bonus2"], 0);                    // six letters: triple letters
    auto freePlayMiddle = play(modeFreePlay, false, "TEAS");
    EXPECT_GT(freePlayMiddle["bonus1"], 0);                  // four letters: double letters
    // The sinking rock rebuilds the chain: the word's own length still counts.
    auto longWithRock = play(modeFreePlay, false, "CATTLE", true);
    EXPECT_GT(longWithRock["bonus2"], 0);
    auto middleWithRock = play(modeFreePlay, false, "TEAS", true);
    EXPECT_GT(middleWithRock["bonus1"], 0);
    auto classic = play(modeClassic, false, "CAT");
    EXPECT_GT(classic["badtile"], 0);
    EXPECT_EQ(classic["tickclock"], 0);                      // clocks only in TIME TRIAL
    auto hits = play(modeClassic, true, "CAT");
    EXPECT_EQ(hits["badtile"], 0);
    EXPECT_GT(hits["buzzword"], 0);
}

// The threat a short word asks for: the draw k = 1 a bomb (never before the
// fifth word, while there is no average), 2 a rock, 3 a lock, each when its
// second draw is at most d L.
TEST_F(Submission, WhichThreatEachDrawAsksFor) {
    const struct {
        int words;    // words accepted so far
        int k;
        int chance;   // the second draw
        int kind;     // placed, or normalTile for none
    } cases[] = {
        {5, 1, 0, bombTile}, {5, 2, 0, rockTile}, {5, 3, 0, lockTile},
        {4, 1, 0, normalTile}, {0, 1, 0, normalTile}, {4, 2, 0, rockTile}, {0, 3, 0, lockTile},
        {5, 1, 5, bombTile}, {5, 1, 6, normalTile}, {5, 3, 5, lockTile}, {5, 3, 6, normalTile},
    };
    for (const auto& k : cases) {
        start({modeClassic, difficultyNormal});
        score->level = 5;   // every threat allowed; d L = 5
        currentWord = "CAT";
        for (int i = 0; i < k.words; ++i) addRecentWord();
        currentWord = "";
        // No clock, no letter bonus, then the threat's two draws.
        plat::test::setRandomScript({500, 6, double(k.k), double(k.chance)});
        askForNewSpecialTiles(false, "CAT");
        plat::test::setRandomScript({});
        SCOPED_TRACE("words " + std::to_string(k.words) + ", k " + std::to_string(k.k) + ", draw " +
                     std::to_string(k.chance));
        for (int kind : {bombTile, rockTile, lockTile})
            EXPECT_EQ(countSpecialTiles(kind), kind == k.kind ? 1 : 0) << kind;
    }
}

// A word whose submission lets a rock reach the bottom row ends the game
// there: no bonus, clock or threat is placed after the game-over sting.
TEST_F(Submission, AGameEndingSubmissionPlacesNothingMore) {
    const std::vector<std::string> placements = {"bonus1", "bonus2", "bonus3", "bonus4", "tickclock", "badtile"};
    for (int32_t seed = 1; seed <= 20; ++seed) {
        gametest::startWithGameFiles({modeTimeTrial, difficultyInsane}, seed);
        gametest::runFrame();
        task->word = "ZZZZ";
        score->level = 9;   // every threat allowed, and likely
        board[8][7]->kind = rockTile;
        setChain("CATTLE", gametest::columnRun(2, 0, 6));
        plat::test::clearSoundLog();
        submitNow();
        ASSERT_EQ(gamePhase, GamePhase::gameOver) << seed;
        Sounds sounds = gametest::cuedSounds();
        auto sting = std::find(sounds.begin(), sounds.end(), "sting6");
        ASSERT_NE(sting, sounds.end()) << seed;
        auto placed = std::count_if(sting, sounds.end(), [&](const std::string& sound) {
            return std::find(placements.begin(), placements.end(), sound) != placements.end();
        });
        EXPECT_EQ(placed, 0) << "seed " << seed;
    }
}

}  // namespace
