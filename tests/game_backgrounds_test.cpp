// The session background: chosen by level, faded in over black, then drawn
// solid; it zooms with the phase fade and fades out on leaving.
#include <gtest/gtest.h>

#include "frame/app.h"
#include "frame/display.h"
#include "game/backgrounds.h"
#include "game/score.h"
#include "game/session_state.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"
#include "tests/support/session_fixture.h"

namespace {

// A frame of the session: the update block, then the draw block's first step.
void sessionFrame() {
    // The update runs before the draw, so the first frame already shows one fade step; present
    // then closes the frame, and the calls made before it share one present index.
    updateBackgrounds();
    plat::setColor(255, 255, 255);
    drawBackgrounds();
    plat::present();
}

// A call's index is the number of presents before it: the frame drawn while presentCount() is n
// has index n.
std::vector<plat::test::DrawCall> callsOfFrame(int presentIndex) {
    std::vector<plat::test::DrawCall> calls;
    for (const auto& call : plat::test::drawLog()) {
        if (call.presentIndex == presentIndex) calls.push_back(call);
    }
    return calls;
}

class BackgroundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::test::Options options;
        options.drawLog = true;
        // The draw log has to be requested in the options before the display starts. 1024 x 768
        // makes one design unit 1.28 pixels, so design centre 400, 300 lands at 512, 384.
        testsupport::startGameDisplay(options, 1024, 768);
        registerEmbeddedFiles();
        score = std::make_shared<tScore>();
        score->level = 1;
        gamePhase = GamePhase::opening;
        phaseFade = 0;
        speedFactor = 1.0;
        // The list is a global shared by the tests, so it is emptied here as well as in TearDown.
        clearBackgrounds();
        plat::test::clearDrawLog();
    }

    void TearDown() override {
        clearBackgrounds();
        score.reset();
    }
};

TEST_F(BackgroundsTest, PictureNumberByLevel) {
    // Six levels share a picture and eight pictures repeat: level 43 gives 42 / 6 % 8 + 1 = 8, and
    // level 49 wraps to 8 % 8 + 1 = 1. Level 0 still maps to picture 1, and the level of 2^40,
    // which gives picture 3, would break if the number were narrowed to 32 bits.
    const std::pair<int64_t, int64_t> cases[] = {
        {1, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}, {43, 8}, {48, 8}, {49, 1}, {55, 2}, {0, 1},
        {int64_t{1} << 40, ((int64_t{1} << 40) - 1) / 6 % 8 + 1},
    };
    for (const auto& [level, number] : cases) EXPECT_EQ(backgroundNumber(level), number) << level;
}

TEST_F(BackgroundsTest, FirstLevelsPictureIsTheShippedOneLoadedCentredAndTransparent) {
    addBackground();
    ASSERT_EQ(backgrounds.size(), 1u);
    const tBackground& background = *backgrounds[0];
    EXPECT_EQ(background.alpha, 0.0f);
    EXPECT_NE(plat::imageName(background.image).find("graphics\\bkg1.jpg"), std::string::npos);
    // 512 x 512, so the zoom factors make it cover the design space exactly.
    EXPECT_EQ(plat::cellWidth(background.image), 512);
    EXPECT_EQ(plat::cellHeight(background.image), 512);
    float hx = 0, hy = 0;
    plat::getHandle(background.image, hx, hy);
    EXPECT_EQ(hx, 256.0f);
    EXPECT_EQ(hy, 256.0f);
}

TEST_F(BackgroundsTest, APictureThatIsNotThereIsNeverDrawn) {
    score->level = 7;   // "graphics\bkg2.jpg" is not among the files
    addBackground();
    EXPECT_TRUE(backgrounds.empty());
    // With an empty list the draw must not even clear the screen, so the log stays completely
    // empty.
    sessionFrame();
    EXPECT_TRUE(plat::test::drawLog().empty());
}

// Alpha starts at 0 and gains 0.01 per frame. Frame 100 still takes the fading path, a clear plus
// an alpha-blended picture, although its alpha is 1 within the tolerance; frame 101 is the first
// with a single solid call.
TEST_F(BackgroundsTest, FadesInOverBlackForAHundredFramesThenDrawsSolidWithoutClearing) {
    addBackground();
    const int first = plat::test::presentCount();
    for (int frame = 1; frame <= 110; ++frame) {
        sessionFrame();
        const auto calls = callsOfFrame(first + frame - 1);
        ASSERT_FALSE(calls.empty());
        const bool fading = frame <= 100;
        SCOPED_TRACE(frame);
        if (fading) {
            ASSERT_EQ(calls.size(), 2u);
            EXPECT_EQ(calls[0].kind, plat::test::DrawKind::Cls);
            EXPECT_EQ(calls[1].blend, 3);
            EXPECT_NEAR(calls[1].alpha, 0.01f * frame, 1e-4f);
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].kind, plat::test::DrawKind::Image);
            EXPECT_EQ(calls[0].blend, 2);
            EXPECT_EQ(calls[0].alpha, 1.0f);
        }
    }
}

