/*
 * Starts a headless front end for player tests and encodes player records as file bytes.
 * startFrontEnd adds a date and a draw log choice to the menu fixture's start, with the word lists
 * loaded. addPlayer works on the list in memory, while recordBytes and writeBytes produce the form
 * on disk. PlayerTest puts the globals both sides share back after each test.
 */
#include "tests/support/player_fixture.h"

#include "frame/app.h"
#include "frame/prefs.h"
#include "frame/save_reports.h"
#include "frontend/menu_engine.h"
#include "frontend/player_entry.h"
#include "frontend/players.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "platform/test_api.h"
#include "tests/support/frame_support.h"
#include "tests/support/menu_fixture.h"

namespace player_fixture {

void appendString(std::string& bytes, const std::string& text, int32_t factor) {
    // The unsigned cast keeps codes above 127 positive: byte 0xFF with factor 1 would otherwise be
    // written as -1, the end mark. 'A' (65) with factor 3 gives 195.
    for (char c : text) appendInt(bytes, static_cast<unsigned char>(c) * factor);
    appendInt(bytes, -1);
}

// The order is part of the format: three strings, each with its own factor, two integers, then two
// single-byte flags. An empty password still adds its -1, so the fields after it can be found.
std::string recordBytes(const Record& record) {
    std::string bytes;
    appendString(bytes, record.name, nameFactor);
    appendString(bytes, record.password, passwordFactor);
    appendString(bytes, record.lastPlayed, lastPlayedFactor);
    appendInt(bytes, record.musicVolume);
    appendInt(bytes, record.soundVolume);
    bytes.push_back(static_cast<char>(record.autoPause));
    bytes.push_back(static_cast<char>(record.gameHints));
    return bytes;
}

std::string dataFolderOnDisk() {
    std::string path = dataFolder;
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

// No separator is added here, so dataFolder has to end in one.
std::string playersFile() { return dataFolderOnDisk() + "play.cfg"; }
std::string prefsFile() { return dataFolderOnDisk() + "prefs.cfg"; }

void writeBytes(const std::string& path, const std::string& bytes) { frametest::writeFile(path, bytes); }

std::string readBytes(const std::string& path) { return frametest::readFile(path); }

bool isFile(const std::string& path) { return frametest::fileExists(path); }

std::shared_ptr<playerData> addPlayer(const std::string& name, const std::string& password) {
    auto player = newPlayerRecord();
    player->name = name;
    player->password = password;
    player->gameMode = 2;
    // The list and the caller share one record, so later changes through the returned pointer show
    // in players.
    players.push_back(player);
    return player;
}

void startFrontEnd(const std::string& date, bool drawLog, int width, int height) {
    plat::test::Options options;
    options.date = date;
    options.drawLog = drawLog;
    menu_fixture::startHeadlessWith(options, width, height, true);
    menu_fixture::startFrontEndMenus();
}

void changeDate(const std::string& date) {
    // Starting from the options in force keeps the other settings, such as the draw log, across
    // the change.
    plat::test::Options options = plat::test::options();
    options.date = date;
    plat::test::configure(options);
}

}  // namespace player_fixture

void PlayerTest::SetUp() {
    player_fixture::startFrontEnd();
    resetSaveReports();
}

void PlayerTest::TearDown() {
    activeMenu.reset();
    menuFont.reset();
    currentPlayer.reset();
    players.clear();
    // Typed text, the entry error and a pending screen or player would otherwise carry over into
    // the next test.
    typedName.clear();
    typedPassword.clear();
    entryError = 0;
    playerPageOffset = 0;
    pendingScreen = MenuScreen::nonePending;
    pendingPlayerIndex = -1;
    startPlayerIndex = 0;
    plat::resetCollisions(0xFFFFFFFFu);
    gamePhase = GamePhase::noGame;
}
