// The software mixer: voices (one per channel slot) and music streams, mixed
// to stereo float. It runs on the audio device's thread, or is stepped on the
// main thread when no device runs; either way it only talks through rings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/spsc_ring.h"

namespace plat::detail {

// A whole decoded sound.
struct SoundPcm {
    std::vector<float> samples;   // interleaved
    int channels = 1;
    int rate = 44100;
    size_t frames = 0;
    std::string name;
};

constexpr int kVoices = 64;
constexpr int kStreams = 16;

struct MixCommand {
    enum Op : uint8_t {
        Cue, Resume, Pause, Stop, Rate, Pan, Volume,
        StreamStart, StreamPause, StreamResume, StreamStop, StreamVolume, StreamRate
    } op = Stop;
    int slot = 0;
    uint32_t gen = 0;
    const SoundPcm* pcm = nullptr;
    PcmRing* ring = nullptr;
    int srcRate = 44100;
    float value = 0;
};

struct MixReport {
    enum Kind : uint8_t { VoiceFinished, VoiceReleased, StreamReleased } kind = VoiceFinished;
    int slot = 0;
    uint32_t gen = 0;
    const SoundPcm* pcm = nullptr;
};

class Mixer {
public:
    Mixer();
    // Main thread.
    bool send(const MixCommand& c);        // false when the ring is full
    // Reports are never dropped: while they are not taken, the mixer holds
    // back the commands and voice ends that would report.
    bool receive(MixReport& r) { return reports_.pop(r); }
    // Mixer side: mixes frames of stereo into out (added to nothing: out is
    // overwritten); out may be null to only advance time.
    void render(float* out, int frames);
    void setDeviceRate(int rate) { deviceRate_ = rate; }
    int deviceRate() const { return deviceRate_; }
    // Both sides stopped (tests): forget everything.
    void reset();

private:
    struct Voice {
        const SoundPcm* pcm = nullptr;
        uint32_t gen = 0;
        double pos = 0;
        float rate = 1, pan = 0, volume = 1;
        bool paused = true;
    };
    struct StreamVoice {
        PcmRing* ring = nullptr;
        int srcRate = 44100;
        float volume = 1, rate = 1;
        bool paused = false;
        bool primed = false;
        double frac = 0;
        float a[2] = {0, 0}, b[2] = {0, 0};
    };

    void apply(const MixCommand& c);
    void release(Voice& v);
    void mixVoice(Voice& v, int slot, float* out, int frames);
    void mixStream(StreamVoice& s, float* out, int frames);
    bool readStreamFrame(StreamVoice& s, float* frame);
    bool canReport(size_t count) const;
    void report(const MixReport& r);

    SpscRing<MixCommand> commands_;
    SpscRing<MixReport> reports_;
    Voice voices_[kVoices];
    StreamVoice streams_[kStreams];
    int deviceRate_ = 44100;
};

Mixer& mixer();

}  // namespace plat::detail
