// Where draws land on the software renderer, in whole pixels and exact
// fixed-point texel positions. Drawing and picking both map pixels here, so
// a probe finds exactly the pixels a draw covers.
#include <algorithm>
#include <cmath>

#include "platform/gfx.h"

namespace plat::detail {

namespace {

// Beyond these a draw lands on no screen (or its texel steps would not fit).
constexpr double farPosition = 1 << 24;
constexpr double largestStep = 1 << 20;   // texels a pixel: the scale is below one millionth

// The first x in [lo, hi] for which pass(x) holds (hi when none), for a
// condition that holds from some x on; guess is where it likely starts.
template <class Pass>
int64_t firstPassing(int64_t lo, int64_t hi, double guess, Pass pass) {
    int64_t x = lo;
    if (guess >= static_cast<double>(hi))
        x = hi;
    else if (guess > static_cast<double>(lo))
        x = static_cast<int64_t>(guess);
    while (x < hi && !pass(x)) ++x;
    while (x > lo && pass(x - 1)) --x;
    return x;
}

// Narrows [lo, hi) to the x with min <= a + b * x < max. Exact: the guesses
// come from floating point, the answer from integer tests (in 128 bits, so
// no product overflows).
void narrow(int64_t a, int64_t b, int64_t min, int64_t max, int64_t& lo, int64_t& hi) {
    if (hi <= lo) return;
    auto f = [&](int64_t x) { return static_cast<__int128>(a) + static_cast<__int128>(b) * x; };
    if (b == 0) {
        if (a < min || a >= max) hi = lo;
        return;
    }
    const double da = static_cast<double>(a), db = static_cast<double>(b);
    const double toMin = std::ceil((static_cast<double>(min) - da) / db);
    const double toMax = std::ceil((static_cast<double>(max) - da) / db);
    int64_t from, to;
    if (b > 0) {
        from = firstPassing(lo, hi, toMin, [&](int64_t x) { return f(x) >= min; });
        to = firstPassing(lo, hi, toMax, [&](int64_t x) { return f(x) >= max; });
    } else {
        from = firstPassing(lo, hi, toMax, [&](int64_t x) { return f(x) < max; });
        to = firstPassing(lo, hi, toMin, [&](int64_t x) { return f(x) < min; });
    }
    lo = from;
    hi = std::max(from, to);
}

int clampToInt(double v) { return static_cast<int>(std::clamp(v, -farPosition * 4, farPosition * 4)); }

}  // namespace

PixelRect snapRect(float x, float y, float w, float h) {
    // An undefined or endless place or extent (an infinite scale gives both)
    // covers no pixel; NaN would pass the clamp below and break the cast.
    const float right = x + w, bottom = y + h;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(right) || !std::isfinite(bottom))
        return PixelRect{0, 0, 0, 0};
    // Halves round up, so a draw snaps alike on either side of the screen's edge.
    auto whole = [](double v) { return static_cast<int>(std::floor(std::clamp(v, -farPosition, farPosition) + 0.5)); };
    PixelRect r;
    r.x0 = whole(x);
    r.y0 = whole(y);
    r.x1 = whole(static_cast<double>(right));
    r.y1 = whole(static_cast<double>(bottom));
    return r;
}

TurnMap turnMap(double pivotX, double pivotY, float rotation, double kx, double ky, double hx, double hy,
                double cellW, double cellH, double margin) {
    TurnMap m;
    if (!std::isfinite(pivotX) || !std::isfinite(pivotY) || !std::isfinite(rotation) || !std::isfinite(kx) ||
        !std::isfinite(ky) || !std::isfinite(hx) || !std::isfinite(hy))
        return m;
    if (std::fabs(pivotX) > farPosition || std::fabs(pivotY) > farPosition) return m;
    if (std::fabs(kx) * largestStep < 1 || std::fabs(ky) * largestStep < 1) return m;
    if (std::fabs(hx) > farPosition || std::fabs(hy) > farPosition) return m;
    double rad = static_cast<double>(rotation) * M_PI / 180.0;
    double c = std::cos(rad), s = std::sin(rad);
    const double one = static_cast<double>(TurnMap::one);
    m.ax = static_cast<int>(std::floor(pivotX));
    m.ay = static_cast<int>(std::floor(pivotY));
    double dx = m.ax + 0.5 - pivotX, dy = m.ay + 0.5 - pivotY;
    m.ua = std::llround((hx + (dx * c + dy * s) / kx) * one);
    m.va = std::llround((hy + (-dx * s + dy * c) / ky) * one);
    m.uDx = std::llround(c / kx * one);
    m.uDy = std::llround(s / kx * one);
    m.vDx = std::llround(-s / ky * one);
    m.vDy = std::llround(c / ky * one);
    // The box of the turned cell, and the pixels whose centres lie in it.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const double qx[4] = {-margin, cellW + margin, cellW + margin, -margin};
    const double qy[4] = {-margin, -margin, cellH + margin, cellH + margin};
    for (int i = 0; i < 4; ++i) {
        double ex = (qx[i] - hx) * kx, ey = (qy[i] - hy) * ky;
        double sx = pivotX + ex * c - ey * s, sy = pivotY + ex * s + ey * c;
        minX = std::min(minX, sx);
        maxX = std::max(maxX, sx);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
    }
    m.x0 = clampToInt(std::ceil(minX - 0.5));
    m.x1 = clampToInt(std::ceil(maxX - 0.5));
    m.y0 = clampToInt(std::ceil(minY - 0.5));
    m.y1 = clampToInt(std::ceil(maxY - 0.5));
    m.valid = m.x1 > m.x0 && m.y1 > m.y0;
    return m;
}

void rowRun(const TurnMap& m, int py, int64_t uMin, int64_t uMax, int64_t vMin, int64_t vMax, int& lo, int& hi) {
    if (!m.valid || hi <= lo) {
        hi = lo;
        return;
    }
    // Along the row, u = uRow + x * uDx with x counted from the anchor. The
    // row lies in the map's box, where these stay far inside 64 bits.
    const int64_t uRow = m.ua + static_cast<int64_t>(py - m.ay) * m.uDy;
    const int64_t vRow = m.va + static_cast<int64_t>(py - m.ay) * m.vDy;
    int64_t l = static_cast<int64_t>(lo) - m.ax, h = static_cast<int64_t>(hi) - m.ax;
    narrow(uRow, m.uDx, uMin, uMax, l, h);
    narrow(vRow, m.vDx, vMin, vMax, l, h);
    if (h <= l) {
        hi = lo;
        return;
    }
    lo = static_cast<int>(l + m.ax);
    hi = static_cast<int>(h + m.ax);
}

}  // namespace plat::detail
