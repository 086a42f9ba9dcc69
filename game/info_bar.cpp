// Info bars fade in to their target, hold for their duration (the game-over
// bar for good, opening the game-over screen) and fade out, one at a time.
#include "game/info_bar.h"

#include <cmath>
#include <numbers>

#include "frame/app.h"
#include "frontend/menu_engine.h"
#include "game/current_player.h"
#include "game/design_drawing.h"
#include "game/hud.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"

std::list<std::shared_ptr<InfoBar>> infoBars;

namespace {

constexpr int bombIconFrame = 3;
constexpr int bombBackFrame = 4;
constexpr float slideDistance = 150;   // the bar drops this far as the screen fades out
constexpr float textX = 110;

bool isGameOverBar(const InfoBar& bar) { return bar.iconFrame == gameOverIconFrame; }

void fadeIn(InfoBar& bar) {
    bar.alpha += bar.fadeRate * static_cast<float>(speedFactor);
    if (bar.alpha <= bar.targetAlpha) return;
    bar.alpha = bar.targetAlpha;
    if (isGameOverBar(bar)) openMenuScreen(MenuScreen::gameOver, 1);
    bar.endTime = plat::msAdd(plat::millisecs(), bar.duration);
    bar.state = 1;
}

// A clock that jumped back puts the end too far ahead: the bar goes at once.
void holdUntilEnd(InfoBar& bar) {
    const int32_t now = plat::millisecs();
    if (plat::msReached(now, bar.endTime) || plat::msDiff(bar.endTime, now) > 2 * bar.duration) bar.state = 2;
}

// True when the bar has faded out.
bool fadeOut(InfoBar& bar) {
    bar.alpha -= bar.fadeRate * static_cast<float>(speedFactor);
    return bar.alpha <= 0;
}

// Game over pulses between yellow and red every 720 ms; everything else is yellow.
void setTextColour(const InfoBar& bar) {
    if (!isGameOverBar(bar)) {
        plat::setColor(255, 255, 0);
        return;
    }
    const double t = plat::millisecs();
    const int g = static_cast<int>((std::cos(t * 0.5 * std::numbers::pi / 180.0) * 0.5 + 0.5) * 255);
    plat::setColor(255, g, 0);
}

void drawIcon(const InfoBar& bar, float centreY) {
    const float iconX = bar.x + 50;
    plat::setColor(255, 255, 255);
    plat::setAlpha(2.5f * bar.alpha);
    setDesignScale(1.25f, 1.25f);
    drawDesignImage(tileIconImage, iconX, centreY);
    setDesignScale(0.9f, 0.9f);
    if (bar.iconFrame == bombIconFrame) {
        plat::setColor(200, 200, 100);
        drawDesignImage(bar.iconImage, iconX, centreY, bombBackFrame);
    }
    drawDesignImage(bar.iconImage, iconX, centreY, bar.iconFrame);
}

// A title in white over a yellow body, or a single line.
void drawText(const InfoBar& bar, float top) {
    setTextColour(bar);
    const size_t split = bar.text.find('|');
    const float middle = top + bar.h / 2;
    if (split == std::string::npos) {
        drawDesignText(wordFont, bar.text, textX, middle - 10, 0.3f, 0.3f, 0);
        return;
    }
    plat::setColor(255, 255, 255);
    drawDesignText(wordFont, bar.text.substr(0, split), textX, middle - 20, 0.4f, 0.4f, 0);
    plat::setColor(255, 255, 0);
    drawDesignText(wordFont, bar.text.substr(split + 1), textX, middle + 4, 0.3f, 0.3f, 0);
}

}  // namespace

void addInfoBar(const std::string& text, int32_t duration, const plat::ImageRef& iconImage, int32_t iconFrame,
                int stay, float alpha) {
    if (currentGameHints() != 1 && iconFrame != gameOverIconFrame) return;
    auto bar = std::make_shared<InfoBar>();
    bar->duration = duration;
    bar->x = 10;
    bar->y = 526;
    bar->w = 780;
    bar->h = 64;
    bar->iconImage = iconImage;
    bar->iconFrame = iconFrame;
    bar->alpha = 0;
    bar->targetAlpha = alpha;
    bar->fadeRate = 0.02f;
    bar->text = text;
    bar->stay = stay;
    infoBars.push_back(bar);
}

void updateInfoBar() {
    if (infoBars.empty()) return;
    InfoBar& bar = *infoBars.front();
    // One frame may run all three steps in turn.
    if (bar.state == 0) fadeIn(bar);
    if (bar.state == 1 && bar.stay == 0) holdUntilEnd(bar);
    if (bar.state == 2 && fadeOut(bar)) infoBars.pop_front();
}

void drawInfoBar() {
    if (infoBars.empty()) return;
    const InfoBar& bar = *infoBars.front();
    plat::setBlend(3);
    const float dy = slideDistance * (1 - phaseFade);
    const float top = bar.y + dy;
    if (isGameOverBar(bar)) {
        drawPane(static_cast<int32_t>(bar.x), static_cast<int32_t>(top), static_cast<int32_t>(bar.w),
                 static_cast<int32_t>(bar.h), bar.alpha, 255, 0, 0);
    } else {
        drawPane(static_cast<int32_t>(bar.x), static_cast<int32_t>(top), static_cast<int32_t>(bar.w),
                 static_cast<int32_t>(bar.h), bar.alpha, -1, 0, 0);
    }
    drawIcon(bar, top + bar.h / 2);
    drawText(bar, top);
}

void dismissInfoBars() {
    for (const auto& bar : infoBars) bar->state = 2;
}

void addPausedTimeToInfoBar() {
    if (infoBars.empty() || !score) return;
    InfoBar& bar = *infoBars.front();
    bar.endTime = plat::msAdd(bar.endTime, static_cast<int32_t>(score->pauseTime));
}
