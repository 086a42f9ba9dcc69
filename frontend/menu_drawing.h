// Drawing the menus: the front-end background, veil, logo and screens with
// their button backgrounds, and the in-game screens over the board.
#pragma once

#include <memory>

#include "frame/bitmap_font.h"
#include "frontend/menu_engine.h"
#include "platform/platform.h"

// The front end's menu images, loaded while the front end runs (null otherwise).
extern plat::ImageRef menuBackgroundImage;   // "graphics\menubkg.png", stretched over the design space
extern plat::ImageRef buttonImage;           // "graphics\button.png": left cap, middle, right cap
extern plat::ImageRef logoImage;             // "graphics\zundalogo.png", handle at its centre

void drawMenuBackground();
void drawMenuLogo();
void drawMenuScreen(const std::shared_ptr<BitmapFont>& font);
void drawButtonBack(const MenuItemRef& item);
void drawInGameMenu(const std::shared_ptr<BitmapFont>& font);
