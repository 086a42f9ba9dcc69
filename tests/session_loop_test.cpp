// The session's frame loop in virtual time: the opening, the fades, the ways
// the loop ends and the tear-down.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "frame/app.h"
#include "frame/display.h"
#include "frame/mouse.h"
#include "frontend/menu_engine.h"
#include "game/buzzword_task.h"
#include "game/effects.h"
#include "game/game_audio.h"
#include "game/pause.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "tests/support/session_fixture.h"
#include "tests/support/named_values.h"

using namespace session_driver;

namespace {

// Plays whole sessions from a hook that runs in the frame loop, and checks in which frame the
// opening, the fades, the exits and the tear-down happen. The hook passed to play reads the global
// session state, keeps samples in the test's locals and injects keys, clicks or a window close;
// the final expectations run after play has returned. Input injected by a hook is read by the
// following frame, so scripted steps stand two frames apart. Once a test has its samples it can
// set score->quitRequested to leave the loop. Expected counts follow from 30 frames to the second.
constexpr int keyP = 80;

// Two parallel lists that grow together, so index i holds frame i + 1. The hook has to call record
// in each frame without a gap, or the frame numbers found by the searches would shift.
struct PhaseLog {
    std::vector<GamePhase> phase;   // by loop frame, from frame 1
    std::vector<float> fade;
    void record() {
        phase.push_back(gamePhase);
        fade.push_back(phaseFade);
    }
    // The first frame (from 1) whose hook saw this phase; 0 when never.
    int firstFrameIn(GamePhase wanted) const {
        for (size_t i = 0; i < phase.size(); ++i) {
            if (phase[i] == wanted) return static_cast<int>(i) + 1;
        }
        return 0;
    }
    // Frame in which the fade first rises above zero: if fade[60] is the first positive entry, the
    // result is 61. 0 means that no fade was seen, so callers assert on the result before they
    // calculate with it.
    int firstFrameFading() const {
        for (size_t i = 0; i < fade.size(); ++i) {
            if (fade[i] > 0) return static_cast<int>(i) + 1;
        }
        return 0;
    }
};

// Wants exactly two collision entries for argument 1. The opening is expected to have none, which
// makes this count a sign that the buttons have been put in place.
bool sideButtonsLaidOut() {
    return plat::collisionCount(1) == 2;
}

}  // namespace

// Samples phase, fade and round timer together in one hook, so that the frame where the fade
// begins can be matched with the tick count that released it.
TEST_F(SessionTest, NothingMovesBeforeTheRoundTimerHasCountedTwoTicks) {
    PhaseLog log;
    std::vector<int32_t> roundTicks;
    bool buttonsDuringOpening = false;
    play([&](int frame) {
        log.record();
        roundTicks.push_back(plat::ticks(roundTimer));
        if (gamePhase == GamePhase::opening && plat::collisionCount(1) != 0) buttonsDuringOpening = true;
        if (frame == 150) score->quitRequested = 1;
    });
    int fadeStart = log.firstFrameFading();
    // Has to be an ASSERT: with no fade the value is 0, and the lookups below would index
    // roundTicks at -1.
    ASSERT_GT(fadeStart, 2);
    // The count read by a frame's update is sampled as the frame before it ends,
    // at its wait for the next tick, just after that frame's hook has looked.
    EXPECT_GE(roundTicks[fadeStart - 1], 2);
    // Stops two frames short of the fade. With fadeStart at 61 it checks frames 1 to 59; frame 60
    // is left open because the second tick may land around its hook.
    for (int frame = 1; frame < fadeStart - 1; ++frame) {
        EXPECT_LT(roundTicks[frame - 1], 2) << "frame " << frame;
        EXPECT_EQ(log.phase[frame - 1], GamePhase::opening);
    }
    // The round timer ticks once a second, so two ticks take 60 frames and the fade shows in the
    // one after. The tolerance of 2 absorbs where the ticks fall within a frame.
    EXPECT_NEAR(fadeStart, 61, 2);   // two seconds at 30 frames a second
    EXPECT_FALSE(buttonsDuringOpening);
}

struct FadeCase {
    double speed;
    int frames;   // frames of the fade-in, the first to the one that reaches phase 3
};

// GoogleTest finds this overload through the parameter's namespace and uses it in failure
// messages; without it a failing case would be shown as raw bytes.
void PrintTo(const FadeCase& c, std::ostream* out) { *out << "speed " << c.speed; }

