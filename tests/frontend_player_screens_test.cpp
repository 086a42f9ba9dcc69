// The player screens: typing names and passwords frame by frame, their Enter
// and Esc, what the screens draw, and the choose-a-player page.
#include <gtest/gtest.h>

#include "frame/display.h"
#include "frame/prefs.h"
#include "frontend/menu_engine.h"
#include "frontend/player_entry.h"
#include "frontend/player_screens.h"
#include "frontend/players.h"
#include "platform/test_api.h"
#include "tests/support/frame_support.h"
#include "tests/support/front_end_fixture.h"
#include "tests/support/player_fixture.h"

using namespace player_fixture;

namespace {

// One frame of a typing screen: the platform's events, then the screen's update.
void typingFrames(int32_t screen, int frames) {
    for (int i = 0; i < frames; ++i) {
        plat::pumpEvents();
        switch (screen) {
            case 3: updateCreatePlayer(); break;
            case 6: updateSetPassword(); break;
            default: updateEnterPassword(); break;
        }
    }
}

std::string& typedText(int32_t screen) { return screen == 3 ? typedName : typedPassword; }

void openAtOnce(int32_t screen) {
    plat::flushKeys();
    openMenuScreen(screen, 1);
}

void pressKey(int32_t screen, int key) {
    plat::test::injectKey(key);
    typingFrames(screen, 1);
}

// Types text on a screen, one frame per character.
void typeText(int32_t screen, const std::string& text) {
    plat::test::injectText(text);
    typingFrames(screen, static_cast<int>(text.size()));
}

struct DrawnGlyph {
    float x, y, sx, sy, alpha;
    int r, g, b;
    bool operator==(const DrawnGlyph&) const = default;
};

std::vector<DrawnGlyph> drawnGlyphs() {
    std::vector<DrawnGlyph> glyphs;
    for (const auto& call : plat::test::drawLog()) {
        glyphs.push_back({call.x, call.y, call.sx, call.sy, call.alpha, call.r, call.g, call.b});
    }
    plat::test::clearDrawLog();
    return glyphs;
}

// What the typed text should look like: yellow, centred on (400, 300), half size.
std::vector<DrawnGlyph> expectedTypedText(const std::string& text, float alpha) {
    plat::test::clearDrawLog();
    plat::setBlend(3);
    plat::setColor(255, 255, 0);
    plat::setAlpha(alpha);
    plat::setScale(toScreenX(0.5f), toScreenY(0.5f));
    menuFont->drawText(text, static_cast<int32_t>(toScreenX(400)), static_cast<int32_t>(toScreenY(300)), 1);
    return drawnGlyphs();
}

}  // namespace

TEST_F(PlayerTest, TypedCharactersAreFilteredAndLimited) {
    struct Case {
        int32_t screen;
        std::string typed;
        std::string expected;
    };
    const Case cases[] = {
        {3, "anna", "ANNA"},
        {3, "a.b-c!?", "ABC"},
        {3, "ab cd", "AB CD"},
        {7, "ab cd", "ABCD"},
        {6, "x\xC3\xA9y\tz", "XYZ"},
        {3, "12 90", "12 90"},
        {3, "abcdefghijkl", "ABCDEFGHIJ"},
        {6, "abcdefghij0123456789", "ABCDEFGHIJ012345"},
        {7, "abcdefghij0123456789", "ABCDEFGHIJ012345"},
    };
    addPlayer("ANNA");
    currentPlayer = players[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << ": " << c.typed);
        openAtOnce(c.screen);
        typeText(c.screen, c.typed);
        EXPECT_EQ(typedText(c.screen), c.expected);
    }
}

TEST_F(PlayerTest, TypedCharactersEnterOnePerFrame) {
    openAtOnce(3);
    plat::test::injectText("abc");
    for (const char* expected : {"A", "AB", "ABC", "ABC"}) {
        typingFrames(3, 1);
        EXPECT_EQ(typedName, expected);
    }
}

TEST_F(PlayerTest, BackspaceRemovesOneCharacterAndWhatIsWaiting) {
    openAtOnce(3);
    typeText(3, "abc");
    plat::test::injectText("de");
    pressKey(3, 8);   // 'D' is taken first, then removed; 'E' is thrown away
    EXPECT_EQ(typedName, "ABC");
    typingFrames(3, 2);
    EXPECT_EQ(typedName, "ABC");
    for (const char* expected : {"AB", "A", "", ""}) {
        pressKey(3, 8);
        EXPECT_EQ(typedName, expected);
    }
}

