#include "platform/frame_stretch.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gfx.h"
#include "platform/soft_raster.h"

namespace plat::detail {

int widenSpanAvx2(const uint32_t* columns, const uint32_t* in, int srcW, uint32_t* out, int k, int end);

FrameRect letterboxFor(int w, int h, int outW, int outH) {
    if (w <= 0 || h <= 0 || outW <= 0 || outH <= 0) return FrameRect{};
    double scale = std::min(static_cast<double>(outW) / w, static_cast<double>(outH) / h);
    int lw = static_cast<int>(w * scale + 0.5), lh = static_cast<int>(h * scale + 0.5);
    return FrameRect{(outW - lw) / 2, (outH - lh) / 2, lw, lh};
}

namespace {

constexpr int longestRunDrawn = 4;

// index[k]: the source of drawn k; first[s]: the first drawn k whose source
// is s or later (to for s = from).
void planAxis(std::vector<uint32_t>& index, std::vector<uint32_t>& first, int from, int to) {
    index.resize(static_cast<size_t>(to));
    const uint32_t inc = (static_cast<uint32_t>(from) << 16) / static_cast<uint32_t>(to);
    for (int k = 0; k < to; ++k) index[k] = nearestIndex(inc, static_cast<uint32_t>(k));
    first.assign(static_cast<size_t>(from) + 1, static_cast<uint32_t>(to));
    for (int k = to - 1; k >= 0; --k) first[index[k]] = static_cast<uint32_t>(k);
    for (int s = from - 1; s >= 0; --s) first[s] = std::min(first[s], first[s + 1]);
}

// Widening draws every source column at least once, so a row can be written
// source column by source column: each written longestRun times from its
// first drawn column on (the surplus is overwritten by the next column).
// Where the surplus would pass the end of the span, the last columns are
// sampled one by one.
void planRuns(StretchPlan& plan) {
    plan.longestRun = 0;
    if (plan.dstW < plan.srcW) return;
    int longest = 0;
    for (int c = 0; c < plan.srcW; ++c)
        longest = std::max(longest, static_cast<int>(plan.firstColumn[c + 1] - plan.firstColumn[c]));
    if (longest <= longestRunDrawn) plan.longestRun = longest;
}

// Drawn columns [k, end) of a row, k the first drawn column of its source;
// returns where the sampling one by one takes over.
template <int Run>
int widenSpan(const StretchPlan& plan, const uint32_t* in, uint32_t* out, int k, int end) {
    if (k >= end) return k;
    const uint32_t* first = plan.firstColumn.data();
    uint32_t c = plan.columns[k];
    for (; static_cast<int>(first[c]) + Run <= end; ++c) {
        const uint32_t p = in[c];
        uint32_t* o = out + first[c];
        for (int r = 0; r < Run; ++r) o[r] = p;
    }
    return static_cast<int>(first[c]);
}

void stretchSpan(const StretchPlan& plan, const uint32_t* in, uint32_t* out, int k, int end) {
    const uint32_t* columns = plan.columns.data();
    if (plan.longestRun > 0 && soft::avx2()) {
        k = widenSpanAvx2(columns, in, plan.srcW, out, k, end);
        for (; k < end; ++k) out[k] = in[columns[k]];
        return;
    }
    switch (plan.longestRun) {
        case 1: k = widenSpan<1>(plan, in, out, k, end); break;
        case 2: k = widenSpan<2>(plan, in, out, k, end); break;
        case 3: k = widenSpan<3>(plan, in, out, k, end); break;
        case 4: k = widenSpan<4>(plan, in, out, k, end); break;
        default: break;
    }
    for (; k < end; ++k) out[k] = in[columns[k]];
}

// n pixels out to the window's memory, which the display reads next. Whole
// cache lines are written past the caches where the processor can: the
// lines the display read last need not be fetched back before they are
// overwritten (that fetch costs more than the stretch itself).
void sendSpan(uint32_t* out, const uint32_t* in, int n) {
    int k = 0;
#if defined(__SSE2__)
    for (; k < n && (reinterpret_cast<uintptr_t>(out + k) & 63) != 0; ++k) out[k] = in[k];
    for (; k + 16 <= n; k += 16) {
        auto* o = reinterpret_cast<__m128i*>(out + k);
        auto* i = reinterpret_cast<const __m128i*>(in + k);
        for (int q = 0; q < 4; ++q) _mm_stream_si128(o + q, _mm_loadu_si128(i + q));
    }
#endif
    if (k < n) std::memcpy(out + k, in + k, static_cast<size_t>(n - k) * 4);
}

// The streamed lines are all written before the display is told to read them.
void spansSent() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

std::vector<uint32_t>& rowBuffer(size_t n) {
    static std::vector<uint32_t>& row = *new std::vector<uint32_t>;
    if (row.size() < n) row.resize(n);
    return row;
}

}  // namespace

void planStretch(StretchPlan& plan, int srcW, int srcH, int dstW, int dstH) {
    if (plan.srcW == srcW && plan.srcH == srcH && plan.dstW == dstW && plan.dstH == dstH) return;
    plan.srcW = srcW;
    plan.srcH = srcH;
    plan.dstW = dstW;
    plan.dstH = dstH;
    planAxis(plan.columns, plan.firstColumn, srcW, dstW);
    planAxis(plan.rows, plan.firstRow, srcH, dstH);
    planRuns(plan);
}

FrameRect stretchedRect(const StretchPlan& plan, const FrameRect& part) {
    int x0 = static_cast<int>(plan.firstColumn[part.x]), x1 = static_cast<int>(plan.firstColumn[part.x + part.w]);
    int y0 = static_cast<int>(plan.firstRow[part.y]), y1 = static_cast<int>(plan.firstRow[part.y + part.h]);
    return FrameRect{x0, y0, x1 - x0, y1 - y0};
}

void stretchRect(const StretchPlan& plan, const FrameRect& part, const uint32_t* src, int srcPitch, uint32_t* dst,
                 int dstPitch) {
    const FrameRect to = stretchedRect(plan, part);
    const bool sameWidth = plan.srcW == plan.dstW;
    // Each source row is stretched once into a row of its own, then sent to
    // every drawn row it feeds; nothing is read back from the window.
    uint32_t* row = rowBuffer(static_cast<size_t>(plan.dstW)).data();
    const uint32_t* lastSource = nullptr;
    for (int y = to.y; y < to.y + to.h; ++y) {
        const uint32_t* in = src + static_cast<size_t>(plan.rows[y]) * srcPitch;
        uint32_t* out = dst + static_cast<size_t>(y) * dstPitch + to.x;
        if (sameWidth) {
            sendSpan(out, in + to.x, to.w);
            continue;
        }
        if (in != lastSource) stretchSpan(plan, in, row, to.x, to.x + to.w);
        sendSpan(out, row + to.x, to.w);
        lastSource = in;
    }
    spansSent();
}

}  // namespace plat::detail
