// Word building by mouse, through handleTileClick with the mouse edges the
// frame loop makes: appending, cutting back, dragging, the length limit with a
// Q, marks, the two-button clear, right clicks, locks, and the chain rebuild.
#include <gtest/gtest.h>

#include "frame/mouse.h"
#include "game/board.h"
#include "game/chain_arrows.h"
#include "game/session_state.h"
#include "game/tile_motion.h"
#include "game/word_building.h"
#include "platform/platform.h"
#include "tests/support/game_fixtures.h"

namespace {

using gametest::Cell;
using Sounds = std::vector<std::string>;

class WordBuilding : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::startWithGameFiles();
        plat::test::clearSoundLog();
    }
    // Fifteen adjoining cells: down column 0, then up column 1.
    static std::vector<Cell> snake() {
        std::vector<Cell> cells = gametest::columnRun(0, 0, 8);
        for (int r = 7; r >= 1; --r) cells.push_back({1, r});
        return cells;
    }
    static int order(Cell c) { return board[c.first][c.second]->selectionOrder; }
};

TEST_F(WordBuilding, FreshBoardThenFirstTile) {
    EXPECT_EQ(currentWord, "");
    EXPECT_EQ(wordPointsText, "");
    for (const auto& tile : tiles) EXPECT_EQ(tile->selectable, 1);
    gametest::placeLetters("C", {{4, 3}});
    gametest::clickCell(4, 3);
    EXPECT_EQ(currentWord, "C");
    EXPECT_EQ(order({4, 3}), 1);
    EXPECT_EQ(gametest::cuedSounds(), Sounds{"highlight"});
    EXPECT_FLOAT_EQ(gametest::cuedRates().at(0), 1.0f);
    // Only the chain and the end's neighbours may be clicked now.
    int selectable = 0;
    for (const auto& tile : tiles) selectable += tile->selectable;
    EXPECT_EQ(selectable, 7);
    EXPECT_EQ(board[4][2]->selectable, 1);
    EXPECT_EQ(board[0][0]->selectable, 0);
}

TEST_F(WordBuilding, ClicksBuildAWordWithRisingPitchAndArrows) {
    auto cells = gametest::columnRun(2, 2, 3);
    gametest::placeLetters("CAT", cells);
    gametest::clickCells(cells);
    EXPECT_EQ(currentWord, "CAT");
    EXPECT_EQ(wordMap, "---");
    EXPECT_EQ(wordValid, 1);
    EXPECT_EQ(wordPoints, 300);
    EXPECT_EQ(wordPointsText, "300 pts");
    EXPECT_EQ(gametest::cuedSounds(), (Sounds{"highlight", "highlight", "highlight", "wordok"}));
    auto rates = gametest::cuedRates();
    EXPECT_FLOAT_EQ(rates[1], 1.02f);
    EXPECT_FLOAT_EQ(rates[2], 1.04f);
    EXPECT_EQ(navArrows.size(), 2u);
    // A click on a cell that does not adjoin the end does nothing.
    gametest::clickCell(6, 6);
    EXPECT_EQ(currentWord, "CAT");
}

TEST_F(WordBuilding, ClickInsideTheChainCutsItBack) {
    auto cells = gametest::columnRun(3, 1, 5);
    gametest::placeLetters("CATER", cells);
    gametest::clickCells(cells);
    ASSERT_EQ(currentWord, "CATER");
    ASSERT_EQ(navArrows.size(), 4u);
    gametest::clickCell(3, 2);   // the A
    EXPECT_EQ(currentWord, "CA");
    EXPECT_EQ(order({3, 2}), 2);
    for (int r = 3; r <= 5; ++r) EXPECT_EQ(order({3, r}), 0);
    int fading = 0;
    for (const auto& arrow : navArrows) fading += arrow->showing == 0;
    EXPECT_EQ(fading, 3);
    // The cut chain's end and its free neighbours may be clicked again.
    EXPECT_EQ(board[3][3]->selectable, 1);
    EXPECT_EQ(board[3][4]->selectable, 0);
    gametest::runFrames(12);
    EXPECT_EQ(navArrows.size(), 1u);
}

