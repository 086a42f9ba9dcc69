/*
 * Registers test media under embedded names and keeps the bytes alive in a static deque, since the
 * registration is given a pointer into them.
 */
#include "tests/support/media_fixtures.h"

#include <deque>

#include "platform/platform.h"
#include "tests/support/media_writers.h"

namespace media_fixtures {

bool registerFixture(const std::string& name, std::vector<uint8_t> bytes) {
    static std::deque<std::vector<uint8_t>> kept;   // blocks stay where they are
    if (plat::isEmbedded(name)) return false;
    kept.push_back(std::move(bytes));
    return plat::registerEmbedded(name, kept.back().data(), kept.back().size());
}

bool registerWhitePng(const std::string& name, int w, int h) {
    // Tested here as well as in registerFixture(), so that a name already taken costs no encoding.
    if (plat::isEmbedded(name)) return false;
    const std::vector<uint8_t> white(static_cast<size_t>(w) * h * 4, 255);
    return registerFixture(name, testsupport::encodePng(white.data(), w, h));
}

}  // namespace media_fixtures
