// Pausing a session: the keys and the Options button, the frozen countdown
// timers, the running round clock, the automatic pause and its limits.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "frame/app.h"
#include "frontend/menu_engine.h"
#include "game/board.h"
#include "game/effects.h"
#include "game/buzzword_task.h"
#include "game/game_audio.h"
#include "game/game_hints.h"
#include "game/pause.h"
#include "game/score.h"
#include "game/session_state.h"
#include "tests/support/session_fixture.h"
#include "tests/support/named_values.h"

using namespace session_driver;

namespace {

// Pauses sessions by key, button, hint and lost focus, and checks what stops, what goes on and
// where a pause is refused. Tests place their steps relative to the first frame of play through
// PlayStart, inject input in the hook and sample the global state a few frames later, once the
// loop has acted on it. The samples are compared after play returns. Player settings have to be
// written before play is called, and the sound log is cleared just before an action whose cues are
// to be counted.
constexpr int keyP = 80;
constexpr int keyEscape = 27;

// The first frame of play, once the opening has faded in.
// Each call notes the frame of the first phase 3 it sees (loading-screen frames are 0).
struct PlayStart {
    // 0 stands for play not seen yet. It is filled in by the first successful check and stays
    // fixed when the phase changes later.
    int frame = 0;
    bool justBegan(int now) { return at(now, 0); }
    // Notes the start of play if it is new, then compares: with play starting in frame 103, an
    // offset of 3 matches frame 106 alone. It must be called from the opening onwards, or a later
    // frame would be taken for the start.
    bool at(int now, int after) {
        if (frame == 0 && now > 0 && gamePhase == GamePhase::play) frame = now;
        return frame != 0 && now == frame + after;
    }
};

}  // namespace

struct PauseWayCase {
    const char* name;
    int key;          // 0: click Options instead
};

// Lets GoogleTest print the case's name in failure messages instead of its raw bytes.
void PrintTo(const PauseWayCase& c, std::ostream* out) { *out << c.name; }

class PauseWays : public SessionTest, public ::testing::WithParamInterface<PauseWayCase> {};

