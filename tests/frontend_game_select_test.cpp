// The game-mode panels of screen 10 and the saved-game screen, on the real
// front end.
#include <gtest/gtest.h>

#include "frame/display.h"
#include "frontend/game_select.h"
#include "frontend/menu_engine.h"
#include "frontend/players.h"
#include "platform/platform.h"
#include "tests/support/frame_support.h"
#include "tests/support/front_end_fixture.h"

namespace {

// Runs the front end up to the game-mode screen and then works its three panels with the pointer,
// checking hover, fading, sounds and the game that a choice requests. SetUp() stores one player,
// starts and clicks through, so every test begins on that screen with ANN as the current player.
// The helpers turn a panel's menu coordinates into window pixels, because the pointer functions
// take pixels. Panel order differs from mode numbers: panel 2 chooses mode 1, and panel 1,
// CLASSIC, chooses mode 2.
class GameSelectTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        addStoredPlayer("ANN");
        start();
        settle();
        clickItem(MenuItemId::startGame);   // START GAME
        settle();
        ASSERT_EQ(screen(), MenuScreen::gameMode);
    }

    GameSelect& panel(size_t index) { return *activeMenu->gameSelects[index]; }
    // The centre of a panel in window pixels.
    void centreOf(size_t index, int& x, int& y) {
        const GameSelect& p = panel(index);
        x = static_cast<int>(toScreenX(static_cast<float>(p.x) + p.w / 2.0f));
        y = static_cast<int>(toScreenY(static_cast<float>(p.y) + p.h / 2.0f));
    }
    void clickPanel(size_t index) {
        int x = 0, y = 0;
        centreOf(index, x, y);
        clickAt(x, y);
    }
    // Takes the one-based numbers that the player record uses and shifts them for the zero-based
    // table, so (2, 2) reads statistics[1][1].
    int64_t gamesPlayed(int difficulty, int mode) {
        return currentPlayer->statistics[difficulty - 1][mode - 1]->gamesPlayed;
    }
};

// Window pixels of the CLASSIC panel (150, 125, 490 x 105) at 800 x 600: the
// edges themselves are outside.
TEST_F(GameSelectTest, ThePointerMustBeStrictlyInside) {
    // The panel spans x from 150 to 150 + 490 = 640 and y from 125 to 125 + 105 = 230. Each pair
    // tests an edge and the pixel just inside it.
    const struct {
        int x, y;
        bool over;
    } cases[] = {
        {150, 180, false}, {151, 180, true}, {640, 180, false}, {639, 180, true},
        {400, 125, false}, {400, 126, true}, {400, 230, false}, {400, 229, true},
    };
    for (const auto& c : cases) {
        moveTo(c.x, c.y);
        EXPECT_EQ(panel(1).hovered, c.over ? 1 : 0) << c.x << ", " << c.y;
        // The target is where the fade is heading, full for a hovered panel and half for the
        // others; alpha itself follows over several frames.
        EXPECT_EQ(panel(1).targetAlpha, c.over ? 1.0f : 0.5f);
    }
}

TEST_F(GameSelectTest, RolloverOncePerPanelEntered) {
    int x = 0, y = 0;
    plat::test::clearSoundLog();
    centreOf(1, x, y);
    moveTo(x, y);
    moveTo(x + 20, y + 5);   // still on CLASSIC
    EXPECT_EQ(soundCues("menurollover"), 1);
    centreOf(0, x, y);
    moveTo(x, y);
    EXPECT_EQ(soundCues("menurollover"), 2);
    // This point lies outside the panels, so the next move counts as entering again.
    moveTo(10, 10);
    moveTo(x, y);
    EXPECT_EQ(soundCues("menurollover"), 3) << "coming back plays it again";
}

