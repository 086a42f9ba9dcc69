// Starting a game from the mode screen and coming back from it: the start
// waits for the title music's fade and the honey drips, the session runs
// inside one outer frame, and the front end is rebuilt at the main menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/app.h"
#include "frame/display.h"
#include "frame/prefs.h"
#include "frontend/honey_drips.h"
#include "frontend/menu_audio.h"
#include "frontend/game_select.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_texts.h"
#include "frontend/volume_factors.h"
#include "game/pause.h"
#include "game/session_state.h"
#include "platform/platform.h"
#include "tests/support/frame_support.h"
#include "tests/support/front_end_fixture.h"

namespace {

// What each presented frame showed, seen from the present hook.
struct Seen {
    GamePhase phase{};
    bool frontEnd = false;   // the front end's menus were up
    MenuScreen screen = MenuScreen::unset;
    float titleVolume = -1;  // -1: no title stream
    size_t drips = 0;
    float dripAlpha = 0;     // the most opaque drip
    double speed = 0;
    int barRed = -1;         // red at the bar's middle on a loading frame after the session
};

class GameStartTest : public FrontEndTest {
protected:
    // Watches every present; in the session it pauses with a close request
    // and leaves with a second one, as a player closing the window does.
    void watch() {
        plat::test::onPresent([this](int) {
            Seen s;
            s.phase = gamePhase;
            s.frontEnd = activeMenu && activeMenu->frontEnd == 1 && gamePhase == GamePhase::noGame;
            s.screen = activeMenu ? activeMenu->currentScreen : MenuScreen::none;
            s.titleVolume = titleStream ? titleMusicVolume() : -1;
            if (honeyDrips) {
                s.drips = honeyDrips->size();
                for (auto& d : *honeyDrips) s.dripAlpha = std::max(s.dripAlpha, d->alpha);
            }
            s.speed = speedFactor;
            if (gamePhase == GamePhase::noGame && !s.frontEnd && sessionSeen) {
                // Still in the buffer when the present hook runs.
                const plat::test::Frame shown = plat::test::backBuffer();
                s.barRed = static_cast<int>(shown.pixel(static_cast<int>(toScreenX(400)),
                                                        static_cast<int>(toScreenY(332))) >> 24);
            }
            if (gamePhase != GamePhase::noGame) sessionSeen = true;
            seen.push_back(s);
            if (gamePhase == GamePhase::play && pauseState == PauseState::running && !closed) {
                plat::test::injectClose();
                closed = true;
            } else if (pauseState == PauseState::paused && closed && !left) {
                plat::test::injectClose();
                left = true;
            }
        });
    }

    void chooseClassic() {
        clickItem(MenuItemId::startGame);
        settle();
        ASSERT_EQ(screen(), MenuScreen::gameMode);
        GameSelect& classic = *activeMenu->gameSelects[1];
        clickAt(static_cast<int>(toScreenX(classic.x + 100.0f)), static_cast<int>(toScreenY(classic.y + 50.0f)));
        ASSERT_EQ(activeMenu->requestedScreen, MenuScreen::gameRequested);
    }

    // Index of the last front-end frame before the session's first one (its
    // loading screen, drawn while the front end is already down).
    size_t lastFrameBeforeSession() const {
        for (size_t i = 1; i < seen.size(); ++i) {
            if (!seen[i].frontEnd) return i - 1;
        }
        return seen.size();
    }

    size_t firstFrameOn999() const {
        for (size_t i = 0; i < seen.size(); ++i) {
            if (seen[i].screen == MenuScreen::gameRequested) return i;
        }
        return seen.size();
    }

