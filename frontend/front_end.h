// The front-end controller: starting and stopping the front end, the first
// screen, the clicks on menu items, the game start and return, and the exit.
#pragma once

#include "frontend/menu_ids.h"
#include "platform/platform.h"

extern plat::TimerRef frameTimer;   // the front end's 30 Hz frame timer; the outer loop waits on it

void initFrontEnd();
void closeFrontEnd();
void chooseStartScreen();
void updateFrontEnd();
[[noreturn]] void exitProgram();

// The action of a click on the item with this id; false when the action was
// applySettings, which plays the select sound itself.
bool runMenuItemAction(MenuItemId id);
