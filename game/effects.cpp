// Tile particles, floating icons, twinkles, balloons and the screen shake.
#include "game/effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame/app.h"
#include "frame/display.h"
#include "game/board.h"
#include "game/object_lists.h"
#include "game/session_assets.h"
#include "game/session_state.h"

// Four lists hold short-lived objects: spawn and add calls fill them, an update steps the entries
// and drops those that report themselves finished, and a draw walks the list. Twinkles and
// balloons are also restocked from their own updates. The shake has no list; it is one decaying
// amount that moves the drawing origin. The effects share the platform's drawing state, so the
// order of draws and the resets after them matter.
std::vector<std::shared_ptr<TileParticle>> tileParticles;
std::vector<std::shared_ptr<floatingIcon>> floatingIcons;
std::vector<std::shared_ptr<twinkle>> twinkles;
std::vector<std::shared_ptr<balloon>> balloons;
float shakeAmount = 0;
// The dropTimer reading at which the next board twinkle is due, not a length of time.
int32_t twinkleWait = 0;

namespace {

constexpr int debrisFrame = 5;
constexpr int sparkFrame = 11;
constexpr int bombFrame = 3;
constexpr int maxBalloons = 12;
constexpr float shakeLimit = 20;

float sf() { return static_cast<float>(speedFactor); }

double cosDeg(double degrees) { return std::cos(degrees * std::numbers::pi / 180.0); }
double sinDeg(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }

void setDesignScale(double s) {
    plat::setScale(toScreenX(static_cast<float>(s)), toScreenY(static_cast<float>(s)));
}

void drawAt(const plat::ImageRef& image, double x, double y, int frame) {
    plat::drawImage(image, toScreenX(static_cast<float>(x)), toScreenY(static_cast<float>(y)), frame);
}

float wrapAngle(float angle) {
    // Takes or adds one turn at most, so a step must stay under 360 degrees: 370 becomes 10, -5
    // becomes 355, and 360 itself stays.
    if (angle > 360) angle -= 360;
    if (angle < 0) angle += 360;
    return angle;
}

// The drawn centre of a board cell's tile; false when the cell holds no tile.
bool boardTilePosition(int column, int row, double& x, double& y) {
    const TileRef tile = tileAt(column, row);
    if (!tile) return false;
    x = tile->x;
    y = tile->y;
    return true;
}

// A floating icon of tileImages at full alpha, fading by 0.02 a frame, at a random angle and spin.
std::shared_ptr<floatingIcon> newTileIcon(int32_t frame, int32_t x, int32_t y, float scale, float growth) {
    auto icon = std::make_shared<floatingIcon>();
    icon->image = tileImages;
    icon->frame = frame;
    icon->x = static_cast<float>(x);
    icon->y = static_cast<float>(y);
    icon->scale = scale;
    icon->growth = growth;
    icon->alpha = 1;
    icon->alphaStep = -0.02f;
    icon->angle = static_cast<float>(plat::rand(0, 359));
    icon->spin = static_cast<float>(plat::rand(-20, 20));
    return icon;
}

}  // namespace

void clearEffectLists() {
    // shakeAmount and twinkleWait are left as they are.
    tileParticles.clear();
    floatingIcons.clear();
    twinkles.clear();
    balloons.clear();
}

// ---------- tile particles ----------

void addTileParticle(const std::shared_ptr<Tile>& tile) {
    if (!tile) return;
    auto p = std::make_shared<TileParticle>();
    // The values are copied, so the particle no longer depends on the tile, which may move or go
    // while the particle fades.
    p->x = tile->homeX;
    p->y = tile->homeY;
    p->kind = tile->kind;
    p->letter = tile->letter;
    tileParticles.push_back(p);
}

void updateTileParticles() {
    // Fixed steps: a particle lasts ten or eleven frames at any frame rate.
    stepAndDropFinished(tileParticles, [](TileParticle& p) {
        p.scale -= 0.1;
        // The floor keeps the scale from reaching zero or turning negative while the alpha runs
        // out.
        if (p.scale < 0.1) p.scale = 0.1;
        p.alpha -= p.fade;
        return p.alpha <= 0;
    });
    plat::setAlpha(1);
    plat::setRotation(0);
    plat::setScale(1, 1);
}

