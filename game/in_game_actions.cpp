// In-game menu clicks: side buttons, pause settings, quitting, the next round.
#include "game/in_game_actions.h"

#include "frame/mouse.h"
#include "frame/prefs.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_hover.h"
#include "frontend/menu_texts.h"
#include "frontend/player_data.h"
#include "game/board.h"
#include "game/effects.h"
#include "game/game_audio.h"
#include "game/info_bar.h"
#include "game/pause.h"
#include "game/score.h"
#include "game/session_state.h"
#include "game/tile_motion.h"

namespace {

// Levels 0..3 step on and wrap back to 0.
void cycleVolume(int32_t& level, int32_t textId) {
    level += 1;
    if (level > 3) level = 0;
    refreshInGameItemText(textId);
}

void shuffleBoard() {
    // Only in play: a Shuffle started during a fade would end in phase 3 with the fade unfinished.
    if (gamePhase != GamePhase::play || pauseState != PauseState::running || countFallingTiles() != 0) return;
    saveTimerTicks();
    shuffleFadingIn = 0;
    setMenuItemKind(306, 0);
    gamePhase = GamePhase::shuffle;
    spawnShuffleBursts();
    playSound(shuffleSound);
}

void cyclePointerSize() {
    if (!currentPlayer) return;
    currentPlayer->pointerSize += 1;
    if (currentPlayer->pointerSize > 2) currentPlayer->pointerSize = 0;
    refreshInGameItemText(305);
}

// Turning hints off also drops the introductions waiting in the info bar.
void toggleGameHints(int32_t textId) {
    if (!currentPlayer) return;
    if (currentPlayer->gameHints == 1) {
        currentPlayer->gameHints = 0;
        infoBars.clear();
    } else {
        currentPlayer->gameHints = 1;
    }
    refreshInGameItemText(textId);
}

void resumeGame() {
    plat::flushKeys();
    plat::flushMouse();
    openMenuScreen(23, 1);
    hoverColumn = -1;
    hoverRow = -1;
    setPause(PauseState::running, 1);
}

void playNextRound() {
    openMenuScreen(23, 1);
    gamePhase = GamePhase::nextRound;
    playSound(statsOkSound);
    releaseBalloons();
    if (score) score->nextLevel();
}

void actOn(int32_t id) {
    switch (id) {
        case 306: shuffleBoard(); break;
        case 307:
            if (pauseState == PauseState::running && gamePhase == GamePhase::play) setPause(PauseState::paused, 1);
            break;
        case 300:
        case 301:
            if (prefs) cycleVolume(prefs->soundVolume, 301);
            break;
        case 302:
        case 303:
            if (prefs) cycleVolume(prefs->musicVolume, 303);
            break;
        case 304:
        case 305: cyclePointerSize(); break;
        case 308:
        case 309: toggleGameHints(309); break;
        case 310: openMenuScreen(25, 1); break;
        case 311: resumeGame(); break;
        case 313: toggleGameHints(313); break;
        case 314:
            hintMode = 0;
            setPause(PauseState::running, 1);
            break;
        case 502: openMenuScreen(20, 1); break;
        case 503:
            if (score) score->quitRequested = 1;
            break;
        case 82:
            openMenuScreen(23, 1);
            gamePhase = GamePhase::fadingOut;
            break;
        case 84: playNextRound(); break;
        default: break;
    }
}

}  // namespace

void handleInGameMenuClick() {
    if (!activeMenu || !mouse || !mouse->leftHit) return;
    if (!activeMenu->hoverItem || menuTransitionRunning()) return;
    actOn(activeMenu->hoverItem->id);
    playSound(menuSelectSound);
}
