// Texts formed from the current state, the volume factors, and the items
// enabled by the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "frame/app.h"
#include "frame/display.h"
#include "frame/prefs.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_texts.h"
#include "frontend/player_data.h"
#include "frontend/player_entry.h"
#include "game/session_assets.h"
#include "tests/support/menu_fixture.h"

using namespace menu_fixture;

namespace {

// Sets global state such as prefs, the current player or the scripted random numbers, refreshes a
// menu item, then compares its text and in places its kind, width or the saved file. One fixture
// prepares the in-game menus and the other the front-end ones, each with a textOf that refreshes
// before it reads. The parameterised suites add a table of cases to one of them. State has to be
// set before the refresh that is being checked.
class InGameTexts : public MenuTest {
protected:
    // The base SetUp runs only because it is called here. The new player keeps one test's settings
    // from reaching the next.
    void SetUp() override {
        MenuTest::SetUp();
        loadGameFonts();
        loadInGameMenus();
        initInGameMenuItems();
        currentPlayer = std::make_shared<playerData>();
        audioAvailable = 1;
    }
    // A refresh can also set a volume factor, change item kinds and write the preferences, so some
    // tests call this only for those effects.
    std::string textOf(MenuItemId id) {
        refreshInGameItemText(id);
        return findMenuItem(id)->text;
    }
};

class FrontEndTexts : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        startFrontEndMenus();
        audioAvailable = 1;
    }
    std::string textOf(MenuItemId id) {
        refreshMenuItemText(id);
        return findMenuItem(id)->text;
    }
};

// The file's bytes, read through the platform (the data folder's path uses "\\").
std::string fileBytes(const std::string& path) {
    plat::FileRef file = plat::openRead(path);
    // A negative size is raised to 0, because cast to size_t it would ask for an enormous string.
    std::string bytes(static_cast<size_t>(std::max<int64_t>(plat::fileSize(file), 0)), '\0');
    plat::readBytes(file, bytes.data(), bytes.size());
    plat::closeFile(file);
    return bytes;
}

}  // namespace

struct VolumeCase {
    int32_t level;
    const char* inGame;
    const char* frontEnd;
    float factor;
};

// GoogleTest finds this by argument-dependent lookup to name the case in failure messages, so it
// must stay in the namespace of VolumeCase.
void PrintTo(const VolumeCase& c, std::ostream* out) { *out << "level " << c.level; }

// WithParamInterface adds only the parameter; TestWithParam would bring a second testing::Test
// base beside the fixture's own.
class VolumeTexts : public InGameTexts, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTexts, NameTheLevelAndSetItsFactor) {
    const VolumeCase& c = GetParam();
    prefs->soundVolume = c.level;
    prefs->musicVolume = c.level;
    // No level gives a factor of -5, so a refresh that wrote nothing would fail even at level 0,
    // whose factor is 0.
    soundVolumeFactor = -5;
    musicVolumeFactor = -5;
    EXPECT_EQ(textOf(MenuItemId::pauseSound), c.inGame);
    EXPECT_EQ(textOf(MenuItemId::pauseMusic), c.inGame);
    EXPECT_FLOAT_EQ(soundVolumeFactor, c.factor);
    EXPECT_FLOAT_EQ(musicVolumeFactor, c.factor);
    EXPECT_EQ(volumeWord(c.level, false), c.frontEnd);
    EXPECT_FLOAT_EQ(findMenuItem(MenuItemId::pauseSound)->w, wordFont->textWidth(c.inGame));
}

// The factor rises by 0.33 a level, but the top level gives exactly 1.0, not 0.99.
INSTANTIATE_TEST_SUITE_P(Levels, VolumeTexts,
                         ::testing::Values(VolumeCase{0, "Off", "OFF", 0.0f}, VolumeCase{1, "Low", "LOW", 0.33f},
                                           VolumeCase{2, "Normal", "NORMAL", 0.66f},
                                           VolumeCase{3, "High", "HIGH", 1.0f}));

