// The game's frame shown in a window of another size: where it lands (aspect
// kept, centred, black bars around it) and a nearest-neighbour stretch of its
// 32-bit pixels, or of a part of them, into that place.
#pragma once

#include <cstdint>
#include <vector>

namespace plat::detail {

struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const FrameRect&) const = default;
};

// A w x h frame in an outW x outH window: scaled by the smaller ratio, centred.
FrameRect letterboxFor(int w, int h, int outW, int outH);

// Which source column feeds each drawn column and which source row each
// drawn row, sampled at pixel centres in 16.16 steps (as SDL's own scaled
// blits and the platform's nearest draws sample), and back: the first drawn
// column of each source column. Widened up to four times, a row is drawn by
// source column, each repeated over its drawn columns.
struct StretchPlan {
    int srcW = 0, srcH = 0, dstW = 0, dstH = 0;
    std::vector<uint32_t> columns, rows;
    std::vector<uint32_t> firstColumn, firstRow;   // srcW + 1 and srcH + 1 entries
    int longestRun = 0;                            // widened: the most drawn columns of one source
                                                   // column; 0: drawn column by column
};
void planStretch(StretchPlan& plan, int srcW, int srcH, int dstW, int dstH);

// Where a part of the frame lands, relative to the stretched frame's corner.
FrameRect stretchedRect(const StretchPlan& plan, const FrameRect& part);

// The part of the frame (pitches in pixels) stretched by the plan into dst,
// the stretched frame's corner.
void stretchRect(const StretchPlan& plan, const FrameRect& part, const uint32_t* src, int srcPitch, uint32_t* dst,
                 int dstPitch);

}  // namespace plat::detail
