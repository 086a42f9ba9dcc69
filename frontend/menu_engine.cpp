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

std::shared_ptr<menuObject> activeMenu;
const std::array<int32_t, 8> playerNameRowIds = {31, 32, 33, 34, 35, 36, 37, 38};
const std::array<int32_t, 8> lastPlayedRowIds = {39, 40, 41, 42, 43, 44, 45, 46};
std::shared_ptr<BitmapFont> menuFont;

namespace {

constexpr int32_t tableEndId = 99;

// Reads rows until the one with id 99, which is kept like the others.
void readMenuRows(DataLabel label) {
    restoreData(label);
    activeMenu = std::make_shared<menuObject>();
    for (;;) {
        auto item = std::make_shared<menuItem>();
        item->screen = readDataInt();
        item->id = readDataInt();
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
        if (item->id == tableEndId) break;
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
void prepareScreen(int32_t screen) {
    switch (screen) {
        case 25: refreshInGameItemText(501); break;
        case 5:
            if (currentPlayer) {
                currentPlayer->statsDifficulty = currentPlayer->difficulty - 1;
                currentPlayer->statsMode = currentPlayer->gameMode - 1;
            }
            refreshProfileSelectors();
            break;
        case 10: markDifficulty(); break;
        case 22: refreshInGameItemText(85); break;
        case 20:
            for (int32_t id : {301, 303, 305, 309}) refreshInGameItemText(id);
            break;
        case 24:
            refreshInGameItemText(313);
            refreshInGameItemText(312);
            break;
        default: break;
    }
    if (screen == 1) refreshMenuItemText(2);
    if ((screen == 1 || screen == 7) && currentPlayer) refreshMenuItemText(501);
    switch (screen) {
        case 8: refreshMenuItemText(206); break;
        case 4: refreshMenuItemText(50); break;
        case 3:
            typedName = "";
            setMenuItemKind(30, players.empty() ? 0 : 1);
            break;
        case 11: refreshMenuItemText(104); break;
        case 6:
            typedPassword = "";
            refreshMenuItemText(502);
            break;
        case 7:
            typedPassword = "";
            refreshMenuItemText(503);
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
    activeMenu->currentScreen = noScreen;
    activeMenu->requestedScreen = noScreen;
}

void initMenuItems() {
    if (!activeMenu) return;
    initItems(menuFont);
    size_t nameRow = 0;
    size_t lastPlayedRow = 0;
    for (auto& item : activeMenu->items) {
        if (item->id == 998 && nameRow < playerNameRowIds.size()) {
            item->id = playerNameRowIds[nameRow++];
        } else if (item->id == 997 && lastPlayedRow < lastPlayedRowIds.size()) {
            item->id = lastPlayedRowIds[lastPlayedRow++];
        }
    }
}

void initInGameMenuItems() {
    if (!activeMenu) return;
    initItems(wordFont);
}

void sizeMenuItem(const MenuItemRef& item, const std::shared_ptr<BitmapFont>& font) {
    if (!item) return;
    item->x = static_cast<float>(item->anchorX);
    item->y = static_cast<float>(item->anchorY);
    item->w = font ? font->textWidth(item->text) : 0;
    item->h = font ? static_cast<float>(font->blockSize) : 0;
}

void layoutMenuScreen() {
    resetLayoutDrawingState();
    savePrefs();
    plat::flushMouse();
    plat::resetCollisions(1);
    if (!activeMenu) return;
    for (auto& item : activeMenu->items) {
        if (item->screen != activeMenu->currentScreen) continue;
        item->boxLeft = static_cast<int32_t>(leftEdge(*item));
        item->boxTop = static_cast<int32_t>(item->y);
        item->boxWidth = static_cast<int32_t>(item->w);
        item->boxHeight = static_cast<int32_t>(item->h);
        float x = static_cast<float>(static_cast<int32_t>(toScreenX(static_cast<float>(item->boxLeft))));
        float y = static_cast<float>(static_cast<int32_t>(toScreenY(static_cast<float>(item->boxTop))));
        float w = static_cast<float>(static_cast<int32_t>(toScreenX(item->boxWidth * item->textScaleX)));
        float h = static_cast<float>(static_cast<int32_t>(toScreenY(item->boxHeight * item->textScaleY)));
        plat::collideRect(x, y, w, h, 0, 1, item);
    }
}

void layoutInGameMenu() {
    resetLayoutDrawingState();
    plat::flushMouse();
    if (!activeMenu) return;
    int32_t offset = 0;
    if (activeMenu->currentScreen == 23) offset = static_cast<int32_t>(940 - 295 * phaseFade);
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

MenuItemRef findMenuItem(int32_t id) {
    if (!activeMenu) return nullptr;
    for (auto& item : activeMenu->items) {
        if (item->id == id) return item;
    }
    return nullptr;
}

MenuItemRef setMenuItemKind(int32_t id, int kind) {
    MenuItemRef item = findMenuItem(id);
    if (item) item->kind = kind;
    return item;
}

void openMenuScreen(int32_t screen, int immediate) {
    if (!activeMenu) return;
    activeMenu->frontEnd = (screen >= 20 && screen <= 25) ? 0 : 1;
    entryError = 0;
    prepareScreen(screen);
    activeMenu->requestedScreen = screen;
    if (!immediate) return;
    activeMenu->currentScreen = screen;
    activeMenu->fade = 1.0f;
    if (screen == noScreen) return;
    if (screen >= 20) {
        layoutInGameMenu();
    } else {
        layoutMenuScreen();
    }
}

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
    if (it == items.end() || it == items.begin()) return nullptr;
    return *(it - 1);
}
