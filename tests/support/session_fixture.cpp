/*
 * Starts a headless frame and a current player for each test, then clears the menu, player and
 * collision state that later tests share. Sessions go through session_driver, with play wrapping
 * the test's hook.
 */
#include "tests/support/session_fixture.h"

#include "frame/app.h"
#include "frontend/menu_engine.h"
#include "game/session_state.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/session_starter.h"

void SessionTest::SetUp() {
    menu_fixture::startHeadlessWith(startOptions(), 800, 600, true);
    player = session_starter::makeCurrentPlayer("TESTER", 2, 1);
    // A hint pop-up would hold the game at the start of every round; hint tests turn them on.
    player->gameHints = 0;
}

void SessionTest::TearDown() {
    activeMenu.reset();
    currentPlayer.reset();
    players.clear();
    plat::resetCollisions(0xFFFFFFFFu);
}

session_driver::Outcome SessionTest::play(const session_driver::FrameHook& hook, int maxFrames) {
    return session_driver::runSession(
        [&](int frame) {
            // Frame 0 is the loading screen, so neither the hook nor the forced speed applies.
            if (frame == 0) {
                if (duringSetUp) duringSetUp();
                return;
            }
            if (hook) hook(frame);
            // Set after the hook, so a forcedSpeed changed there counts for the same frame.
            if (forcedSpeed > 0) speedFactor = forcedSpeed;
        },
        maxFrames);
}
