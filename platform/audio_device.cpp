// Audio drivers by name: an SDL device whose thread runs the mixer, or no
// device ("Null", and the tests' "virtual") with the mixer stepped on the
// main thread by the clock. Also the pump-time service: mixer reports,
// automatic music refill, captured output.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/audio_state.h"
#include "platform/config.h"
#include "platform/input_state.h"
#include "platform/services.h"

namespace plat {

namespace detail {
void pcmReleased(const SoundPcm* p);
void forgetChannels();
}

namespace {

enum class Device { Stepped, Sdl };

// How long a command waits for room in the device thread's full ring.
constexpr int kCommandWaitMs = 250;

struct DeviceState {
    Device kind = Device::Stepped;
    SDL_AudioDeviceID id = 0;
    bool sdlAudioInited = false;
    bool stepping = false;        // the stepped mixer's clock has been started
    int64_t stepBaseMs = 0;       // stepped mixer: clock at the last frame count reset
    int64_t framesDone = 0;       //   ... and frames mixed since
    std::vector<float> capture;   // captured stereo output (tests)
    FILE* wav = nullptr;
    uint32_t wavFrames = 0;
};

DeviceState& dev = *new DeviceState;   // never destroyed: handles let go at exit send it commands

void sdlCallback(void*, Uint8* stream, int len) {
    detail::mixer().render(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

void closeSdlDevice() {
    if (dev.id) SDL_CloseAudioDevice(dev.id);   // joins the mixer thread
    dev.id = 0;
    if (dev.sdlAudioInited) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    dev.sdlAudioInited = false;
}

void startStepping(int rate) {
    dev.kind = Device::Stepped;
    dev.stepping = true;
    detail::mixer().setDeviceRate(rate);
    dev.stepBaseMs = detail::nowMs();
    dev.framesDone = 0;
}

bool openSdlDevice(const std::string& driver) {
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    bool inited = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!inited) return false;
    dev.sdlAudioInited = true;
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = sdlCallback;
    // Only the rate and buffer may differ: the mixer writes stereo float.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                               SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (id == 0) {
        closeSdlDevice();
        return false;
    }
    // Commands sent while stepping are applied by the device thread from here on.
    detail::mixer().setDeviceRate(have.freq);
    dev.id = id;
    dev.kind = Device::Sdl;
    SDL_PauseAudioDevice(id, 0);
    return true;
}

// What a driver name means here: an SDL driver ("" = SDL's own choice),
// "virtual", "null" or "fail".
std::string mapDriver(const std::string& name) {
    const auto& c = detail::config();
    if (name == "Null") return "null";
    if (!c.audioAll.empty()) return c.audioAll;
    auto it = c.audioMap.find(name);
    if (it != c.audioMap.end()) return it->second;
    if (name == "FreeAudio") return "";
    if (name == "DirectSound") return "pulseaudio";
    if (name == "OpenAL Generic Software") return "alsa";
    return "fail";
}

void writeWavHeader() {
    if (!dev.wav) return;
    uint32_t rate = static_cast<uint32_t>(detail::mixer().deviceRate());
    uint32_t dataBytes = dev.wavFrames * 4;
    auto u32 = [](uint8_t* p, uint32_t v) {
        for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
    };
    uint8_t h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 2, 0};
    u32(h + 4, 36 + dataBytes);
    u32(h + 24, rate);
    u32(h + 28, rate * 4);
    h[32] = 4;
    h[34] = 16;
    h[36] = 'd'; h[37] = 'a'; h[38] = 't'; h[39] = 'a';
    u32(h + 40, dataBytes);
    long at = std::ftell(dev.wav);
    std::fseek(dev.wav, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, dev.wav);
    std::fseek(dev.wav, at < 44 ? 44 : at, SEEK_SET);
    std::fflush(dev.wav);
}

void appendWav(const float* data, int frames) {
    if (!dev.wav && !detail::config().captureWav.empty()) {
        dev.wav = std::fopen(detail::config().captureWav.c_str(), "wb");
        if (dev.wav) writeWavHeader();
    }
    if (!dev.wav) return;
    std::vector<int16_t> s(static_cast<size_t>(frames) * 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(std::lround(data[i] * 32767.0f));
    std::fwrite(s.data(), sizeof(int16_t), s.size(), dev.wav);
    dev.wavFrames += static_cast<uint32_t>(frames);
}

void stepMixer() {
    auto& m = detail::mixer();
    int64_t now = detail::nowMs();
    if (!dev.stepping || now < dev.stepBaseMs) startStepping(m.deviceRate());
    int64_t due = (now - dev.stepBaseMs) * m.deviceRate() / 1000 - dev.framesDone;
    // After a long block every sound and every music ring has run out well
    // within a minute: mixing more changes nothing.
    int64_t cap = int64_t{60} * m.deviceRate();
    if (due > cap) {
        dev.framesDone += due - cap;
        due = cap;
    }
    bool keep = detail::config().captureAudio;
    float buf[2 * 1024];
    m.render(nullptr, 0);   // apply commands even when no time passed
    while (due > 0) {
        int n = static_cast<int>(std::min<int64_t>(due, 1024));
        m.render(keep ? buf : nullptr, n);
        if (keep) {
            dev.capture.insert(dev.capture.end(), buf, buf + 2 * n);
            appendWav(buf, n);
        }
        due -= n;
        dev.framesDone += n;
    }
    if (dev.framesDone > (int64_t{1} << 40)) startStepping(m.deviceRate());
}

}  // namespace

namespace detail {

AudioState& audio() {
    static AudioState& a = *new AudioState;  // never destroyed: game globals may outlive static destruction
    return a;
}

namespace {

void takeReports() {
    MixReport r;
    while (mixer().receive(r)) {
        switch (r.kind) {
            case MixReport::VoiceFinished: channelFinished(r.slot, r.gen); break;
            case MixReport::VoiceReleased: pcmReleased(r.pcm); break;
            case MixReport::StreamReleased: streamReleased(r.slot); break;
        }
    }
}

}  // namespace

bool sendCommand(const MixCommand& c) {
    if (mixer().send(c)) return true;
    // The mixer may be holding commands back until its reports are taken.
    takeReports();
    if (dev.kind == Device::Stepped) {   // we are the consumer: make room
        mixer().render(nullptr, 0);
        return mixer().send(c);
    }
    // The device thread empties the ring at its next buffer, some tens of ms away.
    for (int waited = 0; waited < kCommandWaitMs; ++waited) {
        SDL_Delay(1);
        takeReports();
        if (mixer().send(c)) return true;
    }
    return false;
}

void audioService() {
    if (dev.kind == Device::Stepped) {
        takeReports();   // room for every waiting command to report
        stepMixer();
    }
    takeReports();
    refillAutoStreams();
}

void audioDeviceLost() {
    if (dev.kind != Device::Sdl) return;
    closeSdlDevice();
    startStepping(mixer().deviceRate());   // carry on silently; the choice stays as it was
}

void resetAudio() {
    closeSdlDevice();
    mixer().reset();
    forgetChannels();
    forgetStreams();
    ++audio().epoch;
    audio().available = false;
    dev.capture.clear();
    startStepping(44100);
}

void shutdownAudio() {
    if (dev.kind == Device::Stepped && dev.stepping) stepMixer();
    closeSdlDevice();
    if (dev.wav) {
        writeWavHeader();
        std::fclose(dev.wav);
        dev.wav = nullptr;
    }
    dev.kind = Device::Stepped;
}

std::vector<float> takeCapture() {
    audioService();
    std::vector<float> out;
    out.swap(dev.capture);
    return out;
}

void flushWavHeader() {
    if (dev.wav) writeWavHeader();
}

}  // namespace detail

bool selectAudioDriver(const std::string& name) {
    std::string target = mapDriver(name);
    // Everything mixed so far on the main thread is accounted for first.
    if (dev.kind == Device::Stepped && dev.stepping) stepMixer();
    closeSdlDevice();
    auto& a = detail::audio();
    if (target == "null" || target == "virtual") {
        startStepping(44100);
        a.available = target == "virtual";
        return true;
    }
    if (target != "fail" && openSdlDevice(target)) {
        a.available = true;
        return true;
    }
    startStepping(44100);
    a.available = false;
    return false;
}

bool audioAvailable() { return detail::audio().available; }

}  // namespace plat
