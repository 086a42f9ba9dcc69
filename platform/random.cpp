// The game's one seedable generator: xoshiro256** seeded through SplitMix64.
// Tests may queue the next values instead.
#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/config.h"
#include "platform/platform.h"
#include "platform/test_api.h"

namespace plat {

namespace {

struct Xoshiro {
    uint64_t s[4] = {1, 2, 3, 4};

    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    void seed(uint64_t v) {
        for (auto& word : s) {   // SplitMix64
            v += 0x9E3779B97F4A7C15ull;
            uint64_t z = v;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    uint64_t next() {
        uint64_t result = rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

Xoshiro gen;
bool seeded = false;
std::deque<double>& scripted = *new std::deque<double>;   // never destroyed

void ensureSeeded() {
    if (!seeded) {
        gen.seed(0x5EEDull);
        seeded = true;
    }
}

// Uniform in [0, n) for n >= 1 (Lemire's method with rejection).
uint64_t below(uint64_t n) {
    ensureSeeded();
    uint64_t x = gen.next() >> 32;
    uint64_t m = x * n;
    uint64_t low = m & 0xFFFFFFFFull;
    if (low < n) {
        uint64_t threshold = (0x100000000ull - n) % n;
        while (low < threshold) {
            x = gen.next() >> 32;
            m = x * n;
            low = m & 0xFFFFFFFFull;
        }
    }
    return m >> 32;
}

}  // namespace

namespace detail {
// Uniform double in [0, 1); tests replace it to reach the top of the range.
double (*unitSource)() = nullptr;
double unitFromGenerator() {
    ensureSeeded();
    return static_cast<double>(gen.next() >> 11) * 0x1.0p-53;
}
}  // namespace detail

void seedRnd(int32_t seed) {
    const auto& c = detail::config();
    int32_t s = c.seedSet ? c.seed : seed;
    gen.seed(static_cast<uint64_t>(static_cast<uint32_t>(s)));
    seeded = true;
}

int rand(int a, int b) {
    if (a > b) std::swap(a, b);
    if (!scripted.empty()) {
        double v = scripted.front();
        scripted.pop_front();
        long long r = std::llround(v);
        return static_cast<int>(std::clamp<long long>(r, a, b));
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(below(span)));
}

float rnd(float a, float b) {
    if (!scripted.empty()) {
        double v = scripted.front();
        scripted.pop_front();
        return static_cast<float>(v);
    }
    if (a == b) return a;
    double u = detail::unitSource ? detail::unitSource() : detail::unitFromGenerator();
    float r = a + (b - a) * static_cast<float>(u);
    // Rounding in float can land on b itself; the range is half-open.
    if ((b > a && r >= b) || (b < a && r <= b)) r = std::nextafter(b, a);
    return r;
}

namespace test {
void setRandomScript(std::vector<double> values) {
    scripted.assign(values.begin(), values.end());
}
}  // namespace test

}  // namespace plat
