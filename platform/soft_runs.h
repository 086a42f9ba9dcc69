// The run of pixels each row of a turned draw covers, row after row: what
// rowRun gives, stepped from one row to the next in whole integers instead
// of searched for afresh (the search costs more than a small draw's pixels).
#pragma once

#include <cstdint>

#include "platform/gfx.h"

namespace plat::detail {

class RowRuns {
public:
    // Rows from y down, pixels in [x0, x1), texel positions in
    // [uMin, uMax) x [vMin, vMax); m must be valid.
    RowRuns(const TurnMap& m, int y, int x0, int x1, int64_t uMin, int64_t uMax, int64_t vMin, int64_t vMax);
    // This row's run [lo, hi) (empty when hi <= lo); then on to the next row.
    void next(int& lo, int& hi);

private:
    // ceil(N / B) for an N that moves by a fixed step each row (B > 0):
    // q is the quotient, r = q * B - N in [0, B).
    struct Ceiling {
        int64_t q = 0, r = 0, b = 1, stepQ = 0, stepR = 0;
        void start(int64_t n, int64_t b, int64_t step);
        void advance();
    };
    // Where along the row one coordinate enters and leaves its range.
    struct Axis {
        bool flat = false;        // no change along the row: all or nothing
        int64_t a = 0, step = 0;  // when flat: the row's position and its step
        int64_t min = 0, max = 0;
        Ceiling from, to;
        void start(int64_t row, int64_t dx, int64_t dy, int64_t min, int64_t max);
        void advance();
    };
    int ax_;
    int64_t l_, h_;
    Axis u_, v_;
};

}  // namespace plat::detail
