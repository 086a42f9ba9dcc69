// The parts of a frame that changed since the frame shown before it: the
// frame is compared with a copy of the last one in tiles, and the changed
// tiles come out as rectangles (runs of tiles along a row of tiles, stacked
// where they line up). A window is then sent only what changed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/frame_stretch.h"

namespace plat::detail {

struct FrameDamage {
    static constexpr int tile = 32;
    int w = 0, h = 0;
    std::vector<uint32_t> last;   // the frame shown last, w x h; empty: nothing known
};

// Nothing is known of the last frame: the next one changes everywhere.
void forgetFrame(FrameDamage& damage);

// The parts of px (w x h, pitch in pixels) that differ from the last frame,
// which px then becomes. The whole frame when nothing is known of the last.
// Only tiles flagged in mayDiffer (one a tile, row by row) are compared;
// all of them when null.
void changedParts(FrameDamage& damage, const uint32_t* px, int pitch, int w, int h, const uint8_t* mayDiffer,
                  std::vector<FrameRect>& parts);

}  // namespace plat::detail
