// Listens to the shipped sounds and music as the game decodes them: the
// things a regenerated file gets wrong without anyone hearing it (a click at
// either end, a DC offset, an effect far louder or quieter than the rest, a
// wrong key, a music loop that jumps or dips at its seam).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "tests/support/embedded_media.h"

namespace {

using Pcm = testsupport::DecodedOgg;

// Decodes an embedded Ogg Vorbis file; an empty result means it is missing or damaged.
Pcm decode(const std::string& name) {
    const EmbeddedFile* file = testsupport::findEmbedded(name);
    return file ? testsupport::decodeOgg(file->data, file->size) : Pcm{};
}

std::vector<float> mono(const Pcm& pcm) {
    std::vector<float> m(pcm.frames(), 0.0f);
    for (const auto& c : pcm.ch)
        for (size_t i = 0; i < m.size(); ++i) m[i] += c[i] / float(pcm.channels);
    return m;
}

float peakOf(const Pcm& pcm) {
    float p = 0;
    for (const auto& c : pcm.ch)
        for (float v : c) p = std::max(p, std::fabs(v));
    return p;
}

double toDb(double x) { return 20.0 * std::log10(std::max(x, 1e-12)); }

// Loudest 200 ms window of the signal after a gentle low cut, in dB RMS.
double loudestWindowDb(const std::vector<float>& x, long rate) {
    std::vector<double> hp(x.size());
    double prevIn = 0, prevOut = 0;
    const double a = std::exp(-2.0 * M_PI * 100.0 / double(rate));
    for (size_t i = 0; i < x.size(); ++i) {
        prevOut = a * (prevOut + x[i] - prevIn);
        prevIn = x[i];
        hp[i] = prevOut;
    }
    size_t w = size_t(rate / 5);
    double sum = 0, best = 0;
    for (size_t i = 0; i < hp.size(); ++i) {
        sum += hp[i] * hp[i];
        if (i >= w) sum -= hp[i - w] * hp[i - w];
        best = std::max(best, sum / double(w));
    }
    return 10.0 * std::log10(std::max(best, 1e-20));
}

// Energy of each pitch class (C = 0) summed over MIDI notes 43-96, by Goertzel
// filters over 16384-sample frames (long enough to tell low semitones apart)
// taken every `hop` samples.
std::array<double, 12> chroma(const std::vector<float>& x, long rate, size_t hop) {
    std::array<double, 12> pc{};
    const size_t frame = 16384;
    std::vector<double> window(frame);
    for (size_t i = 0; i < frame; ++i) window[i] = 0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(frame));
    for (size_t start = 0; start + frame <= x.size(); start += hop) {
        for (int midi = 43; midi <= 96; ++midi) {
            double f = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
            double coeff = 2.0 * std::cos(2.0 * M_PI * f / double(rate));
            double s1 = 0, s2 = 0;
            for (size_t i = 0; i < frame; ++i) {
                double s = x[start + i] * window[i] + coeff * s1 - s2;
                s2 = s1;
                s1 = s;
            }
            pc[size_t(midi % 12)] += s1 * s1 + s2 * s2 - coeff * s1 * s2;
        }
    }
    return pc;
}

// The key (0-11 major, 12-23 minor) whose tonal profile best matches the chroma.
int bestKey(const std::array<double, 12>& pc) {
    static const double major[12] = {6.35, 2.23, 3.48, 2.33, 4.38, 4.09, 2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
    static const double minor[12] = {6.33, 2.68, 3.52, 5.38, 2.60, 3.53, 2.54, 4.75, 3.98, 2.69, 3.34, 3.17};
    auto correlate = [&](const double* profile, int tonic) {
        double mx = std::accumulate(pc.begin(), pc.end(), 0.0) / 12.0, mp = 0;
        for (int i = 0; i < 12; ++i) mp += profile[i] / 12.0;
        double num = 0, dx = 0, dp = 0;
        for (int i = 0; i < 12; ++i) {
            double a = pc[size_t((i + tonic) % 12)] - mx, b = profile[i] - mp;
            num += a * b;
            dx += a * a;
            dp += b * b;
        }
        return num / std::sqrt(dx * dp);
    };
    int best = 0;
    double bestR = -2;
    for (int k = 0; k < 24; ++k) {
        double r = correlate(k < 12 ? major : minor, k % 12);
        if (r > bestR) bestR = r, best = k;
    }
    return best;
}

const char* const kEffects[] = {
    "badtile", "beein", "bonus1", "bonus1b", "bonus2", "bonus2b", "bonus3", "bonus3b", "bonus4", "bonus4b",
    "buzz", "buzzword", "clocktick", "clockwind", "confirm", "crash", "deselect", "gamepause", "gameunpause",
    "highlight", "invalid", "leveldone", "mark", "menurollover", "menuselect", "noclick", "passwordinvalid",
    "passwordok", "pop", "removebadtile", "shuffle", "statsok", "stonefall", "tick", "tickclock", "timeup",
    "unmark", "wordnotok", "wordok", "yay",
};
const char* const kStings[] = {"sting1", "sting2", "sting3", "sting4", "sting5", "sting6"};
constexpr int kKeyOfF = 5;

std::vector<std::string> allSounds() {
    std::vector<std::string> v(std::begin(kEffects), std::end(kEffects));
    v.insert(v.end(), std::begin(kStings), std::end(kStings));
    return v;
}

class EverySound : public ::testing::TestWithParam<std::string> {};

// Peaks leave room for many channels at once; both ends fade from and to
// silence; nothing sits off centre.
TEST_P(EverySound, HeadroomCleanEdgesNoOffset) {
    Pcm pcm = decode("sounds\\" + GetParam() + ".ogg");
    ASSERT_EQ(pcm.channels, 1);
    ASSERT_EQ(pcm.rate, 44100);
    ASSERT_GT(pcm.frames(), size_t(44100 / 50));
    const auto& x = pcm.ch[0];
    EXPECT_LE(toDb(peakOf(pcm)), -3.0);
    // Both ends follow a 5 ms fade from and to silence: no click as a channel starts or ends.
    const float peak = peakOf(pcm);
    const size_t fade = 44100 / 200;
    for (size_t i = 0; i < fade; ++i) {
        // The codec's own ripple gets a little room on top of the fade.
        float allowed = 1.15f * peak * float(0.5 - 0.5 * std::cos(M_PI * double(i + 1) / double(fade))) + 0.006f;
        EXPECT_LE(std::fabs(x[i]), allowed) << "head sample " << i;
        EXPECT_LE(std::fabs(x[x.size() - 1 - i]), allowed) << "tail sample " << i;
    }
    double mean = std::accumulate(x.begin(), x.end(), 0.0) / double(x.size());
    EXPECT_LT(std::fabs(mean), 0.003);
}

INSTANTIATE_TEST_SUITE_P(Sounds, EverySound, ::testing::ValuesIn(allSounds()),
                         [](const auto& info) { return info.param; });

// Effects mix with each other at one volume setting: none may stand far out.
TEST(SoundLevels, EffectsSitWithinAFewDecibelsOfEachOther) {
    std::vector<std::pair<double, std::string>> levels;
    for (const char* name : kEffects) {
        Pcm pcm = decode(std::string("sounds\\") + name + ".ogg");
        ASSERT_EQ(pcm.channels, 1) << name;
        levels.emplace_back(loudestWindowDb(pcm.ch[0], pcm.rate), name);
    }
    std::vector<double> sorted;
    for (auto& l : levels) sorted.push_back(l.first);
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2];
    for (auto& [db, name] : levels) {
        EXPECT_LT(db, median + 6.0) << name << " is much louder than the other effects";
        EXPECT_GT(db, median - 10.0) << name << " is much quieter than the other effects";
    }
}

