/*
 * Runs the program's start-up and outer loop inside a test, with its data folder in a temporary
 * place. SetUp() writes default preferences, a test may then change them or add players, and
 * start() launches the program with what is stored. After that, input helpers inject events and
 * advance frames, all of them through frames(), which records a process exit in exitCode. The
 * program keeps its state in globals, so TearDown() resets them for the next test.
 */
#include "tests/support/front_end_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "frame/app.h"
#include "frame/display.h"
#include "frame/prefs.h"
#include "frame/startup.h"
#include "frontend/front_end.h"
#include "frontend/honey_drips.h"
#include "frontend/menu_hover.h"
#include "frontend/players.h"
#include "game/session_state.h"
#include "tests/support/frame_support.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/session_driver.h"

void FrontEndTest::SetUp() {
    base = frametest::makeTempFolder("front-end");
    options = frametest::headlessOptions();
    options.modes = {{640, 480}, {800, 600}, {1024, 768}};
    std::filesystem::create_directories(base + "Pinemoor/Zunda's Wordhive");
    storePrefs(2, 3, 0);
}

void FrontEndTest::TearDown() {
    // The hooks are emptied first, so one installed by a test cannot run during the clean-up
    // below, when the locals it captured may be gone.
    plat::test::onPresent({});
    plat::test::onWait({});
    if (activeMenu && activeMenu->frontEnd == 1) closeFrontEnd();
    activeMenu.reset();
    players.clear();
    storedPlayers.clear();
    currentPlayer.reset();
    exitCode.reset();
    // The environment outlives the fixture, so the variable start() sets has to be removed here.
    unsetenv("WORDHIVE_APPDATA");
    std::filesystem::remove_all(base);
}

void FrontEndTest::storePrefs(int32_t music, int32_t sound, int32_t lastPlayer, int windowed) {
    frametest::writeFile(dataPath("prefs.cfg"),
                         frametest::prefsBytes(800, 600, 16, windowed, 0, 0, music, sound, lastPlayer));
}

std::shared_ptr<playerData> FrontEndTest::addStoredPlayer(const std::string& name, const std::string& password) {
    auto player = newPlayerRecord();
    player->name = name;
    player->password = password;
    storedPlayers.push_back(player);
    return player;
}

void FrontEndTest::start() {
    fps = 0;
    speedFactor = 1.0;
    setenv("WORDHIVE_APPDATA", base.c_str(), 1);
    plat::test::configure(options);
    // The list is saved through the program's own savePlayers(), which works on the global list,
    // so the data folder must point at base first. The global is emptied again so that startup()
    // begins with no players in memory.
    if (!storedPlayers.empty()) {
        frametest::useDataFolderBase(base);
        players = storedPlayers;
        savePlayers();
        players.clear();
    }
    // Static and writable, because argv needs a char* and the text then stays valid after start()
    // returns.
    static char name[] = "wordhive";
    char* argv[] = {name, nullptr};
    startup(1, argv);
    plat::test::clearSoundLog();
}

void FrontEndTest::frames(int count) {
    // Once exitCode is set no further frame runs, so input helpers called after an exit do nothing
    // more to the program.
    for (int i = 0; i < count && !exitCode; ++i) {
        try {
            outerFrame();
        } catch (const plat::test::ProcessExit& exit) {
            exitCode = exit.code;
        }
    }
}

bool FrontEndTest::framesUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested before each frame and once after the last, so a limit of 300 allows
    // 300 frames and 301 tests. An exit gives false.
    for (int i = 0; i < limit && !exitCode; ++i) {
        if (done()) return true;
        frames(1);
    }
    return !exitCode && done();
}

void FrontEndTest::settle() {
    framesUntil([] { return activeMenu && !menuTransitionRunning() && activeMenu->fade >= 1.0f; });
}

// Input arrives with the pump at the end of a frame, as a player's does;
// flushing the mouse pumps too, so a press still queued then would be lost.
void FrontEndTest::moveTo(int x, int y) {
    plat::test::injectMouseMove(x, y);
    plat::pumpEvents();
    frames(2);
}

void FrontEndTest::clickAt(int x, int y) {
    moveTo(x, y);
    plat::test::injectButton(1, true);
    // Pumping here makes the press arrive on its own, so the program sees the button held for two
    // frames before the release.
    plat::pumpEvents();
    frames(2);
    plat::test::injectButton(1, false);
    plat::pumpEvents();
    frames(1);
}

namespace {

// The centre of an item of the current screen; off the window when it is not there.
std::pair<int, int> itemCentre(MenuItemId id) {
    if (activeMenu) {
        for (auto& item : activeMenu->items) {
            // The screen is compared too, since the menu's item list can hold items that belong to
            // other screens.
            if (item->id == id && item->screen == activeMenu->currentScreen)
                return {menu_fixture::centreX(*item), menu_fixture::centreY(*item)};
        }
    }
    // This records a failure without stopping the test; the caller goes on with the point off the
    // window.
    ADD_FAILURE() << "item " << id << " is not on screen "
                  << (activeMenu ? activeMenu->currentScreen : MenuScreen::none);
    return {-1000, -1000};
}

}  // namespace

void FrontEndTest::moveToItem(MenuItemId id) {
    const auto [x, y] = itemCentre(id);
    moveTo(x, y);
}

void FrontEndTest::clickItem(MenuItemId id) {
    const auto [x, y] = itemCentre(id);
    clickAt(x, y);
}

// Both events reach the platform at the same pump, at the end of a frame.
void FrontEndTest::tapItem(MenuItemId id) {
    moveToItem(id);
    plat::test::injectButton(1, true);
    plat::test::injectButton(1, false);
    frames(2);
}

void FrontEndTest::goTo(MenuScreen target) {
    openMenuScreen(target, 0);
    settle();
    // A mismatch is fatal only to this function: ASSERT_EQ returns from goTo(), and the calling
    // test continues.
    ASSERT_EQ(screen(), target);
}

MenuScreen FrontEndTest::screen() const {
    return activeMenu ? activeMenu->currentScreen : MenuScreen::none;
}

std::string FrontEndTest::dataPath(const std::string& file) const {
    return base + "Pinemoor/Zunda's Wordhive/" + file;
}

int FrontEndTest::soundCues(const std::string& soundName) const { return session_driver::cuesOf(soundName); }
