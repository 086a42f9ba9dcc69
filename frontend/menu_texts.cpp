// Texts of the menu items that show state, for both menu sets.
#include "frontend/menu_texts.h"

#include <array>

#include "frame/display.h"
#include "frame/prefs.h"
#include "frontend/menu_engine.h"
#include "frontend/player_data.h"
#include "frontend/player_entry.h"
#include "game/game_audio.h"
#include "game/score.h"
#include "game/session_assets.h"

namespace {

struct VolumeLevel {
    const char* frontEndWord;
    const char* inGameWord;
    float factor;
};

constexpr std::array<VolumeLevel, 4> volumeLevels = {{
    {"OFF", "Off", 0.0f},
    {"LOW", "Low", 0.33f},
    {"NORMAL", "Normal", 0.66f},
    {"HIGH", "High", 1.0f},
}};

bool validLevel(int32_t level) {
    return level >= 0 && level < static_cast<int32_t>(volumeLevels.size());
}

// "ON"/"OFF" for a 1/0 setting; any other value leaves the text as it was.
void setOnOff(menuItem& item, int value, bool inGame) {
    if (value == 1) item.text = inGame ? "On" : "ON";
    if (value == 0) item.text = inGame ? "Off" : "OFF";
}

// The word of a 0/1/2 pointer size; null out of range.
const char* pointerWord(int size, bool inGame) {
    static constexpr std::array<const char*, 3> frontEnd = {"OFF", "NORMAL", "LARGE"};
    static constexpr std::array<const char*, 3> inGameWords = {"Off", "Normal", "Large"};
    if (size < 0 || size > 2) return nullptr;
    return inGame ? inGameWords[size] : frontEnd[size];
}

void setText(menuItem& item, const char* text) {
    if (text) item.text = text;
}

// Sound or music volume text and its factor; a level out of range changes nothing.
bool formVolumeText(menuItem& item, int32_t level, bool inGame, float& factor) {
    if (!validLevel(level)) return false;
    item.text = volumeWord(level, inGame);
    factor = volumeFactor(level);
    return true;
}

void disableSoundItemsWithoutAudio(int32_t labelId, int32_t valueId) {
    if (audioAvailable != 0) return;
    setMenuItemKind(labelId, 0);
    setMenuItemKind(valueId, 0);
}

// Kind of the item before this one in the list (the label of a value).
void setPreviousKind(const MenuItemRef& item, int kind) {
    MenuItemRef previous = getPreviousMenuItem(item);
    if (previous) previous->kind = kind;
}

std::string welcomeText(const playerData& player) {
    int choice = plat::rand(1, 3);
    if (player.lastPlayed == "NEVER") {
        switch (choice) {
            case 1: return "WELCOME, " + player.name + "!";
            case 2: return "HI THERE, " + player.name + "!";
            default: return "HEY, " + player.name + "!  WELCOME!";
        }
    }
    switch (choice) {
        case 1: return "WELCOME BACK, " + player.name + "!";
        case 2: return "HI AGAIN, " + player.name + "!";
        default: return "HEY, " + player.name + "!  WELCOME BACK!";
    }
}

std::string pageText() {
    int32_t n = static_cast<int32_t>(players.size());
    if ((n - 1) / 8 < 1) return "";
    return "PAGE " + std::to_string(playerPageOffset / 8 + 1) + "/" + std::to_string((n - 1) / 8 + 1);
}

// Texts that come from the current player; nothing without one.
void formPlayerText(const MenuItemRef& item) {
    if (!currentPlayer) return;
    playerData& p = *currentPlayer;
    switch (item->id) {
        case 21: setOnOff(*item, p.autoPause, false); break;
        case 23: setOnOff(*item, p.autoSave, false); break;
        case 25:
            if (p.allowProfanities == 1) item->text = "YES";
            if (p.allowProfanities == 0) item->text = "NO";
            break;
        case 27: setOnOff(*item, p.gameHints, false); break;
        case 402: setText(*item, pointerWord(p.pointerSize, false)); break;
        case 208:
        case 209:
        case 210: item->kind = p.statsDifficulty == item->id - 208 ? 3 : 1; break;
        case 211: item->kind = p.statsMode == 1 ? 3 : 1; break;
        case 212: item->kind = p.statsMode == 2 ? 3 : 1; break;
        case 213: item->kind = p.statsMode == 0 ? 3 : 1; break;
        case 2: item->text = "NOT " + p.name + "?  CLICK HERE!"; break;
        case 501: item->text = welcomeText(p); break;
        case 502: item->text = p.name + ", PLEASE TYPE YOUR NEW PASSWORD."; break;
        case 503: item->text = p.name + ", PLEASE TYPE YOUR PASSWORD."; break;
        case 206: item->text = "\"" + p.name + "\""; break;
        default: break;
    }
}

void formFrontEndText(const MenuItemRef& item) {
    pref& pr = *prefs;
    switch (item->id) {
        case 50: item->text = pageText(); break;
        case 11: item->text = std::to_string(pr.width) + " X " + std::to_string(pr.height); break;
        case 13:
            item->text = pr.windowed == 1 ? "WINDOWED" : "FULL SCREEN";
            refreshMenuItemText(15);
            break;
        case 15: {
            item->text = std::to_string(pr.depth) + " BIT";
            int kind = pr.windowed == 1 ? 0 : 1;
            item->kind = kind;
            setPreviousKind(item, kind);
            break;
        }
        case 17:
            formVolumeText(*item, pr.soundVolume, false, soundVolumeFactor);
            disableSoundItemsWithoutAudio(16, 17);
            break;
        case 19: formVolumeText(*item, pr.musicVolume, false, musicVolumeFactor); break;
        case 71:
            if (pr.displayDriver == 0) item->text = "DIRECT X";
            if (pr.displayDriver == 1) item->text = "OPEN GL";
            break;
        case 73: {
            static constexpr std::array<const char*, 3> drivers = {"FREE AUDIO", "DIRECTSOUND", "OPEN AL"};
            if (pr.audioDriver >= 0 && pr.audioDriver <= 2) item->text = drivers[pr.audioDriver];
            break;
        }
        default: formPlayerText(item); break;
    }
}

void formInGameText(const MenuItemRef& item) {
    int64_t level = score ? score->level : 0;
    switch (item->id) {
        case 83: item->text = "ROUND " + std::to_string(level) + " COMPLETE!"; break;
        case 84: item->text = "Play Round " + std::to_string(level + 1) + "!"; break;
        case 85: item->text = item->kind == 0 ? "Game Saved!" : "Save Game"; break;
        case 301:
            formVolumeText(*item, prefs->soundVolume, true, soundVolumeFactor);
            disableSoundItemsWithoutAudio(300, 301);
            break;
        case 303:
            formVolumeText(*item, prefs->musicVolume, true, musicVolumeFactor);
            if (gameMusic) gameMusic->masterVolume = musicVolumeFactor;
            break;
        case 305:
            if (currentPlayer) setText(*item, pointerWord(currentPlayer->pointerSize, true));
            break;
        case 309:
            if (currentPlayer) setOnOff(*item, currentPlayer->gameHints, true);
            break;
        case 313:
            if (currentPlayer) item->text = currentPlayer->gameHints == 0 ? "Game hints off" : "Game hints on";
            break;
        case 312: {
            static constexpr std::array<const char*, 6> openings = {
                "HANDY ", "HELPFUL ", "USEFUL ", "HANDY GAME ", "HELPFUL GAME ", "USEFUL GAME "};
            std::string opening = openings[plat::rand(1, 6) - 1];
            item->text = opening + (plat::rand(1, 2) == 1 ? "TIP!" : "HINT!");
            break;
        }
        case 501: item->text = ""; break;
        default: break;
    }
}

}  // namespace

