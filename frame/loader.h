// The loading screen: a progress bar, a bee and "Loading...".
#pragma once

#include <cstdint>
#include <memory>

#include "frame/bitmap_font.h"
#include "platform/platform.h"

class tLoader {
public:
    plat::ImageRef beeImage;
    plat::ImageRef barImage;
    int32_t shownPercent = 0;
    int32_t targetPercent = 0;
    float alpha = 0;
    float targetAlpha = 0;
    std::shared_ptr<BitmapFont> font;

    void setup();
    void setProgress(int32_t target, int wait);
    void draw();
    void drawBar(float percent);
    void run();
};

// Start-up creates the object; after a game session the front end makes a new one only if this is
// null, then takes it from 0 to 100.
extern std::shared_ptr<tLoader> loader;
std::shared_ptr<tLoader> createLoader();
