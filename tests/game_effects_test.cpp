// Tile particles, floating icons, twinkles, balloons and the screen shake,
// advanced frame by frame and read back from the records and the draw log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame/app.h"
#include "frame/display.h"
#include "game/board.h"
#include "game/effects.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "platform/test_api.h"
#include "tests/support/game_fixtures.h"
#include "tests/support/headless.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/named_values.h"

namespace {

const char* const tilesName = "test\\effects-tiles.png";
const char* const lettersName = "test\\effects-letters.png";
const char* const twinkleName = "test\\effects-twinkle.png";
const char* const balloonName = "test\\effects-balloon.png";

// The sheet is cut into cells of 64 by 64, so its size must hold at least count cells: 192 by 384
// gives 3 by 6, enough for the 17 tile frames. The handle is set to the middle so that logged
// positions are the centres of what is drawn.
plat::ImageRef loadStrip(const char* name, int w, int h, int count) {
    media_fixtures::registerWhitePng(name, w, h);
    plat::ImageRef image = plat::loadImageStrip(assetPrefix + name, 64, 64, 0, count);
    plat::midHandle(image);
    return image;
}

// Matches by part of the name, since images are loaded with the asset prefix in front of it. The
// calls are copied, so a result stays usable after the draw log is cleared.
std::vector<plat::test::DrawCall> drawsOf(const char* name) {
    std::vector<plat::test::DrawCall> found;
    for (const auto& call : plat::test::drawLog()) {
        if (call.image.find(name) != std::string::npos) found.push_back(call);
    }
    return found;
}

double cosDeg(double a) { return std::cos(a * std::numbers::pi / 180); }
double sinDeg(double a) { return std::sin(a * std::numbers::pi / 180); }

class EffectsTest : public ::testing::Test {
protected:
    // The display has to be up before the strips are loaded, and the draw log is cleared last so
    // that it holds only what the test draws. The phase is play because twinkles appear in no
    // other, and the twinkle wait is put far beyond the new timer's count so that updateTwinkles
    // adds none of its own to the ones a test is counting.
    void SetUp() override {
        plat::test::Options options;
        options.drawLog = true;
        testsupport::startGameDisplay(options, 1024, 768);
        tileImages = loadStrip(tilesName, 192, 384, 17);
        letterImages = loadStrip(lettersName, 512, 496, 26);
        twinkleImage = loadStrip(twinkleName, 64, 64, 1);
        balloonImage = loadStrip(balloonName, 128, 128, 1);
        layBoard();
        clearEffectLists();
        gamePhase = GamePhase::play;
        phaseFade = 1;
        speedFactor = 1.0;
        shakeAmount = 0;
        twinkleWait = 1000;
        dropTimer = plat::createTimer(1);
        plat::setOrigin(0, 0);
        plat::test::clearDrawLog();
    }

    // The lists and images are globals that outlive the fixture. The lists go first, as floating
    // icons hold references to the tile strip.
    void TearDown() override {
        clearEffectLists();
        dropTimer.reset();
        tileImages.reset();
        letterImages.reset();
        twinkleImage.reset();
        balloonImage.reset();
    }

    // Every cell holds a tile at its own place, as after the board's fill.
    static void layBoard() {
        // Letters run from 0 to 25 and so stay within the 26 frames of the letter strip.
        gametest::layIdleBoard([](int c, int r) { return (c + r) % 26; });
    }

    // Puts an icon straight into the list without a spawn function, so nothing about it is random.
    // Speed, spin and angle keep the record's defaults until a test sets them, and the returned
    // pointer shares the record with the list, so changes made by an update can be read through
    // it.
    static std::shared_ptr<floatingIcon> addIcon(int frame, float scale, float growth, float alpha,
                                                 float alphaStep) {
        auto icon = std::make_shared<floatingIcon>();
        icon->image = tileImages;
        icon->frame = frame;
        icon->x = 300;
        icon->y = 200;
        icon->scale = scale;
        icon->growth = growth;
        icon->alpha = alpha;
        icon->alphaStep = alphaStep;
        icon->red = icon->green = icon->blue = 255;
        floatingIcons.push_back(icon);
        return icon;
    }