TEST_F(InGameTexts, ALevelOutOfRangeLeavesTextAndFactorAsTheyWere) {
    prefs->soundVolume = 2;
    ASSERT_EQ(textOf(MenuItemId::pauseSound), "Normal");
    // There is no word for 7, so the refresh must keep the text and factor it set for level 2.
    prefs->soundVolume = 7;
    EXPECT_EQ(textOf(MenuItemId::pauseSound), "Normal");
    EXPECT_FLOAT_EQ(soundVolumeFactor, 0.66f);
}

TEST_F(InGameTexts, WithoutAudioTheSoundItemsAreDisabledButMusicStays) {
    audioAvailable = 0;
    // The returned texts are ignored; the calls are made for the kinds they set. Refreshing the
    // sound volume must disable its label too, giving both kind 0.
    textOf(MenuItemId::pauseSound);
    textOf(MenuItemId::pauseMusic);
    EXPECT_EQ(findMenuItem(MenuItemId::pauseSoundLabel)->kind, 0);
    EXPECT_EQ(findMenuItem(MenuItemId::pauseSound)->kind, 0);
    EXPECT_EQ(findMenuItem(MenuItemId::pauseMusicLabel)->kind, 1);
    EXPECT_EQ(findMenuItem(MenuItemId::pauseMusic)->kind, 1);
}

struct PlayerSettingCase {
    int pointerSize;
    int gameHints;
    const char* pointer;
    const char* hints;
    const char* hintSwitch;
};

void PrintTo(const PlayerSettingCase& c, std::ostream* out) { *out << "pointer " << c.pointerSize << " hints " << c.gameHints; }

class PlayerSettingTexts : public InGameTexts, public ::testing::WithParamInterface<PlayerSettingCase> {};

TEST_P(PlayerSettingTexts, FollowThePlayersSettings) {
    const PlayerSettingCase& c = GetParam();
    currentPlayer->pointerSize = c.pointerSize;
    currentPlayer->gameHints = c.gameHints;
    EXPECT_EQ(textOf(MenuItemId::pausePointer), c.pointer);
    EXPECT_EQ(textOf(MenuItemId::pauseHints), c.hints);
    EXPECT_EQ(textOf(MenuItemId::hintSwitch), c.hintSwitch);
}

INSTANTIATE_TEST_SUITE_P(Settings, PlayerSettingTexts,
                         ::testing::Values(PlayerSettingCase{0, 0, "Off", "Off", "Game hints off"},
                                           PlayerSettingCase{1, 1, "Normal", "On", "Game hints on"},
                                           PlayerSettingCase{2, 1, "Large", "On", "Game hints on"}));

TEST_F(InGameTexts, PlayerTextsWaitForAPlayer) {
    // SetUp made a player, so it is dropped first. With a null player the refresh must give empty
    // texts.
    currentPlayer.reset();
    EXPECT_EQ(textOf(MenuItemId::pausePointer), "");
    EXPECT_EQ(textOf(MenuItemId::pauseHints), "");
    EXPECT_EQ(textOf(MenuItemId::hintSwitch), "");
}

TEST_F(InGameTexts, TheHintTitleJoinsARandomOpeningAndEnding) {
    struct Case {
        int opening;
        int ending;
        const char* text;
    };
    for (const Case& c : {Case{1, 1, "HANDY TIP!"}, Case{6, 2, "USEFUL GAME HINT!"}, Case{5, 1, "HELPFUL GAME TIP!"}}) {
        // The title uses two random numbers, the opening first. Openings 1 and 5 give "HANDY" and
        // "HELPFUL GAME", and ending 1 adds "TIP!" to both.
        plat::test::setRandomScript({static_cast<double>(c.opening), static_cast<double>(c.ending)});
        EXPECT_EQ(textOf(MenuItemId::hintTitle), c.text);
    }
}

