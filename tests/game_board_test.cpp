// Board and tiles: cell geometry, the neighbour rule, picking through the tile
// hexagons in collision layer 2, and the selection flags.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/display.h"
#include "game/board.h"
#include "game/session_assets.h"
#include "game/word_building.h"
#include "tests/support/game_fixtures.h"

namespace {

using gametest::Cell;

class Board : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::startWithGameFiles();
    }
};

TEST(BoardGeometry, CellCentres) {
    const struct {
        int c, r;
        double x, y;
    } cases[] = {
        {0, 0, 56, 60}, {1, 0, 105.5, 89}, {8, 7, 452, 459}, {7, 7, 402.5, 488}, {4, 3, 254, 231},
    };
    for (const auto& k : cases) {
        EXPECT_DOUBLE_EQ(cellX(k.c), k.x) << k.c;
        EXPECT_DOUBLE_EQ(cellY(k.c, k.r), k.y) << k.c << "," << k.r;
    }
}

TEST(BoardGeometry, NeighboursFollowTheColumnParity) {
    const struct {
        Cell cell;
        std::vector<Cell> neighbours;
    } cases[] = {
        {{0, 0}, {{0, 1}, {1, 0}}},
        {{1, 0}, {{1, 1}, {2, 0}, {2, 1}, {0, 0}, {0, 1}}},
        {{4, 3}, {{4, 2}, {4, 4}, {5, 3}, {5, 2}, {3, 3}, {3, 2}}},
        {{8, 7}, {{8, 6}, {7, 7}, {7, 6}}},
        {{7, 7}, {{7, 6}, {8, 7}, {6, 7}}},
    };
    for (const auto& k : cases) {
        auto got = neighbourCells(k.cell.first, k.cell.second);
        EXPECT_EQ(got, k.neighbours) << k.cell.first << "," << k.cell.second;
    }
}

// Every neighbour pair is symmetric and no more than a hexagon's width apart,
// so the rule describes the honeycomb that is drawn.
TEST(BoardGeometry, NeighboursAreSymmetricAndAdjacent) {
    for (int c = 0; c < boardColumns; ++c)
        for (int r = 0; r < boardRows; ++r)
            for (const auto& [nc, nr] : neighbourCells(c, r)) {
                auto back = neighbourCells(nc, nr);
                EXPECT_NE(std::find(back.begin(), back.end(), Cell{c, r}), back.end());
                double dx = cellX(nc) - cellX(c), dy = cellY(nc, nr) - cellY(c, r);
                EXPECT_LT(dx * dx + dy * dy, 60.0 * 60.0) << c << "," << r << " to " << nc << "," << nr;
            }
}

TEST_F(Board, LockedNeighbourOfTheChainEndStaysUnselectable) {
    for (auto& tile : tiles) tile->selectable = 0;
    board[4][2]->kind = lockTile;
    board[5][3]->selectionOrder = 1;
    markNeighboursSelectable(4, 3);
    EXPECT_EQ(board[4][2]->selectable, 0);   // the lock
    EXPECT_EQ(board[5][3]->selectable, 0);   // already in the chain
    for (const Cell& n : std::vector<Cell>{{4, 4}, {5, 2}, {3, 3}, {3, 2}})
        EXPECT_EQ(board[n.first][n.second]->selectable, 1);
    EXPECT_EQ(board[0][0]->selectable, 0);   // it clears nothing
}

TEST_F(Board, ResetFlagsFreeEveryTileButLocks) {
    board[3][3]->kind = lockTile;
    board[2][2]->selectionOrder = 2;
    board[2][2]->selectable = 0;
    wordValid = 1;
    resetTileFlags(1);
    EXPECT_EQ(wordValid, 0);
    EXPECT_EQ(countSelectedTiles(), 0);
    for (auto& tile : tiles) EXPECT_EQ(tile->selectable, tile->kind == lockTile ? 0 : 1);
}

