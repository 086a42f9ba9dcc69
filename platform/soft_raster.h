// The software renderer's pixel loops: rows of 32-bit pixels (colour in the
// low three bytes in the target's order, alpha in the top byte) blended into
// the target row by row, in 8-bit fixed point.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::detail::soft {

// How a row of source pixels meets the target.
enum class Op {
    Over,       // premultiplied source, times the modulation, over the target (alpha and mask modes)
    Add,        // premultiplied source, times the modulation, added (the alpha byte is kept)
    Copy,       // straight source times the tint replaces the target, alpha included
    Multiply,   // straight source times the tint multiplies the target (the alpha byte is kept)
};

// Per-byte multipliers 0..255 in the target's order: three colour bytes and
// alpha. Over and Add take (tint * alpha, alpha); Copy and Multiply (tint, 255).
struct Modulation {
    uint8_t m[4] = {255, 255, 255, 255};
    bool identity() const { return m[0] == 255 && m[1] == 255 && m[2] == 255 && m[3] == 255; }
};

// round(x / 255) for x in 0..65280.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Blends n source pixels into dst.
void blendRow(Op op, const Modulation& mod, uint32_t* dst, const uint32_t* src, int n);

// Whether the AVX2 loops run (the processor has AVX2 and they are allowed).
bool avx2();
// Tests turn the AVX2 loops off to compare them with the portable ones.
void allowAvx2(bool allowed);

// A turned row of n pixels sampled eight at a time with AVX2 (only when
// avx2()), nearest or bilinear as bilinear() gives it, from the padded texels
// px of the given pitch, and blended into dst as blendRow(op, ...) does. u, v
// are the first pixel's texel position (half a texel back when filtered) and
// du, dv a pixel's step, with 20 fraction bits; every position of the n
// pixels, and every texel index, must fit in 32 bits.
void drawTurnedRowAvx2(const uint32_t* px, int pitch, bool filtered, int32_t u, int32_t v, int32_t du, int32_t dv,
                       int op, const uint8_t* mod, bool identity, uint32_t* dst, int n);

// (a * (256 - w) + b * w) / 256 per byte, rounded; w in 0..256.
inline uint32_t lerpPixel(uint32_t a, uint32_t b, uint32_t w) {
    uint32_t iw = 256 - w;
    uint32_t rb = ((a & 0x00FF00FFu) * iw + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8;
    uint32_t ag = ((a >> 8) & 0x00FF00FFu) * iw + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u;
    return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

// Texel p[0] and its neighbours p[1], p[pitch], p[pitch + 1] blended by
// weights wx, wy in 0..256: across first, then down, each step rounded.
inline uint32_t bilinear(const uint32_t* p, size_t pitch, uint32_t wx, uint32_t wy) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128);
    __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + pitch));
    __m128i lr = _mm_unpacklo_epi32(top, bottom);   // p0 p(pitch) p1 p(pitch+1)
    __m128i left = _mm_unpacklo_epi8(lr, zero), right = _mm_unpackhi_epi8(lr, zero);
    __m128i across = _mm_add_epi16(_mm_mullo_epi16(left, _mm_set1_epi16(static_cast<short>(256 - wx))),
                                   _mm_mullo_epi16(right, _mm_set1_epi16(static_cast<short>(wx))));
    across = _mm_srli_epi16(_mm_add_epi16(across, round), 8);   // top row, bottom row
    __m128i w = _mm_setr_epi16(static_cast<short>(256 - wy), static_cast<short>(256 - wy),
                               static_cast<short>(256 - wy), static_cast<short>(256 - wy), static_cast<short>(wy),
                               static_cast<short>(wy), static_cast<short>(wy), static_cast<short>(wy));
    __m128i down = _mm_mullo_epi16(across, w);
    down = _mm_add_epi16(_mm_add_epi16(down, _mm_srli_si128(down, 8)), round);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_srli_epi16(down, 8), zero)));
#else
    return lerpPixel(lerpPixel(p[0], p[1], wx), lerpPixel(p[pitch], p[pitch + 1], wx), wy);
#endif
}

// Two bilinear samples at once (as bilinear() gives them), into out[0], out[1].
inline void bilinearPair(const uint32_t* p, const uint32_t* q, size_t pitch, uint32_t wxP, uint32_t wyP,
                         uint32_t wxQ, uint32_t wyQ, uint32_t* out) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128), c256 = _mm_set1_epi16(256);
    __m128i tops = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)));
    __m128i bottoms = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + pitch)),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + pitch)));
    auto weights = [](uint32_t a, uint32_t b) {   // a in the first pixel's lanes, b in the second's
        __m128i w = _mm_cvtsi32_si128(static_cast<int>(a | (b << 16)));
        w = _mm_unpacklo_epi16(w, w);
        return _mm_unpacklo_epi32(w, w);
    };
    __m128i wx = weights(wxP, wxQ), wy = weights(wyP, wyQ);
    __m128i iwx = _mm_sub_epi16(c256, wx), iwy = _mm_sub_epi16(c256, wy);
    auto lerp = [&](__m128i a, __m128i b, __m128i ia, __m128i wb) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, ia), _mm_mullo_epi16(b, wb)), round), 8);
    };
    __m128i top = lerp(_mm_unpacklo_epi8(tops, zero), _mm_unpackhi_epi8(tops, zero), iwx, wx);
    __m128i bottom = lerp(_mm_unpacklo_epi8(bottoms, zero), _mm_unpackhi_epi8(bottoms, zero), iwx, wx);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(lerp(top, bottom, iwy, wy), zero));
#else
    out[0] = bilinear(p, pitch, wxP, wyP);
    out[1] = bilinear(q, pitch, wxQ, wyQ);
#endif
}

// Straight to premultiplied colour (alpha kept).
inline uint32_t premultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    uint32_t c0 = div255((p & 255) * a), c1 = div255(((p >> 8) & 255) * a), c2 = div255(((p >> 16) & 255) * a);
    return c0 | (c1 << 8) | (c2 << 16) | (a << 24);
}

}  // namespace plat::detail::soft
