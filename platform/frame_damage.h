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
    bool shown = false;           // a w x h frame is on the screen
    std::vector<uint32_t> last;   // a copy of it; empty: only what changed since is known
};

// Nothing is known of the last frame: the next one changes everywhere.
void forgetFrame(FrameDamage& damage);

// The parts of px (w x h, pitch in pixels) that differ from the last frame
// shown, which px then becomes. The whole frame when nothing is known of the
// last. mayDiffer (one flag a tile, row by row) says which tiles were drawn
// otherwise since: those are the parts, as they are, and no copy is kept.
// Without it the frame is compared with the copy, tile by tile.
void changedParts(FrameDamage& damage, const uint32_t* px, int pitch, int w, int h, const uint8_t* mayDiffer,
                  std::vector<FrameRect>& parts);

}  // namespace plat::detail
