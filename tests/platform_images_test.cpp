// Images: strips cut in order, bad strips and data refused, sampling by
// flag, pixel windows as separate images, images drawing after the display
// was closed, its back end changed and reopened.
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"
#include "tests/support/media_writers.h"

using namespace plat;

namespace {

// A w x h sheet of 64 x 64 cells; cell k is coloured (k * 8, 255 - k * 8, 77).
std::vector<uint8_t> numberedSheet(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int k = (y / 64) * (w / 64) + x / 64;
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(k * 8);
            p[1] = static_cast<uint8_t>(255 - k * 8);
            p[2] = 77;
            p[3] = 255;
        }
    return px;
}

std::string embed(const std::string& name, const std::vector<uint8_t>& bytes) {
    static std::vector<std::vector<uint8_t>> keep;   // registered blocks must live on
    keep.push_back(bytes);
    registerEmbedded(name, keep.back().data(), keep.back().size());
    return embeddedPrefix() + name;
}

int red(const test::Frame& f, int x, int y) { return static_cast<int>(f.pixel(x, y) >> 24); }

class ImagesTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::startHeadless({}, 128, 128); }
};

}  // namespace

TEST_F(ImagesTest, StripCellsRunLeftToRightTopToBottom) {
    // 200 x 400: three 64-pixel cells a row, six rows; the ragged edges are not cells.
    auto sheet = numberedSheet(200, 400);
    std::string path = embed("graphics\\numbered.png", testsupport::encodePng(sheet.data(), 200, 400));
    ImageRef strip = loadImageStrip(path, 64, 64, 4, 14, 0);
    ASSERT_TRUE(strip);
    EXPECT_EQ(frameCount(strip), 14);
    EXPECT_EQ(cellWidth(strip), 64);
    for (int frame : {0, 1, 2, 5, 13}) {
        PixelView v = lockPixels(strip, frame);
        EXPECT_EQ(v.rgba[0], (4 + frame) * 8) << frame;
        EXPECT_EQ(v.rgba[(63 * 64 + 63) * 4], (4 + frame) * 8) << frame;
    }
    EXPECT_FALSE(loadImageStrip(path, 64, 64, 4, 15, 0));   // 19 cells do not exist
    EXPECT_FALSE(loadImageStrip(path, 64, 64, 0, 0, 0));
    EXPECT_FALSE(loadImageStrip(path, 256, 64, 0, 1, 0));
}

TEST_F(ImagesTest, JpegAndBrokenData) {
    auto sheet = numberedSheet(64, 64);
    ImageRef jpg = loadImage(embed("graphics\\back.jpg", testsupport::encodeJpeg(sheet.data(), 64, 64)));
    ASSERT_TRUE(jpg);
    PixelView v = lockPixels(jpg, 0);
    EXPECT_NEAR(v.rgba[1], 255, 4);
    EXPECT_EQ(v.rgba[3], 255);
    auto png = testsupport::encodePng(sheet.data(), 64, 64);
    png.resize(png.size() / 2);
    EXPECT_FALSE(loadImage(embed("graphics\\cut.png", png)));
    EXPECT_FALSE(loadImage(embed("graphics\\empty.png", {})));
    EXPECT_FALSE(loadImage(embeddedPrefix() + "graphics\\absent.png"));
    EXPECT_FALSE(loadImage(""));
}

