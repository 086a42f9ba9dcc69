// Score, Honey Meter and levels: goals by level, the shown score's count-up,
// the meter filling at any speed factor, level completion, and game over.
#include <gtest/gtest.h>

#include "frame/app.h"
#include "game/buzzword_task.h"
#include "game/chain_arrows.h"
#include "game/effects.h"
#include "game/score.h"
#include "game/session_state.h"
#include "game/word_building.h"
#include "tests/support/game_fixtures.h"

namespace {

using Sounds = std::vector<std::string>;

// The set-up leaves a session in its first round, whose goal is 50, so one unit of honey is worth
// 2 % of the meter. The sound log is emptied last, which keeps anything cued during start-up out
// of the tests' exact sound lists.
class Score : public ::testing::Test {
protected:
    void SetUp() override {
        gametest::startWithGameFiles();
        plat::test::clearSoundLog();
    }
    // The speed factor is a global that outlives the test, so it goes back to 1.0 here; the frame
    // counts in the other tests assume one step a frame.
    void TearDown() override { speedFactor = 1.0; }
};

// The goal is 50 + 7 * (level - 1), held at 600. Level 79 gives 50 + 546 = 596; level 80 would
// give 603 and is cut to 600.
TEST(ScoreGoals, GoalGrowsBySevenUpToSixHundred) {
    const std::pair<int64_t, int32_t> cases[] = {
        {1, 50}, {2, 57}, {3, 64}, {10, 113}, {79, 596}, {80, 600}, {81, 600}, {500, 600},
    };
    for (const auto& [level, goal] : cases) EXPECT_EQ(goalForLevel(level), goal) << level;
    tScore s;
    EXPECT_EQ(s.goal, 74);   // before the first round
    s.nextLevel();
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.goal, 50);
    s.nextLevel();
    EXPECT_EQ(s.goal, 57);
}

// Each call adds half the gap, rounded down: from 875 the gap of 125 adds 62, giving 937. From 984
// half the gap would give 992, but the 8 then left is under ten, so the seventh call lands on
// 1000.
TEST(ScoreGoals, ShownScoreCountsUpInHalves) {
    tScore s;
    s.score = 1000;
    std::vector<int64_t> shown;
    for (int i = 0; i < 8; ++i) {
        s.updateShownScore();
        shown.push_back(s.shownScore);
    }
    EXPECT_EQ(shown, (std::vector<int64_t>{500, 750, 875, 937, 968, 984, 1000, 1000}));
    EXPECT_EQ(s.scoreText, "1,000");
    s.score = 1009;   // less than 10 more: at once
    s.updateShownScore();
    EXPECT_EQ(s.shownScore, 1009);
    EXPECT_EQ(s.scoreText, "1,009");
    s.score = 900;    // never counted down, only snapped
    s.updateShownScore();
    EXPECT_EQ(s.shownScore, 900);
}

// The bonus joins the points only when the second argument is 1: 300 + 300 + 1500 = 2100.
TEST_F(Score, ScoreAddsTheBuzzwordBonusWhenAsked) {
    task->bonusPoints = 1500;
    score->addScore(300, 0);
    EXPECT_EQ(score->score, 300);
    score->addScore(300, 1);
    EXPECT_EQ(score->score, 2100);
}

// The meter and the honey count rise by the integer part of the speed factor,
// with as many sparks a frame.
TEST_F(Score, MeterRisesByWholeStepsAtAnySpeed) {
    const struct {
        double speed;
        int step;
    } cases[] = {{1.0, 1}, {1.8, 1}, {2.5, 2}, {4.0, 4}};
    for (const auto& k : cases) {
        // Each case needs a fresh session, because the meter and honey counts of the previous one
        // would carry over. The speed is set after the set-up, and old twinkles are dropped so
        // that only this frame's sparks are counted.
        SetUp();
        gametest::deliverHoney(20);   // 40 % of the first goal
        speedFactor = k.speed;
        twinkles.clear();
        score->update();
        EXPECT_EQ(score->meterShown, k.step) << k.speed;
        EXPECT_EQ(score->honeyShown, k.step) << k.speed;
        EXPECT_EQ(static_cast<int>(twinkles.size()), k.step) << k.speed;
        // The slowest case, one step a frame, needs 40 frames to show 40 %, so 50 more are enough
        // for every speed. Both counts must then rest on their targets.
        for (int i = 0; i < 50; ++i) score->update();
        EXPECT_EQ(score->meterShown, 40);
        EXPECT_EQ(score->honeyShown, 20);
    }
}

