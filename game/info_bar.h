// The info bar: a strip across the bottom of the play screen that introduces
// each special-tile kind and announces the end of the game. Bars wait in a
// queue; only the first is shown, fading in, holding and fading out.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "platform/platform.h"

struct InfoBar : plat::Object {
    int state = 0;                // 0 fading in, 1 shown, 2 fading out
    int32_t endTime = 0;          // clock at which a shown bar starts fading out
    int32_t duration = 0;         // how long the bar is shown, ms
    float x = 0, y = 0, w = 0, h = 0;   // the pane, design units
    plat::ImageRef iconImage;
    int32_t iconFrame = 0;        // frame of iconImage; 15 marks a game-over bar
    float alpha = 0;              // the pane's opacity; icon and text use 2.5 times it
    float targetAlpha = 0.4f;     // opacity the bar fades in to
    float fadeRate = 0;           // alpha change per frame, times the speed factor
    std::string text;             // "title|body", or one line
    int stay = 0;                 // 1: stays shown until the session ends
};

constexpr int32_t gameOverIconFrame = 15;

// The session's queue of bars; only the first one moves and shows.
extern std::list<std::shared_ptr<InfoBar>> infoBars;

// Queued only with game hints on, or for a game-over bar (icon frame 15).
void addInfoBar(const std::string& text, int32_t duration, const plat::ImageRef& iconImage, int32_t iconFrame,
                int stay, float alpha);
void updateInfoBar();
void drawInfoBar();
// Every queued bar starts fading out.
void dismissInfoBars();
// A pause has ended: the shown bar keeps the time it had left.
void addPausedTimeToInfoBar();
