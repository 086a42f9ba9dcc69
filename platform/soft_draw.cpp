// The software renderer's draws: images and rectangles rasterised straight
// into the target's pixels. Each destination pixel is mapped back to the cell
// (nearest, or bilinear for filtered images), the row is gathered, then
// blended in one pass (soft_raster). Axis-aligned draws land on the whole
// pixels of snapRect; turned and mirrored ones sample at pixel centres
// through a TurnMap, as picking does.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "platform/gfx.h"
#include "platform/soft_backdrop.h"
#include "platform/soft_raster.h"
#include "platform/soft_runs.h"

namespace plat::detail {

void forgetSoftCopies(ImageFrame& f) {
    settleBackdrop();   // it may be showing one of them
    f.soft.clear();
    for (auto& st : f.stretched) st = StretchedCopy{};
    for (auto& k : f.asked) k = StretchKey{};
}

namespace {

using soft::Modulation;
using soft::Op;

// Which copy of a frame a draw samples.
enum SoftKind { Straight = 0, Premultiplied = 1, MaskPremultiplied = 2, SoftKinds = 3 };

// Copies larger than this are stretched row by row as drawn, not kept.
constexpr int64_t largestStretchedCopy = 4 << 20;

std::vector<uint32_t>& rowBuffer(size_t n) {
    static std::vector<uint32_t>& row = *new std::vector<uint32_t>;
    if (row.size() < n) row.resize(n);
    return row;
}

std::vector<uint32_t>& indexBuffer(size_t n) {
    static std::vector<uint32_t>& index = *new std::vector<uint32_t>;
    if (index.size() < n) index.resize(n);
    return index;
}

uint32_t swapRedBlue(uint32_t p) { return (p & 0xFF00FF00u) | ((p >> 16) & 255) | ((p & 255) << 16); }

// RGBA bytes as a pixel in the target's order.
uint32_t targetPixel(const uint8_t* t, bool bgr) {
    uint32_t p = t[0] | (t[1] << 8) | (t[2] << 16) | (static_cast<uint32_t>(t[3]) << 24);
    return bgr ? swapRedBlue(p) : p;
}

// The bounds of the texels that are not zero; none: an empty box.
void findInk(SoftCopy& c) {
    const size_t pitch = static_cast<size_t>(c.w) + 2;
    c.inkX0 = c.w;
    c.inkY0 = c.h;
    c.inkX1 = c.inkY1 = 0;
    for (int y = 0; y < c.h; ++y) {
        const uint32_t* row = &c.px[static_cast<size_t>(y + 1) * pitch + 1];
        int x0 = 0, x1 = c.w;
        while (x0 < x1 && row[x0] == 0) ++x0;
        while (x1 > x0 && row[x1 - 1] == 0) --x1;
        if (x0 == x1) continue;
        c.inkX0 = std::min(c.inkX0, x0);
        c.inkX1 = std::max(c.inkX1, x1);
        c.inkY0 = std::min(c.inkY0, y);
        c.inkY1 = y + 1;
    }
    if (c.inkX1 == 0) c.inkX0 = c.inkY0 = 0;
}

void fillCopy(SoftCopy& c, const uint8_t* rgba, int w, int h, SoftKind kind, bool bgr) {
    const int pitch = w + 2;
    c.w = w;
    c.h = h;
    c.serial = nextPixelSerial();
    c.px.assign(static_cast<size_t>(pitch) * (h + 2), 0);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = &c.px[static_cast<size_t>(y + 1) * pitch + 1];
        const uint8_t* in = rgba + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            uint32_t p = targetPixel(in + x * 4, bgr);
            if (kind == MaskPremultiplied) p = (p >> 24) >= 128 ? (p | 0xFF000000u) : 0;
            row[x] = kind == Straight ? p : soft::premultiply(p);
        }
    }
    findInk(c);
    if (kind != Straight) return;
    // The border of a straight copy keeps its neighbour's colour, so bilinear
    // edges fade out without darkening.
    auto at = [&](int x, int y) -> uint32_t& { return c.px[static_cast<size_t>(y) * pitch + x]; };
    for (int y = 1; y <= h; ++y) {
        at(0, y) = at(1, y) & 0x00FFFFFFu;
        at(w + 1, y) = at(w, y) & 0x00FFFFFFu;
    }
    for (int x = 0; x < pitch; ++x) {
        at(x, 0) = at(x, 1) & 0x00FFFFFFu;
        at(x, h + 1) = at(x, h) & 0x00FFFFFFu;
    }
}

