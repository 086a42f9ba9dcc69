// Menu sets: reading the rows, sizing, the two layouts, opening screens and
// finding items by id.
#include "frontend/menu_engine.h"

#include <algorithm>

#include "frame/data_table.h"
#include "frame/display.h"
#include "frame/prefs.h"
#include "frontend/menu_hover.h"
#include "frontend/menu_texts.h"
#include "frontend/player_data.h"
#include "frontend/player_entry.h"
#include "game/session_assets.h"
#include "game/session_state.h"

// Holds the one active menu set and takes it from data rows to screens that can be shown and
// clicked. A load method replaces the whole set, the matching init method then measures and
// colours its items, and openMenuScreen prepares a screen's texts and requests it. When a screen
// becomes current, a layout method registers a collision rectangle for each of its items. Items
// are found by id or by their place in the table, so the order of the rows matters.
std::shared_ptr<menuObject> activeMenu;
std::shared_ptr<BitmapFont> menuFont;

namespace {

// Reads rows until the one with id 99, which is kept like the others.
void readMenuRows(DataLabel label) {
    // The reads take values one after another, so their order must match the columns of the table.
    // The end row is the only way out of the loop, so a table must contain it.
    restoreData(label);
    activeMenu = std::make_shared<menuObject>();
    for (;;) {
        auto item = std::make_shared<menuItem>();
        item->screen = MenuScreen{readDataInt()};
        item->id = MenuItemId{readDataInt()};
        item->text = readDataString();
        item->anchorX = readDataInt();
        item->anchorY = readDataInt();
        item->kind = readDataInt();
        item->align = readDataInt();
        item->textScaleX = readDataFloat();
        item->textScaleY = readDataFloat();
        item->baseColor = readDataInt();
        item->linked = readDataInt();
        activeMenu->items.push_back(item);
        if (item->id == MenuItemId::tableEnd) break;
    }
}

void initItems(const std::shared_ptr<BitmapFont>& font) {
    for (auto& item : activeMenu->items) {
        sizeMenuItem(item, font);
        setMenuItemColor(item, item->baseColor, 1);
    }
}

// The item's left edge in design units, from its anchor and alignment.
float leftEdge(const menuItem& item) {
    switch (item.align) {
        // With the anchor at 400, a width of 200 and a scale of 0.5, alignment 1 gives 400 - 50 =
        // 350 and alignment 2 gives 300. Other values start at the anchor.
        case 1: return item.x - item.w * item.textScaleX / 2;
        case 2: return item.x - item.w * item.textScaleX;
        default: return item.x;
    }
}

void resetLayoutDrawingState() {
    plat::setScale(1, 1);
    plat::setRotation(0);
    plat::setBlend(2);
    plat::setAlpha(1);
}

// The texts and states a screen shows, formed as it opens.
void prepareScreen(MenuScreen screen) {
    using enum MenuItemId;
    switch (screen) {
        case MenuScreen::quitConfirmation: refreshInGameItemText(quitGameNote); break;
        case MenuScreen::profile:
            if (currentPlayer) {
                // Statistics are indexed from 0: difficulty 2 with mode 3 selects 1 and 2. This
                // comes before the selectors are refreshed, so that they show the player's present
                // settings.
                currentPlayer->statsDifficulty = currentPlayer->difficulty - 1;
                currentPlayer->statsMode = currentPlayer->gameMode - 1;
            }
            refreshProfileSelectors();
            break;
        case MenuScreen::gameMode: markDifficulty(); break;
        case MenuScreen::roundComplete: refreshInGameItemText(saveGame); break;
        case MenuScreen::paused:
            for (MenuItemId id : {pauseSound, pauseMusic, pausePointer, pauseHints}) refreshInGameItemText(id);
            break;
        case MenuScreen::hintPopUp:
            refreshInGameItemText(hintSwitch);
            refreshInGameItemText(hintTitle);
            break;
        default: break;
    }
    if (screen == MenuScreen::mainMenu) refreshMenuItemText(switchPlayer);
    // The welcome text is formed only when there is a current player.
    if ((screen == MenuScreen::mainMenu || screen == MenuScreen::enterPassword) && currentPlayer) {
        refreshMenuItemText(welcome);
    }
    switch (screen) {
        case MenuScreen::deletePlayer: refreshMenuItemText(deletedName); break;
        case MenuScreen::choosePlayer: refreshMenuItemText(pageNumber); break;
        case MenuScreen::createPlayer:
            typedName = "";
            // With no players yet, kind 0 keeps Cancel from being chosen, so a first player has to
            // be created.
            setMenuItemKind(createCancel, players.empty() ? 0 : 1);
            break;
        case MenuScreen::savedGame: refreshMenuItemText(savedGameQuestion); break;
        case MenuScreen::setPassword:
            typedPassword = "";
            refreshMenuItemText(newPasswordPrompt);
            break;
        case MenuScreen::enterPassword:
            typedPassword = "";
            refreshMenuItemText(passwordPrompt);
            break;
        default: break;
    }
}

}  // namespace