    std::vector<Seen> seen;
    bool sessionSeen = false;
    bool closed = false;
    bool left = false;
};

TEST_F(GameStartTest, TheGameWaitsForTheMusicFadeAndTheDrips) {
    const struct {
        int32_t music;
        int minFrames, maxFrames;   // from screen 999 to the session
        bool musicLast;             // the music's fade is the longer wait
    } cases[] = {
        {3, 99, 102, true},    // 1.0 down to 0 at 0.01 a frame
        {1, 32, 52, false},    // 0.33 fades in 33 frames, the drips may take longer
        {0, 0, 52, false},     // no music: only the drips (0.5 at 0.01 a frame)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("music level " + std::to_string(c.music));
        addStoredPlayer("ANN")->gameHints = 0;   // no hint pop-up holds the first round
        storePrefs(c.music, 3, 0);
        start();
        frames(120);   // the title music is up and the drips are falling
        settle();
        chooseClassic();
        watch();
        ASSERT_TRUE(framesUntil([this] { return left; }, 400)) << "the session did not start";
        const size_t before = lastFrameBeforeSession();
        ASSERT_LT(before, seen.size());
        const size_t on999 = firstFrameOn999();
        ASSERT_LE(on999, before);
        const int waited = static_cast<int>(before - on999) + 1;
        EXPECT_GE(waited, c.minFrames);
        EXPECT_LE(waited, c.maxFrames);
        const Seen& last = seen[before];
        if (c.music > 0) {
            EXPECT_LE(last.titleVolume, 0.0101f) << "one step from silence at most";
        }
        EXPECT_LE(last.dripAlpha, 0.015f);
        if (c.musicLast) {
            for (size_t i = on999; i <= before; ++i) EXPECT_GT(seen[i].titleVolume, 0.0f) << i;
        }
        plat::test::onPresent({});
        TearDown();
        SetUp();
        seen.clear();
        closed = left = false;
    }
}

TEST_F(GameStartTest, ComingBackShowsTheLoadingScreenAndTheMainMenu) {
    addStoredPlayer("ANN")->gameHints = 0;   // no hint pop-up holds the first round
    storePrefs(0, 3, 0);
    start();
    settle();
    chooseClassic();
    options.drawLog = true;
    plat::test::setDrawLog(true);
    watch();
    ASSERT_TRUE(framesUntil(
        [this] { return left && gamePhase == GamePhase::noGame && activeMenu && activeMenu->frontEnd == 1; }, 600));
    frames(20);
    plat::test::onPresent({});
    // While the loading screen runs after the session nothing of the front end is up.
    size_t sessionEnd = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i].phase != GamePhase::noGame) sessionEnd = i;
    }
    int loadingFrames = 0;
    size_t back = sessionEnd + 1;
    for (; back < seen.size() && !seen[back].frontEnd; ++back) ++loadingFrames;
    EXPECT_GT(loadingFrames, 0);
    // The minutes of the session are not one slow frame (M8).
    for (size_t i = back; i < seen.size(); ++i) EXPECT_LE(seen[i].speed, 30.0 / 28) << i - back;
    bool barDrawn = false;
    for (const auto& call : plat::test::drawLog()) {
        if (call.image.find("progbar") != std::string::npos) barDrawn = true;
    }
    EXPECT_TRUE(barDrawn);
    // And it is seen: the full bar shows before it fades.
    int brightest = -1;
    for (size_t i = sessionEnd + 1; i < back; ++i) brightest = std::max(brightest, seen[i].barRed);
    EXPECT_GT(brightest, 200) << "the loading bar was not on the screen";
    settle();
    EXPECT_EQ(screen(), MenuScreen::mainMenu);
    EXPECT_EQ(gamePhase, GamePhase::noGame);
    EXPECT_EQ(currentPlayer->statistics[1][1]->gamesPlayed, 0) << "a game left without a word is not counted";
    // The front end works as before: the settings open, and the quit screen ends.
    clickItem(MenuItemId::exitGame);
    settle();
    clickItem(MenuItemId::quitConfirm);
    ASSERT_TRUE(exitCode);
    EXPECT_EQ(*exitCode, 0);
}

// A level chosen in the pause menu is in force when the front end starts again.
TEST_F(GameStartTest, PauseMenuVolumesReachTheFrontEnd) {
    addStoredPlayer("ANN")->gameHints = 0;   // no hint pop-up holds the first round
    storePrefs(0, 3, 0);
    start();
    settle();
    chooseClassic();
    bool changed = false;
    plat::test::onPresent([&](int) {
        if (gamePhase == GamePhase::play && pauseState == PauseState::running && !closed) {
            plat::test::injectClose();
            closed = true;
        } else if (pauseState == PauseState::paused && closed && !changed) {
            prefs->soundVolume = 1;   // as the pause menu's sound item does
            refreshInGameItemText(MenuItemId::pauseSound);
            changed = true;
            plat::test::injectClose();
        }
    });
    ASSERT_TRUE(framesUntil(
        [&] { return changed && gamePhase == GamePhase::noGame && activeMenu && activeMenu->frontEnd == 1; }, 600));
    plat::test::onPresent({});
    EXPECT_EQ(prefs->soundVolume, 1);
    EXPECT_EQ(findMenuItem(MenuItemId::soundVolume)->text, "LOW");
    EXPECT_FLOAT_EQ(soundVolumeFactor, 0.33f);
}

}  // namespace
