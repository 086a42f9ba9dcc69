// Ogg Vorbis through vorbisfile over the platform's own file streams, so
// embedded and loose files decode alike; whole sounds are decoded at load.
#include <algorithm>

#include "platform/audio_state.h"

namespace plat {

namespace {

size_t oggRead(void* out, size_t size, size_t count, void* source) {
    if (size == 0) return 0;
    auto* f = static_cast<FileRef*>(source);
    return readBytes(*f, out, size * count) / size;
}

int oggSeek(void* source, ogg_int64_t offset, int whence) {
    auto* f = static_cast<FileRef*>(source);
    return seekFile(*f, offset, whence) ? 0 : -1;
}

int oggClose(void*) { return 0; }   // the stream's owner closes the file

long oggTell(void* source) { return static_cast<long>(tellFile(*static_cast<FileRef*>(source))); }

const ov_callbacks kCallbacks = {oggRead, oggSeek, oggClose, oggTell};

}  // namespace

namespace detail {

// `file` must stay where it is while vf is open: vorbisfile keeps its address.
bool openVorbis(const std::string& path, FileRef& file, OggVorbis_File& vf) {
    file = openRead(path);
    if (!file) return false;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, kCallbacks) != 0) {
        file.reset();
        return false;
    }
    vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->rate < 1000 || info->rate > 384000) {
        ov_clear(&vf);
        file.reset();
        return false;
    }
    return true;
}

}  // namespace detail

SoundRef loadSound(const std::string& path) {
    FileRef file;
    OggVorbis_File vf;
    if (!detail::openVorbis(path, file, vf)) return nullptr;
    vorbis_info* info = ov_info(&vf, -1);
    auto pcm = std::make_shared<detail::SoundPcm>();
    pcm->channels = std::min(info->channels, 2);
    pcm->rate = static_cast<int>(info->rate);
    pcm->name = path;
    // Room for the length the stream gives, so the samples are not grown
    // (and left with spare room) sample by sample.
    constexpr size_t sampleLimit = 64u * 1024 * 1024;   // far beyond any effect
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0) pcm->samples.reserve(std::min(static_cast<size_t>(total) * pcm->channels, sampleLimit));
    int section = 0;
    for (;;) {
        float** planes = nullptr;
        long n = ov_read_float(&vf, &planes, 4096, &section);
        if (n == OV_HOLE) continue;
        if (n < 0) {   // damaged data: keep what decoded
            break;
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < pcm->channels; ++c) pcm->samples.push_back(planes[c][i]);
        if (pcm->samples.size() > sampleLimit) break;
    }
    ov_clear(&vf);
    pcm->samples.shrink_to_fit();   // a stream shorter than it said
    pcm->frames = pcm->samples.size() / pcm->channels;
    if (pcm->frames == 0) return nullptr;
    auto s = std::make_shared<Sound>();
    s->pcm = pcm;
    return s;
}

float soundSeconds(const SoundRef& s) {
    if (!s || !s->pcm) return 0;
    return static_cast<float>(s->pcm->frames) / static_cast<float>(s->pcm->rate);
}

int soundChannels(const SoundRef& s) { return s && s->pcm ? s->pcm->channels : 0; }

}  // namespace plat