    // Counts the updates a list needs to run empty. The limit ends the loop for a list that never
    // empties; the count returned is then the limit, far above what the callers accept, so their
    // checks fail instead of the test hanging.
    template <typename F>
    static int framesUntilEmpty(const F& list, void (*update)(), int limit = 1000) {
        int n = 0;
        while (!list.empty() && n < limit) {
            update();
            ++n;
        }
        return n;
    }
};

// ---------- tile particles ----------

TEST_F(EffectsTest, AWordsTilesLeaveParticlesThatLastElevenFramesAtAnyFrameRate) {
    for (double sf : {1.0, 3.0}) {
        SCOPED_TRACE(sf);
        speedFactor = sf;
        // Takes the diagonal from (0, 0) to (6, 6), seven different tiles like a seven-tile word.
        for (int c = 0; c < 7; ++c) addTileParticle(board[c][c % 8]);
        ASSERT_EQ(tileParticles.size(), 7u);
        for (int i = 0; i < 10; ++i) updateTileParticles();
        EXPECT_EQ(tileParticles.size(), 7u);
        EXPECT_DOUBLE_EQ(tileParticles[0]->scale, 0.1);   // shrinks no further
        updateTileParticles();
        EXPECT_TRUE(tileParticles.empty());
    }
    // A null tile is accepted and adds no particle.
    addTileParticle(nullptr);
    EXPECT_TRUE(tileParticles.empty());
}

// The particle is drawn at the tile's home, not at the x of 500 set here, with the back at full
// size and the letter at half size. One update then takes a tenth off the alpha, 1.0 to 0.9, and a
// tenth off the letter's scale, 0.5 to 0.4.
TEST_F(EffectsTest, AParticlesFirstFrameShowsTheTileAsTheBoardDrawsIt) {
    Tile& tile = *board[3][5];
    tile.kind = tripleWordTile;
    tile.letter = qLetter;
    tile.x = 500;   // still falling: the particle stands at its home
    addTileParticle(board[3][5]);
    drawTileParticles();
    const auto backs = drawsOf(tilesName);
    const auto letters = drawsOf(lettersName);
    ASSERT_EQ(backs.size(), 1u);
    ASSERT_EQ(letters.size(), 1u);
    EXPECT_EQ(backs[0].frame, tripleWordTile);
    EXPECT_FLOAT_EQ(backs[0].sx, toScreenX(1.0f));
    EXPECT_FLOAT_EQ(backs[0].x, toScreenX(static_cast<float>(tile.homeX)));
    EXPECT_FLOAT_EQ(backs[0].y, toScreenY(static_cast<float>(tile.homeY)));
    EXPECT_EQ(letters[0].frame, qLetter);
    EXPECT_FLOAT_EQ(letters[0].sy, toScreenY(0.5f));
    EXPECT_EQ(backs[0].blend, 3);
    EXPECT_FLOAT_EQ(backs[0].alpha, 1.0f);

    updateTileParticles();
    plat::test::clearDrawLog();
    drawTileParticles();
    EXPECT_NEAR(drawsOf(tilesName)[0].alpha, 0.9f, 1e-6f);
    EXPECT_FLOAT_EQ(drawsOf(lettersName)[0].sx, toScreenX(0.4f));
}

// ---------- floating icons ----------

TEST_F(EffectsTest, DebrisFliesUpFallsUnderGravityAndFadesOut) {
    for (int i = 0; i < 20; ++i) spawnDebris(400, 300, 0.5f, 0, 200, 100, 50);
    for (const auto& icon : floatingIcons) {
        EXPECT_EQ(icon->frame, 5);
        EXPECT_LE(icon->vy, -1.0f);
        EXPECT_GE(icon->vy, -25.0f);
        EXPECT_LE(std::fabs(icon->vx), 8.0f);
        EXPECT_EQ(icon->red, 200);
    }
    // Heights are matched to icons by index, which holds only while no icon leaves the list; the
    // size check in the loop stops the test before an index could slip.
    std::vector<float> lastY;
    for (const auto& icon : floatingIcons) lastY.push_back(icon->y);
    bool fell = false;
    for (int frame = 1; frame <= 49; ++frame) {
        updateFloatingIcons();
        ASSERT_EQ(floatingIcons.size(), 20u) << frame;
        for (size_t i = 0; i < floatingIcons.size(); ++i) {
            const float dy = floatingIcons[i]->y - lastY[i];
            EXPECT_LE(floatingIcons[i]->vy, 30.0f);   // never faster than 30 a frame
            EXPECT_LE(dy, 30.0f + 1e-3f);
            if (dy > 0) fell = true;
            lastY[i] = floatingIcons[i]->y;
        }
    }
    EXPECT_TRUE(fell);
    // Growth is 0.05 a frame, so 49 frames take the scale from 0.5 to 2.95. All twenty pieces are
    // still listed then, and two more updates at most must clear them.
    EXPECT_NEAR(floatingIcons[0]->scale, 0.5f + 49 * 0.05f, 1e-3f);
    EXPECT_LE(framesUntilEmpty(floatingIcons, updateFloatingIcons), 2);
}

TEST_F(EffectsTest, ShuffleBurstsStandOnTilesTurnGrowAndFadeOverFiftyFrames) {
    spawnShuffleBursts();
    ASSERT_EQ(floatingIcons.size(), 6u);
    for (const auto& icon : floatingIcons) {
        bool onATile = false;
        for (int c = 0; c < boardColumns; ++c) {
            for (int r = 0; r < boardRows; ++r) {
                const Tile& tile = *board[c][r];
                // A burst may stand off the tile's centre, by up to 33 units on both axes, so
                // nearness is tested and not equality.
                if (std::fabs(icon->x - tile.x) <= 33 && std::fabs(icon->y - tile.y) <= 33) onATile = true;
            }
        }
        EXPECT_TRUE(onATile);
        // With channels of at most 255, this sum is reached only when all three are full, which
        // means white.
        EXPECT_EQ(icon->red + icon->green + icon->blue, 3 * 255);
        EXPECT_FLOAT_EQ(icon->scale, 1.0f);
    }
    const float x0 = floatingIcons[0]->x, y0 = floatingIcons[0]->y;
    for (int i = 0; i < 10; ++i) updateFloatingIcons();
    EXPECT_EQ(floatingIcons[0]->x, x0);
    EXPECT_EQ(floatingIcons[0]->y, y0);
    // Ten frames take the scale from 1 to 3, which is 0.2 a frame, while the position stays
    // exactly as it was.
    EXPECT_NEAR(floatingIcons[0]->scale, 3.0f, 1e-4f);
    const int rest = framesUntilEmpty(floatingIcons, updateFloatingIcons);
    // Repeated float steps may leave a tiny rest of alpha after the fiftieth frame, so one more is
    // allowed.
    EXPECT_GE(10 + rest, 50);
    EXPECT_LE(10 + rest, 51);
}

TEST_F(EffectsTest, SparksDriftUpSlowlyAndFade) {
    spawnSparkIcon(200, 326, 0.01f);
    // A copy of the record, not the pointer, so that the starting speed is still known after the
    // update. With a speed factor of 2 the icon must move by twice that speed.
    const floatingIcon icon = *floatingIcons[0];
    EXPECT_EQ(icon.frame, 11);
    EXPECT_LT(icon.vy, -0.2f + 1e-6f);
    EXPECT_GE(icon.vy, -0.5f);
    EXPECT_LE(std::fabs(icon.vx), 1.5f);
    speedFactor = 2.0;
    updateFloatingIcons();
    EXPECT_FLOAT_EQ(floatingIcons[0]->y, 326 + 2 * icon.vy);
    EXPECT_FLOAT_EQ(floatingIcons[0]->scale, 0.05f);
    EXPECT_FLOAT_EQ(floatingIcons[0]->alpha, 0.96f);
}

TEST_F(EffectsTest, SpecialTileSymbolsEndByTheirScale) {
    struct Case {
        const char* what;
        int frame;
        float scale, growth, alpha, alphaStep;
        int minFrames, maxFrames;   // to its removal; float steps may end it a frame early
        float peakAlpha;
    };
    // The first case loses 0.5 a frame from 8: after 14 updates the scale is exactly 1 and still
    // allowed, and the fifteenth takes it to 0.5 and ends it. The second gains 0.1 a frame from 1
    // and passes 10 at update 90 or 91, depending on rounding. Its alpha is used up after about 16
    // frames, so an icon with no alpha left must not be removed for that.
    const Case cases[] = {
        // An oversized copy drops onto its cell and is gone below scale 1.
        {"appearing", doubleWordTile, 8.0f, -0.5f, 0.0f, 0.1f, 15, 15, 0.8f},
        // The old kind flies off and stays, invisible, until it grows past 10.
        {"vanishing", lockTile, 1.0f, 0.1f, 0.8f, -0.05f, 90, 91, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearEffectLists();
        addIcon(c.frame, c.scale, c.growth, c.alpha, c.alphaStep);
        float peak = 0;
        int frames = 0;
        while (!floatingIcons.empty() && frames < 500) {
            // The alpha is read before the update so that the starting value counts; the vanishing
            // icon has its peak there.
            peak = std::max(peak, floatingIcons[0]->alpha);
            EXPECT_GE(floatingIcons[0]->alpha, 0.0f);
            updateFloatingIcons();
            ++frames;
        }
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_FLOAT_EQ(peak, c.peakAlpha);
    }
}

TEST_F(EffectsTest, IconMotionByFrame) {
    struct Case {
        int frame;
        bool moves;
        bool turns;
        bool scaledBySpeed;   // whether the motion is multiplied by the speed factor
    };
    const Case cases[] = {
        {bombTile, false, false, false},
        {clockTile, true, true, false},
        {5, true, true, true},
        {11, true, true, true},
    };
    speedFactor = 2.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        clearEffectLists();
        auto icon = addIcon(c.frame, 2.0f, 0.0f, 0.5f, 0.0f);
        icon->vx = 3;
        icon->spin = 10;
        icon->angle = 100;
        updateFloatingIcons();
        // At a speed factor of 2 a sideways speed of 3 gives 306 for the frames that follow it and
        // 303 for the clock, which moves by its plain speed. The turn is doubled for the clock
        // too: 100 + 2 * 10 = 120.
        EXPECT_FLOAT_EQ(icon->x, c.moves ? (c.scaledBySpeed ? 306.0f : 303.0f) : 300.0f);
        EXPECT_FLOAT_EQ(icon->angle, c.turns ? 120.0f : 100.0f);
    }
}

// Angles wrap at both ends: 350 + 20 = 370 becomes 10, and 10 - 20 = -10 becomes 350.
TEST_F(EffectsTest, IconAnglesStayWithinAFullTurn) {
    auto up = addIcon(11, 1, 0, 1, -0.01f);
    up->angle = 350;
    up->spin = 20;
    auto down = addIcon(11, 1, 0, 1, -0.01f);
    down->angle = 10;
    down->spin = -20;
    updateFloatingIcons();
    EXPECT_FLOAT_EQ(up->angle, 10.0f);
    EXPECT_FLOAT_EQ(down->angle, 350.0f);
}

TEST_F(EffectsTest, IconsDrawTurnedScaledAndTintedThenResetTheState) {
    auto icon = addIcon(5, 1.5f, 0, 0.6f, 0);
    icon->angle = 45;
    icon->red = 10;
    icon->green = 20;
    icon->blue = 30;
    drawFloatingIcons();
    const auto draws = drawsOf(tilesName);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].frame, 5);
    EXPECT_FLOAT_EQ(draws[0].rotation, 45.0f);
    EXPECT_FLOAT_EQ(draws[0].alpha, 0.6f);
    EXPECT_FLOAT_EQ(draws[0].sx, toScreenX(1.5f));
    EXPECT_EQ(draws[0].r, 10);
    EXPECT_EQ(draws[0].b, 30);
    EXPECT_FLOAT_EQ(draws[0].x, toScreenX(300));
    // Scale, alpha and rotation belong to the platform and not to the image, so values left behind
    // would distort whatever is drawn next.
    float sx = 0, sy = 0;
    plat::getScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(plat::getAlpha(), 1.0f);
    EXPECT_EQ(plat::getRotation(), 0.0f);
}

