// The player list and its file, passwords, saved-game names, and the
// operations that create, choose and delete players.
#include "frontend/players.h"

#include <algorithm>

#include "frame/app.h"
#include "frame/prefs.h"
#include "frame/save_reports.h"
#include "frontend/menu_audio.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_texts.h"
#include "frontend/player_entry.h"
#include "frontend/player_screens.h"

namespace {

const char* const playersFileName = "play.cfg";
const char* const damagedCopySuffix = ".damaged";
const char* const damagedCopyMessage = "Player file damaged: a copy was kept as play.cfg.damaged";
const char* const saveNameDigits = "0123456789ABCDEF";
constexpr int saveNameLength = 8;
constexpr int32_t stringEnd = -1;
// Two 32-bit volume levels, then the automatic-pause and game-hints bytes.
constexpr int64_t recordTailBytes = 4 + 4 + 1 + 1;
// Some two thousand players of the longest records; a longer file is damaged.
constexpr size_t playersFileLimit = size_t{1} << 20;
constexpr size_t longestName = 10;
// Each older-form password costs one slow hash: a start-up converts a few,
// later starts the rest, so no number of them freezes the start.
constexpr int olderPasswordsPerLoad = 4;

// Set by a load that stopped before the end of the file: the file still
// holds players the list lacks, so it is kept whole before the next save.
bool damagedFileToKeep = false;

int64_t bytesLeft(const plat::FileRef& file) {
    return plat::fileSize(file) - plat::tellFile(file);
}

bool validLevel(int32_t level) { return level >= 0 && level <= 3; }
bool validFlag(int value) { return value == 0 || value == 1; }

// A damaged file must not hand the menus a level or flag they cannot show or
// cycle: such values take the defaults of a player read from the file.
void keepValidSettings(playerData& player) {
    const playerPrefs defaults{};
    if (!validLevel(player.musicVolume)) player.musicVolume = defaults.musicVolume;
    if (!validLevel(player.soundVolume)) player.soundVolume = defaults.soundVolume;
    if (!validFlag(player.autoPause)) player.autoPause = defaults.autoPause;
    if (!validFlag(player.gameHints)) player.gameHints = defaults.gameHints;
}

bool nameCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' '; }

bool validName(const std::string& name) {
    return !name.empty() && name.size() <= longestName && std::all_of(name.begin(), name.end(), nameCharacter);
}

bool olderPassword(const std::string& password) { return !password.empty() && password[0] != '$'; }

// Older files held the password itself; it is turned into a record.
void convertOlderPassword(playerData& player) {
    if (olderPassword(player.password)) player.password = makePasswordRecord(player.password);
}

// One record, or null when the file ends inside it or holds something no
// save wrote (a name outside the name rules among it): the load then stops
// with the players read so far.
std::shared_ptr<playerData> readPlayerRecord(const plat::FileRef& file) {
    auto player = newPlayerRecord();
    bool intact = true;
    player->name = readScrambledString(file, nameFactor, &intact);
    if (!validName(player->name)) intact = false;
    if (intact) player->password = readScrambledString(file, passwordFactor, &intact);
    if (intact) player->lastPlayed = readScrambledString(file, lastPlayedFactor, &intact);
    if (!intact || bytesLeft(file) < recordTailBytes) return nullptr;
    player->musicVolume = plat::readInt(file);
    player->soundVolume = plat::readInt(file);
    player->autoPause = plat::readByte(file);
    player->gameHints = plat::readByte(file);
    keepValidSettings(*player);
    return player;
}

void writePlayerRecord(const plat::FileRef& file, const playerData& player) {
    writeScrambledString(file, player.name, nameFactor);
    writeScrambledString(file, player.password, passwordFactor);
    writeScrambledString(file, player.lastPlayed, lastPlayedFactor);
    plat::writeInt(file, player.musicVolume);
    plat::writeInt(file, player.soundVolume);
    plat::writeByte(file, player.autoPause);
    plat::writeByte(file, player.gameHints);
}

bool validPlayerIndex(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(players.size());
}

bool validSlot(int difficulty, int mode) {
    return difficulty >= 1 && difficulty <= 3 && mode >= 1 && mode <= 3;
}

bool saveNameInUse(const std::string& name) {
    for (const auto& player : players) {
        for (const auto& row : player->savedGameNames) {
            for (const auto& slotName : row) {
                if (slotName == name) return true;
            }
        }
    }
    return false;
}

