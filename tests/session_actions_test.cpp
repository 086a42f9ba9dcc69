// Clicks on the in-game screens, dispatched by item id.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/app.h"
#include "frame/display.h"
#include "frame/prefs.h"
#include "frontend/menu_engine.h"
#include "frontend/menu_texts.h"
#include "game/board.h"
#include "game/game_audio.h"
#include "game/score.h"
#include "game/session_state.h"
#include "game/tile_motion.h"
#include "tests/support/session_fixture.h"
#include "tests/support/named_values.h"

using namespace session_driver;

namespace {

// Pressed once to open the pause screen; the opening test presses it a second time to resume.
constexpr int keyP = 80;

// "prefs.cfg" as written, read through the platform (the data folder's path uses "\\").
std::string prefsBytes() {
    plat::FileRef file = plat::openRead(dataFolder + "prefs.cfg");
    // The clamp matters because a negative size cast to size_t would ask for an enormous string;
    // with it, such a size gives an empty one.
    std::string bytes(static_cast<size_t>(std::max<int64_t>(plat::fileSize(file), 0)), '\0');
    plat::readBytes(file, bytes.data(), bytes.size());
    plat::closeFile(file);
    return bytes;
}

}  // namespace

// run hands the fixture's play to code outside the class, so clickOnPauseScreen, a free function,
// can drive the session through the reference it is given.
class PauseScreenClicks : public SessionTest {
public:
    session_driver::Outcome run(const session_driver::FrameHook& hook) { return play(hook); }
};

namespace {

// Runs a session to the pause screen, then clicks the items one after another
// (two frames apart), calling check after each click has been handled.
void clickOnPauseScreen(PauseScreenClicks& test, const std::vector<MenuItemId>& ids,
                        const std::function<void(size_t click)>& check) {
    // Frame on which the pause was first seen; 0 stands for not yet paused, and the steps below
    // are counted from it.
    int pausedAt = 0;
    bool pressed = false;
    test.run([&](int) {
        if (!pressed && gamePhase == GamePhase::play) {
            pressKey(keyP);
            pressed = true;
        }
        if (pausedAt == 0 && pauseState == PauseState::paused) pausedAt = currentFrame();
        if (pausedAt == 0) return;
        int step = currentFrame() - pausedAt;
        // Even steps click and odd steps check. With two ids: step 0 clicks ids[0], step 1 runs
        // check(0), step 2 clicks ids[1], step 3 runs check(1), and step 4 asks to quit.
        size_t click = static_cast<size_t>(step / 2);
        if (step % 2 == 0 && click < ids.size()) {
            // Emptied before each click, so that a cue count taken in check covers that click
            // alone and not the ones before it.
            plat::test::clearSoundLog();
            clickItem(ids[click]);
        }
        if (step % 2 == 1 && step > 0) check(static_cast<size_t>((step - 1) / 2));
        // For n ids this is first reached at step 2n, after the last check. The session has to end
        // on this request, because step 2n + 1 would call check(n), one past the last id.
        if (click >= ids.size()) score->quitRequested = 1;
    });
}

}  // namespace

TEST_F(PauseScreenClicks, SoundVolumeCyclesThroughTheLevelsAndIsSavedAtOnce) {
    // Starting at 2, four clicks go 3, 0, 1, 2: past the top level the setting wraps to off, and
    // the last click brings it back to where it began. The second click goes to the label, which
    // must act like the value beside it.
    prefs->soundVolume = 2;
    std::vector<int32_t> levels;
    std::vector<std::string> texts;
    std::vector<int> savedLevels;
    std::vector<int> selectSounds;
    clickOnPauseScreen(
        *this, {MenuItemId::pauseSound, MenuItemId::pauseSoundLabel, MenuItemId::pauseSound, MenuItemId::pauseSound},
        [&](size_t) {
            levels.push_back(prefs->soundVolume);
            texts.push_back(findMenuItem(MenuItemId::pauseSound)->text);
            // The file is read again on the frame after each click, so a level that was saved
            // later, say on leaving the pause screen, would fail here. Byte 19 is compared with
            // the level, which fits in one byte as it runs from 0 to 3.
            savedLevels.push_back(prefsBytes()[19]);
            selectSounds.push_back(cuesOf("menuselect"));
        });
    EXPECT_EQ(levels, (std::vector<int32_t>{3, 0, 1, 2}));
    EXPECT_EQ(texts, (std::vector<std::string>{"High", "Off", "Low", "Normal"}));
    EXPECT_EQ(savedLevels, (std::vector<int>{3, 0, 1, 2}));
    // The click that turns the sound off is not heard.
    EXPECT_EQ(selectSounds, (std::vector<int>{1, 0, 1, 1}));
    // The factor that belongs to level 2, where the four clicks end.
    EXPECT_FLOAT_EQ(soundVolumeFactor, 0.66f);
}

