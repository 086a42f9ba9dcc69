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
void typingFrames(MenuScreen screen, int frames) {
    // Events are pumped before the update so that input injected by a test is already there when
    // the screen looks for it. The number of passes matters, because an update takes at most one
    // typed character.
    for (int i = 0; i < frames; ++i) {
        plat::pumpEvents();
        switch (screen) {
            case MenuScreen::createPlayer: updateCreatePlayer(); break;
            case MenuScreen::setPassword: updateSetPassword(); break;
            // Any other screen value also runs the password check's update, so callers pass only
            // the three typing screens.
            default: updateEnterPassword(); break;
        }
    }
}

// Both password screens edit the same global text; the reference shows its present state and not a
// copy.
std::string& typedText(MenuScreen screen) { return screen == MenuScreen::createPlayer ? typedName : typedPassword; }

// Keys left over from an earlier case are dropped first. Opening the screen also empties its typed
// text, which the table tests rely on when they reuse a screen from one case to the next.
void openAtOnce(MenuScreen screen) {
    plat::flushKeys();
    openMenuScreen(screen, 1);
}

// Runs just one frame. If more text is still waiting than that frame can take, Enter acts in a
// later frame, so tests normally let the text go in first.
void pressKey(MenuScreen screen, int key) {
    plat::test::injectKey(key);
    typingFrames(screen, 1);
}

// Types text on a screen, one frame per character.
void typeText(MenuScreen screen, const std::string& text) {
    plat::test::injectText(text);
    // The size counts bytes, so a two-byte UTF-8 character gets two frames. That is never too few,
    // only sometimes one more than needed.
    typingFrames(screen, static_cast<int>(text.size()));
}

// One logged draw call reduced to its placement, scale, alpha and colour. The comparison is exact
// even for the floats, so expected text has to be drawn with the very same arithmetic as the
// screen's.
struct DrawnGlyph {
    float x, y, sx, sy, alpha;
    int r, g, b;
    bool operator==(const DrawnGlyph&) const = default;
};

// Reading empties the log, so each call returns only what was drawn since the last one, in drawing
// order.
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
    // The expected glyphs are produced by really drawing them through the same log. Whatever the
    // screen drew must therefore be collected before this is called, or it is lost here.
    plat::test::clearDrawLog();
    plat::setBlend(3);
    // Colour, alpha and scale are set before the text because they are logged with each glyph
    // drawn.
    plat::setColor(255, 255, 0);
    plat::setAlpha(alpha);
    plat::setScale(toScreenX(0.5f), toScreenY(0.5f));
    // The casts cut the position to whole pixels; with exact comparison a fraction of a pixel
    // would already count as a difference.
    menuFont->drawText(text, static_cast<int32_t>(toScreenX(400)), static_cast<int32_t>(toScreenY(300)), 1);
    return drawnGlyphs();
}

}  // namespace

TEST_F(PlayerTest, TypedCharactersAreFilteredAndLimited) {
    struct Case {
        MenuScreen screen;
        std::string typed;
        std::string expected;
    };
    // Letters become capitals, digits stay, and punctuation, tabs and accented letters are
    // dropped. A blank is kept in a name but not in a password. Names stop at 10 characters, so 12
    // typed letters lose the last two; passwords stop at 16, so 20 typed characters lose the last
    // four.
    const Case cases[] = {
        {MenuScreen::createPlayer, "anna", "ANNA"},
        {MenuScreen::createPlayer, "a.b-c!?", "ABC"},
        {MenuScreen::createPlayer, "ab cd", "AB CD"},
        {MenuScreen::enterPassword, "ab cd", "ABCD"},
        {MenuScreen::setPassword, "x\xC3\xA9y\tz", "XYZ"},
        {MenuScreen::createPlayer, "12 90", "12 90"},
        {MenuScreen::createPlayer, "abcdefghijkl", "ABCDEFGHIJ"},
        {MenuScreen::setPassword, "abcdefghij0123456789", "ABCDEFGHIJ012345"},
        {MenuScreen::enterPassword, "abcdefghij0123456789", "ABCDEFGHIJ012345"},
    };
    addPlayer("ANNA");
    // The password screens address the current player by name in their prompts, so one has to be
    // set before they open.
    currentPlayer = players[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << ": " << c.typed);
        openAtOnce(c.screen);
        typeText(c.screen, c.typed);
        EXPECT_EQ(typedText(c.screen), c.expected);
    }
}

