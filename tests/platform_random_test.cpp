// The game's random generator: closed integer ranges hit both ends evenly,
// the float range never reaches its top, seeds repeat, scripts force values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"

using namespace plat;

namespace plat::detail {
// Tests the generator by statistics, at the ends of its unit interval, by repeated seeds and by
// scripted values. Each test starts headless first, then sets its seed, source or script. The
// pointer declared here lets a test replace the generator's unit value; null hands control back.
extern double (*unitSource)();
}

TEST(Random, IntegersCoverTheClosedRangeEvenly) {
    testsupport::startHeadless({});
    seedRnd(99);
    std::vector<int> counts(101, 0);
    // 101 possible values times 1000 gives the expected count of 1000 that the chi-square sum
    // uses, so change them together.
    const int n = 101000;
    for (int i = 0; i < n; ++i) {
        int v = plat::rand(0, 100);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 100);
        ++counts[v];
    }
    double chi = 0;
    for (int c : counts) chi += (c - 1000.0) * (c - 1000.0) / 1000.0;
    EXPECT_GT(counts[0], 0);
    EXPECT_GT(counts[100], 0);
    EXPECT_LT(chi, 180);   // 100 degrees of freedom; far beyond p = 0.0001
    EXPECT_EQ(plat::rand(0, 0), 0);
    EXPECT_EQ(plat::rand(7, 3) >= 3, true);
    int extreme = plat::rand(INT32_MIN, INT32_MAX);
    (void)extreme;
}

TEST(Random, FloatRangeIsHalfOpen) {
    testsupport::startHeadless({});
    // The largest double below 1 rounds to 1.0f as a float, so plain scaling could land on the
    // excluded top.
    detail::unitSource = [] { return std::nextafter(1.0, 0.0); };
    EXPECT_LT(rnd(0.1f, 1.0f), 1.0f);
    EXPECT_LT(rnd(-1.0f, 1.0f), 1.0f);
    EXPECT_LT(rnd(0.7f, 1.3f), 1.3f);
    detail::unitSource = [] { return 0.0; };
    EXPECT_EQ(rnd(0.7f, 1.3f), 0.7f);
    detail::unitSource = nullptr;
    for (int i = 0; i < 10000; ++i) {
        float v = rnd(-8, 8);
        ASSERT_GE(v, -8.0f);
        ASSERT_LT(v, 8.0f);
    }
}

TEST(Random, SameSeedSameMixedSequence) {
    test::Options o;
    o.seed = 4242;
    // Captures the options by reference, so the later change to 4243 reaches the next run although
    // seedRnd still gets 1.
    auto run = [&] {
        testsupport::startHeadless(o);
        seedRnd(1);   // the switch replaces the clock seed
        std::vector<double> seq;
        for (int i = 0; i < 1000; ++i) seq.push_back(i % 3 ? plat::rand(0, 71) : rnd(0, 1));
        return seq;
    };
    auto a = run(), b = run();
    EXPECT_EQ(a, b);
    o.seed = 4243;
    EXPECT_NE(run(), a);
}

TEST(Random, ScriptedValuesComeFirst) {
    testsupport::startHeadless({});
    // Each draw takes one entry: 60 passes through, 0.25 serves the float draw, and 500 is held to
    // 100. The fourth draw finds the script used up.
    test::setRandomScript({60, 0.25, 500});
    EXPECT_EQ(plat::rand(0, 100), 60);
    EXPECT_EQ(rnd(0, 1), 0.25f);
    EXPECT_EQ(plat::rand(0, 100), 100);   // forced values stay in range
    int v = plat::rand(0, 100);
    EXPECT_TRUE(v >= 0 && v <= 100);
}