// Every sting comes to rest on the home chord of the music's key, F major.
TEST(SoundKey, StingsEndOnTheFMajorChord) {
    for (const char* name : kStings) {
        Pcm pcm = decode(std::string("sounds\\") + name + ".ogg");
        ASSERT_GT(pcm.frames(), 0u) << name;
        std::vector<float> m = mono(pcm);
        std::vector<float> ending(m.begin() + long(m.size() * 6 / 10), m.begin() + long(m.size() * 85 / 100));
        auto pc = chroma(ending, pcm.rate, 1024);
        std::array<int, 12> order;
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return pc[size_t(a)] > pc[size_t(b)]; });
        std::vector<int> top(order.begin(), order.begin() + 3);
        std::sort(top.begin(), top.end());
        EXPECT_EQ(top, (std::vector<int>{0, 5, 9})) << name << " should end on F, A and C";
    }
}

// The music is in the same key as the stings that interrupt it.
TEST(SoundKey, MusicIsInFMajor) {
    for (const char* name : {"music\\1.ogg", "music\\title.ogg"}) {
        Pcm pcm = decode(name);
        ASSERT_GT(pcm.frames(), 0u) << name;
        EXPECT_EQ(bestKey(chroma(mono(pcm), pcm.rate, 44100 / 2)), kKeyOfF) << name;
    }
}

class MusicTrack : public ::testing::TestWithParam<std::string> {};

// The stream loops the file end to start: the join must be as smooth as any
// other point of the track, and neither side of it may fade towards silence.
TEST_P(MusicTrack, LoopsWithoutASeam) {
    Pcm pcm = decode("music\\" + GetParam() + ".ogg");
    ASSERT_EQ(pcm.channels, 2);
    ASSERT_EQ(pcm.rate, 44100);
    double seconds = double(pcm.frames()) / double(pcm.rate);
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 180.0);
    EXPECT_LE(toDb(peakOf(pcm)), -3.0);
    for (const auto& x : pcm.ch) {
        // A splice clicks: the bend of the wave (its second difference, where a click's energy
        // lies) at the join stands far out from the bends in the 23 ms on either side. Measured
        // this way a true loop looks like any other point of the track.
        const long n = long(x.size()), near = 1024;
        auto at = [&](long i) { return double(x[size_t((n + i) % n)]); };
        auto bend = [&](long i) { return at(i + 1) - 2.0 * at(i) + at(i - 1); };
        double sum = 0;
        long count = 0;
        for (long i = -near; i < near; ++i) {
            if (i == -1 || i == 0) continue;
            sum += bend(i) * bend(i);
            ++count;
        }
        double localRms = std::sqrt(sum / double(count));
        EXPECT_LE(std::fabs(bend(-1)), 5.0 * localRms) << "the wave kinks at the loop point";
        EXPECT_LE(std::fabs(bend(0)), 5.0 * localRms) << "the wave kinks at the loop point";
        auto rms = [&](size_t from, size_t len) {
            double s = 0;
            for (size_t i = from; i < from + len; ++i) s += double(x[i]) * x[i];
            return std::sqrt(s / double(len));
        };
        size_t w = size_t(pcm.rate / 10);
        double before = toDb(rms(x.size() - w, w)), after = toDb(rms(0, w));
        double body = toDb(rms(x.size() / 2, size_t(pcm.rate) * 4));
        EXPECT_GT(before, body - 18.0) << "the track fades out before its loop point";
        EXPECT_GT(after, body - 18.0) << "the track fades in after its loop point";
    }
}

INSTANTIATE_TEST_SUITE_P(Music, MusicTrack, ::testing::Values("1", "title"));

}  // namespace
