/*
 * Runs playGame inside the test and steers it from a callback on each present. The callback
 * numbers the loop's frames, releases a pending button, then calls the hook, whose input helpers
 * inject events. Stopping works by an exit request that arrives as an exception and is caught in
 * playUntilStopped. The frame counters and pending release are shared globals that runSession
 * resets at its start.
 */
#include "tests/support/session_driver.h"

#include "frame/display.h"
#include "game/board.h"
#include "game/game_session.h"
#include "game/session_state.h"
#include "platform/test_api.h"

namespace session_driver {

namespace {

int loopFrame = 0;
int firstLoopPresent = -1;
bool releasePending = false;

// Marks an exit as this driver's own; a ProcessExit with another code is passed on to the caller.
constexpr int stopExit = 97;

}  // namespace

void stopSession() {
    plat::test::requestExit(stopExit);
}

bool playUntilStopped() {
    bool ended = true;
    gamePhase = GamePhase::noGame;
    try {
        playGame();
    } catch (const plat::test::ProcessExit& exit) {
        if (exit.code != stopExit) throw;
        ended = false;
    }
    return ended;
}

int currentFrame() {
    return loopFrame;
}

Outcome runSession(const FrameHook& hook, int maxFrames) {
    Outcome outcome;
    loopFrame = 0;
    firstLoopPresent = -1;
    releasePending = false;
    plat::test::onPresent([&](int presents) {
        // The set-up's loading screen presents before the session's timers exist.
        if (!gameFrameTimer) {
            if (hook) hook(0);
            return;
        }
        if (firstLoopPresent < 0) firstLoopPresent = presents;
        // If the first loop present is number 5, present 5 is frame 1 and present 7 is frame 3.
        loopFrame = presents - firstLoopPresent + 1;
        // The release comes before the hook, so a press made in frame 10 goes up in frame 11 and a
        // new press by that frame's hook is not released at once.
        if (releasePending) {
            plat::test::injectButton(1, false);
            releasePending = false;
        }
        if (hook) hook(loopFrame);
        // The hook has already seen frame maxFrames when the stop is requested.
        if (loopFrame >= maxFrames) stopSession();
    });
    outcome.ended = playUntilStopped();
    outcome.frames = loopFrame;
    // The callback refers to this call's hook and limit, so it must be detached before they go out
    // of scope.
    plat::test::onPresent({});
    gamePhase = GamePhase::noGame;
    endGameSession();
    return outcome;
}

void moveTo(int x, int y) {
    plat::test::injectMouseMove(x, y);
}

void pointAtTile(const Tile& tile) {
    moveTo(static_cast<int>(toScreenX(static_cast<float>(tile.homeX))),
           static_cast<int>(toScreenY(static_cast<float>(tile.homeY))));
}

void pressLeft() {
    plat::test::injectButton(1, true);
    releasePending = true;
}

void pressKey(int code) {
    plat::test::injectKey(code);
}

void itemCentre(const menuItem& item, int& x, int& y) {
    // The side buttons slide with phaseFade: the offset is 940 at 0 and 645 at 1. Other items have
    // none.
    int32_t offset = item.screen == MenuScreen::sideButtons ? static_cast<int32_t>(940 - 295 * phaseFade) : 0;
    float left = item.x;
    if (item.align == 1) left -= item.w * item.textScaleX / 2;
    if (item.align == 2) left -= item.w * item.textScaleX;
    x = static_cast<int>(toScreenX(static_cast<float>(static_cast<int32_t>(left) + offset) +
                                   item.w * item.textScaleX / 2));
    y = static_cast<int>(toScreenY(item.y + item.h * item.textScaleY / 2));
}

void clickItem(MenuItemId id) {
    MenuItemRef item = findMenuItem(id);
    // An id that is not in the layout injects nothing, so the test sees no click rather than a
    // crash.
    if (!item) return;
    int x = 0;
    int y = 0;
    itemCentre(*item, x, y);
    moveTo(x, y);
    pressLeft();
}

// stem may match anywhere in the name, so a short one can count several sounds together.
int cuesOf(const std::string& stem) {
    int count = 0;
    for (const auto& event : plat::test::soundLog())
        if (event.op == "cue" && event.sound.find(stem) != std::string::npos) ++count;
    return count;
}

}  // namespace session_driver