class OpeningFade : public SessionTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(OpeningFade, TakesItsFramesAndEndsWithTheSameActions) {
    // Set before play starts, so the whole opening runs at the speed of the case.
    forcedSpeed = GetParam().speed;
    PhaseLog log;
    bool laidOutAtEnd = false;
    int32_t roundTicksAtEnd = -1;
    float fadeAtEnd = 0;
    play([&](int frame) {
        log.record();
        // Samples just the first frame of play: the -1 gives way to a real tick count, which
        // closes the condition for later frames.
        if (gamePhase == GamePhase::play && roundTicksAtEnd < 0) {
            laidOutAtEnd = sideButtonsLaidOut();
            roundTicksAtEnd = plat::ticks(roundTimer);
            fadeAtEnd = phaseFade;
        }
        if (frame == 200) score->quitRequested = 1;
    });
    int fadeStart = log.firstFrameFading();
    int playStart = log.firstFrameIn(GamePhase::play);
    ASSERT_GT(fadeStart, 0);
    ASSERT_GT(playStart, 0);
    // Both ends count. A fade first seen in frame 61 that reaches play in frame 103 took 103 - 61
    // + 1 = 43 frames.
    EXPECT_EQ(playStart - fadeStart + 1, GetParam().frames);
    // Compared exactly, since the fade has to stop at 1 and not overshoot by part of a step.
    EXPECT_EQ(fadeAtEnd, 1.0f);
    EXPECT_TRUE(laidOutAtEnd);
    // The fade did not start until this timer had reached 2, so a reading of 0 or 1 shows that it
    // was set back.
    EXPECT_LE(roundTicksAtEnd, 1);   // set to 0 as play begins
    EXPECT_EQ(pauseState, PauseState::running);
}

// The frame counts are not simply 43 divided by the speed: at 4.0 that would give about 11, while
// the case expects 8. A new speed needs its own count.
INSTANTIATE_TEST_SUITE_P(Speeds, OpeningFade,
                         ::testing::Values(FadeCase{1.0, 43}, FadeCase{2.0, 21}, FadeCase{4.0, 8}));

// Follows the bomb timer through the fade, at the first frame of play and two seconds later, to
// tell a timer held at zero from one that was merely late.
TEST_F(SessionTest, TheCountdownTimersStartFromZeroWhenPlayBegins) {
    int32_t bombAtPlay = -1;
    int32_t dropAtPlay = -1;
    int32_t bombMaxDuringFade = 0;
    int32_t bombLater = -1;
    int playFrame = 0;
    play([&](int frame) {
        if (gamePhase == GamePhase::opening && phaseFade > 0) {
            // Keeps the highest count of the whole fade. A free-running 10 Hz timer would gain
            // about 14 ticks in 43 frames, so a peak of 1 at most shows it was being held back.
            bombMaxDuringFade = std::max(bombMaxDuringFade, plat::ticks(bombTimer));
        }
        if (gamePhase == GamePhase::play && playFrame == 0) {
            playFrame = frame;
            bombAtPlay = plat::ticks(bombTimer);
            dropAtPlay = plat::ticks(dropTimer);
        }
        // 60 frames are two seconds, or 20 ticks at 10 Hz. The quit waits for the next frame,
        // after the sample has been taken.
        if (playFrame && frame == playFrame + 60) bombLater = plat::ticks(bombTimer);
        if (playFrame && frame == playFrame + 61) score->quitRequested = 1;
    });
    EXPECT_LE(bombMaxDuringFade, 1);
    EXPECT_LE(bombAtPlay, 1);
    EXPECT_EQ(dropAtPlay, 0);
    EXPECT_NEAR(bombLater, 20, 1);   // two seconds of play at 10 Hz
}

// The pointer is placed once and then left alone, so the hover in play has to come from the button
// appearing beneath it and not from a mouse movement.
TEST_F(SessionTest, SideButtonsAnswerTheMouseOnlyOnceTheOpeningHasFaded) {
    MenuItemRef hoveredDuringOpening;
    MenuItemRef hoveredInPlay;
    int playFrame = 0;
    play([&](int frame) {
        if (frame == 1) {
            // Where "Shuffle" will stand: x 682, y 150 plus half its height.
            moveTo(static_cast<int>(toScreenX(682)), static_cast<int>(toScreenY(160)));
        }
        if (gamePhase == GamePhase::opening && activeMenu->hoverItem) hoveredDuringOpening = activeMenu->hoverItem;
        if (gamePhase == GamePhase::play && playFrame == 0) playFrame = frame;
        // Two frames into play leave the menu time to notice the resting pointer before the hover
        // is read.
        if (playFrame && frame == playFrame + 2) {
            hoveredInPlay = activeMenu->hoverItem;
            score->quitRequested = 1;
        }
    });
    EXPECT_FALSE(hoveredDuringOpening);
    // Asserted first because the next line dereferences the item.
    ASSERT_TRUE(hoveredInPlay);
    EXPECT_EQ(hoveredInPlay->id, MenuItemId::shuffle);
}

