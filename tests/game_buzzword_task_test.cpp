// The Buzzword task: the sequence of Buzzwords and their time limits, fading
// between them, the time-out in TIME TRIAL, and the panel.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/display.h"
#include "game/buzzword_task.h"
#include "game/current_player.h"
#include "game/dictionary.h"
#include "game/score.h"
#include "game/session_assets.h"
#include "game/session_state.h"
#include "game/word_building.h"
#include "tests/support/game_fixtures.h"

namespace {

class Task : public ::testing::Test {
protected:
    void SetUp() override { start(modeClassic); }
    void start(int mode) {
        gametest::startWithGameFiles({mode});
        gametest::runFrame();   // the first update picks the first Buzzword
    }
    // Makes the current Buzzword as a submission would, then lets it fade out
    // until the next one is picked; returns the frames that took.
    static int makeBuzzword() {
        currentWord = task->word;
        EXPECT_EQ(checkTaskWord(), 1);
        moveTaskOn();
        int frames = 0;
        int32_t index = task->wordIndex, length = task->wordLength;
        while (frames < 100) {
            task->update();
            ++frames;
            if (task->targetAlpha == 1 && task->alpha == 0) break;   // just picked
        }
        EXPECT_EQ(task->wordIndex, index);
        EXPECT_EQ(task->wordLength, length);
        return frames;
    }
};

TEST_F(Task, FirstBuzzwordFadesInWithThreeMinutes) {
    task = std::make_shared<tTask>();
    EXPECT_EQ(task->type, 0);
    task->update();
    EXPECT_EQ(task->word.size(), 3u);
    EXPECT_EQ(task->word, buzzWordLists[3][0]->word);
    EXPECT_EQ(task->bonusPoints, 500);
    EXPECT_EQ(task->timeLimit, 180);
    EXPECT_EQ(task->type, 4);
    EXPECT_EQ(task->alpha, 0);
    for (int i = 0; i < 19; ++i) task->update();
    EXPECT_LT(task->alpha, 1);
    task->update();
    EXPECT_DOUBLE_EQ(task->alpha, 1);
}

TEST_F(Task, EverLongerBuzzwordsThenTenLettersOverAndOver) {
    std::vector<int32_t> lengths = {task->wordLength};
    std::vector<int32_t> limits = {task->timeLimit};
    std::vector<int32_t> indexes = {task->wordIndex};
    for (int i = 0; i < 70; ++i) {
        for (int k = 0; k < 20; ++k) task->update();   // shown in full first
        int frames = makeBuzzword();
        EXPECT_GE(frames, 20);
        EXPECT_LE(frames, 21);
        lengths.push_back(task->wordLength);
        limits.push_back(task->timeLimit);
        indexes.push_back(task->wordIndex);
        EXPECT_EQ(task->word, buzzWordLists[task->wordLength][task->wordIndex]->word);
    }
    std::vector<int32_t> expected;
    for (int length = 3; length <= 9; ++length)
        for (int k = 0; k < length; ++k) expected.push_back(length);
    EXPECT_EQ(std::vector<int32_t>(lengths.begin(), lengths.begin() + 42), expected);
    EXPECT_EQ(lengths[3], 4);
    EXPECT_EQ(limits[3], 210);
    EXPECT_EQ(lengths[7], 5);   // the eighth Buzzword is the first with 5 letters
    for (size_t i = 42; i < lengths.size(); ++i) {
        EXPECT_EQ(lengths[i], 10);
        EXPECT_EQ(limits[i], 390);
        EXPECT_EQ(indexes[i], static_cast<int32_t>((i - 42) % 10));
    }
}

// Made at once after it was picked, before any fade-in: the next one still comes.
TEST_F(Task, BuzzwordMadeTheMomentItAppears) {
    makeBuzzword();
    ASSERT_EQ(task->alpha, 0);
    std::string second = task->word;
    int frames = makeBuzzword();
    EXPECT_LE(frames, 2);
    EXPECT_NE(task->word, second);
    EXPECT_EQ(task->wordIndex, 2);
}

TEST_F(Task, MadeBuzzwordIsNoSecondHitWhileItFades) {
    currentWord = task->word;
    EXPECT_EQ(checkTaskWord(), 1);
    EXPECT_EQ(checkTaskWord(), 0);
    currentWord = "ZZZ";
    EXPECT_EQ(checkTaskWord(), 0);
}

TEST_F(Task, LowerCaseWordsMatchToo) {
    std::string lower;
    for (char c : task->word) lower += static_cast<char>(c + 32);
    currentWord = lower;
    EXPECT_EQ(checkTaskWord(), 1);
}

TEST_F(Task, TimeRunsOutOnlyInTimeTrial) {
    for (int mode : {modeTimeTrial, modeClassic, modeFreePlay}) {
        start(mode);
        plat::setTicks(task->timer, 179);
        checkTaskTimeOut();
        EXPECT_EQ(gamePhase, GamePhase::play) << mode;
        plat::setTicks(task->timer, 180);
        checkTaskTimeOut();
        if (mode == modeTimeTrial) {
            EXPECT_EQ(gamePhase, GamePhase::gameOver);
            EXPECT_EQ(gametest::cuedSounds().back(), "sting6");
        } else {
            EXPECT_EQ(gamePhase, GamePhase::play) << mode;
            EXPECT_EQ(plat::ticks(task->timer), 0) << mode;   // held at zero
        }
    }
}

// A Buzzword picked while the countdowns are frozen (a level-complete hold, a
// hint pop-up, a Shuffle) must not wipe the saved bomb and drop counts.
TEST_F(Task, NewBuzzwordKeepsTheFrozenCountdowns) {
    savedBombTicks = 345;
    savedDropTicks = 12;
    savedTaskTicks = 61;
    makeBuzzword();
    EXPECT_EQ(savedBombTicks, 345);
    EXPECT_EQ(savedDropTicks, 12);
    EXPECT_EQ(savedTaskTicks, 0);
    EXPECT_EQ(plat::ticks(task->timer), 0);   // a new timer for the new Buzzword
}

TEST(TaskTimeText, MinutesAndSecondsTwoDigitsEach) {
    const std::pair<int32_t, const char*> cases[] = {
        {185, "03:05"}, {180, "03:00"}, {390, "06:30"}, {59, "00:59"}, {30, "00:30"}, {0, "00:00"}, {600, "10:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(taskTimeText(seconds), text) << seconds;
}

// The time text pulses between yellow and red from 30 seconds left.
TEST_F(Task, PanelTimePulsesInTheLastThirtySeconds) {
    start(modeTimeTrial);
    wordFont = std::make_shared<BitmapFont>();
    wordFont->spacing = 0.85f;
    wordFont->load("fonts\\buzzword", "png");
    hudFont = std::make_shared<BitmapFont>();
    hudFont->spacing = 0.75f;
    hudFont->load("fonts\\buzzhud", "png");
    plat::test::setDrawLog(true);
    for (int32_t left : {31, 30, 5}) {
        plat::setTicks(task->timer, task->timeLimit - left);
        plat::test::clearDrawLog();
        task->draw(650);
        const auto& log = plat::test::drawLog();
        ASSERT_GE(log.size(), 5u);
        const auto& last = log.back();   // a glyph of the time text
        double t = plat::millisecs() * 0.5 * 3.14159265358979323846 / 180.0;
        int g = left <= 30 ? static_cast<int>((std::cos(t) * 0.5 + 0.5) * 255) : 255;
        EXPECT_EQ(last.r, 255);
        EXPECT_EQ(last.g, g) << left;
        EXPECT_EQ(last.b, 0);
        EXPECT_FLOAT_EQ(last.sx, toScreenX(0.3f));
        EXPECT_EQ(log.front().g, 255);   // the caption
        EXPECT_EQ(log.front().b, 150);
        EXPECT_FLOAT_EQ(log.front().alpha, 0.55f);
    }
    EXPECT_EQ(plat::getAlpha(), 1.0f);
    plat::test::setDrawLog(false);
    wordFont = nullptr;
    hudFont = nullptr;
}

}  // namespace