TEST_F(InGameTexts, TheSaveButtonTellsWhenTheGameWasSaved) {
    EXPECT_EQ(textOf(MenuItemId::saveGame), "Save Game");
    // The wording follows the button's own kind: at 0 the next refresh turns "Save Game" into
    // "Game Saved!".
    setMenuItemKind(MenuItemId::saveGame, 0);
    EXPECT_EQ(textOf(MenuItemId::saveGame), "Game Saved!");
    EXPECT_EQ(textOf(MenuItemId::quitGameNote), "");
}

TEST_F(InGameTexts, EveryTextChangeWritesThePreferences) {
    openMenuScreen(MenuScreen::paused, 1);
    prefs->musicVolume = 0;
    refreshInGameItemText(MenuItemId::pauseMusic);
    std::string path = dataFolder + "prefs.cfg";
    std::string bytes = fileBytes(path);
    ASSERT_EQ(bytes.size(), 27u);
    EXPECT_EQ(bytes[15], 0);   // the music level
    // The second change, from 0 to 3, shows that a later refresh writes the file again, not just
    // the first one.
    prefs->musicVolume = 3;
    refreshInGameItemText(MenuItemId::pauseMusic);
    EXPECT_EQ(fileBytes(path)[15], 3);
}

struct PageCase {
    int players;
    int32_t offset;
    const char* text;
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.players << " players from " << c.offset; }

class PageTexts : public FrontEndTexts, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageTexts, CountPagesOfEight) {
    const PageCase& c = GetParam();
    for (int i = 0; i < c.players; ++i) players.push_back(std::make_shared<playerData>());
    playerPageOffset = c.offset;
    EXPECT_EQ(textOf(MenuItemId::pageNumber), c.text);
    // The offset is global, so it is put back by hand.
    playerPageOffset = 0;
}

// A single page shows no number, so 8 players give an empty text. With 9 players from offset 8,
// the page is 8 / 8 + 1 = 2 and the count is 9 / 8 rounded up, also 2.
INSTANTIATE_TEST_SUITE_P(Players, PageTexts,
                         ::testing::Values(PageCase{0, 0, ""}, PageCase{8, 0, ""}, PageCase{9, 0, "PAGE 1/2"},
                                           PageCase{9, 8, "PAGE 2/2"}, PageCase{17, 16, "PAGE 3/3"}));

TEST_F(FrontEndTexts, AWindowDisablesTheColourDepthPair) {
    prefs->depth = 32;
    prefs->windowed = 1;
    EXPECT_EQ(textOf(MenuItemId::graphicsMode), "WINDOWED");
    // Only graphicsMode was refreshed, so the depth's text and both kinds must come from that one
    // call.
    EXPECT_EQ(findMenuItem(MenuItemId::colourDepth)->text, "32 BIT");
    EXPECT_EQ(findMenuItem(MenuItemId::colourDepthLabel)->kind, 0);
    EXPECT_EQ(findMenuItem(MenuItemId::colourDepth)->kind, 0);
    prefs->windowed = 0;
    EXPECT_EQ(textOf(MenuItemId::graphicsMode), "FULL SCREEN");
    EXPECT_EQ(findMenuItem(MenuItemId::colourDepthLabel)->kind, 1);
    EXPECT_EQ(findMenuItem(MenuItemId::colourDepth)->kind, 1);
}

TEST_F(FrontEndTexts, GreetingsDependOnWhetherThePlayerHasPlayed) {
    currentPlayer = std::make_shared<playerData>();
    currentPlayer->name = "ZOE";
    const char* firstTime[] = {"WELCOME, ZOE!", "HI THERE, ZOE!", "HEY, ZOE!  WELCOME!"};
    const char* returning[] = {"WELCOME BACK, ZOE!", "HI AGAIN, ZOE!", "HEY, ZOE!  WELCOME BACK!"};
    for (int choice = 1; choice <= 3; ++choice) {
        currentPlayer->lastPlayed = "NEVER";
        // The choice counts from 1 and the arrays from 0. The script is set again before each
        // refresh so that both greetings of a pair use the same number.
        plat::test::setRandomScript({static_cast<double>(choice)});
        EXPECT_EQ(textOf(MenuItemId::welcome), firstTime[choice - 1]);
        currentPlayer->lastPlayed = "01 Jan 2026";
        plat::test::setRandomScript({static_cast<double>(choice)});
        EXPECT_EQ(textOf(MenuItemId::welcome), returning[choice - 1]);
    }
    EXPECT_EQ(textOf(MenuItemId::switchPlayer), "NOT ZOE?  CLICK HERE!");
    EXPECT_EQ(textOf(MenuItemId::deletedName), "\"ZOE\"");
}