void rejectTypedName() {
    playMenuSound(passwordInvalidSound, 1.0f, 0.0f);
    typedName = "";
    plat::flushKeys();
    plat::flushMouse();
    entryError = 1;
}

// Reads every record up to the end of the file or the first damaged one;
// true when the load reached the end.
bool readPlayersFile(const plat::FileRef& file) {
    while (bytesLeft(file) > 0) {
        auto player = readPlayerRecord(file);
        if (!player) return false;
        players.push_back(player);
    }
    return !plat::readOverLimit(file);
}

// Hashes the first few older-form passwords; true when any was converted.
bool convertSomeOlderPasswords() {
    int converted = 0;
    for (const auto& player : players) {
        if (converted == olderPasswordsPerLoad) break;
        if (!olderPassword(player->password)) continue;
        convertOlderPassword(*player);
        ++converted;
    }
    return converted > 0;
}

// Before the first save after a damaged load: the damaged file is kept
// whole beside the new one, and the player is told once. False when it
// could not be kept, so the save must not replace the file.
bool keepDamagedFile() {
    if (!damagedFileToKeep) return true;
    if (plat::fileType(playersPath()) != 1) {
        damagedFileToKeep = false;   // gone meanwhile: nothing left to keep
        return true;
    }
    if (!plat::keepWholeCopy(playersPath(), damagedPlayersPath())) return false;
    damagedFileToKeep = false;
    plat::messageBox(damagedCopyMessage, true);
    return true;
}

bool writePlayersFile() {
    plat::FileRef file = plat::openWriteAtomic(playersPath());
    if (!file) return false;
    for (const auto& player : players) writePlayerRecord(file, *player);
    return plat::commitFile(file);
}

void deleteSavedGames(const playerData& player) {
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        for (int mode = 1; mode <= 3; ++mode) {
            const std::string path = savedGamePath(player, difficulty, mode);
            if (!path.empty() && plat::fileType(path) == 1) plat::deleteFile(path);
        }
    }
}

}  // namespace

void writeScrambledString(const plat::FileRef& stream, const std::string& text, int32_t factor) {
    for (char c : text) plat::writeInt(stream, static_cast<int32_t>(static_cast<unsigned char>(c)) * factor);
    plat::writeInt(stream, stringEnd);
}

std::string readScrambledString(const plat::FileRef& stream, int32_t factor, bool* intact) {
    std::string text;
    for (;;) {
        if (bytesLeft(stream) < 4) break;
        const int32_t value = plat::readInt(stream);
        if (value == stringEnd) return text;
        const int32_t code = value / factor;
        if (value < 0 || value % factor != 0 || code < 1 || code > 255) break;
        text.push_back(static_cast<char>(code));
    }
    if (intact) *intact = false;
    return text;
}

std::shared_ptr<playerData> newPlayerRecord() {
    auto player = std::make_shared<playerData>();
    for (auto& row : player->statistics) {
        for (auto& slot : row) slot = std::make_shared<playerStatisticData>();
    }
    return player;
}

std::string playersPath() { return dataFolder + playersFileName; }

std::string damagedPlayersPath() { return playersPath() + damagedCopySuffix; }

void loadPlayers() {
    players = {};
    currentPlayer.reset();
    damagedFileToKeep = false;
    if (plat::FileRef file = plat::openRead(playersPath(), playersFileLimit)) {
        damagedFileToKeep = !readPlayersFile(file);
        plat::closeFile(file);
    }
    if (convertSomeOlderPasswords()) savePlayers();
    startPlayerIndex = prefs ? prefs->lastPlayerIndex : 0;
    if (validPlayerIndex(startPlayerIndex)) {
        currentPlayer = players[startPlayerIndex];
        refreshMenuItemText(MenuItemId::welcome);
        refreshSettingsTexts();
    }
}

// Written beside the old file and renamed over it, so a failed write keeps
// every player; a file that cannot be written says so once per failure streak.
void savePlayers() {
    ensureDataFolder();
    reportSave(playersPath(), keepDamagedFile() && writePlayersFile(), "Unable to save players!");
}

