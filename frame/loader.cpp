// The loading screen: a bar that fills in 5 % steps, a bee and "Loading...",
// fading in and out together, run frame by frame while the caller waits.
#include "frame/loader.h"

#include "frame/app.h"
#include "frame/display.h"

std::shared_ptr<tLoader> loader;

namespace {

// Shortest time a frame lasts, about 30 frames a second, which also sets the pace of the fade and
// the bar.
constexpr int32_t frameMs = 33;

// Progress-bar cells, left to right.
enum BarCell { trackLeft = 0, trackMiddle = 1, trackRight = 2, fillLeft = 3, fillMiddle = 4, fillRight = 5 };

// Lands exactly on the target instead of overshooting; run depends on this when it compares alpha
// with 1 and 0 by equality.
float stepToward(float value, float target, float step) {
    if (value < target) return value + step > target ? target : value + step;
    if (value > target) return value - step < target ? target : value - step;
    return value;
}

// handleX chooses which edge of the 64-pixel cell sits at x: 64 puts a left cap before it, 0 puts
// a right cap after it.
void drawBarPiece(const plat::ImageRef& bar, int cell, float handleX, float x, float y) {
    plat::setHandle(bar, handleX, 32);
    plat::drawImage(bar, toScreenX(x), toScreenY(y), cell);
}

void drawBarMiddle(const plat::ImageRef& bar, int cell, float width) {
    plat::setHandle(bar, 0, 32);
    plat::drawImageStretched(bar, toScreenX(200), toScreenY(332), width, 64, cell);
}

}  // namespace

// The result is only returned; storing it in the global loader is left to the caller.
std::shared_ptr<tLoader> createLoader() {
    auto created = std::make_shared<tLoader>();
    created->setup();
    return created;
}

void tLoader::setup() {
    beeImage = plat::loadImage(assetPrefix + "graphics\\beeloader.png");
    plat::midHandle(beeImage);
    barImage = plat::loadImageStrip(assetPrefix + "graphics\\progbar.png", 64, 64, 0, 6, plat::Mipmapped);
    font = std::make_shared<BitmapFont>();
    font->load("fonts\\loader", "png");
    font->spacing = 0.85f;
}

void tLoader::setProgress(int32_t target, int wait) {
    targetPercent = target;
    // Without a reset the screen would never fade in and a wait would never end.
    const bool neverReset = targetAlpha == 0 && shownPercent < 100;
    if (target == 0 || (wait == 1 && neverReset)) {
        shownPercent = 0;
        alpha = 0;
        targetAlpha = 1.0f;
        plat::cls();
        plat::present();
    }
    if (wait == 1) {
        plat::sleep(500);
        run();
    }
}

void tLoader::run() {
    for (;;) {
        alpha = stepToward(alpha, targetAlpha, 0.05f);
        // The bar moves only at full opacity, in steps of 5, so a target of 52 is met at 55.
        if (alpha == 1.0f) {
            shownPercent += 5;
            if (shownPercent >= 100) {
                shownPercent = 100;
                // Turns the fade round. The full bar is drawn and held for half a second first,
                // and later passes lower alpha, so this branch is not entered again.
                targetAlpha = 0;
                draw();
                plat::sleep(500);
            }
        }
        draw();
        // The targetAlpha test keeps a target of 100 from returning at once: the loop goes on
        // until the screen has faded out.
        const bool reachedTarget = alpha == 1.0f && shownPercent >= targetPercent && targetAlpha == 1.0f;
        const bool fadedOut = alpha == 0 && shownPercent == 100;
        if (reachedTarget || fadedOut) return;
    }
}

void tLoader::draw() {
    // Taken before drawing, so the time spent drawing and presenting counts towards the frame.
    const int32_t start = plat::millisecs();
    plat::cls();
    plat::setBlend(3);
    plat::setScale(toScreenX(1), toScreenY(1));
    plat::setAlpha(alpha);
    drawBar(static_cast<float>(shownPercent));
    // Drawn with the state the bar left: white, at the bar's scale.
    plat::drawImage(beeImage, toScreenX(250), static_cast<float>(plat::displayHeight() / 2), 0);
    plat::setScale(toScreenX(0.5f), toScreenY(0.5f));
    if (font) {
        // Right-justified, so the text ends at the bar's right edge, 600. The half scale must be
        // set first because drawText reads it for its advances.
        font->drawText("Loading...", static_cast<int32_t>(toScreenX(600)), static_cast<int32_t>(toScreenY(280)), 2);
    }
    plat::present();
    while (plat::msDiff(plat::millisecs(), start) < frameMs) plat::sleep(1);
}

void tLoader::drawBar(float percent) {
    const float f = percent >= 100 ? 1.0f : percent / 100;
    plat::setColor(255, 255, 255);
    plat::setAlpha(alpha);
    plat::setScale(toScreenX(0.75f), toScreenY(0.75f));
    // Dividing by 0.75 cancels the scale set above, leaving a track 400 design units wide.
    drawBarMiddle(barImage, trackMiddle, 400 / 0.75f);
    drawBarPiece(barImage, trackLeft, 64, 200, 332);
    drawBarPiece(barImage, trackRight, 0, 600, 332);
    // At zero the fill is left out whole, or its two caps would show on an empty bar. At 50
    // percent the right cap sits at 200 + 200 = 400.
    if (f > 0) {
        drawBarMiddle(barImage, fillMiddle, 400 * f / 0.75f);
        drawBarPiece(barImage, fillLeft, 64, 200, 332);
        drawBarPiece(barImage, fillRight, 0, 200 + 400 * f, 332);
    }
}
