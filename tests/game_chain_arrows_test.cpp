// Chain arrows: where each arrow stands and points, how it fades, and how it is drawn.
#include <gtest/gtest.h>

#include "frame/display.h"
#include "game/chain_arrows.h"
#include "game/session_assets.h"
#include "game/word_building.h"
#include "tests/support/game_fixtures.h"

namespace {

using gametest::Cell;

class ChainArrows : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::startWithGameFiles();
    }
};

// Cells in a column lie 58 units apart and neighbouring columns are shifted by half a cell, so
// cell (4, 3) has six neighbours. The table walks round them clockwise from straight up, 60
// degrees a step, with y growing downwards.
TEST_F(ChainArrows, HalfwayBetweenTheCellsPointingFromTheEarlierTile) {
    const struct {
        Cell to;
        int32_t x, y, angle;
    } cases[] = {
        {{4, 2}, 254, 202, 0},   {{5, 2}, 279, 217, 60},  {{5, 3}, 279, 246, 120},
        {{4, 4}, 254, 260, 180}, {{3, 3}, 229, 246, 240}, {{3, 2}, 229, 217, 300},
    };
    for (const auto& k : cases) {
        // Starts the game afresh for each case, because the previous pass leaves its own arrow
        // behind and the check for exactly one arrow would fail.
        SetUp();
        gametest::placeLetters("EE", {{4, 3}, k.to});
        gametest::clickCells({{4, 3}, k.to});
        ASSERT_EQ(navArrows.size(), 1u);
        const navArrow& a = *navArrows[0];
        EXPECT_EQ(a.x, k.x) << k.angle;
        EXPECT_EQ(a.y, k.y) << k.angle;
        EXPECT_EQ(a.angle, k.angle);
        EXPECT_EQ(a.column, k.to.first);
        EXPECT_EQ(a.row, k.to.second);
    }
}

// A Q tile reads as "QU", so the five letters fill only four cells, rows 1 to 4 of column 1. Each
// tile after the first gets an arrow, which makes three, listed in chain order.
TEST_F(ChainArrows, OneArrowPerStepButNoneIntoAQ) {
    auto cells = gametest::columnRun(1, 1, 4);
    gametest::placeLetters("QUIET", cells);
    gametest::clickCells(cells);
    ASSERT_EQ(currentWord, "QUIET");
    ASSERT_EQ(navArrows.size(), 3u);
    EXPECT_EQ(navArrows[0]->row, 2);   // from the Q into the I
    EXPECT_EQ(navArrows[2]->row, 4);
}

TEST_F(ChainArrows, FadeInStandFadeOut) {
    auto cells = gametest::columnRun(7, 1, 2);
    gametest::clickCells(cells);
    ASSERT_EQ(navArrows.size(), 1u);
    auto arrow = navArrows[0];
    gametest::runFrames(10);
    EXPECT_FLOAT_EQ(arrow->alpha, 1.0f);
    EXPECT_LT(arrow->bobPhase, 360.0f);
    // With 0 the arrow is not dropped at once but begins to fade: nine frames later it is still
    // listed, and by the eleventh it is gone.
    clearNavArrows(0);
    gametest::runFrames(9);
    ASSERT_EQ(navArrows.size(), 1u);
    EXPECT_GT(arrow->alpha, 0.0f);
    gametest::runFrames(2);
    EXPECT_TRUE(navArrows.empty());
}

TEST_F(ChainArrows, ClearingAllRemovesEvenTheFadingOnes) {
    auto cells = gametest::columnRun(2, 0, 4);
    gametest::clickCells(cells);
    clearNavArrows(0);
    gametest::runFrame();
    ASSERT_EQ(navArrows.size(), 3u);
    clearNavArrows(1);
    EXPECT_TRUE(navArrows.empty());
}

// At 1024 by 768 a design unit is 1.28 pixels. The bob moves the arrow from (279, 246) to (281,
// 248), where the shadow is drawn with half the arrow's alpha; the arrow itself comes second, so
// it covers the shadow.
TEST_F(ChainArrows, DrawnAsShadowThenArrowBobbingAlongTheirDirection) {
    gametest::startPlatform(12345, 1024, 768);
    plat::test::setDrawLog(true);
    std::vector<uint8_t> rgba(128 * 64 * 4, 255);
    arrowImages = plat::imageFromRGBA(rgba.data(), 128, 64, 64, 64, plat::DefaultFlags);
    plat::midHandle(arrowImages);
    navArrows.clear();
    auto arrow = std::make_shared<navArrow>();
    arrow->x = 279;
    arrow->y = 246;
    arrow->angle = 120;
    arrow->bobPhase = 90;   // bob 2 units right and down
    arrow->alpha = 0.8f;
    navArrows.push_back(arrow);
    plat::test::clearDrawLog();
    drawNavArrows();
    const auto& log = plat::test::drawLog();
    ASSERT_EQ(log.size(), 2u);
    const auto& shadow = log[0];
    const auto& front = log[1];
    EXPECT_EQ(shadow.frame, 1);
    EXPECT_FLOAT_EQ(shadow.x, 281 * 1.28f);
    EXPECT_FLOAT_EQ(shadow.y, 248 * 1.28f);
    EXPECT_FLOAT_EQ(shadow.alpha, 0.4f);
    EXPECT_FLOAT_EQ(shadow.rotation, 120);
    EXPECT_FLOAT_EQ(shadow.sx, 0.75f * 1.28f);
    EXPECT_EQ(front.frame, 0);
    EXPECT_FLOAT_EQ(front.x, 281 * 1.28f);
    EXPECT_FLOAT_EQ(front.y, 241 * 1.28f);   // 7 units above its shadow
    EXPECT_FLOAT_EQ(front.alpha, 0.8f);
    float sx, sy;
    plat::getScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(plat::getRotation(), 0.0f);
    arrowImages = nullptr;
    navArrows.clear();
}

}  // namespace
