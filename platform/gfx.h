// Images, the drawing state and the renderer as the platform's modules share
// them (game code sees only platform.h).
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat {

// A frame's pixels for the software renderer: w x h texels, padded by one
// texel on every side (so pitch is w + 2) unless it is a stretched copy.
struct SoftCopy {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    uint64_t serial = 0;   // new with every making of px (nextPixelSerial)
    // The texels [inkX0, inkX1) x [inkY0, inkY1) hold all that is not zero
    // (the whole cell for straight copies): drawn over or added, the zeros
    // around them leave the target as it was.
    int inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;
};

struct StretchedCopy {
    SoftCopy copy;               // w x h, no border
    int kind = -1, level = -1;   // which copy was stretched
    uint64_t lastUse = 0;
};

// A stretch a draw asked for: which copy, to what size.
struct StretchKey {
    int kind = -1, level = -1, w = 0, h = 0;
    bool operator==(const StretchKey&) const = default;
};

struct ImageFrame {
    std::vector<uint8_t> rgba;        // cellW * cellH * 4, straight alpha
    std::vector<uint8_t> solid;       // 1 where alpha >= 128 (masked images); empty = all solid
    SDL_Texture* tex = nullptr;       // valid while texGen is the renderer generation
    uint32_t texGen = 0;
    SDL_Texture* maskTex = nullptr;   // alpha thresholded at 128, for blend mode 1
    uint32_t maskGen = 0;
    // Software renderer: the frame's pixels in the target's byte order with a
    // border of one transparent texel, by mip level and kind (SoftKind), made
    // on first use; and the last sizes filtered axis-aligned draws stretched
    // it to (at fractional positions a picture's rounded size varies by a pixel).
    std::vector<SoftCopy> soft;
    bool softBgr = false;
    StretchedCopy stretched[4];
    // The last stretches asked for: a copy is kept only of one asked for
    // again (a zoom or a growing drip asks for a new size every frame).
    StretchKey asked[4];
    int nextAsked = 0;
    // Mipmapped images: levels 1, 2 ... at half, quarter ... size, made on first use.
    std::vector<std::vector<uint8_t>> mips;
    std::vector<SDL_Texture*> mipTex;
    std::vector<uint32_t> mipGen;
};

class Image {
public:
    std::string name;
    int flags = DefaultFlags;
    int cellW = 0, cellH = 0;
    float hx = 0, hy = 0;
    bool dirty = false;               // pixels were locked: rebuild textures and masks
    std::vector<ImageFrame> frames;
    ~Image();
};

namespace detail {

struct DrawState {
    int r = 255, g = 255, b = 255;
    float alpha = 1;
    int blend = 1;
    float rotation = 0;
    float sx = 1, sy = 1;
    float ox = 0, oy = 0;
};
DrawState& drawState();

SDL_Renderer* renderer();               // null while no display is open
uint32_t rendererGeneration();          // bumped whenever textures become invalid
bool snapToPixels();                    // software renderer: draws land on whole pixels
int drawCallsThisFrame();
void countDrawCall();
void clearBackBuffer();                 // black, whole target
// Makes the black a clear owes, before a draw or a read; not at all when the
// draw replaces every pixel of the target. forDraws: what follows is the
// rasteriser's draws (or the present), which may be held; draws held so far
// stay held.
void settleClear(bool replacedWhole, bool forDraws = false);
// A backdrop kept back (soft_backdrop.cpp): made now, or dropped when
// nothing will show it (the draw replaces it, the display goes away). Made
// for anything but held draws, the frame is whole when it returns.
void settleBackdrop(bool forDraws = false);
void dropBackdrop();
uint64_t nextPixelSerial();

// Pixels in, image out (decoders, imageFromPixels, tests).
ImageRef makeImage(std::string name, const uint8_t* rgba, int w, int h, int cellW, int cellH, int first,
                   int count, int flags);
bool decodeImageFile(const std::string& path, std::vector<uint8_t>& rgba, int& w, int& h);
bool decodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& w, int& h);
bool decodeJpeg(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& w, int& h);
void refreshImage(Image&);
SDL_Texture* textureFromRGBA(const uint8_t* rgba, int w, int h, bool linear);
SDL_Texture* frameTexture(Image&, int frame, bool thresholded);

// Mipmapped images drawn small sample a smaller copy: the level for a scale
// (0 = the frame itself), its pixels and its texture.
int mipLevelFor(const Image&, float kx, float ky);
const uint8_t* levelPixels(Image&, int frame, int level, int& w, int& h);
SDL_Texture* levelTexture(Image&, int frame, int level);

// A turned or mirrored cell on the screen: image pixel q lands at
// pivot + R(rotation) * diag(kx, ky) * (q - handle). Screen pixel (px, py)
// samples the cell at the fixed-point texel position
//   u = ua + (px - ax) * uDx + (py - ay) * uDy   (v likewise),
// exact integers, so drawing (stepping along a row) and picking (one pixel)
// find the same texel for every pixel.
struct TurnMap {
    static constexpr int fracBits = 20;
    static constexpr int64_t one = int64_t{1} << fracBits;
    bool valid = false;
    int ax = 0, ay = 0;              // the pixel the map is anchored at (by the pivot)
    int64_t ua = 0, va = 0;          // texel position sampled at that pixel's centre
    int64_t uDx = 0, vDx = 0;        // one pixel to the right
    int64_t uDy = 0, vDy = 0;        // one pixel down
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // pixels whose centres lie in the turned cell's box (half-open)
    int64_t u(int px, int py) const {
        return ua + static_cast<int64_t>(px - ax) * uDx + static_cast<int64_t>(py - ay) * uDy;
    }
    int64_t v(int px, int py) const {
        return va + static_cast<int64_t>(px - ax) * vDx + static_cast<int64_t>(py - ay) * vDy;
    }
};
// The map for a cell of extent (cellW, cellH) texels; its box grows by margin
// texels on each side (bilinear draws reach half a texel further). Not valid
// (draws nothing) for a degenerate scale or a position beyond any screen.
TurnMap turnMap(double pivotX, double pivotY, float rotation, double kx, double ky, double hx, double hy,
                double cellW, double cellH, double margin);
// Narrows [lo, hi) to the pixels of row py whose texel positions lie in
// [uMin, uMax) x [vMin, vMax).
void rowRun(const TurnMap& m, int py, int64_t uMin, int64_t uMax, int64_t vMin, int64_t vMax, int& lo, int& hi);

// Where an axis-aligned draw of extent (w, h) at (x, y) lands in whole
// pixels on the software renderer; picking uses the same rectangle.
struct PixelRect {
    int x0, y0, x1, y1;
};
PixelRect snapRect(float x, float y, float w, float h);
// The source index of column (or row) k of an axis-aligned draw, nearest
// sampled in 16.16 steps: inc = (source size << 16) / drawn size.
inline uint32_t nearestIndex(uint32_t inc, uint32_t k) { return (inc / 2 + k * inc) >> 16; }

// Where the software renderer draws: the target's pixels, or false when the
// SDL renderer must draw (hardware renderers, or no target reachable).
struct SoftTarget {
    uint32_t* px = nullptr;
    int w = 0, h = 0;
    int pitch = 0;      // in pixels
    bool bgr = false;   // colour bytes in the order B, G, R (else R, G, B); alpha on top
};
bool softTarget(SoftTarget& t);
// The software renderer's image and rectangle draws: kx, ky carry the scale
// and stretch, the handle is in cell pixels; alpha the 8-bit alpha already
// clamped (the mask mode ignores it).
void softDrawCell(const SoftTarget& t, Image& im, int frame, float x, float y, float kx, float ky, int level);
void softDrawRect(const SoftTarget& t, float left, float top, float w, float h);
// A frame's software copies dropped (its pixels or byte order changed).
void forgetSoftCopies(ImageFrame& f);

}  // namespace detail
}  // namespace plat
