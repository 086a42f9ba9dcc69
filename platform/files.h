// Byte streams behind plat::File: in-memory reads (loose files are read whole
// or up to a limit, embedded files are read in place), buffered writes, and
// whole replacements kept in memory until they are committed.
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
    bool overLimit = false;            // the file held more than the bytes read
    std::string name;                  // as opened (for logs and decoders)
    // writing
    FILE* out = nullptr;
    bool failed = false;
    bool replacing = false;            // openWriteAtomic: the bytes wait in pending
    std::vector<uint8_t> pending;
    std::string finalPath;             //   ... and replace this file at commit

    ~File();
};

namespace detail {
std::string diskPath(const std::string& path);   // "\" becomes "/"
// The embedded block for a prefixed path, or false.
bool findEmbedded(const std::string& path, const uint8_t*& data, size_t& size);
// A read-only descriptor of a regular file, or -1. The type is checked
// before the open and on the open file, and the open never waits: a pipe or
// device under the name is not a file to read.
int openRegularFile(const std::string& diskPath);
// stored_files.cpp: puts bytes in place of the file at diskPath (see
// openWriteAtomic); false when the old file had to stay as it was.
bool replaceFile(const std::string& diskPath, const std::vector<uint8_t>& bytes);
// Copies a regular file's bytes into a new file (created, never replaced).
bool copyWholeFile(const std::string& fromDiskPath, const std::string& toDiskPath);
}  // namespace detail

}  // namespace plat
