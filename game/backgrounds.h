// The session's full-screen background: fades in at the start, zooms with the
// phase fade, fades out on leaving; once opaque it replaces clearing the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/platform.h"

struct tBackground : plat::Object {
    plat::ImageRef image;   // pivot at its centre
    float alpha = 0;
};

extern std::vector<std::shared_ptr<tBackground>> backgrounds;   // drawn in list order

void clearBackgrounds();
// The picture number for a level: levels 1-6 give 1, 7-12 give 2, ..., repeating after 48.
int64_t backgroundNumber(int64_t level);
void addBackground();
void updateBackgrounds();
void drawBackgrounds();
