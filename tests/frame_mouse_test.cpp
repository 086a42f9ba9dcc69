// Mouse-button edges frame by frame, and the pointer's fade and drawing.
#include <gtest/gtest.h>

#include <vector>

#include "frame/app.h"
#include "frame/display.h"
#include "frame/mouse.h"
#include "frontend/player_data.h"
#include "game/session_state.h"
#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/frame_support.h"
#include "tests/support/headless.h"
#include "tests/support/named_values.h"

namespace {

// Checks how tMouse turns button states into hits, ready flags and press times, and how the
// pointer fades and is drawn. The button tests inject states into a headless platform, pump the
// events and then call update(), in that order, because an injected state takes effect at the
// pump. The drawing tests call updatePointerFade() or drawMousePointer() and read the image calls
// back from the platform's draw log. Phase, pause, speed factor and player are globals, so SetUp()
// gives them known values before a test runs.
class MouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto options = frametest::headlessOptions();
        options.drawLog = true;
        testsupport::startHeadless(options, 1024, 768);
        computeScreenScale();
        mouse = std::make_shared<tMouse>();
        currentPlayer.reset();
        gamePhase = GamePhase::noGame;
        pauseState = PauseState::running;
        speedFactor = 1.0;
        // pointerAlpha is not set here, so a test that depends on the fade has to set it first.
        systemPointerShown = 0;
        std::vector<uint8_t> pixels(128 * 64 * 4, 255);
        // Cells of 64 by 64 cut the 128 by 64 sheet into two images: frame 0 is the normal
        // pointer, frame 1 the marker.
        pointerImage = plat::imageFromRGBA(pixels.data(), 128, 64, 64, 64, plat::DefaultFlags);
    }

    void TearDown() override {
        currentPlayer.reset();
        gamePhase = GamePhase::noGame;
    }

    // One frame: the buttons as given reach the platform at the pump, then the update.
    void frame(bool left, bool right) {
        // The state is injected again even when it has not changed, so a held button arrives as
        // "down" frame after frame and must not count as a new press.
        plat::test::injectButton(1, left);
        plat::test::injectButton(2, right);
        // The clock moves before the update, so a press in this frame is stamped with the time
        // millisecs() still gives after frame() returns.
        plat::test::advanceClock(33);
        plat::pumpEvents();
        mouse->update();
    }

    std::vector<plat::test::DrawCall> pointerDraws() {
        std::vector<plat::test::DrawCall> draws;
        for (const auto& call : plat::test::drawLog()) {
            // The calls are copied, so the result stays usable after clearDrawLog().
            if (call.kind == plat::test::DrawKind::Image) draws.push_back(call);
        }
        return draws;
    }
};

TEST_F(MouseTest, HeldPressHitsOnceAndKeepsItsTime) {
    int32_t pressClock = 0;
    for (int f = 1; f <= 60; ++f) {
        frame(true, false);
        // The press time must stay at this value while the clock runs on: in frame 60 it is 59 *
        // 33 = 1947 ms old.
        if (f == 1) pressClock = plat::millisecs();
        ASSERT_EQ(mouse->leftHit, f == 1 ? 1 : 0) << "frame " << f;
        ASSERT_EQ(mouse->leftReady, 0) << "frame " << f;
        ASSERT_EQ(mouse->leftPressTime, pressClock) << "frame " << f;
        ASSERT_EQ(mouse->rightReady, 1);
    }
    // A press time of 0 stands for "not pressed", as the check after the release shows, so the
    // start clock must not make a real press look like none.
    EXPECT_NE(pressClock, 0);
    frame(false, false);
    EXPECT_EQ(mouse->leftHit, 0);
    EXPECT_EQ(mouse->leftReady, 1);
    EXPECT_EQ(mouse->leftPressTime, 0);
    frame(true, false);
    EXPECT_EQ(mouse->leftHit, 1) << "a new press after the release";
}

TEST_F(MouseTest, ButtonSequences) {
    // One frame's input, then the flags expected after it. Hit is 1 in the frame of the press
    // alone; ready is 0 in that frame and for as long as the button stays down.
    struct Step {
        bool left, right;
        int leftHit, leftReady, rightHit, rightReady;
    };
    const struct {
        const char* label;
        std::vector<Step> steps;
    } cases[] = {
        {"both in one frame", {{true, true, 1, 0, 1, 0}, {true, true, 0, 0, 0, 0}, {false, false, 0, 1, 0, 1}}},
        {"right held while left clicks",
         {{false, true, 0, 1, 1, 0}, {true, true, 1, 0, 0, 0}, {false, true, 0, 1, 0, 0}, {true, true, 1, 0, 0, 0}}},
        {"release and press again", {{true, false, 1, 0, 0, 1}, {false, false, 0, 1, 0, 1}, {true, false, 1, 0, 0, 1}}},
    };
    for (const auto& c : cases) {
        mouse = std::make_shared<tMouse>();
        // The platform keeps button states between cases, and the second case ends with both
        // buttons down. This frame releases them, so the first step of the next case is a real
        // press.
        frame(false, false);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            frame(s.left, s.right);
            SCOPED_TRACE(std::string(c.label) + ", frame " + std::to_string(i + 1));
            EXPECT_EQ(mouse->leftHit, s.leftHit);
            EXPECT_EQ(mouse->leftReady, s.leftReady);
            EXPECT_EQ(mouse->rightHit, s.rightHit);
            EXPECT_EQ(mouse->rightReady, s.rightReady);
        }
    }
}