// The picture is larger than the design space by 102.4 units on both axes at fade 0 and shrinks
// linearly to fit it: at fade 0.5 the width is 800 + 51.2 = 851.2.
TEST_F(BackgroundsTest, ZoomsWithThePhaseFadeAroundTheDisplayCentre) {
    struct Case {
        float fade;
        float widthInDesignUnits;
        float heightInDesignUnits;
    };
    const Case cases[] = {{0.0f, 902.4f, 702.4f}, {0.5f, 851.2f, 651.2f}, {1.0f, 800.0f, 600.0f}};
    addBackground();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fade);
        phaseFade = c.fade;
        plat::test::clearDrawLog();
        drawBackgrounds();
        // No update runs here, so alpha is still 0 and the draw also logs a clear; the picture is
        // the last call.
        const auto& calls = plat::test::drawLog();
        const auto& picture = calls.back();
        EXPECT_NEAR(512 * picture.sx, toScreenX(c.widthInDesignUnits), 1e-2);
        EXPECT_NEAR(512 * picture.sy, toScreenY(c.heightInDesignUnits), 1e-2);
        EXPECT_EQ(picture.x, 512.0f);
        EXPECT_EQ(picture.y, 384.0f);
    }
}

TEST_F(BackgroundsTest, TheShakeOriginMovesThePicture) {
    addBackground();
    plat::setOrigin(6.4f, -3.84f);
    drawBackgrounds();
    const auto& picture = plat::test::drawLog().back();
    EXPECT_FLOAT_EQ(picture.ox, 6.4f);
    EXPECT_FLOAT_EQ(picture.oy, -3.84f);
    // The origin is platform state that outlives the draw, so it is put back to zero.
    plat::setOrigin(0, 0);
}

TEST_F(BackgroundsTest, LeavingTheSessionFadesItOut) {
    addBackground();
    speedFactor = 4.0;
    // At speed factor 4 a step is 0.04, so 25 updates reach full alpha and the other five check
    // that it stops at exactly 1.
    for (int i = 0; i < 30; ++i) updateBackgrounds();
    EXPECT_EQ(backgrounds[0]->alpha, 1.0f);
    gamePhase = GamePhase::leaving;
    // A step is now 0.3: 1 falls to 0.7, then 0.4, 0.1 and finally 0, where it must stop instead
    // of going negative. The entry stays in the list after it has faded out.
    speedFactor = 30.0;
    updateBackgrounds();
    EXPECT_NEAR(backgrounds[0]->alpha, 0.7f, 1e-5f);
    for (int i = 0; i < 5; ++i) updateBackgrounds();
    EXPECT_EQ(backgrounds[0]->alpha, 0.0f);
}

}  // namespace

// ---------- in a real session ----------

namespace {

TEST_F(SessionTest, TheSessionsBackgroundFadesInOverBlackThenReplacesTheClear) {
    struct Seen {
        bool clearedFirst = false;
        int blend = 0;
        float alpha = 0;
    };
    // The one default entry stands for frame 0, which is not recorded, so a frame number can be
    // used directly as an index.
    std::vector<Seen> frames(1);
    plat::test::setDrawLog(true);
    play(
        [&](int frame) {
            if (frame == 0) return;
            Seen seen;
            const auto& log = plat::test::drawLog();
            // The callback runs after the frame was presented, so the frame just finished has the
            // index one below the count.
            const int index = plat::test::presentCount() - 1;
            bool first = true;
            for (const auto& call : log) {
                if (call.presentIndex != index) continue;
                if (first) seen.clearedFirst = call.kind == plat::test::DrawKind::Cls;
                first = false;
                // Blend 0 means that no picture has been seen yet, so the values come from the
                // first draw of the picture in this frame.
                if (call.image.find("graphics\\bkg1.jpg") != std::string::npos && seen.blend == 0) {
                    seen.blend = call.blend;
                    seen.alpha = call.alpha;
                }
            }
            frames.push_back(seen);
            plat::test::clearDrawLog();
        },
        110);
    ASSERT_EQ(frames.size(), 111u);
    for (int frame = 1; frame <= 110; ++frame) {
        SCOPED_TRACE(frame);
        const Seen& seen = frames[static_cast<size_t>(frame)];
        if (frame <= 100) {
            EXPECT_TRUE(seen.clearedFirst);
            EXPECT_EQ(seen.blend, 3);
            EXPECT_NEAR(seen.alpha, 0.01f * frame, 1e-4f);
        } else {
            EXPECT_FALSE(seen.clearedFirst);
            EXPECT_EQ(seen.blend, 2);
        }
    }
    plat::test::setDrawLog(false);
}

}  // namespace
