// The main thread's side of sound: drivers, channel slots, the references
// that keep PCM alive while the mixer plays it, music streams.
#pragma once

#include <vorbis/vorbisfile.h>

#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/mixer.h"
#include "platform/platform.h"

namespace plat {

class Sound {
public:
    std::shared_ptr<detail::SoundPcm> pcm;
};

class Channel {
public:
    int slot = -1;
    uint64_t epoch = 0;       // the audio reset it belongs to
    uint32_t gen = 0;         // bumped by every cue
    bool sounding = false;    // cued, paused or playing
    ~Channel();
};

class Music {
public:
    std::string path;
    bool loop = false;
    bool closed = false;
};

// Not copyable: vorbisfile keeps the address of `file` inside `vf`.
class Stream {
public:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    MusicRef music;
    std::string path;
    FileRef file;
    OggVorbis_File vf{};
    bool vfOpen = false;
    int rate = 44100, channels = 2;
    size_t ringFrames = 0;
    std::shared_ptr<detail::PcmRing> ring;
    int slot = -1;
    uint64_t epoch = 0;
    bool loop = false, playing = false, paused = false, decodeEnded = false;
    float volume = 1, tempo = 1;
    bool autoRefill = false;
    int64_t nextRefillMs = 0;
    ~Stream();
};

namespace detail {

struct AudioState {
    uint64_t epoch = 1;
    bool available = false;         // a real or virtual device plays
    bool musicStarted = false;
};
AudioState& audio();

bool sendCommand(const MixCommand& c);
void holdPcm(const std::shared_ptr<SoundPcm>& p);   // until the mixer releases it
void channelFinished(int slot, uint32_t gen);
void streamReleased(int slot);
void forgetStreams();
void refillAutoStreams();
void recordSound(const std::string& op, int channel, const std::string& sound, float value);
bool openVorbis(const std::string& path, FileRef& file, OggVorbis_File& vf);

}  // namespace detail
}  // namespace plat

namespace plat::detail {
// Source frames the mixer has taken from the stream's ring since it was played.
uint64_t streamFramesConsumed(const StreamRef& s);
}  // namespace plat::detail
