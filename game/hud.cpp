// The heads-up display: everything slides with the phase fade, the panel from
// the right, the hive from the lower right, the meter from below.
#include "game/hud.h"

#include <algorithm>

#include "frame/app.h"
#include "frame/display.h"
#include "game/buzzword_task.h"
#include "game/design_drawing.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "game/word_building.h"

namespace {

// Draws the panel, hive, meter and framed panes from the session's globals, keeping no state of
// its own. drawHudPanels works out one panel x from phaseFade and hands it to the round, score,
// word and task drawing, which rely on the blend mode and rotation already in force.
// updateMeterGlow moves the fill's opacity in score, and drawHoneyMeter then shows it. Colour,
// alpha, scale and rotation persist from one draw to the next, so each routine must set the ones
// it depends on.
constexpr int paneCell = 32;   // cell size of the pane pieces

// Fraction of the meter that is full.
double meterFraction(double meter) {
    // 100 is a full meter and anything above it still gives exactly 1.0, which updateMeterGlow
    // compares against; 43 gives 0.43.
    return meter >= 100 ? 1.0 : meter / 100;
}

void setMeterHandle(float hx) {
    plat::setHandle(meterImages, hx, 32);
}

// One bar of three pieces: a stretched middle from the left end, a cap on each side.
void drawMeterBar(int firstCell, float width, float y) {
    // The stretched width is divided by meterScale because the design scale shrinks it again: 430
    // / 0.75 is about 573, drawn as 430. The handle at 64 shifts the left cap outwards from
    // meterLeft, while the right cap starts where the middle ends.
    setMeterHandle(0);
    plat::drawImageStretched(meterImages, toScreenX(meterLeft), toScreenY(y), width / meterScale, 64,
                             firstCell + 1);
    setMeterHandle(64);
    drawDesignImage(meterImages, meterLeft, y, firstCell);
    setMeterHandle(0);
    drawDesignImage(meterImages, meterLeft + width, y, firstCell + 2);
}

// A pane piece stretched to (w, h) design units; nothing when a side is not positive.
void drawPanePiece(int cell, float x, float y, float w, float h) {
    // drawPane subtracts two corner cells from each side, so a pane 64 units high has side pieces
    // of height 0, which are skipped here.
    if (w <= 0 || h <= 0) return;
    plat::drawImageStretched(infoBarImages, toScreenX(x), toScreenY(y), w, h, cell);
}

}  // namespace