// Runs the same checks for both keys and the button, so the three ways have to end in the same
// screen, state and single sound.
TEST_P(PauseWays, OpenThePauseScreenWithItsSound) {
    PlayStart play_;
    MenuScreen screen = MenuScreen::unset;
    std::optional<PauseState> state;
    int sounds = 0;
    play([&](int frame) {
        if (play_.justBegan(frame)) {
            plat::test::clearSoundLog();
            // A key of 0 counts as false and selects the button.
            if (GetParam().key) {
                pressKey(GetParam().key);
            } else {
                clickItem(MenuItemId::options);
            }
        }
        if (play_.at(frame, 3)) {
            screen = activeMenu->currentScreen;
            state = pauseState;
            sounds = cuesOf("gamepause");
            score->quitRequested = 1;
        }
    });
    EXPECT_EQ(screen, MenuScreen::paused);
    EXPECT_EQ(state, PauseState::paused);
    EXPECT_EQ(sounds, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, PauseWays,
                         ::testing::Values(PauseWayCase{"P", keyP}, PauseWayCase{"Escape", keyEscape},
                                           PauseWayCase{"Options", 0}),
                         [](const ::testing::TestParamInfo<PauseWayCase>& info) {
                             // Used as a suffix of the test name, so it has to be unique and made
                             // of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// Compares the live timers with the counts saved at the pause over twenty seconds, then lets one
// second of play pass to see that they go on from there and not from a caught-up time.
TEST_F(SessionTest, PausedCountdownsStandStillAndCountOnAfterResuming) {
    // Must be set before the session starts; in this mode the task timer runs and has a count
    // worth freezing.
    player->gameMode = 1;   // TIME TRIAL: the Buzzword's time runs
    PlayStart play_;
    constexpr int pausedFrames = 600;   // twenty seconds
    int64_t bombAtPause = 0, dropAtPause = 0, taskAtPause = 0, roundAtPause = 0;
    int32_t bombMaxDrift = 0, dropMaxDrift = 0, taskMaxDrift = 0;
    int64_t roundAtResume = 0;
    int32_t bombLater = 0;
    int resumeFrame = 0;
    play([&](int frame) {
        if (play_.at(frame, 45)) pressKey(keyP);   // the Buzzword and its timer exist by now
        // The key from the frame before has now been read, so the saved counts exist and serve as
        // the base for the drift.
        if (play_.at(frame, 46)) {
            ASSERT_EQ(pauseState, PauseState::paused);
            bombAtPause = savedBombTicks;
            dropAtPause = savedDropTicks;
            taskAtPause = savedTaskTicks;
            roundAtPause = plat::ticks(roundTimer);
        }
        // Covers offsets 47 to 645, leaving out the frame that takes the base values and the one
        // that presses the key to resume.
        if (play_.frame && frame > play_.frame + 46 && frame < play_.frame + 46 + pausedFrames) {
            // The template argument is needed: subtracting an int64_t gives an int64_t, and
            // std::max cannot deduce one type from that and an int32_t.
            bombMaxDrift = std::max<int32_t>(bombMaxDrift, plat::ticks(bombTimer) - bombAtPause);
            dropMaxDrift = std::max<int32_t>(dropMaxDrift, plat::ticks(dropTimer) - dropAtPause);
            taskMaxDrift = std::max<int32_t>(taskMaxDrift, plat::ticks(task->timer) - taskAtPause);
        }
        if (play_.at(frame, 46 + pausedFrames)) {
            roundAtResume = plat::ticks(roundTimer);
            pressKey(keyP);
            // The key is read by the next frame, so the second of play is measured from there.
            resumeFrame = frame + 1;
        }
        if (resumeFrame && frame == resumeFrame + 30) {
            bombLater = plat::ticks(bombTimer);
            score->quitRequested = 1;
        }
    });
    // A task timer still at 0 would make its lack of drift meaningless.
    ASSERT_GT(taskAtPause, 0);
    // Each paused frame writes the saved counts back; a tick may land at the
    // frame's end before the next write.
    EXPECT_LE(bombMaxDrift, 1);
    EXPECT_LE(dropMaxDrift, 1);
    EXPECT_LE(taskMaxDrift, 1);
    // 600 frames at 30 a second are 20 seconds, which is 20 ticks of the round timer; the bomb
    // timer gains 10 in the 30 frames after the resume.
    EXPECT_NEAR(roundAtResume - roundAtPause, 20, 1);   // the round clock does not stop
    EXPECT_NEAR(bombLater - bombAtPause, 10, 2);        // one second of play after the resume
}

TEST_F(SessionTest, ResumingReturnsToTheSideButtonsAndClearsTheBoardHover) {
    PlayStart play_;
    MenuScreen screen = MenuScreen::unset;
    int unpauseSounds = 0;
    // Starts at 0, a value the test does not accept, so the -1 has to be read from hoverColumn
    // after the resume.
    int32_t column = 0;
    play([&](int frame) {
        if (play_.at(frame, 5)) pressKey(keyP);
        if (play_.at(frame, 7)) {
            // Drops the sounds of the pause itself, which leaves the resume as the source of the
            // cue counted in the next frame.
            plat::test::clearSoundLog();
            clickItem(MenuItemId::resumeGame);   // Resume Game
        }
        if (play_.at(frame, 8)) {
            screen = activeMenu->currentScreen;
            unpauseSounds = cuesOf("gameunpause");
            column = hoverColumn;
            score->quitRequested = 1;
        }
    });
    EXPECT_EQ(screen, MenuScreen::sideButtons);
    EXPECT_EQ(unpauseSounds, 1);
    EXPECT_EQ(column, -1);
    EXPECT_EQ(pauseState, PauseState::running);
}

// Shows that one pause key is handled per frame and the other waits. Handling both at once would
// give running twice, and losing the second would give paused twice.
TEST_F(SessionTest, PAndEscapeInOneFrameToggleTwiceOverTwoFrames) {
    PlayStart play_;
    std::vector<PauseState> states;
    play([&](int frame) {
        if (play_.at(frame, 5)) {
            pressKey(keyP);
            pressKey(keyEscape);
        }
        if (play_.at(frame, 6) || play_.at(frame, 7)) states.push_back(pauseState);
        if (play_.at(frame, 7)) score->quitRequested = 1;
    });
    EXPECT_EQ(states, (std::vector<PauseState>{PauseState::paused, PauseState::running}));
}

// Where the pause key is ignored.
struct IgnoredKeyCase {
    const char* name;
    std::function<void()> enter;   // called early in play: leads the session there
    // Polled from the frame after enter was called, until it first returns true; the key is
    // pressed in that same frame.
    std::function<bool()> reached;
    PauseState expectedPauseState;
};

void PrintTo(const IgnoredKeyCase& c, std::ostream* out) { *out << c.name; }

class IgnoredPauseKey : public SessionTest, public ::testing::WithParamInterface<IgnoredKeyCase> {};

// Records the screen just before the key and compares it two frames later, so the test needs no
// table of expected screens.
TEST_P(IgnoredPauseKey, DoesNothing) {
    PlayStart play_;
    int pressedAt = 0;
    std::optional<PauseState> state;
    MenuScreen screen = MenuScreen::unset;
    MenuScreen screenBefore = MenuScreen::unset;
    play([&](int frame) {
        if (play_.at(frame, 5)) GetParam().enter();
        if (play_.frame && frame > play_.frame + 5 && pressedAt == 0 && GetParam().reached()) {
            screenBefore = activeMenu->currentScreen;
            pressKey(keyP);
            pressedAt = frame;
        }
        if (pressedAt && frame == pressedAt + 2) {
            state = pauseState;
            screen = activeMenu->currentScreen;
            score->quitRequested = 1;
        }
    }, 1000);
    // Fails when the state was not reached within the 1000 frames, which would otherwise leave the
    // key unpressed.
    ASSERT_GT(pressedAt, 0);
    EXPECT_EQ(state, GetParam().expectedPauseState);
    EXPECT_EQ(screen, screenBefore);
}

// The first two cases enter in the same way and differ in how long they wait: the summary follows
// the completed level. Both expect held, a state the key must not turn into paused or running.
INSTANTIATE_TEST_SUITE_P(
    States, IgnoredPauseKey,
    ::testing::Values(IgnoredKeyCase{"levelComplete", [] { score->meterTarget = 100; },
                                     [] { return gamePhase == GamePhase::levelComplete; }, PauseState::held},
                      IgnoredKeyCase{"roundSummary", [] { score->meterTarget = 100; },
                                     [] { return gamePhase == GamePhase::roundSummary; }, PauseState::held},
                      IgnoredKeyCase{"gameOver", [] { gameOver(2); }, [] { return gamePhase == GamePhase::gameOver; },
                                     PauseState::running},
                      IgnoredKeyCase{"hintPopUp",
                                     [] {
                                         // The hint is chosen and the mode set before the pause
                                         // begins, so both are in place when the hint screen
                                         // opens.
                                         hintPlayer->nextHint();
                                         hintMode = 1;
                                         setPause(PauseState::paused, 1);
                                     },
                                     [] { return activeMenu->currentScreen == MenuScreen::hintPopUp; },
                                     PauseState::paused}),
    [](const ::testing::TestParamInfo<IgnoredKeyCase>& info) { return std::string(info.param.name); });

struct FocusCase {
    int autoPause;
    bool inPlay;          // false: lose the focus during the opening
    PauseState expectedState;
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << "automatic pause " << c.autoPause << (c.inPlay ? " in play" : " in the opening"); }

class FocusLoss : public SessionTest, public ::testing::WithParamInterface<FocusCase> {};

// Takes the focus away once and checks that a pause happens just where the setting and the phase
// allow it, without the sound that a key press makes.
TEST_P(FocusLoss, PausesSilentlyInPlayWhenAutomaticPauseIsOn) {
    const FocusCase& c = GetParam();
    // Written before play so that the setting holds from the first frame.
    player->autoPause = c.autoPause;
    PlayStart play_;
    std::optional<PauseState> state;
    MenuScreen screen = MenuScreen::unset;
    int sounds = -1;
    int lostAt = 0;
    play([&](int frame) {
        // Frame 10 lies well inside the opening, whose fade does not begin until about frame 61.
        bool due = c.inPlay ? play_.justBegan(frame) : (frame == 10);
        if (!c.inPlay) play_.justBegan(frame);
        if (due && lostAt == 0) {
            plat::test::clearSoundLog();
            plat::test::injectFocus(false);
            lostAt = frame;
        }
        if (lostAt && frame == lostAt + 3) {
            state = pauseState;
            screen = activeMenu->currentScreen;
            sounds = cuesOf("gamepause");
            // The focus is given back after the samples are taken, so its return cannot change
            // what they hold.
            plat::test::injectFocus(true);
            score->quitRequested = 1;
        }
    });
    EXPECT_EQ(state, c.expectedState);
    EXPECT_EQ(screen, c.expectedState == PauseState::paused ? MenuScreen::paused : MenuScreen::sideButtons);
    // Starting from -1, the count can only match if the sample was taken. It is 0 even in the case
    // that pauses.
    EXPECT_EQ(sounds, 0);
}

// The first two cases differ in the setting alone. The third has it switched on but loses the
// focus in the opening, where the session keeps running.
INSTANTIATE_TEST_SUITE_P(Settings, FocusLoss,
                         ::testing::Values(FocusCase{1, true, PauseState::paused},
                                           FocusCase{0, true, PauseState::running},
                                           FocusCase{1, false, PauseState::running}));

// Uses the screen shake as a probe: it shrinks with each update, so a value that stays put shows
// that updates have stopped, while the present count shows that drawing goes on.
TEST_F(SessionTest, APausedGameRunsNoUpdatesButKeepsDrawing) {
    PlayStart play_;
    float fadeWhilePaused = -1;
    float shakeWhilePaused = 0;
    float shakeAfterResume = 0;
    int presentsAtPause = 0;
    int presentsLater = 0;
    play([&](int frame) {
        if (play_.at(frame, 3)) pressKey(keyP);
        if (play_.at(frame, 5)) {
            // Set when the pause is already in force, so no update can have touched it before the
            // next sample.
            shakeAmount = 10;   // the shake decays by a fixed step on every update
            presentsAtPause = plat::test::presentCount();
            fadeWhilePaused = activeMenu->fade;
        }
        if (play_.at(frame, 15)) {
            shakeWhilePaused = shakeAmount;
            presentsLater = plat::test::presentCount();
            pressKey(keyP);
        }
        if (play_.at(frame, 20)) {
            shakeAfterResume = shakeAmount;
            score->quitRequested = 1;
        }
    });
    // An exact comparison works because an untouched value stays 10; a single update would have
    // lowered it.
    EXPECT_EQ(shakeWhilePaused, 10.0f);
    EXPECT_LT(shakeAfterResume, 10.0f);
    // The samples are taken at offsets 5 and 15, so one present per frame gives exactly 10.
    EXPECT_EQ(presentsLater - presentsAtPause, 10);
    EXPECT_EQ(fadeWhilePaused, 1.0f);
}
