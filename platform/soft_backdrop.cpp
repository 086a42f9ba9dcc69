// The software frame's backdrop. The menus and the game begin every frame
// with an opaque picture over the whole frame, the menus with a veil over
// all of it; blending that veil again each frame costs as much as the rest
// of a menu at rest. So a frame that begins so keeps the two as a promise,
// made only when something else draws, reads or presents; a picture (and
// veil) met in two frames running is composed once and copied from then on.
// The pixels are the same either way.
//
// The draws each frame makes after its backdrop are noted in the tiles they
// touch, as one number a tile summing up what was drawn there and in which
// order. A tile whose number is the last frame's (drawn on alike, or in
// neither frame) cannot have changed. So a frame on the composite the last
// one had starts from the last frame's pixels: its draws are held, and when
// it is shown only the tiles whose number changed are the composite again,
// with the held draws drawn over them there. Anything else that writes or
// reads the frame before has the held draws drawn in full first. Anything
// not noted (a write through SDL, a window event, a second backdrop in one
// frame) makes the next frame whole again.
#include "platform/soft_backdrop.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/frame_damage.h"
#include "platform/gfx.h"
#include "platform/soft_raster.h"

namespace plat::detail {

namespace {

using soft::Modulation;
using soft::Op;

struct RowBlend {
    Op op = Op::Copy;
    Modulation mod;
    bool operator==(const RowBlend& o) const {
        return op == o.op && std::memcmp(mod.m, o.mod.m, sizeof mod.m) == 0;
    }
};

// Which picture and veil: their composite's key.
struct BackdropKey {
    uint64_t serial = 0;   // the picture's pixels, as made
    const uint32_t* origin = nullptr;
    size_t pitch = 0;
    int w = 0, h = 0;
    RowBlend picture, veil;
    bool veiled = false;
    bool operator==(const BackdropKey&) const = default;
};

struct Backdrop {
    bool pending = false;
    SoftTarget target;
    BackdropKey key;
};

Backdrop backdrop;
BackdropKey lastMade;          // the last backdrop made, for the two-frames rule
BackdropKey composedKey;       // what composite holds
std::vector<uint32_t>& composite() {
    static std::vector<uint32_t>& px = *new std::vector<uint32_t>;
    return px;
}

const uint32_t* whiteRow(int n) {
    static std::vector<uint32_t>& row = *new std::vector<uint32_t>;
    if (row.size() < static_cast<size_t>(n)) row.assign(static_cast<size_t>(n), 0xFFFFFFFFu);
    return row.data();
}

constexpr int tile = FrameDamage::tile;

// One frame's tiles drawn on after its backdrop, and which composite that was.
struct FrameRows {
    bool onComposite = false;   // began with a copy of the composite, and every write since is noted
    bool drawnOnBefore = false;   // something was written since the last present, before this
    bool holding = false;         // the target holds the last frame; the draws since are held
    SoftTarget target;
    BackdropKey key;
    int tilesX = 0, tilesY = 0;
    std::vector<uint64_t> drawn;   // one a tile, row by row: 0 while nothing drew there
    std::vector<TileBox> box;      // where in each tile: around all that drew there
};
FrameRows thisFrame, lastFrame;

void lose(FrameRows& f) {
    f.onComposite = false;
    f.drawn.clear();
    f.box.clear();
}

bool sameTarget(const SoftTarget& a, const SoftTarget& b) {
    return a.px == b.px && a.w == b.w && a.h == b.h && a.pitch == b.pitch && a.bgr == b.bgr;
}

bool onSameComposite(const FrameRows& a, const FrameRows& b) {
    return a.onComposite && b.onComposite && a.key == b.key && sameTarget(a.target, b.target);
}

uint32_t* rowOf(const SoftTarget& t, int y) { return t.px + static_cast<size_t>(y) * t.pitch; }

// Picture then veil, as the two draws would have made them, into rows of out.
void composeRows(const BackdropKey& k, uint32_t* out, size_t outPitch) {
    for (int y = 0; y < k.h; ++y) {
        uint32_t* row = out + static_cast<size_t>(y) * outPitch;
        soft::blendRow(k.picture.op, k.picture.mod, row, k.origin + static_cast<size_t>(y) * k.pitch, k.w);
        if (k.veiled) soft::blendRow(k.veil.op, k.veil.mod, row, whiteRow(k.w), k.w);
    }
}

// The composite's pixels over the rectangle (cut to the target).
void copyFromComposite(const SoftTarget& t, int x, int y, int w, int h) {
    w = std::min(w, t.w - x);
    h = std::min(h, t.h - y);
    for (int r = y; r < y + h; ++r)
        std::memcpy(rowOf(t, r) + x, &composite()[static_cast<size_t>(r) * t.w + x], static_cast<size_t>(w) * 4);
}

TileBox around(const TileBox& a, const TileBox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return TileBox{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Where each tile may differ from the last frame: around what either frame
// drew there, where the tile's number changed.
const TileBox* changedBoxes() {
    static std::vector<TileBox>& boxes = *new std::vector<TileBox>;
    boxes.resize(thisFrame.drawn.size());
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = thisFrame.drawn[i] != lastFrame.drawn[i] ? around(thisFrame.box[i], lastFrame.box[i]) : TileBox{};
    return boxes.data();
}

// The boxes (of this frame's tiles) are the composite again; then the held
// draws are drawn over them, or everywhere.
void redrawHeld(const TileBox* boxes, bool everywhere) {
    static std::vector<FrameRect>& rects = *new std::vector<FrameRect>;
    static std::vector<PixelRect>& parts = *new std::vector<PixelRect>;
    thisFrame.holding = false;
    const SoftTarget& t = thisFrame.target;
    boxParts(boxes, thisFrame.tilesX, thisFrame.tilesY, rects);
    parts.clear();
    for (const FrameRect& r : rects) {
        copyFromComposite(t, r.x, r.y, r.w, r.h);
        if (!everywhere) parts.push_back(PixelRect{r.x, r.y, r.x + r.w, r.y + r.h});
    }
    if (everywhere) parts.push_back(PixelRect{0, 0, t.w, t.h});
    drawHeldDraws(t, parts);
}

}  // namespace

bool deferBackdrop(const SoftTarget& t, const uint32_t* origin, size_t pitch, uint64_t serial, Op op,
                   const Modulation& mod) {
    if (op != Op::Copy || serial == 0) return false;
    releaseHeldDraws();
    backdrop = Backdrop{true, t, BackdropKey{serial, origin, pitch, t.w, t.h, {op, mod}, {}, false}};
    return true;
}

bool deferVeil(const SoftTarget& t, Op op, const Modulation& mod) {
    if (!backdrop.pending || backdrop.key.veiled || !sameTarget(t, backdrop.target)) return false;
    backdrop.key.veiled = true;
    backdrop.key.veil = {op, mod};
    return true;
}

void dropBackdrop() { backdrop.pending = false; }

void settleBackdrop(bool forDraws) {
    if (!forDraws) releaseHeldDraws();
    if (!backdrop.pending) return;
    backdrop.pending = false;
    SoftTarget now;
    const bool fresh = !thisFrame.drawnOnBefore;   // the target still holds the last frame
    noteWholeFrameWritten();                       // unless it turns out a copy of the composite
    if (!softTarget(now) || !sameTarget(now, backdrop.target)) return;   // that frame is gone
    const BackdropKey& k = backdrop.key;
    const SoftTarget& t = backdrop.target;
    if (!(k == composedKey)) {
        if (!(k == lastMade)) {   // seen once: made the plain way
            lastMade = k;
            composeRows(k, t.px, static_cast<size_t>(t.pitch));
            return;
        }
        composite().resize(static_cast<size_t>(k.w) * k.h);
        composeRows(k, composite().data(), static_cast<size_t>(k.w));
        composedKey = k;
    }
    // The target holds the last frame, drawn on the same composite: its
    // tiles stay as they are where this frame draws alike.
    thisFrame.onComposite = fresh;
    thisFrame.target = t;
    thisFrame.key = k;
    thisFrame.tilesX = (t.w + tile - 1) / tile;
    thisFrame.tilesY = (t.h + tile - 1) / tile;
    thisFrame.drawn.assign(static_cast<size_t>(thisFrame.tilesX) * thisFrame.tilesY, 0);
    thisFrame.box.assign(thisFrame.drawn.size(), TileBox{});
    if (!fresh || !onSameComposite(thisFrame, lastFrame)) {
        copyFromComposite(t, 0, 0, t.w, t.h);
        return;
    }
    thisFrame.holding = true;
    if (!forDraws) releaseHeldDraws();   // none held: the last frame's drawn parts are the composite again
}

void noteDrawn(const SoftTarget& t, int x0, int y0, int x1, int y1, uint64_t what) {
    thisFrame.drawnOnBefore = true;
    if (!thisFrame.onComposite) return;
    if (!sameTarget(t, thisFrame.target)) {
        releaseHeldDraws();
        lose(thisFrame);
        return;
    }
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, t.w);
    y1 = std::min(y1, t.h);
    if (x1 <= x0 || y1 <= y0) return;
    for (int ty = y0 / tile; ty <= (y1 - 1) / tile; ++ty) {
        const size_t at = static_cast<size_t>(ty) * thisFrame.tilesX;
        const int top = std::max(y0 - ty * tile, 0), bottom = std::min(y1 - ty * tile, tile);
        for (int tx = x0 / tile; tx <= (x1 - 1) / tile; ++tx) {
            thisFrame.drawn[at + tx] = mixKey(thisFrame.drawn[at + tx], what) | 1;
            const int left = std::max(x0 - tx * tile, 0), right = std::min(x1 - tx * tile, tile);
            thisFrame.box[at + tx] = around(thisFrame.box[at + tx], TileBox{static_cast<uint8_t>(left),
                                                                            static_cast<uint8_t>(top),
                                                                            static_cast<uint8_t>(right),
                                                                            static_cast<uint8_t>(bottom)});
        }
    }
}

void noteWholeFrameWritten() {
    releaseHeldDraws();
    thisFrame.drawnOnBefore = true;
    lose(thisFrame);
}

void forgetDrawnParts() {
    releaseHeldDraws();
    lose(thisFrame);
    lose(lastFrame);
}

const TileBox* tilesChangedSinceLastFrame(const uint32_t* px, int w, int h, int pitch) {
    const SoftTarget& t = thisFrame.target;
    if (!onSameComposite(thisFrame, lastFrame) || px != t.px || w != t.w || h != t.h || pitch != t.pitch)
        return nullptr;
    return changedBoxes();
}

void framePresented() {
    std::swap(lastFrame, thisFrame);
    thisFrame.drawnOnBefore = false;
    lose(thisFrame);
}

bool drawsHeldOn(const SoftTarget& t) { return thisFrame.holding && sameTarget(t, thisFrame.target); }

// What settling would have done first: where the last frame drew (on the
// same tiles) is the composite again; then every held draw, wherever it lands.
void releaseHeldDraws() {
    if (thisFrame.holding) redrawHeld(lastFrame.box.data(), true);
}

void finishHeldDraws() {
    if (thisFrame.holding) redrawHeld(changedBoxes(), false);
}

uint64_t nextPixelSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

}  // namespace plat::detail
