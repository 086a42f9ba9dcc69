// The row blends of soft_raster.cpp eight pixels at a time, for processors
// with AVX2 (chosen at run time). The same integer steps as the SSE2 and
// scalar loops, so every path gives the same pixels. This file is compiled
// for AVX2 as a whole: it includes no shared inline code, so nothing built
// here can stand in for code the other files use.
#if defined(__x86_64__) || defined(__i386__)

#pragma GCC target("avx2")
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

}  // namespace

// op: 0 over, 1 add, 2 copy, 3 multiply (as Op). Returns the pixels done (a
// multiple of eight); the caller finishes the rest.
int blendRowsAvx2(int op, const uint8_t* mod, bool identity, uint32_t* dst, const uint32_t* src, int n) {
    Vec v(mod);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = load(src + i);
        switch (op) {
            case 0: {
                if (v.allTransparent(s)) break;
                if (identity && v.allOpaque(s)) {
                    store(dst + i, s);
                    break;
                }
                __m256i d = load(dst + i);
                store(dst + i, _mm256_packus_epi16(v.over(v.lo(d), v.lo(s), identity), v.over(v.hi(d), v.hi(s), identity)));
                break;
            }
            case 1: {
                if (v.allTransparent(s)) break;
                __m256i d = load(dst + i);
                __m256i t = _mm256_packus_epi16(v.div255(_mm256_mullo_epi16(v.lo(s), v.m)),
                                                v.div255(_mm256_mullo_epi16(v.hi(s), v.m)));
                store(dst + i, _mm256_adds_epu8(d, _mm256_and_si256(t, v.colourMask)));
                break;
            }
            case 2:
                store(dst + i, _mm256_packus_epi16(v.div255(_mm256_mullo_epi16(v.lo(s), v.m)),
                                                   v.div255(_mm256_mullo_epi16(v.hi(s), v.m))));
                break;
            default: {
                __m256i d = load(dst + i);
                auto half = [&](__m256i s16, __m256i d16) {
                    return v.div255(_mm256_mullo_epi16(v.div255(_mm256_mullo_epi16(s16, v.m)), d16));
                };
                __m256i colour = _mm256_and_si256(_mm256_packus_epi16(half(v.lo(s), v.lo(d)), half(v.hi(s), v.hi(d))),
                                                  v.colourMask);
                store(dst + i, _mm256_or_si256(colour, _mm256_and_si256(d, v.alphaMask)));
                break;
            }
        }
    }
    return i;
}

}  // namespace plat::detail::soft

#endif
