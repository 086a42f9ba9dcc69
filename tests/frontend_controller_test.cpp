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

// Drives the running front end with clicks, typed text and close requests, then checks the screen
// reached, the shared globals such as prefs and currentPlayer, and the files written. Players and
// preferences are stored before start(), because start-up picks its first screen from them. A
// click that changes screens is followed by settle(), since clicks made during a transition are
// not taken. Table tests that need a new start-up for each case call TearDown() and SetUp()
// themselves at the end of the loop body, which leaves a set-up fixture for the framework's own
// final TearDown().
class ControllerTest : public FrontEndTest {};

TEST_F(ControllerTest, FirstScreenFollowsThePlayers) {
    // lastPlayer is a zero-based index into the stored players. With two players, 2 is one past
    // the end and counts as gone, while 1 names the second player. A negative index is treated the
    // same way as one that is too large.
    const struct {
        const char* label;
        int players;
        const char* password;
        int32_t lastPlayer;
        MenuScreen screen;
    } cases[] = {
        {"no player", 0, "", 0, MenuScreen::createPlayer},
        {"remembered player gone", 2, "", 2, MenuScreen::choosePlayer},
        {"negative index", 1, "", -1, MenuScreen::choosePlayer},
        {"player with a password", 2, "SECRET", 1, MenuScreen::enterPassword},
        {"player without a password", 2, "", 1, MenuScreen::mainMenu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        storedPlayers.clear();
        // The players are ANN and then BOB, and only the second one gets the case's password. That
        // is why the password cases remember index 1.
        for (int i = 0; i < c.players; ++i) addStoredPlayer(i == 0 ? "ANN" : "BOB", i == 1 ? c.password : "");
        storePrefs(2, 3, c.lastPlayer);
        start();
        settle();
        EXPECT_EQ(screen(), c.screen);
        if (c.screen == MenuScreen::enterPassword) {
            // The password screen remembers where to go once the password is accepted. A correct
            // entry for the remembered player must lead on to the main menu.
            EXPECT_EQ(pendingScreen, MenuScreen::mainMenu);
        }
        if (c.screen == MenuScreen::mainMenu) {
            // This stops the test before the name is read through an empty currentPlayer.
            ASSERT_TRUE(currentPlayer);
            EXPECT_EQ(currentPlayer->name, "BOB");
        }
        // Each case needs its own start-up, so the fixture is rebuilt here. The last SetUp() is
        // paired with the TearDown() that the framework runs after the test body.
        TearDown();
        SetUp();
    }
}

// The main menu opens the quit screen, the quit screen ends the program, and
// so does the create-player screen while nobody exists; elsewhere nothing.
TEST_F(ControllerTest, CloseRequestsByScreen) {
    // The create-player screen appears twice because its answer depends on whether a player
    // exists: with none the program ends, with one the request is dropped.
    const struct {
        MenuScreen screen;
        bool withPlayer;
        MenuScreen after;   // none: the program ended
    } cases[] = {
        {MenuScreen::mainMenu, true, MenuScreen::quit},
        {MenuScreen::quit, true, MenuScreen::none},
        {MenuScreen::createPlayer, false, MenuScreen::none},
        {MenuScreen::createPlayer, true, MenuScreen::createPlayer},
        {MenuScreen::gameSettings, true, MenuScreen::gameSettings},
        {MenuScreen::choosePlayer, true, MenuScreen::choosePlayer},
        {MenuScreen::gameMode, true, MenuScreen::gameMode},
        {MenuScreen::profile, true, MenuScreen::profile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << (c.withPlayer ? " with a player" : ""));
        // Without a stored player, start-up lands on the create-player screen. With ANN it starts
        // further on, and goTo() then brings up the screen under test.
        if (c.withPlayer) addStoredPlayer("ANN");
        start();
        settle();
        goTo(c.screen);
        plat::test::injectClose();
        frames(2);   // the request arrives with the first frame's pump
        settle();
        if (c.after == MenuScreen::none) {
            // exitCode stays empty while the program runs, so it must be known to hold a value
            // before it is dereferenced.
            ASSERT_TRUE(exitCode);
            EXPECT_EQ(*exitCode, 0);
        } else {
            EXPECT_FALSE(exitCode);
            EXPECT_EQ(screen(), c.after);
            // A request that was only postponed would act within these extra frames and change the
            // screen.
            frames(20);
            EXPECT_EQ(screen(), c.after) << "a dropped request is not kept";
        }
        TearDown();
        SetUp();
    }
}

// Goes through the quit screen twice, first leaving by CANCEL and then confirming, and checks what
// the exit routine leaves behind: an exit code, a saved player file and a closed front end.
TEST_F(ControllerTest, QuitScreenConfirmSavesThePlayersAndExitsWithZero) {
    addStoredPlayer("ANN");
    start();
    settle();
    ASSERT_EQ(screen(), MenuScreen::mainMenu);
    // With the file gone, finding it non-empty at the end proves that the exit wrote it, not the
    // earlier start-up.
    std::filesystem::remove(dataPath("play.cfg"));
    clickItem(MenuItemId::exitGame);
    settle();
    ASSERT_EQ(screen(), MenuScreen::quit);
    clickItem(MenuItemId::quitCancel);
    settle();
    EXPECT_EQ(screen(), MenuScreen::mainMenu) << "CANCEL goes back";
    clickItem(MenuItemId::exitGame);
    settle();
    // The stream must exist now, or its absence after the exit would prove nothing.
    ASSERT_TRUE(titleStream);
    const int32_t before = plat::millisecs();
    // The earlier clicks on this path would otherwise be counted along with the confirming one.
    plat::test::clearSoundLog();
    // No settle() follows: the exit code has to be set by the time the click helper returns.
    clickItem(MenuItemId::quitConfirm);
    ASSERT_TRUE(exitCode);
    EXPECT_EQ(*exitCode, 0);
    EXPECT_FALSE(readFile(dataPath("play.cfg")).empty());
    // The exit takes at least half a second on the platform clock, measured from just before the
    // click.
    EXPECT_GE(plat::msDiff(plat::millisecs(), before), 500);
    EXPECT_EQ(soundCues("menuselect"), 1);
    EXPECT_FALSE(titleStream) << "the front end was closed";
    EXPECT_FALSE(activeMenu);
}

// Each setting steps through its values on the settings screens.
TEST_F(ControllerTest, SettingsCycleThroughTheirValues) {
    addStoredPlayer("ANN");
    // Music starts at 2 and sound at 3. The first sound click therefore wraps from 3 to 0, and the
    // first music click goes from 2 to 3.
    storePrefs(2, 3, 0, 0);
    start();
    settle();
    // The rows run in order on one front end, so each starts from the value the previous one left.
    // The music label, for example, steps 3, 0, 1, 2, and the music value item then carries on
    // with 3 and 0. Reordering the rows or adding clicks changes the expected values of later rows
    // for the same setting.
    const struct {
        MenuScreen screen;
        MenuItemId id;
        std::function<int()> value;
        std::vector<int> seen;   // after each click
    } cases[] = {
        {MenuScreen::gameSettings, MenuItemId::soundVolume, [] { return prefs->soundVolume; }, {0, 1, 2, 3, 0}},
        {MenuScreen::gameSettings, MenuItemId::musicVolumeLabel, [] { return prefs->musicVolume; }, {3, 0, 1, 2}},
        {MenuScreen::gameSettings, MenuItemId::musicVolume, [] { return prefs->musicVolume; }, {3, 0}},
        {MenuScreen::gameSettings, MenuItemId::colourDepth, [] { return prefs->depth; }, {32, 16, 32}},
        {MenuScreen::gameSettings, MenuItemId::graphicsMode, [] { return prefs->windowed; }, {1, 0}},
        {MenuScreen::gameSettings, MenuItemId::pointer, [] { return currentPlayer->pointerSize; }, {2, 0, 1}},
        {MenuScreen::gameSettings, MenuItemId::autoPause, [] { return currentPlayer->autoPause; }, {0, 1}},
        {MenuScreen::gameSettings, MenuItemId::autoSave, [] { return currentPlayer->autoSave; }, {1, 0}},
        {MenuScreen::gameSettings, MenuItemId::profanities, [] { return currentPlayer->allowProfanities; }, {1, 0}},
        {MenuScreen::gameSettings, MenuItemId::gameHints, [] { return currentPlayer->gameHints; }, {0, 1}},
        {MenuScreen::advancedOptions, MenuItemId::audioDriver, [] { return prefs->audioDriver; }, {1, 2, 0}},
        {MenuScreen::advancedOptions, MenuItemId::displayDriver, [] { return prefs->displayDriver; }, {1, 0}},
    };
    for (const auto& c : cases) {
        // Rows for the same screen are kept together, so navigation is needed only where the table
        // moves on to the advanced options.
        if (screen() != c.screen) goTo(c.screen);
        for (size_t i = 0; i < c.seen.size(); ++i) {
            // The value is read right after the click with no settling, as these items change a
            // setting without leaving the screen.
            clickItem(c.id);
            EXPECT_EQ(c.value(), c.seen[i]) << "item " << c.id << ", click " << i + 1;
        }
    }
    // After two clicks the hints item must still be an ordinary item that can be clicked; kind 0
    // would mean disabled.
    EXPECT_EQ(findMenuItem(MenuItemId::gameHints)->kind, 1);
    // RESET TO DEFAULT marks both drivers even when both are already 0.
    prefs->displayDriverChanged = prefs->audioDriverChanged = 0;
    // The table has brought both drivers back to 0 and the flags were just cleared, so any flag
    // seen below was set by this click and not by a change of value.
    clickItem(MenuItemId::resetDrivers);
    EXPECT_EQ(prefs->displayDriver, 0);
    EXPECT_EQ(prefs->audioDriver, 0);
    EXPECT_EQ(prefs->displayDriverChanged, 1);
    EXPECT_EQ(prefs->audioDriverChanged, 1);
    EXPECT_EQ(findMenuItem(MenuItemId::displayDriver)->text, "DIRECT X");
    EXPECT_EQ(findMenuItem(MenuItemId::audioDriver)->text, "FREE AUDIO");
    clickItem(MenuItemId::advancedConfirm);
    settle();
    EXPECT_EQ(screen(), MenuScreen::gameSettings);
}

// Changes only the volumes, which need nothing re-opened, and follows them from the preferences
// file to the player's own settings.
TEST_F(ControllerTest, ConfirmWithoutAChangeReturnsAndCopiesTheVolumes) {
    addStoredPlayer("ANN");
    start();
    settle();
    clickItem(MenuItemId::myGameSettings);
    settle();
    ASSERT_EQ(screen(), MenuScreen::gameSettings);
    clickItem(MenuItemId::soundVolume);   // sound 3 -> 0
    clickItem(MenuItemId::musicVolume);   // music 2 -> 3
    // The file already holds music 3 and sound 0 before CONFIRM is clicked, so the volume clicks
    // themselves save the preferences.
    EXPECT_EQ(readFile(dataPath("prefs.cfg")), frametest::prefsBytes(800, 600, 16, 1, 0, 0, 3, 0, 0));
    clickItem(MenuItemId::soundVolume);   // sound 0 -> 1, so the select sound can be heard
    plat::test::clearSoundLog();
    const int32_t before = plat::millisecs();
    clickItem(MenuItemId::settingsConfirm);
    settle();
    EXPECT_EQ(screen(), MenuScreen::mainMenu);
    // The volumes chosen on this screen change prefs first; CONFIRM is what copies them to the
    // current player.
    EXPECT_EQ(currentPlayer->soundVolume, 1);
    EXPECT_EQ(currentPlayer->musicVolume, 3);
    EXPECT_EQ(soundCues("menuselect"), 1);
    // Applying a pending change takes at least 1000 ms, as the next test checks, so a shorter time
    // shows that step was skipped.
    EXPECT_LT(plat::msDiff(plat::millisecs(), before), 1000) << "nothing was re-opened";
}

// CONFIRM with a pending change re-opens what changed, at once and once.
TEST_F(ControllerTest, ConfirmAppliesPendingChanges) {
    // Each row names one change and what it forces to be rebuilt. A display driver change reloads
    // the images, an audio driver change reloads the sounds, and a reset does both because it
    // marks both drivers. A new resolution alone keeps images and sounds, and only the width moves
    // from 800 to 1024.
    const struct {
        const char* label;
        MenuScreen screen;
        MenuItemId id;
        bool imagesReloaded;
        bool soundsReloaded;
        int width;
    } cases[] = {
        {"resolution", MenuScreen::gameSettings, MenuItemId::resolution, false, false, 1024},
        {"display driver", MenuScreen::advancedOptions, MenuItemId::displayDriver, true, false, 800},
        {"audio driver", MenuScreen::advancedOptions, MenuItemId::audioDriver, false, true, 800},
        {"reset to default", MenuScreen::advancedOptions, MenuItemId::resetDrivers, true, true, 800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        addStoredPlayer("ANN");
        start();
        settle();
        goTo(c.screen);
        clickItem(c.id);
        // Pending driver changes are applied by the game settings' CONFIRM, so the advanced screen
        // has to be left first.
        if (c.screen == MenuScreen::advancedOptions) {
            clickItem(MenuItemId::advancedConfirm);
            settle();
        }
        // These references are taken before CONFIRM so that they can be compared afterwards: a
        // different one means that the resource was loaded again.
        const plat::ImageRef background = menuBackgroundImage;
        const plat::SoundRef select = menuSelectSound;
        plat::test::clearSoundLog();
        const int32_t before = plat::millisecs();
        clickItem(MenuItemId::settingsConfirm);
        // There is no settle() before this check, unlike the case without a pending change, where
        // the usual transition is waited for.
        EXPECT_EQ(screen(), MenuScreen::mainMenu) << "the main menu opens at once";
        EXPECT_GE(plat::msDiff(plat::millisecs(), before), 1000);
        EXPECT_EQ(soundCues("menuselect"), 1) << "applySettings plays it, the click does not";
        EXPECT_EQ(menuBackgroundImage != background, c.imagesReloaded);
        EXPECT_EQ(menuSelectSound != select, c.soundsReloaded);
        EXPECT_EQ(plat::displayWidth(), c.width);
        // Menu coordinates are based on a width of 800, so 1024 gives a scale of 1.28 and 800
        // gives 1.
        EXPECT_EQ(scaleX, c.width / 800.0f);
        // A flag that stayed set would make the next CONFIRM apply the same change again. The sum
        // is zero when all three are cleared.
        EXPECT_EQ(prefs->gfxModeChanged + prefs->displayDriverChanged + prefs->audioDriverChanged, 0);
        const std::string stored = readFile(dataPath("prefs.cfg"));
        // Only the first four bytes, which hold the width, are compared, so the zeros passed for
        // the other fields do not matter.
        EXPECT_EQ(stored.substr(0, 4), frametest::prefsBytes(c.width, 0, 0, 0, 0, 0, 0, 0, 0).substr(0, 4));
        // The second spent applying is not one slow frame (M8).
        double worst = 0;
        // The hook keeps the largest speedFactor of any presented frame, so a single jump among
        // the twenty is caught even if the later frames are normal.
        plat::test::onPresent([&worst](int) { worst = std::max(worst, speedFactor); });
        frames(20);
        // The hook refers to the local variable worst and has to be removed before that goes out
        // of scope.
        plat::test::onPresent({});
        EXPECT_LE(worst, 30.0 / 28);
        TearDown();
        SetUp();
    }
}

TEST_F(ControllerTest, WithoutAudioTheSoundItemsAreDisabledFromTheStart) {
    // The option must be set before start(), which is when the audio is opened.
    options.audio = "fail";
    addStoredPlayer("ANN");
    start();
    settle();
    EXPECT_EQ(audioAvailable, 0);
    for (MenuItemId id : {MenuItemId::soundVolumeLabel, MenuItemId::soundVolume}) {
        EXPECT_EQ(findMenuItem(id)->kind, 0) << id;
    }
    // Only the sound items depend on audioAvailable here; the music items stay enabled.
    for (MenuItemId id : {MenuItemId::musicVolumeLabel, MenuItemId::musicVolume}) {
        EXPECT_EQ(findMenuItem(id)->kind, 1) << id;
    }
}

// M17: the machine-wide levels take the player's only when a player was made.
TEST_F(ControllerTest, CreatingAPlayerCopiesItsVolumesOnlyWhenItWasMade) {
    // ANN is already stored, so that name is refused as a duplicate, while ZED is new and makes a
    // second player.
    const struct {
        const char* name;
        bool created;
    } cases[] = {{"ANN", false}, {"ZED", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addStoredPlayer("ANN");
        // Music 1 and sound 0 are the machine-wide levels that must survive a refused name.
        storePrefs(1, 0, 0);
        start();
        settle();
        clickItem(MenuItemId::switchPlayer);
        settle();
        ASSERT_EQ(screen(), MenuScreen::choosePlayer);
        clickItem(MenuItemId::createNewPlayer);
        settle();
        ASSERT_EQ(screen(), MenuScreen::createPlayer);
        // The text passes through the event queue, so a few frames run before typedName is
        // checked.
        plat::test::injectText(c.name);
        frames(5);
        ASSERT_EQ(typedName, c.name);
        clickItem(MenuItemId::createConfirm);
        settle();
        // The refused name leaves the single stored player; the accepted one makes two.
        EXPECT_EQ(players.size(), c.created ? 2u : 1u);
        if (c.created) {
            EXPECT_EQ(prefs->soundVolume, currentPlayer->soundVolume);
            EXPECT_EQ(prefs->musicVolume, currentPlayer->musicVolume);
            EXPECT_EQ(screen(), MenuScreen::mainMenu);
        } else {
            EXPECT_EQ(prefs->soundVolume, 0);
            EXPECT_EQ(prefs->musicVolume, 1);
            EXPECT_EQ(screen(), MenuScreen::createPlayer);
            // The refusal keeps the screen open and raises the entry error, so another name can be
            // typed.
            EXPECT_EQ(entryError, 1);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ControllerTest, PlayerPagesAndRows) {
    // A page has eight rows, so nine players are the fewest that need a second page, with A9 alone
    // on it.
    const char* names[] = {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"};
    for (const char* name : names) addStoredPlayer(name);
    start();
    settle();
    clickItem(MenuItemId::switchPlayer);
    settle();
    ASSERT_EQ(screen(), MenuScreen::choosePlayer);
    EXPECT_EQ(findMenuItem(MenuItemId::pageNumber)->text, "PAGE 1/2");
    clickItem(MenuItemId::nextPage);
    // The offset counts players, not pages: page 2 starts at index 8, and its first row shows
    // players[8], which is A9.
    EXPECT_EQ(playerPageOffset, 8);
    EXPECT_EQ(findMenuItem(MenuItemId::pageNumber)->text, "PAGE 2/2");
    EXPECT_EQ(findMenuItem(playerNameRowIds.at(0))->text, "A9");
    // On the last page there is nothing further to show, so the item is disabled.
    EXPECT_EQ(findMenuItem(MenuItemId::nextPage)->kind, 0);
    clickItem(lastPlayedRowIds.at(0));   // the last-played cell chooses the row too
    settle();
    EXPECT_EQ(currentPlayer->name, "A9");
    EXPECT_EQ(screen(), MenuScreen::mainMenu);
    clickItem(MenuItemId::switchPlayer);
    settle();
    clickItem(MenuItemId::nextPage);
    clickItem(MenuItemId::previousPage);
    EXPECT_EQ(playerPageOffset, 0);
    EXPECT_EQ(findMenuItem(playerNameRowIds.at(0))->text, "A1");
    // Row 7 with offset 0 is the eighth player; a chosen row is the page offset plus the row
    // index.
    clickItem(playerNameRowIds.at(7));
    settle();
    EXPECT_EQ(currentPlayer->name, "A8");
}

// The profile screen (M4): every item leads somewhere.
TEST_F(ControllerTest, ProfileScreenItems) {
    const struct {
        MenuItemId id;
        MenuScreen screen;
    } cases[] = {{MenuItemId::profileConfirm, MenuScreen::mainMenu},
                 {MenuItemId::profileCancel, MenuScreen::choosePlayer},
                 {MenuItemId::setPassword, MenuScreen::setPassword},
                 {MenuItemId::deletePlayer, MenuScreen::deletePlayer}};
    addStoredPlayer("ANN");
    start();
    settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Each item leads away from the profile, so every round starts again from the main menu
        // and enters through MY PROFILE.
        goTo(MenuScreen::mainMenu);
        clickItem(MenuItemId::myProfile);
        settle();
        ASSERT_EQ(screen(), MenuScreen::profile);
        EXPECT_EQ(findMenuItem(MenuItemId::profileCancel)->kind, 0) << "MY PROFILE disables CANCEL";
        // CANCEL is enabled by hand, because a disabled item cannot be clicked and its row in the
        // table could not be tested from this entrance. The screen is laid out again before the
        // click.
        findMenuItem(MenuItemId::profileCancel)->kind = 1;
        layoutMenuScreen();
        clickItem(c.id);
        settle();
        EXPECT_EQ(screen(), c.screen);
    }
}

TEST_F(ControllerTest, ProfileSelectorsChooseTheStatisticsShown) {
    // Difficulty and mode are separate zero-based choices, and a click changes one and keeps the
    // other. After INSANE the difficulty stays 2 while the mode goes 1, 2, 0, and only then does
    // NORMAL bring it back to 0.
    const struct {
        MenuItemId id;
        int difficulty;
        int mode;
    } cases[] = {{MenuItemId::statsHard, 1, 0},      {MenuItemId::statsInsane, 2, 0},
                 {MenuItemId::statsClassic, 2, 1},   {MenuItemId::statsFreePlay, 2, 2},
                 {MenuItemId::statsTimeTrial, 2, 0}, {MenuItemId::statsNormal, 0, 0}};
    addStoredPlayer("ANN");
    start();
    settle();
    goTo(MenuScreen::profile);
    for (const auto& c : cases) {
        clickItem(c.id);
        EXPECT_EQ(currentPlayer->statsDifficulty, c.difficulty) << c.id;
        EXPECT_EQ(currentPlayer->statsMode, c.mode) << c.id;
        // Kind 3 marks the selected item of a group.
        EXPECT_EQ(findMenuItem(c.id)->kind, 3) << c.id;
    }
}

TEST_F(ControllerTest, PasswordsSetByButtonAndRemoved) {
    addStoredPlayer("ANN");
    start();
    settle();
    goTo(MenuScreen::profile);
    clickItem(MenuItemId::setPassword);
    settle();
    ASSERT_EQ(screen(), MenuScreen::setPassword);
    clickItem(MenuItemId::setPasswordCancel);   // CANCEL: as Esc
    settle();
    EXPECT_EQ(screen(), MenuScreen::profile);
    EXPECT_EQ(currentPlayer->password, "");
    clickItem(MenuItemId::setPassword);
    settle();
    plat::test::injectText("PW");
    frames(4);
    clickItem(MenuItemId::setPasswordConfirm);   // CONFIRM: as Enter
    settle();
    EXPECT_EQ(screen(), MenuScreen::profile);
    // The stored password starts with a dollar sign rather than the typed P, so the text is not
    // kept as it was entered.
    EXPECT_EQ(currentPlayer->password[0], '$');
    const std::string withPassword = readFile(dataPath("play.cfg"));
    clickItem(MenuItemId::removePassword);
    EXPECT_EQ(currentPlayer->password, "");
    // A file that differs without any further confirmation shows that removing the password saves
    // the players at once.
    EXPECT_NE(readFile(dataPath("play.cfg")), withPassword);
}

TEST_F(ControllerTest, EnterPasswordButtons) {
    addStoredPlayer("ANN");
    addStoredPlayer("BOB", "PW");
    // Index 1 is BOB, whose password makes start-up stop at the password screen.
    storePrefs(2, 3, 1);
    start();
    settle();
    ASSERT_EQ(screen(), MenuScreen::enterPassword);
    plat::test::injectText("XX");
    frames(4);
    clickItem(MenuItemId::enterPasswordConfirm);
    EXPECT_EQ(entryError, 1);
    EXPECT_EQ(screen(), MenuScreen::enterPassword);
    // Nothing is erased by hand after the wrong entry. Had the field kept XX, it would now read
    // XXPW and be refused again, so a refusal must also empty it.
    plat::test::injectText("PW");
    frames(4);
    clickItem(MenuItemId::enterPasswordConfirm);
    settle();
    EXPECT_EQ(screen(), MenuScreen::mainMenu);
    goTo(MenuScreen::enterPassword);
    clickItem(MenuItemId::enterPasswordCancel);
    settle();
    EXPECT_EQ(screen(), MenuScreen::choosePlayer);
}

TEST_F(ControllerTest, DeletePlayerScreen) {
    addStoredPlayer("ANN");
    addStoredPlayer("BOB");
    start();
    settle();
    goTo(MenuScreen::deletePlayer);
    // ANN is the current player after start-up, and the screen shows the name in quotation marks.
    EXPECT_EQ(findMenuItem(MenuItemId::deletedName)->text, "\"ANN\"");
    clickItem(MenuItemId::deleteCancel);
    settle();
    EXPECT_EQ(screen(), MenuScreen::profile);
    goTo(MenuScreen::deletePlayer);
    clickItem(MenuItemId::deleteConfirm);
    settle();
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->name, "BOB");
}

// A click during a transition does nothing; hovering nothing flushes the buttons.
TEST_F(ControllerTest, ClicksWaitForTheTransition) {
    addStoredPlayer("ANN");
    start();
    settle();
    MenuItemRef startGame = findMenuItem(MenuItemId::startGame);
    // The pointer only rests on START GAME here, so the item is already hovered when the
    // transition begins.
    moveTo(menu_fixture::centreX(*startGame), menu_fixture::centreY(*startGame));
    ASSERT_EQ(activeMenu->hoverItem, startGame);
    // Called directly so that the transition begins without a click and the press below falls
    // inside it.
    openMenuScreen(MenuScreen::createPlayer, 0);
    plat::test::injectButton(1, true);
    frames(2);
    plat::test::injectButton(1, false);
    settle();
    EXPECT_EQ(screen(), MenuScreen::createPlayer) << "START GAME was not taken during the fade";
}

// Taps, whose press and release reach the game at one pump, work on every
// screen as held clicks do: each is one click and one select sound.
TEST_F(ControllerTest, ClicksShorterThanAFrameAreTaken) {
    start();
    settle();
    ASSERT_EQ(screen(), MenuScreen::createPlayer);
    plat::test::injectText("TAP");
    frames(4);
    tapItem(MenuItemId::createConfirm);
    settle();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->name, "TAP");
    EXPECT_EQ(screen(), MenuScreen::mainMenu);
    // The rows form a round trip: each item is on the screen that the previous row opened, so
    // their order matters.
    const struct {
        MenuItemId item;
        MenuScreen screen;
    } taps[] = {{MenuItemId::startGame, MenuScreen::gameMode},
                {MenuItemId::modeCancel, MenuScreen::mainMenu},
                {MenuItemId::myGameSettings, MenuScreen::gameSettings},
                {MenuItemId::settingsConfirm, MenuScreen::mainMenu}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(testing::Message() << "item " << tap.item);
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
    // Pumping first makes sure the letters have arrived before the next frame, which runs on the
    // main menu and has to discard them.
    plat::pumpEvents();
    frames(1);
    goTo(MenuScreen::createPlayer);
    frames(3);
    EXPECT_EQ(typedName, "");
    // The same steps on the typing screen must keep the letters, which shows that the empty field
    // above was not due to text failing to arrive.
    plat::test::injectText("AB");
    plat::pumpEvents();
    frames(3);
    EXPECT_EQ(typedName, "AB");
}

}  // namespace
