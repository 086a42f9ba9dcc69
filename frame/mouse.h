// Per-frame mouse-button edges and the program's own mouse pointer.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"

struct tMouse {
    int leftHit = 0;
    int rightHit = 0;
    int leftReady = 1;
    int rightReady = 1;
    int32_t leftPressTime = 0;
    int32_t rightPressTime = 0;

    void update();
};

extern std::shared_ptr<tMouse> mouse;
extern plat::ImageRef pointerImage;   // frame 0 normal, frame 1 marker
extern float pointerAlpha;
extern float pointerTargetAlpha;
extern int systemPointerShown;

void updatePointerFade();
void drawMousePointer(int forceVisible);