TEST_F(PlayerTest, TypedCharactersEnterOnePerFrame) {
    openAtOnce(MenuScreen::createPlayer);
    plat::test::injectText("abc");
    // Three characters but four frames: the last one shows that a frame with nothing waiting
    // leaves the text alone.
    for (const char* expected : {"A", "AB", "ABC", "ABC"}) {
        typingFrames(MenuScreen::createPlayer, 1);
        EXPECT_EQ(typedName, expected);
    }
}

TEST_F(PlayerTest, BackspaceRemovesOneCharacterAndWhatIsWaiting) {
    openAtOnce(MenuScreen::createPlayer);
    typeText(MenuScreen::createPlayer, "abc");
    // Only queued here; the pump inside pressKey delivers these letters together with the
    // Backspace, in one frame.
    plat::test::injectText("de");
    pressKey(MenuScreen::createPlayer, 8);   // 'D' is taken first, then removed; 'E' is thrown away
    EXPECT_EQ(typedName, "ABC");
    // Two further frames would bring the 'E' in if it were still waiting.
    typingFrames(MenuScreen::createPlayer, 2);
    EXPECT_EQ(typedName, "ABC");
    // The third press empties the text and the fourth finds it empty, which must do no harm.
    for (const char* expected : {"AB", "A", "", ""}) {
        pressKey(MenuScreen::createPlayer, 8);
        EXPECT_EQ(typedName, expected);
    }
}

TEST_F(PlayerTest, EnterOnTheCreationScreenMakesThePlayer) {
    openAtOnce(MenuScreen::createPlayer);
    // Both levels differ from the 2 and 3 expected at the end, so those checks pass only if making
    // the player changed them.
    prefs->musicVolume = 0;
    prefs->soundVolume = 1;
    pressKey(MenuScreen::createPlayer, 13);   // nothing typed: nothing happens
    EXPECT_TRUE(players.empty());
    EXPECT_FALSE(isFile(playersFile()));
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::createPlayer);

    typeText(MenuScreen::createPlayer, "anna");
    pressKey(MenuScreen::createPlayer, 13);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(currentPlayer->name, "ANNA");
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::mainMenu);
    // The machine-wide levels take the new player's.
    EXPECT_EQ(prefs->musicVolume, 2);
    EXPECT_EQ(prefs->soundVolume, 3);
    // The file is compared whole: making a player saves at once, and the refused empty Enter left
    // nothing behind in it.
    EXPECT_EQ(readBytes(playersFile()), recordBytes({"ANNA"}));
}

// A rejected name leaves the machine-wide volume levels as they were.
TEST_F(PlayerTest, NameInUseShowsTheErrorAndKeepsTheVolumes) {
    auto anna = addPlayer("ANNA");
    // ANNA's levels differ from the machine-wide ones set below, so taking them over by mistake
    // would show.
    anna->musicVolume = 0;
    anna->soundVolume = 0;
    currentPlayer = anna;
    openAtOnce(MenuScreen::createPlayer);
    prefs->musicVolume = 3;
    prefs->soundVolume = 1;
    typeText(MenuScreen::createPlayer, "anna");
    pressKey(MenuScreen::createPlayer, 13);
    EXPECT_EQ(players.size(), 1u);
    EXPECT_EQ(entryError, 1);
    EXPECT_EQ(typedName, "");
    EXPECT_EQ(prefs->musicVolume, 3);
    EXPECT_EQ(prefs->soundVolume, 1);
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::createPlayer);
    // The error stays up only until the next character is typed.
    typeText(MenuScreen::createPlayer, "b");
    EXPECT_EQ(entryError, 0);
}

