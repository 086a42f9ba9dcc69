// The software frame's backdrop, kept as a promise until something else
// draws, reads or presents (soft_backdrop.cpp).
#pragma once

#include "platform/frame_damage.h"
#include "platform/gfx.h"
#include "platform/soft_raster.h"

#include <vector>

namespace plat::detail {

// A copy over the whole target from rows at origin (pitch in pixels) of
// pixels made as serial: kept for later; false when it must be drawn now.
bool deferBackdrop(const SoftTarget& t, const uint32_t* origin, size_t pitch, uint64_t serial, soft::Op op,
                   const soft::Modulation& mod);
// A rectangle over the whole target right after such a backdrop: kept too.
bool deferVeil(const SoftTarget& t, soft::Op op, const soft::Modulation& mod);

// Folds v into the running number h (order matters).
inline uint64_t mixKey(uint64_t h, uint64_t v) {
    uint64_t z = h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// What the rasteriser drew after the backdrop: within [x0, x1) x [y0, y1) of
// t, a draw that the number `what` sums up (its source pixels, place and blend).
void noteDrawn(const SoftTarget& t, int x0, int y0, int x1, int y1, uint64_t what);
// A write whose place is not known (SDL drew, or cleared the target).
void noteWholeFrameWritten();
// The target may have been changed from outside (a new frame or window
// surface, the window uncovered): nothing is known of where it was drawn on.
void forgetDrawnParts();
// One box a tile of the frame at px (as its target was; the frame damage's
// tiles, row by row): where it may differ from the frame presented last,
// empty where it cannot; null when any part may.
const TileBox* tilesChangedSinceLastFrame(const uint32_t* px, int w, int h, int pitch);
// The frame was presented: the next one begins.
void framePresented();

// A frame on the composite the last one began with starts from the last
// frame's pixels as they are: its draws on t are held, not drawn, until the
// frame is presented, and then drawn only in the tiles whose number changed.
bool drawsHeldOn(const SoftTarget& t);
// Anything else about to write or read the frame: the held draws are drawn
// now, all of them, and the frame's draws go on unheld.
void releaseHeldDraws();
// The frame is about to be shown: the tiles whose number changed are the
// composite again, with the held draws over them.
void finishHeldDraws();
// The rasteriser's side: the held draws within the parts of t, in order; then
// none are held.
void drawHeldDraws(const SoftTarget& t, const std::vector<PixelRect>& parts);

}  // namespace plat::detail
