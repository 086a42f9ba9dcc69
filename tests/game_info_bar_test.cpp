// The info bar: bars queue, the first fades in, holds for its time (a pause
// does not eat into it) and fades out; special tiles are introduced the first
// time they appear; the game-over bar stays and opens the game-over screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/app.h"
#include "frame/display.h"
#include "frontend/menu_engine.h"
#include "game/buzzword_task.h"
#include "game/current_player.h"
#include "game/info_bar.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "game/special_tiles.h"
#include "tests/support/draw_fixture.h"
#include "tests/support/game_fixtures.h"
#include "tests/support/session_fixture.h"

namespace {

constexpr int keyP = 80;
// Each unit-test frame moves the clock by this much, so times round up to whole frames: a 1000 ms
// hold ends on the 31st frame after the bar is shown, at 1023 ms.
constexpr int frameMs = 33;

// Runs the bar's update without a session. The queue, the player, the score and speedFactor are
// globals shared with other tests, so SetUp puts each into a known state before a test body runs.
class InfoBarQueue : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::startPlatform();
        currentPlayer = std::make_shared<playerData>();
        // Introductions are dropped at addInfoBar while hints are off, so without this introduce()
        // would leave the queue empty and infoBars.front() would have nothing to return.
        currentPlayer->gameHints = 1;
        score = std::make_shared<tScore>();
        infoBars.clear();
        // The queue cases change this global, and the fade step grows with it. The frame counts in
        // the other tests hold at 1.0, where a bar's alpha moves by 0.02 a frame.
        speedFactor = 1.0;
    }
    void TearDown() override {
        infoBars.clear();
        currentPlayer.reset();
    }
    // One frame of the bar's update, then the frame's time passes.
    static void frame() {
        // The update comes before the clock moves, so whatever it stamps on a bar is one frameMs
        // old when frame() returns. The expectations on endTime allow for that.
        updateInfoBar();
        plat::test::advanceClock(frameMs);
    }
    // Queues an ordinary introduction: no icon image, an icon frame other than the game-over one,
    // stay 0 so that it leaves by itself, and 0.4 as the alpha to fade in to.
    static void introduce(const std::string& text, int32_t duration = 1000) {
        addInfoBar(text, duration, nullptr, 6, 0, 0.4f);
    }
};

}  // namespace

// The fade step is 0.02 a frame times speedFactor. At 1.0, 0.4 / 0.02 gives 20 frames. At 3.0 the
// step is 0.06: six frames reach 0.36, and the seventh would pass 0.4 but stops there, which gives
// 7.
struct QueueCase {
    const char* name;
    double speedFactor;
    int fadeFrames;   // frames to fade in to 0.4, and to fade out from it
};

class BarQueue : public InfoBarQueue, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(BarQueue, ShowsOneBarAtATimeFadingInHoldingAndFadingOut) {
    const QueueCase& c = GetParam();
    introduce("First|one");
    introduce("Second|two");
    // Holding shared pointers keeps both bars readable after the queue has dropped them, and lets
    // the fade-out loop tell by identity when the first one has left the head.
    std::shared_ptr<InfoBar> first = infoBars.front();
    std::shared_ptr<InfoBar> second = infoBars.back();
    speedFactor = c.speedFactor;

    int frames = 0;
    // State 0 is waiting or fading in, 1 is held at the target alpha, 2 is fading out. The frame
    // limit makes a bar that never gets there fail the test rather than hang it.
    while (first->state == 0 && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, c.fadeFrames);
    EXPECT_FLOAT_EQ(first->alpha, 0.4f);
    // The end time was set as the bar reached its target, a frame's time ago.
    const int32_t shownAt = plat::msDiff(plat::millisecs(), frameMs);
    EXPECT_EQ(first->endTime, shownAt + 1000);

