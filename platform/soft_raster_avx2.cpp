// The row blends of soft_raster.cpp, and the turned rows of soft_draw.cpp,
// eight pixels at a time for processors with AVX2 (chosen at run time). The
// same integer steps as the SSE2 and scalar loops, so every path gives the
// same pixels. The build compiles this file alone with -mavx2: it includes
// no shared inline code, so nothing built here can stand in for code the
// other files use.
#if defined(__x86_64__) || defined(__i386__)
#if !defined(__AVX2__)
#error "this file needs -mavx2 (the build sets it for x86 processors)"
#endif

#include <immintrin.h>

#include <cstdint>

namespace plat::detail::soft {

namespace {

struct Vec {
    __m256i zero = _mm256_setzero_si256();
    __m256i c128 = _mm256_set1_epi16(128);
    __m256i c255 = _mm256_set1_epi16(255);
    __m256i c257 = _mm256_set1_epi16(257);
    __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    __m256i colourMask = _mm256_set1_epi32(0x00FFFFFF);
    __m256i m;
    explicit Vec(const uint8_t* mod)
        : m(_mm256_setr_epi16(mod[0], mod[1], mod[2], mod[3], mod[0], mod[1], mod[2], mod[3], mod[0], mod[1],
                              mod[2], mod[3], mod[0], mod[1], mod[2], mod[3])) {}

    __m256i div255(__m256i x) const { return _mm256_mulhi_epu16(_mm256_add_epi16(x, c128), c257); }
    static __m256i alphas(__m256i x) {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    }
    __m256i over(__m256i d, __m256i s, bool identity) const {
        __m256i t = identity ? s : div255(_mm256_mullo_epi16(s, m));
        return _mm256_add_epi16(t, div255(_mm256_mullo_epi16(d, _mm256_sub_epi16(c255, alphas(t)))));
    }
    bool allTransparent(__m256i s) const {
        return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alphaMask), zero))) ==
               0xFFFFFFFFu;
    }
    bool allOpaque(__m256i s) const {
        return static_cast<uint32_t>(
                   _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alphaMask), alphaMask))) == 0xFFFFFFFFu;
    }
    __m256i lo(__m256i x) const { return _mm256_unpacklo_epi8(x, zero); }
    __m256i hi(__m256i x) const { return _mm256_unpackhi_epi8(x, zero); }
};

__m256i load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
void store(uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }


// Eight source pixels s blended into the target's d by op (0 over, 1 add,
// 2 copy, 3 multiply, as Op).
[[gnu::always_inline]] inline __m256i blend8(const Vec& v, int op, bool identity, __m256i s, __m256i d) {
    switch (op) {
        case 0:
            return _mm256_packus_epi16(v.over(v.lo(d), v.lo(s), identity), v.over(v.hi(d), v.hi(s), identity));
        case 1: {
            __m256i t = _mm256_packus_epi16(v.div255(_mm256_mullo_epi16(v.lo(s), v.m)),
                                            v.div255(_mm256_mullo_epi16(v.hi(s), v.m)));
            return _mm256_adds_epu8(d, _mm256_and_si256(t, v.colourMask));
        }
        case 2:
            return _mm256_packus_epi16(v.div255(_mm256_mullo_epi16(v.lo(s), v.m)),
                                       v.div255(_mm256_mullo_epi16(v.hi(s), v.m)));
        default: {
            auto half = [&](__m256i s16, __m256i d16) {
                return v.div255(_mm256_mullo_epi16(v.div255(_mm256_mullo_epi16(s16, v.m)), d16));
            };
            __m256i colour =
                _mm256_and_si256(_mm256_packus_epi16(half(v.lo(s), v.lo(d)), half(v.hi(s), v.hi(d))), v.colourMask);
            return _mm256_or_si256(colour, _mm256_and_si256(d, v.alphaMask));
        }
    }
}

