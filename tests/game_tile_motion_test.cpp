// Tile motion: falling into place, the column collapse and refill, the glow
// sweep and the Shuffle's fade.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/app.h"
#include "game/board.h"
#include "game/buzzword_task.h"
#include "game/current_player.h"
#include "game/effects.h"
#include "game/letter_supply.h"
#include "game/score.h"
#include "game/session_state.h"
#include "game/special_tiles.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "tests/support/game_fixtures.h"

namespace {

using Sounds = std::vector<std::string>;

class TileMotion : public ::testing::Test {
protected:
    void SetUp() override { start(modeClassic); }
    void start(int mode) {
        gametest::startWithGameFiles({mode});
        plat::test::clearSoundLog();
    }
};

TEST_F(TileMotion, FallsFasterEachFrameAndLandsOnItsCell) {
    Tile& t = *board[4][7];
    ASSERT_DOUBLE_EQ(t.homeY, 459);
    t.y = 0;
    t.fallSpeed = 0;
    t.falling = 1;
    std::vector<double> ys;
    int frames = 0;
    while (t.falling && frames < 100) {
        updateTiles();
        ys.push_back(t.y);
        ++frames;
    }
    EXPECT_EQ(frames, 21);
    EXPECT_EQ((std::vector<double>(ys.begin(), ys.begin() + 3)), (std::vector<double>{2, 6, 12}));
    EXPECT_DOUBLE_EQ(t.y, 459);
    EXPECT_EQ(t.fallSpeed, 0);
}

TEST_F(TileMotion, FallSpeedIsCappedAndScaledByTheSpeedFactor) {
    Tile& t = *board[2][7];
    t.y = -2000;   // a long way up
    t.fallSpeed = 99;
    t.falling = 1;
    updateTiles();
    EXPECT_DOUBLE_EQ(t.fallSpeed, 100);
    EXPECT_DOUBLE_EQ(t.y, -1900);
    speedFactor = 2;
    t.fallSpeed = 0;
    updateTiles();
    EXPECT_DOUBLE_EQ(t.fallSpeed, 4);
    EXPECT_DOUBLE_EQ(t.y, -1892);
    speedFactor = 1;
}

TEST_F(TileMotion, RockLandingBelowTheTopSparksAndThuds) {
    const struct {
        int row;
        bool effect;
    } cases[] = {{5, true}, {0, false}};
    for (const auto& k : cases) {
        floatingIcons.clear();
        plat::test::clearSoundLog();
        Tile& t = *board[6][k.row];
        t.kind = rockTile;
        t.y = t.homeY - 1;
        t.falling = 1;
        updateTiles();
        EXPECT_EQ(t.falling, 0);
        int sparks = 0;
        for (const auto& icon : floatingIcons) {
            sparks += icon->frame == 11;
            EXPECT_EQ(icon->x, static_cast<int32_t>(t.x));
            EXPECT_EQ(icon->y, static_cast<int32_t>(t.y + 26));
        }
        EXPECT_EQ(sparks, k.effect ? 10 : 0);
        EXPECT_EQ(gametest::cuedSounds() == Sounds{"stonefall"}, k.effect);
        t.kind = normalTile;
    }
}

// Rows 4 and 6 empty: the rest drops in order, rows 0 and 1 are refilled.
TEST_F(TileMotion, CollapseClosesTheGapsInOrder) {
    gametest::placeLetters("ABCDEFGH", gametest::columnRun(3, 0, 8));
    board[3][4]->letter = -1;
    board[3][6]->letter = -1;
    double row3Y = board[3][3]->homeY;
    letterQueue = "XY" + std::string(50, 'E');
    collapseBoard(0);
    EXPECT_EQ(gametest::columnLetters(3), "XYABCDFH");
    EXPECT_DOUBLE_EQ(board[3][5]->y, row3Y);   // the old row-3 tile falls from row 3 to row 5
    EXPECT_EQ(board[3][5]->falling, 1);
    EXPECT_EQ(board[3][0]->y, 0);
    EXPECT_EQ(board[3][7]->falling, 0);
}

// A chain from the top of a column over a cell that empties: the chain drops
// with the collapse, whole, the refilled top cell takes no place in it, and
// the word can still be finished and submitted.
TEST_F(TileMotion, ACollapseUnderTheChainKeepsItWhole) {
    auto cells = gametest::columnRun(3, 0, 3);
    gametest::placeLetters("TEA", cells);
    gametest::clickCells(cells);
    ASSERT_EQ(currentWord, "TEA");
    board[3][6]->letter = -1;
    letterQueue = "Z" + std::string(50, 'E');
    collapseBoard(0);
    EXPECT_EQ(gametest::columnLetters(3).substr(0, 4), "ZTEA");
    EXPECT_EQ(board[3][0]->selectionOrder, 0) << "the refilled cell is not in the chain";
    EXPECT_EQ(countSelectedTiles(), 3);
    EXPECT_EQ(currentWord, "TEA");
    gametest::runUntilSettled();
    gametest::placeLetters("S", {{3, 4}});
    gametest::clickCell(3, 4);
    ASSERT_EQ(currentWord, "TEAS");
    gametest::clickCell(3, 4);
    EXPECT_EQ(score->gameWordCount, 1) << "the word was submitted";
    EXPECT_EQ(currentWord, "");
}

TEST_F(TileMotion, RefillTakesTheQueueColumnByColumnTopDown) {
    board[5][3]->letter = -1;
    board[2][1]->letter = -1;
    board[2][0]->letter = -1;
    gametest::makeSpecial(2, 0, doubleLetterTile);
    board[2][0]->letter = -1;
    board[2][0]->marked = 1;
    letterQueue = "XYZ" + std::string(50, 'E');
    refillEmptyTiles();
    EXPECT_EQ(board[2][0]->letter, 'X' - 'A');
    EXPECT_EQ(board[2][1]->letter, 'Y' - 'A');
    EXPECT_EQ(board[5][3]->letter, 'Z' - 'A');
    EXPECT_EQ(board[2][0]->kind, normalTile);
    EXPECT_EQ(board[2][0]->marked, 0);
    EXPECT_EQ(board[2][0]->lifetimeTicks, -1);
    EXPECT_EQ(board[5][3]->y, 0);
    EXPECT_DOUBLE_EQ(board[5][3]->x, cellX(5));
    // An empty queue is topped up first.
    board[0][0]->letter = -1;
    letterQueue = "";
    refillEmptyTiles();
    EXPECT_GE(board[0][0]->letter, 0);
    EXPECT_GE(letterQueue.size(), 71u);
}

TEST_F(TileMotion, EmptyCellsBelow) {
    board[1][2]->letter = -1;
    board[1][6]->letter = -1;
    board[1][7]->letter = -1;
    const struct {
        int row, empty;
    } cases[] = {{0, 3}, {2, 3}, {3, 2}, {6, 2}, {7, 0}, {8, 0}};
    for (const auto& k : cases) EXPECT_EQ(countEmptyBelow(1, k.row), k.empty) << k.row;
}

// The glow runs diagonally down the board, one row a frame, and each cell's
// glow lasts one frame.
TEST_F(TileMotion, GlowSweepRunsDownTheBoard) {
    sweepStep = 0;
    for (const auto& tile : tiles) tile->glow = 0;
    for (int p = 0; p <= 11; ++p) {
        updateSweep();
        const int back[9] = {0, 1, 1, 2, 2, 3, 3, 4, 4};
        for (int c = 0; c < boardColumns; ++c)
            for (int r = 0; r < boardRows; ++r)
                EXPECT_FLOAT_EQ(board[c][r]->glow, r == p - back[c] ? 0.2f : 0.0f) << "p " << p << " cell " << c
                                                                                    << "," << r;
    }
    EXPECT_EQ(sweepStep, -1);
    updateSweep();
    for (const auto& tile : tiles) EXPECT_EQ(tile->glow, 0.0f);
    // The next sweep starts when the drop timer reaches the wait.
    sweepWait = 12;
    plat::setTicks(dropTimer, 11);
    updateSweep();
    EXPECT_EQ(sweepStep, -1);
    plat::setTicks(dropTimer, 12);
    updateSweep();
    EXPECT_EQ(sweepStep, 1);
    EXPECT_EQ(sweepWait, -1);
}

TEST_F(TileMotion, ShuffleFadesOutRefillsAndFadesBackIn) {
    for (int mode : {modeClassic, modeFreePlay}) {
        start(mode);
        board[3][3]->kind = rockTile;
        int32_t rockLetter = board[3][3]->letter;
        std::string before;
        for (const auto& tile : tiles) before += static_cast<char>('A' + tile->letter);
        gamePhase = GamePhase::shuffle;
        int frames = 0;
        float lowest = 1;
        while (gamePhase == GamePhase::shuffle && frames < 100) {
            updateShuffle();
            lowest = std::min(lowest, boardAlpha);
            ++frames;
        }
        // Out and back in at 0.05 a frame; the turn's frame already grows again.
        EXPECT_LE(lowest, 0.05f + 1e-6f);
        EXPECT_GE(frames, 38);
        EXPECT_LE(frames, 41);
        EXPECT_EQ(gamePhase, GamePhase::play);
        EXPECT_EQ(boardAlpha, 1.0f);
        EXPECT_EQ(board[3][3]->letter, rockLetter);
        std::string after;
        for (const auto& tile : tiles) after += static_cast<char>('A' + tile->letter);
        EXPECT_NE(after, before);
        // Each Shuffle outside FREE PLAY costs a threat once the level allows them.
        EXPECT_EQ(countSpecialTiles(lockTile), mode == modeFreePlay ? 0 : 1) << mode;
    }
}

// The Shuffle freezes the countdowns where they stood when it began.
TEST_F(TileMotion, ShuffleHoldsTheCountdowns) {
    gametest::runFrame();   // the task's first Buzzword and its timer
    gametest::runFrames(40);
    savedBombTicks = plat::ticks(bombTimer);
    savedDropTicks = plat::ticks(dropTimer);
    savedTaskTicks = plat::ticks(task->timer);
    ASSERT_GT(savedBombTicks, 10);
    gamePhase = GamePhase::shuffle;
    int frames = 0;
    while (gamePhase == GamePhase::shuffle && frames < 100) {
        gametest::runFrame();
        ++frames;
        // Written back every frame: at most the one tick that came since.
        EXPECT_LE(plat::ticks(bombTimer) - savedBombTicks, 1);
        EXPECT_LE(plat::ticks(dropTimer) - savedDropTicks, 1);
        EXPECT_LE(plat::ticks(task->timer) - savedTaskTicks, 1);
    }
    EXPECT_EQ(gamePhase, GamePhase::play);
    EXPECT_GT(frames, 30);   // over a second, and not a tick lost or gained
    EXPECT_LE(plat::ticks(bombTimer), savedBombTicks + 1);
}

}  // namespace
