// Streamed music: each stream decodes its track on the main thread into a
// PCM ring that the mixer drains; looping is gapless (decoding seeks back to
// the start), pausing keeps the ring, tempo resamples.
#include <algorithm>
#include <cmath>
#include <array>
#include <list>

#include "platform/audio_state.h"
#include "platform/services.h"

namespace plat {

namespace {

Stream* streamSlots[detail::kStreams] = {};
// Rings the mixer may still read, per slot, until it lets go; streams that
// refill themselves. Never destroyed: streams leave them at exit.
auto& retired = *new std::array<std::list<std::shared_ptr<detail::PcmRing>>, detail::kStreams>;
auto& autoStreams = *new std::list<Stream*>;

constexpr size_t kMinRingBytes = 44100;
constexpr int64_t kRefillPeriodMs = 1000 / 60;

bool live(const StreamRef& s) { return s && s->slot >= 0 && s->epoch == detail::audio().epoch; }

void command(detail::MixCommand::Op op, const Stream& s, float value = 0) {
    detail::MixCommand c;
    c.op = op;
    c.slot = s.slot;
    c.value = value;
    detail::sendCommand(c);
}

void retireRing(Stream& s) {
    if (!s.ring) return;
    command(detail::MixCommand::StreamStop, s);
    retired[s.slot].push_back(std::move(s.ring));
    s.ring.reset();
}

// Back to the track's first frame; false when the track cannot seek there (damage).
bool rewindTrack(Stream& s) { return ov_pcm_tell(&s.vf) == 0 || ov_pcm_seek(&s.vf, 0) == 0; }

void decodeInto(Stream& s) {
    if (!s.vfOpen || !s.ring || s.decodeEnded) return;
    int section = 0;
    bool seekedEmpty = false;   // a track that decodes nothing must not loop forever
    while (s.ring->freeFrames() > 0) {
        float** planes = nullptr;
        int want = static_cast<int>(std::min<size_t>(s.ring->freeFrames(), 4096));
        long n = ov_read_float(&s.vf, &planes, want, &section);
        if (n == OV_HOLE) continue;
        if (n > 0) {
            seekedEmpty = false;
            const float* chans[2] = {planes[0], s.channels > 1 ? planes[1] : planes[0]};
            s.ring->write(chans, static_cast<size_t>(n));
            continue;
        }
        if (n == 0 && s.loop && !seekedEmpty && rewindTrack(s)) {
            seekedEmpty = true;
            continue;
        }
        s.decodeEnded = true;   // the end of a track that does not loop, or damage
        return;
    }
}

}  // namespace

Stream::~Stream() {
    if (slot >= 0 && epoch == detail::audio().epoch) {
        retireRing(*this);
        streamSlots[slot] = nullptr;
    }
    autoStreams.remove(this);
    if (vfOpen) ov_clear(&vf);
}

namespace detail {

void streamReleased(int slot) {
    if (slot >= 0 && slot < kStreams && !retired[slot].empty()) retired[slot].pop_front();
}

void forgetStreams() {
    for (auto& s : streamSlots) {
        if (s) s->slot = -1;
        s = nullptr;
    }
    for (auto& r : retired) r.clear();
}

void refillAutoStreams() {
    int64_t now = nowMs();
    for (Stream* s : autoStreams) {
        if (now < s->nextRefillMs) continue;
        s->nextRefillMs = now + kRefillPeriodMs;
        decodeInto(*s);
    }
}

}  // namespace detail

void startMusicDevice() { detail::audio().musicStarted = true; }

MusicRef loadMusic(const std::string& path) {
    FileRef file;
    OggVorbis_File vf;
    if (!detail::openVorbis(path, file, vf)) return nullptr;
    ov_clear(&vf);
    auto m = std::make_shared<Music>();
    m->path = path;
    return m;
}

void setMusicLoop(const MusicRef& m, bool loop) {
    if (m) m->loop = loop;
}

void closeMusic(const MusicRef& m) {
    if (m) m->closed = true;
}

StreamRef createStream(const MusicRef& m, int bufferBytes, bool autoRefill) {
    if (!m || m->closed) return nullptr;
    int slot = -1;
    for (int i = 0; i < detail::kStreams; ++i)
        if (!streamSlots[i] && retired[i].empty()) {
            slot = i;
            break;
        }
    if (slot < 0) return nullptr;
    auto s = std::make_shared<Stream>();
    if (!detail::openVorbis(m->path, s->file, s->vf)) return nullptr;
    s->vfOpen = true;
    vorbis_info* info = ov_info(&s->vf, -1);
    s->rate = static_cast<int>(info->rate);
    s->channels = std::min(info->channels, 2);
    s->music = m;
    s->path = m->path;
    // The asked size is a minimum: one second of 16-bit PCM rides out hitches.
    size_t bytes = std::max<size_t>({static_cast<size_t>(std::max(bufferBytes, 0)), kMinRingBytes,
                                     static_cast<size_t>(s->rate) * s->channels * 2});
    s->ringFrames = bytes / (2 * static_cast<size_t>(s->channels));
    s->slot = slot;
    s->epoch = detail::audio().epoch;
    s->autoRefill = autoRefill;
    streamSlots[slot] = s.get();
    if (autoRefill) autoStreams.push_back(s.get());
    return s;
}

void streamPlay(const StreamRef& s) {
    if (!live(s)) return;
    retireRing(*s);
    s->loop = s->music && s->music->loop;
    s->decodeEnded = !rewindTrack(*s);   // a track that cannot start again plays nothing
    s->ring = std::make_shared<detail::PcmRing>(s->ringFrames, s->channels);
    decodeInto(*s);
    detail::MixCommand c;
    c.op = detail::MixCommand::StreamStart;
    c.slot = s->slot;
    c.ring = s->ring.get();
    c.srcRate = s->rate;
    detail::sendCommand(c);
    command(detail::MixCommand::StreamVolume, *s, s->volume);
    command(detail::MixCommand::StreamRate, *s, s->tempo);
    s->playing = true;
    s->paused = false;
    s->nextRefillMs = detail::nowMs() + kRefillPeriodMs;
    detail::recordSound("stream-play", s->slot, s->path, 0);
}

void streamStop(const StreamRef& s) {
    if (!live(s)) return;
    retireRing(*s);
    s->playing = false;
    s->paused = false;
    detail::recordSound("stream-stop", s->slot, s->path, 0);
}

void streamTogglePause(const StreamRef& s) {
    if (!live(s) || !s->playing) return;
    s->paused = !s->paused;
    command(s->paused ? detail::MixCommand::StreamPause : detail::MixCommand::StreamResume, *s);
    detail::recordSound(s->paused ? "stream-pause" : "stream-resume", s->slot, s->path, 0);
}

bool streamPaused(const StreamRef& s) { return live(s) && s->playing && s->paused; }

bool streamPlaying(const StreamRef& s) {
    if (!live(s) || !s->playing) return false;
    // A track that does not loop ends when its last frames have been mixed.
    if (s->decodeEnded && s->ring && s->ring->availableFrames() == 0) s->playing = false;
    return s->playing;
}

void streamSetVolume(const StreamRef& s, float v) {
    if (!s) return;
    if (v != v) v = 0;
    s->volume = std::clamp(v, 0.0f, 1.0f);   // read back exactly as set
    if (live(s)) command(detail::MixCommand::StreamVolume, *s, s->volume);
    detail::recordSound("stream-volume", s->slot, s->path, s->volume);
}

float streamVolume(const StreamRef& s) { return s ? s->volume : 0; }

void streamSetRate(const StreamRef& s, float tempo) {
    if (!s) return;
    if (!(tempo > 0.01f)) tempo = 0.01f;
    if (tempo > 100) tempo = 100;
    s->tempo = tempo;
    if (live(s)) command(detail::MixCommand::StreamRate, *s, tempo);
}

float streamRate(const StreamRef& s) { return s ? s->tempo : 0; }

void streamRefill(const StreamRef& s) {
    if (live(s) && s->playing) decodeInto(*s);
}

}  // namespace plat

namespace plat::detail {
uint64_t streamFramesConsumed(const StreamRef& s) { return s && s->ring ? s->ring->framesRead() : 0; }
}  // namespace plat::detail
