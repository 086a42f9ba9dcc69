// The session's phase sequences as a player goes through them: a completed
// level to the round summary and the next round, and game over to the menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame/app.h"
#include "frontend/menu_engine.h"
#include "frontend/volume_factors.h"
#include "game/effects.h"
#include "game/game_audio.h"
#include "game/score.h"
#include "game/session_state.h"
#include "tests/support/session_fixture.h"
#include "tests/support/named_values.h"

using namespace session_driver;

namespace {

// Phase changes in the order the hooks saw them, with the frame of each.
struct PhaseTrail {
    std::vector<GamePhase> phases;
    std::vector<int> frames;
    void record(int frame) {
        if (phases.empty() || phases.back() != gamePhase) {
            phases.push_back(gamePhase);
            frames.push_back(frame);
        }
    }
    int frameOf(GamePhase phase) const {
        for (size_t i = 0; i < phases.size(); ++i) {
            if (phases[i] == phase) return frames[i];
        }
        return 0;
    }
};

}  // namespace

TEST_F(SessionTest, ALevelCompletesToTheRoundSummaryAndTheNextRoundFadesIn) {
    PhaseTrail trail;
    int playFrame = 0;
    MenuScreen summaryScreen = MenuScreen::unset;
    std::string title;
    std::string next;
    std::optional<PauseState> pauseDuringSummary;
    int64_t levelInRoundTwo = 0;
    std::optional<PauseState> pauseInRoundTwo;
    int shuffleKindInRoundTwo = -1;
    // The level's sting: its volume when it starts, at the end of a long look
    // at the summary, and when the next round has faded in.
    float stingAtStart = -1, stingAfterSummary = -1, stingInRoundTwo = -1;
    int summaryFrame = 0;
    // What "Play Round 2!" did, seen in the frame after its click.
    int clickedAt = 0, statsOkCues = -1, balloonsHeld = -1, balloonsThen = -1;
    MenuScreen screenThen = MenuScreen::unset;
    play([&](int frame) {
        trail.record(frame);
        if (gamePhase == GamePhase::play && playFrame == 0) {
            playFrame = frame;
            score->meterTarget = 100;   // the bees have filled the meter
        }
        if (gamePhase == GamePhase::levelComplete && stingAtStart < 0) stingAtStart = stingVolume;
        if (gamePhase == GamePhase::roundSummary && summaryScreen == MenuScreen::unset) {
            summaryScreen = activeMenu->currentScreen;
            title = findMenuItem(MenuItemId::roundTitle)->text;
            next = findMenuItem(MenuItemId::playNextRound)->text;
            pauseDuringSummary = pauseState;
            summaryFrame = frame;
        }
        if (clickedAt && frame == clickedAt + 2) {   // the click is handled in the frame after the press
            statsOkCues = cuesOf("statsok");
            balloonsThen = static_cast<int>(balloons.size());
            balloonsHeld = static_cast<int>(std::count_if(
                balloons.begin(), balloons.end(), [](const auto& b) { return b->released == 0; }));
            screenThen = activeMenu->currentScreen;
        }
        if (gamePhase == GamePhase::roundSummary && frame == summaryFrame + 40) {
            stingAfterSummary = stingVolume;
            plat::test::clearSoundLog();
            clickItem(MenuItemId::playNextRound);
            clickedAt = frame;
        }
        if (summaryScreen != MenuScreen::unset && gamePhase == GamePhase::play && levelInRoundTwo == 0) {
            stingInRoundTwo = stingVolume;
            levelInRoundTwo = score->level;
            pauseInRoundTwo = pauseState;
            shuffleKindInRoundTwo = findMenuItem(MenuItemId::shuffle)->kind;
            score->quitRequested = 1;
        }
    }, 1500);
    EXPECT_EQ(trail.phases, (std::vector<GamePhase>{GamePhase::opening, GamePhase::play, GamePhase::levelComplete,
                                                     GamePhase::roundSummary, GamePhase::nextRound, GamePhase::play}));
    // The meter rises 1 % a frame, then the fade-out runs two steps a frame.
    int levelComplete = trail.frameOf(GamePhase::levelComplete);
    EXPECT_EQ(trail.frameOf(GamePhase::roundSummary) - levelComplete, 16);
    EXPECT_EQ(summaryScreen, MenuScreen::roundComplete);
    EXPECT_EQ(title, "ROUND 1 COMPLETE!");
    EXPECT_EQ(next, "Play Round 2!");
    EXPECT_EQ(pauseDuringSummary, PauseState::held);
    EXPECT_EQ(levelInRoundTwo, 2);
    EXPECT_EQ(pauseInRoundTwo, PauseState::running);
    EXPECT_EQ(shuffleKindInRoundTwo, 1);
    EXPECT_EQ(statsOkCues, 1);
    EXPECT_GT(balloonsThen, 0);
    EXPECT_EQ(balloonsHeld, 0) << "every balloon rises away";
    EXPECT_EQ(screenThen, MenuScreen::sideButtons);
    EXPECT_FLOAT_EQ(stingAtStart, musicVolumeFactor);
    EXPECT_FLOAT_EQ(stingAfterSummary, stingAtStart);
    EXPECT_LT(stingInRoundTwo, stingAfterSummary - 0.05f);
}

TEST_F(SessionTest, GameOverLeadsBackToTheMenusThroughTheFadeOut) {
    PhaseTrail trail;
    int playFrame = 0;
    int gameOverScreen = 0;
    MenuScreen screenWhenLeaving = MenuScreen::unset;   // the screen the fade-out to the menus starts from
    Outcome outcome = play([&](int frame) {
        trail.record(frame);
        if (gamePhase == GamePhase::play && playFrame == 0) playFrame = frame;
        if (playFrame && frame == playFrame + 10) gameOver(2);   // a rock reached the bottom row
        // The game-over bar opens screen 21 once it has slid in.
        if (gamePhase == GamePhase::gameOver && activeMenu->currentScreen == MenuScreen::gameOver &&
            gameOverScreen == 0) {
            gameOverScreen = frame;
        }
        if (gameOverScreen && frame == gameOverScreen + 5)
            clickItem(MenuItemId::backToMainMenu);   // "Back to Main Menu..."
        if (gamePhase == GamePhase::fadingOut && screenWhenLeaving == MenuScreen::unset)
            screenWhenLeaving = activeMenu->currentScreen;
    }, 3000);
    ASSERT_GT(gameOverScreen, 0) << "the game-over screen never opened";
    EXPECT_EQ(screenWhenLeaving, MenuScreen::sideButtons);
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(trail.phases, (std::vector<GamePhase>{GamePhase::opening, GamePhase::play, GamePhase::gameOver,
                                                     GamePhase::fadingOut, GamePhase::leaving}));
    EXPECT_EQ(trail.frameOf(GamePhase::leaving) - trail.frameOf(GamePhase::fadingOut), 31);
    EXPECT_EQ(outcome.frames, trail.frameOf(GamePhase::leaving));
}