TEST_F(PauseScreenClicks, MusicVolumeSetsTheSessionMusicsCeiling) {
    // From the top level the first click wraps to 0, which must silence the session's music at
    // once; the second, on the label, goes to 1 and a ceiling of 0.33.
    prefs->musicVolume = 3;
    std::vector<float> ceilings;
    clickOnPauseScreen(*this, {MenuItemId::pauseMusic, MenuItemId::pauseMusicLabel},
                       [&](size_t) { ceilings.push_back(gameMusic->masterVolume); });
    EXPECT_EQ(ceilings, (std::vector<float>{0.0f, 0.33f}));
    EXPECT_EQ(prefs->musicVolume, 1);
}

TEST_F(PauseScreenClicks, PointerSizeAndHintsFollowThePlayer) {
    // Size 1 reads "Normal". Three clicks pass through "Large" and "Off" and come back to it, so
    // the final value of 1 shows the whole cycle.
    player->pointerSize = 1;
    player->gameHints = 0;   // on, a hint pop-up would come before the pause screen
    std::vector<std::string> texts;
    clickOnPauseScreen(
        *this,
        {MenuItemId::pausePointer, MenuItemId::pausePointerLabel, MenuItemId::pausePointerLabel, MenuItemId::pauseHints,
         MenuItemId::pauseHintsLabel},
        [&](size_t click) {
            // Clicks 0 to 2 change the pointer size and clicks 3 and 4 the hints. The text is read
            // from the value item even when its label was clicked.
            texts.push_back(findMenuItem(click < 3 ? MenuItemId::pausePointer : MenuItemId::pauseHints)->text);
        });
    EXPECT_EQ(texts, (std::vector<std::string>{"Large", "Off", "Normal", "On", "Off"}));
    EXPECT_EQ(player->pointerSize, 1);
    EXPECT_EQ(player->gameHints, 0);
}

TEST_F(PauseScreenClicks, LabelsDoNothingAndMakeNoSound) {
    // Neither starting value is an expected one, so the test fails if the check never runs.
    int sounds = -1;
    MenuScreen screen = MenuScreen::unset;
    clickOnPauseScreen(*this, {MenuItemId::none}, [&](size_t) {
        sounds = cuesOf("menuselect");
        screen = activeMenu->currentScreen;
    });
    EXPECT_EQ(sounds, 0);
    EXPECT_EQ(screen, MenuScreen::paused);
}