std::string panelWordText(const std::string& word) {
    std::string text = word;
    for (size_t i = 0; i < text.size(); ++i) {
        char& c = text[i];
        // The shift by 32 is the ASCII distance between cases, so QUIET becomes Quiet and
        // characters other than A to Z and a to z pass through.
        if (i == 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (i > 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return text;
}

int32_t panelX(float fade) {
    // The fraction is cut off, so a fade of 0.5 gives 792, not 792.5, and all the panel's parts
    // share that whole number.
    return static_cast<int32_t>(940 - 295 * fade);
}

void drawHudPanels() {
    setDesignScale(1, 1);
    plat::setBlend(3);
    const int32_t px = panelX(phaseFade);
    // White at full alpha keeps an earlier draw's tint and fade out of the pane picture.
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    drawDesignImage(paneImage, static_cast<float>(px), 0);
    drawRoundNumber(px);
    drawScore(px);
    drawCurrentWord(px);
    if (task) task->draw(px);
}

void drawRoundNumber(int32_t x) {
    plat::setColor(255, 255, 150);
    plat::setAlpha(captionAlpha);
    const int64_t level = score ? score->level : 0;
    drawDesignText(hudFont, "ROUND " + std::to_string(level), static_cast<float>(x), 29, 0.45f, 0.45f, 1);
}

void drawScore(int32_t x) {
    plat::setColor(255, 255, 150);
    plat::setAlpha(captionAlpha);
    drawDesignText(hudFont, "SCORE", static_cast<float>(x), 80, 0.3f, 0.3f, 1);
    if (!score) return;
    // A shown score of zero sets its own text, whatever scoreText held before.
    if (score->shownScore == 0) score->scoreText = "0";
    plat::setColor(255, 255, 0);
    drawDesignText(wordFont, score->scoreText, static_cast<float>(x), 105, 0.4f, 0.4f, 1);
}

void drawCurrentWord(int32_t x) {
    plat::setAlpha(captionAlpha);
    if (wordValid == 1) {
        plat::setColor(255, 255, 0);
    } else {
        plat::setColor(150, 150, 0);
    }
    drawDesignText(wordFont, panelWordText(currentWord), static_cast<float>(x), 312, 0.35f, 0.4f, 1);
    plat::setColor(255, 255, 150);
    drawDesignText(wordFont, wordPointsText, static_cast<float>(x), 340, 0.25f, 0.25f, 1);
}

void drawHive() {
    const float f = phaseFade;
    setDesignScale(1, 1);
    plat::setBlend(3);
    plat::setColor(255, 255, 255);
    plat::setAlpha(1);
    // With the fade at 0 the hive is turned by 20 at (840, 795); at 1 it is turned by -15 at (590,
    // 545). The rotation goes back to 0 afterwards so that later draws stay upright.
    plat::setRotation(20 - 35 * f);
    drawDesignImage(hiveImage, static_cast<float>(static_cast<int32_t>(840 - 250 * f)),
                    static_cast<float>(static_cast<int32_t>(795 - 250 * f)));
    plat::setRotation(0);
}

void updateMeterGlow(double meter) {
    if (!score) return;
    tScore& s = *score;
    if (s.fillShown == 0) {
        s.fillAlpha = 0;
        s.fillTarget = 0;
    }
    if (s.fillShown == 1) s.fillTarget = 0.6f;
    // Tested after fillShown, so a full meter's 0.9 replaces the ordinary 0.6.
    if (meterFraction(meter) == 1.0) s.fillTarget = 0.9f;
    // At a speed factor of 1 the glow needs about 20 frames from 0 to 0.6. The min and max below
    // stop it on the target, so it cannot swing around it.
    const float step = static_cast<float>(0.03 * speedFactor);
    if (s.fillAlpha < s.fillTarget) {
        s.fillAlpha = std::min(s.fillTarget, s.fillAlpha + step);
    } else if (s.fillAlpha > s.fillTarget) {
        s.fillAlpha = std::max(s.fillTarget, s.fillAlpha - step);
    }
}

void drawHoneyMeter(double meter) {
    const double q = meterFraction(meter);
    const float y = static_cast<float>(static_cast<int32_t>(645 - 80 * phaseFade));
    plat::setBlend(3);
    plat::setRotation(0);
    plat::setColor(255, 255, 255);
    plat::setAlpha(0.5f);
    setDesignScale(meterScale, meterScale);
    drawMeterBar(0, meterWidth, y);
    // The returns nest the layers: the track is drawn every time, the fill needs fillShown, and
    // the tick needs both fillShown and goalReached.
    if (!score || score->fillShown != 1) return;
    plat::setAlpha(score->fillAlpha);
    drawMeterBar(3, static_cast<float>(meterWidth * q), y);
    if (score->goalReached != 1) return;
    plat::setColor(255, 255, 255);
    plat::setAlpha(score->goalGlow);
    // The tick shrinks as its glow rises: 0 gives ten times its size, 0.5 gives five times and 0.9
    // its natural size.
    const float tickScale = 1 + 10 * (1 - (score->goalGlow + 0.1f));
    setDesignScale(tickScale, tickScale);
    drawDesignImage(tickImage, meterLeft + meterWidth * 0.95f, y);
}

void drawPane(int32_t x, int32_t y, int32_t w, int32_t h, float alpha, int32_t r, int32_t g, int32_t b) {
    const float c = paneCell;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    plat::setBlend(3);
    setDesignScale(1, 1);
    plat::setRotation(0);
    plat::setAlpha(alpha);
    if (r == -1) {
        plat::setColor(255, 255, 255);
    } else {
        plat::setColor(r, g, b);
    }
    // Cells 0 to 7 run clockwise from the top left corner, even cells being corners and odd cells
    // edges. A pane 780 by 64 gets a top edge 716 wide, no side pieces and no inner rectangle.
    drawPanePiece(0, fx, fy, c, c);
    drawPanePiece(1, fx + c, fy, fw - 2 * c, c);
    drawPanePiece(2, fx + fw - c, fy, c, c);
    drawPanePiece(3, fx + fw - c, fy + c, c, fh - 2 * c);
    drawPanePiece(4, fx + fw - c, fy + fh - c, c, c);
    drawPanePiece(5, fx + c, fy + fh - c, fw - 2 * c, c);
    drawPanePiece(6, fx, fy + fh - c, c, c);
    drawPanePiece(7, fx, fy + c, c, fh - 2 * c);
    const float innerW = fw - 2 * c, innerH = fh - 2 * c;
    if (innerW > 0 && innerH > 0) plat::drawRect(toScreenX(fx + c), toScreenY(fy + c), innerW, innerH);
    plat::setRotation(0);
    // Alpha and rotation are put back for the next draw, but the tint and the scale of 1 stay set.
    plat::setAlpha(1);
}
