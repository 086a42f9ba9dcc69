// The software renderer's own rasteriser, read back from the headless back
// buffer: clipping at every edge, rows blended alike wherever they start,
// mirrored and turned draws, extreme transforms, each mode's formula with
// tint and alpha, and windows drawing exactly what headless drawing does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/platform.h"
#include "platform/services.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"
#include "tests/support/raster_images.h"
#include "tests/support/xvfb_server.h"

using namespace plat;
using testsupport::backdropImage;

namespace {

struct Rgb {
    int r, g, b;
};

// Texels that all differ, with hard and soft alpha mixed, so any wrong
// sample or blend shows.
ImageRef patternImage(int w, int h, int flags) {
    static const uint8_t alphas[6] = {255, 255, 0, 128, 200, 40};
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 37 + y * 11);
            p[1] = static_cast<uint8_t>(x * 5 + y * 29 + 60);
            p[2] = static_cast<uint8_t>((x ^ y) * 9);
            p[3] = alphas[(x + 2 * y) % 6];
        }
    return imageFromRGBA(px.data(), w, h, w, h, flags);
}

ImageRef solidImage(int w, int h, Rgb c, int a, int flags = 0) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>(c.r);
        px[i + 1] = static_cast<uint8_t>(c.g);
        px[i + 2] = static_cast<uint8_t>(c.b);
        px[i + 3] = static_cast<uint8_t>(a);
    }
    return imageFromRGBA(px.data(), w, h, w, h, flags);
}

// An opaque gradient to draw over (varying along y only when flat).
struct Look {
    int blend = 3;
    float alpha = 1;
    Rgb tint{255, 255, 255};
    float sx = 1, sy = 1, rotation = 0;
};

void setLook(const Look& l) {
    setBlend(l.blend);
    setAlpha(l.alpha);
    setColor(l.tint.r, l.tint.g, l.tint.b);
    setScale(l.sx, l.sy);
    setRotation(l.rotation);
    setOrigin(0, 0);
}

void resetLook() { setLook(Look{}); }

void drawBackdrop(const ImageRef& im, float x, float y) {
    Look solid;
    solid.blend = 2;
    setLook(solid);
    drawImage(im, x, y);
    resetLook();
}

uint32_t rgbOf(uint32_t p) { return p >> 8; }

}  // namespace

// A draw cut by the screen's edges covers exactly what the same draw, moved
// wholly onto a larger screen, covers there: every path, every edge.
TEST(Raster, ClippedDrawsMatchTheSameDrawWhollyOnScreen) {
    testsupport::startHeadless({});
    struct Case {
        const char* name;
        int flags;   // -1: a rectangle
        Look look;
        float stretchW = 0, stretchH = 0;
    };
    const Case cases[] = {
        {"plain", 0, {3, 1, {255, 255, 255}, 1, 1, 0}},
        {"mask tinted enlarged", Masked, {1, 1, {255, 128, 0}, 1.28f, 1.28f, 0}},
        {"filtered faded tinted", Filtered, {3, 0.6f, {200, 255, 100}, 1.7f, 0.8f, 0}},
        {"filtered shrunk solid", Filtered, {2, 1, {255, 200, 255}, 0.6f, 0.6f, 0}},
        {"stretched additive", 0, {4, 0.7f, {255, 255, 255}, 1, 1, 0}, 31, 9},
        {"turned nearest", 0, {3, 0.8f, {255, 255, 255}, 1.3f, 1.3f, 33}},
        {"turned filtered", Filtered, {3, 0.8f, {255, 128, 255}, 1.1f, 0.9f, -57}},
        {"turned filtered solid", Filtered, {2, 1, {255, 255, 255}, 1.2f, 1.2f, 20}},
        {"mirrored multiply", 0, {5, 1, {255, 255, 255}, -1.5f, 1, 0}},
        {"mipmapped small", Filtered | Mipmapped, {3, 1, {255, 255, 255}, 0.3f, 0.3f, 0}},
        {"rectangle", -1, {3, 0.5f, {10, 200, 90}, 1, 1, 0}},
        {"rectangle turned", -1, {4, 0.6f, {200, 100, 50}, 1, 1, 20}},
    };
    struct Place {
        float x, y;
    };
    const Place places[] = {{-2.25f, 20.5f}, {20.75f, -2.5f}, {46.75f, 20}, {22, 46.25f},
                            {-1.5f, -1.25f}, {46.5f, 47.75f}, {24, 24},   {-200, 20}};
    constexpr int size = 48, offset = 48;
    const ImageRef backdrop = backdropImage(size, size);
    openDisplay(size, size, 32, 60, true);
    drawBackdrop(backdrop, 0, 0);
    const test::Frame bare = test::backBuffer();
    for (const auto& c : cases) {
        ImageRef im;
        if (c.flags >= 0) {
            im = patternImage(c.flags & Mipmapped ? 64 : 20, c.flags & Mipmapped ? 48 : 14, c.flags);
            midHandle(im);
        }
        auto draw = [&](float x, float y) {
            setLook(c.look);
            if (!im)
                drawRect(x - 8, y - 5, 17, 11);
            else if (c.stretchW != 0)
                drawImageStretched(im, x, y, c.stretchW, c.stretchH);
            else
                drawImage(im, x, y);
            resetLook();
        };
        for (const auto& p : places) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(p.x) + ", " + std::to_string(p.y));
            openDisplay(size, size, 32, 60, true);
            drawBackdrop(backdrop, 0, 0);
            draw(p.x, p.y);
            const test::Frame cut = test::backBuffer();
            openDisplay(size * 3, size * 3, 32, 60, true);
            drawBackdrop(backdrop, offset, offset);
            draw(p.x + offset, p.y + offset);
            const test::Frame whole = test::backBuffer();
            int differ = 0, changed = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    differ += cut.pixel(x, y) != whole.pixel(x + offset, y + offset);
                    changed += cut.pixel(x, y) != bare.pixel(x, y);
                }
            EXPECT_EQ(differ, 0);
            if (p.x > -100) {
                EXPECT_GT(changed, 0);
            } else {
                EXPECT_EQ(changed, 0);
            }
        }
    }
}

