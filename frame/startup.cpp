// The start-up sequence, step by step, and the outer frame loop that runs the
// front end at 30 frames a second.
#include "frame/startup.h"

#include "frame/app.h"
#include "frame/data_table.h"
#include "frame/display.h"
#include "frame/loader.h"
#include "frame/mouse.h"
#include "frame/prefs.h"
#include "frame/save_reports.h"
#include "frontend/front_end.h"
#include "frontend/game_select.h"
#include "frontend/honey_drips.h"
#include "frontend/menu_audio.h"
#include "frontend/menu_drawing.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_hover.h"
#include "frontend/player_screens.h"
#include "frontend/players.h"
#include "game/dictionary.h"
#include "game/session_state.h"

std::string assetPrefix;
std::string dataFolderBase;
std::string dataFolder;
int resetPrefsRequested = 0;
int32_t fpsFrameCount = 0;
int32_t fps = 0;
double speedFactor = 1.0;

int32_t fpsWindowStart = 0;

namespace {

const char* const windowTitle = "Zunda's Wordhive";
constexpr int commonAppDataFolder = 35;
constexpr int32_t frameRateWindowMs = 250;

void startPlatform(int argc, char** argv) {
    restoreData(DataLabel::BuzzwordBonuses);
    plat::platformStart(argc, argv);
}

// Saves that a crash or kill interrupted left their temporary files behind.
void removeStaleTemporaryFiles() {
    for (const std::string& path : {prefsPath(), playersPath(), damagedPlayersPath()})
        plat::removeStaleTemporaries(path);
}

void locateDataFolder() {
    dataFolderBase = getSpecialFolderPath(commonAppDataFolder);
    dataFolder = dataFolderBase + "Pinemoor\\" + "Zunda's Wordhive\\";
    ensureDataFolder();
    removeStaleTemporaryFiles();
}

// The values read here are not used: the preferences in force are read again
// once the global tables exist. With "-r" the file is rewritten with the defaults.
void readStartPrefs() {
    loadPrefs();
    defaultPrefs();
    if (resetPrefsRequested) savePrefs();
}

void hidePointerAndSeed() {
    plat::showPointer(false);
    plat::seedRnd(plat::millisecs());
}

// The tables the word game and the front end fill later. The board, the
// dictionary buckets and word lists, the grid-path slots, the effect channels,
// the sting sounds and the choose-a-player item-id tables are fixed-size
// globals of their own files.
void createGlobalTables() {
    menuChannels = {};
    loadMenus();
}

void openDisplayFromPrefs() {
    loadPrefs();
    applyDrivers();
    openGraphics();
}

void startFrontEnd() {
    initFrontEnd();
    initMenuItems();
}

void showStartLoading() {
    loader = createLoader();
    loader->setProgress(0, 0);
    loadDictionary(3, maxWordLength);
    loader->setProgress(60, 1);
    loadPlayers();
    loader->setProgress(100, 1);
}

void finishStartup() {
    computeScreenScale();
    plat::setBlend(3);
    savePrefs();
    plat::flushMouse();
    plat::flushKeys();
    chooseStartScreen();
    gamePhase = GamePhase::noGame;
    lastDripTime = plat::millisecs();
}

// A game session requested by the player runs whole inside updateFrontEnd.
void runFrontEndUpdates() {
    updateTitleMusicSuspend();
    updateHoneyDrips();
    updateGameSelect();
    updateGameSelectFade();
    updateTitleMusic();
    updateMenuColors();
    updateMenuTransition();
    updateMenuDim();
    updateMenuHover();
    updateFrontEnd();
}

// By the screen that is current after the updates.
void runTextEntry() {
    if (!activeMenu) return;
    switch (activeMenu->currentScreen) {
        case MenuScreen::createPlayer: updateCreatePlayer(); break;
        case MenuScreen::setPassword: updateSetPassword(); break;
        case MenuScreen::enterPassword: updateEnterPassword(); break;
        default: break;
    }
}

void drawFrontEnd() {
    drawMenuBackground();
    drawHoneyDrips();
    drawMenuLogo();
    drawMenuScreen(menuFont);
}

}  // namespace

bool hasResetArgument(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "-r") return true;
    }
    return false;
}

void startup(int argc, char** argv) {
    resetSaveReports();
    registerEmbeddedFiles();
    startPlatform(argc, argv);
    plat::setWindowTitle(windowTitle);
    locateDataFolder();
    assetPrefix = plat::embeddedPrefix();
    mouse = std::make_shared<tMouse>();
    resetPrefsRequested = hasResetArgument(plat::commandLine()) ? 1 : 0;
    readStartPrefs();
    hidePointerAndSeed();
    createGlobalTables();
    openDisplayFromPrefs();
    startFrontEnd();
    showStartLoading();
    finishStartup();
    restartFrameRateWindow();
}

void restartFrameRateWindow() {
    fpsWindowStart = plat::millisecs();
    fpsFrameCount = 0;
}

void updateFrameRate() {
    int32_t now = plat::millisecs();
    if (plat::msReached(now, plat::msAdd(fpsWindowStart, frameRateWindowMs))) {
        fpsWindowStart = now;
        fps = fpsFrameCount * 4;
        fpsFrameCount = 0;
    }
    // An empty window (only after a restart) must not give an endless factor.
    speedFactor = fps > 0 ? 30.0 / fps : 1.0;
    if (!(speedFactor >= 1.0)) speedFactor = 1.0;
}

void outerFrame() {
    if (fps == 0) fps = 30;
    fpsFrameCount++;
    plat::cls();
    mouse->update();
    runFrontEndUpdates();
    runTextEntry();
    drawFrontEnd();
    drawMousePointer(1);
    updateFrameRate();
    plat::present();
    plat::waitTimer(frameTimer);
}

void runOuterLoop() {
    for (;;) outerFrame();
}
