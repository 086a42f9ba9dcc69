// The software renderer's frame shown in a window of another size: where it
// lands, that the stretch gives SDL's own nearest-neighbour picture (what the
// window showed when SDL stretched it), and that sending only the parts that
// changed leaves the window with the same picture as sending all of it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/frame_damage.h"
#include "platform/frame_stretch.h"
#include "platform/soft_raster.h"

using plat::detail::changedParts;
using plat::detail::FrameDamage;
using plat::detail::TileBox;
using plat::detail::FrameRect;
using plat::detail::letterboxFor;
using plat::detail::planStretch;
using plat::detail::StretchPlan;
using plat::detail::stretchRect;

namespace {

// Pixels that all differ from their neighbours.
std::vector<uint32_t> patternFrame(int w, int h, uint32_t seed = 1) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | ((static_cast<uint32_t>(i) + seed) * 2654435761u >> 8);
    return px;
}

// The frame stretched to dw x dh by SDL's scaled blit.
std::vector<uint32_t> sdlStretch(std::vector<uint32_t> src, int w, int h, int dw, int dh, uint32_t toFormat) {
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, toFormat);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect all{0, 0, dw, dh};
    EXPECT_EQ(SDL_BlitScaled(from, nullptr, to, &all), 0) << SDL_GetError();
    std::vector<uint32_t> out(static_cast<size_t>(dw) * dh);
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x)
            out[static_cast<size_t>(y) * dw + x] =
                static_cast<const uint32_t*>(to->pixels)[static_cast<size_t>(y) * (to->pitch / 4) + x] & 0xFFFFFFu;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return out;
}

std::vector<uint32_t> ourStretch(const std::vector<uint32_t>& src, int w, int h, int dw, int dh) {
    StretchPlan plan;
    planStretch(plan, w, h, dw, dh);
    std::vector<uint32_t> out(static_cast<size_t>(dw) * dh, 0);
    stretchRect(plan, FrameRect{0, 0, w, h}, src.data(), w, out.data(), dw);
    for (uint32_t& p : out) p &= 0xFFFFFFu;
    return out;
}

int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

struct StretchCase {
    int w, h, dw, dh;
};

// Widened by less than two, by two, three and four, by more than four (no
// runs), narrowed, unchanged, one of each axis only, and tiny frames.
const StretchCase kStretches[] = {
    {800, 600, 1440, 1080}, {800, 600, 1600, 1200}, {800, 600, 1024, 768}, {640, 480, 1920, 1440},
    {200, 150, 800, 600},   {100, 75, 537, 403},    {800, 600, 640, 480},  {800, 600, 800, 600},
    {800, 600, 800, 1000},  {800, 600, 1366, 600},  {3, 2, 7, 5},          {1, 1, 9, 4},
};

// The stretch with the processor's AVX2 loops, and without.
class FrameStretch : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { plat::detail::soft::allowAvx2(GetParam()); }
    void TearDown() override { plat::detail::soft::allowAvx2(true); }
};

INSTANTIATE_TEST_SUITE_P(Loops, FrameStretch, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Avx2" : "Portable"; });

TEST_P(FrameStretch, GivesSdlsNearestPicture) {
    for (const auto& c : kStretches) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " to " + std::to_string(c.dw) + "x" +
                     std::to_string(c.dh));
        const auto src = patternFrame(c.w, c.h);
        const auto ours = ourStretch(src, c.w, c.h, c.dw, c.dh);
        // The window's own layout (no alpha) and the frame's.
        EXPECT_EQ(differing(ours, sdlStretch(src, c.w, c.h, c.dw, c.dh, SDL_PIXELFORMAT_RGB888)), 0);
        EXPECT_EQ(differing(ours, sdlStretch(src, c.w, c.h, c.dw, c.dh, SDL_PIXELFORMAT_ARGB8888)), 0);
    }
}