TEST_F(PlayerTest, EnterOnTheCreationScreenMakesThePlayer) {
    openAtOnce(3);
    prefs->musicVolume = 0;
    prefs->soundVolume = 1;
    pressKey(3, 13);   // nothing typed: nothing happens
    EXPECT_TRUE(players.empty());
    EXPECT_FALSE(isFile(playersFile()));
    EXPECT_EQ(activeMenu->requestedScreen, 3);

    typeText(3, "anna");
    pressKey(3, 13);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(currentPlayer->name, "ANNA");
    EXPECT_EQ(activeMenu->requestedScreen, 1);
    // The machine-wide levels take the new player's.
    EXPECT_EQ(prefs->musicVolume, 2);
    EXPECT_EQ(prefs->soundVolume, 3);
    EXPECT_EQ(readBytes(playersFile()), recordBytes({"ANNA"}));
}

// A rejected name leaves the machine-wide volume levels as they were.
TEST_F(PlayerTest, NameInUseShowsTheErrorAndKeepsTheVolumes) {
    auto anna = addPlayer("ANNA");
    anna->musicVolume = 0;
    anna->soundVolume = 0;
    currentPlayer = anna;
    openAtOnce(3);
    prefs->musicVolume = 3;
    prefs->soundVolume = 1;
    typeText(3, "anna");
    pressKey(3, 13);
    EXPECT_EQ(players.size(), 1u);
    EXPECT_EQ(entryError, 1);
    EXPECT_EQ(typedName, "");
    EXPECT_EQ(prefs->musicVolume, 3);
    EXPECT_EQ(prefs->soundVolume, 1);
    EXPECT_EQ(activeMenu->requestedScreen, 3);
    typeText(3, "b");
    EXPECT_EQ(entryError, 0);
}

// Blanks around a name do not make it another name: trimmed, it is checked
// as empty or in use, and it is made without them.
TEST_F(PlayerTest, BlanksAroundANameAreTrimmed) {
    const struct {
        std::string existing, typed;
        const char* outcome;   // "in use", "empty" or the name made
    } cases[] = {
        {"ADA", " ADA", "in use"}, {"ADA", "ADA ", "in use"}, {"ADA", "  ADA  ", "in use"},
        {"ADA", "  ", "empty"},    {"ADA", " ", "empty"},     {" ADA", "ADA", "in use"},
        {"ADA", " BEA ", "BEA"},   {"ADA", "A DA", "A DA"},   {"ADA", " A  DA", "A  DA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.typed + "\" beside \"" + c.existing + "\"");
        players.clear();
        addPlayer(c.existing);
        currentPlayer = players[0];
        openAtOnce(3);
        typeText(3, c.typed);
        ASSERT_EQ(typedName, c.typed);
        pressKey(3, 13);
        const std::string outcome = c.outcome;
        if (outcome == "in use") {
            EXPECT_EQ(players.size(), 1u);
            EXPECT_EQ(entryError, 1);
            EXPECT_EQ(activeMenu->requestedScreen, 3);
        } else if (outcome == "empty") {
            EXPECT_EQ(players.size(), 1u);
            EXPECT_EQ(entryError, 0) << "refused as an empty name is, without the error";
            EXPECT_EQ(activeMenu->requestedScreen, 3);
        } else {
            ASSERT_EQ(players.size(), 2u);
            EXPECT_EQ(players[1]->name, outcome);
            EXPECT_EQ(currentPlayer, players[1]);
            EXPECT_EQ(activeMenu->requestedScreen, 1);
        }
    }
}

