// The one current drawing state every draw uses; it survives display changes.
#include "platform/gfx.h"

namespace plat {

namespace detail {
// Created on first use and kept for the whole process, so setters and draws that run during static
// destruction still find a live object.
DrawState& drawState() {
    static DrawState& s = *new DrawState;  // never destroyed
    return s;
}
}  // namespace detail

// Stored unclamped; the byte range is applied when drawing, so setColor(300, -5, 0) keeps those
// numbers here and tints a texture with 255, 0, 0.
void setColor(int r, int g, int b) {
    auto& s = detail::drawState();
    s.r = r;
    s.g = g;
    s.b = b;
}

void setAlpha(float a) { detail::drawState().alpha = a; }
float getAlpha() { return detail::drawState().alpha; }

// A mode outside 1 to 5 leaves the previous one in force: setBlend(7) after setBlend(4) still
// blends with 4.
void setBlend(int mode) {
    if (mode >= 1 && mode <= 5) detail::drawState().blend = mode;
}
int getBlend() { return detail::drawState().blend; }

void setRotation(float degrees) { detail::drawState().rotation = degrees; }
float getRotation() { return detail::drawState().rotation; }

void setScale(float sx, float sy) {
    detail::drawState().sx = sx;
    detail::drawState().sy = sy;
}

void getScale(float& sx, float& sy) {
    sx = detail::drawState().sx;
    sy = detail::drawState().sy;
}

void setOrigin(float x, float y) {
    detail::drawState().ox = x;
    detail::drawState().oy = y;
}

void getOrigin(float& x, float& y) {
    x = detail::drawState().ox;
    y = detail::drawState().oy;
}

}  // namespace plat
