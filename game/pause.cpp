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

void freeze(int state) {
    pauseState = state;
    if (score) score->pauseTime = clockNow();
    saveTimerTicks();
}

void resume() {
    pauseState = 0;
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

void setPause(int state, int withSound) {
    if (pauseState == 1 && state == 0) {
        openMenuScreen(23, 1);
        if (withSound) playSound(gameUnpauseSound);
    }
    if (pauseState == 0 && state == 1) {
        openMenuScreen(hintMode == 1 ? 24 : 20, 1);
        if (withSound) playSound(gamePauseSound);
    }
    switch (state) {
        case 2: freeze(2); break;
        case 1:
            freeze(1);
            if (hintMode == 0) pauseMusicStream(1);
            break;
        case 0: resume(); break;
        default: break;
    }
}

void handlePauseKey() {
    int hit = plat::keyHit(keyP);
    if (hit == 0) hit = plat::keyHit(keyEscape);
    if (hit == 0 || pauseState == 2 || gamePhase >= 8 || hintMode != 0) return;
    setPause(pauseState == 1 ? 0 : 1, 1);
}

void pauseOnFocusLoss() {
    if (!currentPlayer || currentPlayer->autoPause != 1) return;
    if (gamePhase == 3 && plat::appSuspended()) setPause(1, 0);
}