// Over and add leave the target as it is under transparent source pixels;
// over of opaque ones at full strength is the source itself.
bool leavesTarget(const Vec& v, int op, __m256i s) { return op <= 1 && v.allTransparent(s); }
bool replacesTarget(const Vec& v, int op, bool identity, __m256i s) {
    return (op == 0 && identity && v.allOpaque(s)) || (op == 2 && identity);
}

}  // namespace

// Returns the pixels done (a multiple of eight); the caller finishes the rest.
int blendRowsAvx2(int op, const uint8_t* mod, bool identity, uint32_t* dst, const uint32_t* src, int n) {
    Vec v(mod);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = load(src + i);
        if (leavesTarget(v, op, s)) continue;
        if (replacesTarget(v, op, identity, s)) {
            store(dst + i, s);
            continue;
        }
        store(dst + i, blend8(v, op, identity, s, op == 2 ? s : load(dst + i)));
    }
    return i;
}

namespace {

// Eight turned positions in 32-bit fixed point, F fraction bits.
struct Positions {
    __m256i u, v;
};

// Texel (u >> F, v >> F) as an index from texel (0, 0) of the padded copy.
template <int F>
__m256i texelIndex(const Positions& s, __m256i pitch) {
    return _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(s.v, F), pitch), _mm256_srai_epi32(s.u, F));
}

// The eight weights (s >> (F - 8)) & 255, each copied to the four 16-bit
// lanes its pixel has after a byte unpack: lo holds pixels 0, 1, 4, 5 and
// hi 2, 3, 6, 7.
template <int F>
void spreadWeights(__m256i s, __m256i& lo, __m256i& hi) {
    const __m256i toLo = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1, 0, -1, 0, -1, 0,
                                          -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1);
    const __m256i toHi = _mm256_setr_epi8(8, -1, 8, -1, 8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1, 8, -1, 8, -1,
                                          8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1);
    __m256i w = _mm256_srli_epi32(s, F - 8);
    lo = _mm256_shuffle_epi8(w, toLo);
    hi = _mm256_shuffle_epi8(w, toHi);
}

// (a * iw + b * w + 128) >> 8 in 16-bit lanes, iw = 256 - w: as bilinear()
// rounds each step.
__m256i lerp16(__m256i a, __m256i b, __m256i iw, __m256i w) {
    __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(a, iw), _mm256_mullo_epi16(b, w));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

// The left and right texels of the pairs in a (pixels 0, 1, 4, 5) and b
// (2, 3, 6, 7): eight pixels in order.
__m256i lefts(__m256i a, __m256i b) {
    return _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}
