// The loading screen frame by frame in virtual time, read back from the
// draw log at 1024 x 768.
#include <gtest/gtest.h>

#include <vector>

#include "frame/app.h"
#include "frame/display.h"
#include "frame/loader.h"
#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/frame_support.h"
#include "tests/support/headless.h"

namespace {

using plat::test::DrawCall;
using plat::test::DrawKind;

// The loader's state at one presented frame, with the virtual clock in milliseconds. The present
// callback adds one record per frame while setProgress is running, so a test can check the whole
// animation after the call returns.
struct Shown {
    int32_t percent;
    float alpha;
    int32_t clock;
};

const char* const loaderDescriptor =
    "[global]\r\nwidth=256\r\nheight=256\r\n[text]\r\nblocksize=57\r\n"
    "[charset]\r\nL=0,0,33\r\no=36,0,33\r\na=72,0,33\r\nd=108,0,33\r\ni=144,0,15\r\n"
    "n=162,0,33\r\ng=198,0,33\r\n.=0,57,17\r\n";

// Images the tests can always use: the program's own when they are there,
// else stand-ins of the same sizes under the same names.
void registerLoaderFiles() {
    // Static, because registerEmbedded gets only a pointer and a size while the contents have to
    // outlive this call.
    static std::vector<std::string> blocks;
    registerEmbeddedFiles();
    const std::string folder = frametest::makeTempFolder("loader");
    frametest::writeAtlasPng(folder + "bee.png", 128, 128);
    frametest::writeAtlasPng(folder + "bar.png", 384, 64);
    frametest::writeAtlasPng(folder + "font.png", 256, 256);
    frametest::writeFile(folder + "font.ini", loaderDescriptor);
    const std::pair<const char*, std::string> files[] = {
        {"graphics\\beeloader.png", "bee.png"},
        {"graphics\\progbar.png", "bar.png"},
        {"fonts\\loader.png", "font.png"},
        {"fonts\\loader.ini", "font.ini"},
    };
    for (const auto& [name, file] : files) {
        if (plat::isEmbedded(name)) continue;
        blocks.push_back(frametest::readFile(folder + file));
        plat::registerEmbedded(name, reinterpret_cast<const uint8_t*>(blocks.back().data()), blocks.back().size());
    }
}

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto options = frametest::headlessOptions();
        options.drawLog = true;
        testsupport::startHeadless(options, 1024, 768);
        // The files, the prefix and the screen scale are set up before createLoader, which loads
        // its images and font by these names.
        registerLoaderFiles();
        assetPrefix = plat::embeddedPrefix();
        computeScreenScale();
        loader = createLoader();
        // Installed after the loader exists, because it reads the global loader at every frame.
        // Reading the global also means that a test which swaps in another loader has that one
        // recorded.
        plat::test::onPresent([this](int count) {
            shown.push_back({loader->shownPercent, loader->alpha, plat::millisecs()});
            // A loading screen that never ends fails the test instead of hanging it.
            if (count > 2000) plat::test::requestExit(99);
        });
    }

    // The callback holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { plat::test::onPresent({}); }

    // The frames presented so far whose loader state matches, as (percent, alpha) pairs.
    std::vector<std::pair<int32_t, float>> states(size_t from = 0) const {
        std::vector<std::pair<int32_t, float>> out;
        for (size_t i = from; i < shown.size(); ++i) out.emplace_back(shown[i].percent, shown[i].alpha);
        return out;
    }

    std::vector<Shown> shown;
};

// The expected fade in: twenty frames, each 0.05 more opaque, with the percentage at 0. The
// twentieth is fully opaque and already shows 5 %, because filling begins on the frame where the
// fade completes.
std::vector<std::pair<int32_t, float>> fadeIn() {
    std::vector<std::pair<int32_t, float>> out;
    float a = 0;
    for (int i = 1; i <= 20; ++i) {
        // Twenty additions of 0.05f do not land exactly on 1, so the last value is set outright.
        a = i == 20 ? 1.0f : a + 0.05f;
        out.emplace_back(i == 20 ? 5 : 0, a);
    }
    return out;
}

