// The frame's widening stretch eight drawn pixels at a time, for processors
// with AVX2 (chosen at run time; this file alone is built for AVX2, see
// CMakeLists.txt). It includes no shared inline code, so nothing built here
// can stand in for code the other files use.
#include <cstdint>

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace plat::detail {

// Drawn columns k, k + 1 ... of a row while each eight of them come from
// eight neighbouring source pixels (so while the row widens); returns the
// first column not drawn.
int widenSpanAvx2(const uint32_t* columns, const uint32_t* in, int srcW, uint32_t* out, int k, int end) {
#if defined(__AVX2__)
    for (; k + 8 <= end; k += 8) {
        const uint32_t base = columns[k];
        if (columns[k + 7] - base > 7 || base + 8 > static_cast<uint32_t>(srcW)) break;
        const __m256i at = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + k)),
                                            _mm256_set1_epi32(static_cast<int>(base)));
        const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + base));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_permutevar8x32_epi32(px, at));
    }
#else
    (void)columns;
    (void)in;
    (void)srcW;
    (void)out;
    (void)end;
#endif
    return k;
}

}  // namespace plat::detail
