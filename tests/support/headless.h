// Starts the platform in its deterministic test mode: headless drawing,
// virtual clock, virtual audio, logged message boxes.
#pragma once

#include "platform/platform.h"
#include "platform/test_api.h"

namespace testsupport {

// configure() with the options, platformStart, and (when w > 0) a display.
void startHeadless(const plat::test::Options& options = {}, int w = 0, int h = 0);
// startHeadless with a w x h display, then the design-space scale for it and
// the embedded files' path prefix: what drawing the game's images needs.
void startGameDisplay(const plat::test::Options& options, int w, int h);

}  // namespace testsupport
