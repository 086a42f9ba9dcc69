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

void open(MenuScreen screen) { openMenuScreen(screen, 0); }

// Steps through 0 to count - 1 and wraps: with count 4, 2 gives 3 and 3 gives 0. A value already
// above the range also returns to 0.
int nextLevel(int32_t value, int32_t count) { return value + 1 >= count ? 0 : value + 1; }

// The flags record that a row was clicked, not that its value differs, so stepping a setting round
// to its old value still counts as a change. The volumes set no flag.
bool settingsChangePending() {
    return prefs->gfxModeChanged || prefs->audioDriverChanged || prefs->displayDriverChanged;
}

// The settings screen's rows that change the machine-wide preferences; a label
// acts as the value beside it.
bool runPrefsAction(MenuItemId id) {
    // Good for this call alone: loadPrefs and defaultPrefs put a new record in prefs, which would
    // leave a kept reference dangling.
    pref& p = *prefs;
    switch (id) {
        case MenuItemId::resolutionLabel:
        case MenuItemId::resolution:
            nextGfxMode();
            // The display stays as it is until CONFIRM, when applySettings sees the flag, re-opens
            // the graphics and clears it.
            p.gfxModeChanged = 1;
            refreshMenuItemText(MenuItemId::resolution);
            return true;
        case MenuItemId::graphicsModeLabel:
        case MenuItemId::graphicsMode:
            p.windowed = 1 - p.windowed;
            p.gfxModeChanged = 1;
            refreshMenuItemText(MenuItemId::graphicsMode);
            return true;
        case MenuItemId::colourDepthLabel:
        case MenuItemId::colourDepth:
            p.depth = p.depth == 16 ? 32 : 16;
            p.gfxModeChanged = 1;
            refreshMenuItemText(MenuItemId::colourDepth);
            return true;
        case MenuItemId::soundVolumeLabel:
        case MenuItemId::soundVolume:
            p.soundVolume = nextLevel(p.soundVolume, 4);
            refreshMenuItemText(MenuItemId::soundVolume);
            return true;
        case MenuItemId::musicVolumeLabel:
        case MenuItemId::musicVolume:
            p.musicVolume = nextLevel(p.musicVolume, 4);
            refreshMenuItemText(MenuItemId::musicVolume);
            return true;
        case MenuItemId::displayDriverLabel:
        case MenuItemId::displayDriver:
            p.displayDriverChanged = 1;
            p.displayDriver = 1 - p.displayDriver;
            refreshMenuItemText(MenuItemId::displayDriver);
            return true;
        case MenuItemId::audioDriverLabel:
        case MenuItemId::audioDriver:
            p.audioDriverChanged = 1;
            p.audioDriver = nextLevel(p.audioDriver, 3);
            refreshMenuItemText(MenuItemId::audioDriver);
            return true;
        case MenuItemId::resetDrivers:
            // Both flags are set even if the drivers are already 0, so CONFIRM re-opens display
            // and audio in any case.
            p.displayDriverChanged = 1;
            p.displayDriver = 0;
            p.audioDriverChanged = 1;
            p.audioDriver = 0;
            refreshMenuItemText(MenuItemId::displayDriver);
            refreshMenuItemText(MenuItemId::audioDriver);
            return true;
        default: return false;
    }
}

bool isPlayerSetting(MenuItemId id) {
    switch (id) {
        case MenuItemId::pointerLabel:
        case MenuItemId::pointer:
        case MenuItemId::autoPauseLabel:
        case MenuItemId::autoPause:
        case MenuItemId::autoSaveLabel:
        case MenuItemId::autoSave:
        case MenuItemId::profanitiesLabel:
        case MenuItemId::profanities:
        case MenuItemId::gameHintsLabel:
        case MenuItemId::gameHints: return true;
        default: return false;
    }
}

