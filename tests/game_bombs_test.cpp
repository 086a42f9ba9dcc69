// Bombs, rocks and explosions: the countdown and its wait for falling tiles,
// what a detonation destroys and costs, rocks sinking a row at a time, the end
// of the game on the bottom row, and the game-over blasts.
#include <gtest/gtest.h>

#include "game/board.h"
#include "game/bombs.h"
#include "game/buzzword_task.h"
#include "game/current_player.h"
#include "game/effects.h"
#include "game/messages.h"
#include "game/score.h"
#include "game/session_state.h"
#include "game/special_tiles.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "tests/support/game_fixtures.h"

namespace {

using gametest::Cell;
using Sounds = std::vector<std::string>;

class Bombs : public ::testing::Test {
protected:
    void SetUp() override { start(modeClassic, 3); }
    void start(int mode, int64_t level) {
        gametest::startWithGameFiles({mode});
        gametest::runFrame();   // the task's first Buzzword and its timer
        score->level = level;
        shakeAmount = 0;
        plat::test::clearSoundLog();
    }
    // A bomb whose timer started at bomb-timer tick 0 and lasts the given ticks.
    static Tile& bomb(int column, int row, int32_t lifetime) {
        plat::setTicks(bombTimer, 0);
        gametest::makeSpecial(column, row, bombTile);
        Tile& t = *board[column][row];
        t.lifetimeTicks = lifetime;
        return t;
    }
    // The session's per-frame timer and tile updates at a bomb-timer tick count.
    static void atTick(int32_t tick) {
        plat::setTicks(bombTimer, tick);
        updateTileTimers(0, 0);
        updateTiles();
    }
    static int count(const Sounds& sounds, const std::string& name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
};

TEST_F(Bombs, CountsDownTicksItsLastTenSecondsAndDetonatesAtZero) {
    Tile& b = bomb(4, 3, 200);
    atTick(1);
    EXPECT_EQ(b.secondsLeft, 20);
    for (int32_t tick = 2; tick < 200; ++tick) atTick(tick);
    Sounds sounds = gametest::cuedSounds();
    EXPECT_EQ(count(sounds, "clocktick"), 10);   // at 10, 9, ... 1 seconds left
    EXPECT_EQ(board[4][3]->kind, bombTile);
    EXPECT_EQ(b.secondsLeft, 1);
    atTick(200);
    EXPECT_NE(board[4][3]->kind, bombTile);   // gone, and its cell refilled
    EXPECT_EQ(count(gametest::cuedSounds(), "pop"), 1);
    for (int r = 0; r < boardRows; ++r) EXPECT_GE(board[4][r]->letter, 0);
}

TEST_F(Bombs, WaitsForFallingTilesUntilItsNextSecond) {
    Tile& b = bomb(2, 2, 50);
    atTick(1);
    board[7][0]->falling = 1;
    board[7][0]->y = 0;
    atTick(50);
    EXPECT_EQ(board[2][2]->kind, bombTile);
    EXPECT_EQ(b.secondsLeft, 0);
    board[7][0]->falling = 0;
    atTick(55);   // the same second: no new test
    EXPECT_EQ(board[2][2]->kind, bombTile);
    atTick(60);   // -1: nothing falls now
    EXPECT_NE(board[2][2]->kind, bombTile);
}

TEST_F(Bombs, PulseShrinksBackAfterEachTick) {
    Tile& b = bomb(5, 5, 100);
    atTick(1);   // 10 seconds left: it jumps to 1.2 and shrinks in the same frame
    EXPECT_NEAR(b.pulse, 1.15f, 1e-6);
    updateTiles();
    updateTiles();
    EXPECT_NEAR(b.pulse, 1.05f, 1e-6);
    updateTiles();
    EXPECT_FLOAT_EQ(b.pulse, 1.0f);
    updateTiles();
    EXPECT_FLOAT_EQ(b.pulse, 1.0f);
}

TEST_F(Bombs, DetonationEmptiesTheNeighboursThatExist) {
    const struct {
        Cell bomb;
        std::vector<Cell> neighbours;
    } cases[] = {
        {{4, 3}, {{4, 2}, {4, 4}, {3, 2}, {3, 3}, {5, 2}, {5, 3}}},
        {{3, 3}, {{3, 2}, {3, 4}, {2, 3}, {2, 4}, {4, 3}, {4, 4}}},
        {{0, 0}, {{0, 1}, {1, 0}}},
        {{8, 7}, {{8, 6}, {7, 6}, {7, 7}}},
    };
    for (const auto& k : cases) {
        SetUp();
        plat::setTicks(dropTimer, 17);
        bomb(k.bomb.first, k.bomb.second, 500);
        detonateBomb(k.bomb.first, k.bomb.second);
        int empty = 0;
        for (const auto& tile : tiles) empty += tile->letter == -1;
        EXPECT_EQ(empty, static_cast<int>(k.neighbours.size()) + 1);
        EXPECT_EQ(board[k.bomb.first][k.bomb.second]->kind, destroyedTile);
        for (const auto& [c, r] : k.neighbours) EXPECT_EQ(board[c][r]->letter, -1) << c << "," << r;
        EXPECT_EQ(plat::ticks(dropTimer), 0);   // the next drop is put off
        EXPECT_FLOAT_EQ(shakeAmount, 10);
        collapseBoard(0);
        for (const auto& tile : tiles) EXPECT_GE(tile->letter, 0);
    }
}

TEST_F(Bombs, RocksAndLocksSurviveMultipliersDoNot) {
    bomb(4, 3, 500);
    board[4][2]->kind = rockTile;
    board[3][3]->kind = lockTile;
    gametest::makeSpecial(5, 3, doubleWordTile);
    int32_t rockLetter = board[4][2]->letter;
    detonateBomb(4, 3);
    EXPECT_EQ(board[4][2]->kind, rockTile);
    EXPECT_EQ(board[4][2]->letter, rockLetter);
    EXPECT_EQ(board[3][3]->kind, lockTile);
    EXPECT_EQ(board[5][3]->letter, -1);
    collapseBoard(0);
    EXPECT_EQ(board[5][3]->kind, normalTile);
    EXPECT_EQ(countSpecialTiles(doubleWordTile), 0);
}

TEST_F(Bombs, AdjacentBombsGoOffTogether) {
    start(modeTimeTrial, 4);
    bomb(4, 3, 500);
    bomb(4, 4, 500);
    plat::setTicks(task->timer, 0);
    plat::test::clearSoundLog();
    detonateBomb(4, 3);
    EXPECT_EQ(board[4][4]->kind, destroyedTile);
    EXPECT_EQ(count(gametest::cuedSounds(), "pop"), 2);
    EXPECT_FLOAT_EQ(shakeAmount, 20);
    EXPECT_EQ(plat::ticks(task->timer), 16);   // 8 seconds each at level 4
    EXPECT_EQ(board[4][5]->letter, -1);        // the second bomb's neighbour
}

TEST_F(Bombs, TimeTrialDetonationCostsBuzzwordTime) {
    const struct {
        int mode;
        int64_t level;
        int32_t used, after;
    } cases[] = {
        {modeTimeTrial, 4, 100, 108}, {modeTimeTrial, 20, 100, 130}, {modeTimeTrial, 40, 100, 130},
        {modeTimeTrial, 20, 170, 180}, {modeClassic, 20, 0, 0}, {modeFreePlay, 20, 0, 0},
    };
    for (const auto& k : cases) {
        start(k.mode, k.level);
        bomb(6, 4, 500);
        plat::setTicks(task->timer, k.used);
        floatingMessages.clear();
        detonateBomb(6, 4);
        EXPECT_EQ(plat::ticks(task->timer), k.after) << k.mode << " L" << k.level;
        if (k.mode == modeTimeTrial) {
            ASSERT_EQ(floatingMessages.size(), 1u);
            EXPECT_EQ(floatingMessages[0]->text, "TIME -" + std::to_string(std::min<int64_t>(30, 2 * k.level)));
            EXPECT_EQ(floatingMessages[0]->red, 255);
            EXPECT_EQ(floatingMessages[0]->green, 50);
            EXPECT_FLOAT_EQ(floatingMessages[0]->alpha, 3);
        } else {
            EXPECT_TRUE(floatingMessages.empty());
        }
    }
    // The Buzzword's time can run out that way.
    start(modeTimeTrial, 20);
    bomb(6, 4, 500);
    plat::setTicks(task->timer, task->timeLimit - 5);
    detonateBomb(6, 4);
    checkTaskTimeOut();
    EXPECT_EQ(gamePhase, GamePhase::gameOver);
}

// The result tells whether a neighbour's column lost chain tiles at or above
// the neighbour, so the collapse rebuilds the chain with sound.
TEST_F(Bombs, DetonationReportsATouchedChain) {
    const std::vector<Cell> cells = {{6, 5}, {6, 4}, {6, 3}};   // built upward
    gametest::placeLetters("TEA", cells);
    gametest::clickCells(cells);
    bomb(2, 5, 500);
    EXPECT_EQ(detonateBomb(2, 5), 0);
    bomb(5, 2, 500);   // its neighbour (6, 3) holds the A; the T and E stand lower
    EXPECT_EQ(detonateBomb(5, 2), 1);
    plat::test::clearSoundLog();
    collapseBoard(1);
    EXPECT_EQ(currentWord, "TE");   // the A went; what is left stays a chain
    EXPECT_EQ(gametest::cuedSounds().front(), "wordnotok");
}

TEST_F(Bombs, RockSinksCrushingTheTileBelowAndCarriesTheColumn) {
    score->level = 5;
    gametest::placeLetters("ABCDEFGH", gametest::columnRun(3, 0, 8));
    board[3][4]->kind = rockTile;
    bomb(3, 1, 300);
    board[3][1]->elapsedTicks = 42;
    board[3][2]->marked = 1;
    dropRocks();
    EXPECT_EQ(gametest::columnLetters(3), ".ABCDEGH");   // F was crushed
    EXPECT_EQ(board[3][5]->kind, rockTile);
    EXPECT_EQ(board[3][2]->kind, bombTile);             // the bomb above moved with it
    EXPECT_EQ(board[3][2]->lifetimeTicks, 300);
    EXPECT_EQ(board[3][2]->elapsedTicks, 42);
    EXPECT_EQ(board[3][2]->marked, 1);                  // marks stay in their cells
    EXPECT_EQ(board[3][1]->kind, normalTile);
    EXPECT_EQ(board[3][5]->falling, 1);
    EXPECT_DOUBLE_EQ(board[3][5]->y, board[3][4]->homeY);
}

TEST_F(Bombs, RockDoesNotSinkIntoAnEmptyColumnAndSetsOffABombBelow) {
    score->level = 5;
    board[1][3]->kind = rockTile;
    board[1][6]->letter = -1;
    int32_t letter = board[1][3]->letter;
    dropRocks();
    EXPECT_EQ(board[1][3]->kind, rockTile);
    EXPECT_EQ(board[1][3]->letter, letter);

    SetUp();
    score->level = 5;
    board[1][3]->kind = rockTile;
    bomb(1, 4, 500);
    plat::test::clearSoundLog();
    dropRocks();
    EXPECT_EQ(count(gametest::cuedSounds(), "pop"), 1);
    EXPECT_EQ(board[1][5]->kind, rockTile);   // it survives and drops into the two emptied cells below
    EXPECT_EQ(countSpecialTiles(rockTile), 1);
}

TEST_F(Bombs, OnlyTheLowestRockOfAColumnMoves) {
    score->level = 5;
    gametest::placeLetters("ABCDEFGH", gametest::columnRun(7, 0, 8));
    board[7][1]->kind = rockTile;
    board[7][5]->kind = rockTile;
    dropRocks();
    EXPECT_EQ(board[7][6]->kind, rockTile);
    EXPECT_EQ(board[7][2]->kind, rockTile);   // carried one row with the column above
    EXPECT_EQ(gametest::columnLetters(7), ".ABCDEF" "H");
}

TEST_F(Bombs, GameEndsWhenARockStandsOnTheBottomRow) {
    score->level = 5;
    board[5][6]->kind = rockTile;
    dropRocks();
    EXPECT_EQ(board[5][7]->kind, rockTile);
    EXPECT_EQ(gamePhase, GamePhase::play);   // not yet
    plat::test::clearSoundLog();
    dropRocks();
    EXPECT_EQ(gamePhase, GamePhase::gameOver);
    Sounds sounds = gametest::cuedSounds();
    EXPECT_EQ(sounds.front(), "stonefall");
    EXPECT_EQ(count(sounds, "sting6"), 1);
    EXPECT_EQ(count(sounds, "pop"), 1);   // the rock's cell blew up
    EXPECT_NE(board[5][7]->kind, rockTile);
    for (const auto& tile : tiles) EXPECT_GE(tile->letter, 0);   // collapsed and refilled
}

TEST_F(Bombs, GameOverBlastsSkipDestroyedCellsAndStopInTheFadeOut) {
    gameOver(2);
    board[2][2]->kind = rockTile;
    board[6][6]->kind = lockTile;
    bomb(4, 4, 500);
    int before = 0;
    int frames = 0;
    while (frames < 2000) {
        floatingIcons.clear();   // let the debris clear at once
        int destroyed = countSpecialTiles(destroyedTile);
        if (destroyed == 72) break;
        EXPECT_GE(destroyed, before);
        before = destroyed;
        updateTileTimers(0, 0);
        ++frames;
    }
    EXPECT_EQ(countSpecialTiles(destroyedTile), 72);   // rocks, locks and bombs too
    EXPECT_LT(frames, 2000);
    plat::test::clearSoundLog();
    updateTileTimers(0, 0);
    EXPECT_TRUE(gametest::cuedSounds().empty());      // nothing left to blow up

    SetUp();
    gameOver(2);
    gamePhase = GamePhase::fadingOut;
    for (int i = 0; i < 20; ++i) updateTileTimers(0, 0);
    EXPECT_EQ(countSpecialTiles(destroyedTile), 0);
}

TEST_F(Bombs, BlastsWaitWhileTheDebrisIsThick) {
    gameOver(2);
    for (int i = 0; i < 101; ++i) floatingIcons.push_back(std::make_shared<floatingIcon>());
    explodeTileAt(3, 3);
    EXPECT_EQ(countSpecialTiles(destroyedTile), 0);
    floatingIcons.resize(100);
    explodeRandomTile(3, 3);
    EXPECT_EQ(board[3][3]->kind, destroyedTile);
}

// Once the game is over the countdowns stand: no bomb goes off by its timer.
TEST_F(Bombs, NoDetonationAfterGameOver) {
    Tile& b = bomb(0, 7, 50);
    atTick(45);
    gameOver(1);
    gamePhase = GamePhase::fadingOut;   // no blasts either, to watch the bomb alone
    atTick(80);
    EXPECT_EQ(b.kind, bombTile);
}

}  // namespace
