// Sounds and channels on the virtual device, stepped by the virtual clock:
// cue-paused-then-resume, rate, pan, volume, re-voicing, dropping a playing
// sound, the "Null" fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/mixer.h"
#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"
#include "tests/support/media_writers.h"

using namespace plat;

namespace {

const std::vector<uint8_t>& toneBytes() {
    static const std::vector<uint8_t> bytes = testsupport::toneOgg(0.5, 440, 1, 44100, 0.8f);
    return bytes;
}

SoundRef tone(const std::string& name = "sounds\\tone.ogg") {
    registerEmbedded(name, toneBytes().data(), toneBytes().size());
    return loadSound(embeddedPrefix() + name);
}

float peak(const std::vector<float>& s, int channel) {
    float p = 0;
    for (size_t i = channel; i < s.size(); i += 2) p = std::max(p, std::fabs(s[i]));
    return p;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::Options o;
        o.captureAudio = true;
        testsupport::startHeadless(o);
        ASSERT_TRUE(selectAudioDriver("FreeAudio"));
        EXPECT_TRUE(audioAvailable());
    }
};

}  // namespace

TEST_F(SoundTest, CuedSoundIsSilentUntilResumed) {
    SoundRef s = tone();
    ASSERT_TRUE(s);
    EXPECT_NEAR(soundSeconds(s), 0.5f, 0.01f);
    ChannelRef ch = allocChannel();
    cueSound(ch, s);
    EXPECT_TRUE(channelPlaying(ch));   // cued and paused counts as playing
    test::advanceClock(100);
    EXPECT_EQ(peak(test::audioCapture(), 0), 0.0f);
    resumeChannel(ch);
    test::advanceClock(100);
    EXPECT_GT(peak(test::audioCapture(), 0), 0.7f);
}

TEST_F(SoundTest, DoubleRateEndsAtHalfTheLength) {
    SoundRef s = tone();
    ChannelRef ch = allocChannel();
    cueSound(ch, s);
    setChannelRate(ch, 2);
    resumeChannel(ch);
    test::advanceClock(240);
    EXPECT_TRUE(channelPlaying(ch));
    test::advanceClock(20);
    EXPECT_FALSE(channelPlaying(ch));
}

TEST_F(SoundTest, PanAndVolumeSetTheLevels) {
    struct Case {
        float pan, volume, left, right;
    };
    const Case cases[] = {{0, 1, 0.8f, 0.8f}, {-1, 1, 0.8f, 0}, {1, 1, 0, 0.8f}, {0, 0.33f, 0.264f, 0.264f},
                          {0.5f, 1, 0.4f, 0.8f}};
    SoundRef s = tone();
    ChannelRef ch = allocChannel();
    for (const auto& c : cases) {
        cueSound(ch, s);
        setChannelPan(ch, c.pan);
        setChannelVolume(ch, c.volume);
        resumeChannel(ch);
        test::advanceClock(100);
        auto out = test::audioCapture();
        EXPECT_NEAR(peak(out, 0), c.left, 0.03f) << c.pan << " " << c.volume;
        EXPECT_NEAR(peak(out, 1), c.right, 0.03f) << c.pan << " " << c.volume;
    }
}

TEST_F(SoundTest, RecueingIgnoresTheOldSoundsFinish) {
    SoundRef s = tone();
    ChannelRef ch = allocChannel();
    cueSound(ch, s);
    resumeChannel(ch);
    test::advanceClock(450);
    cueSound(ch, s);   // re-voiced just before the first play would end
    resumeChannel(ch);
    test::advanceClock(100);
    EXPECT_TRUE(channelPlaying(ch));
    test::advanceClock(420);
    EXPECT_FALSE(channelPlaying(ch));
}

TEST_F(SoundTest, ThirtyThreeEffectsOnThirtyTwoChannelsCutTheFirst) {
    SoundRef s = tone();
    std::vector<ChannelRef> pool;
    for (int i = 0; i < 32; ++i) pool.push_back(allocChannel());
    for (int i = 0; i < 33; ++i) {
        ChannelRef& ch = pool[i % 32];
        cueSound(ch, s);
        resumeChannel(ch);
        test::advanceClock(5);
    }
    // The 33rd cue (at 160 ms) restarted channel 0: it plays on after the
    // last of the others (started at 155 ms) has ended.
    test::advanceClock(658 - 165);
    EXPECT_TRUE(channelPlaying(pool[0]));
    EXPECT_FALSE(channelPlaying(pool[1]));
    EXPECT_FALSE(channelPlaying(pool[31]));
    test::advanceClock(5);
    EXPECT_FALSE(channelPlaying(pool[0]));
}

