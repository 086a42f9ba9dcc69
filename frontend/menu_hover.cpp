// Hover, colours, transitions and the veil of the active menu set.
#include "frontend/menu_hover.h"

#include <cstdlib>

#include "frame/app.h"
#include "frontend/menu_audio.h"
#include "game/game_audio.h"

namespace {

// Units per call at a speed factor of 1. A channel going from 0 to 255 reaches 225 after nine
// calls; the tenth makes 250, which the snap turns into 255.
constexpr float colorStep = 25;
constexpr int32_t colorSnap = 25;
constexpr float fadeStep = 0.1f;
constexpr float dimStep = 0.03f;

float stepFactor() {
    return static_cast<float>(speedFactor);
}

// The first menu item under the pointer, whatever its kind.
MenuItemRef itemUnderPointer() {
    plat::setScale(1, 1);
    // The pointer is tested as a one by one rectangle against layer 1, where the laid-out items
    // are entered.
    auto hits = plat::collideRect(static_cast<float>(plat::mouseX()), static_cast<float>(plat::mouseY()),
                                  1, 1, 1, 0);
    if (hits.empty()) return nullptr;
    // Only the first hit counts, and one that is not a menuItem comes out null, just like no hit.
    return std::dynamic_pointer_cast<menuItem>(hits.front());
}

// Moves c toward t by one scaled step and clamps it, so it cannot overshoot in either direction.
int32_t easeChannel(int32_t c, int32_t t) {
    float step = colorStep * stepFactor();
    if (c < t) {
        c = static_cast<int32_t>(c + step);
        if (c >= t) c = t;
    }
    if (c > t) {
        c = static_cast<int32_t>(c - step);
        if (c <= t) c = t;
    }
    if (std::abs(c - t) <= colorSnap) c = t;
    return c;
}

// Accepts null because the neighbours of a hovered item may not exist.
void highlight(const MenuItemRef& item) {
    if (item) setMenuItemColor(item, menuHighlightColor, 0);
}

}  // namespace

bool menuTransitionRunning() {
    return activeMenu && activeMenu->currentScreen != activeMenu->requestedScreen;
}

// With now 0 only the targets change and updateMenuColors eases toward them; otherwise the shown
// colour jumps too. 0xFFFF00 splits into 255, 255 and 0.
void setMenuItemColor(const MenuItemRef& item, int64_t color, int now) {
    if (!item) return;
    item->targetRed = static_cast<int32_t>((color >> 16) & 255);
    item->targetGreen = static_cast<int32_t>((color >> 8) & 255);
    item->targetBlue = static_cast<int32_t>(color & 255);
    if (now) {
        item->red = item->targetRed;
        item->green = item->targetGreen;
        item->blue = item->targetBlue;
    }
}

void resetMenuColors() {
    if (!activeMenu) return;
    for (auto& item : activeMenu->items) setMenuItemColor(item, item->baseColor, 1);
}

void updateMenuHover() {
    if (!activeMenu) return;
    MenuItemRef item = itemUnderPointer();
    if (item && item->kind == 1) {
        // The sound marks a change of item and is held back during a transition. The hover is
        // stored regardless, so the same item does not sound later.
        if (item != activeMenu->hoverItem && !menuTransitionRunning()) {
            playMenuSound(menuRolloverSound, 1.0f, 0.0f);
        }
        activeMenu->hoverItem = item;
    } else {
        activeMenu->hoverItem = nullptr;
    }
}

void updateInGameMenuHover() {
    if (!activeMenu) return;
    MenuItemRef item = itemUnderPointer();
    // Unlike the front end's hover, selected items (kind 3) respond here too.
    if (item && (item->kind == 1 || item->kind == 3)) {
        if (item != activeMenu->hoverItem) playSound(menuRolloverSound, 1, 0, 0);
        activeMenu->hoverItem = item;
    } else {
        activeMenu->hoverItem = nullptr;
    }
}

void updateMenuColors() {
    if (!activeMenu) return;
    // A change of hover sends every item back to its base colour, which also drops the old
    // highlight.
    if (activeMenu->hoverItem != activeMenu->lastHoverItem) {
        activeMenu->lastHoverItem = activeMenu->hoverItem;
        for (auto& item : activeMenu->items) setMenuItemColor(item, item->baseColor, 0);
    }
    for (auto& item : activeMenu->items) {
        if (item->screen != activeMenu->currentScreen) continue;
        item->red = easeChannel(item->red, item->targetRed);
        item->green = easeChannel(item->green, item->targetGreen);
        item->blue = easeChannel(item->blue, item->targetBlue);
    }
    const MenuItemRef& hovered = activeMenu->hoverItem;
    if (!hovered) return;
    // The highlight is set after the easing, so it shows from the next call on. It must follow the
    // reset above, which would overwrite it.
    highlight(hovered);
    // A linked item lights up with the one after it, so both directions are checked and hovering
    // either half lights the pair.
    MenuItemRef previous = getPreviousMenuItem(hovered);
    if (previous && previous->linked == 1) highlight(previous);
    if (hovered->linked == 1) highlight(getNextMenuItem(hovered));
}

// Fades the old screen out, switches at zero, then fades the new one in. At a speed factor of 1
// each half takes about ten calls.
void updateMenuTransition() {
    if (!activeMenu) return;
    if (!menuTransitionRunning()) {
        activeMenu->fade += fadeStep * stepFactor();
        if (activeMenu->fade > 1.0f) activeMenu->fade = 1.0f;
        return;
    }
    activeMenu->fade -= fadeStep * stepFactor();
    if (activeMenu->fade <= 0) {
        activeMenu->fade = 0;
        // Making the two screens equal ends the transition, so the next call starts the fade in.
        activeMenu->currentScreen = activeMenu->requestedScreen;
        layoutMenuScreen();
        // Only the current screen's items are eased, so the new screen's may hold old colours.
        // They are set at once.
        resetMenuColors();
    }
}

void updateMenuDim() {
    if (!activeMenu) return;
    activeMenu->dimTarget = activeMenu->currentScreen == MenuScreen::mainMenu ? 0.0f : 0.3f;
    // The veil moves 0.03 per call at a speed factor of 1 and is clamped at the target, which
    // keeps it from swinging around it.
    float step = dimStep * stepFactor();
    if (activeMenu->dim < activeMenu->dimTarget) {
        activeMenu->dim += step;
        if (activeMenu->dim > activeMenu->dimTarget) activeMenu->dim = activeMenu->dimTarget;
    } else if (activeMenu->dim > activeMenu->dimTarget) {
        activeMenu->dim -= step;
        if (activeMenu->dim < activeMenu->dimTarget) activeMenu->dim = activeMenu->dimTarget;
    }
}