// Walks from the pause screen through the quit screen and compares the loop's frame count with the
// frame that reads the confirming click.
TEST_F(SessionTest, ConfirmOnTheQuitScreenEndsTheSessionInTheSameFrame) {
    int clickFrame = 0;
    Outcome outcome = play([&](int frame) {
        // At normal speed frame 70 lies inside the opening fade, so the pause key is already
        // answered before play begins.
        if (frame == 70 && gamePhase >= GamePhase::opening) pressKey(keyP);
        if (frame == 72) {
            // A failed ASSERT in a lambda leaves this call of the hook and not the test. The click
            // below is then skipped while the session runs on.
            ASSERT_EQ(activeMenu->currentScreen, MenuScreen::paused);
            clickItem(MenuItemId::quitGame);   // Quit Game
        }
        if (frame == 74) {
            ASSERT_EQ(activeMenu->currentScreen, MenuScreen::quitConfirmation);
            clickItem(MenuItemId::quitGameConfirm);   // CONFIRM
            clickFrame = frame + 1;   // the click is read by the next frame
        }
    });
    EXPECT_TRUE(outcome.ended);
    // The click is injected in frame 74 and read in frame 75, which must also be the last frame
    // counted.
    EXPECT_EQ(outcome.frames, clickFrame);
    EXPECT_EQ(score->quitRequested, 1);
    // Quitting this way goes round the fade-out to the menus, so the phase must not have reached
    // leaving.
    EXPECT_NE(gamePhase, GamePhase::leaving);
}

// Takes the same steps as the confirming test up to the quit screen, then checks that cancelling
// goes back one screen and does not resume the game.
TEST_F(SessionTest, CancelOnTheQuitScreenReturnsToThePauseScreenStillPaused) {
    MenuScreen screenAfterCancel = MenuScreen::unset;
    std::optional<PauseState> pauseAfterCancel;
    play([&](int frame) {
        if (frame == 70) pressKey(keyP);
        if (frame == 72) clickItem(MenuItemId::quitGame);
        if (frame == 74) clickItem(MenuItemId::quitGameCancel);
        if (frame == 76) {
            screenAfterCancel = activeMenu->currentScreen;
            pauseAfterCancel = pauseState;
            score->quitRequested = 1;
        }
    });
    EXPECT_EQ(screenAfterCancel, MenuScreen::paused);
    EXPECT_EQ(pauseAfterCancel, PauseState::paused);
}