const SoftCopy& softCopy(Image& im, int frame, int level, SoftKind kind, bool bgr) {
    refreshImage(im);
    ImageFrame& f = im.frames[frame];
    if (f.softBgr != bgr) {
        forgetSoftCopies(f);
        f.softBgr = bgr;
    }
    size_t slot = static_cast<size_t>(level) * SoftKinds + kind;
    if (f.soft.size() <= slot) f.soft.resize(slot + 1);
    SoftCopy& c = f.soft[slot];
    if (c.px.empty()) {
        int w = 0, h = 0;
        const uint8_t* rgba = levelPixels(im, frame, level, w, h);
        fillCopy(c, rgba, w, h, kind, bgr);
    }
    return c;
}

// Bilinear columns (or rows) of an axis-aligned stretch, clamped to the
// edge texels: drawn pixel k blends texels i and i + 1, i + 1 by weight w
// (0 at a clamped edge, so the border beyond it never shows).
struct Tap {
    uint32_t i, w;
};

Tap edgeTap(int k, int from, int to) {
    int64_t s = ((2 * static_cast<int64_t>(k) + 1) * from << 16) / (2 * static_cast<int64_t>(to)) - 32768;
    s = std::clamp<int64_t>(s, 0, static_cast<int64_t>(from - 1) << 16);
    return Tap{static_cast<uint32_t>(s >> 16), static_cast<uint32_t>((s >> 8) & 255)};
}

std::vector<Tap>& tapBuffer(size_t n) {
    static std::vector<Tap>& taps = *new std::vector<Tap>;
    if (taps.size() < n) taps.resize(n);
    return taps;
}

// The taps of columns [c0, c1) of the cell stretched to dw, in padded texels.
Tap* columnTaps(const SoftCopy& c, int dw, int c0, int c1) {
    Tap* taps = tapBuffer(static_cast<size_t>(c1 - c0)).data();
    for (int k = c0; k < c1; ++k) {
        Tap t = edgeTap(k, c.w, dw);
        taps[k - c0] = Tap{t.i + 1, t.w};
    }
    return taps;
}

// Row r of the cell stretched to dh rows, through the column taps.
void stretchRow(const SoftCopy& c, int dh, int r, const Tap* columns, int n, uint32_t* out) {
    const size_t pitch = static_cast<size_t>(c.w) + 2;
    Tap ty = edgeTap(r, c.h, dh);
    const uint32_t* top = &c.px[(ty.i + 1) * pitch];
    int k = 0;
    for (; k + 2 <= n; k += 2)
        soft::bilinearPair(top + columns[k].i, top + columns[k + 1].i, pitch, columns[k].w, ty.w, columns[k + 1].w,
                           ty.w, out + k);
    if (k < n) out[k] = soft::bilinear(top + columns[k].i, pitch, columns[k].w, ty.w);
}

// Columns [c0, c1) of the cell stretched to dw x dh, nearest, in the steps
// picking uses (padded texel indices).
uint32_t* nearestColumns(const SoftCopy& c, int dw, int c0, int c1) {
    const uint32_t inc = (static_cast<uint32_t>(c.w) << 16) / static_cast<uint32_t>(dw);
    uint32_t* columns = indexBuffer(static_cast<size_t>(c1 - c0)).data();
    for (int k = c0; k < c1; ++k) columns[k - c0] = nearestIndex(inc, static_cast<uint32_t>(k)) + 1;
    return columns;
}