// ---------- twinkles ----------

TEST_F(EffectsTest, TwinklesAppearOnlyInPlay) {
    for (GamePhase phase : everyGamePhase) {
        SCOPED_TRACE(phase);
        clearEffectLists();
        gamePhase = phase;
        spawnTwinkle(100, 100, 0);
        spawnTwinkle(100, 565, 1);
        EXPECT_EQ(twinkles.size(), phase == GamePhase::play ? 2u : 0u);
    }
}

TEST_F(EffectsTest, TwinklesGrowToTheirSizeThenFadeAway) {
    struct Case {
        int kind;
        float fullSize;
        float startAlpha;
        int fadingFrames;
        float drift;   // per frame
    };
    // Both kinds lose 0.05 of alpha a frame once fully grown: 0.9 lasts 18 frames and 0.5 lasts
    // 10. Only kind 1 drifts sideways.
    const Case cases[] = {{0, 0.5f, 0.9f, 18, 0.0f}, {1, 0.75f, 0.5f, 10, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        clearEffectLists();
        spawnTwinkle(100, 200, c.kind);
        ASSERT_EQ(twinkles.size(), 1u);
        const twinkle start = *twinkles[0];
        EXPECT_EQ(start.state, 1);
        EXPECT_EQ(start.scale, 0.0f);
        EXPECT_FLOAT_EQ(start.alpha, c.startAlpha);
        EXPECT_GE(start.growth, 0.04f);
        EXPECT_LE(start.growth, 0.07f);
        EXPECT_GE(std::fabs(start.spin), c.kind == 0 ? 10.0f / 3 : 10.0f);
        EXPECT_LE(std::fabs(start.spin), c.kind == 0 ? 10.0f : 30.0f);
        // The growth step is random, between 0.04 and 0.07, so the frames spent growing are
        // counted here and the drift is checked against that count. Alpha must not change until
        // the full size is reached.
        int growing = 0;
        while (twinkles[0]->state == 1) {
            updateTwinkles();
            ++growing;
        }
        EXPECT_EQ(twinkles[0]->scale, c.fullSize);
        EXPECT_FLOAT_EQ(twinkles[0]->x, 100 + growing * c.drift);
        EXPECT_FLOAT_EQ(twinkles[0]->alpha, c.startAlpha);
        EXPECT_EQ(framesUntilEmpty(twinkles, updateTwinkles), c.fadingFrames);
    }
}

// The y given at the spawn, 999, plays no part in the drawing. The height comes from the phase
// fade, 565 at 1 and 625 at 0.25, and the spark runs on an ellipse 8 units wide and 32 high to
// each side. At 30 degrees it stands about 6.9 to the right of 200 and 16 below the meter's
// height.
TEST_F(EffectsTest, AMeterSparkCirclesTheMeterAndFollowsItsSlide) {
    spawnTwinkle(200, 999, 1);
    twinkles[0]->angle = 30;
    for (float fade : {1.0f, 0.25f}) {
        SCOPED_TRACE(fade);
        phaseFade = fade;
        plat::test::clearDrawLog();
        drawTwinkles();
        const auto draws = drawsOf(twinkleName);
        ASSERT_EQ(draws.size(), 1u);
        const int meterY = static_cast<int>(645 - 80 * fade);
        EXPECT_NEAR(draws[0].x, toScreenX(static_cast<float>(200 + 8 * cosDeg(30))), 1e-3);
        EXPECT_NEAR(draws[0].y, toScreenY(static_cast<float>(meterY + 32 * sinDeg(30))), 1e-3);
        EXPECT_EQ(draws[0].blend, 4);
        EXPECT_EQ(draws[0].g, 255);
        EXPECT_EQ(draws[0].b, 200);
    }
}

// A twinkle is due once the timer's count has reached the wait: at a count of 5, a wait of 6 does
// nothing and a wait of 5 makes one. The next wait is then set 3 to 9 beyond the count, so between
// 8 and 14.
TEST_F(EffectsTest, BoardTwinklesFollowTheDropTimer) {
    plat::setTicks(dropTimer, 5);
    twinkleWait = 6;
    updateTwinkles();
    EXPECT_TRUE(twinkles.empty());
    EXPECT_EQ(twinkleWait, 6);

    twinkleWait = 5;
    updateTwinkles();
    ASSERT_EQ(twinkles.size(), 1u);
    EXPECT_EQ(twinkles[0]->kind, 0);
    EXPECT_GE(twinkleWait, 8);
    EXPECT_LE(twinkleWait, 14);
    bool onATile = false;
    for (int c = 0; c < boardColumns; ++c) {
        for (int r = 0; r < boardRows; ++r) {
            const Tile& tile = *board[c][r];
            if (twinkles[0]->x == static_cast<int>(tile.x - 6) && twinkles[0]->y == static_cast<int>(tile.y - 10))
                onATile = true;
        }
    }
    EXPECT_TRUE(onATile);

    // Outside play the wait is renewed but no twinkle is made.
    clearEffectLists();
    gamePhase = GamePhase::levelComplete;
    twinkleWait = 0;
    updateTwinkles();
    EXPECT_TRUE(twinkles.empty());
    EXPECT_GE(twinkleWait, 8);
}

// ---------- balloons ----------

TEST_F(EffectsTest, BalloonsKeepTwelveDuringTheLevelCompleteScreens) {
    for (GamePhase phase : {GamePhase::levelComplete, GamePhase::roundSummary}) {
        SCOPED_TRACE(phase);
        clearEffectLists();
        gamePhase = phase;
        for (int frame = 1; frame <= 30; ++frame) {
            updateBalloons();
            // One balloon joins per update, so frame 5 has five, and from frame 12 on the number
            // holds.
            ASSERT_EQ(balloons.size(), static_cast<size_t>(std::min(frame, 12)));
        }
        for (const auto& b : balloons) {
            EXPECT_GE(b->size, 0.2f);
            EXPECT_LT(b->size, 1.0f);
            EXPECT_FLOAT_EQ(b->riseSpeed, 6 * b->size);
        }
        // The update that drops this balloon also puts a new one in its place, so the count is
        // back at twelve straight away. In the nextRound phase below, the gap stays and eleven
        // remain.
        balloons[3]->y = -200;   // gone over the top
        updateBalloons();
        EXPECT_EQ(balloons.size(), 12u);
    }
    gamePhase = GamePhase::nextRound;
    balloons[0]->y = -200;
    updateBalloons();
    EXPECT_EQ(balloons.size(), 11u);
}

// One update in levelComplete makes a single balloon, and the change to nextRound stops more from
// joining. Its alpha rises to a level between 0.75 and 0.9 and stays there until releaseBalloons
// starts the fade. It climbs less than 6 units a frame, so from 5000 it cannot reach the top
// during the test.
TEST_F(EffectsTest, BalloonsSettleOpaqueAndFadeAwayWhenReleased) {
    gamePhase = GamePhase::levelComplete;
    updateBalloons();
    gamePhase = GamePhase::nextRound;
    balloons[0]->y = 5000;   // far below, so it cannot leave over the top in this test
    for (int i = 0; i < 40; ++i) updateBalloons();
    EXPECT_GE(balloons[0]->alpha, 0.75f);
    EXPECT_LE(balloons[0]->alpha, 0.9f);
    const float settled = balloons[0]->alpha;
    updateBalloons();
    EXPECT_EQ(balloons[0]->alpha, settled);

    releaseBalloons();
    const int frames = framesUntilEmpty(balloons, updateBalloons);
    EXPECT_GE(frames, 19);
    EXPECT_LE(frames, 24);
}

TEST_F(EffectsTest, SmallBalloonsDrawBehindAndLargeOnesInFront) {
    gamePhase = GamePhase::roundSummary;
    for (int i = 0; i < 12; ++i) updateBalloons();
    // Sizes are random, so two are fixed to make sure that both groups have a member. Exactly 0.75
    // counts as large, and as balloon 0 is small, balloon 1 is the first of the large ones and
    // therefore draws[0] below.
    balloons[0]->size = 0.3f;
    balloons[1]->size = 0.75f;
    size_t small = 0;
    for (const auto& b : balloons) small += b->size < 0.75f;
    drawBalloons(0, 1);
    EXPECT_EQ(drawsOf(balloonName).size(), small);
    for (const auto& call : drawsOf(balloonName)) EXPECT_LT(call.sx, toScreenX(0.75f));
    plat::test::clearDrawLog();
    drawBalloons(1, 0);
    EXPECT_EQ(drawsOf(balloonName).size(), 12 - small);
    const auto& b = *balloons[1];
    const auto draws = drawsOf(balloonName);
    EXPECT_EQ(draws[0].r, b.red);
    EXPECT_NEAR(draws[0].rotation, cosDeg(b.swayPhase) * 10 - 5, 1e-4);
    EXPECT_EQ(plat::getRotation(), 0.0f);
}

// ---------- screen shake ----------

TEST_F(EffectsTest, ShakeAddsUpToTwentyAndDiesOutInFixedSteps) {
    struct Case {
        std::vector<int> adds;
        float amount;
        int framesToRest;
    };
    // The amount is capped at 20, so 25 starts no higher than 10 + 10, and it falls by 0.5 a
    // frame: 20 lasts 40 frames, 9 lasts 18 and 3 lasts 6. Halves are exact in a float, so it ends
    // on exactly zero.
    const Case cases[] = {{{10, 10}, 20, 40}, {{25}, 20, 40}, {{3}, 3, 6}, {{3, 3, 3}, 9, 18}};
    for (const Case& c : cases) {
        shakeAmount = 0;
        for (int a : c.adds) addShake(a);
        EXPECT_EQ(shakeAmount, c.amount);
        speedFactor = 3.0;   // the decay ignores the frame rate
        int frames = 0;
        while (shakeAmount > 0 && frames < 100) {
            updateShake();
            ++frames;
            float ox = 0, oy = 0;
            plat::getOrigin(ox, oy);
            // The limit uses the amount left after the update, cut to a whole number: from 3 the
            // first step leaves 2.5, so the origin may move by 2 units at most.
            const int limit = static_cast<int>(shakeAmount);
            EXPECT_LE(std::fabs(ox), toScreenX(static_cast<float>(limit)) + 1e-4f);
            EXPECT_LE(std::fabs(oy), toScreenY(static_cast<float>(limit)) + 1e-4f);
        }
        EXPECT_EQ(frames, c.framesToRest);
        // Started at 1 so that the zeros checked below can only have come from getOrigin.
        float ox = 1, oy = 1;
        plat::getOrigin(ox, oy);
        EXPECT_EQ(ox, 0.0f);
        EXPECT_EQ(oy, 0.0f);
    }
}

TEST_F(EffectsTest, ShakeMovesTheOriginInScreenPixels) {
    addShake(20);
    // A single frame may happen to draw an offset of zero, so it is enough that one of the ten
    // moves the origin; the amount is still 15 after the last of them.
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        updateShake();
        float ox = 0, oy = 0;
        plat::getOrigin(ox, oy);
        // Whole design units, converted at 1.28 screen pixels each.
        EXPECT_FLOAT_EQ(ox / 1.28f, std::round(ox / 1.28f));
        EXPECT_FLOAT_EQ(oy / 1.28f, std::round(oy / 1.28f));
        if (ox != 0 || oy != 0) moved = true;
    }
    EXPECT_TRUE(moved);
}

}  // namespace