TEST_F(SoundTest, DroppingAPlayingSoundLetsItFinish) {
    SoundRef s = tone();
    ChannelRef ch = allocChannel();
    cueSound(ch, s);
    resumeChannel(ch);
    s.reset();
    test::advanceClock(200);
    EXPECT_GT(peak(test::audioCapture(), 0), 0.7f);
    EXPECT_TRUE(channelPlaying(ch));
    freeChannel(ch);
    EXPECT_FALSE(ch);
    test::advanceClock(100);
    EXPECT_EQ(peak(test::audioCapture(), 0), 0.0f);
}

TEST_F(SoundTest, StopAndNullHandlesAreSafe) {
    ChannelRef ch = allocChannel();
    cueSound(ch, nullptr);
    EXPECT_FALSE(channelPlaying(ch));
    cueSound(ch, tone());
    resumeChannel(ch);
    stopChannel(ch);
    EXPECT_FALSE(channelPlaying(ch));
    ChannelRef none;
    cueSound(none, tone());
    resumeChannel(none);
    EXPECT_FALSE(channelPlaying(none));
    EXPECT_FALSE(loadSound(embeddedPrefix() + "sounds\\missing.ogg"));
    static const uint8_t junk[] = "OggS not really";
    registerEmbedded("sounds\\junk.ogg", junk, sizeof junk);
    EXPECT_FALSE(loadSound(embeddedPrefix() + "sounds\\junk.ogg"));
}

TEST_F(SoundTest, AtLeastSixtyFourChannels) {
    std::vector<ChannelRef> all;
    for (int i = 0; i < 64; ++i) {
        all.push_back(allocChannel());
        ASSERT_TRUE(all.back()) << i;
    }
    all.pop_back();   // dropping a channel frees its slot
    EXPECT_TRUE(allocChannel());
}

// The mixer's side of a full report ring: what would report (a command, a
// voice reaching its end) waits until the reports are taken, and then every
// report arrives exactly once.
TEST(MixerReports, FullRingHoldsBackInsteadOfLosing) {
    using detail::MixCommand;
    using detail::MixReport;
    detail::Mixer mixer;
    detail::SoundPcm pcm;
    pcm.samples.assign(100, 0.5f);
    pcm.frames = 100;
    detail::PcmRing music(1000, 2);
    auto command = [&](MixCommand::Op op, int slot) {
        MixCommand c;
        c.op = op;
        c.slot = slot;
        c.pcm = &pcm;
        c.ring = &music;
        return c;
    };
    ASSERT_TRUE(mixer.send(command(MixCommand::StreamStart, 0)));
    ASSERT_TRUE(mixer.send(command(MixCommand::Cue, 1)));
    ASSERT_TRUE(mixer.send(command(MixCommand::Resume, 1)));
    mixer.render(nullptr, 0);
    // Cues on slot 0, each letting the one before go, until the reports fill up.
    int cues = 0;
    for (int round = 0; round < 2; ++round) {
        while (mixer.send(command(MixCommand::Cue, 0))) ++cues;
        mixer.render(nullptr, 0);
    }
    ASSERT_TRUE(mixer.send(command(MixCommand::StreamStop, 0)));
    mixer.render(nullptr, 200);   // the voice on slot 1 reaches its end now
    std::map<MixReport::Kind, int> received;
    MixReport r;
    for (int pass = 0; pass < 4; ++pass) {
        while (mixer.receive(r)) ++received[r.kind];
        mixer.render(nullptr, 0);
    }
    ASSERT_GE(cues, 2 * 4096) << "the reports never filled up";
    EXPECT_EQ(received[MixReport::VoiceReleased], cues - 1 + 1);   // every replaced cue, and the ended voice
    EXPECT_EQ(received[MixReport::VoiceFinished], 1);
    EXPECT_EQ(received[MixReport::StreamReleased], 1);
}

TEST(SoundDrivers, FailingDriverFallsBackToNull) {
    test::Options o;
    o.audio = "fail";
    testsupport::startHeadless(o);
    EXPECT_FALSE(selectAudioDriver("DirectSound"));
    EXPECT_FALSE(audioAvailable());
    EXPECT_TRUE(selectAudioDriver("Null"));
    EXPECT_FALSE(audioAvailable());
    // Channels keep their logic with no device.
    SoundRef s = tone("sounds\\tone2.ogg");
    ChannelRef ch = allocChannel();
    cueSound(ch, s);
    resumeChannel(ch);
    test::advanceClock(600);
    EXPECT_FALSE(channelPlaying(ch));
}