// Rows are blended in groups of pixels with a shorter tail, counted from
// the first pixel on screen; where a row is cut must not change a single
// pixel of it, in any mode.
TEST(Raster, RowsBlendAlikeWhereverTheyAreCut) {
    testsupport::startHeadless({}, 64, 8);
    const ImageRef backdrop = backdropImage(64, 8, true);   // the same along every row
    const ImageRef im = patternImage(41, 6, 0);
    const Look looks[] = {
        {1, 1, {255, 255, 255}},   {1, 0.7f, {90, 255, 30}},  {2, 1, {255, 255, 255}}, {2, 0.3f, {200, 60, 255}},
        {3, 1, {255, 255, 255}},   {3, 0.45f, {255, 90, 10}}, {4, 1, {255, 255, 255}}, {4, 0.8f, {30, 255, 200}},
        {5, 1, {255, 255, 255}},   {5, 1, {128, 200, 64}},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE("mode " + std::to_string(look.blend) + " alpha " + std::to_string(look.alpha));
        std::vector<test::Frame> frames;
        for (int cut = 0; cut < 17; ++cut) {
            drawBackdrop(backdrop, 0, 0);
            setLook(look);
            drawImage(im, static_cast<float>(-cut), 1);
            resetLook();
            frames.push_back(test::backBuffer());
        }
        for (int cut = 1; cut < 17; ++cut)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 41 - cut; ++x)
                    ASSERT_EQ(frames[cut].pixel(x, y), frames[0].pixel(x + cut, y))
                        << "cut " << cut << " at " << x << ", " << y;
    }
}

