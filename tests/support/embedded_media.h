// The game's own embedded files as the tests read them: looked up by name,
// and Ogg Vorbis decoded from memory with libvorbisfile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/embedded_files.h"

namespace testsupport {

// The embedded file of that name; null when there is none.
const EmbeddedFile* findEmbedded(const std::string& name);

struct DecodedOgg {
    bool opened = false;                 // false: not an Ogg Vorbis stream
    int channels = 0;
    long rate = 0;
    double seconds = 0;                  // the length the stream itself gives
    std::vector<std::vector<float>> ch;  // one vector of samples per channel
    size_t frames() const { return ch.empty() ? 0 : ch[0].size(); }
};

// Decodes a whole Ogg Vorbis file held in memory.
DecodedOgg decodeOgg(const uint8_t* data, size_t size);

}  // namespace testsupport