// Blanks around a name do not make it another name: trimmed, it is checked
// as empty or in use, and it is made without them.
TEST_F(PlayerTest, BlanksAroundANameAreTrimmed) {
    // Only blanks at the ends count as padding: " A  DA" becomes "A  DA" with both inner blanks.
    // The stored name is compared trimmed too, so a stored " ADA" blocks "ADA".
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
        // Set again for each case, since the list was cleared and the previous case's player is no
        // longer in it.
        currentPlayer = players[0];
        openAtOnce(MenuScreen::createPlayer);
        typeText(MenuScreen::createPlayer, c.typed);
        // While typing, the blanks stay in the text; they are trimmed only when Enter takes the
        // name.
        ASSERT_EQ(typedName, c.typed);
        pressKey(MenuScreen::createPlayer, 13);
        // Made a std::string so that the comparisons below look at the characters and not at
        // pointers.
        const std::string outcome = c.outcome;
        if (outcome == "in use") {
            EXPECT_EQ(players.size(), 1u);
            EXPECT_EQ(entryError, 1);
            EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::createPlayer);
        } else if (outcome == "empty") {
            EXPECT_EQ(players.size(), 1u);
            EXPECT_EQ(entryError, 0) << "refused as an empty name is, without the error";
            EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::createPlayer);
        } else {
            ASSERT_EQ(players.size(), 2u);
            EXPECT_EQ(players[1]->name, outcome);
            EXPECT_EQ(currentPlayer, players[1]);
            EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::mainMenu);
        }
    }
}

// Characters typed before Enter all go into the text, one a frame, before
// Enter acts; a full text does not wait, and what came after Enter is not waited for.
TEST_F(PlayerTest, EnterWaitsForWhatWasTypedBeforeIt) {
    // Enter acts in the same frame as the last letter it waits for: "alice" is made in frame 5,
    // not 6. With "abcdefghijkl" the text is full in frame 10, so the two letters left over cost
    // no frames. For "bo", Enter, "b" the player is BO after 2 frames, without the later letter.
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
        openAtOnce(MenuScreen::createPlayer);
        plat::test::injectText(c.before);
        // The order of these three calls is the order of typing, which is what decides the letters
        // that belong to the name.
        plat::test::injectKey(13);
        plat::test::injectText(c.after);
        int frames = 0;
        // The limit of 20 frames ends the loop if no player is ever made; the size assertion then
        // reports it.
        while (players.empty() && frames < 20) {
            typingFrames(MenuScreen::createPlayer, 1);
            ++frames;
        }
        ASSERT_EQ(players.size(), 1u);
        EXPECT_EQ(players[0]->name, c.made);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(PlayerTest, EscOnTheCreationScreenNeedsAPlayer) {
    openAtOnce(MenuScreen::createPlayer);
    // With no player there is nobody to go back to: the cancel item has kind 0 and Esc leaves the
    // request unchanged.
    EXPECT_EQ(findMenuItem(MenuItemId::createCancel)->kind, 0);
    pressKey(MenuScreen::createPlayer, 27);
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::createPlayer);

    addPlayer("ANNA");
    openAtOnce(MenuScreen::createPlayer);
    // With one player present the reopened screen gives the cancel item kind 1, and Esc leads to
    // the list.
    EXPECT_EQ(findMenuItem(MenuItemId::createCancel)->kind, 1);
    pressKey(MenuScreen::createPlayer, 27);
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::choosePlayer);
}

