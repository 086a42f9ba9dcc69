// The session's images as its set-up loads them: which cells each handle
// holds, how it is sampled, and the pivot it is drawn about.
#include <gtest/gtest.h>

#include "game/session_assets.h"
#include "platform/gfx.h"
#include "tests/support/game_fixtures.h"

namespace {

// The loaded images are global handles, so the table can name them directly once loadGameImages
// has run. The expected flags are compared for equality, which means an extra flag fails the test
// as surely as a missing one.
TEST(SessionImages, CellsFlagsAndPivots) {
    gametest::startPlatform();
    gametest::registerGameFiles();
    loadGameImages();
    // No pivot in the table is negative, so -1 can stand for half the cell: 32, 32 for a 64 by 64
    // tile. The pane is spelled out because its 128 is not half of its width of 250.
    constexpr int centre = -1;   // the cell's middle
    const struct {
        const char* name;
        // A reference, so each row reads the global handle itself and makes no copy of it.
        const plat::ImageRef& image;
        int cellW, cellH;
        int frames;
        int flags;
        float hx, hy;
    } cases[] = {
        {"pane", paneImage, 250, 600, 1, plat::DefaultFlags, 128, 0},
        {"board", boardImage, 512, 512, 1, plat::Filtered, 41, 37},
        {"board black", boardBlackImage, 128, 128, 1, plat::DefaultFlags, 10, 9},
        {"info bar", infoBarImages, 32, 32, 8, plat::DefaultFlags, 0, 0},
        {"letters", letterImages, 64, 64, 26, plat::Filtered | plat::Mipmapped, centre, centre},
        {"tiles", tileImages, 64, 64, 17, plat::Masked, centre, centre},
        {"tile icon", tileIconImage, 64, 64, 1, plat::DefaultFlags, centre, centre},
        {"arrows", arrowImages, 64, 64, 2, plat::DefaultFlags, centre, centre},
        {"pointer", pointerImage, 64, 64, 2, plat::DefaultFlags, 0, 0},
        {"bees", beeImages, 64, 64, 4, plat::DefaultFlags, centre, centre},
        {"meter", meterImages, 64, 64, 6, plat::Mipmapped, 0, 0},
        {"twinkle", twinkleImage, 64, 64, 1, plat::DefaultFlags, centre, centre},
        {"hive", hiveImage, 256, 256, 1, plat::DefaultFlags, 70, 140},
        {"balloon", balloonImage, 128, 128, 1, plat::DefaultFlags, centre, centre},
        {"tick", tickImage, 64, 64, 1, plat::DefaultFlags, centre, centre},
        {"hint box", hintBackImage, 128, 128, 1, plat::DefaultFlags, centre, centre},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This must stop the test on an empty handle, since the lines below read through it.
        ASSERT_TRUE(c.image);
        EXPECT_EQ(plat::cellWidth(c.image), c.cellW);
        EXPECT_EQ(plat::cellHeight(c.image), c.cellH);
        EXPECT_EQ(plat::frameCount(c.image), c.frames);
        EXPECT_EQ(c.image->flags, c.flags);
        float hx = 0, hy = 0;
        plat::getHandle(c.image, hx, hy);
        // The division is in whole numbers, which is exact here because every cell size in the
        // table is even.
        EXPECT_EQ(hx, c.hx == centre ? c.cellW / 2 : c.hx);
        EXPECT_EQ(hy, c.hy == centre ? c.cellH / 2 : c.hy);
    }
    freeGameImages();
}

}  // namespace