TEST_F(GameSelectTest, PanelsFadeFromTheirRestingAlphaOnEveryVisit) {
    // The second visit shows that the alphas reached on the first one, up to 1.0, are put back to
    // 0.1.
    for (int visit = 0; visit < 2; ++visit) {
        goTo(MenuScreen::mainMenu);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(panel(i).alpha, 0.1f);
        int x = 0, y = 0;
        centreOf(2, x, y);
        // The pointer waits where panel 2 will appear, so that panel is hovered from its first
        // frame.
        moveTo(x, y);
        openMenuScreen(MenuScreen::gameMode, 0);
        ASSERT_TRUE(framesUntil([] { return activeMenu->currentScreen == MenuScreen::gameMode; }));
        frames(1);
        // One frame adds 0.05 to the resting 0.1, for hovered and other panels alike.
        EXPECT_FLOAT_EQ(panel(2).alpha, 0.15f);
        EXPECT_FLOAT_EQ(panel(0).alpha, 0.15f);
        // At that rate 0.1 needs 18 steps to reach 1.0 and 8 to reach 0.5, so after 20 more frames
        // each panel has stopped at its target.
        frames(20);
        EXPECT_FLOAT_EQ(panel(2).alpha, 1.0f);
        EXPECT_FLOAT_EQ(panel(0).alpha, 0.5f);
        EXPECT_FLOAT_EQ(panel(1).alpha, 0.5f);
    }
}

// A choice counts one game; a second click during the fade-out does nothing.
TEST_F(GameSelectTest, AChoiceRequestsOneGame) {
    clickPanel(2);
    EXPECT_EQ(currentPlayer->gameMode, 1);
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::gameRequested);
    EXPECT_EQ(gamesPlayed(1, 1), 1);
    // No settle() comes between the clicks, so this one falls in the fade-out and must change
    // neither the mode nor the counts.
    clickPanel(1);
    EXPECT_EQ(currentPlayer->gameMode, 1);
    EXPECT_EQ(gamesPlayed(1, 1), 1);
    EXPECT_EQ(gamesPlayed(1, 2), 0);
}

TEST_F(GameSelectTest, DifficultyItemsMarkTheChoice) {
    const struct {
        // NORMAL comes last so that every click really changes the difficulty, which starts at 1.
        MenuItemId id;
        int difficulty;
    } cases[] = {{MenuItemId::chooseInsane, 3}, {MenuItemId::chooseHard, 2}, {MenuItemId::chooseNormal, 1}};
    for (const auto& c : cases) {
        clickItem(c.id);
        EXPECT_EQ(currentPlayer->difficulty, c.difficulty);
        for (MenuItemId id : {MenuItemId::chooseNormal, MenuItemId::chooseHard, MenuItemId::chooseInsane}) {
            EXPECT_EQ(findMenuItem(id)->kind, id == c.id ? 3 : 1) << id;
        }
    }
    clickItem(MenuItemId::modeCancel);
    settle();
    EXPECT_EQ(screen(), MenuScreen::mainMenu);
}

// A saved game of the chosen slot opens screen 11 (M4): YES cannot be taken,
// NO replaces the saved game with a new one, CANCEL goes back.
TEST_F(GameSelectTest, ASavedGameOpensTheSavedGameScreen) {
    // Zero-based slot [1][1] belongs to difficulty 2 and mode 2, which are HARD and CLASSIC, the
    // pair chosen below. The file name is the slot's name with .bin added.
    currentPlayer->savedGameNames[1][1] = "0A1B2C3D";
    frametest::writeFile(dataPath("0A1B2C3D.bin"), "saved");
    ASSERT_TRUE(frametest::fileExists(dataPath("0A1B2C3D.bin")));
    clickItem(MenuItemId::chooseHard);   // HARD: the saved games are scanned again
    clickPanel(1);
    settle();
    ASSERT_EQ(screen(), MenuScreen::savedGame);
    EXPECT_EQ(findMenuItem(MenuItemId::resumeSavedGame)->kind, 0);
    EXPECT_EQ(gamesPlayed(2, 2), 0) << "no game was counted";
    clickItem(MenuItemId::savedGameCancel);
    settle();
    EXPECT_EQ(screen(), MenuScreen::gameMode);
    // The same choice must open the saved-game screen again, which shows that CANCEL left the
    // saved game in place.
    clickPanel(1);
    settle();
    ASSERT_EQ(screen(), MenuScreen::savedGame);
    clickItem(MenuItemId::startNewGame);
    EXPECT_FALSE(frametest::fileExists(dataPath("0A1B2C3D.bin")));
    EXPECT_EQ(activeMenu->requestedScreen, MenuScreen::gameRequested);
    EXPECT_EQ(gamesPlayed(2, 2), 1);
}

}  // namespace
