// Display and audio set-up, and the 800 x 600 design space.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct gfxMode {
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
};

extern std::shared_ptr<std::vector<gfxMode>> gfxModes;   // offered resolutions
extern float scaleX;          // display width / 800
extern float scaleY;          // display height / 600
extern int audioAvailable;    // 1 when the chosen audio driver started

void applyDrivers();
void openGraphics();
void computeScreenScale();
float toScreenX(float x);
float toScreenY(float y);
void buildGfxModeList();
// True when width x height is one of the resolutions the settings can offer here.
bool resolutionOffered(int32_t width, int32_t height);
int32_t findGfxModeIndex();
void nextGfxMode();