const uint32_t* nearestRow(const SoftCopy& c, int dh, int r) {
    const uint32_t inc = (static_cast<uint32_t>(c.h) << 16) / static_cast<uint32_t>(dh);
    return &c.px[static_cast<size_t>(nearestIndex(inc, static_cast<uint32_t>(r)) + 1) * (c.w + 2)];
}

// The drawn columns (or rows) [k0, k1) of `from` texels stretched to `to`
// that sample any of the texels [i0, i1), as the draw samples them: the
// lowest and highest texel a drawn pixel takes both grow along the row.
std::pair<int, int> inkedSpan(int from, int to, int i0, int i1, bool filtered) {
    if (i0 <= 0 && i1 >= from) return {0, to};
    if (i1 <= i0) return {0, 0};
    const uint32_t inc = (static_cast<uint32_t>(from) << 16) / static_cast<uint32_t>(to);
    auto texel = [&](int k, bool highest) {
        if (!filtered) return static_cast<int>(nearestIndex(inc, static_cast<uint32_t>(k)));
        Tap t = edgeTap(k, from, to);
        return static_cast<int>(t.i) + (highest && t.w > 0 ? 1 : 0);
    };
    auto firstFrom = [&](int i, bool highest) {
        int lo = 0, hi = to;
        while (lo < hi) {
            int mid = lo + (hi - lo) / 2;
            if (texel(mid, highest) >= i) hi = mid;
            else lo = mid + 1;
        }
        return lo;
    };
    const int k0 = firstFrom(i0, true);
    return {k0, std::max(k0, firstFrom(i1, false))};
}

// The part of a dw x dh draw of the cell, from its corner, that samples its
// ink; everything else samples zeros.
PixelRect inkedPart(const SoftCopy& c, bool filtered, int dw, int dh) {
    auto [x0, x1] = inkedSpan(c.w, dw, c.inkX0, c.inkX1, filtered);
    auto [y0, y1] = inkedSpan(c.h, dh, c.inkY0, c.inkY1, filtered);
    return PixelRect{x0, y0, x1, y1};
}

// Whether the frame was asked for this stretch among its last few; it is
// remembered as asked for now.
bool askedBefore(ImageFrame& f, const StretchKey& key) {
    for (const auto& k : f.asked)
        if (k == key) return true;
    f.asked[f.nextAsked] = key;
    f.nextAsked = (f.nextAsked + 1) % static_cast<int>(std::size(f.asked));
    return false;
}

// The cell stretched to dw x dh as a draw of that size samples it (bilinear
// for filtered images, else nearest), kept for the next draws of that size
// once that size was asked for twice; null the first time (and always, with
// onlyKept, when none is kept yet: such a look asks for nothing).
const SoftCopy* stretchedCopy(Image& im, int frame, int level, SoftKind kind, bool bgr, int dw, int dh,
                              bool onlyKept = false) {
    if (static_cast<int64_t>(dw) * dh > largestStretchedCopy) return nullptr;
    static uint64_t uses = 0;
    const SoftCopy& c = softCopy(im, frame, level, kind, bgr);
    ImageFrame& f = im.frames[frame];
    for (auto& st : f.stretched)
        if (st.kind == kind && st.level == level && st.copy.w == dw && st.copy.h == dh) {
            st.lastUse = ++uses;
            return &st.copy;
        }
    if (onlyKept || !askedBefore(f, StretchKey{kind, level, dw, dh})) return nullptr;
    StretchedCopy* oldest = &f.stretched[0];
    for (auto& st : f.stretched)
        if (st.lastUse < oldest->lastUse) oldest = &st;
    StretchedCopy& st = *oldest;
    settleBackdrop();   // it may be showing the copy about to be remade
    st.copy.serial = nextPixelSerial();
    st.copy.w = dw;
    st.copy.h = dh;
    st.copy.px.assign(static_cast<size_t>(dw) * dh, 0);   // zeros stretch to zeros: only the ink is sampled
    const bool filtered = (im.flags & Filtered) != 0;
    const PixelRect ink = inkedPart(c, filtered, dw, dh);
    const int n = ink.x1 - ink.x0;
    if (filtered) {
        const Tap* columns = columnTaps(c, dw, ink.x0, ink.x1);
        for (int r = ink.y0; r < ink.y1; ++r)
            stretchRow(c, dh, r, columns, n, &st.copy.px[static_cast<size_t>(r) * dw + ink.x0]);
    } else {
        const uint32_t* columns = nearestColumns(c, dw, ink.x0, ink.x1);
        for (int r = ink.y0; r < ink.y1; ++r) {
            const uint32_t* src = nearestRow(c, dh, r);
            uint32_t* out = &st.copy.px[static_cast<size_t>(r) * dw + ink.x0];
            for (int k = 0; k < n; ++k) out[k] = src[columns[k]];
        }
    }
    st.kind = kind;
    st.level = level;
    st.lastUse = ++uses;
    return &st.copy;
}

