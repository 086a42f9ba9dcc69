// Drawing read back from the headless software renderer: blend modes, alpha
// clamping, tint, transforms, stretched draws, the origin, rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"

using namespace plat;

namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba at(const test::Frame& f, int x, int y) {
    uint32_t p = f.pixel(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
            static_cast<int>(p & 255)};
}

// A w x h image of one colour.
ImageRef solidImage(int w, int h, Rgba c, int flags = 0) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>(c.r);
        px[i + 1] = static_cast<uint8_t>(c.g);
        px[i + 2] = static_cast<uint8_t>(c.b);
        px[i + 3] = static_cast<uint8_t>(c.a);
    }
    return imageFromRGBA(px.data(), w, h, w, h, flags);
}

void fillGrey() {
    setBlend(2);
    setAlpha(1);
    setColor(128, 128, 128);
    setScale(1, 1);
    setRotation(0);
    setOrigin(0, 0);
    drawRect(0, 0, 64, 64);
    setColor(255, 255, 255);
}

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::startHeadless({}, 64, 64); }
};

void expectNear(Rgba got, Rgba want, int tol = 2) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
}

}  // namespace

// Each blend mode over mid grey with texels of alpha 0, 127, 128 and 255.
TEST_F(DrawTest, BlendModesOverGrey) {
    struct Case {
        int mode;
        int texelAlpha;
        Rgba want;
    };
    // Texel colour (200, 100, 40).
    const Case cases[] = {
        {1, 0, {128, 128, 128, 0}},   {1, 127, {128, 128, 128, 0}}, {1, 128, {200, 100, 40, 0}},
        {1, 255, {200, 100, 40, 0}},  {2, 0, {200, 100, 40, 0}},    {2, 127, {200, 100, 40, 0}},
        {3, 0, {128, 128, 128, 0}},   {3, 128, {164, 114, 84, 0}},  {3, 255, {200, 100, 40, 0}},
        {4, 0, {128, 128, 128, 0}},   {4, 128, {228, 178, 148, 0}}, {4, 255, {255, 228, 168, 0}},
        {5, 255, {100, 50, 20, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " alpha " + std::to_string(c.texelAlpha));
        fillGrey();
        ImageRef im = solidImage(8, 8, {200, 100, 40, c.texelAlpha});
        setBlend(c.mode);
        setAlpha(1);
        drawImage(im, 10, 10);
        expectNear(at(test::backBuffer(), 13, 13), c.want);
    }
}

TEST_F(DrawTest, AlphaIsClampedOnlyWhenDrawing) {
    struct Case {
        float alpha;
        Rgba want;
    };
    const Case cases[] = {{1.5f, {200, 100, 40, 0}}, {1.0f, {200, 100, 40, 0}}, {-0.2f, {128, 128, 128, 0}},
                          {0.5f, {164, 114, 84, 0}}};
    ImageRef im = solidImage(8, 8, {200, 100, 40, 255});
    for (const auto& c : cases) {
        fillGrey();
        setBlend(3);
        setAlpha(c.alpha);
        EXPECT_EQ(getAlpha(), c.alpha);   // stored as given
        drawImage(im, 0, 0);
        expectNear(at(test::backBuffer(), 4, 4), c.want);
    }
}

TEST_F(DrawTest, MaskModeIsOpaqueAndTinted) {
    fillGrey();
    ImageRef im = solidImage(8, 8, {255, 255, 255, 140});
    setBlend(1);
    setAlpha(1);
    setColor(255, 0, 0);
    drawImage(im, 0, 0);
    expectNear(at(test::backBuffer(), 3, 3), {255, 0, 0, 0}, 0);
    // Below one half an alpha test passes nothing.
    fillGrey();
    setBlend(1);
    setAlpha(0.4f);
    drawImage(im, 0, 0);
    expectNear(at(test::backBuffer(), 3, 3), {128, 128, 128, 0}, 0);
}

TEST_F(DrawTest, SolidModeWritesTintIgnoringAlpha) {
    fillGrey();
    ImageRef im = solidImage(8, 8, {200, 200, 200, 10});
    setBlend(2);
    setAlpha(0.1f);
    setColor(255, 128, 0);
    drawImage(im, 0, 0);
    expectNear(at(test::backBuffer(), 2, 2), {200, 100, 0, 0});
}

TEST_F(DrawTest, AdditiveIsWeightedByCurrentAlpha) {
    fillGrey();
    ImageRef im = solidImage(8, 8, {100, 100, 100, 255});
    setBlend(4);
    setAlpha(0.3f);
    drawImage(im, 0, 0);
    expectNear(at(test::backBuffer(), 2, 2), {158, 158, 158, 0});
}

// A marker at image pixel (40, 32) of a 64 x 64 image with handle (32, 32),
// turned 90 degrees clockwise about the handle at (32, 32) lands at (32, 40).
TEST_F(DrawTest, RotationTurnsClockwiseAboutTheHandle) {
    std::vector<uint8_t> px(64 * 64 * 4, 0);
    for (int y = 30; y < 35; ++y)
        for (int x = 38; x < 43; ++x) {
            uint8_t* p = &px[(y * 64 + x) * 4];
            p[0] = 255;
            p[3] = 255;
        }
    ImageRef im = imageFromRGBA(px.data(), 64, 64, 64, 64, 0);
    setHandle(im, 32, 32);
    cls();
    setBlend(3);
    setAlpha(1);
    setRotation(90);
    drawImage(im, 32, 32);
    setRotation(0);
    auto f = test::backBuffer();
    EXPECT_GT(at(f, 32, 40).r, 200);
    EXPECT_LT(at(f, 40, 32).r, 50);
}

// The handle scales with the stretch: handle (0, 32) on a 64-high cell
// stretched to 16 high keeps the bar centred on y.
TEST_F(DrawTest, StretchedDrawScalesTheHandle) {
    ImageRef im = solidImage(64, 64, {255, 255, 255, 255});
    setHandle(im, 0, 32);
    cls();
    setBlend(3);
    setAlpha(1);
    setScale(0.5f, 0.5f);   // the scale applies on top: 40 x 16 image pixels become 20 x 8
    drawImageStretched(im, 10, 30, 40, 16);
    setScale(1, 1);
    auto f = test::backBuffer();
    int top = -1, bottom = -1, right = -1;
    for (int y = 0; y < 64; ++y)
        if (at(f, 15, y).r > 128) {
            if (top < 0) top = y;
            bottom = y;
        }
    for (int x = 0; x < 64; ++x)
        if (at(f, x, 30).r > 128) right = x;
    EXPECT_EQ(top, 26);
    EXPECT_EQ(bottom, 33);
    EXPECT_EQ(right, 29);
}

TEST_F(DrawTest, OriginShiftsImagesAndRectanglesButNotCls) {
    ImageRef im = solidImage(4, 4, {255, 0, 0, 255});
    setBlend(2);
    setColor(0, 0, 0);
    drawRect(0, 0, 64, 64);
    setColor(255, 255, 255);
    setOrigin(20, 10);
    drawImage(im, 0, 0);
    setColor(0, 255, 0);
    drawRect(0, 20, 4, 4);
    auto f = test::backBuffer();
    EXPECT_EQ(at(f, 21, 11).r, 255);
    EXPECT_EQ(at(f, 1, 1).r, 0);
    EXPECT_EQ(at(f, 21, 31).g, 255);
    // cls covers the whole buffer whatever the origin.
    setColor(255, 255, 255);
    drawRect(-20, -10, 64, 64);
    cls();
    f = test::backBuffer();
    EXPECT_EQ(at(f, 0, 0).r, 0);
    EXPECT_EQ(at(f, 63, 63).r, 0);
    setOrigin(0, 0);
}

TEST_F(DrawTest, ZeroScaleDrawsNothing) {
    cls();
    ImageRef im = solidImage(16, 16, {255, 255, 255, 255});
    setBlend(3);
    setScale(0, 0);
    drawImage(im, 8, 8);
    drawRect(8, 8, 16, 16);
    setScale(0, 1);
    drawImage(im, 8, 8);
    setScale(1, 1);
    auto f = test::backBuffer();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(at(f, x, y).r, 0) << x << "," << y;
}

TEST_F(DrawTest, StateReadsBackExactly) {
    setScale(1.28f, 0.8f);
    float sx = 0, sy = 0;
    getScale(sx, sy);
    EXPECT_EQ(sx, 1.28f);
    EXPECT_EQ(sy, 0.8f);
    setBlend(4);
    setBlend(9);   // not a mode: ignored
    EXPECT_EQ(getBlend(), 4);
    setBlend(0);
    EXPECT_EQ(getBlend(), 4);
}

TEST_F(DrawTest, RectangleSizeIsScaled) {
    cls();
    setBlend(2);
    setColor(255, 255, 255);
    setScale(2, 0.5f);
    drawRect(4, 4, 10, 20);
    setScale(1, 1);
    auto f = test::backBuffer();
    EXPECT_EQ(at(f, 23, 13).r, 255);
    EXPECT_EQ(at(f, 24, 13).r, 0);
    EXPECT_EQ(at(f, 23, 14).r, 0);
}

TEST_F(DrawTest, PresentShowsTheFrameThenClearsToBlack) {
    setBlend(2);
    setColor(10, 20, 30);
    drawRect(0, 0, 64, 64);
    present();
    EXPECT_EQ(test::lastPresented().pixel(5, 5), 0x0A141EFFu);
    EXPECT_EQ(test::backBuffer().pixel(5, 5) >> 8, 0u);
    EXPECT_EQ(test::presentCount(), 1);
    // Kept from now on, even once the next frame is being drawn.
    setColor(40, 50, 60);
    drawRect(0, 0, 64, 64);
    present();
    drawRect(0, 0, 8, 8);
    EXPECT_EQ(test::lastPresented().pixel(5, 5), 0x28323CFFu);
    // A frame with no draws at all shows black.
    present();
    present();
    EXPECT_EQ(test::lastPresented().pixel(30, 30), 0x000000FFu);
}

// Turned draws take another path through the renderer; tint and alpha must
// apply once there too, filtered or not.
TEST_F(DrawTest, TurnedDrawsTintAndFadeOnce) {
    for (int flags : {0, static_cast<int>(Filtered)}) {
        for (int mode : {1, 3}) {
            SCOPED_TRACE("flags " + std::to_string(flags) + " mode " + std::to_string(mode));
            fillGrey();
            ImageRef im = solidImage(32, 32, {255, 255, 255, 255}, flags);
            midHandle(im);
            setBlend(mode);
            setAlpha(mode == 3 ? 0.5f : 1.0f);
            setColor(128, 255, 0);
            setRotation(30);
            drawImage(im, 32, 32);
            setRotation(0);
            Rgba want = mode == 3 ? Rgba{128, 192, 64, 0} : Rgba{128, 255, 0, 0};
            expectNear(at(test::backBuffer(), 32, 32), want, 3);
        }
    }
}

// A picture drawn at one size frame after frame is blitted from a prepared
// copy from the second frame on; it must look as the first draw did (blends
// may round a unit or two apart), on screen or partly off it.
TEST_F(DrawTest, RepeatedStretchedDrawsLookLikeTheFirst) {
    std::vector<uint8_t> px(40 * 40 * 4);
    for (int i = 0; i < 40 * 40; ++i) {
        px[i * 4] = static_cast<uint8_t>(i * 7);
        px[i * 4 + 1] = static_cast<uint8_t>(i / 5);
        px[i * 4 + 2] = static_cast<uint8_t>(255 - i);
        px[i * 4 + 3] = static_cast<uint8_t>((i % 3) ? 255 : 90);
    }
    struct Case {
        int flags;
        float scale, x, y, rotation;
        int tolerance;
    };
    const Case cases[] = {{0, 1.28f, 5, 7, 0, 2},      {Filtered, 1.28f, 5, 7, 0, 3}, {0, 0.8f, -9, 30, 0, 2},
                          {Filtered, 1.5f, 40, -12, 0, 3}, {0, 1.1f, 10, 10, 25, 0},  {Filtered, 0.9f, 50, 5, -15, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("flags " + std::to_string(c.flags) + " scale " + std::to_string(c.scale));
        ImageRef im = imageFromRGBA(px.data(), 40, 40, 40, 40, c.flags);
        std::vector<test::Frame> frames;
        for (int f = 0; f < 3; ++f) {
            fillGrey();
            setBlend(3);
            setScale(c.scale, c.scale);
            setRotation(c.rotation);
            drawImage(im, c.x, c.y);
            setRotation(0);
            setScale(1, 1);
            frames.push_back(test::backBuffer());
            present();
        }
        int worst = 0;
        for (size_t i = 0; i < frames[0].rgba.size(); ++i)
            worst = std::max(worst, std::abs(frames[0].rgba[i] - frames[2].rgba[i]));
        EXPECT_LE(worst, c.tolerance);
    }
}
