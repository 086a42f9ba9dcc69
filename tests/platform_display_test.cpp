// The display on SDL's dummy video driver and headless: opening, falling back
// from bad sizes, back-end choice, offered modes, message boxes, the icon.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/display_state.h"
#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"
#include "tests/support/media_writers.h"
#include "tests/support/temp_dir.h"

using namespace plat;

namespace {
void startDummy() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    test::Options o;
    o.headless = false;
    testsupport::startHeadless(o);
}
}  // namespace

TEST(Display, BadSizesOpenAWindowOfEightHundredBySixHundred) {
    struct Case {
        int w, h;
    };
    for (const Case c : {Case{0, 600}, Case{800, -1}, Case{100000, 600}}) {
        testsupport::startHeadless({});
        openDisplay(c.w, c.h, 32, 60, false);
        EXPECT_EQ(displayWidth(), 800);
        EXPECT_EQ(displayHeight(), 600);
    }
    startDummy();
    openDisplay(-5, 0, 16, 60, false);
    EXPECT_EQ(displayWidth(), 800);
    EXPECT_TRUE(activeWindow());
    closeDisplay();
    EXPECT_FALSE(activeWindow());
    EXPECT_FALSE(displayOpen());
}

TEST(Display, ModesComeFromTheListGiven) {
    test::Options o;
    o.modes = {{640, 480}, {1280, 960}};
    testsupport::startHeadless(o);
    EXPECT_TRUE(displayModeExists(1280, 960));
    EXPECT_FALSE(displayModeExists(800, 600));
}

TEST(Display, DriverChoiceAndReopening) {
    startDummy();
    selectDisplayDriver(1);   // no OpenGL on the dummy driver: the software renderer stands in
    selectDisplayDriver(7);   // not a driver: ignored
    openDisplay(640, 480, 32, 60, true);
    EXPECT_EQ(rendererName(), "software");
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    ImageRef im = imageFromRGBA(px.data(), 4, 4, 4, 4, 0);
    setBlend(2);
    drawImage(im, 0, 0);
    selectDisplayDriver(0);
    openDisplay(800, 600, 32, 60, true);   // another back end: a new renderer
    drawImage(im, 1, 1);
    EXPECT_EQ(test::backBuffer().pixel(2, 2), 0xFFFFFFFFu);
    openDisplay(1024, 768, 32, 60, true);   // the same back end: the window changes size
    EXPECT_EQ(displayWidth(), 1024);
    drawImage(im, 1, 1);
    EXPECT_EQ(test::backBuffer().pixel(2, 2), 0xFFFFFFFFu);
    closeDisplay();
}

TEST(Display, MessageBoxesAreLoggedInTests) {
    testsupport::startHeadless({});
    setWindowTitle("Zunda's Wordhive");
    messageBox("Unable to save config!", true);   // before any display exists
    messageBox("Unable to save players!", true);
    ASSERT_EQ(test::messageBoxes().size(), 2u);
    EXPECT_EQ(test::messageBoxes()[0], "Unable to save config!");
}

TEST(Display, WindowIconFromTheIconFile) {
    startDummy();
    testsupport::TempDir dir;
    std::vector<uint8_t> px(32 * 32 * 4, 200);
    testsupport::writeFile(dir.file("zunda.ico"),
                           testsupport::icoWithImage(testsupport::encodePng(px.data(), 32, 32), 32, 32, 32));
    testsupport::writeFile(dir.file("broken.ico"), {0, 0, 1, 0, 1});
    openDisplay(640, 480, 32, 60, true);
    setWindowIcon(dir.path() + "\\zunda.ico", activeWindow());   // the game's own separator
    EXPECT_TRUE(detail::display().iconSet);
    setWindowIcon(dir.file("broken.ico"), activeWindow());
    EXPECT_FALSE(detail::display().iconSet);   // cleared
    setWindowIcon(dir.file("missing.ico"), activeWindow());
    setWindowIcon(dir.file("zunda.ico"), nullptr);   // no such window: nothing happens
    EXPECT_FALSE(detail::display().iconSet);
    addMinimizeBox(activeWindow());
    closeDisplay();
}
