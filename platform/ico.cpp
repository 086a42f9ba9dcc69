// Icon files: ICONDIR, entry 0, then either an embedded PNG or a DIB
// (32-bit BGRA, 24-bit, or 8/4/1-bit with a palette) with its AND mask.
#include "platform/ico.h"

#include <cstring>

#include "platform/gfx.h"

namespace plat::detail {

namespace {

// Decodes entry 0 of an icon file into top-down RGBA8 pixels. decodeIco checks the directory and
// that the entry's bytes lie inside the data, then passes a PNG image on to decodePng and any
// other to decodeDib, which bounds-checks its headers and pixel rows before reading them. Numbers
// are assembled byte by byte, so neither alignment nor the machine's byte order matters.
uint32_t le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
// The top byte is cast before its shift, since a value of 128 or more shifted by 24 would not fit
// a signed int.
uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool decodeDib(const uint8_t* d, size_t size, std::vector<uint8_t>& rgba, int& w, int& h) {
    if (size < 40) return false;
    uint32_t headerSize = le32(d);
    if (headerSize < 40 || headerSize > size) return false;
    int32_t bw = static_cast<int32_t>(le32(d + 4));
    int32_t bh2 = static_cast<int32_t>(le32(d + 8));   // the XOR and AND images together
    int bpp = static_cast<int>(le16(d + 14));
    uint32_t compression = le32(d + 16);
    uint32_t used = le32(d + 32);
    // These limits keep the sizes below small: at most 1024 x 1024 pixels, so no more than 4 MiB
    // of colour rows.
    if (bw <= 0 || bw > 1024 || bh2 <= 0 || bh2 > 2048 || compression != 0) return false;
    int bh = bh2 / 2;
    if (bh <= 0) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    size_t paletteCount = bpp <= 8 ? (used ? used : (1u << bpp)) : 0;
    if (paletteCount > 256) return false;
    size_t off = headerSize;
    const uint8_t* palette = d + off;
    off += paletteCount * 4;
    // Rows are padded to four bytes: 17 pixels at 4 bits are 68 bits, (68 + 31) / 32 = 3 words, so
    // 12 bytes.
    size_t xorStride = ((static_cast<size_t>(bw) * bpp + 31) / 32) * 4;
    size_t andStride = ((static_cast<size_t>(bw) + 31) / 32) * 4;
    // off already counts header and palette, so this one test covers the palette reads too.
    if (off + xorStride * bh > size) return false;
    const uint8_t* xorBits = d + off;
    const uint8_t* andBits = d + off + xorStride * bh;
    bool haveAnd = off + xorStride * bh + andStride * bh <= size;
    w = bw;
    h = bh;
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    bool anyAlpha = false;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = xorBits + xorStride * (h - 1 - y);   // bottom-up
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            if (bpp == 32) {
                px[0] = row[4 * x + 2];
                px[1] = row[4 * x + 1];
                px[2] = row[4 * x];
                px[3] = row[4 * x + 3];
                if (px[3]) anyAlpha = true;
            } else if (bpp == 24) {
                px[0] = row[3 * x + 2];
                px[1] = row[3 * x + 1];
                px[2] = row[3 * x];
                px[3] = 255;
            } else {
                size_t bit = static_cast<size_t>(x) * bpp;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                unsigned v = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                if (v >= paletteCount) v = 0;
                px[0] = palette[4 * v + 2];
                px[1] = palette[4 * v + 1];
                px[2] = palette[4 * v];
                px[3] = 255;
            }
        }
    }
    // The AND mask gives transparency unless 32-bit pixels carry their own alpha.
    if (haveAnd && !(bpp == 32 && anyAlpha)) {
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = andBits + andStride * (h - 1 - y);
            for (int x = 0; x < w; ++x) {
                bool transparent = (row[x / 8] >> (7 - x % 8)) & 1;
                rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = transparent ? 0 : 255;
            }
        }
    } else if (bpp == 32 && !anyAlpha) {
        // With no alpha and no mask to go by, the icon would be wholly invisible, so it is made
        // opaque.
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    }
    return true;
}

}  // namespace

bool decodeIco(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& w, int& h) {
    if (!data || size < 6 + 16) return false;
    if (le16(data) != 0 || le16(data + 2) != 1 || le16(data + 4) < 1) return false;
    const uint8_t* entry = data + 6;
    uint32_t bytes = le32(entry + 8), offset = le32(entry + 12);
    // offset is tested first, so size - offset cannot wrap, as offset + bytes could.
    if (offset >= size || bytes == 0 || bytes > size - offset) return false;
    const uint8_t* img = data + offset;
    static const uint8_t kPngSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes >= 8 && std::memcmp(img, kPngSig, 8) == 0) return decodePng(img, bytes, rgba, w, h);
    return decodeDib(img, bytes, rgba, w, h);
}

}  // namespace plat::detail
