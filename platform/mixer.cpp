// Mixing: linear interpolation at rate * source rate / device rate, linear
// balance panning with unity in the centre, hard clip to [-1, 1].
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace plat::detail {

// Mixes voices and streams into one stereo block, steered by a command ring and answering through
// a report ring. Each render applies the waiting commands first, then adds every running voice and
// stream to the cleared block and clips the sum. Voice and stream state belongs to the mixing
// side, so other code changes it by sending commands. Release reports tell the other side that the
// mixer has let go of a sound or ring it held by plain pointer.
Mixer& mixer() {
    static Mixer& m = *new Mixer;  // never destroyed: streams and channels held by game globals release into it at exit
    return m;
}

Mixer::Mixer() : commands_(4096), reports_(4096) {}

bool Mixer::send(const MixCommand& c) { return commands_.push(c); }

// The mixer alone pushes reports and the other side just takes them, so room found here is still
// there when report() runs.
bool Mixer::canReport(size_t count) const { return reports_.capacity() - reports_.size() >= count; }

// Never lost: whatever reports is done only when the ring has room for it.
void Mixer::report(const MixReport& r) { reports_.push(r); }

void Mixer::release(Voice& v) {
    // An idle voice has no pcm and reports nothing, so a repeated Stop gives no second release.
    if (v.pcm) report({MixReport::VoiceReleased, 0, 0, v.pcm});
    v.pcm = nullptr;
}

void Mixer::apply(const MixCommand& c) {
    // Relies on the order of the enum: operations up to Volume address voices, the later ones
    // streams. A new voice operation must stand before Volume.
    if (c.op <= MixCommand::Volume) {
        if (c.slot < 0 || c.slot >= kVoices) return;
        Voice& v = voices_[c.slot];
        switch (c.op) {
            case MixCommand::Cue:
                // The old sound is reported before its pointer is overwritten. Cue then resets
                // rate, pan and volume and leaves the voice paused, so settings must be sent after
                // it, and a Resume to be heard.
                release(v);
                v.pcm = c.pcm;
                v.gen = c.gen;
                v.pos = 0;
                v.rate = 1;
                v.pan = 0;
                v.volume = 1;
                v.paused = true;
                break;
            case MixCommand::Resume: v.paused = false; break;
            case MixCommand::Pause: v.paused = true; break;
            case MixCommand::Stop: release(v); break;
            case MixCommand::Rate: v.rate = c.value; break;
            case MixCommand::Pan: v.pan = c.value; break;
            case MixCommand::Volume: v.volume = c.value; break;
            default: break;
        }
        return;
    }
    if (c.slot < 0 || c.slot >= kStreams) return;
    StreamVoice& s = streams_[c.slot];
    switch (c.op) {
        case MixCommand::StreamStart:
            if (s.ring && s.ring != c.ring) report({MixReport::StreamReleased, c.slot, 0, nullptr});
            // Clears the pause, the interpolation state, the volume and the rate, so volume and
            // rate must follow the start, as streamPlay sends them. Unlike a cued voice, a stream
            // starts unpaused.
            s = StreamVoice{};
            s.ring = c.ring;
            s.srcRate = c.srcRate;
            break;
        case MixCommand::StreamPause: s.paused = true; break;
        case MixCommand::StreamResume: s.paused = false; break;
        case MixCommand::StreamStop:
            if (s.ring) report({MixReport::StreamReleased, c.slot, 0, nullptr});
            s = StreamVoice{};
            break;
        case MixCommand::StreamVolume: s.volume = c.value; break;
        case MixCommand::StreamRate: s.rate = c.value; break;
        default: break;
    }
}

void Mixer::mixVoice(Voice& v, int slot, float* out, int frames) {
    const SoundPcm& p = *v.pcm;
    // Source frames per output frame: a 22050 Hz sound at rate 1 on a 44100 Hz device steps by
    // 0.5.
    double step = static_cast<double>(v.rate) * p.rate / deviceRate_;
    // Panning lowers the far side and never lifts the near one: pan 0.5 gives left 0.5 and right
    // 1, each times the volume.
    float gl = std::min(1.0f, 1.0f - v.pan) * v.volume;
    float gr = std::min(1.0f, 1.0f + v.pan) * v.volume;
    const float* s = p.samples.data();
    int ch = p.channels;
    if (!out) v.pos += step * frames;   // nobody listens: only time passes
    for (int i = 0; out && i < frames; ++i) {
        size_t k = static_cast<size_t>(v.pos);
        if (k >= p.frames) break;
        float t = static_cast<float>(v.pos - static_cast<double>(k));
        // The last frame has no successor, so it is blended with itself instead of reading past
        // the samples.
        size_t k2 = k + 1 < p.frames ? k + 1 : k;
        float l = s[k * ch] + (s[k2 * ch] - s[k * ch]) * t;
        float r = ch > 1 ? s[k * ch + 1] + (s[k2 * ch + 1] - s[k * ch + 1]) * t : l;
        out[2 * i] += l * gl;
        out[2 * i + 1] += r * gr;
        v.pos += step;
    }
    // At its end the voice waits, silent, until both its reports have room.
    if (static_cast<size_t>(v.pos) >= p.frames && canReport(2)) {
        report({MixReport::VoiceFinished, slot, v.gen, nullptr});
        release(v);
    }
}

bool Mixer::readStreamFrame(StreamVoice& s, float* frame) {
    // Room for eight channels, as read() fills one value per channel; createStream makes rings of
    // two at most. Mono is copied to both sides.
    float tmp[8];
    if (!s.ring->read(tmp)) return false;
    frame[0] = tmp[0];
    frame[1] = s.ring->channels() > 1 ? tmp[1] : tmp[0];
    return true;
}

void Mixer::mixStream(StreamVoice& s, float* out, int frames) {
    if (!s.primed) {
        // Interpolation runs between frames a and b, so a stream stays silent until the ring holds
        // both.
        if (s.ring->availableFrames() < 2) return;
        readStreamFrame(s, s.a);
        readStreamFrame(s, s.b);
        s.primed = true;
    }
    double step = static_cast<double>(s.rate) * s.srcRate / deviceRate_;
    for (int i = 0; i < frames; ++i) {
        double next = s.frac + step;
        // Whole source frames to move on after this output frame. With step 1.5 from frac 0, next
        // is 1.5: need is 1 and frac becomes 0.5; then next is 2.0, need is 2 and frac is 0 again.
        size_t need = static_cast<size_t>(next);
        // An under-run plays silence and keeps the stream where it is.
        if (need > s.ring->availableFrames()) return;
        if (out) {
            float t = static_cast<float>(s.frac);
            out[2 * i] += (s.a[0] + (s.b[0] - s.a[0]) * t) * s.volume;
            out[2 * i + 1] += (s.a[1] + (s.b[1] - s.a[1]) * t) * s.volume;
        }
        s.frac = next - static_cast<double>(need);
        for (size_t k = 0; k < need; ++k) {
            s.a[0] = s.b[0];
            s.a[1] = s.b[1];
            readStreamFrame(s, s.b);
        }
    }
}

void Mixer::render(float* out, int frames) {
    // A command reports at most once; while the reports are full the
    // commands wait for the main thread to take them.
    MixCommand c;
    while (canReport(1) && commands_.pop(c)) apply(c);
    if (out) std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[i];
        if (v.pcm && !v.paused) mixVoice(v, i, out, frames);
    }
    for (auto& s : streams_)
        if (s.ring && !s.paused) mixStream(s, out, frames);
    // Clipped once, after everything is added, so that loud parts can still cancel: 0.8 + 0.7 -
    // 0.6 comes out as 0.9.
    if (out)
        for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::reset() {
    commands_.clear();
    reports_.clear();
    // Held sounds and rings are dropped without release reports; the device rate is kept.
    for (auto& v : voices_) v = Voice{};
    for (auto& s : streams_) s = StreamVoice{};
}

}  // namespace plat::detail
