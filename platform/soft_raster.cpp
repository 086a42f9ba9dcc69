// Row blending for the software renderer. Four pixels at a time with SSE2
// (16-bit lanes, two pixels a register); the scalar loop does the same
// integer steps, so both give identical pixels.
#include "platform/soft_raster.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::detail::soft {

#if defined(__SSE2__)
// Returns how many pixels it did from the start of the row; blendRow() moves its pointers past
// them and leaves the rest to the narrower loops. op is an Op cast to int, and mod points at
// Modulation's four bytes.
int blendRowsAvx2(int op, const uint8_t* mod, bool identity, uint32_t* dst, const uint32_t* src, int n);
#endif

namespace {

// Read on each call of avx2(), so a change through allowAvx2() takes effect from the next row.
bool avx2Allowed = true;

// l runs from 0 to 3, and byte 3 is alpha whatever the colour order.
uint32_t lane(uint32_t p, int l) { return (p >> (8 * l)) & 255; }

// The sums need no clamp as long as source and modulation are premultiplied: no colour byte then
// exceeds t[3], so each sum stays within 255 and can't carry into the next byte. For example, a
// source byte 128 with alpha 128 over 100 gives 128 + div255(100 * 127) = 128 + 50 = 178.
uint32_t overPixel(uint32_t d, uint32_t p, const Modulation& mod, bool identity) {
    uint32_t t[4];
    for (int l = 0; l < 4; ++l) t[l] = identity ? lane(p, l) : div255(lane(p, l) * mod.m[l]);
    uint32_t inv = 255 - t[3], out = 0;
    for (int l = 0; l < 4; ++l) out |= (t[l] + div255(lane(d, l) * inv)) << (8 * l);
    return out;
}

// Each colour byte stops at 255 (200 + 100 gives 255); unclamped, it would spill into its
// neighbour.
uint32_t addPixel(uint32_t d, uint32_t p, const Modulation& mod) {
    uint32_t out = d & 0xFF000000u;
    for (int l = 0; l < 3; ++l) {
        uint32_t v = lane(d, l) + div255(lane(p, l) * mod.m[l]);
        out |= (v > 255 ? 255 : v) << (8 * l);
    }
    return out;
}

uint32_t copyPixel(uint32_t s, const Modulation& mod) {
    uint32_t out = 0;
    for (int l = 0; l < 4; ++l) out |= div255(lane(s, l) * mod.m[l]) << (8 * l);
    return out;
}

// Rounds twice, source by tint first and then by target, and multiplyRows() must keep that order
// to give the same pixels. For example, source 200, tint 128 and target 100 give 100 after the
// first step and 39 after the second.
uint32_t multiplyPixel(uint32_t d, uint32_t s, const Modulation& mod) {
    uint32_t out = d & 0xFF000000u;
    for (int l = 0; l < 3; ++l) out |= div255(div255(lane(s, l) * mod.m[l]) * lane(d, l)) << (8 * l);
    return out;
}

#if defined(__SSE2__)

// Constants and the modulation spread over registers, built once a row and shared by the four SSE2
// loops.
struct Vec {
    __m128i zero = _mm_setzero_si128();
    __m128i c128 = _mm_set1_epi16(128);
    __m128i c255 = _mm_set1_epi16(255);
    __m128i c257 = _mm_set1_epi16(257);
    __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    __m128i colourMask = _mm_set1_epi32(0x00FFFFFF);
    __m128i m;   // the modulation for two pixels, 16 bits a byte
    explicit Vec(const Modulation& mod)
        : m(_mm_setr_epi16(mod.m[0], mod.m[1], mod.m[2], mod.m[3], mod.m[0], mod.m[1], mod.m[2], mod.m[3])) {}

    // ((x + 128) * 257) >> 16 is the scalar div255 exactly.
    __m128i div255(__m128i x) const { return _mm_mulhi_epu16(_mm_add_epi16(x, c128), c257); }
    // Copies each pixel's alpha (lane 3 of its four) over all its lanes, so one multiply weighs
    // the whole pixel.
    static __m128i alphas(__m128i x) {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    }
    // Two pixels of premultiplied source over two of the target, in 16-bit lanes.
    __m128i over(__m128i d, __m128i s, bool identity) const {
        // A product of two bytes is at most 65025, so the low 16 bits that mullo keeps are all of
        // it.
        __m128i t = identity ? s : div255(_mm_mullo_epi16(s, m));
        return _mm_add_epi16(t, div255(_mm_mullo_epi16(d, _mm_sub_epi16(c255, alphas(t)))));
    }
    bool allTransparent(__m128i s) const {
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero)) == 0xFFFF;
    }
    bool allOpaque(__m128i s) const {
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), alphaMask)) == 0xFFFF;
    }
};

