// Images for the rasteriser tests, made in memory.
#pragma once

#include "platform/platform.h"

namespace testsupport {

// An opaque w x h image whose every pixel differs from its neighbours (flat:
// the same along each row), so a blend shows what it read beneath.
plat::ImageRef backdropImage(int w, int h, bool flat = false);

}  // namespace testsupport
