#include "tests/support/session_fixture.h"

#include "frame/app.h"
#include "frontend/menu_engine.h"
#include "game/dictionary.h"
#include "game/session_state.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/session_starter.h"

namespace {

// The word lists take a while to read; every test of a program shares them.
void loadWordListsOnce() {
    static bool loaded = false;
    if (loaded) return;
    loadDictionary(3, 15);
    loaded = true;
}

}  // namespace

void SessionTest::SetUp() {
    menu_fixture::startHeadless();
    loadWordListsOnce();
    player = session_starter::makeCurrentPlayer("TESTER", 2, 1);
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
            if (frame == 0) {
                if (duringSetUp) duringSetUp();
                return;
            }
            if (hook) hook(frame);
            if (forcedSpeed > 0) speedFactor = forcedSpeed;
        },
        maxFrames);
}
