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

// The volume level is the index into the table below, so the order of its rows must match the
// stored levels 0 to 3.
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

// A null text keeps the old one, which is how an out-of-range pointer size leaves its item
// unchanged.
void setText(menuItem& item, const char* text) {
    if (text) item.text = text;
}

// Sound or music volume text and its factor; a level out of range changes nothing.
bool formVolumeText(menuItem& item, int32_t level, bool inGame, float& factor) {
    // Checked first so that neither the empty word nor the factor -1 for a bad level reaches the
    // item or the players of sound.
    if (!validLevel(level)) return false;
    item.text = volumeWord(level, inGame);
    factor = volumeFactor(level);
    return true;
}

void disableSoundItemsWithoutAudio(MenuItemId labelId, MenuItemId valueId) {
    // This only ever disables. Turning the items back on is left to markAudioItems.
    if (audioAvailable != 0) return;
    setMenuItemKind(labelId, 0);
    setMenuItemKind(valueId, 0);
}

// Kind of the item before this one in the list (the label of a value).
void setPreviousKind(const MenuItemRef& item, int kind) {
    // Relies on the table order: a value's label must stand directly before it.
    MenuItemRef previous = getPreviousMenuItem(item);
    if (previous) previous->kind = kind;
}

// Picks one of three greetings at random, so each refresh may change the wording. A player whose
// lastPlayed is still "NEVER" is not welcomed back.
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
    // Eight players fill a page, and a single page shows no number. With 8 players 7 / 8 is 0, so
    // the text is empty; with 9 players and offset 8 it is "PAGE 2/2". An empty list gives -1 / 8,
    // which truncates to 0.
    if ((n - 1) / 8 < 1) return "";
    return "PAGE " + std::to_string(playerPageOffset / 8 + 1) + "/" + std::to_string((n - 1) / 8 + 1);
}

// Texts that come from the current player; nothing without one.
void formPlayerText(const MenuItemRef& item) {
    if (!currentPlayer) return;
    playerData& p = *currentPlayer;
    switch (item->id) {
        case MenuItemId::autoPause: setOnOff(*item, p.autoPause, false); break;
        case MenuItemId::autoSave: setOnOff(*item, p.autoSave, false); break;
        case MenuItemId::profanities:
            // A value other than 0 or 1 leaves the text as it was.
            if (p.allowProfanities == 1) item->text = "YES";
            if (p.allowProfanities == 0) item->text = "NO";
            break;
        case MenuItemId::gameHints: setOnOff(*item, p.gameHints, false); break;
        case MenuItemId::pointer: setText(*item, pointerWord(p.pointerSize, false)); break;
        case MenuItemId::statsNormal:
        case MenuItemId::statsHard:
        case MenuItemId::statsInsane:
            // The position in the run is compared with the stored 0 to 2: statsDifficulty 1
            // selects statsHard, since 209 - 208 is 1. The others become plain buttons, so one at
            // most is selected.
            item->kind = p.statsDifficulty == statsDifficultyChoices.indexOf(item->id) ? 3 : 1;
            break;
        // statsMode counts from 0 with time trial first, one less than the numbering of gameMode.
        case MenuItemId::statsClassic: item->kind = p.statsMode == 1 ? 3 : 1; break;
        case MenuItemId::statsFreePlay: item->kind = p.statsMode == 2 ? 3 : 1; break;
        case MenuItemId::statsTimeTrial: item->kind = p.statsMode == 0 ? 3 : 1; break;
        case MenuItemId::switchPlayer: item->text = "NOT " + p.name + "?  CLICK HERE!"; break;
        case MenuItemId::welcome: item->text = welcomeText(p); break;
        case MenuItemId::newPasswordPrompt: item->text = p.name + ", PLEASE TYPE YOUR NEW PASSWORD."; break;
        case MenuItemId::passwordPrompt: item->text = p.name + ", PLEASE TYPE YOUR PASSWORD."; break;
        case MenuItemId::deletedName: item->text = "\"" + p.name + "\""; break;
        default: break;
    }
}

// Needs prefs, which refreshMenuItemText checks before calling. Ids not handled here fall through
// to the player's texts.
void formFrontEndText(const MenuItemRef& item) {
    pref& pr = *prefs;
    switch (item->id) {
        case MenuItemId::pageNumber: item->text = pageText(); break;
        case MenuItemId::resolution: item->text = std::to_string(pr.width) + " X " + std::to_string(pr.height); break;
        case MenuItemId::graphicsMode:
            item->text = pr.windowed == 1 ? "WINDOWED" : "FULL SCREEN";
            // The colour depth can be chosen only in full screen, so its item must follow this
            // setting. The nested refresh goes one level deep, as the colour depth case refreshes
            // nothing else.
            refreshMenuItemText(MenuItemId::colourDepth);
            break;
        case MenuItemId::colourDepth: {
            item->text = std::to_string(pr.depth) + " BIT";
            // In a window both the value and its label are disabled; in full screen both are
            // buttons again.
            int kind = pr.windowed == 1 ? 0 : 1;
            item->kind = kind;
            setPreviousKind(item, kind);
            break;
        }
        case MenuItemId::soundVolume:
            // Forming the text also stores soundVolumeFactor, so refreshing this item is what puts
            // a changed level into effect.
            formVolumeText(*item, pr.soundVolume, false, soundVolumeFactor);
            disableSoundItemsWithoutAudio(MenuItemId::soundVolumeLabel, MenuItemId::soundVolume);
            break;
        case MenuItemId::musicVolume: formVolumeText(*item, pr.musicVolume, false, musicVolumeFactor); break;
        case MenuItemId::displayDriver:
            if (pr.displayDriver == 0) item->text = "DIRECT X";
            if (pr.displayDriver == 1) item->text = "OPEN GL";
            break;
        case MenuItemId::audioDriver: {
            static constexpr std::array<const char*, 3> drivers = {"FREE AUDIO", "DIRECTSOUND", "OPEN AL"};
            // The range check guards the array index; an unknown driver keeps the old text.
            if (pr.audioDriver >= 0 && pr.audioDriver <= 2) item->text = drivers[pr.audioDriver];
            break;
        }
        default: formPlayerText(item); break;
    }
}