// Parts stretched one by one over the picture of an older frame: where the
// frame changed the result must be the new frame's whole stretch, pixel for
// pixel, and no pixel outside the parts' places may be touched.
TEST_P(FrameStretch, PartsLandWhereTheWholeFrameWould) {
    for (const auto& c : kStretches) {
        SCOPED_TRACE(std::to_string(c.dw) + "x" + std::to_string(c.dh));
        const auto old = patternFrame(c.w, c.h, 7), now = patternFrame(c.w, c.h, 99);
        StretchPlan plan;
        planStretch(plan, c.w, c.h, c.dw, c.dh);
        const int pitch = c.dw + 5;   // a window row longer than the picture
        std::vector<uint32_t> shown(static_cast<size_t>(pitch) * c.dh, 0x00ABCDEFu);
        std::vector<uint32_t> want = shown;
        stretchRect(plan, FrameRect{0, 0, c.w, c.h}, old.data(), c.w, shown.data(), pitch);
        stretchRect(plan, FrameRect{0, 0, c.w, c.h}, now.data(), c.w, want.data(), pitch);
        std::mt19937 rng(static_cast<uint32_t>(c.dw * 31 + c.dh));
        std::vector<uint8_t> covered(want.size(), 0);
        for (int i = 0; i < 40; ++i) {
            FrameRect part;
            part.x = static_cast<int>(rng() % c.w);
            part.y = static_cast<int>(rng() % c.h);
            part.w = 1 + static_cast<int>(rng() % (c.w - part.x));
            part.h = 1 + static_cast<int>(rng() % (c.h - part.y));
            stretchRect(plan, part, now.data(), c.w, shown.data(), pitch);
            const FrameRect to = plat::detail::stretchedRect(plan, part);
            for (int y = to.y; y < to.y + to.h; ++y)
                for (int x = to.x; x < to.x + to.w; ++x) covered[static_cast<size_t>(y) * pitch + x] = 1;
        }
        int wrong = 0, strayed = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            if (covered[i]) wrong += shown[i] != want[i];
            else if (i % pitch >= static_cast<size_t>(c.dw)) strayed += shown[i] != 0x00ABCDEFu;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(strayed, 0);
        // Covering every part of the frame gives the new frame's stretch.
        stretchRect(plan, FrameRect{0, 0, c.w, c.h}, now.data(), c.w, shown.data(), pitch);
        EXPECT_EQ(differing(shown, want), 0);
    }
}

TEST(FrameLetterbox, KeepsTheAspectAndCentres) {
    struct Case {
        int w, h, outW, outH;
        FrameRect want;
    };
    const Case cases[] = {
        {800, 600, 1920, 1080, {240, 0, 1440, 1080}}, {800, 600, 1280, 1024, {0, 32, 1280, 960}},
        {800, 600, 800, 600, {0, 0, 800, 600}},       {800, 600, 1024, 768, {0, 0, 1024, 768}},
        {800, 600, 640, 480, {0, 0, 640, 480}},       {800, 600, 2560, 1080, {560, 0, 1440, 1080}},
        {640, 480, 1366, 768, {171, 0, 1024, 768}},   {800, 600, 0, 600, {}},
        {0, 600, 800, 600, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(letterboxFor(c.w, c.h, c.outW, c.outH), c.want) << c.outW << "x" << c.outH;
}

// ---------- the parts that changed ----------

// The last frame with the parts of now laid over it.
std::vector<uint32_t> applyParts(std::vector<uint32_t> last, const std::vector<uint32_t>& now, int w,
                                 const std::vector<FrameRect>& parts) {
    for (const auto& p : parts)
        for (int y = p.y; y < p.y + p.h; ++y)
            for (int x = p.x; x < p.x + p.w; ++x) last[static_cast<size_t>(y) * w + x] = now[static_cast<size_t>(y) * w + x];
    return last;
}

long area(const std::vector<FrameRect>& parts) {
    long a = 0;
    for (const auto& p : parts) a += static_cast<long>(p.w) * p.h;
    return a;
}

TEST(FrameDamage, WholeFrameFirstThenOnlyTheTilesThatChanged) {
    const int w = 100, h = 70;   // rows and columns of tiles cut short at the edges
    FrameDamage damage;
    std::vector<FrameRect> parts;
    auto frame = patternFrame(w, h);
    changedParts(damage, frame.data(), w, w, h, nullptr, parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], (FrameRect{0, 0, w, h}));

    changedParts(damage, frame.data(), w, w, h, nullptr, parts);
    EXPECT_TRUE(parts.empty()) << "an unchanged frame sends nothing";

    struct Change {
        int x, y;
        FrameRect tile;
    };
    const Change changes[] = {{0, 0, {0, 0, 32, 32}},     {99, 69, {96, 64, 4, 6}}, {40, 33, {32, 32, 32, 32}},
                              {31, 31, {0, 0, 32, 32}},   {32, 31, {32, 0, 32, 32}}};
    for (const auto& c : changes) {
        frame[static_cast<size_t>(c.y) * w + c.x] ^= 0x10u;
        changedParts(damage, frame.data(), w, w, h, nullptr, parts);
        ASSERT_EQ(parts.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(parts[0], c.tile) << c.x << "," << c.y;
    }
    // Side by side and stacked changed tiles come out as one rectangle.
    for (int y : {5, 40})
        for (int x : {5, 40}) frame[static_cast<size_t>(y) * w + x] ^= 0x10u;
    changedParts(damage, frame.data(), w, w, h, nullptr, parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], (FrameRect{0, 0, 64, 64}));

    // Nothing known of the last frame (a new window): all of it again.
    plat::detail::forgetFrame(damage);
    changedParts(damage, frame.data(), w, w, h, nullptr, parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], (FrameRect{0, 0, w, h}));
}