// No rotation is set here, so the draw relies on the zero left by updateTileParticles or by
// whatever drew last.
void drawTileParticles() {
    plat::setColor(255, 255, 255);
    plat::setBlend(3);
    for (const auto& p : tileParticles) {
        plat::setAlpha(static_cast<float>(p->alpha));
        setDesignScale(2 * p->scale);
        drawAt(tileImages, p->x, p->y, p->kind);
        setDesignScale(p->scale);
        // A negative letter means the tile has none, and only the tile image is drawn.
        if (p->letter >= 0) drawAt(letterImages, p->x, p->y, p->letter);
    }
}

// ---------- floating icons ----------

void spawnDebris(int32_t x, int32_t y, float scale, int still, int r, int g, int b) {
    auto icon = newTileIcon(debrisFrame, x, y, scale, 0.05f);
    icon->vx = plat::rnd(-8, 8);
    // Negative is upwards. At the strongest throw of -25, gravity of 1.6 turns the piece downwards
    // after about 16 frames at speed factor 1.
    icon->vy = plat::rnd(-25, -1);
    icon->gravity = 1.6f;
    icon->red = r;
    icon->green = g;
    icon->blue = b;
    // A still piece overrides the throw and the caller's colour: it swells in place, in white.
    // Losing 0.02 alpha a frame it lasts about 50 frames at speed factor 1, so growth of 0.2 takes
    // it from scale 1 to about 11.
    if (still == 1) {
        icon->vx = icon->vy = icon->gravity = 0;
        icon->growth = 0.2f;
        icon->red = icon->green = icon->blue = 255;
    }
    floatingIcons.push_back(icon);
}

void spawnSparkIcon(int32_t x, int32_t y, float scale) {
    auto icon = newTileIcon(sparkFrame, x, y, scale, 0.02f);
    icon->vx = plat::rnd(-1.5f, 1.5f);
    icon->vy = plat::rnd(-0.5f, -0.2f);
    icon->red = icon->green = icon->blue = 255;
    floatingIcons.push_back(icon);
}

void spawnShuffleBursts() {
    // Six tries rather than six bursts: an empty cell is skipped without a new draw, and the same
    // cell can come up twice.
    for (int i = 0; i < 6; ++i) {
        const int column = plat::rand(0, 8);
        const int row = plat::rand(0, 7);
        double x = 0, y = 0;
        if (!boardTilePosition(column, row, x, y)) continue;
        const int dx = plat::rand(-32, 32);
        const int dy = plat::rand(-32, 32);
        spawnDebris(static_cast<int32_t>(x + dx), static_cast<int32_t>(y + dy), 1.0f, 1, 255, 255, 255);
    }
}

namespace {

// A spark drifts at its own speed, turning, growing and fading.
bool updateSpark(floatingIcon& icon, float s) {
    icon.x += icon.vx * s;
    icon.y += icon.vy * s;
    icon.angle = wrapAngle(icon.angle + icon.spin * s);
    icon.scale += icon.growth * s;
    icon.alpha += icon.alphaStep * s;
    return icon.alpha <= 0;
}

// Debris moves as a spark does, falling under gravity, never faster than 30 a frame.
bool updateDebris(floatingIcon& icon, float s) {
    icon.vy += icon.gravity * s;
    if (icon.vy > 30) icon.vy = 30;
    return updateSpark(icon, s);
}

// A special tile's symbol zooming onto or off its cell; it ends by its scale,
// so a vanishing one stays, invisible, until it has grown past 10. Any frame
// not listed elsewhere is treated so, which keeps a stray icon from living forever.
bool updateTileSymbol(floatingIcon& icon, float s) {
    // The bomb grows or shrinks on the spot, without moving or turning.
    if (icon.frame != bombFrame) {
        icon.x += icon.vx;
        icon.y += icon.vy;
        icon.angle = wrapAngle(icon.angle + icon.spin * s);
    }
    icon.scale += icon.growth * s;
    // The clamp holds a symbol at 0.8 at most, and at 0 once it has faded, because the alpha does
    // not decide when it ends.
    icon.alpha = std::clamp(icon.alpha + icon.alphaStep * s, 0.0f, 0.8f);
    // A shrinking symbol is finished below scale 1, a growing one above 10.
    return icon.scale < 1 || icon.scale > 10;
}

}  // namespace