// Characters typed before Enter all go into the text, one a frame, before
// Enter acts; a full text does not wait, and what came after Enter is not waited for.
TEST_F(PlayerTest, EnterWaitsForWhatWasTypedBeforeIt) {
    const struct {
        std::string before, after;   // typed before Enter, and after it in the same batch
        std::string made;
        int frames;                  // frames until the player is made
    } cases[] = {
        {"alice", "", "ALICE", 5},
        {"al.ce", "", "ALCE", 5},   // a dropped character still takes its frame
        {"abcdefghijkl", "", "ABCDEFGHIJ", 10},
        {"bo", "b", "BO", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before + "|" + c.after);
        players.clear();
        openAtOnce(3);
        plat::test::injectText(c.before);
        plat::test::injectKey(13);
        plat::test::injectText(c.after);
        int frames = 0;
        while (players.empty() && frames < 20) {
            typingFrames(3, 1);
            ++frames;
        }
        ASSERT_EQ(players.size(), 1u);
        EXPECT_EQ(players[0]->name, c.made);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(PlayerTest, EscOnTheCreationScreenNeedsAPlayer) {
    openAtOnce(3);
    EXPECT_EQ(findMenuItem(30)->kind, 0);
    pressKey(3, 27);
    EXPECT_EQ(activeMenu->requestedScreen, 3);

    addPlayer("ANNA");
    openAtOnce(3);
    EXPECT_EQ(findMenuItem(30)->kind, 1);
    pressKey(3, 27);
    EXPECT_EQ(activeMenu->requestedScreen, 4);
}

TEST_F(PlayerTest, SettingAPassword) {
    addPlayer("ANNA");
    currentPlayer = players[0];
    openAtOnce(6);
    EXPECT_EQ(findMenuItem(502)->text, "ANNA, PLEASE TYPE YOUR NEW PASSWORD.");
    pressKey(6, 13);   // an empty password is not set
    EXPECT_EQ(currentPlayer->password, "");
    EXPECT_EQ(activeMenu->requestedScreen, 6);

    typeText(6, "bee42");
    pressKey(6, 13);
    EXPECT_EQ(currentPlayer->password[0], '$');
    EXPECT_EQ(passwordMatches(currentPlayer, "BEE42"), 1);
    EXPECT_EQ(activeMenu->requestedScreen, 5);
    EXPECT_EQ(readBytes(playersFile()), recordBytes({"ANNA", currentPlayer->password}));

    const std::string record = currentPlayer->password;
    openAtOnce(6);
    typeText(6, "other");
    pressKey(6, 27);
    EXPECT_EQ(currentPlayer->password, record);
    EXPECT_EQ(activeMenu->requestedScreen, 5);
}

TEST_F(PlayerTest, EnteringThePassword) {
    const std::string record = makePasswordRecord("BEE42");
    struct Case {
        const char* label;
        int32_t pending;   // 5 after a choice from the list, 1 at start-up
        std::string typed;
        int32_t screen;    // requested afterwards
        int error;
    };
    const Case cases[] = {
        {"chosen from the list", 5, "bee42", 5, 0},
        {"remembered at start-up", 1, "bee42", 1, 0},
        {"wrong password", 5, "bee43", 7, 1},
        {"nothing typed", 1, "", 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        players.clear();
        addPlayer("ANNA");
        addPlayer("BEN", record);
        currentPlayer = players[0];
        setMenuItemKind(204, 0);
        if (c.pending == 5) {
            selectPlayer(1, 1);
        } else {
            currentPlayer = players[1];
            pendingScreen = 1;
        }
        openAtOnce(7);
        EXPECT_EQ(findMenuItem(503)->text, "BEN, PLEASE TYPE YOUR PASSWORD.");
        typeText(7, c.typed);
        pressKey(7, 13);
        EXPECT_EQ(currentPlayer, players[1]);
        EXPECT_EQ(activeMenu->requestedScreen, c.screen);
        EXPECT_EQ(entryError, c.error);
        if (c.error) {
            EXPECT_EQ(typedPassword, "");
            EXPECT_EQ(pendingScreen, c.pending);
            typeText(7, "x");
            EXPECT_EQ(entryError, 0);
        } else {
            EXPECT_EQ(pendingScreen, -2);
            EXPECT_EQ(pendingPlayerIndex, -1);
        }
        if (c.pending == 5 && !c.error) {
            EXPECT_EQ(findMenuItem(204)->kind, 1);
        }
    }
}

TEST_F(PlayerTest, EscOnThePasswordScreenGoesBackToTheList) {
    addPlayer("ANNA");
    addPlayer("BEN", makePasswordRecord("PW"));
    selectPlayer(1, 1);
    openAtOnce(7);
    pressKey(7, 27);
    EXPECT_EQ(activeMenu->requestedScreen, 4);
    EXPECT_EQ(currentPlayer, players[1]);
    EXPECT_EQ(prefs->lastPlayerIndex, 1);
    EXPECT_EQ(pendingScreen, 5);
    EXPECT_EQ(findMenuItem(31)->text, "ANNA");
    EXPECT_EQ(findMenuItem(32)->text, "BEN");
}

TEST_F(PlayerTest, TypedTextIsDrawnOnItsOwnScreens) {
    startFrontEnd("", true);
    addPlayer("ANNA");
    currentPlayer = players[0];
    struct Case {
        int32_t screen;
        std::string typed;
        std::string shown;
    };
    const Case cases[] = {{3, "ab c", "AB C_"}, {6, "pw1", "???_"}, {7, "secret", "??????_"}, {7, "", "_"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        openAtOnce(c.screen);
        activeMenu->fade = 0.5f;
        typeText(c.screen, c.typed);
        plat::test::clearDrawLog();
        drawTypedName();
        drawTypedPassword();
        const auto drawn = drawnGlyphs();
        EXPECT_FALSE(drawn.empty());
        EXPECT_EQ(drawn, expectedTypedText(c.shown, 0.4f));
    }
    openAtOnce(5);
    typedName = "AB";
    typedPassword = "AB";
    plat::test::clearDrawLog();
    drawTypedName();
    drawTypedPassword();
    EXPECT_TRUE(drawnGlyphs().empty());
}

TEST_F(PlayerTest, PlayerPageShowsEightPlayersAPage) {
    for (int i = 1; i <= 9; ++i) addPlayer("P" + std::to_string(i))->lastPlayed = "0" + std::to_string(i) + " MAY 2024";
    playerPageOffset = 0;
    fillPlayerPage();
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(findMenuItem(31 + row)->text, "P" + std::to_string(row + 1));
        EXPECT_EQ(findMenuItem(39 + row)->text, "0" + std::to_string(row + 1) + " MAY 2024");
        EXPECT_FLOAT_EQ(findMenuItem(31 + row)->w, menuFont->textWidth("P" + std::to_string(row + 1)));
    }
    EXPECT_EQ(findMenuItem(48)->kind, 1);
    EXPECT_EQ(findMenuItem(49)->kind, 0);

    playerPageOffset = 8;
    fillPlayerPage();
    EXPECT_EQ(findMenuItem(31)->text, "P9");
    EXPECT_EQ(findMenuItem(39)->text, "09 MAY 2024");
    for (int row = 1; row < 8; ++row) {
        EXPECT_EQ(findMenuItem(31 + row)->text, "");
        EXPECT_EQ(findMenuItem(39 + row)->text, "");
        EXPECT_EQ(findMenuItem(31 + row)->w, 0);
    }
    EXPECT_EQ(findMenuItem(48)->kind, 0);
    EXPECT_EQ(findMenuItem(49)->kind, 1);

    players.resize(8);
    playerPageOffset = 0;
    fillPlayerPage();
    EXPECT_EQ(findMenuItem(38)->text, "P8");
    EXPECT_EQ(findMenuItem(48)->kind, 0);

    players.clear();
    fillPlayerPage();
    EXPECT_EQ(findMenuItem(31)->text, "");
    EXPECT_EQ(findMenuItem(48)->kind, 0);
    EXPECT_EQ(findMenuItem(49)->kind, 0);
}

// The whole program: the real start-up and outer loop, typing at the keyboard.
class PlayerScreensProgramTest : public FrontEndTest {};

TEST_F(PlayerScreensProgramTest, FirstPlayerIsTypedAtTheKeyboard) {
    start();
    settle();
    ASSERT_EQ(screen(), 3);
    plat::test::injectText("bea t");
    frames(6);
    EXPECT_EQ(typedName, "BEA T");
    plat::test::injectKey(13);
    frames(1);
    settle();
    EXPECT_EQ(screen(), 1);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->name, "BEA T");
    EXPECT_EQ(soundCues("passwordok"), 1);
    EXPECT_EQ(frametest::readFile(dataPath("play.cfg")), recordBytes({"BEA T"}));
}

// A remembered player's older plain password is hashed during the start-up
// and asked for before the main menu.
TEST_F(PlayerScreensProgramTest, RememberedPlayerIsAskedForThePassword) {
    addStoredPlayer("ANN");
    addStoredPlayer("BOB", "HIVE9");
    storePrefs(2, 3, 1);
    start();
    const std::string onDisk = frametest::readFile(dataPath("play.cfg"));
    EXPECT_EQ(onDisk, recordBytes({"ANN"}) + recordBytes({"BOB", players[1]->password}));
    EXPECT_EQ(players[1]->password[0], '$');
    settle();
    ASSERT_EQ(screen(), 7);

    plat::test::injectText("hive8");
    frames(6);
    EXPECT_EQ(typedPassword, "HIVE8");
    plat::test::injectKey(13);
    frames(2);
    EXPECT_EQ(entryError, 1);
    EXPECT_EQ(typedPassword, "");
    EXPECT_EQ(soundCues("passwordinvalid"), 1);

    plat::test::injectText("hive9");
    frames(6);
    EXPECT_EQ(entryError, 0);
    plat::test::injectKey(13);
    frames(1);
    settle();
    EXPECT_EQ(screen(), 1);
    EXPECT_EQ(currentPlayer, players[1]);
    EXPECT_EQ(soundCues("passwordok"), 1);
}

namespace {

// The requested screens as the frames showed them, each change once.
class TypingProgramTest : public FrontEndTest {
protected:
    void watchScreens() {
        requested.clear();
        plat::test::onPresent([this](int) {
            if (activeMenu && (requested.empty() || requested.back() != activeMenu->requestedScreen))
                requested.push_back(activeMenu->requestedScreen);
        });
    }
    // The choose-a-player list, then BOB's row: his password is asked for.
    void askForBobsPassword() {
        addStoredPlayer("ANN");
        addStoredPlayer("BOB", "HIVE9");
        start();
        settle();
        clickItem(2);
        settle();
        clickItem(32);
        settle();
        ASSERT_EQ(screen(), 7);
    }
    // Screen 7 for BOB's password, or screen 3 at the first start, settled.
    void reachTypingScreen(int32_t typingScreen) {
        if (typingScreen == 7) {
            askForBobsPassword();
        } else {
            start();
            settle();
            ASSERT_EQ(screen(), 3);
        }
    }
    void restart() {
        plat::test::onPresent({});
        TearDown();
        SetUp();
    }
    std::vector<int32_t> requested;
};

}  // namespace

// A second Enter while the screen fades out is not taken: the password is
// not checked again and the name not offered again, one accept sound, and
// the screen asked for first is the one that opens.
TEST_F(TypingProgramTest, ASecondEnterDuringTheFadeOutIsIgnored) {
    for (int32_t typingScreen : {7, 3}) {
        for (int gap : {1, 3, 8}) {
            SCOPED_TRACE("screen " + std::to_string(typingScreen) + ", Enter again " + std::to_string(gap) +
                         " frames later");
            reachTypingScreen(typingScreen);
            plat::test::injectText(typingScreen == 7 ? "hive9" : "bea");
            frames(6);
            plat::test::clearSoundLog();
            watchScreens();
            plat::test::injectKey(13);
            frames(1);
            EXPECT_EQ(typingScreen == 7 ? typedPassword : typedName, "") << "emptied once Enter used it";
            frames(gap - 1);
            plat::test::injectKey(13);
            settle();
            const int32_t target = typingScreen == 7 ? 5 : 1;
            EXPECT_EQ(screen(), target);
            EXPECT_EQ(requested, (std::vector<int32_t>{target}));
            EXPECT_EQ(soundCues("passwordok"), 1);
            EXPECT_EQ(soundCues("passwordinvalid"), 0);
            EXPECT_EQ(entryError, 0);
            EXPECT_EQ(players.size(), typingScreen == 7 ? 2u : 1u);
            restart();
        }
    }
}

// What is typed during a fade-out is thrown away, not kept for the next screen.
TEST_F(TypingProgramTest, TypingDuringTheFadeOutIsThrownAway) {
    askForBobsPassword();
    plat::test::injectText("hive9");
    frames(6);
    plat::test::injectKey(13);
    frames(1);
    ASSERT_EQ(activeMenu->requestedScreen, 5);
    plat::test::injectText("xyz");
    plat::test::injectKey(13);
    frames(2);
    ASSERT_EQ(screen(), 7) << "still fading out";
    EXPECT_EQ(plat::keyHit(13), 0);
    EXPECT_EQ(plat::getChar(), 0);
}

// A name or password and Enter in one frame, or Enter one or two frames
// later: every letter typed before Enter is in what Enter takes.
TEST_F(TypingProgramTest, EnterTakesEveryLetterTypedBeforeIt) {
    for (int32_t typingScreen : {3, 7}) {
        for (int gap : {0, 1, 2}) {
            SCOPED_TRACE("screen " + std::to_string(typingScreen) + ", Enter " + std::to_string(gap) +
                         " frames after the text");
            reachTypingScreen(typingScreen);
            plat::test::injectText(typingScreen == 7 ? "hive9" : "alice");
            frames(gap);
            plat::test::injectKey(13);
            frames(8);
            settle();
            if (typingScreen == 7) {
                EXPECT_EQ(screen(), 5);
                EXPECT_EQ(soundCues("passwordinvalid"), 0);
            } else {
                ASSERT_EQ(players.size(), 1u);
                EXPECT_EQ(players[0]->name, "ALICE");
                EXPECT_EQ(screen(), 1);
            }
            restart();
        }
    }
}
