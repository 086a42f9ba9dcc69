// The front-end controller through the real start-up and outer loop: the
// first screen, close requests, the settings, the M4 screens, player
// creation, and the exit routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "frame/app.h"
#include "frame/display.h"
#include "frame/prefs.h"
#include "frontend/front_end.h"
#include "frontend/menu_audio.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_images.h"
#include "frontend/player_entry.h"
#include "frontend/players.h"
#include "platform/platform.h"
#include "tests/support/frame_support.h"
#include "tests/support/front_end_fixture.h"
#include "tests/support/menu_fixture.h"

namespace {

using frametest::readFile;

class ControllerTest : public FrontEndTest {};

TEST_F(ControllerTest, FirstScreenFollowsThePlayers) {
    const struct {
        const char* label;
        int players;
        const char* password;
        int32_t lastPlayer;
        int32_t screen;
    } cases[] = {
        {"no player", 0, "", 0, 3},
        {"remembered player gone", 2, "", 2, 4},
        {"negative index", 1, "", -1, 4},
        {"player with a password", 2, "SECRET", 1, 7},
        {"player without a password", 2, "", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        storedPlayers.clear();
        for (int i = 0; i < c.players; ++i) addStoredPlayer(i == 0 ? "ANN" : "BOB", i == 1 ? c.password : "");
        storePrefs(2, 3, c.lastPlayer);
        start();
        settle();
        EXPECT_EQ(screen(), c.screen);
        if (c.screen == 7) {
            EXPECT_EQ(pendingScreen, 1);
        }
        if (c.screen == 1) {
            ASSERT_TRUE(currentPlayer);
            EXPECT_EQ(currentPlayer->name, "BOB");
        }
        TearDown();
        SetUp();
    }
}

// The main menu opens the quit screen, the quit screen ends the program, and
// so does the create-player screen while nobody exists; elsewhere nothing.
TEST_F(ControllerTest, CloseRequestsByScreen) {
    const struct {
        int32_t screen;
        bool withPlayer;
        int32_t after;   // -1: the program ended
    } cases[] = {
        {1, true, 99}, {99, true, -1}, {3, false, -1}, {3, true, 3},
        {2, true, 2},  {4, true, 4},   {10, true, 10}, {5, true, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("screen " + std::to_string(c.screen) + (c.withPlayer ? " with a player" : ""));
        if (c.withPlayer) addStoredPlayer("ANN");
        start();
        settle();
        goTo(c.screen);
        plat::test::injectClose();
        frames(2);   // the request arrives with the first frame's pump
        settle();
        if (c.after < 0) {
            ASSERT_TRUE(exitCode);
            EXPECT_EQ(*exitCode, 0);
        } else {
            EXPECT_FALSE(exitCode);
            EXPECT_EQ(screen(), c.after);
            frames(20);
            EXPECT_EQ(screen(), c.after) << "a dropped request is not kept";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ControllerTest, QuitScreenConfirmSavesThePlayersAndExitsWithZero) {
    addStoredPlayer("ANN");
    start();
    settle();
    ASSERT_EQ(screen(), 1);
    std::filesystem::remove(dataPath("play.cfg"));
    clickItem(5);
    settle();
    ASSERT_EQ(screen(), 99);
    clickItem(90);
    settle();
    EXPECT_EQ(screen(), 1) << "CANCEL goes back";
    clickItem(5);
    settle();
    ASSERT_TRUE(titleStream);
    const int32_t before = plat::millisecs();
    plat::test::clearSoundLog();
    clickItem(89);
    ASSERT_TRUE(exitCode);
    EXPECT_EQ(*exitCode, 0);
    EXPECT_FALSE(readFile(dataPath("play.cfg")).empty());
    EXPECT_GE(plat::msDiff(plat::millisecs(), before), 500);
    EXPECT_EQ(soundCues("menuselect"), 1);
    EXPECT_FALSE(titleStream) << "the front end was closed";
    EXPECT_FALSE(activeMenu);
}

// Each setting steps through its values on the settings screens.
TEST_F(ControllerTest, SettingsCycleThroughTheirValues) {
    addStoredPlayer("ANN");
    storePrefs(2, 3, 0, 0);
    start();
    settle();
    const struct {
        int32_t screen;
        int32_t id;
        std::function<int()> value;
        std::vector<int> seen;   // after each click
    } cases[] = {
        {2, 17, [] { return prefs->soundVolume; }, {0, 1, 2, 3, 0}},
        {2, 18, [] { return prefs->musicVolume; }, {3, 0, 1, 2}},
        {2, 19, [] { return prefs->musicVolume; }, {3, 0}},
        {2, 15, [] { return prefs->depth; }, {32, 16, 32}},
        {2, 13, [] { return prefs->windowed; }, {1, 0}},
        {2, 402, [] { return currentPlayer->pointerSize; }, {2, 0, 1}},
        {2, 21, [] { return currentPlayer->autoPause; }, {0, 1}},
        {2, 23, [] { return currentPlayer->autoSave; }, {1, 0}},
        {2, 25, [] { return currentPlayer->allowProfanities; }, {1, 0}},
        {2, 27, [] { return currentPlayer->gameHints; }, {0, 1}},
        {9, 73, [] { return prefs->audioDriver; }, {1, 2, 0}},
        {9, 71, [] { return prefs->displayDriver; }, {1, 0}},
    };
    for (const auto& c : cases) {
        if (screen() != c.screen) goTo(c.screen);
        for (size_t i = 0; i < c.seen.size(); ++i) {
            clickItem(c.id);
            EXPECT_EQ(c.value(), c.seen[i]) << "item " << c.id << ", click " << i + 1;
        }
    }
    EXPECT_EQ(findMenuItem(27)->kind, 1);
    // RESET TO DEFAULT marks both drivers even when both are already 0.
    prefs->displayDriverChanged = prefs->audioDriverChanged = 0;
    clickItem(74);
    EXPECT_EQ(prefs->displayDriver, 0);
    EXPECT_EQ(prefs->audioDriver, 0);
    EXPECT_EQ(prefs->displayDriverChanged, 1);
    EXPECT_EQ(prefs->audioDriverChanged, 1);
    EXPECT_EQ(findMenuItem(71)->text, "DIRECT X");
    EXPECT_EQ(findMenuItem(73)->text, "FREE AUDIO");
    clickItem(75);
    settle();
    EXPECT_EQ(screen(), 2);
}

TEST_F(ControllerTest, ConfirmWithoutAChangeReturnsAndCopiesTheVolumes) {
    addStoredPlayer("ANN");
    start();
    settle();
    clickItem(3);
    settle();
    ASSERT_EQ(screen(), 2);
    clickItem(17);   // sound 3 -> 0
    clickItem(19);   // music 2 -> 3
    EXPECT_EQ(readFile(dataPath("prefs.cfg")), frametest::prefsBytes(800, 600, 16, 1, 0, 0, 3, 0, 0));
    clickItem(17);   // sound 0 -> 1, so the select sound can be heard
    plat::test::clearSoundLog();
    const int32_t before = plat::millisecs();
    clickItem(28);
    settle();
    EXPECT_EQ(screen(), 1);
    EXPECT_EQ(currentPlayer->soundVolume, 1);
    EXPECT_EQ(currentPlayer->musicVolume, 3);
    EXPECT_EQ(soundCues("menuselect"), 1);
    EXPECT_LT(plat::msDiff(plat::millisecs(), before), 1000) << "nothing was re-opened";
}

// CONFIRM with a pending change re-opens what changed, at once and once.
TEST_F(ControllerTest, ConfirmAppliesPendingChanges) {
    const struct {
        const char* label;
        int32_t screen;
        int32_t id;
        bool imagesReloaded;
        bool soundsReloaded;
        int width;
    } cases[] = {
        {"resolution", 2, 11, false, false, 1024},
        {"display driver", 9, 71, true, false, 800},
        {"audio driver", 9, 73, false, true, 800},
        {"reset to default", 9, 74, true, true, 800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        addStoredPlayer("ANN");
        start();
        settle();
        goTo(c.screen);
        clickItem(c.id);
        if (c.screen == 9) {
            clickItem(75);
            settle();
        }
        const plat::ImageRef background = menuBackgroundImage;
        const plat::SoundRef select = menuSelectSound;
        plat::test::clearSoundLog();
        const int32_t before = plat::millisecs();
        clickItem(28);
        EXPECT_EQ(screen(), 1) << "the main menu opens at once";
        EXPECT_GE(plat::msDiff(plat::millisecs(), before), 1000);
        EXPECT_EQ(soundCues("menuselect"), 1) << "applySettings plays it, the click does not";
        EXPECT_EQ(menuBackgroundImage != background, c.imagesReloaded);
        EXPECT_EQ(menuSelectSound != select, c.soundsReloaded);
        EXPECT_EQ(plat::displayWidth(), c.width);
        EXPECT_EQ(scaleX, c.width / 800.0f);
        EXPECT_EQ(prefs->gfxModeChanged + prefs->displayDriverChanged + prefs->audioDriverChanged, 0);
        const std::string stored = readFile(dataPath("prefs.cfg"));
        EXPECT_EQ(stored.substr(0, 4), frametest::prefsBytes(c.width, 0, 0, 0, 0, 0, 0, 0, 0).substr(0, 4));
        // The second spent applying is not one slow frame (M8).
        double worst = 0;
        plat::test::onPresent([&worst](int) { worst = std::max(worst, speedFactor); });
        frames(20);
        plat::test::onPresent({});
        EXPECT_LE(worst, 30.0 / 28);
        TearDown();
        SetUp();
    }
}

TEST_F(ControllerTest, WithoutAudioTheSoundItemsAreDisabledFromTheStart) {
    options.audio = "fail";
    addStoredPlayer("ANN");
    start();
    settle();
    EXPECT_EQ(audioAvailable, 0);
    for (int32_t id : {16, 17}) EXPECT_EQ(findMenuItem(id)->kind, 0) << id;
    for (int32_t id : {18, 19}) EXPECT_EQ(findMenuItem(id)->kind, 1) << id;
}

// M17: the machine-wide levels take the player's only when a player was made.
TEST_F(ControllerTest, CreatingAPlayerCopiesItsVolumesOnlyWhenItWasMade) {
    const struct {
        const char* name;
        bool created;
    } cases[] = {{"ANN", false}, {"ZED", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addStoredPlayer("ANN");
        storePrefs(1, 0, 0);
        start();
        settle();
        clickItem(2);
        settle();
        ASSERT_EQ(screen(), 4);
        clickItem(47);
        settle();
        ASSERT_EQ(screen(), 3);
        plat::test::injectText(c.name);
        frames(5);
        ASSERT_EQ(typedName, c.name);
        clickItem(29);
        settle();
        EXPECT_EQ(players.size(), c.created ? 2u : 1u);
        if (c.created) {
            EXPECT_EQ(prefs->soundVolume, currentPlayer->soundVolume);
            EXPECT_EQ(prefs->musicVolume, currentPlayer->musicVolume);
            EXPECT_EQ(screen(), 1);
        } else {
            EXPECT_EQ(prefs->soundVolume, 0);
            EXPECT_EQ(prefs->musicVolume, 1);
            EXPECT_EQ(screen(), 3);
            EXPECT_EQ(entryError, 1);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ControllerTest, PlayerPagesAndRows) {
    const char* names[] = {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"};
    for (const char* name : names) addStoredPlayer(name);
    start();
    settle();
    clickItem(2);
    settle();
    ASSERT_EQ(screen(), 4);
    EXPECT_EQ(findMenuItem(50)->text, "PAGE 1/2");
    clickItem(48);
    EXPECT_EQ(playerPageOffset, 8);
    EXPECT_EQ(findMenuItem(50)->text, "PAGE 2/2");
    EXPECT_EQ(findMenuItem(31)->text, "A9");
    EXPECT_EQ(findMenuItem(48)->kind, 0);
    clickItem(39);   // the last-played cell chooses the row too
    settle();
    EXPECT_EQ(currentPlayer->name, "A9");
    EXPECT_EQ(screen(), 1);
    clickItem(2);
    settle();
    clickItem(48);
    clickItem(49);
    EXPECT_EQ(playerPageOffset, 0);
    EXPECT_EQ(findMenuItem(31)->text, "A1");
    clickItem(38);
    settle();
    EXPECT_EQ(currentPlayer->name, "A8");
}

// The profile screen (M4): every item leads somewhere.
TEST_F(ControllerTest, ProfileScreenItems) {
    const struct {
        int32_t id;
        int32_t screen;
    } cases[] = {{201, 1}, {204, 4}, {202, 6}, {205, 8}};
    addStoredPlayer("ANN");
    start();
    settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        goTo(1);
        clickItem(4);
        settle();
        ASSERT_EQ(screen(), 5);
        EXPECT_EQ(findMenuItem(204)->kind, 0) << "MY PROFILE disables CANCEL";
        findMenuItem(204)->kind = 1;
        layoutMenuScreen();
        clickItem(c.id);
        settle();
        EXPECT_EQ(screen(), c.screen);
    }
}

TEST_F(ControllerTest, ProfileSelectorsChooseTheStatisticsShown) {
    const struct {
        int32_t id;
        int difficulty;
        int mode;
    } cases[] = {{209, 1, 0}, {210, 2, 0}, {211, 2, 1}, {212, 2, 2}, {213, 2, 0}, {208, 0, 0}};
    addStoredPlayer("ANN");
    start();
    settle();
    goTo(5);
    for (const auto& c : cases) {
        clickItem(c.id);
        EXPECT_EQ(currentPlayer->statsDifficulty, c.difficulty) << c.id;
        EXPECT_EQ(currentPlayer->statsMode, c.mode) << c.id;
        EXPECT_EQ(findMenuItem(c.id)->kind, 3) << c.id;
    }
}

TEST_F(ControllerTest, PasswordsSetByButtonAndRemoved) {
    addStoredPlayer("ANN");
    start();
    settle();
    goTo(5);
    clickItem(202);
    settle();
    ASSERT_EQ(screen(), 6);
    clickItem(52);   // CANCEL: as Esc
    settle();
    EXPECT_EQ(screen(), 5);
    EXPECT_EQ(currentPlayer->password, "");
    clickItem(202);
    settle();
    plat::test::injectText("PW");
    frames(4);
    clickItem(51);   // CONFIRM: as Enter
    settle();
    EXPECT_EQ(screen(), 5);
    EXPECT_EQ(currentPlayer->password[0], '$');
    const std::string withPassword = readFile(dataPath("play.cfg"));
    clickItem(203);
    EXPECT_EQ(currentPlayer->password, "");
    EXPECT_NE(readFile(dataPath("play.cfg")), withPassword);
}

TEST_F(ControllerTest, EnterPasswordButtons) {
    addStoredPlayer("ANN");
    addStoredPlayer("BOB", "PW");
    storePrefs(2, 3, 1);
    start();
    settle();
    ASSERT_EQ(screen(), 7);
    plat::test::injectText("XX");
    frames(4);
    clickItem(53);
    EXPECT_EQ(entryError, 1);
    EXPECT_EQ(screen(), 7);
    plat::test::injectText("PW");
    frames(4);
    clickItem(53);
    settle();
    EXPECT_EQ(screen(), 1);
    goTo(7);
    clickItem(54);
    settle();
    EXPECT_EQ(screen(), 4);
}

TEST_F(ControllerTest, DeletePlayerScreen) {
    addStoredPlayer("ANN");
    addStoredPlayer("BOB");
    start();
    settle();
    goTo(8);
    EXPECT_EQ(findMenuItem(206)->text, "\"ANN\"");
    clickItem(63);
    settle();
    EXPECT_EQ(screen(), 5);
    goTo(8);
    clickItem(64);
    settle();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->name, "BOB");
}

// A click during a transition does nothing; hovering nothing flushes the buttons.
TEST_F(ControllerTest, ClicksWaitForTheTransition) {
    addStoredPlayer("ANN");
    start();
    settle();
    MenuItemRef startGame = findMenuItem(1);
    moveTo(menu_fixture::centreX(*startGame), menu_fixture::centreY(*startGame));
    ASSERT_EQ(activeMenu->hoverItem, startGame);
    openMenuScreen(3, 0);
    plat::test::injectButton(1, true);
    frames(2);
    plat::test::injectButton(1, false);
    settle();
    EXPECT_EQ(screen(), 3) << "START GAME was not taken during the fade";
}

// Taps, whose press and release reach the game at one pump, work on every
// screen as held clicks do: each is one click and one select sound.
TEST_F(ControllerTest, ClicksShorterThanAFrameAreTaken) {
    start();
    settle();
    ASSERT_EQ(screen(), 3);
    plat::test::injectText("TAP");
    frames(4);
    tapItem(29);
    settle();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->name, "TAP");
    EXPECT_EQ(screen(), 1);
    const struct {
        int32_t item, screen;
    } taps[] = {{1, 10}, {214, 1}, {3, 2}, {28, 1}};
    for (const auto& tap : taps) {
        SCOPED_TRACE("item " + std::to_string(tap.item));
        plat::test::clearSoundLog();
        tapItem(tap.item);
        settle();
        EXPECT_EQ(screen(), tap.screen);
        EXPECT_EQ(soundCues("menuselect"), 1);
    }
}

// Typing on a screen without text entry is thrown away; the typing screens keep it.
TEST_F(ControllerTest, KeysTypedElsewhereDoNotReachTheNameField) {
    addStoredPlayer("ANN");
    start();
    settle();
    plat::test::injectText("XY");
    plat::pumpEvents();
    frames(1);
    goTo(3);
    frames(3);
    EXPECT_EQ(typedName, "");
    plat::test::injectText("AB");
    plat::pumpEvents();
    frames(3);
    EXPECT_EQ(typedName, "AB");
}

}  // namespace
