// Menu drawing for both menu sets.
#include "frontend/menu_drawing.h"

#include "frame/display.h"
#include "frontend/game_select.h"
#include "frontend/player_entry.h"
#include "frontend/player_screens.h"
#include "frontend/player_statistics.h"
#include "game/game_hints.h"
#include "game/session_state.h"

// Draws the front end's background, logo, buttons and texts, and the in-game menu texts. Both
// screen methods walk the active menu's items, pick those of the current screen and multiply an
// alpha chosen by item kind with a fade. Positions are kept in design units and converted to
// screen units at the draw call. Button backgrounds rely on the box fields that layoutMenuScreen
// fills, so that layout must have run for the current screen first.
plat::ImageRef menuBackgroundImage;
plat::ImageRef buttonImage;
plat::ImageRef logoImage;

namespace {

// Alpha factors of an item's text by kind, before the screen fade.
float frontEndTextAlpha(int kind) {
    switch (kind) {
        case 0: return 0.25f;
        case 3: return 0.95f;
        default: return 0.8f;
    }
}

float inGameTextAlpha(int kind) {
    return (kind == 1 || kind == 2) ? 0.8f : 0.25f;
}

void drawItemText(const menuItem& item, BitmapFont& font, int32_t xOffset) {
    plat::setScale(toScreenX(item.textScaleX), toScreenY(item.textScaleY));
    font.drawText(item.text, static_cast<int32_t>(toScreenX(static_cast<float>(item.anchorX + xOffset))),
                  static_cast<int32_t>(toScreenY(static_cast<float>(item.anchorY))), item.align);
}

// The side buttons slide in from the right as the phase fade rises.
int32_t sideButtonOffset() {
    // A phase fade of 0 gives 940 and 1 gives 645. layoutInGameMenu uses the same formula for the
    // click rectangles, so change both together or text and rectangle drift apart.
    return static_cast<int32_t>(940 - 295 * phaseFade);
}

}  // namespace

void drawMenuBackground() {
    if (!activeMenu) return;
    // On the way to a game the background fades with the menu, and it is drawn with alpha 0 once
    // that screen is current.
    if (activeMenu->requestedScreen == MenuScreen::gameRequested) {
        plat::setBlend(3);
        plat::setAlpha(activeMenu->currentScreen == MenuScreen::gameRequested ? 0.0f : activeMenu->fade);
    } else {
        plat::setBlend(2);
    }
    plat::setColor(255, 255, 255);
    // The factors are 800 / 512 and 600 / 512: an image of 512 by 512 pixels fills the 800 by 600
    // design space.
    plat::setScale(toScreenX(1.5625f), toScreenY(1.171875f));
    plat::drawImage(menuBackgroundImage, 0, 0, 0);
    if (activeMenu->dim > 0) {
        plat::setBlend(3);
        plat::setColor(0, 0, 0);
        plat::setAlpha(activeMenu->dim);
        // The rectangle's size is already converted to screen units, so the image scale must not
        // apply to it again.
        plat::setScale(1, 1);
        plat::drawRect(0, 0, toScreenX(800), toScreenY(600));
    }
}

void drawMenuLogo() {
    if (!activeMenu || activeMenu->currentScreen == MenuScreen::gameRequested) return;
    plat::setBlend(3);
    plat::setAlpha(activeMenu->fade);
    plat::setColor(255, 255, 255);
    if (activeMenu->currentScreen == MenuScreen::mainMenu) {
        plat::setScale(toScreenX(1.4f), toScreenY(1.0f));
        plat::drawImage(logoImage, toScreenX(570), toScreenY(120), 0);
    } else {
        // Both factors are 0.4 times those of the main menu, which keeps the logo's proportions.
        plat::setScale(toScreenX(0.56f), toScreenY(0.4f));
        plat::drawImage(logoImage, toScreenX(200), toScreenY(60), 0);
    }
}

