// Sound channels: slots of the mixer's voices, cued paused, set, resumed,
// re-voiced. Whether a channel sounds is known on the main thread from the
// commands sent and the mixer's reports for the channel's current cue.
#include <algorithm>
#include <unordered_map>

#include "platform/audio_state.h"
#include "platform/services.h"

namespace plat {

namespace {

struct SlotTable {
    Channel* owner[detail::kVoices] = {};
};
SlotTable slots;

// PCM the mixer may still read, with the number of cues that handed it over.
using HeldMap = std::unordered_map<const detail::SoundPcm*, std::pair<std::shared_ptr<detail::SoundPcm>, int>>;
HeldMap& held = *new HeldMap;   // never destroyed: channels report to it at exit

bool live(const ChannelRef& ch) { return ch && ch->slot >= 0 && ch->epoch == detail::audio().epoch; }

void send(detail::MixCommand::Op op, const Channel& ch, float value = 0) {
    detail::MixCommand c;
    c.op = op;
    c.slot = ch.slot;
    c.value = value;
    detail::sendCommand(c);
}

void releaseSlot(Channel& ch) {
    if (ch.slot < 0 || ch.epoch != detail::audio().epoch) return;
    if (ch.sounding) send(detail::MixCommand::Stop, ch);
    slots.owner[ch.slot] = nullptr;
    ch.slot = -1;
    ch.sounding = false;
}

}  // namespace

Channel::~Channel() { releaseSlot(*this); }

namespace detail {

void holdPcm(const std::shared_ptr<SoundPcm>& p) {
    auto& e = held[p.get()];
    if (!e.first) e.first = p;
    ++e.second;
}

void pcmReleased(const SoundPcm* p) {
    auto it = held.find(p);
    if (it != held.end() && --it->second.second <= 0) held.erase(it);
}

void channelFinished(int slot, uint32_t gen) {
    if (slot < 0 || slot >= kVoices) return;
    Channel* ch = slots.owner[slot];
    if (ch && ch->gen == gen) ch->sounding = false;   // a finish of an older cue is ignored
}

void forgetChannels() {
    for (auto*& owner : slots.owner) owner = nullptr;
    held.clear();
}

}  // namespace detail

ChannelRef allocChannel() {
    for (int i = 0; i < detail::kVoices; ++i) {
        if (slots.owner[i]) continue;
        auto ch = std::make_shared<Channel>();
        ch->slot = i;
        ch->epoch = detail::audio().epoch;
        slots.owner[i] = ch.get();
        return ch;
    }
    return nullptr;
}

void freeChannel(ChannelRef& ch) {
    if (ch) releaseSlot(*ch);
    ch.reset();
}

void cueSound(const ChannelRef& ch, const SoundRef& sound) {
    if (!live(ch)) return;
    ++ch->gen;
    detail::MixCommand c;
    c.op = detail::MixCommand::Cue;
    c.slot = ch->slot;
    c.gen = ch->gen;
    c.pcm = sound && sound->pcm ? sound->pcm.get() : nullptr;
    if (c.pcm) detail::holdPcm(sound->pcm);
    if (!detail::sendCommand(c)) {   // never lost: the held reference would leak and the slot lie
        if (c.pcm) detail::pcmReleased(c.pcm);
        ch->sounding = false;
        return;
    }
    ch->sounding = c.pcm != nullptr;
    detail::recordSound("cue", ch->slot, sound && sound->pcm ? sound->pcm->name : "", 0);
}

void setChannelRate(const ChannelRef& ch, float rate) {
    if (!live(ch)) return;
    if (!(rate > 0.01f)) rate = 0.01f;
    if (rate > 100) rate = 100;
    send(detail::MixCommand::Rate, *ch, rate);
    detail::recordSound("rate", ch->slot, "", rate);
}

void setChannelPan(const ChannelRef& ch, float pan) {
    if (!live(ch)) return;
    pan = std::clamp(pan, -1.0f, 1.0f);
    if (pan != pan) pan = 0;
    send(detail::MixCommand::Pan, *ch, pan);
    detail::recordSound("pan", ch->slot, "", pan);
}

void setChannelVolume(const ChannelRef& ch, float v) {
    if (!live(ch)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    if (v != v) v = 0;
    send(detail::MixCommand::Volume, *ch, v);
    detail::recordSound("volume", ch->slot, "", v);
}

void resumeChannel(const ChannelRef& ch) {
    if (!live(ch)) return;
    send(detail::MixCommand::Resume, *ch);
    detail::recordSound("resume", ch->slot, "", 0);
}

void pauseChannel(const ChannelRef& ch) {
    if (!live(ch)) return;
    send(detail::MixCommand::Pause, *ch);
    detail::recordSound("pause", ch->slot, "", 0);
}

void stopChannel(const ChannelRef& ch) {
    if (!live(ch)) return;
    if (ch->sounding) send(detail::MixCommand::Stop, *ch);
    ch->sounding = false;
    detail::recordSound("stop", ch->slot, "", 0);
}

bool channelPlaying(const ChannelRef& ch) {
    if (!live(ch)) return false;
    detail::audioService();
    return ch->sounding;
}

}  // namespace plat