uint8_t clampByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

uint8_t alphaByte(float a) {
    if (!(a > 0)) return 0;   // NaN and negatives draw nothing
    if (a >= 1) return 255;
    return static_cast<uint8_t>(std::lround(a * 255.0f));
}

// The blend of the current mode, what it samples, and its multipliers.
struct Blend {
    Op op = Op::Over;
    SoftKind kind = Premultiplied;
    Modulation mod;
};

Blend blendFor(int mode, uint8_t alpha, bool bgr) {
    const auto& s = drawState();
    uint8_t tint[3] = {clampByte(s.r), clampByte(s.g), clampByte(s.b)};
    if (bgr) std::swap(tint[0], tint[2]);
    Blend b;
    switch (mode) {
        case 1: b = {Op::Over, MaskPremultiplied, {}}; break;
        case 2: b = {Op::Copy, Straight, {}}; break;
        case 4: b = {Op::Add, Premultiplied, {}}; break;
        case 5: b = {Op::Multiply, Straight, {}}; break;
        default: b = {Op::Over, Premultiplied, {}}; break;
    }
    bool weighted = b.op == Op::Over || b.op == Op::Add;
    uint8_t a = weighted ? alpha : 255;
    for (int l = 0; l < 3; ++l) b.mod.m[l] = static_cast<uint8_t>(soft::div255(tint[l] * a));
    b.mod.m[3] = a;
    return b;
}

uint32_t* targetRow(const SoftTarget& t, int y) { return t.px + static_cast<size_t>(y) * t.pitch; }

// A draw summed up as one number: its source pixels (as made), its blend and
// where its pixels come from, the numbers that fix it.
uint64_t drawKey(uint64_t serial, bool filtered, const Blend& b, std::initializer_list<int64_t> place) {
    uint64_t h = mixKey(serial, static_cast<uint64_t>(filtered) | static_cast<uint64_t>(b.op) << 1 |
                                    static_cast<uint64_t>(b.kind) << 8);
    uint32_t mod = 0;
    std::memcpy(&mod, b.mod.m, sizeof mod);
    h = mixKey(h, mod);
    for (int64_t v : place) h = mixKey(h, static_cast<uint64_t>(v));
    return h;
}

uint64_t turnKey(uint64_t serial, bool filtered, const Blend& b, const TurnMap& m) {
    return drawKey(serial, filtered, b, {m.ax, m.ay, m.ua, m.va, m.uDx, m.vDx, m.uDy, m.vDy, m.x0, m.y0, m.x1, m.y1});
}

// A copy over every pixel of the target: what lay beneath does not matter.
bool replacesAll(const SoftTarget& t, const Blend& b, const PixelRect& r) {
    return b.op == Op::Copy && r.x0 <= 0 && r.y0 <= 0 && r.x1 >= t.w && r.y1 >= t.h;
}