// A close request by pause state: 1 quits after one more frame, play pauses,
// and every other state drops it.
struct CloseCase {
    const char* name;
    // May be null for states that the session reaches unaided. It stops being called once the
    // close request has been injected.
    std::function<void(int sincePlay)> lead;   // called on every frame from the first of play
    std::function<bool()> ready;               // the state to close in has been reached
    PauseState pauseStateAfter;
    MenuScreen screenAfter;
    // True when the close ends the session. The test then returns before the two expected values
    // above are compared.
    bool ends;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class WindowClose : public SessionTest, public ::testing::WithParamInterface<CloseCase> {};

// Leads the session to the wanted state, injects one close request there and looks at the result
// three frames later, unless the loop has ended by then.
TEST_P(WindowClose, ActsByPauseState) {
    const CloseCase& c = GetParam();
    int playFrame = 0;
    int closeFrame = 0;
    int pauseSounds = 0;
    std::optional<PauseState> stateAfter;
    MenuScreen screenAfter = MenuScreen::none;
    Outcome outcome = play([&](int frame) {
        if (playFrame == 0 && gamePhase == GamePhase::play) playFrame = frame;
        // Runs ahead of the ready check in the same hook. The check itself is also polled before
        // play, which lets the opening case close during the fade with no lead at all.
        if (playFrame && closeFrame == 0 && c.lead) c.lead(frame - playFrame);
        if (closeFrame == 0 && c.ready()) {
            // Cleared right before the request, so that a pause sound caused by the lead's own key
            // press is not counted.
            plat::test::clearSoundLog();
            plat::test::injectClose();
            closeFrame = frame;
        } else if (closeFrame && frame == closeFrame + 3) {
            stateAfter = pauseState;
            screenAfter = activeMenu->currentScreen;
            for (const auto& event : plat::test::soundLog()) {
                if (event.op == "cue" && event.sound.find("gamepause") != std::string::npos) ++pauseSounds;
            }
            score->quitRequested = 1;
        }
    }, 600);
    // Without this a state that was never reached would show up as a misleading mismatch in the
    // values below.
    ASSERT_GT(closeFrame, 0);
    if (c.ends) {
        EXPECT_TRUE(outcome.ended);
        // The request is read by the frame after the hook, and that frame is the last one. The
        // samples were never taken in this case, hence the early return.
        EXPECT_EQ(outcome.frames, closeFrame + 1);
        return;
    }
    EXPECT_EQ(stateAfter, c.pauseStateAfter);
    EXPECT_EQ(screenAfter, c.screenAfter);
    // Among the cases that get this far, only the close during play expects the pause screen, and
    // so one sound; the others expect none.
    EXPECT_EQ(pauseSounds, c.pauseStateAfter == PauseState::paused && c.screenAfter == MenuScreen::paused ? 1 : 0);
}

// The last argument names each case after its name field. GoogleTest needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    States, WindowClose,
    ::testing::Values(
        CloseCase{"opening", nullptr, [] { return gamePhase == GamePhase::opening && phaseFade > 0; },
                  PauseState::running, MenuScreen::sideButtons, false},
        CloseCase{"play", nullptr, [] { return gamePhase == GamePhase::play; }, PauseState::paused,
                  MenuScreen::paused, false},
        CloseCase{"paused", [](int t) { if (t == 0) pressKey(keyP); },
                  [] { return activeMenu->currentScreen == MenuScreen::paused; }, PauseState::paused,
                  MenuScreen::paused, true},
        CloseCase{"quitScreen",
                  [](int t) {
                      if (t == 0) pressKey(keyP);
                      if (t == 2) clickItem(MenuItemId::quitGame);
                  },
                  [] { return activeMenu->currentScreen == MenuScreen::quitConfirmation; }, PauseState::paused,
                  MenuScreen::quitConfirmation, true},
        CloseCase{"hintPopUp",
                  [](int t) {
                      if (t != 0) return;
                      // Set before setPause so that it is already 1 when the pause begins. The
                      // case then waits for the hint screen where a plain pause would give the
                      // pause screen.
                      hintMode = 1;
                      setPause(PauseState::paused, 1);
                  },
                  [] { return activeMenu->currentScreen == MenuScreen::hintPopUp; }, PauseState::paused,
                  MenuScreen::hintPopUp, true},
        CloseCase{"shuffle", [](int t) { if (t == 0) clickItem(MenuItemId::shuffle); },
                  [] { return gamePhase == GamePhase::shuffle; }, PauseState::running, MenuScreen::sideButtons, false},
        CloseCase{"levelComplete", [](int t) { if (t == 0) score->meterTarget = 100; },
                  [] { return gamePhase == GamePhase::levelComplete; }, PauseState::held, MenuScreen::sideButtons,
                  false},
        CloseCase{"gameOver", [](int t) { if (t == 0) gameOver(2); },
                  [] { return gamePhase == GamePhase::gameOver; }, PauseState::running, MenuScreen::sideButtons,
                  false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// Starts the fade-out by hand in the middle of play and checks that the loop counts no further
// frame once the phase has become leaving.
TEST_F(SessionTest, PhaseTenEndsTheLoopBeforeAnythingElseOfTheNextFrame) {
    int phaseTenFrame = 0;
    int presentsAtTen = 0;
    Outcome outcome = play([&](int frame) {
        if (frame == 120 && gamePhase == GamePhase::play) {
            gamePhase = GamePhase::fadingOut;   // as "Back to Main Menu..." starts it
            openMenuScreen(MenuScreen::sideButtons, 1);
        }
        if (gamePhase == GamePhase::leaving && phaseTenFrame == 0) {
            phaseTenFrame = frame;
            presentsAtTen = plat::test::presentCount();
        }
    });
    ASSERT_GT(phaseTenFrame, 120);
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.frames, phaseTenFrame);
    EXPECT_GE(plat::test::presentCount(), presentsAtTen);
    // The phase is set after frame 120 has done its update, so the hook first sees the fade-out in
    // frame 121. Another 31 frames lead to leaving in frame 152, and 152 - 120 = 32.
    EXPECT_EQ(phaseTenFrame - 120, 32);   // the fade-out to the menus at speed factor 1
    EXPECT_TRUE(twinkles.empty());
}

TEST_F(SessionTest, TheTearDownLeavesNoSessionObjectAliveAndNoCollisionEntry) {
    // Weak pointers watch the objects without keeping them alive: expired() turns true when the
    // last owner has let go. Shared pointers here would make the test fail by themselves.
    std::weak_ptr<BitmapFont> font;
    std::weak_ptr<plat::Image> tileStrip;
    std::weak_ptr<tTask> sessionTask;
    std::weak_ptr<plat::Timer> frames;
    std::weak_ptr<plat::Timer> taskTimer;
    std::weak_ptr<musicObj> music;
    std::weak_ptr<menuItem> sideButton;
    float shakenX = 0;
    float shakenY = 0;
    play([&](int frame) {
        // Set five frames before the sample so that the shake has moved the drawing origin by
        // then.
        if (frame == 95) shakeAmount = 20;   // the screen shakes through the drawing origin
        if (frame == 100) {
            plat::getOrigin(shakenX, shakenY);
            font = wordFont;
            tileStrip = tileImages;
            sessionTask = task;
            frames = gameFrameTimer;
            // Watched apart from the task, since another owner could keep the timer alive after
            // the task is gone.
            taskTimer = task->timer;
            music = gameMusic;
            sideButton = findMenuItem(MenuItemId::shuffle);
            score->quitRequested = 1;
        }
    });
    // The front end drops the in-game menus when it rebuilds its own.
    activeMenu.reset();
    // Checked after the menu has been reset, because the menu can still own items such as the side
    // button.
    EXPECT_TRUE(font.expired());
    EXPECT_TRUE(tileStrip.expired());
    EXPECT_TRUE(sessionTask.expired());
    EXPECT_TRUE(frames.expired());
    EXPECT_TRUE(taskTimer.expired());
    EXPECT_TRUE(music.expired());
    EXPECT_TRUE(sideButton.expired());
    EXPECT_FALSE(pointerImage);
    EXPECT_FALSE(bombTimer);
    EXPECT_FALSE(roundTimer);
    EXPECT_EQ(plat::collisionCount(0xFFFFFFFFu), 0u);
    // The origin must have been displaced during the session, or finding it at zero afterwards
    // would prove nothing.
    ASSERT_TRUE(shakenX != 0 || shakenY != 0);
    // Starts at 1 so that the zeros expected below have to come from getOrigin.
    float ox = 1;
    float oy = 1;
    plat::getOrigin(ox, oy);
    EXPECT_EQ(ox, 0.0f);
    EXPECT_EQ(oy, 0.0f);
    // The score stays for the front end to read.
    ASSERT_TRUE(score);
    EXPECT_EQ(score->level, 1);
}

// Pauses in the very first frame, before the task has a timer or the music a stream, and quits
// from there: the tear-down has to cope with both being absent.
TEST_F(SessionTest, ASessionQuitBeforeItsFirstUpdateTearsDownWithoutATaskTimer) {
    bool pressed = false;
    bool pausedWithoutTaskTimer = false;
    duringSetUp = [&] {
        // One press is enough. A second P would toggle the pause off again if the set-up hook ran
        // more than once.
        if (pressed) return;
        pressKey(keyP);   // during the loading screen: read by the loop's first frame
        pressed = true;
    };
    Outcome outcome = play([&](int frame) {
        if (frame == 1) {
            pausedWithoutTaskTimer = pauseState == PauseState::paused && task && !task->timer && !gameMusic->stream;
            clickItem(MenuItemId::quitGame);
        }
        if (frame == 3) clickItem(MenuItemId::quitGameConfirm);
    });
    EXPECT_TRUE(pausedWithoutTaskTimer);
    EXPECT_TRUE(outcome.ended);
    // Quit Game is clicked in frame 1 and read in frame 2; the confirmation is clicked in frame 3
    // and read in frame 4, where the loop ends.
    EXPECT_EQ(outcome.frames, 4);
    EXPECT_FALSE(task);
    EXPECT_FALSE(gameMusic);
}