TEST_F(PlayerTest, SettingAPassword) {
    addPlayer("ANNA");
    currentPlayer = players[0];
    openAtOnce(MenuScreen::setPassword);
    EXPECT_EQ(findMenuItem(MenuItemId::newPasswordPrompt)->text, "ANNA, PLEASE TYPE YOUR NEW PASSWORD.");
    pressKey(MenuScreen::setPassword, 13);   // an empty password is not set
    EXPECT_EQ(currentPlayer->password, "");
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::setPassword);

    typeText(MenuScreen::setPassword, "bee42");
    pressKey(MenuScreen::setPassword, 13);
    EXPECT_EQ(currentPlayer->password[0], '$');
    // The stored record is not the typed text, so it is tested by matching. The capitals are
    // needed because typing turned "bee42" into "BEE42".
    EXPECT_EQ(passwordMatches(currentPlayer, "BEE42"), 1);
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::profile);
    EXPECT_EQ(readBytes(playersFile()), recordBytes({"ANNA", currentPlayer->password}));

    // Copied before the second visit, so that Esc can be shown to leave the very same record and
    // not merely one that still matches.
    const std::string record = currentPlayer->password;
    openAtOnce(MenuScreen::setPassword);
    typeText(MenuScreen::setPassword, "other");
    pressKey(MenuScreen::setPassword, 27);
    EXPECT_EQ(currentPlayer->password, record);
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::profile);
}

TEST_F(PlayerTest, EnteringThePassword) {
    const std::string record = makePasswordRecord("BEE42");
    struct Case {
        const char* label;
        MenuScreen pending;   // the profile after a choice from the list, the main menu at start-up
        std::string typed;
        MenuScreen screen;    // requested afterwards
        int error;
    };
    const Case cases[] = {
        {"chosen from the list", MenuScreen::profile, "bee42", MenuScreen::profile, 0},
        {"remembered at start-up", MenuScreen::mainMenu, "bee42", MenuScreen::mainMenu, 0},
        {"wrong password", MenuScreen::profile, "bee43", MenuScreen::enterPassword, 1},
        {"nothing typed", MenuScreen::mainMenu, "", MenuScreen::enterPassword, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        players.clear();
        addPlayer("ANNA");
        addPlayer("BEN", record);
        currentPlayer = players[0];
        // Starts at 0 so that the 1 checked at the end can only come from the accepted password.
        setMenuItemKind(MenuItemId::profileCancel, 0);
        // The two ways to this screen differ in where a right password leads. Choosing from the
        // list goes through selectPlayer, which sets the pending screen to the profile; for the
        // start-up the same globals are set by hand.
        if (c.pending == MenuScreen::profile) {
            selectPlayer(1, 1);
        } else {
            currentPlayer = players[1];
            pendingScreen = MenuScreen::mainMenu;
        }
        openAtOnce(MenuScreen::enterPassword);
        EXPECT_EQ(findMenuItem(MenuItemId::passwordPrompt)->text, "BEN, PLEASE TYPE YOUR PASSWORD.");
        typeText(MenuScreen::enterPassword, c.typed);
        // Unlike on the screen for a new password, Enter on an empty text is not ignored here: it
        // counts as a wrong password and shows the error.
        pressKey(MenuScreen::enterPassword, 13);
        // BEN is current before his password is checked, and a wrong one does not bring ANNA back.
        EXPECT_EQ(currentPlayer, players[1]);
        EXPECT_EQ(activeMenu->requestedScreen, c.screen);
        EXPECT_EQ(entryError, c.error);
        if (c.error) {
            EXPECT_EQ(typedPassword, "");
            // The pending screen survives a wrong attempt, so a right password afterwards still
            // knows where to go.
            EXPECT_EQ(pendingScreen, c.pending);
            typeText(MenuScreen::enterPassword, "x");
            EXPECT_EQ(entryError, 0);
        } else {
            // Acceptance uses up the pending choice; both globals return to their "nothing
            // pending" values.
            EXPECT_EQ(pendingScreen, MenuScreen::nonePending);
            EXPECT_EQ(pendingPlayerIndex, -1);
        }
        if (c.pending == MenuScreen::profile && !c.error) {
            EXPECT_EQ(findMenuItem(MenuItemId::profileCancel)->kind, 1);
        }
    }
}

TEST_F(PlayerTest, EscOnThePasswordScreenGoesBackToTheList) {
    addPlayer("ANNA");
    addPlayer("BEN", makePasswordRecord("PW"));
    selectPlayer(1, 1);
    openAtOnce(MenuScreen::enterPassword);
    pressKey(MenuScreen::enterPassword, 27);
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::choosePlayer);
    // Esc does not undo the choice: BEN stays current and remembered, and his profile stays
    // pending, while the list is shown again.
    EXPECT_EQ(currentPlayer, players[1]);
    EXPECT_EQ(prefs->lastPlayerIndex, 1);
    EXPECT_EQ(pendingScreen, MenuScreen::profile);
    // The rows hold the names although this test does not fill the page itself.
    EXPECT_EQ(findMenuItem(playerNameRowIds.at(0))->text, "ANNA");
    EXPECT_EQ(findMenuItem(playerNameRowIds.at(1))->text, "BEN");
}