void loadMenus() {
    readMenuRows(DataLabel::FrontEndMenuRows);
}

void loadInGameMenus() {
    readMenuRows(DataLabel::InGameMenuRows);
    // No screen is shown or requested until openMenuScreen is called.
    activeMenu->currentScreen = MenuScreen::none;
    activeMenu->requestedScreen = MenuScreen::none;
}

void initMenuItems() {
    if (!activeMenu) return;
    initItems(menuFont);
    int32_t nameRow = 0;
    int32_t lastPlayedRow = 0;
    for (auto& item : activeMenu->items) {
        // The table marks all name rows with one placeholder id. Each gets its own id here in
        // table order, the first name row taking the first id, so that findMenuItem can tell them
        // apart. Last-played rows are numbered separately in the same way, and rows beyond the
        // available ids keep the placeholder.
        if (item->id == MenuItemId::playerNameSlot && nameRow < playerNameRowIds.count) {
            item->id = playerNameRowIds.at(nameRow++);
        } else if (item->id == MenuItemId::lastPlayedSlot && lastPlayedRow < lastPlayedRowIds.count) {
            item->id = lastPlayedRowIds.at(lastPlayedRow++);
        }
    }
}

void initInGameMenuItems() {
    if (!activeMenu) return;
    initItems(wordFont);
}

// Width and height are stored without the text scale, which the layouts apply later. Measure again
// after the text changes, or the rectangle keeps the old width. Without a font both are 0.
void sizeMenuItem(const MenuItemRef& item, const std::shared_ptr<BitmapFont>& font) {
    if (!item) return;
    item->x = static_cast<float>(item->anchorX);
    item->y = static_cast<float>(item->anchorY);
    item->w = font ? font->textWidth(item->text) : 0;
    item->h = font ? static_cast<float>(font->blockSize) : 0;
}

// Makes the current screen clickable. Preferences are saved and pending mouse input is dropped
// even when there is no menu, so a click made on the old screen does not carry over to the new
// one.
void layoutMenuScreen() {
    resetLayoutDrawingState();
    savePrefs();
    plat::flushMouse();
    // Clears the previous screen's rectangles before new ones are added.
    plat::resetCollisions(1);
    if (!activeMenu) return;
    for (auto& item : activeMenu->items) {
        if (item->screen != activeMenu->currentScreen) continue;
        // The box is cut to whole design units and kept unscaled for drawButtonBack; a left edge
        // of 350.7 becomes 350.
        item->boxLeft = static_cast<int32_t>(leftEdge(*item));
        item->boxTop = static_cast<int32_t>(item->y);
        item->boxWidth = static_cast<int32_t>(item->w);
        item->boxHeight = static_cast<int32_t>(item->h);
        float x = static_cast<float>(static_cast<int32_t>(toScreenX(static_cast<float>(item->boxLeft))));
        float y = static_cast<float>(static_cast<int32_t>(toScreenY(static_cast<float>(item->boxTop))));
        float w = static_cast<float>(static_cast<int32_t>(toScreenX(item->boxWidth * item->textScaleX)));
        float h = static_cast<float>(static_cast<int32_t>(toScreenY(item->boxHeight * item->textScaleY)));
        // The item goes along with its rectangle, which links a hit to the item.
        plat::collideRect(x, y, w, h, 0, 1, item);
    }
}

