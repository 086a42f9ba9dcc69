#include "platform/frame_stretch.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx.h"

namespace plat::detail {

FrameRect letterboxFor(int w, int h, int outW, int outH) {
    if (w <= 0 || h <= 0 || outW <= 0 || outH <= 0) return FrameRect{};
    double scale = std::min(static_cast<double>(outW) / w, static_cast<double>(outH) / h);
    int lw = static_cast<int>(w * scale + 0.5), lh = static_cast<int>(h * scale + 0.5);
    return FrameRect{(outW - lw) / 2, (outH - lh) / 2, lw, lh};
}

namespace {

constexpr int longestRunDrawn = 4;

void planAxis(std::vector<uint32_t>& index, int from, int to) {
    index.resize(static_cast<size_t>(to));
    const uint32_t inc = (static_cast<uint32_t>(from) << 16) / static_cast<uint32_t>(to);
    for (int k = 0; k < to; ++k) index[k] = nearestIndex(inc, static_cast<uint32_t>(k));
}

// Widening: every source column is drawn at least once, so a row can be
// written source column by source column, each written longestRun times and
// the write position moved on by its own run (the surplus is overwritten
// by the next column). The last columns, whose surplus would pass the end
// of the row, are sampled one by one.
void planRuns(StretchPlan& plan) {
    plan.runs.assign(static_cast<size_t>(plan.srcW), 0);
    plan.longestRun = 0;
    plan.runColumns = 0;
    if (plan.dstW < plan.srcW) return;
    for (uint32_t c : plan.columns) ++plan.runs[c];
    int longest = *std::max_element(plan.runs.begin(), plan.runs.end());
    if (longest > longestRunDrawn) return;
    int at = 0;
    while (plan.runColumns < plan.srcW && at + longest <= plan.dstW) at += plan.runs[plan.runColumns++];
    plan.longestRun = longest;
}

template <int Run>
uint32_t* widenRow(const uint32_t* in, uint32_t* out, const uint8_t* runs, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = in[i];
        for (int r = 0; r < Run; ++r) out[r] = p;
        out += runs[i];
    }
    return out;
}

void stretchRow(const StretchPlan& plan, const uint32_t* in, uint32_t* out) {
    uint32_t* at = out;
    const uint8_t* runs = plan.runs.data();
    switch (plan.longestRun) {
        case 1: at = widenRow<1>(in, out, runs, plan.runColumns); break;
        case 2: at = widenRow<2>(in, out, runs, plan.runColumns); break;
        case 3: at = widenRow<3>(in, out, runs, plan.runColumns); break;
        case 4: at = widenRow<4>(in, out, runs, plan.runColumns); break;
        default: break;
    }
    const uint32_t* columns = plan.columns.data();
    for (int x = static_cast<int>(at - out); x < plan.dstW; ++x) out[x] = in[columns[x]];
}

}  // namespace

void planStretch(StretchPlan& plan, int srcW, int srcH, int dstW, int dstH) {
    if (plan.srcW == srcW && plan.srcH == srcH && plan.dstW == dstW && plan.dstH == dstH) return;
    plan.srcW = srcW;
    plan.srcH = srcH;
    plan.dstW = dstW;
    plan.dstH = dstH;
    planAxis(plan.columns, srcW, dstW);
    planAxis(plan.rows, srcH, dstH);
    planRuns(plan);
}

void stretchFrame(const StretchPlan& plan, const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch) {
    const size_t rowBytes = static_cast<size_t>(plan.dstW) * 4;
    const bool sameWidth = plan.srcW == plan.dstW;
    const uint32_t* lastSource = nullptr;
    const uint32_t* lastRow = nullptr;
    for (int y = 0; y < plan.dstH; ++y) {
        const uint32_t* in = src + static_cast<size_t>(plan.rows[y]) * srcPitch;
        uint32_t* out = dst + static_cast<size_t>(y) * dstPitch;
        if (in == lastSource) {
            std::memcpy(out, lastRow, rowBytes);   // a source row drawn twice
        } else if (sameWidth) {
            std::memcpy(out, in, rowBytes);
        } else {
            stretchRow(plan, in, out);
        }
        lastSource = in;
        lastRow = out;
    }
}

}  // namespace plat::detail
