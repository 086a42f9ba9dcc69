// Turned and mirrored draws step their rows' runs without searching, and
// sample eight pixels at a time with AVX2 where the processor has it. The
// runs must be exactly rowRun's (picking's), and every draw exactly the
// pixels of the portable loops: the same texels, rounding and drawn set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/platform.h"
#include "platform/soft_raster.h"
#include "platform/soft_runs.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"
#include "tests/support/raster_images.h"

using namespace plat;
using testsupport::backdropImage;

namespace {

// Texels that all differ, with hard, soft and no alpha mixed (and colour
// under zero alpha), so a wrong texel, weight or rounding shows.
ImageRef patternImage(int w, int h, int flags) {
    static const uint8_t alphas[7] = {255, 0, 128, 255, 1, 200, 0};
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 37 + y * 11 + 3);
            p[1] = static_cast<uint8_t>(x * 5 + y * 29 + 60);
            p[2] = static_cast<uint8_t>((x ^ y) * 9 + 250);
            p[3] = (x / 5 + y / 4) % 3 == 0 ? 0 : alphas[(x + 3 * y) % 7];   // with blank patches
        }
    return imageFromRGBA(px.data(), w, h, w, h, flags);
}

struct Draw {
    int image;   // index into the images below; -1 draws a rectangle
    int blend;
    float alpha;
    int r, g, b;
    float sx, sy, rotation;
    float x, y;
};

constexpr int screenW = 160, screenH = 120;

// The backdrop, then the draw; the back buffer read back.
test::Frame render(const std::vector<ImageRef>& images, const ImageRef& backdrop, const Draw& d) {
    setBlend(2);
    setAlpha(1);
    setColor(255, 255, 255);
    setScale(1, 1);
    setRotation(0);
    setOrigin(0, 0);
    drawImage(backdrop, 0, 0);
    setBlend(d.blend);
    setAlpha(d.alpha);
    setColor(d.r, d.g, d.b);
    setScale(d.sx, d.sy);
    setRotation(d.rotation);
    if (d.image < 0)
        drawRect(d.x, d.y, 37, 23);
    else
        drawImage(images[static_cast<size_t>(d.image)], d.x, d.y);
    return test::backBuffer();
}

}  // namespace

// Stepped row by row, the runs are those rowRun finds for each row: every
// kind of turn, mirror, scale and position, clipped to a screen or not.
TEST(TurnedRuns, MatchRowRunOnEveryRow) {
    const float rotations[] = {0.0f, 90.0f, 180.0f, 270.0f, -90.0f, 45.0f, 1e-3f, 33.3f, 179.99f, 301.7f};
    const struct {
        double kx, ky;
    } scales[] = {{1, 1}, {-1, 1}, {1, -1}, {2.37, 1.6}, {-0.43, 0.61}, {37.5, -12.25}, {1e-3, 2e-3}, {0.02, 0.05}};
    const struct {
        double x, y;
    } places[] = {{80.3, 61.7}, {0.5, 0.5}, {-300.25, 40.0}, {1200.0, -77.7}, {1e6, 1e6}};
    const struct {
        int w, h;
        double hx, hy;
    } cells[] = {{64, 64, 32, 32}, {1, 1, 0, 0}, {3, 200, 1.5, 0}, {256, 17, -20, 40.5}};
    constexpr int64_t half = detail::TurnMap::one / 2;
    int rows = 0;
    for (float rot : rotations)
        for (const auto& s : scales)
            for (const auto& at : places)
                for (const auto& c : cells)
                    for (double margin : {0.0, 0.5}) {
                        const auto m = detail::turnMap(at.x, at.y, rot, s.kx, s.ky, c.hx, c.hy, c.w, c.h, margin);
                        if (!m.valid) continue;
                        SCOPED_TRACE("rotation " + std::to_string(rot) + " scale " + std::to_string(s.kx) + " x " +
                                     std::to_string(s.ky) + " at " + std::to_string(at.x) + ", " +
                                     std::to_string(at.y) + " cell " + std::to_string(c.w) + " x " +
                                     std::to_string(c.h) + " margin " + std::to_string(margin));
                        const int64_t reach = margin > 0 ? half : 0;
                        const int64_t uMin = -reach, uMax = (int64_t{c.w} << detail::TurnMap::fracBits) + reach;
                        const int64_t vMin = -reach, vMax = (int64_t{c.h} << detail::TurnMap::fracBits) + reach;
                        // The whole box, and the box on a 1280 x 1024 screen.
                        for (bool clipped : {false, true}) {
                            const int x0 = clipped ? std::max(m.x0, 0) : m.x0;
                            const int x1 = clipped ? std::min(m.x1, 1280) : m.x1;
                            const int y0 = clipped ? std::max(m.y0, 0) : m.y0;
                            const int y1 = std::min(clipped ? std::min(m.y1, 1024) : m.y1, y0 + 3000);
                            if (x1 <= x0 || y1 <= y0) continue;
                            detail::RowRuns runs(m, y0, x0, x1, uMin, uMax, vMin, vMax);
                            for (int y = y0; y < y1; ++y, ++rows) {
                                int lo = 0, hi = 0, wantLo = x0, wantHi = x1;
                                runs.next(lo, hi);
                                detail::rowRun(m, y, uMin, uMax, vMin, vMax, wantLo, wantHi);
                                if (wantHi <= wantLo) {
                                    ASSERT_LE(hi, lo) << "row " << y;
                                } else {
                                    ASSERT_EQ(lo, wantLo) << "row " << y;
                                    ASSERT_EQ(hi, wantHi) << "row " << y;
                                }
                            }
                        }
                    }
    EXPECT_GT(rows, 10000);   // the table reached real draws, not only invalid maps
}

