/*
 * Converts design-space scales and positions with toScreenX and toScreenY just before they reach
 * the platform or the font.
 */
#include "game/design_drawing.h"

#include <cstdint>

#include "frame/display.h"

void setDesignScale(float sx, float sy) {
    plat::setScale(toScreenX(sx), toScreenY(sy));
}

void drawDesignImage(const plat::ImageRef& image, float x, float y, int frame) {
    plat::drawImage(image, toScreenX(x), toScreenY(y), frame);
}

void drawDesignText(const std::shared_ptr<BitmapFont>& font, const std::string& text, float x, float y, float sx,
                    float sy, int justify) {
    if (!font) return;
    // The scale has to be set first, since drawText is given none.
    setDesignScale(sx, sy);
    font->drawText(text, static_cast<int32_t>(toScreenX(x)), static_cast<int32_t>(toScreenY(y)), justify);
}