// The pixels of the target an axis-aligned draw over r can change: where it
// lies on the target, and where it samples ink if it blends over or adds
// (zeros change nothing there). Empty when it changes none.
PixelRect changedBy(const SoftTarget& t, const SoftCopy& c, bool filtered, const Blend& b, const PixelRect& r) {
    PixelRect on{std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, t.w), std::min(r.y1, t.h)};
    if (b.op == Op::Over || b.op == Op::Add) {
        const PixelRect ink = inkedPart(c, filtered, r.x1 - r.x0, r.y1 - r.y0);
        on = PixelRect{std::max(on.x0, r.x0 + ink.x0), std::max(on.y0, r.y0 + ink.y0), std::min(on.x1, r.x0 + ink.x1),
                       std::min(on.y1, r.y0 + ink.y1)};
    }
    if (on.x1 <= on.x0 || on.y1 <= on.y0) return PixelRect{0, 0, 0, 0};
    return on;
}

// Where an axis-aligned draw over r samples: the cell (one texel a pixel),
// a kept stretched copy of it, or the cell stretched row by row as drawn.
struct AxisSource {
    const SoftCopy* cell = nullptr;
    const SoftCopy* kept = nullptr;
    bool filtered = false;
};

AxisSource axisSource(const SoftTarget& t, Image& im, int frame, int level, const Blend& b, const PixelRect& r) {
    const int dw = r.x1 - r.x0, dh = r.y1 - r.y0;
    AxisSource src{&softCopy(im, frame, level, b.kind, t.bgr), nullptr, (im.flags & Filtered) != 0};
    if (dw != src.cell->w || dh != src.cell->h) src.kept = stretchedCopy(im, frame, level, b.kind, t.bgr, dw, dh);
    return src;
}

// The pixels `on` (non-empty, within r and the target) of an axis-aligned
// draw over the whole pixels r.
void drawAxisAligned(const SoftTarget& t, const AxisSource& src, const Blend& b, const PixelRect& r,
                     const PixelRect& on) {
    const int x0 = on.x0, x1 = on.x1, y0 = on.y0, y1 = on.y1;
    const int dw = r.x1 - r.x0, dh = r.y1 - r.y0, n = x1 - x0;
    const SoftCopy& c = *src.cell;
    const int pitch = c.w + 2;
    if (dw == c.w && dh == c.h) {   // one texel a pixel
        for (int y = y0; y < y1; ++y) {
            const uint32_t* px = &c.px[static_cast<size_t>(y - r.y0 + 1) * pitch + 1 + (x0 - r.x0)];
            soft::blendRow(b.op, b.mod, targetRow(t, y) + x0, px, n);
        }
        return;
    }
    if (const SoftCopy* s = src.kept) {
        for (int y = y0; y < y1; ++y) {
            const uint32_t* px = &s->px[static_cast<size_t>(y - r.y0) * dw + (x0 - r.x0)];
            soft::blendRow(b.op, b.mod, targetRow(t, y) + x0, px, n);
        }
        return;
    }
    // Not kept (too large, or a size not asked for before): stretched row by
    // row, only where it shows.
    uint32_t* row = rowBuffer(static_cast<size_t>(n)).data();
    if (src.filtered) {
        const Tap* columns = columnTaps(c, dw, x0 - r.x0, x1 - r.x0);
        for (int y = y0; y < y1; ++y) {
            stretchRow(c, dh, y - r.y0, columns, n, row);
            soft::blendRow(b.op, b.mod, targetRow(t, y) + x0, row, n);
        }
        return;
    }
    const uint32_t* columns = nearestColumns(c, dw, x0 - r.x0, x1 - r.x0);
    for (int y = y0; y < y1; ++y) {
        const uint32_t* px = nearestRow(c, dh, y - r.y0);
        for (int k = 0; k < n; ++k) row[k] = px[columns[k]];
        soft::blendRow(b.op, b.mod, targetRow(t, y) + x0, row, n);
    }
}

