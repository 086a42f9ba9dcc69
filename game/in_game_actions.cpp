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
void cycleVolume(int32_t& level, MenuItemId textId) {
    // The level is a reference into prefs, so it changes in place, and the text is refreshed
    // afterwards to show the new value.
    level += 1;
    if (level > 3) level = 0;
    refreshInGameItemText(textId);
}

void shuffleBoard() {
    // Only in play: a Shuffle started during a fade would end in phase 3 with the fade unfinished.
    if (gamePhase != GamePhase::play || pauseState != PauseState::running || countFallingTiles() != 0) return;
    saveTimerTicks();
    shuffleFadingIn = 0;
    // The button goes off before the phase changes; the phase test above also turns away a second
    // click while the shuffle runs.
    setShuffleEnabled(false);
    gamePhase = GamePhase::shuffle;
    spawnShuffleBursts();
    playSound(shuffleSound);
}

void cyclePointerSize() {
    if (!currentPlayer) return;
    currentPlayer->pointerSize += 1;
    // Sizes run 0, 1, 2 and then 0 again.
    if (currentPlayer->pointerSize > 2) currentPlayer->pointerSize = 0;
    refreshInGameItemText(MenuItemId::pausePointer);
}

// Turning hints off also drops the introductions waiting in the info bar.
void toggleGameHints(MenuItemId textId) {
    if (!currentPlayer) return;
    if (currentPlayer->gameHints == 1) {
        currentPlayer->gameHints = 0;
        // This removes a bar already on show at once, without its fade. addInfoBar then refuses
        // new bars, except a game-over bar, until hints are on again.
        infoBars.clear();
    } else {
        currentPlayer->gameHints = 1;
    }
    refreshInGameItemText(textId);
}

void resumeGame() {
    // Keys and clicks gathered during the pause are thrown away so that they do not reach the
    // board when play goes on.
    plat::flushKeys();
    plat::flushMouse();
    openMenuScreen(MenuScreen::sideButtons, 1);
    // No column or row is numbered -1, so no cell counts as hovered until the pointer is looked up
    // again.
    hoverColumn = -1;
    hoverRow = -1;
    setPause(PauseState::running, 1);
}

void playNextRound() {
    openMenuScreen(MenuScreen::sideButtons, 1);
    // The phase moves on even without a score object; only the step to the next level depends on
    // one.
    gamePhase = GamePhase::nextRound;
    playSound(statsOkSound);
    releaseBalloons();
    if (score) score->nextLevel();
}

void actOn(MenuItemId id) {
    // A label and its value share one action, so either can be clicked, but it is the value item's
    // text that is refreshed.
    switch (id) {
        case MenuItemId::shuffle: shuffleBoard(); break;
        case MenuItemId::options:
            // Options answers only in running play, so a pause cannot begin in the middle of a
            // fade or a shuffle.
            if (pauseState == PauseState::running && gamePhase == GamePhase::play) setPause(PauseState::paused, 1);
            break;
        case MenuItemId::pauseSoundLabel:
        case MenuItemId::pauseSound:
            if (prefs) cycleVolume(prefs->soundVolume, MenuItemId::pauseSound);
            break;
        case MenuItemId::pauseMusicLabel:
        case MenuItemId::pauseMusic:
            if (prefs) cycleVolume(prefs->musicVolume, MenuItemId::pauseMusic);
            break;
        case MenuItemId::pausePointerLabel:
        case MenuItemId::pausePointer: cyclePointerSize(); break;
        case MenuItemId::pauseHintsLabel:
        case MenuItemId::pauseHints: toggleGameHints(MenuItemId::pauseHints); break;
        // Asking to quit and cancelling only swap screens; the pause state is left alone, so the
        // game stays paused throughout.
        case MenuItemId::quitGame: openMenuScreen(MenuScreen::quitConfirmation, 1); break;
        case MenuItemId::resumeGame: resumeGame(); break;
        case MenuItemId::hintSwitch: toggleGameHints(MenuItemId::hintSwitch); break;
        case MenuItemId::hintOk:
            hintMode = 0;
            setPause(PauseState::running, 1);
            break;
        case MenuItemId::quitGameCancel: openMenuScreen(MenuScreen::paused, 1); break;
        case MenuItemId::quitGameConfirm:
            // Only a request is recorded here; the session ends when playGame acts on it.
            if (score) score->quitRequested = 1;
            break;
        case MenuItemId::backToMainMenu:
            openMenuScreen(MenuScreen::sideButtons, 1);
            gamePhase = GamePhase::fadingOut;
            break;
        case MenuItemId::playNextRound: playNextRound(); break;
        default: break;
    }
}

}  // namespace

void setShuffleEnabled(bool enabled) {
    // Kind 1 lets the item answer and kind 0 switches it off.
    setMenuItemKind(MenuItemId::shuffle, enabled ? 1 : 0);
}

void disableSideButtons() {
    setShuffleEnabled(false);
    setMenuItemKind(MenuItemId::options, 0);
}

void handleInGameMenuClick() {
    if (!activeMenu || !mouse || !mouse->leftHit) return;
    // Clicks during a menu transition are dropped, so an item on a screen that is sliding in or
    // out cannot act.
    if (!activeMenu->hoverItem || menuTransitionRunning()) return;
    actOn(activeMenu->hoverItem->id);
    // The sound follows any accepted click, even when the action declined, as Shuffle does while
    // tiles are falling.
    playSound(menuSelectSound);
}