// Both ends are included: 10 to 60 adds eleven frames.
void appendFill(std::vector<std::pair<int32_t, float>>& out, int32_t from, int32_t to) {
    for (int32_t p = from; p <= to; p += 5) out.emplace_back(p, 1.0f);
}

// The expected fade out: twenty frames at 100 %, the first at 0.95 and the last at exactly 0.
void appendFadeOut(std::vector<std::pair<int32_t, float>>& out) {
    float a = 1.0f;
    for (int i = 1; i <= 20; ++i) {
        a = i == 20 ? 0.0f : a - 0.05f;
        out.emplace_back(100, a);
    }
}

void expectStates(const std::vector<std::pair<int32_t, float>>& got,
                  const std::vector<std::pair<int32_t, float>>& want) {
    // Stops before the loop could index past the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, want[i].first) << "frame " << i;
        EXPECT_NEAR(got[i].second, want[i].second, 1e-5) << "frame " << i;
    }
}

TEST_F(LoaderTest, StartUpSequence) {
    // Taken before the reset, so the 500 ms checked below also shows that the reset's black frame
    // uses no virtual time.
    const int32_t t0 = plat::millisecs();
    loader->setProgress(0, 0);
    ASSERT_EQ(shown.size(), 1u) << "one black frame";
    EXPECT_EQ(shown[0].alpha, 0.0f);
    EXPECT_EQ(loader->targetAlpha, 1.0f);
    const size_t afterReset = shown.size();

    // Returns only once 60 % is on screen, so every frame of the fade and the fill has been
    // recorded by then.
    loader->setProgress(60, 1);
    std::vector<std::pair<int32_t, float>> want = fadeIn();
    appendFill(want, 10, 60);
    expectStates(states(afterReset), want);
    EXPECT_EQ(shown[afterReset].clock - t0, 500) << "half a second, then the first frame";
    for (size_t i = afterReset + 1; i < shown.size(); ++i) EXPECT_EQ(shown[i].clock - shown[i - 1].clock, 33);

    const size_t after60 = shown.size();
    loader->setProgress(100, 1);
    want.clear();
    appendFill(want, 65, 100);
    want.emplace_back(100, 1.0f);   // after the hold
    appendFadeOut(want);
    expectStates(states(after60), want);
    // The next wait again begins with a pause of half a second, followed by the usual 33 ms to its
    // first frame.
    EXPECT_EQ(shown[after60].clock - shown[after60 - 1].clock, 500 + 33);
    // 65 to 100 takes eight frames, so index 7 is the first at 100 % and index 8 the one shown
    // after the hold.
    EXPECT_EQ(shown[after60 + 8].clock - shown[after60 + 7].clock, 500 + 33) << "the hold at 100 %";
    EXPECT_EQ(loader->alpha, 0.0f);
    EXPECT_EQ(loader->targetAlpha, 0.0f);
}

TEST_F(LoaderTest, StraightToOneHundredAfterAReset) {
    loader->setProgress(0, 0);
    loader->setProgress(100, 1);
    std::vector<std::pair<int32_t, float>> want = fadeIn();
    appendFill(want, 10, 100);
    want.emplace_back(100, 1.0f);
    appendFadeOut(want);
    // Skips the reset's black frame. What remains is 20 frames of fade in, 19 of fill, one after
    // the hold and 20 of fade out.
    expectStates(states(1), want);
}

TEST_F(LoaderTest, TargetAlreadyShownTakesOneMoreStep) {
    loader->setProgress(0, 0);
    loader->setProgress(30, 1);
    ASSERT_EQ(loader->shownPercent, 30);
    const size_t before = shown.size();
    loader->setProgress(30, 1);
    // The wait takes a step before it compares with the target, so it overshoots by one step to
    // 35.
    EXPECT_EQ(shown.size(), before + 1);
    EXPECT_EQ(loader->shownPercent, 35);
    EXPECT_EQ(loader->alpha, 1.0f);
}