// Like layoutMenuScreen, but it saves no preferences and leaves the items' box fields alone.
void layoutInGameMenu() {
    resetLayoutDrawingState();
    plat::flushMouse();
    if (!activeMenu) return;
    int32_t offset = 0;
    // Uses the phase fade as it is at this call: at 0.5 the offset is 940 - 147.5, cut to 792. It
    // must match the offset used for drawing the side buttons.
    if (activeMenu->currentScreen == MenuScreen::sideButtons) offset = static_cast<int32_t>(940 - 295 * phaseFade);
    plat::resetCollisions(1);
    for (auto& item : activeMenu->items) {
        if (item->screen != activeMenu->currentScreen) continue;
        int32_t left = static_cast<int32_t>(leftEdge(*item));
        float x = static_cast<float>(static_cast<int32_t>(toScreenX(static_cast<float>(left + offset))));
        float y = static_cast<float>(
            static_cast<int32_t>(toScreenY(static_cast<float>(static_cast<int32_t>(item->y)))));
        float w = static_cast<float>(static_cast<int32_t>(toScreenX(item->w * item->textScaleX)));
        float h = static_cast<float>(static_cast<int32_t>(toScreenY(item->h * item->textScaleY)));
        plat::collideRect(x, y, w, h, 0, 1, item);
    }
}

MenuItemRef findMenuItem(MenuItemId id) {
    if (!activeMenu) return nullptr;
    for (auto& item : activeMenu->items) {
        // If several items share an id, the first in table order is returned.
        if (item->id == id) return item;
    }
    return nullptr;
}

// Returns the item it changed, or null if the id is not in the active set. Only the kind changes,
// not the colour.
MenuItemRef setMenuItemKind(MenuItemId id, int kind) {
    MenuItemRef item = findMenuItem(id);
    if (item) item->kind = kind;
    return item;
}

// Texts are prepared at once, even when the switch is not immediate. In that case only
// requestedScreen changes and the old screen stays current. An immediate opening also sets the
// current screen and full fade, and does the layout.
void openMenuScreen(MenuScreen screen, int immediate) {
    if (!activeMenu) return;
    activeMenu->frontEnd = isInGameScreen(screen) ? 0 : 1;
    entryError = 0;
    prepareScreen(screen);
    activeMenu->requestedScreen = screen;
    if (!immediate) return;
    // Must be set before the layout, which picks items by the current screen.
    activeMenu->currentScreen = screen;
    activeMenu->fade = 1.0f;
    if (screen == MenuScreen::none) return;
    // Screens numbered 20 and up take the in-game layout, whichever set is active.
    if (screen >= MenuScreen::paused) {
        layoutInGameMenu();
    } else {
        layoutMenuScreen();
    }
}

// Neighbours are taken by table position, whatever screen they belong to, so the result can be an
// item of another screen or the end row. Null for the last item or one that is not in the set.
MenuItemRef getNextMenuItem(const MenuItemRef& item) {
    if (!activeMenu || !item) return nullptr;
    auto& items = activeMenu->items;
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end() || it + 1 == items.end()) return nullptr;
    return *(it + 1);
}

MenuItemRef getPreviousMenuItem(const MenuItemRef& item) {
    if (!activeMenu || !item) return nullptr;
    auto& items = activeMenu->items;
    auto it = std::find(items.begin(), items.end(), item);
    // The first item has nothing before it, and stepping back from begin() is not allowed.
    if (it == items.end() || it == items.begin()) return nullptr;
    return *(it - 1);
}
