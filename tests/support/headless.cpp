/*
 * Brings the platform up for tests in a fixed order: options first, then the start, then a display
 * if both sides are positive, and last the scale computed for that display.
 */
#include "tests/support/headless.h"

#include "frame/app.h"
#include "frame/display.h"

namespace testsupport {

void startHeadless(const plat::test::Options& options, int w, int h) {
    plat::test::configure(options);
    static char name[] = "wordhive-test";
    char* argv[] = {name, nullptr};
    plat::platformStart(1, argv);
    if (w > 0 && h > 0) plat::openDisplay(w, h, 32, 60, true);
}

void startGameDisplay(const plat::test::Options& options, int w, int h) {
    startHeadless(options, w, h);
    computeScreenScale();
    assetPrefix = plat::embeddedPrefix();
}

}  // namespace testsupport