// A copy over the whole target from pixels already made (one texel a pixel,
// or a kept stretched copy) is kept back as the frame's backdrop.
bool deferWhole(const SoftTarget& t, Image& im, int frame, int level, const Blend& b, const PixelRect& r) {
    const int dw = r.x1 - r.x0, dh = r.y1 - r.y0;
    const SoftCopy& c = softCopy(im, frame, level, b.kind, t.bgr);
    if (dw == c.w && dh == c.h) {
        const size_t pitch = static_cast<size_t>(c.w) + 2;
        const uint32_t* origin = &c.px[static_cast<size_t>(1 - r.y0) * pitch + 1 - r.x0];
        return deferBackdrop(t, origin, pitch, c.serial, b.op, b.mod);
    }
    const SoftCopy* s = stretchedCopy(im, frame, level, b.kind, t.bgr, dw, dh, true);
    if (!s) return false;
    const uint32_t* origin = &s->px[static_cast<size_t>(-r.y0) * dw - r.x0];
    return deferBackdrop(t, origin, static_cast<size_t>(dw), s->serial, b.op, b.mod);
}

// A turned or mirrored draw through the map m of the level's texels.
// Bilinear draws that blend reach half a texel past the cell, fading out;
// those that replace or multiply stay on the cell, as a turned quad would.
// Only the pixels within clip are drawn (each as the whole draw makes it).
void drawTurned(const SoftTarget& t, const SoftCopy& c, bool filtered, const Blend& b, const TurnMap& m,
                const PixelRect& clip) {
    if (!m.valid) return;
    const int y0 = std::max({m.y0, 0, clip.y0}), y1 = std::min({m.y1, t.h, clip.y1});
    const int bx0 = std::max({m.x0, 0, clip.x0}), bx1 = std::min({m.x1, t.w, clip.x1});
    if (bx1 <= bx0 || y1 <= y0) return;
    constexpr int F = TurnMap::fracBits;
    constexpr int64_t half = TurnMap::one / 2;
    const int64_t uMax = static_cast<int64_t>(c.w) << F, vMax = static_cast<int64_t>(c.h) << F;
    const int pitch = c.w + 2;
    const uint32_t* px = c.px.data();
    const bool fringe = b.kind != Straight;
    // Positions along the runs (half a texel back when filtered) lie in
    // [-one, uMax + half) x [-one, vMax + half): 32 bits hold them, for
    // cells up to 2047 texels, and the AVX2 rows sample and blend at once.
    static_assert(F == 20, "drawTurnedRowAvx2 takes 20 fraction bits");
    const int64_t reach = int64_t{1} << 31;
    [[maybe_unused]] const bool wide = soft::avx2() && uMax + half <= reach && vMax + half <= reach;
    [[maybe_unused]] const bool identity = b.mod.identity();
    uint32_t* row = rowBuffer(static_cast<size_t>(bx1 - bx0)).data();
    const int64_t reachOut = filtered && fringe ? half : 0;
    RowRuns runs(m, y0, bx0, bx1, -reachOut, uMax + reachOut, -reachOut, vMax + reachOut);
    for (int y = y0; y < y1; ++y) {
        int lo = 0, hi = 0;
        runs.next(lo, hi);
        if (hi <= lo) continue;
        int64_t u = m.u(lo, y), v = m.v(lo, y);
        const int n = hi - lo;
        if (filtered) {
            u -= half;
            v -= half;
        }
#if defined(__SSE2__)
        if (wide) {
            // Steps wrap in 32 bits: each position reached fits, so comes out exact.
            soft::drawTurnedRowAvx2(px, pitch, filtered, static_cast<int32_t>(u), static_cast<int32_t>(v),
                                    static_cast<int32_t>(m.uDx), static_cast<int32_t>(m.vDx), static_cast<int>(b.op),
                                    b.mod.m, identity, targetRow(t, y) + lo, n);
            continue;
        }
#endif
        if (!filtered) {
            for (int k = 0; k < n; ++k, u += m.uDx, v += m.vDx)
                row[k] = px[static_cast<size_t>((v >> F) + 1) * pitch + static_cast<size_t>((u >> F) + 1)];
        } else {
            // Texel (i, j) and its neighbours; the border makes i, j = -1 and the far edge transparent.
            auto texel = [&](int64_t su, int64_t sv) {
                return px + static_cast<size_t>((sv >> F) + 1) * pitch + static_cast<size_t>((su >> F) + 1);
            };
            auto weight = [](int64_t s) { return static_cast<uint32_t>((s >> (F - 8)) & 255); };
            int k = 0;
            for (; k + 2 <= n; k += 2, u += 2 * m.uDx, v += 2 * m.vDx) {
                int64_t u2 = u + m.uDx, v2 = v + m.vDx;
                soft::bilinearPair(texel(u, v), texel(u2, v2), static_cast<size_t>(pitch), weight(u), weight(v),
                                   weight(u2), weight(v2), row + k);
            }
            if (k < n) row[k] = soft::bilinear(texel(u, v), static_cast<size_t>(pitch), weight(u), weight(v));
        }
        soft::blendRow(b.op, b.mod, targetRow(t, y) + lo, row, n);
    }
}