void updateFloatingIcons() {
    const float s = sf();
    stepAndDropFinished(floatingIcons, [s](floatingIcon& icon) {
        // The frame number doubles as the icon's kind: it selects the motion as well as the
        // picture, so a new frame number lands in updateTileSymbol unless it gets a branch here.
        if (icon.frame == debrisFrame) return updateDebris(icon, s);
        if (icon.frame == sparkFrame) return updateSpark(icon, s);
        return updateTileSymbol(icon, s);
    });
}

void drawFloatingIcons() {
    for (const auto& icon : floatingIcons) {
        plat::setRotation(icon->angle);
        plat::setAlpha(icon->alpha);
        setDesignScale(icon->scale);
        plat::setColor(icon->red, icon->green, icon->blue);
        drawAt(icon->image, icon->x, icon->y, icon->frame);
    }
    // The colour stays at the last icon's tint, so whatever is drawn next must set its own.
    plat::setScale(1, 1);
    plat::setAlpha(1);
    plat::setRotation(0);
}

// ---------- twinkles ----------

void spawnTwinkle(int32_t x, int32_t y, int kind) {
    if (gamePhase != GamePhase::play) return;
    auto t = std::make_shared<twinkle>();
    t->x = static_cast<float>(x);
    t->y = static_cast<float>(y);
    t->scale = 0;
    t->growth = plat::rnd(0.04f, 0.07f);
    t->angle = static_cast<float>(plat::rand(0, 359));
    t->spin = plat::rnd(-30, -10);
    t->kind = kind;
    t->alpha = kind == 1 ? 0.5f : 0.9f;
    t->fade = 0.05f;
    // The spin is drawn negative and flipped half the time. That gives 10 to 30 degrees a frame
    // either way with none nearly still, or about 3.3 to 10 once kind 0 is divided by 3.
    if (plat::rand(0, 1) == 1) t->spin = std::fabs(t->spin);
    // Board twinkles turn more slowly than the meter's sparks.
    if (kind == 0) t->spin /= 3;
    t->state = 1;
    twinkles.push_back(t);
}

void updateTwinkles() {
    const float s = sf();
    stepAndDropFinished(twinkles, [s](twinkle& t) {
        if (t.kind == 1) t.x += 0.5f * s;
        t.angle += t.spin * s;
        // State 1 grows to full size at constant alpha, state 2 fades at constant size. A board
        // twinkle growing by 0.05 takes about ten frames at speed factor 1, then fades from 0.9 in
        // about 18.
        if (t.state == 1) {
            const float fullSize = t.kind == 1 ? 0.75f : 0.5f;
            t.scale += t.growth * s;
            if (t.scale > fullSize) {
                t.scale = fullSize;
                t.state = 2;
            }
            return false;
        }
        t.alpha -= t.fade * s;
        return t.alpha < 0.01f;
    });

    const int32_t now = plat::ticks(dropTimer);
    if (now >= twinkleWait) {
        const int column = plat::rand(0, 8);
        const int row = plat::rand(0, 7);
        double x = 0, y = 0;
        if (boardTilePosition(column, row, x, y)) {
            spawnTwinkle(static_cast<int32_t>(x - 6), static_cast<int32_t>(y - 10), 0);
        }
        // The wait is renewed even when the cell was empty or the phase refused the twinkle, so
        // tries stay 3 to 9 ticks apart.
        twinkleWait = plat::rand(now + 3, now + 9);
    }
}

void drawTwinkles() {
    plat::setColor(255, 255, 200);
    plat::setBlend(4);
    // Meter sparks circle the Honey Meter, which slides with the phase fade.
    const int32_t meterY = static_cast<int32_t>(645 - 80 * phaseFade);
    for (const auto& t : twinkles) {
        plat::setAlpha(t->alpha);
        plat::setRotation(t->angle);
        setDesignScale(t->scale);
        if (t->kind == 1) {
            // Kind 1 ignores its stored y. Its angle both turns it and places it on an ellipse 8
            // units to each side and 32 up and down: with phaseFade 0 the centre is at 645, and an
            // angle of 90 puts the spark at 677.
            drawAt(twinkleImage, t->x + 8 * cosDeg(t->angle), meterY + 32 * sinDeg(t->angle), 0);
        } else {
            drawAt(twinkleImage, t->x, t->y, 0);
        }
    }
}