TEST_F(PlayerTest, TypedTextIsDrawnOnItsOwnScreens) {
    startFrontEnd("", true);
    addPlayer("ANNA");
    currentPlayer = players[0];
    struct Case {
        MenuScreen screen;
        std::string typed;
        std::string shown;
    };
    const Case cases[] = {{MenuScreen::createPlayer, "ab c", "AB C_"},
                          {MenuScreen::setPassword, "pw1", "???_"},
                          {MenuScreen::enterPassword, "secret", "??????_"},
                          {MenuScreen::enterPassword, "", "_"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        openAtOnce(c.screen);
        // Half faded in, the text is expected at alpha 0.4, so its alpha is not simply the fade
        // value.
        activeMenu->fade = 0.5f;
        typeText(c.screen, c.typed);
        plat::test::clearDrawLog();
        // Both functions are called whatever the screen. The one whose screen is not open must
        // draw nothing, or its glyphs would spoil the comparison.
        drawTypedName();
        drawTypedPassword();
        // Collected here, before expectedTypedText clears the log for its own drawing.
        const auto drawn = drawnGlyphs();
        EXPECT_FALSE(drawn.empty());
        EXPECT_EQ(drawn, expectedTypedText(c.shown, 0.4f));
    }
    openAtOnce(MenuScreen::profile);
    // Both texts are filled, so an empty log below is due to the screen and not to a lack of text.
    typedName = "AB";
    typedPassword = "AB";
    plat::test::clearDrawLog();
    drawTypedName();
    drawTypedPassword();
    EXPECT_TRUE(drawnGlyphs().empty());
}

TEST_F(PlayerTest, PlayerPageShowsEightPlayersAPage) {
    for (int i = 1; i <= 9; ++i) addPlayer("P" + std::to_string(i))->lastPlayed = "0" + std::to_string(i) + " MAY 2024";
    // The offset is the index of the first player shown, not a page number: 8 is the second page
    // and begins with P9.
    playerPageOffset = 0;
    fillPlayerPage();
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(findMenuItem(playerNameRowIds.at(row))->text, "P" + std::to_string(row + 1));
        EXPECT_EQ(findMenuItem(lastPlayedRowIds.at(row))->text, "0" + std::to_string(row + 1) + " MAY 2024");
        // A row is as wide as its text, which makes an empty row 0 wide.
        EXPECT_FLOAT_EQ(findMenuItem(playerNameRowIds.at(row))->w, menuFont->textWidth("P" + std::to_string(row + 1)));
    }
    EXPECT_EQ(findMenuItem(MenuItemId::nextPage)->kind, 1);
    EXPECT_EQ(findMenuItem(MenuItemId::previousPage)->kind, 0);

    playerPageOffset = 8;
    fillPlayerPage();
    EXPECT_EQ(findMenuItem(playerNameRowIds.at(0))->text, "P9");
    EXPECT_EQ(findMenuItem(lastPlayedRowIds.at(0))->text, "09 MAY 2024");
    // The rows after P9 must be emptied actively, or P2 to P8 would still stand there from the
    // first page.
    for (int row = 1; row < 8; ++row) {
        EXPECT_EQ(findMenuItem(playerNameRowIds.at(row))->text, "");
        EXPECT_EQ(findMenuItem(lastPlayedRowIds.at(row))->text, "");
        EXPECT_EQ(findMenuItem(playerNameRowIds.at(row))->w, 0);
    }
    EXPECT_EQ(findMenuItem(MenuItemId::nextPage)->kind, 0);
    EXPECT_EQ(findMenuItem(MenuItemId::previousPage)->kind, 1);

    // Exactly eight players fill the page but leave nothing for another, so there is no next page.
    players.resize(8);
    playerPageOffset = 0;
    fillPlayerPage();
    EXPECT_EQ(findMenuItem(playerNameRowIds.at(7))->text, "P8");
    EXPECT_EQ(findMenuItem(MenuItemId::nextPage)->kind, 0);

    players.clear();
    fillPlayerPage();
    EXPECT_EQ(findMenuItem(playerNameRowIds.at(0))->text, "");
    EXPECT_EQ(findMenuItem(MenuItemId::nextPage)->kind, 0);
    EXPECT_EQ(findMenuItem(MenuItemId::previousPage)->kind, 0);
}

