// Streamed music on the virtual device: gapless loops, pause in place, exact
// volume read-back, tempo by resampling, refill, and a stream that outlives a
// change of audio driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/audio_state.h"
#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"
#include "tests/support/media_writers.h"

using namespace plat;

namespace {

MusicRef track(const std::string& name, double seconds, int channels = 2) {
    static std::vector<std::vector<uint8_t>> keep;
    keep.push_back(testsupport::toneOgg(seconds, 441, channels, 44100, 0.5f));
    registerEmbedded(name, keep.back().data(), keep.back().size());
    return loadMusic(embeddedPrefix() + name);
}

// The longest run of near-silent frames in the left channel.
size_t longestSilence(const std::vector<float>& s) {
    size_t best = 0, run = 0;
    for (size_t i = 0; i < s.size(); i += 2) {
        run = std::fabs(s[i]) < 0.01f ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// Runs the frame loop's part: 30 frames a second, refilling every frame.
void play(const StreamRef& s, int ms) {
    for (int t = 0; t < ms; t += 33) {
        test::advanceClock(33);
        streamRefill(s);
    }
}

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::Options o;
        o.captureAudio = true;
        testsupport::startHeadless(o);
        selectAudioDriver("FreeAudio");
        startMusicDevice();
    }
};

}  // namespace

TEST_F(MusicTest, LoopingStreamHasNoGapAtTheLoopPoint) {
    MusicRef m = track("music\\loop.ogg", 1.0);
    ASSERT_TRUE(m);
    setMusicLoop(m, true);
    StreamRef s = createStream(m, 44100, false);
    ASSERT_TRUE(s);
    streamPlay(s);
    play(s, 3000);
    auto out = test::audioCapture();
    ASSERT_GT(out.size(), 2u * 44100 * 29 / 10);
    // Skip the very start (the first frames are primed), then no gap at all.
    std::vector<float> body(out.begin() + 2000, out.end());
    EXPECT_LT(longestSilence(body), 8u);
    EXPECT_TRUE(streamPlaying(s));
}

TEST_F(MusicTest, TrackWithoutLoopEnds) {
    MusicRef m = track("music\\once.ogg", 0.5);
    StreamRef s = createStream(m, 44100, false);
    streamPlay(s);
    play(s, 300);
    EXPECT_TRUE(streamPlaying(s));
    play(s, 400);
    EXPECT_FALSE(streamPlaying(s));
}

TEST_F(MusicTest, PauseKeepsThePlace) {
    MusicRef m = track("music\\pause.ogg", 2.0);
    setMusicLoop(m, true);
    StreamRef s = createStream(m, 44100, false);
    streamPlay(s);
    play(s, 330);
    uint64_t at = detail::streamFramesConsumed(s);
    streamTogglePause(s);
    EXPECT_TRUE(streamPaused(s));
    EXPECT_TRUE(streamPlaying(s));   // paused still counts as playing
    play(s, 1000);
    EXPECT_EQ(detail::streamFramesConsumed(s), at);
    test::audioCapture();
    streamTogglePause(s);
    EXPECT_FALSE(streamPaused(s));
    play(s, 330);
    EXPECT_GT(detail::streamFramesConsumed(s), at + 13000);
    EXPECT_LT(longestSilence(test::audioCapture()), 8u);
}

TEST_F(MusicTest, VolumeReadsBackExactly) {
    MusicRef m = track("music\\vol.ogg", 0.5);
    StreamRef s = createStream(m, 44100, true);
    streamPlay(s);
    for (float v : {0.0066f, 0.0f, 0.33f, 1.0f, 0.66f}) {
        streamSetVolume(s, v);
        EXPECT_EQ(streamVolume(s), v);
    }
    streamSetVolume(s, 1.5f);
    EXPECT_EQ(streamVolume(s), 1.0f);
    // A fade in steps of 0.01 reaches exactly 0.
    float v = 1.0f;
    streamSetVolume(s, v);
    int steps = 0;
    while (streamVolume(s) != 0.0f && steps < 1000) {
        v = std::max(0.0f, streamVolume(s) - 0.01f);
        streamSetVolume(s, v);
        ++steps;
    }
    EXPECT_LT(steps, 110);
    test::audioCapture();
    test::advanceClock(100);
    auto out = test::audioCapture();
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);   // plays on silently
}

TEST_F(MusicTest, TempoConsumesProportionallyMoreSource) {
    MusicRef m = track("music\\tempo.ogg", 4.0);
    setMusicLoop(m, true);
    StreamRef s = createStream(m, 44100, false);
    streamPlay(s);
    play(s, 99);
    uint64_t a = detail::streamFramesConsumed(s);
    play(s, 990);
    uint64_t normal = detail::streamFramesConsumed(s) - a;
    streamSetRate(s, 1.1f);
    EXPECT_EQ(streamRate(s), 1.1f);
    a = detail::streamFramesConsumed(s);
    play(s, 990);
    uint64_t faster = detail::streamFramesConsumed(s) - a;
    EXPECT_NEAR(static_cast<double>(faster) / normal, 1.1, 0.01);
}