TEST_F(WordBuilding, EndOfAnInvalidChainPlaysInvalidAndKeepsIt) {
    auto cells = gametest::columnRun(5, 2, 2);
    gametest::placeLetters("AT", cells);
    gametest::clickCells(cells);
    plat::test::clearSoundLog();
    gametest::clickCell(5, 3);   // the end again: two letters are never a word
    EXPECT_EQ(gametest::cuedSounds(), Sounds{"invalid"});
    EXPECT_EQ(currentWord, "AT");
    EXPECT_EQ(countSelectedTiles(), 2);
}

TEST_F(WordBuilding, DragAddsTilesAndIgnoresTheChainItself) {
    auto cells = gametest::columnRun(6, 0, 4);
    gametest::placeLetters("RATE", cells);
    gametest::dragCells({cells[0], cells[1], cells[2], cells[1], cells[3]});
    EXPECT_EQ(currentWord, "RATE");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(order(cells[i]), i + 1);
    EXPECT_EQ(wordValid, 1);
}

TEST_F(WordBuilding, FifteenCharactersAtMostAndAQNeedsTwo) {
    const auto cells = snake();
    struct Case {
        int normalTiles;   // ordinary letters first
        bool lastIsQ;      // then one more tile
        const char* expectedEnd;
        int expectedLength;
    };
    const Case cases[] = {
        {14, false, "E", 15},   // the 15th character joins (rate 1.28)
        {14, true, "", 14},     // a Q would make 16: refused, silently
        {13, true, "QU", 15},   // a Q joins with 13 and makes 15
    };
    for (const auto& k : cases) {
        SetUp();
        std::string letters(k.normalTiles, 'E');
        letters += k.lastIsQ ? "Q" : "E";
        gametest::placeLetters(letters, cells);
        std::vector<Cell> run(cells.begin(), cells.begin() + k.normalTiles + 1);
        gametest::clickCells(std::vector<Cell>(run.begin(), run.end() - 1));
        plat::test::clearSoundLog();
        gametest::clickCell(run.back().first, run.back().second);
        EXPECT_EQ(static_cast<int>(currentWord.size()), k.expectedLength);
        EXPECT_EQ(wordMap.size(), currentWord.size());
        if (k.expectedLength > k.normalTiles) {
            EXPECT_EQ(currentWord.substr(k.normalTiles), k.expectedEnd);
            EXPECT_FLOAT_EQ(gametest::cuedRates().at(0), 1.0f + 0.02f * k.normalTiles);
        } else {
            EXPECT_TRUE(gametest::cuedSounds().empty());
            EXPECT_EQ(order(run.back()), 0);
        }
    }
}

TEST_F(WordBuilding, QTileReadsQuAndItsUNeverCarriesABonus) {
    auto cells = gametest::columnRun(4, 0, 3);
    gametest::placeLetters("QIT", cells);
    gametest::makeSpecial(4, 0, doubleLetterTile);
    gametest::clickCells(cells);
    EXPECT_EQ(currentWord, "QUIT");
    EXPECT_EQ(wordMap, "6---");
    EXPECT_EQ(navArrows.size(), 2u);   // into the I and the T; none into the Q
}

TEST_F(WordBuilding, RightClickDropsTheChain) {
    plat::test::clearSoundLog();
    gametest::setButton(2, true);
    gametest::runFrame();
    gametest::setButton(2, false);
    gametest::runFrame();
    EXPECT_TRUE(gametest::cuedSounds().empty());   // nothing to drop

    auto cells = gametest::columnRun(7, 2, 3);
    gametest::placeLetters("CAT", cells);
    gametest::clickCells(cells);
    plat::test::clearSoundLog();
    gametest::setButton(2, true);
    gametest::runFrame();
    EXPECT_EQ(gametest::cuedSounds(), Sounds{"deselect"});
    EXPECT_EQ(currentWord, "");
    EXPECT_EQ(wordMap, "");
    EXPECT_EQ(wordValid, 0);
    EXPECT_EQ(wordPoints, 0);
    EXPECT_EQ(countSelectedTiles(), 0);
    for (const auto& arrow : navArrows) EXPECT_EQ(arrow->showing, 0);
    gametest::setButton(2, false);
    gametest::runFrame();
}

