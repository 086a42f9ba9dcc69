// The game's frame shown in a window of another size: where it lands (aspect
// kept, centred, black bars around it) and a nearest-neighbour stretch of its
// 32-bit pixels into that place.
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
// blits and the platform's nearest draws sample). Widened up to four times,
// a row is drawn by source column, each repeated for its run of columns.
struct StretchPlan {
    int srcW = 0, srcH = 0, dstW = 0, dstH = 0;
    std::vector<uint32_t> columns, rows;
    std::vector<uint8_t> runs;   // drawn columns per source column, when widened
    int longestRun = 0;          // 0: sampled column by column
    int runColumns = 0;          // source columns drawn by runs; the rest by columns
};
void planStretch(StretchPlan& plan, int srcW, int srcH, int dstW, int dstH);

// The frame's pixels (pitches in pixels) stretched by the plan into dst.
void stretchFrame(const StretchPlan& plan, const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch);

}  // namespace plat::detail
