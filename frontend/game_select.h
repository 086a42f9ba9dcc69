// The game-mode panels of screen 10: hover, fade, drawing and the choice
// that requests a game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

struct GameSelect : plat::Object {
    int32_t x = 0;   // left edge, design units
    int32_t y = 0;   // top edge
    int32_t w = 0;
    int32_t h = 0;
    float alpha = 0;
    float targetAlpha = 0;
    int hovered = 0;   // 1 while the pointer is over the panel
    std::string title;
};

// The three panels in activeMenu->gameSelects: 0 FREE PLAY, 1 CLASSIC, 2 TIME TRIAL.
void createGameSelects();
void updateGameSelect();
void updateGameSelectFade();
void drawGameModePanels();
// Counts the game and requests it: the controller starts it once the menus,
// the title music and the drips have faded.
void requestGame();