// Like the other SSE2 loops, returns the pixels done, a multiple of four; the last 0 to 3 are left
// to the scalar loop.
int overRows(const Vec& v, uint32_t* dst, const uint32_t* src, int n, bool identity) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Only a group with four zero alphas is skipped. In a mixed group a premultiplied
        // transparent pixel is all zero, and div255(d * 255) is d, so its target comes out
        // unchanged, as in the scalar loop.
        if (v.allTransparent(s)) continue;
        // Opaque pixels can be stored as they are only without a modulation, which could change
        // their colour or alpha.
        if (identity && v.allOpaque(s)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i lo = v.over(_mm_unpacklo_epi8(d, v.zero), _mm_unpacklo_epi8(s, v.zero), identity);
        __m128i hi = v.over(_mm_unpackhi_epi8(d, v.zero), _mm_unpackhi_epi8(s, v.zero), identity);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}

int addRows(const Vec& v, uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (v.allTransparent(s)) continue;
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i lo = v.div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, v.zero), v.m));
        __m128i hi = v.div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, v.zero), v.m));
        // With the alpha byte cleared, the saturating add below leaves the target's alpha alone
        // and clamps the colours as addPixel() does.
        __m128i t = _mm_and_si128(_mm_packus_epi16(lo, hi), v.colourMask);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(d, t));
    }
    return i;
}

// No skip for transparent pixels here: they replace the target too.
int copyRows(const Vec& v, uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i lo = v.div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, v.zero), v.m));
        __m128i hi = v.div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, v.zero), v.m));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}

// The source is straight, so its alpha says nothing about its colour and no group can be skipped
// by it.
int multiplyRows(const Vec& v, uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        auto half = [&](__m128i s16, __m128i d16) {
            return v.div255(_mm_mullo_epi16(v.div255(_mm_mullo_epi16(s16, v.m)), d16));
        };
        __m128i lo = half(_mm_unpacklo_epi8(s, v.zero), _mm_unpacklo_epi8(d, v.zero));
        __m128i hi = half(_mm_unpackhi_epi8(s, v.zero), _mm_unpackhi_epi8(d, v.zero));
        __m128i colour = _mm_and_si128(_mm_packus_epi16(lo, hi), v.colourMask);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(colour, _mm_and_si128(d, v.alphaMask)));
    }
    return i;
}

#endif

}  // namespace

bool avx2() {
#if defined(__SSE2__)
    // The processor is asked once, on the first call.
    static const bool has = __builtin_cpu_supports("avx2");
    return has && avx2Allowed;
#else
    return false;
#endif
}

void allowAvx2(bool allowed) { avx2Allowed = allowed; }

void blendRow(Op op, const Modulation& mod, uint32_t* dst, const uint32_t* src, int n) {
    // Also keeps a negative n from becoming a huge size_t in the memmove below.
    if (n <= 0) return;
    bool identity = mod.identity();
    // Multiplying by 255 and dividing by 255 gives each byte back, so this is a plain copy, and
    // memmove lets the two rows overlap.
    if (op == Op::Copy && identity) {
        std::memmove(dst, src, static_cast<size_t>(n) * 4);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    // Each stage takes what the wider one left: if the AVX2 loop does 8 of 15 pixels, SSE2 does
    // the next 4 and the scalar loop the last 3.
    if (n >= 8 && avx2()) {
        i = blendRowsAvx2(static_cast<int>(op), mod.m, identity, dst, src, n);
        dst += i;
        src += i;
        n -= i;
        i = 0;
    }
    Vec v(mod);
    switch (op) {
        case Op::Over: i = overRows(v, dst, src, n, identity); break;
        case Op::Add: i = addRows(v, dst, src, n); break;
        case Op::Copy: i = copyRows(v, dst, src, n); break;
        case Op::Multiply: i = multiplyRows(v, dst, src, n); break;
    }
#endif
    // Goes on from i, which is 0 without SSE2, so these loops can also do the whole row.
    switch (op) {
        case Op::Over:
            for (; i < n; ++i)
                if (src[i] >> 24) dst[i] = overPixel(dst[i], src[i], mod, identity);
            break;
        case Op::Add:
            for (; i < n; ++i)
                if (src[i] >> 24) dst[i] = addPixel(dst[i], src[i], mod);
            break;
        case Op::Copy:
            for (; i < n; ++i) dst[i] = copyPixel(src[i], mod);
            break;
        case Op::Multiply:
            for (; i < n; ++i) dst[i] = multiplyPixel(dst[i], src[i], mod);
            break;
    }
}

}  // namespace plat::detail::soft
