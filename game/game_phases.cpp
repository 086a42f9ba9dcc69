// Phase fades: easing in with a growing rate, out at a growing rate.
#include "game/game_phases.h"

#include <algorithm>

#include "frame/app.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_texts.h"
#include "game/bees.h"
#include "game/effects.h"
#include "game/game_hints.h"
#include "game/pause.h"
#include "game/session_state.h"

namespace {

// Moves phaseFade between 0 and 1 and switches gamePhase when it arrives. Both directions share
// phaseFadeRate, which grows by 0.002 per frame up to its limit and is zeroed at each end so the
// next fade starts gently. Every step is scaled by the speed factor.
void growFadeRate(float s) {
    phaseFadeRate += 0.002f * s;
    if (phaseFadeRate > phaseFadeRateLimit) phaseFadeRate = phaseFadeRateLimit;
}

void endFadeIn() {
    phaseFade = 1;
    phaseFadeRate = 0;
    gamePhase = GamePhase::play;
    layoutInGameMenu();
    // Must precede offerHint, which may pause the game for a hint; the other order would undo that
    // pause.
    setPause(PauseState::running, 1);
    plat::setTicks(roundTimer, 0);
    offerHint();
}

void fadeIn(float s) {
    growFadeRate(s);
    // Covers a quarter of the remaining distance, capped by the rate, so the fade slows near the
    // end. The 0.002 minimum lets it reach 1 instead of creeping toward it.
    float step = 0.25f * (1 - phaseFade);
    if (!(step > 0.002f)) step = 0.002f;
    phaseFade += std::min(step, phaseFadeRate) * s;
    if (phaseFade >= 1) endFadeIn();
}

void endFadeOut() {
    phaseFade = 0;
    phaseFadeRate = 0;
    if (gamePhase == GamePhase::levelComplete) {
        gamePhase = GamePhase::roundSummary;
        refreshInGameItemText(MenuItemId::roundTitle);
        refreshInGameItemText(MenuItemId::playNextRound);
        openMenuScreen(MenuScreen::roundComplete, 1);
    } else if (gamePhase == GamePhase::fadingOut) {
        // This phase makes playGame leave its loop.
        gamePhase = GamePhase::leaving;
    }
    twinkles.clear();
}

void fadeOut(float s) {
    // Bees still in the air deliver nothing once the screen fades out.
    removeFlyingBees();
    growFadeRate(s);
    // From 1 at speed factor 1, the growing rate reaches 0 in 32 steps.
    phaseFade -= phaseFadeRate * s;
    if (phaseFade <= 0) endFadeOut();
}

}  // namespace

void updatePhaseFade() {
    float s = static_cast<float>(speedFactor);
    switch (gamePhase) {
        case GamePhase::opening:
        case GamePhase::nextRound: fadeIn(s); break;
        case GamePhase::levelComplete:
        case GamePhase::fadingOut: fadeOut(s); break;
        default: break;
    }
}
