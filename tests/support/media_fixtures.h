// Small media files made in the test: Ogg Vorbis tones and flat PNG images,
// and registering them as embedded files under the names the game opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace media_fixtures {

// A sine tone of the given length, frequency and peak (0..1), mono or stereo.
std::vector<uint8_t> makeOggTone(float seconds, float frequency = 440, float peak = 0.5f, int channels = 1,
                                 int rate = 44100);

// A w x h PNG filled with one RGBA colour.
std::vector<uint8_t> makePng(int w, int h, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255, uint8_t a = 255);

// Registers bytes as an embedded file (kept alive for the whole run). False
// when the name was already registered, which keeps the first block.
bool registerFixture(const std::string& name, std::vector<uint8_t> bytes);

}  // namespace media_fixtures
