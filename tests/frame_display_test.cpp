// Opening the display from the preferences, the design-space scale, the
// offered resolutions and the audio driver choice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "frame/display.h"
#include "frame/prefs.h"
#include "platform/display_state.h"
#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/frame_support.h"
#include "tests/support/headless.h"
#include "tests/support/media_writers.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs the display functions against the headless platform and the shared globals they work on:
// prefs for the wanted mode, gfxModes for the offered list, scaleX and scaleY for the result.
// Every test begins with new preferences and no mode list. A test that needs other platform
// options calls start() again, which replaces prefs, so preferences have to be set after it.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override { start(frametest::headlessOptions()); }

    void start(const plat::test::Options& options) {
        testsupport::startHeadless(options);
        prefs = std::make_shared<pref>();
        // Drops a list left by an earlier start, which was built from other display modes.
        gfxModes.reset();
    }

    // windowed is 0 for full screen and 1 for a window.
    void setPrefs(int32_t width, int32_t height, int32_t depth, int windowed) {
        prefs->width = width;
        prefs->height = height;
        prefs->depth = depth;
        prefs->windowed = windowed;
    }
};

// The design space is 800 x 600 and each axis gets its own factor: 1280/800=1.6 across, but
// 1024/600, about 1.707, down. The factors are compared exactly, so that last value is divided in
// double and then narrowed to float.
TEST_F(DisplayTest, ScaleFollowsTheOpenedSize) {
    const struct {
        int32_t width, height, depth;
        int windowed;
        float scaleX, scaleY;
    } cases[] = {
        {1024, 768, 16, 1, 1.28f, 1.28f},
        {640, 480, 32, 0, 0.8f, 0.8f},
        {800, 600, 16, 0, 1.0f, 1.0f},
        {1280, 1024, 32, 1, 1.6f, static_cast<float>(1024 / 600.0)},   // stretched, not letterboxed
    };
    for (const auto& c : cases) {
        setPrefs(c.width, c.height, c.depth, c.windowed);
        openGraphics();
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(plat::displayWidth(), c.width);
        EXPECT_EQ(plat::displayHeight(), c.height);
        EXPECT_EQ(scaleX, c.scaleX);
        EXPECT_EQ(scaleY, c.scaleY);
    }
}

TEST_F(DisplayTest, DesignPointsMapToScreenPixels) {
    setPrefs(1024, 768, 16, 1);
    openGraphics();
    EXPECT_EQ(toScreenX(400), 512.0f);
    EXPECT_EQ(toScreenY(300), 384.0f);
    EXPECT_EQ(toScreenX(800), 1024.0f);
    EXPECT_EQ(toScreenY(600), 768.0f);
    // Positions are not rounded to whole pixels: 0.5*1.28 stays 0.64.
    EXPECT_EQ(toScreenX(0.5f), 0.64f);
}