__m256i rights(__m256i a, __m256i b) {
    return _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

template <int F, int op>
void drawTurnedRow(const uint32_t* px, int pitch, bool filtered, int32_t u, int32_t v, int32_t du, int32_t dv,
                   const Vec& blend, bool identity, uint32_t* dst, int n) {
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i pitches = _mm256_set1_epi32(pitch), zero = _mm256_setzero_si256(), c256 = _mm256_set1_epi16(256);
    px += pitch + 1;   // texel (0, 0), past the border
    // Wrapping 32-bit steps: every position the row reaches fits, so each is exact.
    Positions s{_mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(steps, _mm256_set1_epi32(du))),
                _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(steps, _mm256_set1_epi32(dv)))};
    const __m256i du8 = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(du) * 8u));
    const __m256i dv8 = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(dv) * 8u));
    alignas(32) int32_t at[8];
    // Texels p[at[k]] and p[at[k] + 1] of eight pixels as two registers: the
    // first holds pixels 0, 1, 4, 5 and the second 2, 3, 6, 7, each a pair.
    auto pairs = [&](const uint32_t* p, __m256i& a, __m256i& b) {
        auto q = [&](int k, int l) {
            __m128d first = _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + at[k])));
            return _mm_castpd_si128(_mm_loadh_pd(first, reinterpret_cast<const double*>(p + at[l])));
        };
        a = _mm256_inserti128_si256(_mm256_castsi128_si256(q(0, 1)), q(4, 5), 1);
        b = _mm256_inserti128_si256(_mm256_castsi128_si256(q(2, 3)), q(6, 7), 1);
    };
    auto sample = [&](__m256i index) {
        if (!filtered) {
            return _mm256_i32gather_epi32(reinterpret_cast<const int*>(px), index, 4);
        }
        __m256i ta, tb, ba, bb;
        pairs(px, ta, tb);
        pairs(px + pitch, ba, bb);
        const __m256i tl = lefts(ta, tb), tr = rights(ta, tb), bl = lefts(ba, bb), br = rights(ba, bb);
        __m256i any = _mm256_or_si256(_mm256_or_si256(tl, tr), _mm256_or_si256(bl, br));
        if (_mm256_testz_si256(any, any)) return zero;   // all four neighbours empty: so is the sample
        __m256i wxLo, wxHi, wyLo, wyHi;
        spreadWeights<F>(s.u, wxLo, wxHi);
        spreadWeights<F>(s.v, wyLo, wyHi);
        auto lo = [&](__m256i x) { return _mm256_unpacklo_epi8(x, zero); };
        auto hi = [&](__m256i x) { return _mm256_unpackhi_epi8(x, zero); };
        auto bilinear = [&](__m256i a, __m256i b, __m256i c, __m256i d, __m256i wx, __m256i wy) {
            const __m256i iwx = _mm256_sub_epi16(c256, wx);
            return lerp16(lerp16(a, b, iwx, wx), lerp16(c, d, iwx, wx), _mm256_sub_epi16(c256, wy), wy);
        };
        return _mm256_packus_epi16(bilinear(lo(tl), lo(tr), lo(bl), lo(br), wxLo, wyLo),
                                   bilinear(hi(tl), hi(tr), hi(bl), hi(br), wxHi, wyHi));
    };
    for (int i = 0; i < n; i += 8, s.u = _mm256_add_epi32(s.u, du8), s.v = _mm256_add_epi32(s.v, dv8)) {
        __m256i index = texelIndex<F>(s, pitches);
        const bool whole = n - i >= 8;
        // Lanes past the run sample texel (0, 0) and leave the target alone.
        const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), steps);
        if (!whole) index = _mm256_and_si256(index, lanes);
        if (filtered) _mm256_store_si256(reinterpret_cast<__m256i*>(at), index);
        const __m256i src = sample(index);
        if (leavesTarget(blend, op, src)) continue;
        uint32_t* d = dst + i;
        __m256i out;
        if (replacesTarget(blend, op, identity, src))
            out = src;
        else if (op == 2)
            out = blend8(blend, op, identity, src, src);
        else
            out = blend8(blend, op, identity, src, whole ? load(d) : _mm256_maskload_epi32(reinterpret_cast<const int*>(d), lanes));
        if (whole)
            store(d, out);
        else
            _mm256_maskstore_epi32(reinterpret_cast<int*>(d), lanes, out);
    }
}

}  // namespace

// Samples a turned row eight pixels at a time, nearest or bilinear exactly as
// drawTurned's own loop does, and blends it as blendRow does (see soft_raster.h).
void drawTurnedRowAvx2(const uint32_t* px, int pitch, bool filtered, int32_t u, int32_t v, int32_t du, int32_t dv,
                       int op, const uint8_t* mod, bool identity, uint32_t* dst, int n) {
    const Vec blend(mod);
    switch (op) {
        case 0: drawTurnedRow<20, 0>(px, pitch, filtered, u, v, du, dv, blend, identity, dst, n); break;
        case 1: drawTurnedRow<20, 1>(px, pitch, filtered, u, v, du, dv, blend, identity, dst, n); break;
        case 2: drawTurnedRow<20, 2>(px, pitch, filtered, u, v, du, dv, blend, identity, dst, n); break;
        default: drawTurnedRow<20, 3>(px, pitch, filtered, u, v, du, dv, blend, identity, dst, n); break;
    }
}

}  // namespace plat::detail::soft

#endif
