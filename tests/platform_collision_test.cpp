// Picking: the pixels a probe finds are the pixels a nearest-sampled mask-mode
// draw covers, at the scales the game runs at; layer order, reset, origin.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"

using namespace plat;

namespace {

// A 64 x 64 hexagon with hard alpha (a tile face), unfiltered, masked.
ImageRef hexagonImage() {
    std::vector<uint8_t> px(64 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            double dx = std::fabs(x + 0.5 - 32), dy = std::fabs(y + 0.5 - 32);
            // Distances are taken from pixel centres to the middle at 32. In the two middle rows
            // dy is 0.5, so dx must be below 29.725 and columns 2 to 61 are inside.
            bool inside = dy < 28 && dx < 30 - dy * 0.55;
            uint8_t* p = &px[(y * 64 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = inside ? 255 : (dx < 31 && dy < 30 ? 100 : 0);   // a soft fringe below the threshold
        }
    ImageRef im = imageFromRGBA(px.data(), 64, 64, 64, 64, Masked);
    // With the handle in the middle, draw and collide positions mean the hexagon's centre, on
    // which the probes in the scale test depend.
    midHandle(im);
    return im;
}

// Deriving from Object lets a numbered item be stored as an id and cast back when a probe returns
// it.
struct Item : Object {
    int n;
    explicit Item(int k) : n(k) {}
};

IdRef item(int n) { return std::make_shared<Item>(n); }

int itemNumber(const IdRef& id) {
    auto it = std::dynamic_pointer_cast<Item>(id);
    return it ? it->n : -1;
}

class CollisionTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::startHeadless({}, 256, 256); }
};

}  // namespace

TEST_F(CollisionTest, ProbeHitsExactlyTheDrawnPixels) {
    struct Case {
        float scale;
        float rotation;
        float x = 101.3f, y = 96.8f;   // the game draws at fractional positions
    };
    // Quarter turns at half pixels put texel edges exactly on pixel centres;
    // a negative scale mirrors.
    const Case cases[] = {{1.0f, 0},  {1.28f, 0},  {0.8f, 0},           {1.28f, 45},        {0.8f, 30},
                          {1.0f, -15}, {1.0f, 90}, {1.0f, 90, 101.5f, 96.5f}, {1.0f, 180, 101.5f, 96.5f},
                          {-1.28f, 0}, {2.5f, 12}};
    ImageRef hex = hexagonImage();
    for (const auto& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + " rotation " + std::to_string(c.rotation));
        // Shapes stay in their layers until reset, so the previous case's hexagon would still be
        // hit.
        resetCollisions(0xFFFFFFFF);
        cls();
        setScale(c.scale, c.scale);
        setRotation(c.rotation);
        setBlend(1);
        setAlpha(1);
        setColor(255, 255, 255);
        const float x = c.x, y = c.y;
        drawImage(hex, x, y);
        collideImage(hex, x, y, 0, 0, 2, item(1));
        // Scale and rotation had to be the same for the draw and collideImage. They are cleared
        // here because collideRect scales too, and a probe must stay one pixel.
        setScale(1, 1);
        setRotation(0);
        auto f = test::backBuffer();
        // The hexagon is white on a cleared screen, so the top byte, a colour channel, tells drawn
        // pixels from empty ones.
        auto drawnAt = [&](int px, int py) { return (f.pixel(px, py) >> 24) > 128; };
        int mismatches = 0, inner = 0, drawn = 0;
        // The outermost pixels are left out so that the neighbours read below stay on the 256 x
        // 256 screen.
        for (int py = 1; py < 255; ++py)
            for (int px = 1; px < 255; ++px) {
                bool isDrawn = drawnAt(px, py);
                bool hit = !collideRect(static_cast<float>(px), static_cast<float>(py), 1, 1, 2, 0).empty();
                drawn += isDrawn;
                if (isDrawn == hit) continue;
                ++mismatches;
                bool edge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) edge = edge || drawnAt(px + dx, py + dy) != isDrawn;
                // A mismatch away from the drawn outline points to a wrong shape rather than a
                // rounding difference.
                if (!edge) ++inner;
            }
        // Without this, a blank draw and an empty layer would agree. At scale 0.8 the hexagon
        // still covers about 1600 pixels.
        EXPECT_GT(drawn, 1000);
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(inner, 0);
    }
}

