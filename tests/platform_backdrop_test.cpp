// Frames that begin with an opaque picture over the whole screen, and perhaps
// a veil over all of it, are made late and, when they repeat, copied from a
// kept composite, of which a frame on the same composite as the last one
// copies only the rows the last one drew on. Each frame must still show
// exactly what drawing every step at once shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"
#include "tests/support/raster_images.h"

using namespace plat;

namespace {

constexpr int screenW = 100, screenH = 70;   // tiles of 32 pixels, some cut

struct Veil {
    int blend = 0;   // 0: no veil
    float alpha = 1;
    int r = 0, g = 0, b = 0;
    bool part = false;   // over part of the screen only
};

struct Case {
    const char* name;
    int pictureW, pictureH;   // drawn stretched over the screen when not its size
    int tint[3];
    Veil veil;
    float alphaStep = 0;       // the veil's alpha moves this much a frame
};

// A sprite over the backdrop, so a frame is more than its backdrop.
ImageRef spriteImage() {
    std::vector<uint8_t> px(7 * 5 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 250;
        px[i + 1] = static_cast<uint8_t>(i * 3);
        px[i + 2] = 20;
        px[i + 3] = static_cast<uint8_t>(60 + i * 2);
    }
    return imageFromRGBA(px.data(), 7, 5, 7, 5, 0);
}

// Pictures of the screen's size are drawn as they are, others stretched.
void drawPicture(const ImageRef& picture, const int tint[3], bool stretched = false) {
    setBlend(2);
    setAlpha(1);
    setColor(tint[0], tint[1], tint[2]);
    if (stretched)
        drawImageStretched(picture, 0, 0, screenW, screenH);
    else
        drawImage(picture, 0, 0);
}

void drawVeil(const Veil& v, float alpha) {
    if (v.blend == 0) return;
    setBlend(v.blend);
    setAlpha(alpha);
    setColor(v.r, v.g, v.b);
    if (v.part)
        drawRect(5, 4, 20, 12);
    else
        drawRect(0, 0, screenW, screenH);
}

// How a run draws its frames: the kept run as the game does; the reference
// reads the picture back at once, after a dot drawn before it (which the
// picture then covers), so no frame can lean on the one before.
enum class Run { kept, reference };

// Frames of picture, veil and sprites: one moving along, one wandering up
// and down and now and then gone, one turned.
std::vector<test::Frame> frames(const Case& c, const ImageRef& picture, Run run, int count,
                                const std::function<void(int)>& between = {}) {
    const ImageRef sprite = spriteImage();
    std::vector<test::Frame> shown;
    for (int f = 0; f < count; ++f) {
        if (between) between(f);
        if (run == Run::reference) {
            setBlend(2);
            drawRect(1, 1, 1, 1);
        }
        drawPicture(picture, c.tint, c.pictureW != screenW);
        if (run == Run::reference) test::backBuffer();
        drawVeil(c.veil, c.veil.alpha + c.alphaStep * static_cast<float>((f / 2) % 3));
        setBlend(3);
        setAlpha(0.8f);
        setColor(255, 255, 255);
        drawImage(sprite, 3.0f + static_cast<float>(9 * f), 4);
        if (f % 3 != 2) drawImage(sprite, 28, static_cast<float>((f * 17) % 66));
        setRotation(static_cast<float>(25 * f));
        drawImage(sprite, 62, static_cast<float>(6 + (f * 11) % 60));
        setRotation(0);
        present();
        shown.push_back(test::lastPresented());
    }
    return shown;
}

int differingPixels(const test::Frame& a, const test::Frame& b) {
    if (a.w != b.w || a.h != b.h) return -1;
    int n = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

void expectSameFrames(const std::vector<test::Frame>& kept, const std::vector<test::Frame>& reference) {
    ASSERT_EQ(kept.size(), reference.size());
    for (size_t f = 0; f < kept.size(); ++f) EXPECT_EQ(differingPixels(kept[f], reference[f]), 0) << "frame " << f;
}

}  // namespace

TEST(Backdrop, KeptBackFramesShowWhatDrawingAtOnceShows) {
    testsupport::startHeadless({}, screenW, screenH);
    const Case cases[] = {
        {"picture alone", screenW, screenH, {255, 255, 255}, {}},
        {"picture tinted", screenW, screenH, {200, 120, 255}, {}},
        {"dark veil", screenW, screenH, {255, 255, 255}, {3, 0.3f}},
        {"stretched picture, dark veil", 16, 12, {255, 255, 255}, {3, 0.3f}},
        {"additive tinted veil", screenW, screenH, {255, 255, 255}, {4, 0.5f, 90, 40, 200}},
        {"multiplying veil", 16, 12, {255, 230, 200}, {5, 1, 120, 200, 255}},
        {"solid veil", screenW, screenH, {255, 255, 255}, {2, 1, 30, 60, 90}},
        {"rectangle over part", 16, 12, {255, 255, 255}, {3, 0.5f, 200, 0, 0, true}},
        {"veil fading", screenW, screenH, {255, 255, 255}, {3, 0.2f, 10, 0, 0}, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageRef picture = testsupport::backdropImage(c.pictureW, c.pictureH);
        expectSameFrames(frames(c, picture, Run::kept, 10), frames(c, picture, Run::reference, 10));
    }
}

// What the kept backdrop shows must follow its picture: freed while kept, or
// its pixels changed between frames.
TEST(Backdrop, AKeptBackdropFollowsItsPicture) {
    testsupport::startHeadless({}, screenW, screenH);
    const Case c{"dark veil", screenW, screenH, {255, 255, 255}, {3, 0.4f}};
    auto repaint = [](const ImageRef& picture, int f) {
        if (f != 3) return;
        PixelView view = lockPixels(picture);
        for (int i = 0; i < view.w * 4; ++i) view.rgba[i] = static_cast<uint8_t>(255 - view.rgba[i]);
        unlockPixels(picture);
    };
    {
        SCOPED_TRACE("pixels changed");
        const ImageRef kept = testsupport::backdropImage(screenW, screenH);
        const ImageRef reference = testsupport::backdropImage(screenW, screenH);
        expectSameFrames(frames(c, kept, Run::kept, 6, [&](int f) { repaint(kept, f); }),
                         frames(c, reference, Run::reference, 6, [&](int f) { repaint(reference, f); }));
    }
    {
        SCOPED_TRACE("freed before the present");
        auto frame = [&](bool keptBack) {
            ImageRef picture = testsupport::backdropImage(screenW, screenH);
            drawPicture(picture, c.tint);
            if (!keptBack) test::backBuffer();
            drawVeil(c.veil, c.veil.alpha);
            picture.reset();
            present();
            return test::lastPresented();
        };
        for (int f = 0; f < 3; ++f) EXPECT_EQ(differingPixels(frame(true), frame(false)), 0) << "frame " << f;
    }
}

// A frame on the same composite as the last holds its draws and, when shown,
// draws them only where its tiles changed; whatever else writes or reads the
// frame first has them all drawn. Sprites here stay put, move, come and go,
// and things happen between the draws of a frame.
enum class Between { nothing, readFirst, repainted, freed, read, cleared, secondBackdrop };

std::vector<test::Frame> heldFrames(Between what, const ImageRef& picture, Run run, int count) {
    const int white[3] = {255, 255, 255};
    const Veil veil{3, 0.4f};
    const ImageRef still = spriteImage(), moving = spriteImage();
    std::vector<test::Frame> shown;
    for (int f = 0; f < count; ++f) {
        const bool now = f % 4 == 3;   // the frames something happens in
        if (run == Run::reference) {
            setBlend(2);
            drawRect(1, 1, 1, 1);
        }
        drawPicture(picture, white);
        if (run == Run::reference) test::backBuffer();
        drawVeil(veil, veil.alpha);
        if (now && what == Between::readFirst) shown.push_back(test::backBuffer());   // the backdrop alone
        setBlend(3);
        setAlpha(0.8f);
        setColor(255, 255, 255);
        drawImage(still, 40, 30);
        if (f % 5 < 3) drawImage(moving, 3.0f + static_cast<float>(9 * (f % 5)), 50);
        if (now && what == Between::repainted) {
            PixelView view = lockPixels(still);
            for (int i = 0; i < view.w * view.h * 4; i += 4) view.rgba[i + 1] = static_cast<uint8_t>(255 - view.rgba[i + 1]);
            unlockPixels(still);
        }
        if (now && what == Between::freed) {
            ImageRef gone = spriteImage();
            drawImage(gone, 70, 8);
        }
        if (now && what == Between::read) test::backBuffer();
        if (now && what == Between::cleared) cls();
        if (now && what == Between::secondBackdrop) drawPicture(picture, white);
        drawImage(still, 80, 55);   // after whatever happened
        setRotation(30);
        drawImage(still, 20, 10);
        setRotation(0);
        present();
        shown.push_back(test::lastPresented());
    }
    return shown;
}

TEST(Backdrop, HeldDrawsShowWhatDrawingAtOnceShows) {
    testsupport::startHeadless({}, screenW, screenH);
    const std::pair<Between, const char*> cases[] = {
        {Between::nothing, "nothing between"},      {Between::readFirst, "the frame read before any sprite"},
        {Between::repainted, "a drawn sprite repainted"},
        {Between::freed, "a drawn sprite freed"},   {Between::read, "the frame read"},
        {Between::cleared, "the frame cleared"},    {Between::secondBackdrop, "a second backdrop"},
    };
    for (const auto& [what, name] : cases) {
        SCOPED_TRACE(name);
        const ImageRef picture = testsupport::backdropImage(screenW, screenH);
        expectSameFrames(heldFrames(what, picture, Run::kept, 12), heldFrames(what, picture, Run::reference, 12));
    }
}

// A display opened anew while a backdrop is kept back neither shows it nor
// fails: the new display starts black.
TEST(Backdrop, ReopeningTheDisplayDropsAKeptBackdrop) {
    testsupport::startHeadless({}, screenW, screenH);
    const ImageRef picture = testsupport::backdropImage(screenW, screenH);
    const int white[3] = {255, 255, 255};
    drawPicture(picture, white);
    drawVeil({3, 0.5f}, 0.5f);
    openDisplay(screenW * 2, screenH * 2, 32, 60, true);
    present();
    const test::Frame shown = test::lastPresented();
    ASSERT_EQ(shown.w, screenW * 2);
    for (int y = 0; y < shown.h; y += 7)
        for (int x = 0; x < shown.w; x += 7) EXPECT_EQ(shown.pixel(x, y) >> 8, 0u) << x << ", " << y;
}