// The whole program: the real start-up and outer loop, typing at the keyboard.
class PlayerScreensProgramTest : public FrontEndTest {};

TEST_F(PlayerScreensProgramTest, FirstPlayerIsTypedAtTheKeyboard) {
    start();
    settle();
    ASSERT_EQ(screen(), MenuScreen::createPlayer);
    plat::test::injectText("bea t");
    // Five characters need five frames; the sixth is to spare.
    frames(6);
    EXPECT_EQ(typedName, "BEA T");
    plat::test::injectKey(13);
    frames(1);
    settle();
    EXPECT_EQ(screen(), MenuScreen::mainMenu);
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
    // Read straight after start(), before anything is typed, so the hashed password must have been
    // written by the start-up itself.
    const std::string onDisk = frametest::readFile(dataPath("play.cfg"));
    // The expected bytes use the record held in memory, so this checks that file and memory agree;
    // the '$' checked next shows that it is no longer the plain password.
    EXPECT_EQ(onDisk, recordBytes({"ANN"}) + recordBytes({"BOB", players[1]->password}));
    EXPECT_EQ(players[1]->password[0], '$');
    settle();
    ASSERT_EQ(screen(), MenuScreen::enterPassword);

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
    // The error from the first attempt went away with the new letters, before Enter was pressed
    // again.
    EXPECT_EQ(entryError, 0);
    plat::test::injectKey(13);
    frames(1);
    settle();
    EXPECT_EQ(screen(), MenuScreen::mainMenu);
    EXPECT_EQ(currentPlayer, players[1]);
    // The log has not been cleared since the start, so this one sound also shows that the wrong
    // attempt played none.
    EXPECT_EQ(soundCues("passwordok"), 1);
}