// Drawn over or added, a cell's transparent margin is skipped: every pixel
// its ink reaches is still drawn. The same cell with a margin of the
// faintest alpha (skipped nowhere) must come out within a level or two, at
// every scale and cut by the screen's edges.
TEST(Raster, TransparentMarginsAreSkippedButTheInkIsWhole) {
    constexpr int size = 48;
    testsupport::startHeadless({}, size, size);
    const ImageRef backdrop = backdropImage(size, size);
    drawBackdrop(backdrop, 0, 0);
    const test::Frame bare = test::backBuffer();
    auto cell = [](int margin, int flags) {
        const int w = 21, h = 15;   // ink in [5, 16) x [3, 12)
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                const bool ink = x >= 5 && x < 16 && y >= 3 && y < 12;
                p[0] = static_cast<uint8_t>(x * 37 + y * 11);
                p[1] = static_cast<uint8_t>(x * 5 + y * 29 + 60);
                p[2] = 200;
                p[3] = static_cast<uint8_t>(ink ? 120 + (x * 13 + y * 7) % 136 : margin);
            }
        return imageFromRGBA(px.data(), w, h, w, h, flags);
    };
    struct Case {
        const char* name;
        int flags, blend;
        float sx, sy;
    };
    const Case cases[] = {
        {"nearest", 0, 3, 1, 1},          {"nearest enlarged", 0, 3, 2.6f, 1.7f}, {"nearest shrunk", 0, 4, 0.45f, 0.7f},
        {"filtered", Filtered, 3, 1, 1}, {"filtered enlarged", Filtered, 3, 3.3f, 2.1f},
        {"filtered shrunk", Filtered, 4, 0.6f, 0.37f}, {"filtered tall", Filtered, 3, 0.8f, 4.5f},
    };
    const float places[][2] = {{4.5f, 6.25f}, {-3.25f, 3}, {30, 33.5f}, {20, -2.5f}};
    for (const auto& c : cases) {
        const ImageRef skipped = cell(0, c.flags), faint = cell(1, c.flags);
        for (const auto& at : places) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(at[0]) + ", " + std::to_string(at[1]));
            auto frame = [&](const ImageRef& im) {
                drawBackdrop(backdrop, 0, 0);
                setLook(Look{c.blend, 0.9f, {255, 220, 160}, c.sx, c.sy, 0});
                drawImage(im, at[0], at[1]);
                resetLook();
                return test::backBuffer();
            };
            const test::Frame a = frame(skipped), b = frame(faint);
            int far = 0, changed = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
                    for (int shift = 8; shift < 32; shift += 8)
                        far += std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255)) > 2;
                    changed += p != bare.pixel(x, y);
                }
            EXPECT_EQ(far, 0);
            EXPECT_GT(changed, 0);
        }
    }
}

// A negative stretch (or scale) mirrors the cell about its handle, texel
// for texel, filtered or not.
TEST(Raster, MirroredDrawsAreMirrorImages) {
    testsupport::startHeadless({}, 48, 40);
    const ImageRef backdrop = solidImage(48, 40, {90, 140, 30}, 255);
    struct Case {
        int flags, blend;
        bool acrossX, acrossY;
    };
    const Case cases[] = {{0, 3, true, false},        {0, 3, false, true},        {0, 2, true, true},
                          {Filtered, 3, true, false}, {Filtered, 2, false, true}, {Filtered, 4, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("flags " + std::to_string(c.flags) + " mode " + std::to_string(c.blend) +
                     (c.acrossX ? " across x" : "") + (c.acrossY ? " across y" : ""));
        const ImageRef im = patternImage(20, 14, c.flags);
        Look look;
        look.blend = c.blend;
        drawBackdrop(backdrop, 0, 0);
        setLook(look);
        drawImageStretched(im, 10, 12, 20, 14);
        resetLook();
        const test::Frame upright = test::backBuffer();
        drawBackdrop(backdrop, 0, 0);
        setLook(look);
        // Handle (0, 0): a negative extent reaches back from the position.
        drawImageStretched(im, c.acrossX ? 30.0f : 10.0f, c.acrossY ? 26.0f : 12.0f, c.acrossX ? -20.0f : 20.0f,
                           c.acrossY ? -14.0f : 14.0f);
        resetLook();
        const test::Frame mirrored = test::backBuffer();
        for (int j = 0; j < 14; ++j)
            for (int i = 0; i < 20; ++i) {
                int mx = c.acrossX ? 29 - i : 10 + i, my = c.acrossY ? 25 - j : 12 + j;
                ASSERT_EQ(mirrored.pixel(mx, my), upright.pixel(10 + i, 12 + j)) << i << ", " << j;
            }
        // Nothing beyond the mirrored cell.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x)
                if (x < 10 || x >= 30 || y < 12 || y >= 26) {
                    ASSERT_EQ(mirrored.pixel(x, y), upright.pixel(x, y)) << x << ", " << y;
                }
    }
}

// Scales and positions far outside the game's range draw safely: a huge
// scale fills the screen with the right texels, a vanishing or undefined
// one draws nothing, and picking agrees.
TEST(Raster, ExtremeTransformsDrawSafely) {
    testsupport::startHeadless({}, 64, 64);
    // Four texels: red, green / blue, white; handle in the middle.
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const ImageRef quad = imageFromRGBA(texels, 2, 2, 2, 2, Masked);
    setHandle(quad, 1, 1);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    enum Expect { Nothing, Quadrants, Anything };
    struct Case {
        const char* name;
        float scale, rotation, x, y;
        Expect expect;
    };
    const Case cases[] = {
        {"huge", 1000, 0, 32, 32, Quadrants},
        {"huge turned a half turn", 1000, 180, 32, 32, Quadrants},
        {"enormous", 1e9f, 0, 32, 32, Anything},
        {"enormous turned", 1e9f, 30, 32, 32, Anything},
        {"vanishing", 1e-9f, 0, 32, 32, Nothing},
        {"vanishing turned", 1e-9f, 45, 32, 32, Nothing},
        {"infinite", inf, 0, 32, 32, Nothing},
        {"undefined", nan, 0, 32, 32, Nothing},
        {"undefined turn", 1, nan, 32, 32, Nothing},
        {"endless turn", 1, inf, 32, 32, Nothing},
        {"far right", 4, 0, 1e9f, 32, Nothing},
        {"far left turned", 4, 10, -1e12f, 32, Nothing},
        {"undefined place", 4, 10, nan, 32, Nothing},
        {"huge turn angle", 8, 1e12f, 32, 32, Anything},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetCollisions(0xFFFFFFFF);
        cls();
        Look look;
        look.blend = 1;
        look.sx = look.sy = c.scale;
        look.rotation = c.rotation;
        setLook(look);
        drawImage(quad, c.x, c.y);
        collideImage(quad, c.x, c.y, 0, 0, 1);
        resetLook();
        const test::Frame f = test::backBuffer();
        bool hit = !collideRect(10, 10, 1, 1, 1, 0).empty();
        if (c.expect == Nothing) {
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) ASSERT_EQ(rgbOf(f.pixel(x, y)), 0u) << x << ", " << y;
            EXPECT_FALSE(hit);
        }
        if (c.expect == Quadrants) {
            bool turned = c.rotation == 180;
            EXPECT_EQ(rgbOf(f.pixel(10, 10)), turned ? 0xFFFFFFu : 0xFF0000u);
            EXPECT_EQ(rgbOf(f.pixel(50, 10)), turned ? 0x0000FFu : 0x00FF00u);
            EXPECT_EQ(rgbOf(f.pixel(10, 50)), turned ? 0x00FF00u : 0x0000FFu);
            EXPECT_EQ(rgbOf(f.pixel(50, 50)), turned ? 0xFF0000u : 0xFFFFFFu);
            EXPECT_TRUE(hit);
        }
        if (c.expect == Anything) {
            EXPECT_EQ(hit, rgbOf(f.pixel(10, 10)) != 0);
        }
    }
    // Stretched to extents no screen holds.
    for (float extent : {1e30f, -1e30f, 3e9f, nan}) {
        SCOPED_TRACE("stretched to " + std::to_string(extent));
        cls();
        setBlend(3);
        drawImageStretched(quad, 32, 32, extent, extent);
        drawRect(32, 32, extent, extent);
        resetLook();
    }
}

