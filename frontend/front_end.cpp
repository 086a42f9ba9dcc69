// The front end's start, stop and per-frame control.
#include "frontend/front_end.h"

#include "frame/app.h"
#include "frame/display.h"
#include "frame/loader.h"
#include "frame/mouse.h"
#include "frame/prefs.h"
#include "frame/startup.h"
#include "frontend/honey_drips.h"
#include "frontend/game_select.h"
#include "frontend/menu_audio.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_hover.h"
#include "frontend/menu_images.h"
#include "frontend/menu_texts.h"
#include "frontend/player_data.h"
#include "frontend/player_screens.h"
#include "frontend/player_statistics.h"
#include "frontend/players.h"
#include "game/game_session.h"
#include "game/session_state.h"

plat::TimerRef frameTimer;

namespace {

void open(MenuScreen screen) { openMenuScreen(screen, 0); }

MenuScreen currentScreen() { return activeMenu ? activeMenu->currentScreen : MenuScreen::none; }

bool typingScreen(MenuScreen screen) {
    return screen == MenuScreen::createPlayer || screen == MenuScreen::setPassword ||
           screen == MenuScreen::enterPassword;
}

// Once the title music has faded (or is off) and the drips have gone.
bool gameMayStart() {
    const bool musicDone = prefs->musicVolume == 0 || titleMusicVolume() == 0.0f;
    const bool dripsGone = !honeyDrips || honeyDrips->empty();
    return musicDone && dripsGone;
}

// The whole session runs inside this call; the front end is rebuilt after it.
void runGameSession() {
    closeFrontEnd();
    playGame();
    gamePhase = GamePhase::noGame;
    updatePlayerStats();
    endGameSession();
    if (!loader) loader = createLoader();
    loader->setProgress(0, 0);
    loader->setProgress(100, 1);
    // loadMenus comes before initFrontEnd, which opens and lays out the main menu; start-up keeps
    // the same order.
    loadMenus();
    initFrontEnd();
    initMenuItems();
    lastDripTime = plat::millisecs();
    // The minutes of the session must not count as one slow frame.
    restartFrameRateWindow();
}

void answerCloseRequest() {
    if (!plat::closeRequested()) return;
    const MenuScreen screen = currentScreen();
    // With the quit screen open, or no player yet to return to, a close request ends the program
    // at once. From the main menu it opens the quit screen, and on other screens nothing is done.
    if (screen == MenuScreen::quit || (screen == MenuScreen::createPlayer && players.empty())) exitProgram();
    if (screen == MenuScreen::mainMenu) open(MenuScreen::quit);
}

}  // namespace

void initFrontEnd() {
    plat::startMusicDevice();
    plat::setOrigin(0, 0);
    honeyDrips = std::make_shared<HoneyDripList>();
    gfxModes = std::make_shared<std::vector<gfxMode>>();
    buildGfxModeList();
    // Puts a new record read from the file in prefs, so a change made in memory but not saved is
    // lost and older references to the record are stale.
    loadPrefs();
    computeScreenScale();
    loadMenuImages();
    loadMenuSounds();
    loadTitleMusic();
    loadMenuFont();
    initMenuChannels();
    openMenuScreen(MenuScreen::mainMenu, 0);
    speedFactor = 1.0;
    // outerFrame waits on this timer at the end of the very frame in which a session returned, so
    // the rebuild must have replaced the stopped one.
    frameTimer = plat::createTimer(30);
    refreshSettingsTexts();
    layoutMenuScreen();
    createGameSelects();
}

void closeFrontEnd() {
    plat::resetCollisions(0xFFFFFFFFu);
    menuFont.reset();
    activeMenu.reset();
    gfxModes.reset();
    honeyDrips.reset();
    freeMenuImages();
    plat::stopTimer(frameTimer);
    frameTimer.reset();
    freeMenuSounds();
    freeTitleMusic();
}

// With 3 players the valid start indexes are 0 to 2; -1 or 3 shows the list instead. A valid index
// leads to the main menu unless the current player has a password to enter first.
void chooseStartScreen() {
    const int32_t count = static_cast<int32_t>(players.size());
    MenuScreen screen = MenuScreen::mainMenu;
    if (count == 0) {
        screen = MenuScreen::createPlayer;
    } else if (startPlayerIndex < 0 || startPlayerIndex > count - 1) {
        fillPlayerPage();
        screen = MenuScreen::choosePlayer;
    } else if (currentPlayer && !currentPlayer->password.empty()) {
        pendingScreen = MenuScreen::mainMenu;
        screen = MenuScreen::enterPassword;
    }
    open(screen);
}

void updateFrontEnd() {
    if (!activeMenu) return;
    answerCloseRequest();
    bool flushAfterSettings = false;
    // leftHit is 1 for a single frame per press, so holding the button acts once; clicks during a
    // transition are dropped.
    if (activeMenu->hoverItem && !menuTransitionRunning() && mouse && mouse->leftHit) {
        if (runMenuItemAction(activeMenu->hoverItem->id)) {
            playMenuSound(menuSelectSound, 1.0f, 0.0f);
        } else {
            // The action was applySettings, which sleeps for a second: input queued meanwhile is
            // thrown away below.
            flushAfterSettings = true;
        }
    }
    // Read again, because the click just handled may have opened another screen.
    const bool transition = menuTransitionRunning();
    if (!activeMenu->hoverItem || transition || flushAfterSettings) {
        plat::flushMouse();
        // The typing screens keep their keys while no button is hovered,
        // never while a transition runs.
        if (!typingScreen(activeMenu->currentScreen) || transition) plat::flushKeys();
    }
    // Checked last, since a session destroys and rebuilds activeMenu. Until gameMayStart agrees,
    // the test repeats each frame.
    if (activeMenu->currentScreen == MenuScreen::gameRequested && gameMayStart()) runGameSession();
}

void exitProgram() {
    playMenuSound(menuSelectSound, 1.0f, 0.0f);
    savePlayers();
    if (titleStream) plat::streamStop(titleStream);
    // Half a second for the select sound to play before closeFrontEnd frees the sounds.
    plat::sleep(500);
    closeFrontEnd();
    plat::endProcess(0);
}
