// A small reader for the first image of a Windows icon file (PNG or DIB).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::detail {

// RGBA8 pixels of icon 0; false when the data holds no readable icon.
bool decodeIco(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& w, int& h);

}  // namespace plat::detail