TEST_F(WordBuilding, MarkerModeMarksAndBothButtonsClearTheMarks) {
    gametest::setButton(2, true);   // marker mode while the right button is held
    gametest::runFrame();
    for (Cell c : std::vector<Cell>{{1, 1}, {2, 2}, {1, 1}, {5, 5}}) gametest::clickCell(c.first, c.second);
    EXPECT_EQ(gametest::cuedSounds(), (Sounds{"mark", "mark", "unmark", "mark"}));
    EXPECT_EQ(board[1][1]->marked, 0);
    EXPECT_EQ(board[2][2]->marked, 1);
    EXPECT_EQ(board[5][5]->marked, 1);
    EXPECT_EQ(countSelectedTiles(), 0);   // marking builds no chain

    // Both buttons held for 800 ms: the marks go, with one "unmark".
    plat::test::injectMouseMove(700, 300);   // off the board: the left press marks nothing
    plat::pumpEvents();
    gametest::runFrame();
    gametest::setButton(1, true);
    gametest::runFrame();
    plat::test::clearSoundLog();
    gametest::runFrames(30);
    EXPECT_EQ(gametest::cuedSounds(), Sounds{"unmark"});
    EXPECT_EQ(board[2][2]->marked, 0);
    EXPECT_EQ(board[5][5]->marked, 0);
    // Held on with nothing marked: no sound.
    plat::test::clearSoundLog();
    gametest::runFrames(10);
    EXPECT_TRUE(gametest::cuedSounds().empty());
    gametest::setButton(1, false);
    gametest::setButton(2, false);
    gametest::runFrame();
}

TEST_F(WordBuilding, LocksRefuseClicks) {
    board[3][3]->kind = lockTile;
    gametest::runFrame();   // the tile update keeps a lock unselectable
    gametest::clickCell(3, 3);
    EXPECT_EQ(gametest::cuedSounds(), Sounds{"noclick"});
    EXPECT_EQ(currentWord, "");
    EXPECT_EQ(order({3, 3}), 0);
}

// A multiplier that expires under the chain stops counting at once, also when
// a Q tile stands earlier in the chain.
TEST_F(WordBuilding, ExpiringMultiplierLeavesTheWordMap) {
    auto cells = gametest::columnRun(2, 4, 3);
    gametest::placeLetters("QIT", cells);
    gametest::makeSpecial(2, 5, doubleLetterTile);
    gametest::clickCells(cells);
    ASSERT_EQ(wordMap, "--6-");
    EXPECT_EQ(wordPoints, (10 + 1 + 2 + 1) * 20 * 4);
    // Its time is up at the next frame.
    board[2][5]->startTick = plat::ticks(bombTimer) - board[2][5]->lifetimeTicks - 1;
    gametest::runFrame();
    EXPECT_EQ(board[2][5]->kind, normalTile);
    EXPECT_EQ(currentWord, "QUIT");
    EXPECT_EQ(wordMap, "----");
    EXPECT_EQ(wordPoints, 1040);
}

TEST_F(WordBuilding, WordMapEditBeyondTheMapIsARuntimeError) {
    currentWord = "CAT";
    wordMap = "---";
    try {
        removeFromWordMap(4);
        FAIL() << "no runtime error";
    } catch (const plat::RuntimeError& error) {
        EXPECT_EQ(error.message, "Unable to modify word map");
    }
}

// After tiles moved under the chain, the unbroken run from the first tile
// survives; the rest leaves the chain.
TEST_F(WordBuilding, RebuildKeepsTheUnbrokenRun) {
    auto cells = gametest::columnRun(6, 2, 4);
    gametest::placeLetters("CATS", cells);
    gametest::clickCells(cells);
    ASSERT_EQ(currentWord, "CATS");
    board[6][4]->selectionOrder = 0;   // the T is gone
    plat::test::clearSoundLog();
    rebuildSelection(1);
    EXPECT_EQ(currentWord, "CA");
    EXPECT_EQ(order({6, 5}), 0);
    EXPECT_EQ(wordValid, 0);
    EXPECT_EQ(gametest::cuedSounds(), Sounds{"wordnotok"});
    EXPECT_EQ(board[6][4]->selectable, 1);   // a free neighbour of the new end
    EXPECT_EQ(board[6][5]->selectable, 0);

    // With nothing of the chain left, its arrows go too.
    board[6][2]->selectionOrder = 0;
    rebuildSelection(0);
    EXPECT_EQ(currentWord, "");
    for (const auto& tile : tiles) EXPECT_EQ(tile->selectable, tile->kind == lockTile ? 0 : 1);
    for (const auto& arrow : navArrows) EXPECT_EQ(arrow->showing, 0);
}

}  // namespace