// ---------- balloons ----------

void spawnBalloon() {
    auto b = std::make_shared<balloon>();
    b->x = static_cast<float>(plat::rand(20, 720));
    b->y = static_cast<float>(plat::rand(670, 750));
    b->size = plat::rnd(0.2f, 1.0f);
    // Speed follows size, from 1.2 units a frame for the smallest to 6 for the largest, so big
    // balloons overtake small ones.
    b->riseSpeed = 6 * b->size;
    b->alpha = 0;
    b->released = 0;
    b->red = plat::rand(100, 255);
    b->green = plat::rand(100, 255);
    b->blue = plat::rand(100, 255);
    b->swayPhase = plat::rnd(0, 360);
    b->swaySpeed = plat::rnd(10, 30);
    balloons.push_back(b);
}

void releaseBalloons() {
    // This only marks them; updateBalloons then fades them out and removes them.
    for (const auto& b : balloons) b->released = 1;
}

void updateBalloons() {
    const float s = sf();
    stepAndDropFinished(balloons, [s](balloon& b) {
        b.y -= b.riseSpeed * s;
        b.swayPhase += b.swaySpeed * s;
        // A fifth of the phase drives the sideways drift, so it swings five times more slowly than
        // the tilt in drawBalloons, which uses the full phase.
        b.x += static_cast<float>(cosDeg(b.swayPhase / 5)) * s;
        if (b.released == 0) {
            if (b.alpha < 0.75f) {
                b.alpha += 0.04f * s;
                // The fade-in stops at the first step reaching 0.75, so this cap matters only for
                // long steps, at a speed factor above 3.75.
                if (b.alpha > 0.9f) b.alpha = 0.9f;
            }
        } else {
            b.alpha -= 0.04f * s;
        }
        return b.y < -128 || (b.released == 1 && b.alpha <= 0);
    });
    const bool summaryShown = gamePhase == GamePhase::levelComplete || gamePhase == GamePhase::roundSummary;
    // One balloon at most is added per update, so the screen fills gradually. Released balloons
    // count towards the limit until they are gone.
    if (balloons.size() < maxBalloons && summaryShown) spawnBalloon();
}

void drawBalloons(int front, int back) {
    plat::setBlend(3);
    for (const auto& b : balloons) {
        const bool small = b->size < 0.75f;
        // Balloons under 0.75 belong to the back layer and the rest to the front, so two calls can
        // draw them behind and before other things. With both flags 1 they are all drawn, in list
        // order.
        if (!((small && back == 1) || (!small && front == 1))) continue;
        plat::setColor(b->red, b->green, b->blue);
        plat::setAlpha(b->alpha);
        setDesignScale(b->size);
        // The tilt swings between -15 and 5 degrees.
        plat::setRotation(static_cast<float>(cosDeg(b->swayPhase) * 10 - 5));
        drawAt(balloonImage, b->x, b->y, 0);
    }
    plat::setColor(255, 255, 255);
    plat::setRotation(0);
}

// ---------- screen shake ----------

void addShake(int32_t amount) {
    shakeAmount += static_cast<float>(amount);
    if (shakeAmount > shakeLimit) shakeAmount = shakeLimit;
}

void updateShake() {
    // A fixed decay per frame, whatever the frame rate.
    shakeAmount -= 0.5f;
    // Also catches the idle case, where 0 has just become -0.5: the limit must not go negative, or
    // the random range below would be reversed.
    if (shakeAmount < 0.2f) shakeAmount = 0;
    // Whole units only, so an amount below 1 no longer moves anything. From the cap of 20, the
    // last possible movement comes 38 updates later.
    const int limit = static_cast<int>(shakeAmount);
    const int oy = plat::rand(-limit, limit);
    const int ox = plat::rand(-limit, limit);
    // With the amount at 0 this puts the origin back to 0, 0, so the update has to keep running
    // after a shake has died down.
    plat::setOrigin(toScreenX(static_cast<float>(ox)), toScreenY(static_cast<float>(oy)));
}