// Many turned, scaled, mirrored, faded and tinted draws of filtered, nearest,
// masked and mipmapped images in every blend mode, clipped at the screen's
// edges or not, each drawn with the AVX2 loops and with the portable ones.
TEST(TurnedSimd, MatchesThePortableLoopsPixelForPixel) {
    if (!detail::soft::avx2()) GTEST_SKIP() << "this processor has no AVX2";
    testsupport::startHeadless({}, screenW, screenH);
    const ImageRef backdrop = backdropImage(screenW, screenH);
    const std::vector<ImageRef> images = {
        patternImage(41, 29, Filtered),            patternImage(41, 29, 0),
        patternImage(23, 37, Masked | Filtered),   patternImage(9, 5, Filtered),
        patternImage(64, 48, Filtered | Mipmapped), patternImage(3, 70, 0),
        patternImage(2050, 3, Filtered),           // too wide for 32-bit positions: the portable loop alone
    };
    for (size_t i = 0; i < images.size(); ++i)
        setHandle(images[i], i % 2 ? 0.0f : 13.5f, 7.25f);
    const float rotations[] = {0.0f, 7.0f, 33.3f, 90.0f, 135.5f, 180.0f, 271.0f, -12.75f, 359.9f};
    const struct {
        float sx, sy;
    } scales[] = {{1, 1}, {-1, 1}, {1, -1}, {2.37f, 1.6f}, {-0.43f, 0.61f}, {3.9f, -3.1f}, {0.18f, 0.2f}};
    const struct {
        int blend;
        float alpha;
        int r, g, b;
    } looks[] = {{3, 1, 255, 255, 255}, {3, 0.55f, 200, 90, 255}, {1, 1, 255, 255, 255},
                 {2, 1, 255, 128, 30}, {4, 0.8f, 255, 255, 255}, {5, 1, 180, 255, 60}};
    const struct {
        float x, y;
    } places[] = {{80.3f, 61.7f}, {2.5f, 110.25f}, {151.0f, 4.0f}};
    std::vector<Draw> draws;
    int variant = 0;
    for (int im = -1; im < static_cast<int>(images.size()); ++im)
        for (float rot : rotations)
            for (const auto& s : scales) {
                // Looks and places taken in turn keep the table small but cover every pairing over the images.
                const auto& look = looks[static_cast<size_t>(variant) % std::size(looks)];
                const auto& at = places[static_cast<size_t>(variant / 5) % std::size(places)];
                ++variant;
                if (rot == 0 && s.sx > 0 && s.sy > 0) continue;   // axis-aligned: another path
                draws.push_back({im, look.blend, look.alpha, look.r, look.g, look.b, s.sx, s.sy, rot, at.x, at.y});
            }
    const test::Frame blank = [&] {
        Draw none{};
        none.alpha = 0;
        none.blend = 3;
        none.sx = none.sy = 1;
        none.image = 0;
        return render(images, backdrop, none);
    }();
    int drawnSomething = 0;
    for (const Draw& d : draws) {
        SCOPED_TRACE("image " + std::to_string(d.image) + " blend " + std::to_string(d.blend) + " alpha " +
                     std::to_string(d.alpha) + " scale " + std::to_string(d.sx) + " x " + std::to_string(d.sy) +
                     " rotation " + std::to_string(d.rotation) + " at " + std::to_string(d.x) + ", " +
                     std::to_string(d.y));
        detail::soft::allowAvx2(true);
        const test::Frame wide = render(images, backdrop, d);
        detail::soft::allowAvx2(false);
        const test::Frame portable = render(images, backdrop, d);
        detail::soft::allowAvx2(true);
        if (wide.rgba != blank.rgba) ++drawnSomething;
        if (wide.rgba == portable.rgba) continue;
        for (int y = 0; y < screenH; ++y)
            for (int x = 0; x < screenW; ++x)
                ASSERT_EQ(wide.pixel(x, y), portable.pixel(x, y)) << "at " << x << ", " << y;
    }
    // The comparisons saw real drawing, not just the backdrop.
    EXPECT_GT(drawnSomething, static_cast<int>(draws.size()) * 3 / 4);
}