// The settings screen's rows that change the current player's own settings.
bool runPlayerSettingAction(MenuItemId id) {
    if (!isPlayerSetting(id)) return false;
    // Without a player the click still counts as handled, so it does not fall through to
    // runScreenAction.
    if (!currentPlayer) return true;
    playerData& player = *currentPlayer;
    switch (id) {
        case MenuItemId::pointerLabel:
        case MenuItemId::pointer:
            // Three sizes: 0 off, 1 normal, 2 large, then 0 again, which makes drawMousePointer
            // show the system pointer.
            player.pointerSize = nextLevel(player.pointerSize, 3);
            refreshMenuItemText(MenuItemId::pointer);
            break;
        case MenuItemId::gameHintsLabel:
        case MenuItemId::gameHints:
            // Any value other than 1 turns to 1, unlike the 1 - x switches below, which need a 0
            // or 1 to start from.
            player.gameHints = player.gameHints == 1 ? 0 : 1;
            refreshMenuItemText(MenuItemId::gameHints);
            if (MenuItemRef value = setMenuItemKind(MenuItemId::gameHints, 1)) sizeMenuItem(value, menuFont);
            break;
        case MenuItemId::profanitiesLabel:
        case MenuItemId::profanities:
            player.allowProfanities = 1 - player.allowProfanities;
            refreshMenuItemText(MenuItemId::profanities);
            break;
        case MenuItemId::autoPauseLabel:
        case MenuItemId::autoPause:
            player.autoPause = 1 - player.autoPause;
            refreshMenuItemText(MenuItemId::autoPause);
            break;
        case MenuItemId::autoSaveLabel:
        case MenuItemId::autoSave:
            player.autoSave = 1 - player.autoSave;
            refreshMenuItemText(MenuItemId::autoSave);
            break;
        default: break;
    }
    return true;
}

// step is one page of rows, 8 or -8. The offset moves first because chooseListedPlayer adds it to
// the clicked row, so the names on show must be filled from the same value.
void changePage(int32_t step) {
    playerPageOffset += step;
    refreshMenuItemText(MenuItemId::pageNumber);
    fillPlayerPage();
    layoutMenuScreen();
}

// Row i of the choose-a-player page; a row without a player selects nobody.
void chooseListedPlayer(int32_t row) {
    // On the second page the offset is 8, so row 2 is player index 10; with 10 players the last
    // index is 9 and the click does nothing.
    const int32_t index = playerPageOffset + row;
    if (index < 0 || index >= static_cast<int32_t>(players.size())) return;
    selectPlayer(index, 1);
}

// difficulty counts from 1. The saved games are scanned after it changes, since a slot's path
// depends on the difficulty.
void chooseDifficulty(int difficulty) {
    if (!currentPlayer) return;
    currentPlayer->difficulty = difficulty;
    scanSavedGames();
    markDifficulty();
}

// The profile screen's selectors choose the statistics on show.
void showStatisticsOf(MenuItemId id) {
    if (!currentPlayer) return;
    // An index below 0 means the id is one of the mode selectors, so each click changes either the
    // difficulty or the mode and keeps the other. statsDifficulty counts from 0, while the game's
    // own difficulty counts from 1.
    const int32_t difficulty = statsDifficultyChoices.indexOf(id);
    if (difficulty >= 0) currentPlayer->statsDifficulty = difficulty;
    if (id == MenuItemId::statsClassic) currentPlayer->statsMode = 1;
    if (id == MenuItemId::statsFreePlay) currentPlayer->statsMode = 2;
    if (id == MenuItemId::statsTimeTrial) currentPlayer->statsMode = 0;
    refreshProfileSelectors();
}

// NO on the saved-game screen: the slot's file goes and the game starts afresh.
void replaceSavedGame() {
    if (!currentPlayer) return;
    // The slot is named by the player, difficulty and game mode in force, so these must be set
    // before this runs.
    const std::string path = savedGamePath(*currentPlayer, currentPlayer->difficulty, currentPlayer->gameMode);
    // Type 1 is a plain file; an empty path or an absent file skips the deletion and the new game
    // is still requested.
    if (!path.empty() && plat::fileType(path) == 1) plat::deleteFile(path);
    scanSavedGames();
    requestGame();
}

