// The millisecond clock (real or virtual), sleeping, and periodic timers whose
// counts are derived from the clock as sampled at frame boundaries.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>

#include "platform/config.h"
#include "platform/platform.h"
#include "platform/services.h"
#include "platform/test_api.h"

namespace plat {

namespace {

// Only resetClock and advanceVirtualClock move this, so under the virtual clock no time passes
// between those calls.
int64_t virtualMs = 1000000;
int64_t lastSample = 0;

// Audio and music refill are serviced at least this often while blocked.
constexpr int64_t kServiceStepMs = 16;

int64_t realMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// With video active, an SDL event ends the wait early. The null argument leaves that event queued
// for the input pump, so callers must check the clock again afterwards.
void realDelay(int64_t ms) {
    if (ms <= 0) return;
    if (detail::sdlVideoActive()) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    } else {
        timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>((ms % 1000) * 1000000)};
        nanosleep(&ts, nullptr);
    }
}

}  // namespace

namespace detail {

int64_t nowMs() { return config().virtualClock ? virtualMs : realMs(); }
int64_t frameSampleMs() { return lastSample; }
void sampleFrameClock() { lastSample = nowMs(); }

// The cast through uint32_t keeps the clock non-negative: a clockStart of -1 becomes 4294967295,
// which millisecs turns back into -1. The sample is retaken so that timer counts don't use a
// reading of the old clock.
void resetClock() {
    virtualMs = static_cast<int64_t>(static_cast<uint32_t>(config().clockStart));
    lastSample = nowMs();
}

// Time moves in small steps so that audio is serviced along the way: 40 ms runs as 16, 16 and 8.
// Zero or a negative amount does nothing.
void advanceVirtualClock(int64_t ms) {
    while (ms > 0) {
        int64_t step = std::min(ms, kServiceStepMs);
        virtualMs += step;
        ms -= step;
        audioService();
    }
}

}  // namespace detail

// The value wraps every 2^32 ms, about 49.7 days, so compare two of them with msReached or msDiff
// and not with <.
int32_t millisecs() {
    int32_t v = static_cast<int32_t>(static_cast<uint32_t>(detail::nowMs()));
    return v == 0 ? 1 : v;   // 0 means "no press" to the game's mouse state
}

void sleep(int ms) {
    if (ms <= 0) return;
    if (detail::config().virtualClock) {
        detail::advanceVirtualClock(ms);
        return;
    }
    // A fixed deadline keeps oversleeping and audio work from adding up over the steps. The frame
    // sample isn't renewed here, so timer counts stand still during a sleep.
    int64_t end = detail::nowMs() + ms;
    for (;;) {
        int64_t left = end - detail::nowMs();
        if (left <= 0) break;
        int64_t step = std::min(left, kServiceStepMs);
        timespec ts{0, static_cast<long>(step * 1000000)};
        nanosleep(&ts, nullptr);
        detail::audioService();
    }
}

// Unsigned arithmetic wraps, where signed overflow would be undefined.
int32_t msAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t msDiff(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// Holds across the wrap while the two times are less than 2^31 ms apart: now -2147483648 and
// target 2147483647 differ by 1, so the target is reached.
bool msReached(int32_t now, int32_t target) { return msDiff(now, target) >= 0; }

// ---------- timers ----------

class Timer {
public:
    double hz = 1;
    int64_t start = 0;          // clock at creation; tick k falls due at start + k * 1000 / hz
    int64_t userOffset = 0;     // written count minus ticks due at the time of writing
    int64_t lastWaitIndex = 0;  // ticks already handed out by waitTimer
    bool stopped = false;
    int32_t frozen = 0;         // the count while stopped

    int64_t indexAt(int64_t t) const {
        if (t <= start) return 0;
        // The small nudge keeps a product just under a whole number from losing a tick. At 60 Hz
        // tick 1 falls due at 17 ms, and 17 * 60 / 1000 = 1.02 gives index 1.
        return static_cast<int64_t>(std::floor(static_cast<double>(t - start) * hz / 1000.0 + 1e-9));
    }
    int64_t dueTime(int64_t k) const {
        return start + static_cast<int64_t>(std::ceil(static_cast<double>(k) * 1000.0 / hz - 1e-9));
    }
    int32_t count() const {
        if (stopped) return frozen;
        // Reads the frame sample, not the running clock, so all reads within one frame agree.
        return static_cast<int32_t>(userOffset + indexAt(detail::frameSampleMs()));
    }
};

TimerRef createTimer(double hz) {
    // Written as !(hz > 0) so that NaN is refused too.
    if (!(hz > 0) || !std::isfinite(hz)) return nullptr;
    auto t = std::make_shared<Timer>();
    t->hz = std::min(hz, 10000.0);
    t->start = detail::nowMs();
    return t;
}

int32_t ticks(const TimerRef& t) { return t ? t->count() : 0; }

void setTicks(const TimerRef& t, int32_t v) {
    if (!t) return;
    if (t->stopped) {
        t->frozen = v;
        return;
    }
    // With 5 ticks due, writing 0 stores -5, and the next tick reads as 1. lastWaitIndex stays as
    // it is, so the pace of waitTimer doesn't change.
    t->userOffset = static_cast<int64_t>(v) - t->indexAt(detail::frameSampleMs());
}

void stopTimer(const TimerRef& t) {
    if (!t || t->stopped) return;
    t->frozen = t->count();
    t->stopped = true;
}

// Returns the ticks passed since the last call, waiting only if none is due. A late caller gets
// them all at once: last index 3 and current index 6 return 3 without a wait. A null or stopped
// timer returns 0, though the hook still runs.
int waitTimer(const TimerRef& t) {
    detail::runWaitHook();
    if (!t || t->stopped) return 0;
    int64_t now = detail::nowMs();
    int64_t idx = t->indexAt(now);
    if (idx <= t->lastWaitIndex) {
        int64_t due = t->dueTime(t->lastWaitIndex + 1);
        if (detail::config().virtualClock) {
            detail::advanceVirtualClock(due - now);
        } else {
            for (;;) {
                detail::inputPump();
                detail::audioService();
                now = detail::nowMs();
                if (now >= due) break;
                realDelay(std::min(due - now, kServiceStepMs));
            }
        }
        now = detail::nowMs();
        // At least one tick is handed out after a wait, even if rounding puts the index a step
        // behind the due time.
        idx = std::max(t->indexAt(now), t->lastWaitIndex + 1);
    }
    int n = static_cast<int>(idx - t->lastWaitIndex);
    t->lastWaitIndex = idx;
    detail::inputPump();
    detail::audioService();
    // This marks the frame boundary: count() moves on to the new time only from here.
    detail::sampleFrameClock();
    return n;
}

}  // namespace plat