// Handles the in-game set only. Ids 501 to 503 mean other items in the front end, so each set
// needs its own refresh function.
void formInGameText(const MenuItemRef& item) {
    // Without a score the level counts as 0. At level 4 the texts read "ROUND 4 COMPLETE!" and
    // "Play Round 5!".
    int64_t level = score ? score->level : 0;
    switch (item->id) {
        case MenuItemId::roundTitle: item->text = "ROUND " + std::to_string(level) + " COMPLETE!"; break;
        case MenuItemId::playNextRound: item->text = "Play Round " + std::to_string(level + 1) + "!"; break;
        // Kind 0 stands for a game already saved, so the kind must be set before the text is
        // refreshed.
        case MenuItemId::saveGame: item->text = item->kind == 0 ? "Game Saved!" : "Save Game"; break;
        case MenuItemId::pauseSound:
            formVolumeText(*item, prefs->soundVolume, true, soundVolumeFactor);
            disableSoundItemsWithoutAudio(MenuItemId::pauseSoundLabel, MenuItemId::pauseSound);
            break;
        case MenuItemId::pauseMusic:
            formVolumeText(*item, prefs->musicVolume, true, musicVolumeFactor);
            // Music already playing gets the new factor at once.
            if (gameMusic) gameMusic->masterVolume = musicVolumeFactor;
            break;
        case MenuItemId::pausePointer:
            if (currentPlayer) setText(*item, pointerWord(currentPlayer->pointerSize, true));
            break;
        case MenuItemId::pauseHints:
            if (currentPlayer) setOnOff(*item, currentPlayer->gameHints, true);
            break;
        case MenuItemId::hintSwitch:
            // Any value but 0 reads as on here, whereas setOnOff ignores values other than 0 and
            // 1.
            if (currentPlayer) item->text = currentPlayer->gameHints == 0 ? "Game hints off" : "Game hints on";
            break;
        case MenuItemId::hintTitle: {
            static constexpr std::array<const char*, 6> openings = {
                "HANDY ", "HELPFUL ", "USEFUL ", "HANDY GAME ", "HELPFUL GAME ", "USEFUL GAME "};
            // The draw is 1 to 6 and the array starts at 0, hence the minus one. A separate draw
            // picks the ending, which makes twelve possible titles.
            std::string opening = openings[plat::rand(1, 6) - 1];
            item->text = opening + (plat::rand(1, 2) == 1 ? "TIP!" : "HINT!");
            break;
        }
        case MenuItemId::quitGameNote: item->text = ""; break;
        default: break;
    }
}

}  // namespace

std::string volumeWord(int32_t level, bool inGame) {
    if (!validLevel(level)) return "";
    return inGame ? volumeLevels[level].inGameWord : volumeLevels[level].frontEndWord;
}

float volumeFactor(int32_t level) {
    // The -1 lets a caller tell a bad level from "OFF", whose factor is 0.
    return validLevel(level) ? volumeLevels[level].factor : -1.0f;
}

// Finds the item in the active set, forms its text, measures it and lays the screen out again.
// Measuring comes before the layout because a new text may have a new width. Does nothing without
// the item or prefs.
void refreshMenuItemText(MenuItemId id) {
    MenuItemRef item = findMenuItem(id);
    if (!item || !prefs) return;
    formFrontEndText(item);
    sizeMenuItem(item, menuFont);
    layoutMenuScreen();
}

void refreshInGameItemText(MenuItemId id) {
    MenuItemRef item = findMenuItem(id);
    if (!item || !prefs) return;
    formInGameText(item);
    // Measured with wordFont, since menuFont is null while a game runs.
    sizeMenuItem(item, wordFont);
    layoutMenuScreen();
}

void refreshSettingsTexts() {
    using enum MenuItemId;
    // Each refresh includes a layout of the screen. The volume entries also renew the two factors,
    // so this does more than change words.
    for (MenuItemId id : {colourDepth, resolution, graphicsMode, soundVolume, musicVolume, autoPause, audioDriver,
                          displayDriver, autoSave, profanities, gameHints, pointer}) {
        refreshMenuItemText(id);
    }
}

void refreshProfileSelectors() {
    using enum MenuItemId;
    // All six are refreshed together because selecting one must also clear the mark on the one
    // selected before.
    for (MenuItemId id : {statsNormal, statsHard, statsInsane, statsClassic, statsFreePlay, statsTimeTrial}) {
        refreshMenuItemText(id);
    }
}

void markDifficulty() {
    if (!currentPlayer) return;
    for (int32_t i = 0; i < difficultyChoices.count; ++i) {
        // Difficulty counts from 1 and the run from 0: difficulty 2 matches at i = 1 and marks
        // chooseHard. A value outside 1 to 3 marks none.
        setMenuItemKind(difficultyChoices.at(i), currentPlayer->difficulty == i + 1 ? 3 : 1);
    }
}

// Sets the kind both ways, for the sound rows of the front end and of the pause screen.
void markAudioItems() {
    int kind = audioAvailable == 1 ? 1 : 0;
    using enum MenuItemId;
    for (MenuItemId id : {soundVolumeLabel, soundVolume, pauseSoundLabel, pauseSound}) setMenuItemKind(id, kind);
}