    // The counter carries on from the fade-in, so 200 limits both phases together. Holding for
    // 1000 ms needs about 31 of those frames.
    while (first->state == 1 && frames < 200) {
        frame();
        ++frames;
    }
    // The update that ends the hold runs at the first frame time at or after endTime, and frame()
    // then adds 33 ms. With the end at 1000 ms after showing, that update runs at 1023 and the
    // clock now reads 1056, which lies between 1033 and 1066.
    EXPECT_TRUE(plat::msReached(plat::millisecs(), first->endTime + frameMs)) << "held until its end time";
    EXPECT_FALSE(plat::msReached(plat::millisecs(), first->endTime + 2 * frameMs)) << "and not a frame longer";

    int fadeOut = 1;   // the frame that turned it to 2 has faded it once already
    while (infoBars.front() == first && fadeOut < 100) {
        frame();
        ++fadeOut;
    }
    EXPECT_EQ(fadeOut, c.fadeFrames);
    EXPECT_EQ(second->state, 0);
    EXPECT_FLOAT_EQ(second->alpha, 0) << "the next bar waits for the first to go";
    // Removing the first bar and starting the second take separate frames: the second still has
    // alpha 0 after the frame that removed the first, and gets its first fade step here.
    frame();
    EXPECT_GT(second->alpha, 0);
}