// One white texel, padded: a rectangle is this stretched.
const SoftCopy& whiteTexel() {
    static SoftCopy& c = *new SoftCopy{std::vector<uint32_t>(9, 0xFFFFFFFFu), 1, 1, 0, 0, 0, 1, 1};
    return c;
}

// A draw worked out: what it samples, its blend and where it lands. Drawn at
// once, or held until the frame knows which of its tiles changed.
struct PlannedDraw {
    Image* im = nullptr;   // none: a rectangle, a white texel stretched
    int frame = 0, level = 0;
    Blend b;
    bool filtered = false;
    bool turned = false;
    PixelRect r{0, 0, 0, 0}, on{0, 0, 0, 0};   // axis-aligned: the whole pixels it covers, and those it changes
    TurnMap m;                                // turned
};

std::vector<PlannedDraw>& heldDraws() {
    static std::vector<PlannedDraw>& held = *new std::vector<PlannedDraw>;
    return held;
}

bool overlap(const PixelRect& a, const PixelRect& b, PixelRect& both) {
    both = PixelRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return both.x1 > both.x0 && both.y1 > both.y0;
}

// The draw within the parts of the target (apart from each other).
void drawPlanned(const SoftTarget& t, const PlannedDraw& d, const std::vector<PixelRect>& parts) {
    PixelRect part{};
    if (d.turned) {
        const SoftCopy& c = d.im ? softCopy(*d.im, d.frame, d.level, d.b.kind, t.bgr) : whiteTexel();
        const PixelRect box{d.m.x0, d.m.y0, d.m.x1, d.m.y1};
        for (const PixelRect& p : parts)
            if (overlap(box, p, part)) drawTurned(t, c, d.filtered, d.b, d.m, part);
        return;
    }
    if (!d.im) {
        uint32_t* row = nullptr;
        for (const PixelRect& p : parts) {
            if (!overlap(d.on, p, part)) continue;
            const int n = part.x1 - part.x0;
            if (!row) row = rowBuffer(static_cast<size_t>(d.on.x1 - d.on.x0)).data();
            std::fill(row, row + n, 0xFFFFFFFFu);
            for (int y = part.y0; y < part.y1; ++y) soft::blendRow(d.b.op, d.b.mod, targetRow(t, y) + part.x0, row, n);
        }
        return;
    }
    AxisSource src;
    for (const PixelRect& p : parts) {
        if (!overlap(d.on, p, part)) continue;
        if (!src.cell) src = axisSource(t, *d.im, d.frame, d.level, d.b, d.r);   // asked for once a draw
        drawAxisAligned(t, src, d.b, d.r, part);
    }
}

void drawOrHold(const SoftTarget& t, const PlannedDraw& d) {
    if (drawsHeldOn(t)) {
        heldDraws().push_back(d);
        return;
    }
    static std::vector<PixelRect>& all = *new std::vector<PixelRect>(1);
    all[0] = PixelRect{0, 0, t.w, t.h};
    drawPlanned(t, d, all);
}

}  // namespace