// The whole pixels of axis-aligned draws and their picking: a place or extent
// that is undefined or endless (an infinite scale makes both) covers nothing,
// and finite ones snap with halves rounding up.
TEST(Raster, SnappedRectanglesOfNonFinitePlacesAreEmpty) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    const struct {
        const char* name;
        float x, y, w, h;
        detail::PixelRect expected;
    } cases[] = {
        {"plain", 1.5f, 2.4f, 10, 3, {2, 2, 12, 5}},
        {"far but finite", -1e30f, 0, 1, 1, {-(1 << 24), 0, -(1 << 24), 1}},
        {"undefined x", nan, 0, 4, 4, {0, 0, 0, 0}},
        {"undefined y", 0, nan, 4, 4, {0, 0, 0, 0}},
        {"undefined width", 0, 0, nan, 4, {0, 0, 0, 0}},
        {"undefined height", 0, 0, 4, nan, {0, 0, 0, 0}},
        {"endless width", 0, 0, inf, 4, {0, 0, 0, 0}},
        {"from minus infinity", -inf, 0, inf, 4, {0, 0, 0, 0}},
        {"extent overflows", big, 0, big, 4, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const detail::PixelRect r = detail::snapRect(c.x, c.y, c.w, c.h);
        EXPECT_EQ(r.x0, c.expected.x0);
        EXPECT_EQ(r.y0, c.expected.y0);
        EXPECT_EQ(r.x1, c.expected.x1);
        EXPECT_EQ(r.y1, c.expected.y1);
    }
}

