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

// A part of one tile, in pixels from the tile's corner; empty while x1 is 0.
struct TileBox {
    uint8_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 == 0; }
};

// Nothing is known of the last frame: the next one changes everywhere.
void forgetFrame(FrameDamage& damage);

// The parts of px (w x h, pitch in pixels) that differ from the last frame
// shown, which px then becomes. The whole frame when nothing is known of the
// last. told (one box a tile, row by row) says where each tile was drawn
// otherwise since: those boxes are the parts, as they are, and no copy is
// kept. Untold, the frame is compared with the copy, tile by tile.
void changedParts(FrameDamage& damage, const uint32_t* px, int pitch, int w, int h, const TileBox* told,
                  std::vector<FrameRect>& parts);

// The boxes of a frame's tiles (tilesX a row, row by row, within the frame)
// as rectangles: boxes that meet across a tile's edge along the same rows
// are one, and so are stacked ones that line up.
void boxParts(const TileBox* boxes, int tilesX, int tilesY, std::vector<FrameRect>& parts);

}  // namespace plat::detail
