/*
 * Works out which rectangles of a frame have to be sent to the screen. changedParts yields the
 * whole frame when it has nothing to compare with, passes the caller's boxes to boxParts when
 * told, and otherwise compares pixels with the copy in FrameDamage, one row of tiles at a time.
 * Both of the latter ways join their runs through addPart. The copy has to match the frame last
 * shown, so keepRows refreshes it wherever a difference is reported.
 */
#include "platform/frame_damage.h"

#include <algorithm>
#include <cstring>

namespace plat::detail {

namespace {

constexpr int tile = FrameDamage::tile;

void keepRows(FrameDamage& damage, const uint32_t* px, int pitch, const FrameRect& r) {
    // The copy is packed, w pixels a row, while px advances by pitch; the two offsets differ.
    for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(&damage.last[static_cast<size_t>(y) * damage.w + r.x], px + static_cast<size_t>(y) * pitch + r.x,
                    static_cast<size_t>(r.w) * 4);
}

// Which tiles of the row of tiles at y differ from the last frame.
void changedTiles(const FrameDamage& damage, const uint32_t* px, int pitch, int y, int rows,
                  std::vector<uint8_t>& changed) {
    const int w = damage.w, tiles = static_cast<int>(changed.size());
    std::fill(changed.begin(), changed.end(), 0);
    for (int r = 0; r < rows; ++r) {
        const uint32_t* now = px + static_cast<size_t>(y + r) * pitch;
        const uint32_t* was = &damage.last[static_cast<size_t>(y + r) * w];
        // An unchanged pixel row is dismissed with one comparison before any tile is looked at.
        if (std::memcmp(now, was, static_cast<size_t>(w) * 4) == 0) continue;
        for (int t = 0; t < tiles; ++t) {
            if (changed[t]) continue;
            // The last tile may be narrower: at w = 100, tile 3 starts at 96 and has 4 pixels.
            int x = t * tile, n = std::min(tile, w - x);
            if (std::memcmp(now + x, was + x, static_cast<size_t>(n) * 4) != 0) changed[t] = 1;
        }
    }
}

// A run of changed tiles: one taller rectangle with the run just above it, if
// they line up, else a rectangle of its own.
void addPart(std::vector<FrameRect>& parts, const FrameRect& r) {
    for (FrameRect& above : parts) {
        if (above.x == r.x && above.w == r.w && above.y + above.h == r.y) {
            above.h += r.h;
            return;
        }
    }
    parts.push_back(r);
}

}  // namespace

void forgetFrame(FrameDamage& damage) {
    damage.last.clear();
    damage.shown = false;
    damage.w = damage.h = 0;
}

void boxParts(const TileBox* boxes, int tilesX, int tilesY, std::vector<FrameRect>& parts) {
    parts.clear();
    for (int ty = 0; ty < tilesY; ++ty) {
        const TileBox* row = boxes + static_cast<size_t>(ty) * tilesX;
        for (int tx = 0; tx < tilesX; ++tx) {
            TileBox b = row[tx];
            if (b.empty()) continue;
            FrameRect r{tx * tile + b.x0, ty * tile + b.y0, b.x1 - b.x0, b.y1 - b.y0};
            // A box continues into the next tile only if it reaches the right edge and the next
            // starts at 0 with the same rows. Boxes x 10 to 32 and x 0 to 8 give widths 22 + 8 =
            // 30.
            while (b.x1 == tile && tx + 1 < tilesX) {
                const TileBox& next = row[tx + 1];
                if (next.empty() || next.x0 != 0 || next.y0 != b.y0 || next.y1 != b.y1) break;
                r.w += next.x1;
                b = next;
                ++tx;
            }
            addPart(parts, r);
        }
    }
}

void changedParts(FrameDamage& damage, const uint32_t* px, int pitch, int w, int h, const TileBox* told,
                  std::vector<FrameRect>& parts) {
    parts.clear();
    if (w <= 0 || h <= 0) return;
    // An empty copy with no boxes means the previous frame was told, so there is nothing to
    // compare with.
    if (!damage.shown || damage.w != w || damage.h != h || (!told && damage.last.empty())) {
        damage.w = w;
        damage.h = h;
        damage.shown = true;
        damage.last.resize(static_cast<size_t>(w) * h);
        FrameRect all{0, 0, w, h};
        keepRows(damage, px, pitch, all);
        parts.push_back(all);
        return;
    }
    const int tiles = (w + tile - 1) / tile;
    if (told) {
        // The copy would only be kept for frames not told, and the first of
        // those is sent whole.
        damage.last.clear();
        boxParts(told, tiles, (h + tile - 1) / tile, parts);
        return;
    }
    // Shared by all calls to save allocations, so two threads must not be in here at once.
    static std::vector<uint8_t>& changed = *new std::vector<uint8_t>;
    changed.resize(static_cast<size_t>(tiles));
    for (int y = 0; y < h; y += tile) {
        const int rows = std::min(tile, h - y);
        changedTiles(damage, px, pitch, y, rows, changed);
        for (int t = 0; t < tiles;) {
            if (!changed[t]) {
                ++t;
                continue;
            }
            int end = t;
            while (end < tiles && changed[end]) ++end;
            FrameRect r{t * tile, y, std::min(end * tile, w) - t * tile, rows};
            // Tiles outside the run already equal the copy, so refreshing the run alone keeps it
            // whole.
            keepRows(damage, px, pitch, r);
            addPart(parts, r);
            t = end;
        }
    }
}

}  // namespace plat::detail