TEST_F(DisplayTest, OfferedResolutionsKeepTheirOrder) {
    // The offered list has an order of its own, smallest first, whatever order the display
    // reports: the second row reports 1280 x 1024 before 640 x 480 and still gets 640 x 480 first.
    // Sizes such as 1920 x 1080 are left out.
    const struct {
        std::vector<std::pair<int, int>> displayModes;
        std::vector<std::pair<int32_t, int32_t>> offered;
    } cases[] = {
        {{{640, 480}, {800, 600}, {1024, 768}, {1280, 960}, {1280, 1024}},
         {{640, 480}, {800, 600}, {1024, 768}, {1280, 960}, {1280, 1024}}},
        {{{1280, 1024}, {1920, 1080}, {640, 480}}, {{640, 480}, {1280, 1024}}},
        {{{1920, 1080}}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        auto options = frametest::headlessOptions();
        options.modes = c.displayModes;
        start(options);
        buildGfxModeList();
        // The list must exist even when nothing can be offered; empty and absent are different
        // states.
        ASSERT_TRUE(gfxModes);
        ASSERT_EQ(gfxModes->size(), c.offered.size());
        for (size_t i = 0; i < c.offered.size(); ++i) {
            EXPECT_EQ((*gfxModes)[i].width, c.offered[i].first);
            EXPECT_EQ((*gfxModes)[i].height, c.offered[i].second);
            EXPECT_EQ((*gfxModes)[i].depth, 16);
        }
    }
}

TEST_F(DisplayTest, NextResolutionSteps) {
    buildGfxModeList();
    // A size matches only when width and height both do, so 1280 x 0 counts as not offered and
    // leads to the first entry.
    const struct {
        int32_t width, height, nextWidth, nextHeight;
    } cases[] = {
        {640, 480, 800, 600},
        {800, 600, 1024, 768},
        {1280, 960, 1280, 1024},
        {1280, 1024, 640, 480},   // the last steps back to the first
        {1600, 1200, 640, 480},   // not offered: the first
        {1280, 0, 640, 480},
    };
    for (const auto& c : cases) {
        setPrefs(c.width, c.height, 32, 0);
        nextGfxMode();
        EXPECT_EQ(prefs->width, c.nextWidth) << c.width << "x" << c.height;
        EXPECT_EQ(prefs->height, c.nextHeight) << c.width << "x" << c.height;
        EXPECT_EQ(prefs->depth, 32) << "depth is not touched";
    }
    setPrefs(1024, 768, 32, 0);
    // Indexes count from 0, so the third size is 2; -1 means no match.
    EXPECT_EQ(findGfxModeIndex(), 2);
    setPrefs(1024, 700, 32, 0);
    EXPECT_EQ(findGfxModeIndex(), -1);
}

TEST_F(DisplayTest, NoOfferedResolutionChangesNothing) {
    auto options = frametest::headlessOptions();
    options.modes = {{1920, 1080}};
    start(options);
    // The only mode is not one that can be offered, so this leaves a list with no entries.
    buildGfxModeList();
    setPrefs(1024, 768, 16, 1);
    nextGfxMode();
    EXPECT_EQ(prefs->width, 1024);
    EXPECT_EQ(prefs->height, 768);
    EXPECT_EQ(findGfxModeIndex(), -1);

    gfxModes.reset();   // the front end has closed: no list at all
    nextGfxMode();
    EXPECT_EQ(prefs->width, 1024);
    EXPECT_EQ(findGfxModeIndex(), -1);
}

TEST_F(DisplayTest, AudioDriverSelection) {
    // Drivers 0 to 2 exist. The flag starts at the opposite of the expected result where
    // applyDrivers has to change it, and at the expected value where it must be left alone.
    const struct {
        const char* platformAudio;
        int audioDriver;
        int before;
        int available;
    } cases[] = {
        {"virtual", 0, 0, 1},
        {"virtual", 2, 0, 1},
        {"fail", 1, 1, 0},    // falls back to silence
        {"virtual", 3, 0, 0}, // no such driver: nothing selected, the flag unchanged
        {"virtual", -1, 1, 1},
    };
    for (const auto& c : cases) {
        auto options = frametest::headlessOptions();
        options.audio = c.platformAudio;
        // Must come before the driver is set, since it creates new preferences.
        start(options);
        prefs->audioDriver = c.audioDriver;
        audioAvailable = c.before;
        applyDrivers();
        EXPECT_EQ(audioAvailable, c.available) << c.platformAudio << " / " << c.audioDriver;
        // With an unknown number no driver is selected, so there is no platform state to compare.
        if (c.audioDriver >= 0 && c.audioDriver <= 2) {
            EXPECT_EQ(plat::audioAvailable(), c.available == 1) << c.platformAudio << " / " << c.audioDriver;
        }
    }
}

// A window gets its icon however it came about: asked for, or taken by the
// platform when full screen could not be had (here: a size no screen has).
TEST_F(DisplayTest, EveryWindowGetsTheIcon) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto options = frametest::headlessOptions();
    // Takes the path that opens a window through SDL, while SDL's dummy video driver keeps it off
    // any real screen.
    options.headless = false;
    testsupport::TempDir dir;
    std::vector<uint8_t> px(32 * 32 * 4, 200);
    testsupport::writeFile(dir.file("zunda.ico"),
                           testsupport::icoWithImage(testsupport::encodePng(px.data(), 32, 32), 32, 32, 32));
    // With a null buffer getcwd allocates the path itself, so it is freed at the end.
    char* previous = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);   // the icon file lies in the working folder
    const struct {
        int32_t width;
        int windowed;
    } cases[] = {{800, 1}, {0, 0}};
    // The second case asks for full screen at width 0, which cannot be had, and must still end up
    // windowed with an icon.
    for (const auto& c : cases) {
        start(options);
        setPrefs(c.width, 600, 32, c.windowed);
        openGraphics();
        EXPECT_TRUE(plat::displayWindowed()) << c.width;
        EXPECT_TRUE(plat::detail::display().iconSet) << c.width;
        plat::closeDisplay();
    }
    // Goes back before the temporary folder, until now the working folder, goes out of scope.
    EXPECT_EQ(::chdir(previous), 0);
    std::free(previous);
}

}  // namespace
