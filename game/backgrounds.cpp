// The session's background picture: fade in, zoom with the phase fade, fade out.
#include "game/backgrounds.h"

#include <string>

#include "frame/app.h"
#include "frame/display.h"
#include "game/score.h"
#include "game/session_state.h"

std::vector<std::shared_ptr<tBackground>> backgrounds;

namespace {

constexpr float fadeStep = 0.01f;   // per frame at speed factor 1: 100 frames to opaque

int64_t currentLevel() { return score ? score->level : 1; }

}  // namespace

void clearBackgrounds() { backgrounds.clear(); }

int64_t backgroundNumber(int64_t level) { return ((level - 1) / 6) % 8 + 1; }

// A picture that cannot be loaded is not added: nothing would be drawn for it.
void addBackground() {
    const std::string path = assetPrefix + "graphics\\bkg" + std::to_string(backgroundNumber(currentLevel())) + ".jpg";
    auto background = std::make_shared<tBackground>();
    background->image = plat::loadImage(path);
    if (!background->image) return;
    plat::midHandle(background->image);
    background->alpha = 0;
    backgrounds.push_back(background);
}

void updateBackgrounds() {
    const double s = speedFactor;
    for (const auto& background : backgrounds) {
        float& alpha = background->alpha;
        if (gamePhase == GamePhase::leaving) {
            alpha = static_cast<float>(alpha - fadeStep * s);
            if (alpha < 0) alpha = 0;
        } else if (alpha < 1) {
            alpha = static_cast<float>(alpha + fadeStep * s);
            if (alpha >= 1) alpha = 1;
        }
    }
}

// Drawn first every frame: an opaque picture replaces clearing the screen.
void drawBackgrounds() {
    const float zoom = 0.2f * (1 - phaseFade);
    bool first = true;
    for (const auto& background : backgrounds) {
        if (background->alpha == 1) {
            plat::setBlend(2);
        } else {
            if (first) plat::cls();
            plat::setBlend(3);
        }
        first = false;
        plat::setAlpha(background->alpha);
        plat::setScale(toScreenX(1.5625f + zoom), toScreenY(1.171875f + zoom));
        plat::drawImage(background->image, static_cast<float>(plat::displayWidth() / 2),
                        static_cast<float>(plat::displayHeight() / 2), 0);
    }
}