// Where the drawing says tiles were drawn otherwise, those boxes are sent as
// they are, without a look at their pixels: boxes meeting across a tile's
// edge along the same rows as one. Once a frame comes untold, the copy those
// frames did not keep is missing, so that frame goes whole.
TEST(FrameDamage, BoxesToldOfAreSentWithoutComparing) {
    const int w = 100, h = 70, tilesX = 4;
    FrameDamage damage;
    std::vector<FrameRect> parts;
    auto frame = patternFrame(w, h);
    changedParts(damage, frame.data(), w, w, h, nullptr, parts);
    std::vector<TileBox> told(static_cast<size_t>(tilesX) * 3);
    told[1] = told[2] = TileBox{0, 0, 32, 32};
    told[3] = TileBox{0, 0, 4, 32};                  // the cut tile at the right edge
    told[tilesX] = TileBox{5, 7, 20, 30};            // inside one tile
    told[tilesX + 2] = TileBox{0, 0, 32, 32};
    told[2 * tilesX] = TileBox{10, 1, 32, 5};        // meets the next one along the same rows
    told[2 * tilesX + 1] = TileBox{0, 1, 17, 5};
    told[2 * tilesX + 2] = TileBox{3, 1, 32, 5};     // the next one has other rows
    told[2 * tilesX + 3] = TileBox{0, 0, 4, 6};
    changedParts(damage, frame.data(), w, w, h, told.data(), parts);
    EXPECT_EQ(parts, (std::vector<FrameRect>{{32, 0, 68, 32},
                                             {5, 39, 15, 23},
                                             {64, 32, 32, 32},
                                             {10, 65, 39, 4},
                                             {67, 65, 29, 4},
                                             {96, 64, 4, 6}}))
        << "told boxes go even with their pixels as they were";

    std::fill(told.begin(), told.end(), TileBox{});
    frame[5] ^= 0x10u;   // drawn on, but told it was not: the drawing is trusted
    changedParts(damage, frame.data(), w, w, h, told.data(), parts);
    EXPECT_TRUE(parts.empty());

    changedParts(damage, frame.data(), w, w, h, nullptr, parts);
    EXPECT_EQ(parts, (std::vector<FrameRect>{{0, 0, w, h}})) << "untold after told: no copy to compare with";
    changedParts(damage, frame.data(), w, w, h, nullptr, parts);
    EXPECT_TRUE(parts.empty()) << "the whole frame sent was kept";
}

// Frames that change a little, a lot or not at all, in a frame with a
// longer pitch: the parts always turn what was shown into the new frame,
// and cover little more than the changed tiles.
TEST(FrameDamage, PartsAlwaysBringTheShownFrameUpToDate) {
    const int w = 800, h = 600, pitch = 832;
    std::mt19937 rng(5);
    FrameDamage damage;
    std::vector<FrameRect> parts;
    std::vector<uint32_t> stored(static_cast<size_t>(pitch) * h, 0xFF000000u);
    std::vector<uint32_t> shown(static_cast<size_t>(w) * h, 0);
    for (int frame = 0; frame < 30; ++frame) {
        const int changes = frame % 5 == 0 ? 0 : static_cast<int>(rng() % (frame % 3 == 0 ? 4000 : 40));
        for (int i = 0; i < changes; ++i) stored[(rng() % h) * pitch + rng() % w] = rng();
        changedParts(damage, stored.data(), pitch, w, h, nullptr, parts);
        std::vector<uint32_t> now(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) now[static_cast<size_t>(y) * w + x] = stored[static_cast<size_t>(y) * pitch + x];
        shown = applyParts(shown, now, w, parts);
        ASSERT_EQ(differing(shown, now), 0) << "frame " << frame;
        if (frame > 0) {
            EXPECT_LE(area(parts), static_cast<long>(changes) * 32 * 32) << "frame " << frame;
        }
        for (const auto& p : parts) {
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x + p.w, w);
            EXPECT_LE(p.y + p.h, h);
        }
    }
}

}  // namespace
