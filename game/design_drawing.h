// Drawing at design-space positions: the conversions every game draw repeats.
#pragma once

#include <memory>
#include <string>

#include "frame/bitmap_font.h"
#include "platform/platform.h"

// The drawing scale for a design scale (sx, sy): the design factors on top.
void setDesignScale(float sx, float sy);
// The image's frame at the design point (x, y), at the current scale.
void drawDesignImage(const plat::ImageRef& image, float x, float y, int frame = 0);
// Text at design scale (sx, sy), drawn at the whole screen pixels of (x, y);
// justify 0 left, 1 centred, 2 right. A missing font draws nothing.
void drawDesignText(const std::shared_ptr<BitmapFont>& font, const std::string& text, float x, float y, float sx,
                    float sy, int justify);