// A loader that was never reset would never fade in and the wait would never end.
TEST_F(LoaderTest, WaitWithoutAResetResetsFirst) {
    auto fresh = createLoader();
    // The present callback records whatever the global points to, so the new loader has to be put
    // there before it runs.
    loader = fresh;
    fresh->setProgress(60, 1);
    EXPECT_EQ(fresh->shownPercent, 60);
    EXPECT_EQ(fresh->alpha, 1.0f);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].alpha, 0.0f) << "the reset's black frame comes first";
    std::vector<std::pair<int32_t, float>> want = fadeIn();
    appendFill(want, 10, 60);
    expectStates(states(1), want);

    // After a finished sequence a further wait ends at once.
    fresh->setProgress(100, 1);
    const size_t before = shown.size();
    fresh->setProgress(60, 1);
    EXPECT_EQ(shown.size(), before + 1);
}

// One expected draw of the bar. x is the screen position and hx the handle, the point inside the
// image that is placed there.
struct Piece {
    int frame;
    DrawKind kind;
    float x, hx;
    float w;   // stretched width in image pixels, 0 for plain draws
};

// Keeps only the draws of the bar's image, in drawing order, which the tables below rely on.
std::vector<DrawCall> barDraws(const std::string& barName) {
    std::vector<DrawCall> out;
    for (const DrawCall& call : plat::test::drawLog()) {
        if (call.image == barName) out.push_back(call);
    }
    return out;
}

TEST_F(LoaderTest, BarPiecesAtTheirPositions) {
    const float y = 332 * 1.28f;
    // The bar is drawn at 0.75*1.28=0.96. Its track spans design x 200 to 600, pixels 256 to 768,
    // so the stretched middle needs 400/0.75 image pixels. The left cap's handle of 64 puts its
    // right edge at 256. The fill repeats the three pieces with frames 3 to 5: at 50 % it is
    // 200/0.75 wide and ends at pixel 512. Percentages above 100 draw a full bar; 0 and below draw
    // the track alone.
    const struct {
        float percent;
        std::vector<Piece> pieces;
    } cases[] = {
        {0, {{1, DrawKind::Stretched, 256, 0, 400 / 0.75f}, {0, DrawKind::Image, 256, 64, 0},
             {2, DrawKind::Image, 768, 0, 0}}},
        {50, {{1, DrawKind::Stretched, 256, 0, 400 / 0.75f}, {0, DrawKind::Image, 256, 64, 0},
              {2, DrawKind::Image, 768, 0, 0}, {4, DrawKind::Stretched, 256, 0, 200 / 0.75f},
              {3, DrawKind::Image, 256, 64, 0}, {5, DrawKind::Image, 512, 0, 0}}},
        {150, {{1, DrawKind::Stretched, 256, 0, 400 / 0.75f}, {0, DrawKind::Image, 256, 64, 0},
               {2, DrawKind::Image, 768, 0, 0}, {4, DrawKind::Stretched, 256, 0, 400 / 0.75f},
               {3, DrawKind::Image, 256, 64, 0}, {5, DrawKind::Image, 768, 0, 0}}},
        {-20, {{1, DrawKind::Stretched, 256, 0, 400 / 0.75f}, {0, DrawKind::Image, 256, 64, 0},
               {2, DrawKind::Image, 768, 0, 0}}},
    };
    const std::string barName = plat::imageName(loader->barImage);
    // Set by hand, since no fade is running; every piece must carry this opacity.
    loader->alpha = 0.4f;
    for (const auto& c : cases) {
        SCOPED_TRACE("percent " + std::to_string(c.percent));
        plat::test::clearDrawLog();
        loader->drawBar(c.percent);
        const auto draws = barDraws(barName);
        ASSERT_EQ(draws.size(), c.pieces.size());
        for (size_t i = 0; i < draws.size(); ++i) {
            const Piece& p = c.pieces[i];
            EXPECT_EQ(draws[i].frame, p.frame) << i;
            EXPECT_EQ(draws[i].kind, p.kind) << i;
            EXPECT_FLOAT_EQ(draws[i].x, p.x) << i;
            EXPECT_FLOAT_EQ(draws[i].y, y) << i;
            EXPECT_EQ(draws[i].hx, p.hx) << i;
            EXPECT_EQ(draws[i].hy, 32.0f) << i;
            EXPECT_FLOAT_EQ(draws[i].sx, 0.96f) << i;
            EXPECT_FLOAT_EQ(draws[i].sy, 0.96f) << i;
            EXPECT_EQ(draws[i].alpha, 0.4f) << i;
            // Each channel goes up to 255, so this sum means plain white.
            EXPECT_EQ(draws[i].r + draws[i].g + draws[i].b, 3 * 255) << i;
            if (p.kind == DrawKind::Stretched) {
                EXPECT_FLOAT_EQ(draws[i].w, p.w) << i;
                EXPECT_FLOAT_EQ(draws[i].h, 64.0f) << i;
                // The track spans pixels 256 to 768 at the bar's scale.
                if (p.frame == 1) {
                    EXPECT_NEAR(draws[i].x + draws[i].w * draws[i].sx, 768.0f, 1e-3);
                }
            }
        }
    }
}

