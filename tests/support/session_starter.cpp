/*
 * Brings the application frame up without the menus and creates the player a session works on.
 * startFrame fills the globals in dependency order: the platform first, then folder, preferences,
 * graphics and loader. makeCurrentPlayer is separate, so one started frame can serve several
 * players in turn.
 */
#include "tests/support/session_starter.h"

#include <string>

#include "frame/app.h"
#include "frame/display.h"
#include "frame/loader.h"
#include "frame/mouse.h"
#include "frame/prefs.h"
#include "frontend/menu_texts.h"
#include "game/dictionary.h"
#include "game/session_state.h"
#include "platform/platform.h"

namespace session_starter {

namespace {

constexpr int commonAppDataFolder = 35;

void locateDataFolder() {
    dataFolderBase = getSpecialFolderPath(commonAppDataFolder);
    dataFolder = dataFolderBase + "Pinemoor\\" + "Zunda's Wordhive\\";
    ensureDataFolder();
}

void readPrefs(const FrameOptions& options) {
    loadPrefs();
    // Replaces whatever loadPrefs read, so the caller's size and window mode win over stored ones.
    prefs->width = options.width;
    prefs->height = options.height;
    prefs->windowed = options.windowed ? 1 : 0;
}

// The menus set the volume factors when they form the volume texts; a session
// started without them takes the factors from the preferences the same way.
void formVolumeFactors() {
    // A negative factor leaves the global as it was.
    if (float factor = volumeFactor(prefs->soundVolume); factor >= 0) soundVolumeFactor = factor;
    if (float factor = volumeFactor(prefs->musicVolume); factor >= 0) musicVolumeFactor = factor;
}

}  // namespace

void startFrame(int argc, char** argv, const FrameOptions& options) {
    registerEmbeddedFiles();
    plat::platformStart(argc, argv);
    plat::setWindowTitle("Zunda's Wordhive");
    locateDataFolder();
    assetPrefix = plat::embeddedPrefix();
    mouse = std::make_shared<tMouse>();
    plat::showPointer(false);
    plat::seedRnd(plat::millisecs());
    readPrefs(options);
    formVolumeFactors();
    applyDrivers();
    openGraphics();
    // Must exist before the word lists load, since progress is reported through it from 0 to 100.
    loader = createLoader();
    if (options.loadWordLists) {
        loader->setProgress(0, 0);
        loadDictionary(3, maxWordLength);
        loader->setProgress(100, 1);
    }
    computeScreenScale();
    plat::setBlend(3);
    savePrefs();
    plat::flushMouse();
    plat::flushKeys();
    gamePhase = GamePhase::noGame;
}

std::shared_ptr<playerData> makeCurrentPlayer(const std::string& name, int mode, int difficulty) {
    auto player = std::make_shared<playerData>();
    player->name = name;
    player->gameMode = mode;
    player->difficulty = difficulty;
    players.push_back(player);
    // The list, currentPlayer and the caller share one record, so setting gameHints on the result
    // reaches the game. Each call appends another record, even for a repeated name.
    currentPlayer = player;
    return player;
}

}  // namespace session_starter
