// Test media registered as embedded files under the names the game opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace media_fixtures {

// Registers bytes as an embedded file (kept alive for the whole run). False
// when the name was already registered, which keeps the first block.
bool registerFixture(const std::string& name, std::vector<uint8_t> bytes);

// A w x h PNG of one opaque white, registered under name.
bool registerWhitePng(const std::string& name, int w, int h);

}  // namespace media_fixtures
