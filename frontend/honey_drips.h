// The honey drips: trails of honey that run down from the top of the screen
// behind the menus.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "platform/platform.h"

struct honeyDrip : plat::Object {
    int32_t x = 0;        // centre of the trail, design units
    float length = 0;     // from the top edge to the end of the trail, design units
    float speed = 0;      // 0.1 to 1
    float alpha = 0;
    float xScale = 0;
    int state = 0;        // 0 growing, 1 falling, 2 sent away
};

using HoneyDripList = std::list<std::shared_ptr<honeyDrip>>;

extern std::shared_ptr<HoneyDripList> honeyDrips;   // the drips; null while the front end is down
extern const int32_t maxHoneyDrips;                 // 5
extern int32_t lastDripTime;                        // new drips wait 2000 ms from this clock value

void addHoneyDrip();
void updateHoneyDrips();
void dropAllHoneyDrips();
void drawHoneyDrips();
