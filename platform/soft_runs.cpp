// Row runs of turned draws, stepped row by row (see soft_runs.h).
#include "platform/soft_runs.h"

#include <algorithm>

namespace plat::detail {

namespace {

// floor(n / b) for b > 0.
int64_t floorDiv(int64_t n, int64_t b) {
    int64_t q = n / b;
    return q * b > n ? q - 1 : q;
}

}  // namespace

void RowRuns::Ceiling::start(int64_t n, int64_t divisor, int64_t step) {
    b = divisor;
    q = -floorDiv(-n, b);
    r = q * b - n;
    stepQ = floorDiv(step, b);
    stepR = step - stepQ * b;
}

// N + step = (q + stepQ) * B - (r - stepR).
void RowRuns::Ceiling::advance() {
    q += stepQ;
    r -= stepR;
    if (r < 0) {
        r += b;
        ++q;
    }
}

// Along the row the position is row + dx * x. With dx > 0 it is in range
// from x = ceil((min - row) / dx) up to ceil((max - row) / dx); with dx < 0
// from ceil((row - max + 1) / -dx) up to ceil((row - min + 1) / -dx).
void RowRuns::Axis::start(int64_t row, int64_t dx, int64_t dy, int64_t lo, int64_t hi) {
    min = lo;
    max = hi;
    flat = dx == 0;
    a = row;
    step = dy;
    if (flat) return;
    if (dx > 0) {
        from.start(min - row, dx, -dy);
        to.start(max - row, dx, -dy);
    } else {
        from.start(row - max + 1, -dx, dy);
        to.start(row - min + 1, -dx, dy);
    }
}

void RowRuns::Axis::advance() {
    if (flat) {
        a += step;
        return;
    }
    from.advance();
    to.advance();
}

RowRuns::RowRuns(const TurnMap& m, int y, int x0, int x1, int64_t uMin, int64_t uMax, int64_t vMin, int64_t vMax)
    : ax_(m.ax), l_(static_cast<int64_t>(x0) - m.ax), h_(static_cast<int64_t>(x1) - m.ax) {
    const int64_t dy = static_cast<int64_t>(y) - m.ay;
    u_.start(m.ua + dy * m.uDy, m.uDx, m.uDy, uMin, uMax);
    v_.start(m.va + dy * m.vDy, m.vDx, m.vDy, vMin, vMax);
}

void RowRuns::next(int& lo, int& hi) {
    int64_t l = l_, h = h_;
    for (const Axis* axis : {&u_, &v_}) {
        if (axis->flat) {
            if (axis->a < axis->min || axis->a >= axis->max) h = l;
        } else {
            l = std::max(l, axis->from.q);
            h = std::min(h, axis->to.q);
        }
    }
    u_.advance();
    v_.advance();
    if (h <= l) {
        lo = hi = static_cast<int>(l_ + ax_);
        return;
    }
    lo = static_cast<int>(l + ax_);
    hi = static_cast<int>(h + ax_);
}

}  // namespace plat::detail
