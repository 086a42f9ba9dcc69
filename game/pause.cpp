// Pause states and the save and write-back of the countdown timers' tick counts.
#include "game/pause.h"

#include "frame/app.h"
#include "frontend/menu_engine.h"
#include "frontend/player_data.h"
#include "game/game_audio.h"
#include "game/info_bar.h"
#include "game/board.h"
#include "game/buzzword_task.h"
#include "game/score.h"
#include "game/session_state.h"

namespace {

constexpr int keyP = 80;
constexpr int keyEscape = 27;

plat::TimerRef taskTimer() {
    return task ? task->timer : nullptr;
}

int64_t clockNow() {
    return plat::millisecs();
}

// The timers themselves keep counting: a freeze notes their ticks and resume writes the notes
// back, so the time spent paused does not count. Until then pauseTime holds a clock reading.
void freeze(PauseState state) {
    pauseState = state;
    if (score) score->pauseTime = clockNow();
    saveTimerTicks();
}

void resume() {
    pauseState = PauseState::running;
    restorePausedTimers();
    if (score) {
        score->pauseTime = plat::msDiff(plat::millisecs(), static_cast<int32_t>(score->pauseTime));
    }
    addPausedTimeToInfoBar();
    pauseMusicStream(0);
    hintMode = 0;
    hoverColumn = -1;
    hoverRow = -1;
    speedFactor = 1.0;
}

}  // namespace

void saveTimerTicks() {
    savedBombTicks = plat::ticks(bombTimer);
    savedDropTicks = plat::ticks(dropTimer);
    if (taskTimer()) savedTaskTicks = plat::ticks(taskTimer());
}

void restorePausedTimers() {
    plat::setTicks(bombTimer, static_cast<int32_t>(savedBombTicks));
    plat::setTicks(dropTimer, static_cast<int32_t>(savedDropTicks));
    if (taskTimer()) plat::setTicks(taskTimer(), static_cast<int32_t>(savedTaskTicks));
}

// Screen and sound belong to changes between running and paused, and both tests must read
// pauseState before the switch overwrites it. Entering or leaving held opens no screen and plays
// no sound, whatever withSound says.
void setPause(PauseState state, int withSound) {
    if (pauseState == PauseState::paused && state == PauseState::running) {
        openMenuScreen(MenuScreen::sideButtons, 1);
        if (withSound) playSound(gameUnpauseSound);
    }
    if (pauseState == PauseState::running && state == PauseState::paused) {
        // A hint must set hintMode to 1 before it pauses: that picks the pop-up over the pause
        // screen and, further down, keeps the music playing. resume puts it back to 0.
        openMenuScreen(hintMode == 1 ? MenuScreen::hintPopUp : MenuScreen::paused, 1);
        if (withSound) playSound(gamePauseSound);
    }
    switch (state) {
        case PauseState::held: freeze(PauseState::held); break;
        case PauseState::paused:
            freeze(PauseState::paused);
            if (hintMode == 0) pauseMusicStream(1);
            break;
        case PauseState::running: resume(); break;
    }
}

void handlePauseKey() {
    int hit = plat::keyHit(keyP);
    if (hit == 0) hit = plat::keyHit(keyEscape);
    // The keys do nothing while the timers are held, after game over or during a hint, so they
    // cannot cut a level change short or close a hint.
    if (hit == 0 || pauseState == PauseState::held || gameOverReached() || hintMode != 0) return;
    setPause(pauseState == PauseState::paused ? PauseState::running : PauseState::paused, 1);
}

void pauseOnFocusLoss() {
    if (!currentPlayer || currentPlayer->autoPause != 1) return;
    if (gamePhase == GamePhase::play && plat::appSuspended()) setPause(PauseState::paused, 0);
}
