// Damaged grid paths: a path that would leave cells empty or pile letters into
// one cell is replaced by a plain one, so the first board is always whole.
#include <gtest/gtest.h>

#include <set>

#include "game/letter_supply.h"
#include "tests/support/game_fixtures.h"

namespace {

std::string ints(const std::vector<int32_t>& values) {
    std::string bytes;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return bytes;
}

// Path 1 is cut short, path 2 jumps across the board, path 3 walks back onto
// its own start; paths 4 and 5 are the shipped ones.
void registerDamagedPaths() {
    gametest::registerFile("grids\\1.map", ints({3, 4, 0, 1, 0, 1}));
    std::vector<int32_t> jump = {0, 0};
    for (int i = 0; i < 72; ++i) {
        jump.push_back(i == 0 ? 2 : 0);
        jump.push_back(i == 0 ? 0 : 1);
    }
    gametest::registerFile("grids\\2.map", ints(jump));
    std::vector<int32_t> back = {0, 0, 0, 1, 0, -1};
    for (int i = 2; i < 72; ++i) {
        back.push_back(0);
        back.push_back(0);
    }
    gametest::registerFile("grids\\3.map", ints(back));
}

TEST(GridPaths, DamagedPathsAreReplacedByAWholePath) {
    gametest::startPlatform();
    registerDamagedPaths();
    gametest::registerGameFiles();
    gametest::startRules({});
    for (int index = 0; index < mapCount; ++index) {
        ASSERT_TRUE(maps[index]);
        EXPECT_TRUE(isValidGridPath(*maps[index])) << index;
    }
    EXPECT_EQ(maps[3]->startColumn, 2);   // the shipped path 4 is kept
    EXPECT_EQ(maps[3]->startRow, 5);
    for (int index = 0; index < 3; ++index) {
        tiles.clear();
        createTiles();
        fillBoardAlongMap(index);
        std::set<std::pair<int, int>> cells;
        for (const auto& tile : tiles) cells.insert({tile->column, tile->row});
        EXPECT_EQ(cells.size(), 72u) << index;
        for (int c = 0; c < boardColumns; ++c)
            for (int r = 0; r < boardRows; ++r) EXPECT_GE(board[c][r]->letter, 0);
    }
}

TEST(GridPaths, ValidityRules) {
    auto path = serpentinePath();
    EXPECT_TRUE(isValidGridPath(*path));
    mapData diagonal = *path;
    diagonal.columnSteps[7] = 1;   // from (0, 7), one column right and one row down leaves the board
    diagonal.rowSteps[7] = 1;
    EXPECT_FALSE(isValidGridPath(diagonal));
    mapData lastMove = *path;
    lastMove.rowSteps[71] = 1;
    EXPECT_FALSE(isValidGridPath(lastMove));
    mapData offBoard = *path;
    offBoard.startColumn = 9;
    EXPECT_FALSE(isValidGridPath(offBoard));
}

}  // namespace