INSTANTIATE_TEST_SUITE_P(InfoBar, BarQueue,
                         ::testing::Values(QueueCase{"speedFactor1", 1.0, 20}, QueueCase{"speedFactor3", 3.0, 7}),
                         [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

struct HintsCase {
    const char* name;
    int gameHints;
    int iconFrame;
    bool queued;
};

// Icon frame 15 marks a game-over bar here. The stay argument is 0 in all four cases, so it is the
// icon frame that lets a bar in with hints off, not stay.
class QueuedByHints : public InfoBarQueue, public ::testing::WithParamInterface<HintsCase> {};

TEST_P(QueuedByHints, IntroductionsNeedHintsButTheGameOverBarDoesNot) {
    currentPlayer->gameHints = GetParam().gameHints;
    addInfoBar("x", 10000, nullptr, GetParam().iconFrame, 0, 0.4f);
    EXPECT_EQ(infoBars.size(), GetParam().queued ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(InfoBar, QueuedByHints,
                         ::testing::Values(HintsCase{"introductionHintsOn", 1, 6, true},
                                           HintsCase{"introductionHintsOff", 0, 6, false},
                                           HintsCase{"gameOverHintsOn", 1, 15, true},
                                           HintsCase{"gameOverHintsOff", 0, 15, true}),
                         [](const ::testing::TestParamInfo<HintsCase>& info) { return std::string(info.param.name); });

// A shown bar also ends when its end time lies more than twice its duration ahead, which can only
// mean that the clock went back. For a duration of 10000 ms the limit is 20000: exactly that far
// ahead the bar stays, and at 20001 it starts to fade.
struct EndCase {
    const char* name;
    int32_t endFromNow;   // the shown bar's end time, relative to the clock
    int stateAfter;
};

class ShownBarEnd : public InfoBarQueue, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ShownBarEnd, ComesAtItsEndTimeOrAtOnceWhenTheClockJumpedBack) {
    introduce("Bar", 10000);
    InfoBar& bar = *infoBars.front();
    // Puts the bar straight into its hold, so that the single update below decides on the end time
    // alone, with no fade-in before it and no clock movement between setting the end and testing
    // it.
    bar.state = 1;
    bar.alpha = 0.4f;
    bar.endTime = plat::msAdd(plat::millisecs(), GetParam().endFromNow);
    updateInfoBar();
    EXPECT_EQ(bar.state, GetParam().stateAfter);
}

INSTANTIATE_TEST_SUITE_P(InfoBar, ShownBarEnd,
                         ::testing::Values(EndCase{"beforeTheEnd", 5000, 1}, EndCase{"atTheEnd", 0, 2},
                                           EndCase{"pastTheEnd", -40, 2}, EndCase{"twiceTheDurationAhead", 20000, 1},
                                           EndCase{"moreThanTwiceAhead", 20001, 2}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(InfoBarQueue, DismissedBarsGoTheShownOneFadingFromWhereItIs) {
    introduce("Shown", 10000);
    introduce("Waiting", 10000);
    // Twenty frames fade the first bar in to 0.4 and five more hold it, far short of its 10 s, so
    // only the dismissal can start its fade.
    for (int i = 0; i < 25; ++i) frame();
    ASSERT_EQ(infoBars.front()->state, 1);
    dismissInfoBars();
    // Queued after the dismissal, so it is not dismissed with the other two. It goes in third,
    // behind both of them, with stay set and its own target alpha of 0.6.
    addInfoBar("OUT OF TIME!", 10000, nullptr, gameOverIconFrame, 1, 0.6f);
    std::shared_ptr<InfoBar> gameOverBar = infoBars.back();

    std::vector<float> fading;
    while (infoBars.size() == 3) {
        frame();
        // On the frame that removes the first bar, front() is already the next one, so 0 is
        // recorded in place of that bar's alpha. This keeps the list falling to its end and makes
        // its size the number of fade frames.
        fading.push_back(infoBars.size() == 3 ? infoBars.front()->alpha : 0);
    }
    EXPECT_EQ(fading.size(), 20u) << "from 0.4 at 0.02 a frame";
    for (size_t i = 1; i < fading.size(); ++i) EXPECT_LT(fading[i], fading[i - 1]);
    frame();
    EXPECT_EQ(infoBars.size(), 1u) << "a dismissed bar never shown leaves on its first frame at the head";
    EXPECT_EQ(infoBars.front(), gameOverBar);
    // Fading in to 0.6 at 0.02 a frame takes 30 frames, so 40 are enough to reach the hold.
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(gameOverBar->state, 1);
    EXPECT_FLOAT_EQ(gameOverBar->alpha, 0.6f);
    // The bar was queued with a duration of 10 s, so this runs well past its end time and shows
    // that stay overrides it.
    for (int i = 0; i < 1000; ++i) frame();   // 33 s
    EXPECT_EQ(gameOverBar->state, 1) << "the game-over bar never fades out by itself";
}

// ---------- special tiles introduce themselves ----------

TEST(SpecialTileIntroductions, ComeOnceForEachKindAndOnlyWithHintsOn) {
    gametest::startWithGameFiles();
    currentPlayer->gameHints = 1;
    infoBars.clear();
    ASSERT_EQ(placeSpecialTile(doubleLetterTile), 1);
    ASSERT_EQ(infoBars.size(), 1u);
    const InfoBar& bar = *infoBars.front();
    EXPECT_EQ(bar.text, "Double Letter Bonus|Score double points for this letter.");
    EXPECT_EQ(bar.duration, 10000);
    EXPECT_EQ(bar.iconImage, tileImages);
    EXPECT_EQ(bar.iconFrame, doubleLetterTile);
    EXPECT_FLOAT_EQ(bar.targetAlpha, 0.4f);
    EXPECT_EQ(bar.stay, 0);
    // No update has run since the tile was placed: a bar enters the queue invisible, and only
    // updateInfoBar raises its alpha.
    EXPECT_FLOAT_EQ(bar.alpha, 0);
    // In the 800 x 600 design space the bar leaves a margin of 10 at the left, the right (10 + 780
    // = 790) and the bottom (526 + 64 = 590).
    EXPECT_EQ(bar.x, 10);
    EXPECT_EQ(bar.y, 526);
    EXPECT_EQ(bar.w, 780);
    EXPECT_EQ(bar.h, 64);

    ASSERT_EQ(placeSpecialTile(doubleLetterTile), 1);
    EXPECT_EQ(infoBars.size(), 1u) << "a kind is introduced once";

    currentPlayer->gameHints = 0;
    ASSERT_EQ(placeSpecialTile(tripleLetterTile), 1);
    EXPECT_EQ(infoBars.size(), 1u);
    // The kind is marked even though no bar was queued, so the mark records that the tile has
    // appeared, not that the player has read about it.
    EXPECT_EQ(score->kindIntroduced[tripleLetterTile], 1) << "it counts as introduced all the same";
    currentPlayer->gameHints = 1;
    ASSERT_EQ(placeSpecialTile(tripleLetterTile), 1);
    EXPECT_EQ(infoBars.size(), 1u) << "turning hints on later does not bring it back";
    ASSERT_EQ(placeSpecialTile(lockTile), 1);
    // Two bars, not three: the double letter and the lock. Neither placing of the triple letter
    // added one.
    ASSERT_EQ(infoBars.size(), 2u);
    EXPECT_EQ(infoBars.back()->text, "Lock|Tile is locked.  Make any word containing this letter to unlock.");
    infoBars.clear();
}

// ---------- drawing ----------

struct BarDrawCase {
    const char* name;
    const char* text;
    int iconFrame;
    float phaseFade;
    float alpha;
};

class BarDrawing : public ::testing::TestWithParam<BarDrawCase> {};

TEST_P(BarDrawing, PaneIconAndTextSitOnTheBarAndSlideDownWithTheFade) {
    const BarDrawCase& c = GetParam();
    drawtest::startDrawing(1024, 768);
    // 1024 / 800 and 768 / 600 are both 1.28, so one factor serves both axes.
    const float k = 1.28f;   // design to screen
    auto font = drawtest::spellingFont(0.85f);
    // wordFont is a global, so the shipped font is kept aside and put back right after drawing.
    // That happens before the first ASSERT, which would leave the test early on failure.
    std::shared_ptr<BitmapFont> shippedFont = wordFont;
    wordFont = font;
    currentPlayer = std::make_shared<playerData>();
    infoBars.clear();
    addInfoBar(c.text, 10000, tileImages, c.iconFrame, c.iconFrame == gameOverIconFrame, 0.4f);
    // Setting alpha directly, with no update, lets a case draw any moment of a fade, and the
    // expected alphas follow exactly from it.
    infoBars.front()->alpha = c.alpha;
    phaseFade = c.phaseFade;
    // The bar slides down as phaseFade falls from 1 to 0. At 0.25, dy is 150 x 0.75 = 112.5.
    const float dy = 150 * (1 - c.phaseFade);
    const bool gameOver = c.iconFrame == gameOverIconFrame;

    drawInfoBar();
    const auto calls = drawtest::logSince(0);
    wordFont = shippedFont;
    infoBars.clear();

    auto corner = drawtest::callsOfFrame(calls, "graphics\\infobar.png", 0);
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_FLOAT_EQ(corner[0].x, 10 * k);
    // The pane, the icon and the text round differently. With dy = 112.5 the pane's y is cut to
    // 638 before scaling, the icon's 670.5 is scaled uncut, and the text's 660.5 x 1.28 = 845.44
    // is cut to 845 after scaling.
    EXPECT_FLOAT_EQ(corner[0].y, static_cast<float>(static_cast<int32_t>(526 + dy)) * k);
    EXPECT_FLOAT_EQ(corner[0].alpha, c.alpha);
    EXPECT_EQ(corner[0].g, gameOver ? 0 : 255) << "red for game over, white otherwise";
    auto rightEnd = drawtest::callsOfFrame(calls, "graphics\\infobar.png", 2);
    ASSERT_EQ(rightEnd.size(), 1u);
    // The right end piece is 32 wide and finishes at the bar's right edge, 790.
    EXPECT_FLOAT_EQ(rightEnd[0].x, (790 - 32) * k);

    // The round backdrop, then the kind's symbol (a bomb over its own back).
    auto icons = drawtest::callsOf(calls, "graphics\\tilesbkg.png");
    ASSERT_EQ(icons.size(), c.iconFrame == 3 ? 3u : 2u);
    for (const auto& icon : icons) {
        EXPECT_FLOAT_EQ(icon.x, 60 * k);
        // 558 is the middle of the bar's height: 526 + 64 / 2.
        EXPECT_FLOAT_EQ(icon.y, (558 + dy) * k);
        // Icon and text are stronger than the pane: at the introductions' full 0.4 they reach 1.0.
        // The value is not limited to 1 on its way to the draw call, so the game-over case at 0.6
        // expects 1.5.
        EXPECT_FLOAT_EQ(icon.alpha, 2.5f * c.alpha);
    }
    EXPECT_FLOAT_EQ(icons[0].sx, 1.25f * k);
    EXPECT_EQ(icons[0].frame, 0);   // tileIconImage holds the strip's eighteenth cell alone
    EXPECT_EQ(icons.back().frame, c.iconFrame);
    EXPECT_FLOAT_EQ(icons.back().sx, 0.9f * k);
    if (c.iconFrame == 3) {
        EXPECT_EQ(icons[1].frame, 4);
        for (size_t i = 1; i < icons.size(); ++i) EXPECT_EQ(icons[i].b, 100) << "both bomb cells in (200, 200, 100)";
    } else {
        EXPECT_EQ(icons.back().b, 255);
    }

    auto runs = drawtest::textRuns(calls, *font);
    const std::string text = c.text;
    // The first '|' splits the text into a title and a body on two lines. Text without one is
    // drawn as a single line at the body's smaller scale, between the heights of the two.
    const size_t split = text.find('|');
    if (split == std::string::npos) {
        const auto* line = drawtest::findRun(runs, text);
        ASSERT_NE(line, nullptr);
        EXPECT_FLOAT_EQ(line->left, static_cast<float>(static_cast<int32_t>(110 * k)));
        EXPECT_FLOAT_EQ(line->y, static_cast<float>(static_cast<int32_t>((548 + dy) * k)));
        EXPECT_FLOAT_EQ(line->sx, 0.3f * k);
        // Green is not checked here, because on the game-over bar it changes with the clock.
        // GameOverPulse covers it.
        EXPECT_EQ(line->r, 255);
        EXPECT_EQ(line->b, 0);
        EXPECT_FLOAT_EQ(line->alpha, 2.5f * c.alpha);
    } else {
        const auto* title = drawtest::findRun(runs, text.substr(0, split));
        const auto* body = drawtest::findRun(runs, text.substr(split + 1));
        ASSERT_NE(title, nullptr);
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(title->y, static_cast<float>(static_cast<int32_t>((538 + dy) * k)));
        EXPECT_FLOAT_EQ(body->y, static_cast<float>(static_cast<int32_t>((562 + dy) * k)));
        EXPECT_FLOAT_EQ(title->left, static_cast<float>(static_cast<int32_t>(110 * k)));
        EXPECT_FLOAT_EQ(title->sx, 0.4f * k);
        EXPECT_FLOAT_EQ(body->sx, 0.3f * k);
        EXPECT_EQ(title->b, 255) << "the title is white";
        EXPECT_EQ(body->b, 0) << "the body yellow";
        EXPECT_EQ(body->g, 255);
    }
    // Another global: at 1 the bar is drawn in its resting place, with no slide.
    phaseFade = 1;
}

INSTANTIATE_TEST_SUITE_P(
    InfoBar, BarDrawing,
    ::testing::Values(BarDrawCase{"bombIntroduction", "Bomb|Detonates when the timer reaches zero.", 3, 1.0f, 0.4f},
                      BarDrawCase{"lockWhileFading", "Lock|Tile is locked.", 12, 0.5f, 0.2f},
                      BarDrawCase{"gameOverSlidingOut", "ROCK REACHED THE BOTTOM!", 15, 0.25f, 0.6f},
                      BarDrawCase{"singleLineIntroduction", "Just one line", 6, 1.0f, 0.4f}),
    [](const ::testing::TestParamInfo<BarDrawCase>& info) { return std::string(info.param.name); });

struct PulseCase {
    int32_t clockPhase;   // the clock modulo 720 ms
    int green;
};

class GameOverPulse : public ::testing::TestWithParam<PulseCase> {};

TEST_P(GameOverPulse, RunsBetweenYellowAndRedEvery720Ms) {
    drawtest::startDrawing();
    auto font = drawtest::spellingFont(0.85f);
    std::shared_ptr<BitmapFont> shippedFont = wordFont;
    wordFont = font;
    infoBars.clear();
    addInfoBar("OUT OF TIME!", 10000, tileImages, gameOverIconFrame, 1, 0.6f);
    infoBars.front()->alpha = 0.3f;
    const int32_t now = plat::millisecs();
    // The difference can be negative, and % keeps the sign in C++, so 720 is added and the
    // remainder taken again. With the clock at 500 and phase 180 wanted: -320, then 400, and 900 %
    // 720 is 180.
    plat::test::advanceClock(((GetParam().clockPhase - now) % 720 + 720) % 720);
    ASSERT_EQ(plat::millisecs() % 720, GetParam().clockPhase);
    drawInfoBar();
    auto runs = drawtest::textRuns(drawtest::logSince(0), *font);
    wordFont = shippedFont;
    infoBars.clear();
    const auto* line = drawtest::findRun(runs, "OUT OF TIME!");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->r, 255);
    // The middle of 0 to 255 is 127.5, so one step either way is allowed for rounding.
    EXPECT_NEAR(line->g, GetParam().green, 1);
    EXPECT_EQ(line->b, 0);
}

INSTANTIATE_TEST_SUITE_P(InfoBar, GameOverPulse,
                         ::testing::Values(PulseCase{0, 255}, PulseCase{180, 127}, PulseCase{360, 0},
                                           PulseCase{540, 127}));

// ---------- in the session's own loop ----------

using namespace session_driver;

// The callback runs once a frame and works as a chain of stages. Each variable that starts at 0
// records when its stage was reached, and 0 means not yet, so every stage runs once and waits for
// the one before it.
TEST_F(SessionTest, AnIntroductionKeepsItsTimeLeftAcrossAPause) {
    int playAt = 0;
    std::shared_ptr<InfoBar> bar;
    int shownAt = 0;
    int32_t endBeforePause = 0;
    int pausedAt = 0;
    int resumedAt = 0;
    int32_t resumedClock = 0;
    int32_t fadingClock = 0;
    float alphaAtPause = -1;
    bool movedWhilePaused = false;
    int goneAt = 0;
    play([&](int frame) {
        if (playAt == 0 && gamePhase == GamePhase::play) {
            playAt = frame;
            // Hints are turned on only once play has begun. Had they been on at the start, the
            // round would have opened with a hint pop-up.
            player->gameHints = 1;
            placeSpecialTile(doubleLetterTile);
            bar = infoBars.empty() ? nullptr : infoBars.front();
        }
        if (!bar) return;
        if (shownAt == 0 && bar->state == 1) {
            shownAt = frame;
            // The callback sees the same clock reading that the bar's update used, so the full
            // 10000 ms are left. In the unit tests above, a frame's time has already passed by
            // then.
            EXPECT_EQ(plat::msDiff(bar->endTime, plat::millisecs()), 10000);
        }
        if (shownAt && frame == shownAt + 90) pressKey(keyP);   // 3 s on screen
        if (shownAt && pausedAt == 0 && pauseState == PauseState::paused) {
            pausedAt = frame;
            endBeforePause = bar->endTime;
            alphaAtPause = bar->alpha;
        }
        if (pausedAt && resumedAt == 0) {
            // Exact comparison of the floats is meant: nothing may write to alpha during the
            // pause, so even one fade step counts as movement.
            if (bar->state != 1 || bar->alpha != alphaAtPause) movedWhilePaused = true;
            if (frame == pausedAt + 150) pressKey(keyP);   // 5 s paused
            if (frame > pausedAt + 150 && pauseState == PauseState::running) {
                resumedAt = frame;
                resumedClock = plat::millisecs();
                // This session has one pause, so the total in pauseTime is also the amount by
                // which the end time moved.
                EXPECT_EQ(plat::msDiff(bar->endTime, endBeforePause), score->pauseTime)
                    << "the end moves by the pause's length";
            }
        }
        if (resumedAt && fadingClock == 0 && bar->state == 2) fadingClock = plat::millisecs();
        if (fadingClock && goneAt == 0 && infoBars.empty()) {
            goneAt = frame;
            score->quitRequested = 1;
        }
    }, 2500);
    ASSERT_NE(bar, nullptr) << "the first double letter was not introduced";
    ASSERT_GT(resumedAt, 0);
    EXPECT_FALSE(movedWhilePaused) << "a paused bar stands still";
    EXPECT_GE(score->pauseTime, 5000);
    const int32_t leftAfterPause = plat::msDiff(fadingClock, resumedClock);
    // About 3 s of the 10 were used before the pause, so about 7 s remain after it. Two frames of
    // tolerance cover the frame steps and the delay between a key press and its effect.
    EXPECT_NEAR(leftAfterPause, 7000, 2 * frameMs);
    EXPECT_GT(goneAt, 0);
}

TEST_F(SessionTest, TheGameOverBarFollowsTheIntroductionStaysAndOpensTheGameOverScreen) {
    int playAt = 0;
    std::shared_ptr<InfoBar> intro;
    std::shared_ptr<InfoBar> gameOverBar;
    int introShownAt = 0;
    std::vector<float> introFade;
    int screenBeforeShown = 0;
    int redShownAt = 0;
    MenuScreen screenWhenShown = MenuScreen::unset;
    // Starts at -1 so that a check that was never reached can be told from one that failed, which
    // gives 0.
    int stillShown = -1;
    int drawChecks = 0;
    bool slidDown = true;
    play([&](int frame) {
        if (playAt == 0 && gamePhase == GamePhase::play) {
            playAt = frame;
            player->gameHints = 1;
            placeSpecialTile(doubleLetterTile);
            if (!infoBars.empty()) intro = infoBars.front();
        }
        if (!intro) return;
        if (introShownAt == 0 && intro->state == 1) introShownAt = frame;
        // Thirty frames are about 1 s into a hold of 10 s, so the fade that follows comes from
        // gameOver() and not from the introduction's own end time.
        if (introShownAt && frame == introShownAt + 30) {
            gameOver(2);
            gameOverBar = infoBars.back();
        }
        if (!gameOverBar) return;
        // The first sample is taken in the same callback as gameOver(), before any further update,
        // so it is still 0.4. The next frame's sample is one step lower, 0.38.
        if (!infoBars.empty() && infoBars.front() == intro) introFade.push_back(intro->alpha);
        if (redShownAt == 0) {
            if (gameOverBar->state == 1) {
                redShownAt = frame;
                screenWhenShown = activeMenu->currentScreen;
            } else if (activeMenu->currentScreen == MenuScreen::gameOver) {
                ++screenBeforeShown;
            }
            return;
        }
        if (frame == redShownAt + 400) {   // more than 13 s later
            // The alpha can be compared exactly with 0.6f because the fade-in ends by setting the
            // target itself, not a sum of steps near it.
            stillShown = gameOverBar->state == 1 && gameOverBar->alpha == 0.6f &&
                         activeMenu->currentScreen == MenuScreen::gameOver;
            clickItem(MenuItemId::backToMainMenu);
        }
        if (gamePhase == GamePhase::fadingOut) {
            // On the first fading frame the log has only just been switched on below, so there is
            // nothing to compare. From then on each callback checks the frame just drawn and
            // clears the log for the next.
            if (drawChecks > 0) {
                // The frame just presented drew the bar lower by 150 x (1 - its fade).
                auto corner = drawtest::callsOfFrame(drawtest::logSince(0), "graphics\\infobar.png", 0);
                float expected = toScreenY(static_cast<float>(static_cast<int32_t>(526 + 150 * (1 - phaseFade))));
                if (corner.empty() || corner.back().y != expected) slidDown = false;
            }
            plat::test::setDrawLog(true);
            plat::test::clearDrawLog();
            ++drawChecks;
        }
    }, 3000);
    plat::test::setDrawLog(false);
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(gameOverBar, nullptr);
    EXPECT_EQ(gameOverBar->text, "ROCK REACHED THE BOTTOM!");
    ASSERT_GT(introFade.size(), 5u);
    EXPECT_FLOAT_EQ(introFade[0], 0.4f) << "the introduction fades out from where it was";
    EXPECT_FLOAT_EQ(introFade[1], 0.38f);
    for (size_t i = 1; i < introFade.size(); ++i) EXPECT_LT(introFade[i], introFade[i - 1]);
    EXPECT_EQ(screenBeforeShown, 0);
    EXPECT_EQ(screenWhenShown, MenuScreen::gameOver);
    EXPECT_EQ(stillShown, 1);
    // The count includes the first fading frame, which compares nothing, so more than 10 means at
    // least ten real comparisons. Without this, slidDown could stay true with nothing checked.
    EXPECT_GT(drawChecks, 10);
    EXPECT_TRUE(slidDown);
    EXPECT_EQ(gamePhase, GamePhase::noGame) << "the session ended through the fade to the menus";
}

struct HintsOffCase {
    const char* name;
    int hintsAtStart;     // on: the round opens with a hint pop-up
    MenuItemId item;      // the hints switch clicked
    MenuScreen screen;    // where it is clicked
};

class HintsOffEmptiesTheQueue : public SessionTest, public ::testing::WithParamInterface<HintsOffCase> {};

TEST_P(HintsOffEmptiesTheQueue, FromThePauseMenuAndFromTheHintPopUp) {
    const HintsOffCase& c = GetParam();
    // Decides which screen the round opens with: with 1 the hint pop-up comes up by itself, and
    // with 0 play starts directly and the callback opens the pause menu.
    player->gameHints = c.hintsAtStart;
    int playAt = 0;
    int clickedAt = 0;
    size_t queuedBefore = 0;
    // The expected count is 0, so the starting value must be something else, or a run that never
    // got as far as the second reading would pass.
    size_t queuedAfter = 99;
    MenuScreen screenAfter = MenuScreen::unset;
    play([&](int frame) {
        if (playAt == 0 && gamePhase == GamePhase::play) {
            playAt = frame;
            player->gameHints = 1;
            // Two kinds give two bars, so the test covers the one waiting behind the head as well
            // as the head itself.
            placeSpecialTile(doubleLetterTile);
            placeSpecialTile(tripleLetterTile);
            if (c.screen == MenuScreen::paused) pressKey(keyP);
        }
        if (playAt == 0) return;
        // Waits for the screen to be open, since the switch to click is an item on it. The count
        // is read before the click and again two frames later, when the click has taken effect.
        if (clickedAt == 0 && frame >= playAt + 3 && activeMenu->currentScreen == c.screen) {
            queuedBefore = infoBars.size();
            clickItem(c.item);
            clickedAt = frame;
        }
        if (clickedAt && frame == clickedAt + 2) {
            queuedAfter = infoBars.size();
            screenAfter = activeMenu->currentScreen;
            score->quitRequested = 1;
        }
    }, 1500);
    ASSERT_GT(clickedAt, 0);
    EXPECT_EQ(queuedBefore, 2u);
    EXPECT_EQ(queuedAfter, 0u);
    EXPECT_EQ(player->gameHints, 0);
    EXPECT_EQ(screenAfter, c.screen) << "the screen stays open";
}

INSTANTIATE_TEST_SUITE_P(Session, HintsOffEmptiesTheQueue,
                         ::testing::Values(HintsOffCase{"pauseMenu", 0, MenuItemId::pauseHints, MenuScreen::paused},
                                           HintsOffCase{"hintPopUp", 1, MenuItemId::hintSwitch, MenuScreen::hintPopUp}),
                         [](const ::testing::TestParamInfo<HintsOffCase>& info) { return std::string(info.param.name); });