TEST_F(CollisionTest, RectangleEdgesAreHalfOpenAndZeroWidthHitsNothing) {
    // This covers x 10 to 29 and y 10 to 14. The 0 tests no layer and the 1 writes to layer 1.
    collideRect(10, 10, 20, 5, 0, 1, item(1));
    collideRect(50, 10, 0, 5, 0, 1, item(2));
    struct Probe {
        float x, y;
        bool hit;
    };
    const Probe probes[] = {{10, 10, true}, {29, 14, true}, {30, 10, false}, {10, 15, false},
                            {9, 10, false}, {50, 10, false}, {49, 10, false}};
    for (const auto& p : probes)
        EXPECT_EQ(!collideRect(p.x, p.y, 1, 1, 1, 0).empty(), p.hit) << p.x << "," << p.y;
}

TEST_F(CollisionTest, ResultsComeInLayerThenEntryOrderOnce) {
    collideRect(0, 0, 10, 10, 0, 2, item(1));
    collideRect(0, 0, 10, 10, 0, 1, item(2));
    collideRect(0, 0, 10, 10, 0, 1, item(3));
    collideRect(0, 0, 10, 10, 0, 3, item(4));   // in both layers
    // Item 1 was entered first but lies in layer 2, so it comes last. Item 4 is reported at its
    // place in layer 1 and not again for layer 2.
    auto hits = collideRect(5, 5, 1, 1, 3, 0);
    std::vector<int> order;
    for (const auto& h : hits) order.push_back(itemNumber(h));
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 1}));
}

TEST_F(CollisionTest, ResetEmptiesOnlyTheNamedLayers) {
    collideRect(0, 0, 10, 10, 0, 3, item(1));
    collideRect(0, 0, 10, 10, 0, 1, item(2));
    // Layers are bits: item 1 was written with 3, so it remains in layer 2, while item 2 was in
    // layer 1 alone.
    resetCollisions(1);
    auto hits = collideRect(5, 5, 1, 1, 3, 0);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(itemNumber(hits[0]), 1);
    resetCollisions(0xFFFFFFFF);
    EXPECT_TRUE(collideRect(5, 5, 1, 1, 0xFFFFFFFF, 0).empty());
    EXPECT_EQ(collisionCount(0xFFFFFFFF), 0u);
}

TEST_F(CollisionTest, OriginAndTestingDoNotMoveShapes) {
    setOrigin(20, 0);
    collideRect(10, 10, 5, 5, 0, 1, item(1));
    EXPECT_EQ(collideRect(12, 12, 1, 1, 1, 0).size(), 1u);
    // A shape moved by the origin would start at 30 and be hit here.
    EXPECT_TRUE(collideRect(32, 12, 1, 1, 1, 0).empty());
    // A test that also writes does not find itself.
    EXPECT_TRUE(collideRect(100, 100, 5, 5, 1, 1, item(2)).empty());
    setOrigin(0, 0);
}

TEST_F(CollisionTest, ScaleAppliesToRectanglesAndImages) {
    setScale(2, 2);
    // The size is scaled but the position is not: the rectangle runs from 10 to 20, so pixel 19
    // hits and 20 misses.
    collideRect(10, 10, 5, 5, 0, 1, item(1));
    ImageRef hex = hexagonImage();
    collideImage(hex, 150, 150, 0, 0, 2, item(2));
    setScale(1, 1);
    EXPECT_EQ(collideRect(19, 19, 1, 1, 1, 0).size(), 1u);
    EXPECT_TRUE(collideRect(20, 20, 1, 1, 1, 0).empty());
    EXPECT_EQ(collideRect(150 + 50, 150, 1, 1, 2, 0).size(), 1u);   // inside only when doubled
    EXPECT_TRUE(collideRect(150 + 66, 150, 1, 1, 2, 0).empty());
}

TEST_F(CollisionTest, UnmaskedImageIsASolidRectangle) {
    std::vector<uint8_t> px(16 * 16 * 4, 0);   // fully transparent
    // Without Masked the alpha is not consulted, so the whole square from 0 to 15 is solid.
    ImageRef im = imageFromRGBA(px.data(), 16, 16, 16, 16, Filtered);
    collideImage(im, 0, 0, 0, 0, 1, item(1));
    EXPECT_EQ(collideRect(8, 8, 1, 1, 1, 0).size(), 1u);
    EXPECT_TRUE(collideRect(16, 8, 1, 1, 1, 0).empty());
}

TEST_F(CollisionTest, LayersReleaseTheirIdsWhenEmptied) {
    auto id = item(7);
    std::weak_ptr<Object> watch = id;
    collideRect(0, 0, 1, 1, 0, 2, id);
    // Once the test drops its own reference, only the layer keeps the object alive, and the weak
    // pointer shows when it lets go.
    id.reset();
    EXPECT_FALSE(watch.expired());
    resetCollisions(2);
    EXPECT_TRUE(watch.expired());
}