// A track whose headers are sound but whose audio is damaged opens, yet
// neither decodes nor seeks: playing it, again and looped, gives silence and
// the stream ends instead of spinning.
TEST_F(MusicTest, TrackWithDamagedAudioPlaysNothingAndEnds) {
    static std::vector<uint8_t> bytes = testsupport::toneOgg(0.2, 441, 2);
    // The third page is the first of the audio: damage everything from there.
    size_t at = 0;
    for (int page = 0; page < 3; ++page) {
        const uint8_t tag[] = {'O', 'g', 'g', 'S'};
        at = std::search(bytes.begin() + static_cast<long>(at) + (page ? 1 : 0), bytes.end(), tag, tag + 4) -
             bytes.begin();
    }
    ASSERT_LT(at, bytes.size());
    for (size_t i = at + 27; i < bytes.size(); ++i) bytes[i] ^= 0x5a;
    registerEmbedded("music\\damaged.ogg", bytes.data(), bytes.size());
    MusicRef m = loadMusic(embeddedPrefix() + "music\\damaged.ogg");
    ASSERT_TRUE(m);
    setMusicLoop(m, true);
    StreamRef s = createStream(m, 44100, true);
    ASSERT_TRUE(s);
    for (int round = 0; round < 2; ++round) {
        streamPlay(s);
        play(s, 300);
        EXPECT_FALSE(streamPlaying(s)) << round;
    }
    auto out = test::audioCapture();
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}

TEST_F(MusicTest, AutoRefillKeepsPlayingThroughLongWaits) {
    MusicRef m = track("music\\auto.ogg", 1.0);
    setMusicLoop(m, true);
    StreamRef manual = createStream(m, 44100, false);
    StreamRef automatic = createStream(m, 44100, true);
    streamPlay(manual);
    streamPlay(automatic);
    plat::sleep(3000);   // nobody calls refill; the platform does for the automatic one
    uint64_t manualTaken = detail::streamFramesConsumed(manual);
    EXPECT_GE(detail::streamFramesConsumed(automatic), 3000u * 44100 / 1000 - 2);
    EXPECT_LE(manualTaken, 44100u + 2);   // its one-second ring ran dry
}

TEST_F(MusicTest, StopDropAndNullHandles) {
    MusicRef m = track("music\\stop.ogg", 1.0);
    StreamRef s = createStream(m, 44100, true);
    streamPlay(s);
    play(s, 100);
    streamStop(s);
    EXPECT_FALSE(streamPlaying(s));
    streamTogglePause(s);
    EXPECT_FALSE(streamPaused(s));
    streamPlay(s);   // from the start again
    play(s, 100);
    s.reset();       // dropped while playing
    play(s, 100);
    closeMusic(m);
    EXPECT_FALSE(createStream(m, 44100, false));
    StreamRef none;
    streamPlay(none);
    streamRefill(none);
    EXPECT_FALSE(streamPlaying(none));
    EXPECT_EQ(streamVolume(none), 0.0f);
    EXPECT_FALSE(loadMusic(embeddedPrefix() + "music\\absent.ogg"));
}

// Thousands of cues between two pumps make far more mixer reports than its
// ring holds. None may be lost: a lost stream release would keep that
// stream's slot taken for good, a lost voice release the sound's samples.
TEST_F(MusicTest, FloodOfReportsLosesNone) {
    MusicRef m = track("music\\flood.ogg", 1.0);
    StreamRef stopped = createStream(m, 44100, false);
    streamPlay(stopped);
    static const auto bytes = testsupport::toneOgg(0.05, 440);
    registerEmbedded("sounds\\flood.ogg", bytes.data(), bytes.size());
    SoundRef sound = loadSound(embeddedPrefix() + "sounds\\flood.ogg");
    ASSERT_TRUE(sound);
    std::weak_ptr<detail::SoundPcm> samples = sound->pcm;
    ChannelRef ch = allocChannel();
    for (int i = 0; i < 20000; ++i) cueSound(ch, sound);   // each cue lets the last one go
    streamStop(stopped);
    stopped.reset();
    stopChannel(ch);
    pumpEvents();
    sound.reset();
    EXPECT_TRUE(samples.expired()) << "the sound's samples are still held";
    std::vector<StreamRef> all;
    for (int i = 0; i < detail::kStreams; ++i) all.push_back(createStream(m, 44100, false));
    EXPECT_EQ(std::count(all.begin(), all.end(), nullptr), 0) << "a stream slot stays taken";
}

TEST(MusicDrivers, StreamOutlivesADriverChange) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::Options o;
    o.audio = "";   // the real mapping: FreeAudio is SDL's own choice
    testsupport::startHeadless(o);
    MusicRef m = track("music\\switch.ogg", 1.0);
    setMusicLoop(m, true);
    StreamRef s = createStream(m, 44100, false);
    streamPlay(s);
    streamSetVolume(s, 0.5f);
    EXPECT_TRUE(selectAudioDriver("Null"));
    ASSERT_TRUE(selectAudioDriver("FreeAudio")) << "SDL's dummy audio driver";
    EXPECT_TRUE(audioAvailable());
    // The device thread runs in real time: on a loaded machine it may get little
    // of it, so wait for its progress (with a generous limit) instead of a fixed time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    uint64_t before = detail::streamFramesConsumed(s);
    while (detail::streamFramesConsumed(s) <= before + 4410 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pumpEvents();
        streamRefill(s);
    }
    EXPECT_GT(detail::streamFramesConsumed(s), before + 4410);   // the device thread mixes it
    EXPECT_TRUE(streamPlaying(s));
    EXPECT_EQ(streamVolume(s), 0.5f);
    // Sounds work on the device thread too.
    static const auto bytes = testsupport::toneOgg(0.05, 440);
    registerEmbedded("sounds\\blip.ogg", bytes.data(), bytes.size());
    SoundRef blip = loadSound(embeddedPrefix() + "sounds\\blip.ogg");
    ChannelRef ch = allocChannel();
    cueSound(ch, blip);
    resumeChannel(ch);
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline + std::chrono::seconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ended = !channelPlaying(ch);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(selectAudioDriver("Null"));
    EXPECT_TRUE(streamPlaying(s));
    ::unsetenv("SDL_AUDIODRIVER");
}