// Quarter turns at whole pixels land pixel centres on texel centres, so a
// filtered draw shows the texels exactly as an unfiltered one does.
TEST(Raster, QuarterTurnsOfFilteredImagesKeepTheirTexels) {
    testsupport::startHeadless({}, 48, 48);
    const ImageRef backdrop = backdropImage(48, 48);
    const ImageRef sharp = patternImage(20, 14, 0), soft = patternImage(20, 14, Filtered);
    midHandle(sharp);
    midHandle(soft);
    for (int blend : {2, 3}) {
        for (float angle : {90.0f, 180.0f, 270.0f, -90.0f}) {
            SCOPED_TRACE("mode " + std::to_string(blend) + " turned " + std::to_string(angle));
            Look look;
            look.blend = blend;
            look.rotation = angle;
            std::vector<test::Frame> frames;
            for (const ImageRef& im : {sharp, soft}) {
                drawBackdrop(backdrop, 0, 0);
                setLook(look);
                drawImage(im, 24, 24);
                resetLook();
                frames.push_back(test::backBuffer());
            }
            EXPECT_EQ(frames[0].rgba, frames[1].rgba);
        }
    }
}

// A filtered square turned 45 degrees: solid inside, untouched beyond half a
// texel outside, and smoothed in between. Drawn solid (mode 2) it stays
// within its own outline, whatever its box holds.
TEST(Raster, TurnedEdgesAreSmoothAndStayOnTheCell) {
    testsupport::startHeadless({}, 64, 64);
    const ImageRef square = solidImage(16, 16, {255, 255, 255}, 255, Filtered);
    midHandle(square);
    const ImageRef grey = solidImage(64, 64, {60, 60, 60}, 255);
    // How far outside the turned square (scale 2, so 32 pixels a side) a pixel centre lies.
    auto outside = [](int x, int y) {
        double dx = x + 0.5 - 32, dy = y + 0.5 - 32, c = std::sqrt(0.5);
        return std::max(std::fabs(dx * c + dy * c), std::fabs(-dx * c + dy * c)) - 16;
    };
    for (int blend : {3, 2}) {
        SCOPED_TRACE("mode " + std::to_string(blend));
        drawBackdrop(grey, 0, 0);
        Look look;
        look.blend = blend;
        look.sx = look.sy = 2;
        look.rotation = 45;
        setLook(look);
        drawImage(square, 32, 32);
        resetLook();
        const test::Frame f = test::backBuffer();
        int smoothed = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                int r = static_cast<int>(f.pixel(x, y) >> 24);
                double d = outside(x, y);
                if (d < -1) {
                    ASSERT_EQ(r, 255) << x << ", " << y;
                }
                if (d > (blend == 3 ? 1.0 : 0.0)) {
                    ASSERT_EQ(r, 60) << x << ", " << y;
                }
                smoothed += blend == 3 && r > 60 && r < 255;
            }
        if (blend == 3) {
            EXPECT_GT(smoothed, 4 * 20);
        }
    }
}

// Every mode against its formula, with tint and alpha, over two backdrops;
// the same for a plain, an enlarged filtered, and a turned draw.
TEST(Raster, ModulatedBlendsFollowTheirFormulas) {
    testsupport::startHeadless({}, 32, 32);
    const Rgb texel{200, 120, 40};
    struct Case {
        int blend, texelAlpha;
        float alpha;
        Rgb tint;
    };
    const Case cases[] = {
        {1, 128, 1, {255, 128, 0}},    {1, 127, 1, {255, 128, 0}},    {1, 255, 0.6f, {90, 255, 255}},
        {2, 70, 0.2f, {255, 128, 64}}, {2, 255, 1, {100, 255, 200}},  {3, 255, 0.5f, {255, 255, 255}},
        {3, 128, 1, {255, 100, 255}},  {3, 200, 0.3f, {60, 200, 255}}, {3, 255, 1.5f, {255, 0, 128}},
        {4, 255, 0.3f, {255, 255, 255}}, {4, 128, 0.8f, {128, 255, 30}}, {4, 60, 1, {255, 255, 255}},
        {5, 255, 1, {255, 255, 255}},  {5, 90, 0.5f, {255, 128, 0}},
    };
    auto expected = [&](const Case& c, int d, int t, int s) {
        double tinted = s * t / 255.0, a = c.texelAlpha / 255.0 * std::clamp(c.alpha, 0.0f, 1.0f);
        switch (c.blend) {
            case 1: return c.texelAlpha >= 128 ? tinted : d;
            case 2: return tinted;
            case 4: return std::min(255.0, d + tinted * a);
            case 5: return tinted * d / 255.0;
            default: return tinted * a + d * (1 - a);
        }
    };
    struct Path {
        const char* name;
        int flags;
        float scale, rotation;
    };
    const Path paths[] = {{"plain", 0, 1, 0}, {"enlarged filtered", Filtered, 1.7f, 0}, {"turned", 0, 1.2f, 30}};
    for (const auto& path : paths) {
        for (const auto& c : cases) {
            const ImageRef solid = solidImage(8, 8, texel, c.texelAlpha, path.flags);
            midHandle(solid);
            for (int ground : {40, 210}) {
                SCOPED_TRACE(std::string(path.name) + " mode " + std::to_string(c.blend) + " texel alpha " +
                             std::to_string(c.texelAlpha) + " alpha " + std::to_string(c.alpha) + " over " +
                             std::to_string(ground));
                const ImageRef backdrop = solidImage(32, 32, {ground, ground, ground}, 255);
                drawBackdrop(backdrop, 0, 0);
                Look look{c.blend, c.alpha, c.tint, path.scale, path.scale, path.rotation};
                setLook(look);
                drawImage(solid, 16, 16);
                resetLook();
                uint32_t p = test::backBuffer().pixel(16, 16);
                EXPECT_NEAR(static_cast<int>(p >> 24), expected(c, ground, c.tint.r, texel.r), 2);
                EXPECT_NEAR(static_cast<int>((p >> 16) & 255), expected(c, ground, c.tint.g, texel.g), 2);
                EXPECT_NEAR(static_cast<int>((p >> 8) & 255), expected(c, ground, c.tint.b, texel.b), 2);
            }
        }
    }
}