TEST_F(Board, ResetColumnFlagsReportsWhetherTheChainWasTouched) {
    for (auto& tile : tiles) tile->selectable = 0;
    board[5][1]->kind = lockTile;
    EXPECT_EQ(resetColumnFlags(5, 4), 0);
    for (int r = 0; r <= 4; ++r) EXPECT_EQ(board[5][r]->selectable, r == 1 ? 0 : 1);
    EXPECT_EQ(board[5][5]->selectable, 0);

    board[5][3]->selectionOrder = 4;
    board[5][6]->selectionOrder = 5;
    EXPECT_EQ(resetColumnFlags(5, 4), 1);
    EXPECT_EQ(board[5][3]->selectionOrder, 0);
    EXPECT_EQ(board[5][6]->selectionOrder, 5);   // below lastRow: untouched
}

// The pointer at each cell's centre picks that cell.
void expectEveryCellPicksItself() {
    for (int c = 0; c < boardColumns; ++c)
        for (int r = 0; r < boardRows; ++r) {
            gametest::moveMouseToCell(c, r);
            pickTileUnderMouse();
            EXPECT_EQ(hoverColumn, c);
            EXPECT_EQ(hoverRow, r);
        }
}

// The pointer finds the cell whose hexagon it is over, in window pixels, at
// any display size; between two hexagons it finds nothing.
struct PickCase {
    int width, height;
};

class Picking : public ::testing::TestWithParam<PickCase> {};

TEST_P(Picking, PointerFindsTheHexagonUnderIt) {
    gametest::startPlatform(12345, GetParam().width, GetParam().height);
    gametest::registerGameFiles();
    tileImages = nullptr;   // the synthetic hexagon, entered at this display's scale
    gametest::startRules({});
    expectEveryCellPicksItself();
    // Between (0, 0) and (1, 0): halfway across the 4-unit gap between the
    // lower right edge of the one and the upper left edge of the other.
    float gapX = toScreenX(80.75f), gapY = toScreenY(74.5f);
    plat::test::injectMouseMove(static_cast<int>(gapX), static_cast<int>(gapY));
    plat::pumpEvents();
    pickTileUnderMouse();
    EXPECT_EQ(hoverColumn, -1);
    EXPECT_EQ(hoverRow, -1);
    // Off the board altogether.
    plat::test::injectMouseMove(static_cast<int>(toScreenX(700)), static_cast<int>(toScreenY(300)));
    plat::pumpEvents();
    pickTileUnderMouse();
    EXPECT_EQ(hoverColumn, -1);
}

INSTANTIATE_TEST_SUITE_P(DisplaySizes, Picking,
                         ::testing::Values(PickCase{800, 600}, PickCase{1024, 768}, PickCase{640, 480}));

// The hexagons are entered where the cells are, so moving or spreading the
// grid moves picking with it.
TEST(PickingFollowsTheGrid, EveryCellOfAMovedGridPicksItself) {
    gametest::startPlatform(12345, 800, 600);
    gametest::registerGameFiles();
    tileImages = nullptr;
    gametest::startRules({});
    gridLeft = 70;
    gridTop = 40;
    columnSpacing = 52;
    rowSpacing = 58;
    registerTileCollisions();
    expectEveryCellPicksItself();
    gametest::startRules({});   // the grid as the game lays it
}

// The shipped tile strip's frame 0 is the picking shape: at 1024 x 768 it is
// entered scaled by 1.28 and still finds each cell at its centre and nothing
// in the gaps.
TEST(PickingWithTheTileStrip, ShippedHexagonPicksAtScale) {
    gametest::startPlatform(12345, 1024, 768);
    gametest::registerGameFiles();
    tileImages = plat::loadImageStrip(plat::embeddedPrefix() + "graphics\\tilesbkg.png", 64, 64, 0, 17, 1);
    if (!tileImages) GTEST_SKIP() << "graphics\\tilesbkg.png is not embedded";
    plat::midHandle(tileImages);
    gametest::startRules({});
    expectEveryCellPicksItself();
    tileImages = nullptr;
}

}  // namespace