int createPlayer() {
    const bool free = isNameFree() == 1;
    if (!free) {
        rejectTypedName();
        return 0;
    }
    if (typedName.empty()) return 0;
    playMenuSound(passwordOkSound, 1.0f, 0.0f);
    auto player = newPlayerRecord();
    player->name = typedName;
    player->musicVolume = 2;
    player->soundVolume = 3;
    player->autoPause = 1;
    player->autoSave = 1;
    player->pointerSize = 1;
    player->gameHints = 1;
    player->difficulty = 1;
    player->gameMode = 2;
    for (auto& row : player->savedGameNames) {
        for (auto& slotName : row) slotName = generateSaveName();
    }
    players.push_back(player);
    currentPlayer = player;
    savePlayers();
    openMenuScreen(MenuScreen::mainMenu, 0);
    return 1;
}

std::string generateSaveName() {
    for (;;) {
        std::string name;
        for (int i = 0; i < saveNameLength; ++i) name.push_back(saveNameDigits[plat::rand(1, 16) - 1]);
        if (!saveNameInUse(name)) return name;
    }
}

std::string withoutOuterBlanks(const std::string& name) {
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

int isNameFree() {
    const std::string wanted = withoutOuterBlanks(typedName);
    for (const auto& player : players) {
        if (withoutOuterBlanks(player->name) == wanted) return 0;
    }
    return 1;
}

void selectPlayer(int32_t index, int askPassword) {
    if (!validPlayerIndex(index)) return;
    const auto player = players[index];
    if (askPassword) {
        currentPlayer = player;
        if (prefs) prefs->lastPlayerIndex = index;
        if (!player->password.empty()) {
            pendingScreen = MenuScreen::profile;
            pendingPlayerIndex = index;
            openMenuScreen(MenuScreen::enterPassword, 0);
            return;
        }
    }
    currentPlayer = player;
    setMenuItemKind(MenuItemId::profileCancel, 1);
    openMenuScreen(MenuScreen::mainMenu, 0);
}

void deletePlayer() {
    if (!currentPlayer) return;
    auto it = std::find(players.begin(), players.end(), currentPlayer);
    if (it == players.end()) return;
    deleteSavedGames(*currentPlayer);
    players.erase(it);
    savePlayers();
    if (playerPageOffset > static_cast<int32_t>(players.size()) - 1) {
        playerPageOffset = std::max(playerPageOffset - 8, 0);
    }
    if (prefs) prefs->lastPlayerIndex = 1;
    fillPlayerPage();
    savePrefs();
    openMenuScreen(players.empty() ? MenuScreen::createPlayer : MenuScreen::choosePlayer, 0);
}

void syncVolumes(int toPlayer) {
    if (currentPlayer && prefs) {
        if (toPlayer) {
            currentPlayer->musicVolume = prefs->musicVolume;
            currentPlayer->soundVolume = prefs->soundVolume;
        } else {
            prefs->musicVolume = currentPlayer->musicVolume;
            prefs->soundVolume = currentPlayer->soundVolume;
        }
    }
    refreshSettingsTexts();
}

std::string makePasswordRecord(const std::string& text) { return plat::makePasswordRecord(text); }

int passwordMatches(const std::shared_ptr<playerData>& player, const std::string& text) {
    if (!player) return 0;
    // A password the load left in the older form is hashed when first asked for.
    convertOlderPassword(*player);
    return plat::passwordMatches(player->password, text) ? 1 : 0;
}

void removePassword() {
    if (!currentPlayer) return;
    currentPlayer->password = "";
    savePlayers();
    refreshProfileSelectors();
}

std::string savedGamePath(const playerData& player, int difficulty, int mode) {
    if (!validSlot(difficulty, mode)) return "";
    const std::string& name = player.savedGameNames[difficulty - 1][mode - 1];
    // A slot without a name (every slot of a player read from the file) has no file.
    if (name.empty()) return "";
    return dataFolder + name + ".bin";
}

int savedGameExists(int difficulty, int mode) {
    if (!currentPlayer) return 0;
    const std::string path = savedGamePath(*currentPlayer, difficulty, mode);
    return !path.empty() && plat::fileType(path) == 1 ? 1 : 0;
}

void scanSavedGames() {
    const int difficulty = currentPlayer ? currentPlayer->difficulty : 1;
    for (int m = 0; m < 3; ++m) savedGameFlags[m] = savedGameExists(difficulty, m + 1);
}
