// The clock and timers on the virtual clock: counts change only at frame
// boundaries, writing keeps the phase, stopped timers stay usable, waits
// report overruns, the 32-bit clock wraps safely.
#include <gtest/gtest.h>

#include <climits>

#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"

using namespace plat;

namespace {
class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::startHeadless({}, 64, 64); }
};
}  // namespace

TEST_F(TimeTest, VirtualClockStartsAwayFromZeroAndSleepAdvancesIt) {
    EXPECT_EQ(millisecs(), 1000000);
    plat::sleep(250);
    EXPECT_EQ(millisecs(), 1000250);
    test::Options o;
    o.clockStart = -5;   // wraps through 0 after 5 ms
    testsupport::startHeadless(o);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NE(millisecs(), 0);
        plat::sleep(1);
    }
}

TEST_F(TimeTest, CountChangesOnlyAtFrameBoundaries) {
    TimerRef t = createTimer(10);
    test::advanceClock(250);   // two ticks fall due in the middle of a frame
    EXPECT_EQ(ticks(t), 0);
    flushKeys();
    flushMouse();
    EXPECT_EQ(ticks(t), 0);
    present();
    EXPECT_EQ(ticks(t), 2);
}

TEST_F(TimeTest, WritingTheCountKeepsThePhase) {
    TimerRef t = createTimer(1);
    test::advanceClock(1700);
    present();
    EXPECT_EQ(ticks(t), 1);
    setTicks(t, 0);
    EXPECT_EQ(ticks(t), 0);
    test::advanceClock(300);   // the old schedule's next tick is at 2000 ms
    present();
    EXPECT_EQ(ticks(t), 1);
    setTicks(t, 40);
    test::advanceClock(999);
    present();
    EXPECT_EQ(ticks(t), 40);
    test::advanceClock(1);
    present();
    EXPECT_EQ(ticks(t), 41);
}

TEST_F(TimeTest, StoppedTimerKeepsItsCountAndAcceptsWrites) {
    TimerRef t = createTimer(10);
    test::advanceClock(500);
    present();
    stopTimer(t);
    test::advanceClock(1000);
    present();
    EXPECT_EQ(ticks(t), 5);
    setTicks(t, 2);
    present();
    EXPECT_EQ(ticks(t), 2);
    EXPECT_EQ(waitTimer(t), 0);   // no wait on a stopped timer
}

TEST_F(TimeTest, WaitReturnsOverrunsAtOnceThenWaitsAFullPeriod) {
    TimerRef t = createTimer(30);
    EXPECT_EQ(waitTimer(t), 1);
    int32_t afterFirst = millisecs();
    EXPECT_EQ(afterFirst, 1000034);   // tick 1 is due at 33.3 ms
    test::advanceClock(100);          // three periods of work
    int32_t before = millisecs();
    EXPECT_EQ(waitTimer(t), 3);
    EXPECT_EQ(millisecs(), before);   // returned at once
    EXPECT_EQ(waitTimer(t), 1);
    EXPECT_EQ(millisecs(), 1000000 + 167);   // tick 5 at 166.7 ms
}

TEST_F(TimeTest, FrameLoopAtThirtyHertzSeesThirtyTicksASecond) {
    TimerRef frame = createTimer(30);
    TimerRef second = createTimer(1);
    int frames = 0;
    while (ticks(second) < 3) {
        present();
        frames += waitTimer(frame);
    }
    EXPECT_EQ(frames, 90);
}

TEST(ClockArithmetic, WrapSafeAcrossTheSignBoundary) {
    struct Case {
        int32_t a, b, sum;
    };
    const Case cases[] = {{INT_MAX, 1, INT_MIN}, {INT_MAX - 100, 250, INT_MIN + 149}, {-1, 1, 0}, {5, -10, -5}};
    for (const auto& c : cases) {
        EXPECT_EQ(msAdd(c.a, c.b), c.sum);
        EXPECT_EQ(msDiff(c.sum, c.a), c.b);
        EXPECT_TRUE(msReached(c.sum, c.a) == (c.b >= 0));
    }
}

TEST(ClockArithmetic, QuarterSecondWindowPassesTheWrap) {
    test::Options o;
    o.clockStart = INT_MAX - 100;
    testsupport::startHeadless(o);
    int32_t windowStart = millisecs();
    int32_t end = msAdd(windowStart, 250);
    int frames = 0;
    while (!msReached(millisecs(), end)) {
        plat::sleep(33);
        ++frames;
    }
    EXPECT_EQ(frames, 8);
    EXPECT_LT(millisecs(), 0);   // the clock did wrap
}