bool runScreenAction(MenuItemId id) {
    switch (id) {
        case MenuItemId::startGame: open(MenuScreen::gameMode); return true;
        case MenuItemId::switchPlayer:
            playerPageOffset = 0;
            fillPlayerPage();
            open(MenuScreen::choosePlayer);
            return true;
        case MenuItemId::myGameSettings: open(MenuScreen::gameSettings); return true;
        case MenuItemId::myProfile:
            setMenuItemKind(MenuItemId::profileCancel, 0);
            open(MenuScreen::profile);
            return true;
        case MenuItemId::exitGame: open(MenuScreen::quit); return true;
        case MenuItemId::advancedOptions: open(MenuScreen::advancedOptions); return true;
        case MenuItemId::advancedConfirm: open(MenuScreen::gameSettings); return true;
        case MenuItemId::createConfirm: submitTypedName(); return true;
        case MenuItemId::createCancel: open(MenuScreen::choosePlayer); return true;
        case MenuItemId::createNewPlayer: open(MenuScreen::createPlayer); return true;
        case MenuItemId::nextPage: changePage(8); return true;
        case MenuItemId::previousPage: changePage(-8); return true;
        case MenuItemId::deleteCancel: open(MenuScreen::profile); return true;
        case MenuItemId::deleteConfirm: deletePlayer(); return true;
        case MenuItemId::modeCancel: open(MenuScreen::mainMenu); return true;
        case MenuItemId::chooseNormal:
        case MenuItemId::chooseHard:
        // indexOf counts from 0 and the stored difficulty from 1, so the first choice gives 1.
        case MenuItemId::chooseInsane: chooseDifficulty(difficultyChoices.indexOf(id) + 1); return true;
        // exitProgram does not return, so control cannot fall into quitCancel.
        case MenuItemId::quitConfirm: exitProgram();
        case MenuItemId::quitCancel: open(MenuScreen::mainMenu); return true;
        // The profile, password and saved-game screens.
        case MenuItemId::profileConfirm: open(MenuScreen::mainMenu); return true;
        case MenuItemId::setPassword: open(MenuScreen::setPassword); return true;
        case MenuItemId::removePassword: removePassword(); return true;
        case MenuItemId::profileCancel:
            fillPlayerPage();
            open(MenuScreen::choosePlayer);
            return true;
        case MenuItemId::deletePlayer: open(MenuScreen::deletePlayer); return true;
        case MenuItemId::statsNormal:
        case MenuItemId::statsHard:
        case MenuItemId::statsInsane:
        case MenuItemId::statsClassic:
        case MenuItemId::statsFreePlay:
        case MenuItemId::statsTimeTrial: showStatisticsOf(id); return true;
        case MenuItemId::setPasswordConfirm: submitNewPassword(); return true;
        case MenuItemId::setPasswordCancel: leaveSetPassword(); return true;
        case MenuItemId::enterPasswordConfirm: submitPassword(); return true;
        case MenuItemId::enterPasswordCancel: leaveEnterPassword(); return true;
        case MenuItemId::startNewGame: replaceSavedGame(); return true;
        case MenuItemId::savedGameCancel: open(MenuScreen::gameMode); return true;
        default: return false;
    }
}

}  // namespace

// Tries the settings confirm button first, then the player rows, the machine-wide preferences, the
// player's settings and last the screen actions. The first that knows the id ends the search. An
// id known to none still returns true, so the caller plays the select sound.
bool runMenuItemAction(MenuItemId id) {
    if (id == MenuItemId::settingsConfirm) {
        if (settingsChangePending()) {
            // applySettings opens the main menu, syncs the volumes and plays the select sound
            // itself; false keeps the caller from playing it twice and makes it flush the input.
            applySettings();
            return false;
        }
        open(MenuScreen::mainMenu);
        // A volume change raises no pending flag, so it is applied here.
        syncVolumes(1);
        return true;
    }
    // A player's name and the last-played cell are two lists of ids with the same row numbers, so
    // a click on either selects the same player.
    if (const int32_t row = playerNameRowIds.indexOf(id); row >= 0) {
        chooseListedPlayer(row);
    } else if (const int32_t cell = lastPlayedRowIds.indexOf(id); cell >= 0) {
        chooseListedPlayer(cell);
    } else if (!runPrefsAction(id) && !runPlayerSettingAction(id)) {
        runScreenAction(id);
    }
    return true;
}