TEST_F(MouseTest, BothButtonsInOneFrameShareTheirPressTime) {
    frame(true, true);
    EXPECT_EQ(mouse->leftPressTime, mouse->rightPressTime);
    EXPECT_EQ(mouse->leftPressTime, plat::millisecs());
}

// A click whose press and release both come before the next frame (a
// touchpad tap) is one hit, then the button is ready again.
TEST_F(MouseTest, ClickShorterThanAFrameIsOneHit) {
    for (int button : {1, 2}) {
        SCOPED_TRACE(button == 1 ? "left" : "right");
        mouse = std::make_shared<tMouse>();
        frame(false, false);
        // frame() can inject just one state per button, so the press and release are queued by
        // hand ahead of a single pump. Looking at the final state alone would miss the click.
        plat::test::injectButton(button, true);
        plat::test::injectButton(button, false);
        plat::test::advanceClock(33);
        plat::pumpEvents();
        mouse->update();
        const int32_t clock = plat::millisecs();
        const int hit = button == 1 ? mouse->leftHit : mouse->rightHit;
        const int ready = button == 1 ? mouse->leftReady : mouse->rightReady;
        const int32_t pressTime = button == 1 ? mouse->leftPressTime : mouse->rightPressTime;
        EXPECT_EQ(hit, 1);
        // The button is already up, yet it reads as not ready in the frame of the hit, just like a
        // longer press. Ready returns one frame later.
        EXPECT_EQ(ready, 0);
        EXPECT_EQ(pressTime, clock);
        // The other button must not be touched by the click.
        EXPECT_EQ(button == 1 ? mouse->rightReady : mouse->leftReady, 1);
        frame(false, false);
        EXPECT_EQ(mouse->leftHit + mouse->rightHit, 0);
        EXPECT_EQ(mouse->leftReady, 1);
        EXPECT_EQ(mouse->rightReady, 1);
        EXPECT_EQ(mouse->leftPressTime + mouse->rightPressTime, 0);
    }
}

// Marking: a quick left click while the right button is held is a left hit
// with the right button still held.
TEST_F(MouseTest, QuickLeftClickWhileTheRightButtonIsHeld) {
    frame(false, true);
    plat::test::injectButton(1, true);
    plat::test::injectButton(1, false);
    // The right button gets no new event here, so its hold has to carry over from the frame
    // before, without a second hit.
    plat::pumpEvents();
    mouse->update();
    EXPECT_EQ(mouse->leftHit, 1);
    EXPECT_EQ(mouse->rightReady, 0);
    EXPECT_EQ(mouse->rightHit, 0);
    frame(false, true);
    EXPECT_EQ(mouse->leftReady, 1);
    EXPECT_EQ(mouse->rightReady, 0);
}

TEST_F(MouseTest, FlushEndsAHoldUntilTheButtonIsPressedAgain) {
    frame(true, false);
    frame(true, false);
    // The button was never released: the flush alone makes the next update see it as up, with no
    // pump in between.
    plat::flushMouse();
    mouse->update();
    EXPECT_EQ(mouse->leftReady, 1);
    EXPECT_EQ(mouse->leftPressTime, 0);
    EXPECT_EQ(mouse->leftHit, 0);
    frame(false, false);
    frame(true, false);
    EXPECT_EQ(mouse->leftHit, 1);
}

// Right button held in play from alpha 1.5 at speed factor 1: the marker
// pointer first shows in the 5th frame, and from the 15th it shows alone.
TEST_F(MouseTest, MarkerPointerCrossFade) {
    gamePhase = GamePhase::play;
    pointerAlpha = 1.5f;
    frame(false, true);
    for (int f = 1; f <= 16; ++f) {
        // The frame before the loop, which holds the press, counts as frame 1.
        if (f > 1) frame(false, true);
        // Clearing the log here leaves only this frame's draws to be checked.
        plat::test::clearDrawLog();
        updatePointerFade();
        drawMousePointer(0);
        const auto draws = pointerDraws();
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(pointerTargetAlpha, 0.0f);
        bool normal = false, marker = false;
        for (const auto& d : draws) {
            if (d.frame == 0) {
                normal = true;
                // The alpha is logged as it was set, even above 1: in frame 1 it is 1.5 - 0.1 =
                // 1.4.
                EXPECT_EQ(d.alpha, pointerAlpha);
            }
            if (d.frame == 1) {
                marker = true;
                EXPECT_EQ(d.alpha, 1.0f - pointerAlpha);
                // Five steps of 0.1 take 1.5 to 1.0, but float rounding ends a hair below it. The
                // marker's alpha, 1 - pointerAlpha, is then tiny but positive, so it is already
                // drawn.
                if (f == 5) {
                    EXPECT_LT(d.alpha, 1e-6f) << "just above 0";
                }
                EXPECT_GT(d.alpha, 0.0f);
            }
        }
        EXPECT_EQ(marker, f >= 5);
        EXPECT_EQ(normal, f < 15);
        // Fifteen steps cover the whole 1.5. The value must be exactly 0 here, since a rounding
        // residue would keep the normal pointer on screen.
        if (f >= 15) {
            EXPECT_EQ(pointerAlpha, 0.0f);
        }
    }
}