TEST_F(LoaderTest, BeeAndTextOfOneFrame) {
    loader->alpha = 1.0f;
    // draw() is called directly, so the state set here is shown as it is, without any fade or
    // waiting.
    loader->shownPercent = 40;
    plat::test::clearDrawLog();
    loader->draw();
    const std::string beeName = plat::imageName(loader->beeImage);
    std::vector<DrawCall> bee, glyphs;
    bool cleared = false;
    for (const DrawCall& call : plat::test::drawLog()) {
        if (call.kind == DrawKind::Cls) cleared = true;
        if (call.image == beeName) bee.push_back(call);
        // Glyph images cut from the atlas have no name, which tells the text apart from the bee
        // and the bar.
        if (call.kind == DrawKind::Image && call.image.empty()) glyphs.push_back(call);
    }
    EXPECT_TRUE(cleared);
    ASSERT_EQ(bee.size(), 1u);
    // Design point (250, 300) at scale 1.28; the handle of 64 is the middle of the 128 pixel
    // image.
    EXPECT_FLOAT_EQ(bee[0].x, 320.0f);
    EXPECT_FLOAT_EQ(bee[0].y, 384.0f);
    EXPECT_FLOAT_EQ(bee[0].sx, 0.96f) << "the bee keeps the bar's scale";
    EXPECT_EQ(bee[0].hx, 64.0f);
    EXPECT_EQ(bee[0].hy, 64.0f);

    // "Loading..." right-aligned on whole pixels (768, 358) at half scale.
    ASSERT_EQ(glyphs.size(), 10u);
    const float width = loader->font->textWidth("Loading...");
    // textWidth leaves the scale out, so the drawn width is the measured one times 0.5*1.28=0.64.
    EXPECT_NEAR(glyphs[0].x, 768 - width * 0.64f, 1e-3);
    for (const DrawCall& g : glyphs) {
        EXPECT_EQ(g.y, 358.0f);
        EXPECT_FLOAT_EQ(g.sx, 0.64f);
        EXPECT_FLOAT_EQ(g.sy, 0.64f);
    }
    // A dot advances by (17+2)*0.85*0.64, about 10.3 pixels, and that must end exactly at the
    // right edge of the bar's track.
    const float lastAdvance = static_cast<float>(loader->font->chars['.']->width) * 0.85f * 0.64f;
    EXPECT_NEAR(glyphs.back().x + lastAdvance, 768.0f, 1e-3);
}

}  // namespace