TEST_F(ImagesTest, HandleDefaultsToTopLeftAndCentresByIntegerHalves) {
    std::vector<uint8_t> px(33 * 17 * 4, 255);
    ImageRef im = imageFromRGBA(px.data(), 33, 17, 33, 17, 0);
    float x = -1, y = -1;
    getHandle(im, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    midHandle(im);
    getHandle(im, x, y);
    EXPECT_EQ(x, 16);
    EXPECT_EQ(y, 8);
}

// A 2 x 1 image (black, white) doubled to 4 x 2: nearest keeps hard columns,
// the filtered flag blends them.
TEST_F(ImagesTest, FilteredFlagSelectsLinearSampling) {
    const uint8_t px[] = {0, 0, 0, 255, 255, 255, 255, 255};
    struct Case {
        int flags;
        bool blended;
    };
    for (const Case c : {Case{0, false}, Case{Masked, false}, Case{Filtered, true}, Case{7, true}}) {
        ImageRef im = imageFromRGBA(px, 2, 1, 2, 1, c.flags);
        cls();
        setBlend(2);
        setScale(8, 8);
        drawImage(im, 0, 0);
        setScale(1, 1);
        auto f = test::backBuffer();
        int mid = red(f, 6, 4);
        if (c.blended)
            EXPECT_TRUE(mid > 20 && mid < 235) << c.flags << " " << mid;
        else
            EXPECT_EQ(mid, 0) << c.flags;
    }
}

// Glyphs cut from an atlas: windows become separate images (a filtered draw
// of one does not bleed the row below), pixels outside are transparent, and
// locking twice without unlocking is fine.
TEST_F(ImagesTest, ImagesFromPixelWindows) {
    auto sheet = numberedSheet(128, 128);
    ImageRef atlas = imageFromRGBA(sheet.data(), 128, 128, 128, 128, 7);
    PixelView v = lockPixels(atlas);
    PixelView again = lockPixels(atlas);
    EXPECT_EQ(v.rgba, again.rgba);
    ImageRef glyph = imageFromPixels(v, 64, 0, 64, 64, 7);   // cell 1
    ImageRef edge = imageFromPixels(v, 100, 100, 40, 40, 7);
    EXPECT_FALSE(imageFromPixels(v, 0, 0, 0, 10, 7));
    ASSERT_TRUE(glyph && edge);
    PixelView e = lockPixels(edge);
    EXPECT_EQ(e.rgba[3], 255);                           // (100, 100) is inside
    EXPECT_EQ(e.rgba[(39 * 40 + 39) * 4 + 3], 0);        // (139, 139) is outside
    cls();
    setBlend(2);
    setScale(1, 2);
    drawImage(glyph, 0, 0);
    setScale(1, 1);
    auto f = test::backBuffer();
    EXPECT_EQ(red(f, 10, 127), 8);   // still cell 1's colour at its bottom edge (cell 3 is 24)
}

TEST_F(ImagesTest, WritesToLockedPixelsReachTheNextDraw) {
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    ImageRef im = imageFromRGBA(px.data(), 4, 4, 4, 4, Masked);
    setBlend(2);
    drawImage(im, 0, 0);
    PixelView v = lockPixels(im);
    for (int i = 0; i < 16; ++i) v.rgba[i * 4 + 1] = 0;
    unlockPixels(im);
    cls();
    drawImage(im, 0, 0);
    EXPECT_EQ(test::backBuffer().pixel(1, 1), 0xFF00FFFFu);
}

TEST_F(ImagesTest, ImagesSurviveDisplayChanges) {
    auto sheet = numberedSheet(64, 64);
    ImageRef im = imageFromRGBA(sheet.data(), 64, 64, 64, 64, 3);
    setBlend(2);
    drawImage(im, 0, 0);
    setBlend(3);
    setAlpha(0.5f);
    closeDisplay();
    drawImage(im, 0, 0);   // nothing open: nothing drawn, no crash
    selectDisplayDriver(1);
    openDisplay(800, 600, 32, 60, false);
    EXPECT_EQ(displayWidth(), 800);
    EXPECT_EQ(getBlend(), 3);   // the drawing state is kept
    EXPECT_EQ(getAlpha(), 0.5f);
    setBlend(2);
    drawImage(im, 10, 10);
    EXPECT_EQ(test::backBuffer().pixel(20, 20), 0x00FF4DFFu);
    openDisplay(1024, 768, 16, 60, true);   // a mode change
    drawImage(im, 10, 10);
    EXPECT_EQ(displayHeight(), 768);
    EXPECT_EQ(test::backBuffer().pixel(20, 20), 0x00FF4DFFu);
}

// A pixel-wide checkerboard drawn at 0.3 of its size: the mipmapped flag
// averages it to grey; plain filtering alone picks out single texels.
TEST_F(ImagesTest, MipmappedFlagAveragesSmallDraws) {
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t v = ((x + y) & 1) ? 255 : 0;
            uint8_t* p = &px[(y * 64 + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    struct Case {
        int flags;
        float rotation;
        bool grey;
    };
    const Case cases[] = {{Filtered | Mipmapped, 0, true}, {Filtered | Mipmapped, 20, true}, {Filtered, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("flags " + std::to_string(c.flags) + " rotation " + std::to_string(c.rotation));
        ImageRef im = imageFromRGBA(px.data(), 64, 64, 64, 64, c.flags);
        midHandle(im);
        for (int repeat = 0; repeat < 3; ++repeat) {   // first draws and prepared copies alike
            cls();
            setBlend(2);
            setScale(0.3f, 0.3f);
            setRotation(c.rotation);
            drawImage(im, 64, 64);
            setScale(1, 1);
            setRotation(0);
            auto f = test::backBuffer();
            int worst = 0;
            for (int y = 58; y < 70; ++y)
                for (int x = 58; x < 70; ++x) worst = std::max(worst, std::abs(red(f, x, y) - 128));
            if (c.grey)
                EXPECT_LT(worst, 24);
            else
                EXPECT_GT(worst, 60);
        }
    }
}
