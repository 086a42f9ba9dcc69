// Mouse-button edges read once per frame, and the program's own pointer: one
// image in the front end, a cross-fade to the marker pointer during play.
#include "frame/mouse.h"

#include "frame/app.h"
#include "frame/display.h"
#include "frontend/player_data.h"
#include "game/session_state.h"

std::shared_ptr<tMouse> mouse;
plat::ImageRef pointerImage;
float pointerAlpha = 0;
float pointerTargetAlpha = 0;
int systemPointerShown = 0;

namespace {

void updateButton(bool down, int32_t now, int& hit, int& ready, int32_t& pressTime) {
    if (down && ready == 1) {
        hit = 1;
        ready = 0;
        pressTime = now;
    } else if (down) {
        hit = 0;
    } else {
        hit = 0;
        ready = 1;
        pressTime = 0;
    }
}

// Pointer size 0 off, 1 normal (half the image), 2 large.
float pointerScale() {
    const int size = currentPlayer ? currentPlayer->pointerSize : 1;
    if (size == 1) return 0.5f;
    if (size == 2) return 1.0f;
    return 0;
}

}  // namespace

void tMouse::update() {
    const bool left = plat::mouseDown(1);
    const bool right = plat::mouseDown(2);
    const int32_t now = plat::millisecs();
    updateButton(left, now, leftHit, leftReady, leftPressTime);
    updateButton(right, now, rightHit, rightReady, rightPressTime);
}

// The target 1.5 keeps the normal pointer opaque for a few frames after the
// right button goes down, before the marker starts to show.
void updatePointerFade() {
    const bool marking =
        mouse && mouse->rightReady == 0 && gamePhase == GamePhase::play && pauseState == PauseState::running;
    pointerTargetAlpha = marking ? 0.0f : 1.5f;
    const float step = static_cast<float>(0.1 * speedFactor);
    if (pointerAlpha < pointerTargetAlpha) {
        pointerAlpha += step;
        if (pointerAlpha > pointerTargetAlpha) pointerAlpha = pointerTargetAlpha;
    } else if (pointerAlpha > pointerTargetAlpha) {
        pointerAlpha -= step;
        if (pointerAlpha < pointerTargetAlpha) pointerAlpha = pointerTargetAlpha;
    }
}

void drawMousePointer(int forceVisible) {
    plat::setBlend(3);
    const float s = pointerScale();
    if (s == 0) {
        if (systemPointerShown == 0) {
            systemPointerShown = 1;
            plat::showPointer(true);
        }
        return;
    }
    if (systemPointerShown == 1) {
        systemPointerShown = 0;
        plat::showPointer(false);
    }
    plat::setScale(toScreenX(s), toScreenY(s));
    plat::setColor(255, 255, 255);
    const float x = static_cast<float>(plat::mouseX());
    const float y = static_cast<float>(plat::mouseY());
    if (pointerAlpha > 0 || forceVisible == 1) {
        plat::setAlpha(forceVisible == 1 ? 1.0f : pointerAlpha);
        plat::drawImage(pointerImage, x, y, 0);
    }
    if (pointerAlpha < 1.0f && forceVisible == 0) {
        plat::setAlpha(1.0f - pointerAlpha);
        plat::drawImage(pointerImage, x, y, 1);
    }
    plat::setAlpha(1.0f);
    plat::setColor(255, 255, 255);
}
