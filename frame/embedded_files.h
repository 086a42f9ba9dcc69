// The table of files carried inside the program (generated from assets/ by
// the build): each name uses "\" as separator, as the game opens it.
#pragma once

#include <cstddef>

struct EmbeddedFile {
    const char* name;
    const unsigned char* data;
    size_t size;
};

extern const EmbeddedFile embeddedFiles[];
extern const size_t embeddedFileCount;