void drawButtonBack(const MenuItemRef& item) {
    if (!activeMenu || !item) return;
    // Linked items get a background only on the choose-player screen.
    if (item->linked && activeMenu->currentScreen != MenuScreen::choosePlayer) return;
    if (activeMenu->frontEnd != 1 || item->text.empty()) return;
    float alpha;
    switch (item->kind) {
        case 1: alpha = 0.7f; break;
        case 0:
        case 3: alpha = 0.2f; break;
        // Other kinds, such as 2, have text but no button behind it.
        default: return;
    }
    plat::setScale(1, 1);
    plat::setBlend(3);
    plat::setColor(item->red, item->green, item->blue);
    plat::setAlpha(alpha * activeMenu->fade);
    float top = toScreenY(static_cast<float>(item->boxTop - 2));
    // The 16 units of padding scale with the text: a box width of 100 at scale 0.5 gives (100 +
    // 16) * 0.5 = 58.
    float width = (item->boxWidth + 16) * item->textScaleX;
    plat::setHandle(buttonImage, 0, 0);
    // The middle piece is stretched from boxLeft over the full width; the caps are then added
    // outside it. The scale is 1 here because the size passed in is already in screen units.
    plat::drawImageStretched(buttonImage, toScreenX(static_cast<float>(item->boxLeft)), top, toScreenX(width),
                             toScreenY((item->boxHeight + 8) * item->textScaleY), 1);
    plat::setScale(toScreenX(item->textScaleX), toScreenY(item->textScaleY) * 0.9411f);
    plat::drawImage(buttonImage, toScreenX(item->boxLeft + width), top, 2);
    // The handle moves to x 64 so that the left cap is placed by that point and not by its left
    // edge. It stays set on the shared image, which is why it is put back to 0 before the middle
    // piece of the next button.
    plat::setHandle(buttonImage, 64, 0);
    plat::drawImage(buttonImage, toScreenX(static_cast<float>(item->boxLeft)), top, 0);
}

void drawMenuScreen(const std::shared_ptr<BitmapFont>& font) {
    if (!activeMenu) return;
    const std::shared_ptr<BitmapFont>& textFont = font ? font : menuFont;
    plat::setBlend(3);
    for (auto& item : activeMenu->items) {
        if (item->screen != activeMenu->currentScreen) continue;
        // The background comes before the text and changes colour, alpha and scale, so these are
        // set again below for the text.
        drawButtonBack(item);
        const bool entryNote = item->id == MenuItemId::wrongPassword || item->id == MenuItemId::nameInUse;
        // The two notes stay hidden until an entry fails; openMenuScreen clears the error.
        if (entryNote && entryError != 1) continue;
        if (item->kind == 3) {
            plat::setColor(255, 255, 255);
        } else {
            plat::setColor(item->red, item->green, item->blue);
        }
        plat::setAlpha(frontEndTextAlpha(item->kind) * activeMenu->fade);
        if (textFont) drawItemText(*item, *textFont, 0);
    }
    // Each of these draws only on its own screen.
    drawGameModePanels();
    drawTypedName();
    drawTypedPassword();
    drawPlayerStats();
}

void drawInGameMenu(const std::shared_ptr<BitmapFont>& font) {
    if (!activeMenu) return;
    plat::setBlend(3);
    const MenuScreen screen = activeMenu->currentScreen;
    for (auto& item : activeMenu->items) {
        bool sideButton = item->screen == MenuScreen::sideButtons;
        // The game-over screen shows the side buttons along with its own items.
        if (item->screen != screen && !(screen == MenuScreen::gameOver && sideButton)) continue;
        // The hint pop-up follows its hint's alpha and shows only while a hint is current.
        float alpha = activeMenu->fade;
        if (item->screen == MenuScreen::hintPopUp) {
            if (!hintPlayer || !hintPlayer->current) continue;
            alpha = hintPlayer->alpha;
        }
        plat::setColor(item->red, item->green, item->blue);
        plat::setAlpha(inGameTextAlpha(item->kind) * alpha);
        // There is no fallback to menuFont here: without a font no text is drawn.
        if (font) drawItemText(*item, *font, sideButton ? sideButtonOffset() : 0);
    }
}