// The software renderer in a real window (Xvfb, no GPU) draws into the
// window's own pixels, or on a larger screen into a frame stretched at
// present; either way the frame is exactly the headless one.
TEST(Raster, WindowsDrawExactlyWhatHeadlessDrawingDoes) {
    testsupport::XvfbServer server(1024, 768);
    if (server.name().empty()) GTEST_SKIP() << "no Xvfb to open windows on";
    const ImageRef backdrop = backdropImage(64, 64);
    const ImageRef sharp = patternImage(20, 14, Masked), soft = patternImage(20, 14, Filtered);
    midHandle(sharp);
    midHandle(soft);
    auto scene = [&] {
        cls();
        Look solid;
        solid.blend = 2;
        setLook(solid);
        drawImageStretched(backdrop, 0, 0, 320, 240);
        const Look looks[] = {{1, 1, {255, 128, 0}, 1.28f, 1.28f, 0}, {3, 0.6f, {200, 255, 100}, 1.7f, 0.8f, 0},
                              {4, 0.7f, {255, 255, 255}, 1.3f, 1.3f, 33}, {3, 0.8f, {255, 128, 255}, 2, 2, -57},
                              {5, 1, {128, 255, 200}, -1.5f, 1, 0},        {2, 1, {255, 200, 255}, 0.6f, 0.6f, 10}};
        float x = 30;
        for (const auto& look : looks) {
            setLook(look);
            drawImage(sharp, x, 60.5f);
            drawImage(soft, x + 0.25f, 150);
            x += 45;
        }
        setLook(Look{3, 0.5f, {10, 200, 90}, 1, 1, 15});
        drawRect(100, 100, 90, 40);
        resetLook();
    };
    testsupport::startHeadless({}, 320, 240);
    scene();
    const test::Frame headless = test::backBuffer();

    ::setenv("DISPLAY", server.name().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    test::Options o;
    o.headless = false;
    testsupport::startHeadless(o);
    detail::shutdownDisplay();   // video starts afresh on this server
    selectDisplayDriver(0);
    for (bool windowed : {true, false}) {
        SCOPED_TRACE(windowed ? "a window of the frame's size" : "full screen, letterboxed");
        openDisplay(320, 240, 32, 60, windowed);
        if (rendererName() != "software") {
            detail::shutdownDisplay();
            GTEST_SKIP() << "the window is drawn by " << rendererName();
        }
        for (int frame = 0; frame < 3; ++frame) {   // and again after presents
            scene();
            const test::Frame shown = test::backBuffer();
            ASSERT_EQ(shown.w, 320);
            ASSERT_EQ(shown.h, 240);
            int differ = 0;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 320; ++x) differ += rgbOf(shown.pixel(x, y)) != rgbOf(headless.pixel(x, y));
            EXPECT_EQ(differ, 0);
            present();
        }
    }
    detail::shutdownDisplay();   // let go of the server before it ends
    ::unsetenv("DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
}
