// The screens and item ids of the menu tables by name. The numbers are the
// tables' own (frontend/menu_rows_data.cpp); scoped enums keep a bare number
// or a screen for an item from being passed where the other is meant.
#pragma once

#include <cstdint>

enum class MenuScreen : int32_t {
    nonePending = -2,   // pendingScreen once the password has been answered
    none = -1,
    unset = 0,          // a new menu set; the table rows that belong to no screen
    // the front end
    mainMenu = 1,
    gameSettings = 2,
    createPlayer = 3,
    choosePlayer = 4,
    profile = 5,
    setPassword = 6,
    enterPassword = 7,
    deletePlayer = 8,
    advancedOptions = 9,
    gameMode = 10,
    savedGame = 11,
    quit = 99,
    // in a game
    paused = 20,
    gameOver = 21,
    roundComplete = 22,
    sideButtons = 23,
    hintPopUp = 24,
    quitConfirmation = 25,
    gameRequested = 999,   // the menus fade out and the session starts
};

// Screens 20 to 25: the in-game set's, drawn without button backs.
constexpr bool isInGameScreen(MenuScreen screen) {
    return screen >= MenuScreen::paused && screen <= MenuScreen::quitConfirmation;
}

// The two sets share a few numbers (501 to 503), each under its own name.
enum class MenuItemId : int32_t {
    none = 0,   // titles and notes no code refers to
    tableEnd = 99,

    // main menu
    welcome = 501,
    switchPlayer = 2,   // "NOT ...?  CLICK HERE!"
    startGame = 1,
    myProfile = 4,
    myGameSettings = 3,
    exitGame = 5,

    // game mode and difficulty
    modeCancel = 214,
    chooseNormal = 215,
    chooseHard = 216,
    chooseInsane = 217,

    // game settings: each label, then the value beside it
    graphicsModeLabel = 12,
    graphicsMode = 13,
    resolutionLabel = 10,
    resolution = 11,
    colourDepthLabel = 14,
    colourDepth = 15,
    soundVolumeLabel = 16,
    soundVolume = 17,
    musicVolumeLabel = 18,
    musicVolume = 19,
    pointerLabel = 401,
    pointer = 402,
    gameHintsLabel = 26,
    gameHints = 27,
    profanitiesLabel = 24,
    profanities = 25,
    autoPauseLabel = 20,
    autoPause = 21,
    autoSaveLabel = 22,
    autoSave = 23,
    settingsConfirm = 28,
    advancedOptions = 65,

    // advanced options
    displayDriverLabel = 70,
    displayDriver = 71,
    audioDriverLabel = 72,
    audioDriver = 73,
    resetDrivers = 74,
    advancedConfirm = 75,

    // create player
    nameInUse = 56,
    createCancel = 30,
    createConfirm = 29,

    // set password
    newPasswordPrompt = 502,
    setPasswordCancel = 52,
    setPasswordConfirm = 51,

    // choose player: the table's placeholders take the cells' ids as the set is built
    createNewPlayer = 47,
    pageNumber = 50,
    previousPage = 49,
    nextPage = 48,
    playerNameSlot = 998,
    lastPlayedSlot = 997,
    firstPlayerName = 31,   // to 38
    firstLastPlayed = 39,   // to 46

    // profile and statistics
    profileConfirm = 201,
    profileCancel = 204,
    setPassword = 202,
    removePassword = 203,
    deletePlayer = 205,
    statsClassic = 211,
    statsFreePlay = 212,
    statsTimeTrial = 213,
    statsNormal = 208,
    statsHard = 209,
    statsInsane = 210,

    // enter password
    passwordPrompt = 503,
    wrongPassword = 55,
    enterPasswordCancel = 54,
    enterPasswordConfirm = 53,

    // delete player
    deletedName = 206,
    deleteCancel = 63,
    deleteConfirm = 64,

    // saved game
    savedGameQuestion = 104,
    savedGameCancel = 103,
    resumeSavedGame = 101,
    startNewGame = 102,

    // quit
    quitCancel = 90,
    quitConfirm = 89,

    // paused
    pauseSoundLabel = 300,
    pauseSound = 301,
    pauseMusicLabel = 302,
    pauseMusic = 303,
    pausePointerLabel = 304,
    pausePointer = 305,
    pauseHintsLabel = 308,
    pauseHints = 309,
    quitGame = 310,
    resumeGame = 311,

    // hint pop-up
    hintTitle = 312,
    hintSwitch = 313,
    hintOk = 314,

    // side buttons
    shuffle = 306,
    options = 307,

    // game over, round complete
    backToMainMenu = 82,
    roundTitle = 83,
    saveGame = 85,
    playNextRound = 84,

    // quit confirmation
    quitGameNote = 501,
    quitGameCancel = 502,
    quitGameConfirm = 503,
};

// Consecutive ids numbered from the first: the one place that counts along them.
struct MenuItemRun {
    MenuItemId first;
    int32_t count;

    constexpr MenuItemId at(int32_t index) const {
        return MenuItemId{static_cast<int32_t>(first) + index};
    }
    // The position of id in the run; -1 outside it.
    constexpr int32_t indexOf(MenuItemId id) const {
        const int32_t index = static_cast<int32_t>(id) - static_cast<int32_t>(first);
        return index >= 0 && index < count ? index : -1;
    }
};

constexpr MenuItemRun playerNameRowIds{MenuItemId::firstPlayerName, 8};   // the choose-player name cells
constexpr MenuItemRun lastPlayedRowIds{MenuItemId::firstLastPlayed, 8};   // the last-game cells beside them
constexpr MenuItemRun difficultyChoices{MenuItemId::chooseNormal, 3};     // difficulty 1 to 3
constexpr MenuItemRun statsDifficultyChoices{MenuItemId::statsNormal, 3};   // statsDifficulty 0 to 2
