// The heads-up display: the side panel, hive and Honey Meter sliding with the
// phase fade, the meter's fill and tick, and the framed pane.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/app.h"
#include "frame/display.h"
#include "game/buzzword_task.h"
#include "game/hud.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "game/word_building.h"
#include "tests/support/draw_fixture.h"

namespace {

using drawtest::Call;
using plat::test::DrawKind;

class HudTest : public ::testing::Test {
protected:
    void SetUp() override { drawtest::startDrawing(1024, 768); }
    void TearDown() override { plat::setScale(1, 1); }
    static float sx(float x) { return toScreenX(x); }
    static float sy(float y) { return toScreenY(y); }
};

// ---------- drawPane ----------

TEST_F(HudTest, PanePiecesTileTheRectangleClockwiseInScreenPixels) {
    drawPane(10, 526, 780, 64, 0.4f, -1, 0, 0);
    const auto calls = plat::test::drawLog();
    ASSERT_EQ(calls.size(), 6u);
    struct Piece {
        int cell;
        float x, y, w, h;
    };
    // Design units; c = 32.
    const Piece pieces[] = {
        {0, 10, 526, 32, 32},  {1, 42, 526, 716, 32},  {2, 758, 526, 32, 32}, {3, 758, 558, 32, 0},
        {4, 758, 558, 32, 32}, {5, 42, 558, 716, 32},  {6, 10, 558, 32, 32},  {7, 10, 558, 32, 0},
    };
    size_t i = 0;
    for (const auto& piece : pieces) {
        if (piece.h == 0) continue;   // the side edges of a 64-high pane have no height
        ASSERT_LT(i, calls.size());
        const Call& call = calls[i++];
        EXPECT_EQ(call.kind, DrawKind::Stretched) << piece.cell;
        EXPECT_EQ(call.frame, piece.cell);
        EXPECT_FLOAT_EQ(call.x, sx(piece.x)) << piece.cell;
        EXPECT_FLOAT_EQ(call.y, sy(piece.y)) << piece.cell;
        EXPECT_FLOAT_EQ(call.w, piece.w) << piece.cell;
        EXPECT_FLOAT_EQ(call.h, piece.h) << piece.cell;
        EXPECT_FLOAT_EQ(call.sx, sx(1));
        EXPECT_FLOAT_EQ(call.sy, sy(1));
        EXPECT_FLOAT_EQ(call.alpha, 0.4f);
        EXPECT_EQ(call.r + call.g + call.b, 3 * 255);
    }
    // A 64-high pane has no inside: six pieces, no rectangle, alpha back to 1.
    EXPECT_EQ(i, 6u);
    EXPECT_FLOAT_EQ(plat::getAlpha(), 1.0f);
}

TEST_F(HudTest, PaneInsideIsFilledInTheTint) {
    drawPane(32, 32, 736, 536, 0.8f, 0, 0, 0);
    const auto& calls = plat::test::drawLog();
    ASSERT_EQ(calls.size(), 9u);
    const Call& inside = calls.back();
    EXPECT_EQ(inside.kind, DrawKind::Rect);
    EXPECT_FLOAT_EQ(inside.x, sx(64));
    EXPECT_FLOAT_EQ(inside.y, sy(64));
    EXPECT_FLOAT_EQ(inside.w, 672);
    EXPECT_FLOAT_EQ(inside.h, 472);
    for (const auto& call : calls) {
        EXPECT_EQ(call.r + call.g + call.b, 0);
        EXPECT_FLOAT_EQ(call.alpha, 0.8f);
        EXPECT_EQ(call.blend, 3);
    }
}

// A pane smaller than its frame keeps its corners and draws no negative pieces.
TEST_F(HudTest, PaneSmallerThanItsFrameDrawsOnlyCorners) {
    drawPane(250, 300, 40, 20, 0.0f, -1, 0, 0);
    for (const auto& call : plat::test::drawLog()) {
        EXPECT_NE(call.kind, DrawKind::Rect);
        EXPECT_GT(call.w, 0);
        EXPECT_GT(call.h, 0);
        EXPECT_TRUE(call.frame % 2 == 0) << call.frame;   // corners are the even cells
    }
}

// Read back from the frame: the pane covers its rectangle in one even colour,
// with no seam between the pieces and the filled inside.
TEST(HudPanePixels, RedPaneIsEvenAcrossPiecesAndInside) {
    drawtest::startDrawing(800, 600);
    plat::cls();
    drawPane(100, 200, 600, 200, 1.0f, 255, 0, 0);
    const auto frame = plat::test::backBuffer();
    const uint32_t inside = frame.pixel(400, 300);
    EXPECT_EQ(inside >> 8, 0xFF0000u);
    for (int x = 120; x <= 680; ++x) EXPECT_EQ(frame.pixel(x, 300), inside) << "x " << x;
    for (int y = 220; y <= 380; ++y) EXPECT_EQ(frame.pixel(400, y), inside) << "y " << y;
    EXPECT_EQ(frame.pixel(95, 300) >> 8, 0u);
    EXPECT_EQ(frame.pixel(400, 405) >> 8, 0u);
}

}  // namespace
