// The data-driven menu engine: menu sets read from the data table, items sized
// with a bitmap font, screens laid out into collision layer 1, screens opened.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/bitmap_font.h"
#include "frontend/menu_ids.h"
#include "platform/platform.h"

struct GameSelect;   // a game-mode panel of screen 10, owned by the mode selection

// A rectangle in design units; the base of everything the menus enter into layer 1.
struct collision : plat::Object {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// One row of a menu table with its laid-out state.
struct menuItem : collision {
    std::string text;
    MenuItemId id = MenuItemId::none;
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    int32_t boxLeft = 0;
    int32_t boxTop = 0;
    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    float textScaleX = 0;
    float textScaleY = 0;
    int align = 0;           // 0 left, 1 centre, 2 right of the anchor
    MenuScreen screen = MenuScreen::unset;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    int32_t targetRed = 0;
    int32_t targetGreen = 0;
    int32_t targetBlue = 0;
    int64_t baseColor = 0;   // 0xRRGGBB
    int kind = 0;            // 0 disabled, 1 button, 2 label, 3 selected
    int linked = 0;          // 1: lights up together with the next item
};

using MenuItemRef = std::shared_ptr<menuItem>;

// A menu set: the front-end screens or the in-game screens.
struct menuObject : plat::Object {
    MenuScreen currentScreen = MenuScreen::unset;
    MenuScreen requestedScreen = MenuScreen::unset;
    float fade = 0;
    float dim = 0;
    float dimTarget = 1.0f;
    MenuItemRef hoverItem;
    MenuItemRef lastHoverItem;
    std::vector<MenuItemRef> items;
    std::array<std::shared_ptr<GameSelect>, 3> gameSelects{};
    int frontEnd = 0;        // 1 after a front-end screen was opened
};

extern std::shared_ptr<menuObject> activeMenu;   // the set in use; null between the sets
extern std::shared_ptr<BitmapFont> menuFont;     // the front end's font; null while a game runs

void loadMenus();
void loadInGameMenus();
void initMenuItems();
void initInGameMenuItems();
void sizeMenuItem(const MenuItemRef& item, const std::shared_ptr<BitmapFont>& font);
void layoutMenuScreen();
void layoutInGameMenu();
MenuItemRef setMenuItemKind(MenuItemId id, int kind);
void openMenuScreen(MenuScreen screen, int immediate);
MenuItemRef getNextMenuItem(const MenuItemRef& item);
MenuItemRef getPreviousMenuItem(const MenuItemRef& item);
// The first item of the active set with this id, any screen; null when none.
MenuItemRef findMenuItem(MenuItemId id);