void softDrawCell(const SoftTarget& t, Image& im, int frame, float x, float y, float kx, float ky, int level) {
    const auto& s = drawState();
    PlannedDraw d;
    d.im = &im;
    d.frame = frame;
    d.level = level;
    d.b = blendFor(s.blend, s.blend == 1 ? 255 : alphaByte(s.alpha), t.bgr);
    d.filtered = (im.flags & Filtered) != 0;
    const Blend& b = d.b;
    if (s.rotation == 0 && kx > 0 && ky > 0) {
        float W = kx * im.cellW, H = ky * im.cellH;
        d.r = snapRect(x + s.ox - kx * im.hx, y + s.oy - ky * im.hy, W, H);
        const PixelRect& r = d.r;
        if (r.x1 <= r.x0 || r.y1 <= r.y0) return;
        const bool whole = replacesAll(t, b, r);
        settleClear(whole, true);
        if (whole && deferWhole(t, im, frame, level, b, r)) return;
        const SoftCopy& c = softCopy(im, frame, level, b.kind, t.bgr);
        d.on = changedBy(t, c, d.filtered, b, r);
        if (d.on.x1 == 0) return;
        noteDrawn(t, d.on.x0, d.on.y0, d.on.x1, d.on.y1, drawKey(c.serial, d.filtered, b, {r.x0, r.y0, r.x1, r.y1}));
        drawOrHold(t, d);
        return;
    }
    settleClear(false, true);
    const SoftCopy& c = softCopy(im, frame, level, b.kind, t.bgr);
    // A smaller level covers the same place: its texels are that much larger.
    double fx = static_cast<double>(im.cellW) / c.w, fy = static_cast<double>(im.cellH) / c.h;
    double margin = d.filtered && b.kind != Straight ? 0.5 : 0.0;
    d.turned = true;
    d.m = turnMap(static_cast<double>(x) + s.ox, static_cast<double>(y) + s.oy, s.rotation, kx * fx, ky * fy,
                  im.hx / fx, im.hy / fy, c.w, c.h, margin);
    noteDrawn(t, d.m.x0, d.m.y0, d.m.x1, d.m.y1, turnKey(c.serial, d.filtered, b, d.m));
    drawOrHold(t, d);
}

void softDrawRect(const SoftTarget& t, float left, float top, float w, float h) {
    const auto& s = drawState();
    int mode = s.blend == 1 ? 2 : s.blend;
    PlannedDraw d;
    d.b = blendFor(mode, mode == 2 ? 255 : alphaByte(s.alpha), t.bgr);
    const Blend& b = d.b;
    if (s.rotation == 0) {
        if (w < 0) {
            left += w;
            w = -w;
        }
        if (h < 0) {
            top += h;
            h = -h;
        }
        auto r = snapRect(left, top, w, h);
        const int x0 = std::max(r.x0, 0), x1 = std::min(r.x1, t.w);
        const int y0 = std::max(r.y0, 0), y1 = std::min(r.y1, t.h);
        if (x1 <= x0 || y1 <= y0) return;
        if (x0 == 0 && y0 == 0 && x1 == t.w && y1 == t.h && deferVeil(t, b.op, b.mod)) return;
        settleClear(replacesAll(t, b, r), true);
        d.r = d.on = PixelRect{x0, y0, x1, y1};
        noteDrawn(t, x0, y0, x1, y1, drawKey(0, false, b, {x0, y0, x1, y1}));
        drawOrHold(t, d);
        return;
    }
    // Turned about its top-left corner: a white texel stretched to w x h.
    settleClear(false, true);
    d.turned = true;
    d.m = turnMap(left, top, s.rotation, w, h, 0, 0, 1, 1, 0);
    noteDrawn(t, d.m.x0, d.m.y0, d.m.x1, d.m.y1, turnKey(0, false, b, d.m));
    drawOrHold(t, d);
}

void drawHeldDraws(const SoftTarget& t, const std::vector<PixelRect>& parts) {
    auto& held = heldDraws();
    for (const PlannedDraw& d : held) drawPlanned(t, d, parts);
    held.clear();
}

}  // namespace plat::detail