TEST_F(SessionTest, ShuffleFreezesTheCountdownsAndCanBeUsedOncePerRound) {
    int playFrame = 0;
    std::optional<GamePhase> phaseAfterClick;
    int kindAfterClick = -1;
    int shuffleSounds = 0;
    int64_t bombSaved = 0;
    int32_t bombDrift = 0;
    bool backInPlay = false;
    play([&](int frame) {
        if (gamePhase == GamePhase::play && playFrame == 0) playFrame = frame;
        if (!playFrame) return;
        if (frame == playFrame + 30) {
            // A falling tile would make the game refuse the shuffle, so a still board is a
            // precondition of the click. A failed ASSERT leaves just this hook call, not the
            // session.
            ASSERT_EQ(countFallingTiles(), 0);
            plat::test::clearSoundLog();
            clickItem(MenuItemId::shuffle);
        }
        if (frame == playFrame + 31) {
            phaseAfterClick = gamePhase;
            // Kind 0 is how the used-up button shows; the test below finds kind 1 when the click
            // was refused.
            kindAfterClick = findMenuItem(MenuItemId::shuffle)->kind;
            shuffleSounds = cuesOf("shuffle");
            bombSaved = savedBombTicks;
        }
        if (frame > playFrame + 31 && gamePhase == GamePhase::shuffle) {
            // Keeps the largest lead of the running timer over the saved count during the shuffle.
            // If the saved count is 500 and the timer reads 501, the drift is 1, the most the test
            // allows.
            bombDrift = std::max<int32_t>(bombDrift, plat::ticks(bombTimer) - static_cast<int32_t>(bombSaved));
        }
        // The phase is also play before the click, so without the frame condition the session
        // would quit before shuffling.
        if (frame > playFrame + 31 && gamePhase == GamePhase::play) {
            backInPlay = true;
            score->quitRequested = 1;
        }
    }, 600);
    EXPECT_EQ(phaseAfterClick, GamePhase::shuffle);
    EXPECT_EQ(kindAfterClick, 0);
    EXPECT_EQ(shuffleSounds, 1);
    EXPECT_LE(bombDrift, 1);
    EXPECT_TRUE(backInPlay);
}

TEST_F(SessionTest, ShuffleWaitsForFallingTiles) {
    int playFrame = 0;
    std::optional<GamePhase> phaseAfter;
    int kindAfter = -1;
    int selectSounds = 0;
    play([&](int frame) {
        if (gamePhase == GamePhase::play && playFrame == 0) playFrame = frame;
        if (!playFrame) return;
        // One tile marked as falling is enough to hold the shuffle back. The click must then leave
        // the phase and the button's kind alone and cue the ordinary select sound.
        if (frame == playFrame + 30) {
            tiles.front()->falling = 1;   // a tile still on its way down
            tiles.front()->y = -200;
            plat::test::clearSoundLog();
            clickItem(MenuItemId::shuffle);
        }
        if (frame == playFrame + 31) {
            phaseAfter = gamePhase;
            kindAfter = findMenuItem(MenuItemId::shuffle)->kind;
            selectSounds = cuesOf("menuselect");
            score->quitRequested = 1;
        }
    });
    EXPECT_EQ(phaseAfter, GamePhase::play);
    EXPECT_EQ(kindAfter, 1);
    EXPECT_EQ(selectSounds, 1);
}

// Shuffle acts only in play. A pause late in the opening fade lays the side
// buttons out again where they stand, on screen: a Shuffle clicked there
// would end in phase 3 with the fade unfinished.
TEST_F(SessionTest, ShuffleDuringTheOpeningDoesNothing) {
    int pausedAt = 0;
    int resumedAt = 0;
    float fadeAtLayout = 0;
    MenuItemId hoveredId = MenuItemId::none;
    std::optional<GamePhase> phaseAfterClick;
    int kindAfterClick = -1;
    float fadeAtPlay = 0;
    play([&](int frame) {
        // Late enough in the fade for the button to be on screen when it is laid out, yet before
        // play begins.
        if (gamePhase == GamePhase::opening && phaseFade >= 0.85f && pausedAt == 0) {
            pausedAt = frame;
            pressKey(keyP);
        }
        if (pausedAt && frame == pausedAt + 2) {
            ASSERT_EQ(pauseState, PauseState::paused);
            fadeAtLayout = phaseFade;   // the resume lays the side buttons out at this fade
            resumedAt = frame;
            pressKey(keyP);
        }
        if (resumedAt && frame == resumedAt + 1) {
            ASSERT_EQ(gamePhase, GamePhase::opening);
            MenuItemRef shuffle = findMenuItem(MenuItemId::shuffle);
            // The sideways shift at the fade of the layout: at 0.85 it is 940 - 250.75, cut to
            // 689, against 645 once the fade is complete. Using the current fade instead would aim
            // beside the button.
            int32_t offset = static_cast<int32_t>(940 - 295 * fadeAtLayout);
            // The item's x is the middle of its scaled width, while its y is the top edge. The
            // left edge is cut to a whole number first, then half the width is added again to aim
            // at the centre.
            float left = static_cast<float>(static_cast<int32_t>(shuffle->x - shuffle->w * shuffle->textScaleX / 2));
            moveTo(static_cast<int>(toScreenX(left + offset + shuffle->w * shuffle->textScaleX / 2)),
                   static_cast<int>(toScreenY(shuffle->y + shuffle->h * shuffle->textScaleY / 2)));
            pressLeft();
        }
        if (resumedAt && frame == resumedAt + 2) {
            // Shows that the press landed on Shuffle. Without it, a click that missed the button
            // would pass as one that did nothing.
            hoveredId = activeMenu->hoverItem ? activeMenu->hoverItem->id : MenuItemId::none;
            phaseAfterClick = gamePhase;
            kindAfterClick = findMenuItem(MenuItemId::shuffle)->kind;
        }
        if (gamePhase == GamePhase::play && fadeAtPlay == 0) {
            fadeAtPlay = phaseFade;
            score->quitRequested = 1;
        }
    });
    ASSERT_GT(resumedAt, 0);
    EXPECT_EQ(hoveredId, MenuItemId::shuffle);
    EXPECT_EQ(phaseAfterClick, GamePhase::opening);
    EXPECT_EQ(kindAfterClick, 1);
    // The fade must have run to its end by the time play begins.
    EXPECT_EQ(fadeAtPlay, 1.0f);
}