TEST_F(FrontEndTexts, SettingsValuesAndTheirEdges) {
    currentPlayer = std::make_shared<playerData>();
    prefs->width = 1024;
    prefs->height = 768;
    prefs->displayDriver = 1;
    prefs->audioDriver = 2;
    currentPlayer->allowProfanities = 1;
    currentPlayer->pointerSize = 2;
    currentPlayer->autoSave = 0;
    // This one call refreshes the settings items together, so the texts below are read without
    // textOf.
    refreshSettingsTexts();
    EXPECT_EQ(findMenuItem(MenuItemId::resolution)->text, "1024 X 768");
    EXPECT_EQ(findMenuItem(MenuItemId::displayDriver)->text, "OPEN GL");
    EXPECT_EQ(findMenuItem(MenuItemId::audioDriver)->text, "OPEN AL");
    EXPECT_EQ(findMenuItem(MenuItemId::profanities)->text, "YES");
    EXPECT_EQ(findMenuItem(MenuItemId::pointer)->text, "LARGE");
    EXPECT_EQ(findMenuItem(MenuItemId::autoSave)->text, "OFF");
    EXPECT_EQ(findMenuItem(MenuItemId::autoPause)->text, "ON");
    // Size 9 has no word of its own; LARGE, already shown for size 2, must remain.
    currentPlayer->pointerSize = 9;
    EXPECT_EQ(textOf(MenuItemId::pointer), "LARGE");
}

TEST_F(FrontEndTexts, SelectorsMarkTheShownStatistics) {
    currentPlayer = std::make_shared<playerData>();
    currentPlayer->difficulty = 3;
    currentPlayer->gameMode = 1;   // TIME TRIAL
    // Opening the profile picks the shown statistics from the player's settings, numbered
    // differently: difficulty 3 becomes 2 and mode 1 becomes 0.
    openMenuScreen(MenuScreen::profile, 1);
    EXPECT_EQ(currentPlayer->statsDifficulty, 2);
    EXPECT_EQ(currentPlayer->statsMode, 0);
    std::vector<int> kinds;
    for (MenuItemId id : {MenuItemId::statsNormal, MenuItemId::statsHard, MenuItemId::statsInsane,
                          MenuItemId::statsClassic, MenuItemId::statsFreePlay, MenuItemId::statsTimeTrial}) {
        kinds.push_back(findMenuItem(id)->kind);
    }
    // Kind 3 marks the selected button and 1 the others. Mode 0 is the last of the three mode
    // buttons, so their order is not that of the numbers.
    EXPECT_EQ(kinds, (std::vector<int>{1, 1, 3, 1, 1, 3}));
    markDifficulty();
    EXPECT_EQ(findMenuItem(MenuItemId::chooseInsane)->kind, 3);
    EXPECT_EQ(findMenuItem(MenuItemId::chooseNormal)->kind, 1);
}

TEST_F(FrontEndTexts, AudioItemsFollowTheDriver) {
    audioAvailable = 0;
    // The flag takes effect on the items through this call, so it is repeated after the flag
    // changes.
    markAudioItems();
    EXPECT_EQ(findMenuItem(MenuItemId::soundVolumeLabel)->kind, 0);
    EXPECT_EQ(findMenuItem(MenuItemId::soundVolume)->kind, 0);
    audioAvailable = 1;
    markAudioItems();
    EXPECT_EQ(findMenuItem(MenuItemId::soundVolume)->kind, 1);
}
