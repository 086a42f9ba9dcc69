// Byte streams behind plat::File: in-memory reads (loose files are read whole,
// embedded files are read in place) and buffered writes.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat {

class File {
public:
    // reading
    std::vector<uint8_t> owned;        // a loose file's bytes
    const uint8_t* data = nullptr;     // owned.data() or an embedded block
    size_t size = 0;
    bool embedded = false;             // data is an embedded block, read in place
    size_t pos = 0;
    std::string name;                  // as opened (for logs and decoders)
    // writing
    FILE* out = nullptr;
    bool failed = false;
    std::string tempPath;              // atomic writes: the temporary file
    std::string finalPath;             //   ... renamed over this one at commit

    ~File();
};

namespace detail {
std::string diskPath(const std::string& path);   // "\" becomes "/"
// The embedded block for a prefixed path, or false.
bool findEmbedded(const std::string& path, const uint8_t*& data, size_t& size);
}  // namespace detail

}  // namespace plat