TEST_F(SessionTest, OptionsOutsidePlayOnlyMakesTheSelectSound) {
    int playFrame = 0;
    std::optional<PauseState> stateAfter;
    int selectSounds = 0;
    play([&](int frame) {
        if (gamePhase == GamePhase::play && playFrame == 0) playFrame = frame;
        if (!playFrame) return;
        // Starting a shuffle is how the test leaves the play phase; two frames later Options is
        // clicked while it runs.
        if (frame == playFrame + 30) clickItem(MenuItemId::shuffle);
        if (frame == playFrame + 32 && gamePhase == GamePhase::shuffle) {
            // Drops the cues from the Shuffle click, so the count below belongs to Options.
            plat::test::clearSoundLog();
            clickItem(MenuItemId::options);
        }
        if (frame == playFrame + 33) {
            stateAfter = pauseState;
            selectSounds = cuesOf("menuselect");
            score->quitRequested = 1;
        }
    });
    EXPECT_EQ(stateAfter, PauseState::running);
    EXPECT_EQ(selectSounds, 1);
}

// The pointer moves over the pause screen: the rollover sound marks each new
// item under it, not a stay on the same one nor empty space.
TEST_F(SessionTest, TheRolloverSoundMarksEachNewlyHoveredItem) {
    FrameScript script;
    std::vector<int> rollovers;   // cues so far, after each step's frame
    auto pointAt = [](MenuItemId id) {
        int x = 0, y = 0;
        itemCentre(*findMenuItem(id), x, y);
        moveTo(x, y);
    };
    // Counts add up over the steps, since the log is cleared just once, before the first move.
    auto note = [&] { rollovers.push_back(cuesOf("menurollover")); };
    bool paused = false;
    play([&](int) {
        if (!paused && gamePhase == GamePhase::play) {
            paused = true;
            pressKey(keyP);
            // Gives the pause screen time to open. The steps look their items up when they run,
            // not when they are queued.
            script.wait(2);
            script.add([] { plat::test::clearSoundLog(); });
            // Each move is followed by its count as a separate step, so the frame between them can
            // notice the pointer and cue the sound. The empty step leaves the pointer resting on
            // Resume.
            for (auto step : std::vector<std::function<void()>>{
                     [&] { pointAt(MenuItemId::resumeGame); }, [] {}, [&] { pointAt(MenuItemId::quitGame); },
                     [] { moveTo(5, 5); }, [&] { pointAt(MenuItemId::quitGame); },
                     [&] { pointAt(MenuItemId::pauseMusicLabel); }}) {
                script.add(step);
                script.add(note);
            }
        }
        if (paused && !script.runOne()) score->quitRequested = 1;
    });
    // Resume, stay, Quit, nothing, Quit again, Music Volume.
    EXPECT_EQ(rollovers, (std::vector<int>{1, 1, 2, 2, 3, 4}));
}