TEST_F(MouseTest, FadeTargetNeedsPlayRunningAndTheRightButton) {
    const struct {
        GamePhase phase;
        PauseState pause;
        bool right;
        float target;
    } cases[] = {
        {GamePhase::play, PauseState::running, true, 0.0f},
        {GamePhase::play, PauseState::running, false, 1.5f},
        {GamePhase::play, PauseState::paused, true, 1.5f},
        {GamePhase::play, PauseState::held, true, 1.5f},
        {GamePhase::noGame, PauseState::running, true, 1.5f},
        {GamePhase::gameOver, PauseState::running, true, 1.5f},
    };
    for (const auto& c : cases) {
        gamePhase = c.phase;
        pauseState = c.pause;
        mouse = std::make_shared<tMouse>();
        frame(false, c.right);
        // Half way between the two targets, 0 and 1.5, a single step shows the direction: 0.65
        // towards 0 or 0.85 towards 1.5.
        pointerAlpha = 0.75f;
        updatePointerFade();
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " pause " << c.pause);
        EXPECT_EQ(pointerTargetAlpha, c.target);
        EXPECT_EQ(pointerAlpha, c.target == 0.0f ? 0.75f - 0.1f : 0.75f + 0.1f);
    }
}

TEST_F(MouseTest, FadeStepScalesWithTheSpeedFactor) {
    gamePhase = GamePhase::play;
    frame(false, true);
    // The step is 0.1 * 7.5 = 0.75, so two updates cover the full 1.5 and the third must stay at
    // the target instead of passing it.
    speedFactor = 7.5;
    pointerAlpha = 1.5f;
    updatePointerFade();
    EXPECT_EQ(pointerAlpha, 1.5f - 0.75f);
    updatePointerFade();
    updatePointerFade();
    EXPECT_EQ(pointerAlpha, 0.0f) << "stops at the target";
    frame(false, false);
    for (int i = 0; i < 3; ++i) updatePointerFade();
    EXPECT_EQ(pointerAlpha, 1.5f);
}

TEST_F(MouseTest, PointerSizes) {
    plat::test::injectMouseMove(300, 200);
    plat::pumpEvents();
    const struct {
        bool player;
        int size;
        float scale;   // 0: nothing drawn, the system pointer shown
    } cases[] = {
        {false, 0, 0.64f},   // no player: normal size
        {true, 1, 0.64f},
        {true, 2, 1.28f},
        {true, 0, 0.0f},
        {true, 1, 0.64f},    // back on: the system pointer hides again
        {true, 7, 0.0f},
    };
    for (const auto& c : cases) {
        if (c.player) {
            currentPlayer = std::make_shared<playerData>();
            currentPlayer->pointerSize = c.size;
        } else {
            currentPlayer.reset();
        }
        plat::test::clearDrawLog();
        // A leftover alpha must not leak into the pointer: it is drawn at 1.0, and 1.0 is also
        // what remains set afterwards.
        plat::setAlpha(0.3f);
        drawMousePointer(1);
        const auto draws = pointerDraws();
        SCOPED_TRACE("size " + std::to_string(c.size));
        // Sizes other than 1 and 2, here 0 and 7, draw nothing and bring up the system pointer.
        // With no draws in the log, the checks below would have no element to read.
        if (c.scale == 0) {
            EXPECT_TRUE(draws.empty());
            EXPECT_EQ(systemPointerShown, 1);
            continue;
        }
        EXPECT_EQ(systemPointerShown, 0);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].frame, 0);
        EXPECT_EQ(draws[0].x, 300.0f);
        EXPECT_EQ(draws[0].y, 200.0f);
        EXPECT_EQ(draws[0].sx, c.scale);
        EXPECT_EQ(draws[0].sy, c.scale);
        EXPECT_EQ(draws[0].alpha, 1.0f);
        EXPECT_EQ(draws[0].blend, 3);
        EXPECT_EQ(plat::getAlpha(), 1.0f);
    }
}

TEST_F(MouseTest, FrontEndPointerIsOpaqueWhateverTheFade) {
    // With argument 0 a fade of 0 hides the normal pointer; with argument 1 it must still be drawn
    // at full alpha.
    for (float alpha : {0.0f, 0.4f, 1.5f}) {
        pointerAlpha = alpha;
        plat::test::clearDrawLog();
        drawMousePointer(1);
        const auto draws = pointerDraws();
        ASSERT_EQ(draws.size(), 1u) << alpha;
        EXPECT_EQ(draws[0].frame, 0);
        EXPECT_EQ(draws[0].alpha, 1.0f);
    }
}

}  // namespace
