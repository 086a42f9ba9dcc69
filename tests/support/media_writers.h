// Test media made on the spot: PNG files (libpng), Ogg Vorbis files
// (libvorbisenc), icon files. No data files are needed by the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

std::vector<uint8_t> encodePng(const uint8_t* rgba, int w, int h);
// Baseline JPEG of the RGB channels.
std::vector<uint8_t> encodeJpeg(const uint8_t* rgba, int w, int h, int quality = 95);

// Interleaved float samples in [-1, 1].
std::vector<uint8_t> encodeOgg(const std::vector<float>& samples, int channels, int rate, float quality = 0.5f);
// A sine tone (the same on every channel).
std::vector<uint8_t> toneOgg(double seconds, double hz, int channels = 1, int rate = 44100, float amplitude = 0.5f);

// An icon file whose only entry holds the given image (a PNG, or a DIB).
std::vector<uint8_t> icoWithImage(const std::vector<uint8_t>& image, int w, int h, int bpp);

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> readFile(const std::string& path);

}  // namespace testsupport
