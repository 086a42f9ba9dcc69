// Floating messages rise, swell and fade, and are drawn centred with the
// heads-up font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frame/app.h"
#include "frame/display.h"
#include "frame/embedded_files.h"
#include "game/messages.h"
#include "game/session_assets.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"

namespace {

class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::test::Options options;
        options.drawLog = true;
        testsupport::startGameDisplay(options, 1024, 768);
        registerEmbeddedFiles();
        speedFactor = 1.0;
        clearFloatingMessages();
    }

    void TearDown() override {
        clearFloatingMessages();
        hudFont.reset();
    }

    // Updates until the list is empty; the number of updates it took.
    static int framesUntilGone(int limit = 1000) {
        int n = 0;
        while (!floatingMessages.empty() && n < limit) {
            updateFloatingMessages();
            ++n;
        }
        return n;
    }
};

TEST_F(MessagesTest, AMessageRisesAndSwellsForAboutASecondBeforeItFades) {
    addFloatingMessage("+300", 200, 400, 2, 255, 255, 255);
    const floatingMessage& m = *floatingMessages[0];
    EXPECT_FLOAT_EQ(m.scale, 0.25f);
    EXPECT_EQ(m.state, 0);
    int rising = 0;
    while (m.state == 0) {
        updateFloatingMessages();
        ++rising;
        EXPECT_FLOAT_EQ(m.alpha, 2.0f);   // no fading while rising
    }
    EXPECT_GE(rising, 30);
    EXPECT_LE(rising, 31);
    EXPECT_GE(m.scale, 0.4f);
    EXPECT_FLOAT_EQ(m.y, 400.0f - rising);
    updateFloatingMessages();
    EXPECT_NEAR(m.alpha, 1.96f, 1e-5f);
    EXPECT_FLOAT_EQ(m.y, 400.0f - rising - 1);   // it keeps rising and growing while it fades
    EXPECT_GT(m.scale, 0.4f);
}

TEST_F(MessagesTest, TheStartAlphaDecidesHowLongAMessageLasts) {
    struct Case {
        float alpha;
        int fadingFrames;   // after the rise
    };
    const Case cases[] = {
        {1, 25},    // transparent as soon as the fade begins, gone 25 frames later
        {2, 50},    // opaque for about 25 more frames, then gone over 25
        {3, 75},
        {0, 1},     // invisible from the start: removed on its first fading frame
        {-1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        clearFloatingMessages();
        addFloatingMessage("TIME -6", 300, 300, c.alpha, 255, 50, 50);
        int rising = 0;
        while (floatingMessages[0]->state == 0) {
            updateFloatingMessages();
            ++rising;
        }
        const int fading = framesUntilGone();
        EXPECT_GE(fading, c.fadingFrames);
        EXPECT_LE(fading, c.fadingFrames + 1);
    }
}

TEST_F(MessagesTest, AHigherSpeedFactorShortensTheLifeInProportion) {
    addFloatingMessage("+1,000", 200, 400, 2, 255, 255, 255);
    const int atOne = framesUntilGone();
    speedFactor = 2.0;
    addFloatingMessage("+1,000", 200, 400, 2, 255, 255, 255);
    const int atTwo = framesUntilGone();
    EXPECT_NEAR(atTwo, atOne / 2.0, 1.5);
}

TEST_F(MessagesTest, MessagesAtOnePointRiseInParallel) {
    addFloatingMessage("+450", 300, 275, 2, 255, 255, 255);
    addFloatingMessage("BONUS 1,500pts", 300, 325, 3, 255, 255, 0);
    for (int i = 0; i < 60; ++i) updateFloatingMessages();
    ASSERT_EQ(floatingMessages.size(), 2u);
    EXPECT_FLOAT_EQ(floatingMessages[1]->y - floatingMessages[0]->y, 50.0f);
    EXPECT_EQ(floatingMessages[0]->scale, floatingMessages[1]->scale);
    framesUntilGone();
    EXPECT_TRUE(floatingMessages.empty());
}

TEST_F(MessagesTest, DrawnCentredInTheHudFontInItsColourAndScale) {
    hudFont = std::make_shared<BitmapFont>();
    hudFont->load("fonts\\buzzhud", "png");
    hudFont->spacing = 0.75f;
    addFloatingMessage("+300", 400, 300, 3, 255, 255, 0);
    plat::test::clearDrawLog();
    drawFloatingMessages();
    const auto& log = plat::test::drawLog();
    ASSERT_FALSE(log.empty());
    float left = 1e9f, right = -1e9f;
    for (const auto& call : log) {
        EXPECT_EQ(call.r, 255);
        EXPECT_EQ(call.g, 255);
        EXPECT_EQ(call.b, 0);
        EXPECT_GE(call.alpha, 1.0f);   // drawn opaque while the start alpha is above 1
        EXPECT_FLOAT_EQ(call.sx, toScreenX(0.25f));
        EXPECT_FLOAT_EQ(call.sy, toScreenY(0.25f));
        EXPECT_FLOAT_EQ(call.y, static_cast<float>(static_cast<int>(toScreenY(300))));
        left = std::min(left, call.x);
        right = std::max(right, call.x);
    }
    // The run of glyphs starts half the text's drawn width left of the centre.
    const float width = hudFont->textWidth("+300") * toScreenX(0.25f);
    EXPECT_NEAR(left, toScreenX(400) - width / 2, 1.0f);
    EXPECT_LT(right, toScreenX(400) + width / 2);

    hudFont.reset();   // no font: nothing to draw, and no crash
    plat::test::clearDrawLog();
    drawFloatingMessages();
    EXPECT_TRUE(plat::test::drawLog().empty());
}

}  // namespace
