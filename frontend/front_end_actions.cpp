// What a click on each front-end menu item does, by the item's id.
#include "frontend/front_end.h"

#include <string>

#include "frame/display.h"
#include "frame/prefs.h"
#include "frontend/apply_settings.h"
#include "frontend/game_select.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_texts.h"
#include "frontend/player_data.h"
#include "frontend/player_entry.h"
#include "frontend/player_screens.h"
#include "frontend/players.h"

namespace {

void open(int32_t screen) { openMenuScreen(screen, 0); }

int nextLevel(int32_t value, int32_t count) { return value + 1 >= count ? 0 : value + 1; }

bool settingsChangePending() {
    return prefs->gfxModeChanged || prefs->audioDriverChanged || prefs->displayDriverChanged;
}

// The settings screen's rows that change the machine-wide preferences.
bool runPrefsAction(int32_t id) {
    pref& p = *prefs;
    switch (id) {
        case 10:
        case 11:
            nextGfxMode();
            p.gfxModeChanged = 1;
            refreshMenuItemText(11);
            return true;
        case 12:
        case 13:
            p.windowed = 1 - p.windowed;
            p.gfxModeChanged = 1;
            refreshMenuItemText(13);
            return true;
        case 14:
        case 15:
            p.depth = p.depth == 16 ? 32 : 16;
            p.gfxModeChanged = 1;
            refreshMenuItemText(15);
            return true;
        case 16:
        case 17:
            p.soundVolume = nextLevel(p.soundVolume, 4);
            refreshMenuItemText(17);
            return true;
        case 18:
        case 19:
            p.musicVolume = nextLevel(p.musicVolume, 4);
            refreshMenuItemText(19);
            return true;
        case 70:
        case 71:
            p.displayDriverChanged = 1;
            p.displayDriver = 1 - p.displayDriver;
            refreshMenuItemText(71);
            return true;
        case 72:
        case 73:
            p.audioDriverChanged = 1;
            p.audioDriver = nextLevel(p.audioDriver, 3);
            refreshMenuItemText(73);
            return true;
        case 74:
            p.displayDriverChanged = 1;
            p.displayDriver = 0;
            p.audioDriverChanged = 1;
            p.audioDriver = 0;
            refreshMenuItemText(71);
            refreshMenuItemText(73);
            return true;
        default: return false;
    }
}

// The settings screen's rows that change the current player's own settings.
bool runPlayerSettingAction(int32_t id) {
    if (id != 401 && id != 402 && (id < 20 || id > 27)) return false;
    if (!currentPlayer) return true;
    playerData& player = *currentPlayer;
    switch (id) {
        case 401:
        case 402:
            player.pointerSize = nextLevel(player.pointerSize, 3);
            refreshMenuItemText(402);
            break;
        case 26:
        case 27:
            player.gameHints = player.gameHints == 1 ? 0 : 1;
            refreshMenuItemText(27);
            if (MenuItemRef value = setMenuItemKind(27, 1)) sizeMenuItem(value, menuFont);
            break;
        case 24:
        case 25:
            player.allowProfanities = 1 - player.allowProfanities;
            refreshMenuItemText(25);
            break;
        case 20:
        case 21:
            player.autoPause = 1 - player.autoPause;
            refreshMenuItemText(21);
            break;
        case 22:
        case 23:
            player.autoSave = 1 - player.autoSave;
            refreshMenuItemText(23);
            break;
        default: break;
    }
    return true;
}

void changePage(int32_t step) {
    playerPageOffset += step;
    refreshMenuItemText(50);
    fillPlayerPage();
    layoutMenuScreen();
}

// Row i of the choose-a-player page; a row without a player selects nobody.
void chooseListedPlayer(int32_t row) {
    const int32_t index = playerPageOffset + row;
    if (index < 0 || index >= static_cast<int32_t>(players.size())) return;
    selectPlayer(index, 1);
}

void chooseDifficulty(int difficulty) {
    if (!currentPlayer) return;
    currentPlayer->difficulty = difficulty;
    scanSavedGames();
    markDifficulty();
}

// The profile screen's selectors choose the statistics on show.
void showStatisticsOf(int32_t id) {
    if (!currentPlayer) return;
    if (id >= 208 && id <= 210) currentPlayer->statsDifficulty = id - 208;
    if (id == 211) currentPlayer->statsMode = 1;
    if (id == 212) currentPlayer->statsMode = 2;
    if (id == 213) currentPlayer->statsMode = 0;
    refreshProfileSelectors();
}

// NO on the saved-game screen: the slot's file goes and the game starts afresh.
void replaceSavedGame() {
    if (!currentPlayer) return;
    const std::string path = savedGamePath(*currentPlayer, currentPlayer->difficulty, currentPlayer->gameMode);
    if (!path.empty() && plat::fileType(path) == 1) plat::deleteFile(path);
    scanSavedGames();
    requestGame();
}

bool runScreenAction(int32_t id) {
    switch (id) {
        case 1: open(10); return true;
        case 2:
            playerPageOffset = 0;
            fillPlayerPage();
            open(choosePlayerScreen);
            return true;
        case 3: open(2); return true;
        case 4:
            setMenuItemKind(204, 0);
            open(5);
            return true;
        case 5: open(quitScreen); return true;
        case 65: open(9); return true;
        case 75: open(2); return true;
        case 29: submitTypedName(); return true;
        case 30: open(choosePlayerScreen); return true;
        case 47: open(createPlayerScreen); return true;
        case 48: changePage(8); return true;
        case 49: changePage(-8); return true;
        case 63: open(5); return true;
        case 64: deletePlayer(); return true;
        case 214: open(mainMenu); return true;
        case 215:
        case 216:
        case 217: chooseDifficulty(id - 214); return true;
        case 89: exitProgram();
        case 90: open(mainMenu); return true;
        // The profile, password and saved-game screens.
        case 201: open(mainMenu); return true;
        case 202: open(setPasswordScreen); return true;
        case 203: removePassword(); return true;
        case 204:
            fillPlayerPage();
            open(choosePlayerScreen);
            return true;
        case 205: open(8); return true;
        case 208:
        case 209:
        case 210:
        case 211:
        case 212:
        case 213: showStatisticsOf(id); return true;
        case 51: submitNewPassword(); return true;
        case 52: leaveSetPassword(); return true;
        case 53: submitPassword(); return true;
        case 54: leaveEnterPassword(); return true;
        case 102: replaceSavedGame(); return true;
        case 103: open(10); return true;
        default: return false;
    }
}

}  // namespace

bool runMenuItemAction(int32_t id) {
    if (id == 28) {
        if (settingsChangePending()) {
            applySettings();
            return false;
        }
        open(mainMenu);
        syncVolumes(1);
        return true;
    }
    if (id >= playerNameRowIds.front() && id <= playerNameRowIds.back()) {
        chooseListedPlayer(id - playerNameRowIds.front());
    } else if (id >= lastPlayedRowIds.front() && id <= lastPlayedRowIds.back()) {
        chooseListedPlayer(id - lastPlayedRowIds.front());
    } else if (!runPrefsAction(id) && !runPlayerSettingAction(id)) {
        runScreenAction(id);
    }
    return true;
}
