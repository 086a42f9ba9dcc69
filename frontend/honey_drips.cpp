// Honey drips: they grow down from the top, thin out, fall and fade; five at
// most, each replaced as soon as it has gone.
#include "frontend/honey_drips.h"

#include "frame/app.h"
#include "frame/display.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_images.h"

std::shared_ptr<HoneyDripList> honeyDrips;
const int32_t maxHoneyDrips = 5;
int32_t lastDripTime = 0;

namespace {

constexpr int32_t dripWaitMs = 2000;
constexpr float dripFadeStep = 0.005f;

bool gameRequestedBy(MenuScreen screen) {
    return screen == MenuScreen::gameRequested;
}

// Grows, thins and fades one drip; false once it has faded away.
bool stepDrip(honeyDrip& drip, float s) {
    drip.length += 5 * drip.speed * s;
    if (drip.state == 0) {
        drip.xScale -= 0.003f;   // a fixed step: thinning does not follow the speed factor
        if (drip.xScale < 0.1f) {
            drip.xScale = 0.1f;
            drip.state = 1;
        }
        if (drip.length > 600) drip.state = 1;
    }
    if (drip.state != 0) {
        drip.alpha -= dripFadeStep * s * static_cast<float>(drip.state);
        if (drip.alpha < dripFadeStep) return false;
    }
    return true;
}

// After the wait, or when the clock is earlier than the wait's start (it wrapped).
bool dripWaitOver() {
    int32_t waited = plat::msDiff(plat::millisecs(), lastDripTime);
    return waited > dripWaitMs || waited < 0;
}

}  // namespace

void addHoneyDrip() {
    if (!honeyDrips || (activeMenu && gameRequestedBy(activeMenu->currentScreen))) return;
    auto drip = std::make_shared<honeyDrip>();
    drip->x = plat::rand(-128, 800);
    drip->alpha = 0.5f;
    drip->speed = plat::rnd(0.1f, 1.0f);
    drip->xScale = drip->speed;
    drip->length = -256 * drip->speed;
    drip->state = 0;
    honeyDrips->push_back(drip);
}

void updateHoneyDrips() {
    if (!honeyDrips) return;
    const float s = static_cast<float>(speedFactor);
    for (auto it = honeyDrips->begin(); it != honeyDrips->end();) {
        if (stepDrip(**it, s)) {
            ++it;
        } else {
            it = honeyDrips->erase(it);
        }
    }
    const bool requested = activeMenu && gameRequestedBy(activeMenu->requestedScreen);
    if (static_cast<int32_t>(honeyDrips->size()) < maxHoneyDrips && dripWaitOver() && !requested) addHoneyDrip();
}

void dropAllHoneyDrips() {
    if (!honeyDrips) return;
    for (auto& drip : *honeyDrips) drip->state = 2;
}

void drawHoneyDrips() {
    if (!honeyDrips) return;
    plat::setHandle(honeyDripImage, 128, 0);
    plat::setBlend(3);
    plat::setColor(255, 255, 255);
    for (const auto& drip : *honeyDrips) {
        const float x = toScreenX(static_cast<float>(drip->x));
        plat::setAlpha(drip->alpha);
        plat::setScale(toScreenX(drip->xScale), toScreenY(1.0f));
        plat::drawImageStretched(honeyDripImage, x, 0, 256, drip->length, 0);
        plat::setScale(toScreenX(drip->xScale), toScreenY(drip->speed));
        plat::drawImage(honeyDripImage, x, toScreenY(drip->length), 1);
    }
}