// The target may pass 100 %, but the shown meter stops there, and it is the shown meter that
// completes the level. At one step a frame that takes 100 frames; the limit of 200 only ends the
// loop if completion never comes.
TEST_F(Score, LevelCompletesOnceAtAFullMeter) {
    roundTimer = plat::createTimer(1);
    plat::setTicks(roundTimer, 65);
    currentWord = "CA";
    wordMap = "--";
    gametest::deliverHoney(75);   // 150 %
    EXPECT_EQ(score->meterTarget, 150);
    int frames = 0;
    while (gamePhase == GamePhase::play && frames < 200) {
        score->update();
        ++frames;
    }
    EXPECT_EQ(frames, 100);
    EXPECT_EQ(gamePhase, GamePhase::levelComplete);
    EXPECT_EQ(score->meterShown, 100);
    EXPECT_EQ(score->roundSeconds, 65);
    EXPECT_EQ(score->roundTimeText, "00:01:05");
    EXPECT_EQ(score->gameTimeText, "00:01:05");
    EXPECT_EQ(currentWord, "");
    EXPECT_EQ(wordMap, "");
    Sounds sounds = gametest::cuedSounds();
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0], "yay");
    EXPECT_EQ(sounds[1], "leveldone");
    // The third cue is one of several numbered stings, so only its prefix is fixed; sting6 is the
    // one game over plays.
    EXPECT_EQ(sounds[2].substr(0, 5), "sting");
    EXPECT_NE(sounds[2], "sting6");
    plat::test::clearSoundLog();
    for (int i = 0; i < 10; ++i) score->update();   // no second completion
    EXPECT_TRUE(gametest::cuedSounds().empty());
    EXPECT_EQ(score->gameSeconds, 65);
    // The next round needs more honey, keeps the score and the game records.
    score->score = 4000;
    score->gameBestWord = "CAT";
    score->nextLevel();
    EXPECT_EQ(score->goal, 57);
    EXPECT_EQ(score->meterShown, 0);
    EXPECT_EQ(score->honeyDelivered, 0);
    EXPECT_EQ(score->score, 4000);
    EXPECT_EQ(score->gameBestWord, "CAT");
}

// A full meter completes the level only in the play phase. Under a Shuffle it stays at 100, and
// the first update back in play completes the level; after game over the same honey changes
// nothing.
TEST_F(Score, FullMeterWaitsForPlayAndNeverCompletesAfterGameOver) {
    gametest::deliverHoney(50);
    gamePhase = GamePhase::shuffle;   // a Shuffle
    for (int i = 0; i < 120; ++i) score->update();
    EXPECT_EQ(score->meterShown, 100);
    EXPECT_EQ(gamePhase, GamePhase::shuffle);
    gamePhase = GamePhase::play;
    score->update();
    EXPECT_EQ(gamePhase, GamePhase::levelComplete);

    SetUp();
    gametest::deliverHoney(50);
    gameOver(2);
    for (int i = 0; i < 120; ++i) score->update();
    EXPECT_EQ(gamePhase, GamePhase::gameOver);
}

TEST_F(Score, GoalGlowRisesThenTicksOnce) {
    score->goalReached = 1;
    int frames = 0;
    while (score->goalGlow < 0.9f && frames < 100) {
        score->update();
        ++frames;
    }
    // The glow grows by 0.05 a frame, so 0.9 takes 18 frames. The five further updates must not
    // cue a second tick.
    EXPECT_EQ(frames, 18);
    EXPECT_FLOAT_EQ(score->goalGlow, 0.9f);
    for (int i = 0; i < 5; ++i) score->update();
    EXPECT_EQ(gametest::cuedSounds(), Sounds{"tick"});
}

// The honey counted up so far decides, not the honey already delivered.
TEST_F(Score, GoalReachedByTheCountedHoney) {
    gametest::deliverHoney(60);
    EXPECT_EQ(isGoalReached(), 0);
    // One unit is counted a frame, so the goal of 50 is met on the 50th update although 60 were
    // delivered at once.
    for (int i = 0; i < 49; ++i) score->update();
    EXPECT_EQ(isGoalReached(), 0);
    score->update();
    EXPECT_EQ(isGoalReached(), 1);
}

TEST_F(Score, GameOverOnceWithTheFirstReason) {
    auto cells = gametest::columnRun(3, 2, 3);
    gametest::placeLetters("CAT", cells);
    gametest::clickCells(cells);
    // Three different readings show that each timer is saved into its own variable.
    plat::setTicks(bombTimer, 123);
    plat::setTicks(dropTimer, 7);
    plat::setTicks(task->timer, 42);
    plat::test::clearSoundLog();
    gameOver(1);
    EXPECT_EQ(gamePhase, GamePhase::gameOver);
    EXPECT_EQ(currentWord, "");
    EXPECT_EQ(countSelectedTiles(), 0);
    EXPECT_TRUE(navArrows.empty());
    EXPECT_EQ(savedBombTicks, 123);
    EXPECT_EQ(savedDropTicks, 7);
    EXPECT_EQ(savedTaskTicks, 42);
    EXPECT_EQ(gametest::cuedSounds(), (Sounds{"timeup", "sting6"}));
    plat::test::clearSoundLog();
    gameOver(2);
    EXPECT_TRUE(gametest::cuedSounds().empty());
}

}  // namespace
