/*
 * Fills an RGBA buffer with a position-dependent pattern and hands it to the platform as an image.
 */
#include "tests/support/raster_images.h"

#include <cstdint>
#include <vector>

namespace testsupport {

plat::ImageRef backdropImage(int w, int h, bool flat) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            int fx = flat ? 0 : x;
            // The cast wraps past 255: column 72 gives 40 + 216 = 256, stored as 0, so adjacent
            // columns still differ.
            p[0] = static_cast<uint8_t>(40 + fx * 3);
            p[1] = static_cast<uint8_t>(200 - y * 2);
            p[2] = static_cast<uint8_t>(90 + (fx + y) % 50);
            p[3] = 255;
        }
    return plat::imageFromRGBA(px.data(), w, h, w, h, 0);
}

}  // namespace testsupport