std::string volumeWord(int32_t level, bool inGame) {
    if (!validLevel(level)) return "";
    return inGame ? volumeLevels[level].inGameWord : volumeLevels[level].frontEndWord;
}

float volumeFactor(int32_t level) {
    return validLevel(level) ? volumeLevels[level].factor : -1.0f;
}

void refreshMenuItemText(int32_t id) {
    MenuItemRef item = findMenuItem(id);
    if (!item || !prefs) return;
    formFrontEndText(item);
    sizeMenuItem(item, menuFont);
    layoutMenuScreen();
}

void refreshInGameItemText(int32_t id) {
    MenuItemRef item = findMenuItem(id);
    if (!item || !prefs) return;
    formInGameText(item);
    sizeMenuItem(item, wordFont);
    layoutMenuScreen();
}

void refreshSettingsTexts() {
    for (int32_t id : {15, 11, 13, 17, 19, 21, 73, 71, 23, 25, 27, 402}) refreshMenuItemText(id);
}

void refreshProfileSelectors() {
    for (int32_t id : {208, 209, 210, 211, 212, 213}) refreshMenuItemText(id);
}

void markDifficulty() {
    if (!currentPlayer) return;
    static constexpr std::array<int32_t, 3> difficultyIds = {215, 216, 217};
    for (size_t i = 0; i < difficultyIds.size(); ++i) {
        setMenuItemKind(difficultyIds[i], currentPlayer->difficulty == static_cast<int>(i) + 1 ? 3 : 1);
    }
}

void markAudioItems() {
    int kind = audioAvailable == 1 ? 1 : 0;
    for (int32_t id : {16, 17, 300, 301}) setMenuItemKind(id, kind);
}
