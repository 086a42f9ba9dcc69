/*
 * Looks up embedded files by name and decodes Ogg Vorbis data straight from a block of memory.
 * decodeOgg() wraps the caller's bytes in a MemoryFile, whose read position the three callbacks
 * share, and libvorbisfile pulls data through them until the stream ends.
 */
#include "tests/support/embedded_media.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace testsupport {

namespace {

struct MemoryFile {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

size_t readMem(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<MemoryFile*>(source);
    // The request is cut to the bytes left, so at the end of the block this copies nothing and
    // returns 0, which the library takes as end of file.
    size_t n = std::min(size * count, m->size - m->pos);
    std::memcpy(out, m->data + m->pos, n);
    m->pos += n;
    return size ? n / size : 0;
}

int seekMem(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->pos) : ogg_int64_t(m->size);
    ogg_int64_t to = base + offset;
    // A position equal to the size is allowed: the library seeks to the end to learn the length.
    if (to < 0 || to > ogg_int64_t(m->size)) return -1;
    m->pos = size_t(to);
    return 0;
}

long tellMem(void* source) { return long(static_cast<MemoryFile*>(source)->pos); }

}  // namespace

const EmbeddedFile* findEmbedded(const std::string& name) {
    for (size_t i = 0; i < embeddedFileCount; ++i)
        if (name == embeddedFiles[i].name) return &embeddedFiles[i];
    return nullptr;
}

DecodedOgg decodeOgg(const uint8_t* data, size_t size) {
    DecodedOgg out;
    MemoryFile mem{data, size, 0};
    OggVorbis_File vf;
    // No close callback, because the bytes belong to the caller.
    ov_callbacks callbacks{readMem, seekMem, nullptr, tellMem};
    if (ov_open_callbacks(&mem, &vf, nullptr, 0, callbacks) != 0) return out;
    out.opened = true;
    vorbis_info* info = ov_info(&vf, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    out.seconds = ov_time_total(&vf, -1);
    out.ch.resize(size_t(out.channels));
    int section = 0;
    for (;;) {
        float** buf = nullptr;
        long n = ov_read_float(&vf, &buf, 4096, &section);
        // Zero is the end and a negative value an error; both keep the samples decoded so far.
        if (n <= 0) break;
        for (int c = 0; c < out.channels; ++c) out.ch[size_t(c)].insert(out.ch[size_t(c)].end(), buf[c], buf[c] + n);
    }
    ov_clear(&vf);
    return out;
}

}  // namespace testsupport