namespace {

// The requested screens as the frames showed them, each change once.
class TypingProgramTest : public FrontEndTest {
protected:
    void watchScreens() {
        requested.clear();
        // The hook keeps a pointer to this fixture and runs at every presented frame, so it has to
        // be removed before the fixture is torn down; restart() does that.
        plat::test::onPresent([this](int) {
            // Only a change is entered, so a screen requested for many frames appears once, but
            // would appear again if another one came between.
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
        clickItem(MenuItemId::switchPlayer);
        settle();
        clickItem(playerNameRowIds.at(1));
        settle();
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with the failure recorded.
        ASSERT_EQ(screen(), MenuScreen::enterPassword);
    }
    // Screen 7 for BOB's password, or screen 3 at the first start, settled.
    void reachTypingScreen(MenuScreen typingScreen) {
        if (typingScreen == MenuScreen::enterPassword) {
            askForBobsPassword();
        } else {
            start();
            settle();
            ASSERT_EQ(screen(), MenuScreen::createPlayer);
        }
    }
    // Gives the next round of a loop a fresh program and an empty player store. It ends with
    // SetUp, so the framework's own TearDown after the test still has something to take down.
    void restart() {
        plat::test::onPresent({});
        TearDown();
        SetUp();
    }
    std::vector<MenuScreen> requested;
};

}  // namespace

// A second Enter while the screen fades out is not taken: the password is
// not checked again and the name not offered again, one accept sound, and
// the screen asked for first is the one that opens.
TEST_F(TypingProgramTest, ASecondEnterDuringTheFadeOutIsIgnored) {
    for (MenuScreen typingScreen : {MenuScreen::enterPassword, MenuScreen::createPlayer}) {
        for (int gap : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << "screen " << typingScreen << ", Enter again " << gap << " frames later");
            reachTypingScreen(typingScreen);
            plat::test::injectText(typingScreen == MenuScreen::enterPassword ? "hive9" : "bea");
            frames(6);
            // Cleared after the typing, so the counts below cover the two Enters alone.
            plat::test::clearSoundLog();
            // Watching begins before Enter, yet only the target is expected: the first frame
            // presented must already carry the new request.
            watchScreens();
            plat::test::injectKey(13);
            frames(1);
            EXPECT_EQ(typingScreen == MenuScreen::enterPassword ? typedPassword : typedName, "")
                << "emptied once Enter used it";
            // One frame has already run since the first Enter, so a gap of 1 adds none and the
            // second Enter falls in the very next frame.
            frames(gap - 1);
            plat::test::injectKey(13);
            settle();
            const MenuScreen target =
                typingScreen == MenuScreen::enterPassword ? MenuScreen::profile : MenuScreen::mainMenu;
            EXPECT_EQ(screen(), target);
            EXPECT_EQ(requested, (std::vector<MenuScreen>{target}));
            EXPECT_EQ(soundCues("passwordok"), 1);
            // The text is empty by now, so a second check of it would count as a wrong password,
            // with this sound and the error.
            EXPECT_EQ(soundCues("passwordinvalid"), 0);
            EXPECT_EQ(entryError, 0);
            // ANN and BOB, or only the new player: the second Enter has made nobody.
            EXPECT_EQ(players.size(), typingScreen == MenuScreen::enterPassword ? 2u : 1u);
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
    ASSERT_EQ(activeMenu->requestedScreen, MenuScreen::profile);
    plat::test::injectText("xyz");
    plat::test::injectKey(13);
    frames(2);
    ASSERT_EQ(screen(), MenuScreen::enterPassword) << "still fading out";
    // Both the key and the characters are gone while the old screen is still up, so the fade-out
    // itself discards them and nothing is left for the profile screen.
    EXPECT_EQ(plat::keyHit(13), 0);
    EXPECT_EQ(plat::getChar(), 0);
}

// A name or password and Enter in one frame, or Enter one or two frames
// later: every letter typed before Enter is in what Enter takes.
TEST_F(TypingProgramTest, EnterTakesEveryLetterTypedBeforeIt) {
    for (MenuScreen typingScreen : {MenuScreen::createPlayer, MenuScreen::enterPassword}) {
        // With a gap of 0 text and Enter arrive in one batch; with 1 or 2 some letters are already
        // in and the rest still wait when Enter comes.
        for (int gap : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message()
                         << "screen " << typingScreen << ", Enter " << gap << " frames after the text");
            reachTypingScreen(typingScreen);
            plat::test::injectText(typingScreen == MenuScreen::enterPassword ? "hive9" : "alice");
            frames(gap);
            plat::test::injectKey(13);
            // Five letters take five frames, so after these eight Enter has acted even when it
            // came in the same batch.
            frames(8);
            settle();
            if (typingScreen == MenuScreen::enterPassword) {
                EXPECT_EQ(screen(), MenuScreen::profile);
                // Had Enter checked a password that was still incomplete, this sound would have
                // played.
                EXPECT_EQ(soundCues("passwordinvalid"), 0);
            } else {
                ASSERT_EQ(players.size(), 1u);
                EXPECT_EQ(players[0]->name, "ALICE");
                EXPECT_EQ(screen(), MenuScreen::mainMenu);
            }
            restart();
        }
    }
}
