// Timing helpers the benchmarks share: milliseconds between clock readings,
// the median of repeated runs, and the median, 95th percentile and worst of
// a set of samples.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

inline double msSince(Clock::time_point start) { return msBetween(start, Clock::now()); }

struct Stats {
    double median = 0, p95 = 0, worst = 0;
};

inline Stats statsOf(std::vector<double> samples) {
    Stats s;
    if (samples.empty()) return s;
    std::sort(samples.begin(), samples.end());
    s.median = samples[samples.size() / 2];
    s.p95 = samples[samples.size() * 95 / 100];
    s.worst = samples.back();
    return s;
}

// The median time of f over runs calls.
template <typename F>
double medianMs(int runs, F f) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        f();
        times.push_back(msSince(start));
    }
    return statsOf(times).median;
}

}  // namespace bench
