// Per-frame menu animation: the item under the pointer, colours easing toward
// their targets, screen transitions and the veil over the menu background.
#pragma once

#include <cstdint>

#include "frontend/menu_engine.h"

constexpr int64_t menuHighlightColor = 0xFFFF00;

void setMenuItemColor(const MenuItemRef& item, int64_t color, int now);
void resetMenuColors();
void updateMenuHover();
void updateInGameMenuHover();
void updateMenuColors();
void updateMenuTransition();
void updateMenuDim();
// A transition runs while the requested screen differs from the current one.
bool menuTransitionRunning();
