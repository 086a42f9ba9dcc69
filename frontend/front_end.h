// The front-end controller: starting and stopping the front end, the first
// screen, the clicks on menu items, the game start and return, and the exit.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Front-end screens the controller and its click actions open or test by number.
constexpr int32_t mainMenu = 1;
constexpr int32_t createPlayerScreen = 3;
constexpr int32_t choosePlayerScreen = 4;
constexpr int32_t setPasswordScreen = 6;
constexpr int32_t enterPasswordScreen = 7;
constexpr int32_t quitScreen = 99;

extern plat::TimerRef frameTimer;   // the front end's 30 Hz frame timer; the outer loop waits on it

void initFrontEnd();
void closeFrontEnd();
void chooseStartScreen();
void updateFrontEnd();
[[noreturn]] void exitProgram();

// The action of a click on the item with this id; false when the action was
// applySettings, which plays the select sound itself.
bool runMenuItemAction(int32_t id);
