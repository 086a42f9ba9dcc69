// Images, the drawing state and the renderer as the platform's modules share
// them (game code sees only platform.h).
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat {

struct ImageFrame {
    std::vector<uint8_t> rgba;        // cellW * cellH * 4, straight alpha
    std::vector<uint8_t> solid;       // 1 where alpha >= 128 (masked images); empty = all solid
    SDL_Texture* tex = nullptr;       // valid while texGen is the renderer generation
    uint32_t texGen = 0;
    SDL_Texture* maskTex = nullptr;   // alpha thresholded at 128, for blend mode 1
    uint32_t maskGen = 0;
    // Software renderer: a copy already stretched to the size drawn last, so
    // a picture drawn at one size every frame is blitted, not resampled.
    SDL_Texture* scaledTex = nullptr;
    uint32_t scaledGen = 0;
    int scaledW = 0, scaledH = 0;
    bool scaledThreshold = false;
    int askedW = 0, askedH = 0;       // the size of the previous stretched draw
    bool askedThreshold = false;
    // Software renderer: the frame turned (and scaled) as drawn last.
    SDL_Texture* turnTex = nullptr;
    uint32_t turnGen = 0;
    float turnRot = 0, turnKx = 0, turnKy = 0, turnHx = 0, turnHy = 0;
    bool turnThreshold = false;
    int turnLevel = 0;
    int turnX0 = 0, turnY0 = 0, turnW = 0, turnH = 0;   // pixels relative to the pivot
    int scaledLevel = 0;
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

// Pixels in, image out (decoders, imageFromPixels, tests).
ImageRef makeImage(std::string name, const uint8_t* rgba, int w, int h, int cellW, int cellH, int first,
                   int count, int flags);
bool decodeImageFile(const std::string& path, std::vector<uint8_t>& rgba, int& w, int& h);
bool decodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& w, int& h);
bool decodeJpeg(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& w, int& h);
void refreshImage(Image&);
SDL_Texture* textureFromRGBA(const uint8_t* rgba, int w, int h, bool linear);              // after lockPixels: masks from the new pixels
SDL_Texture* frameTexture(Image&, int frame, bool thresholded);
// The frame stretched to w x h once a draw at that size repeats; null when
// the caller should stretch as it draws.
SDL_Texture* prescaledTexture(Image&, int frame, bool thresholded, int w, int h, int level);

// Mipmapped images drawn small sample a smaller copy: the level for a scale
// (0 = the frame itself), its pixels and its texture.
int mipLevelFor(const Image&, float kx, float ky);
const uint8_t* levelPixels(Image&, int frame, int level, int& w, int& h);
SDL_Texture* levelTexture(Image&, int frame, int level);

// A turned or mirrored cell on the screen: image pixel q lands at
// pivot + R(rotation) * diag(kx, ky) * (q - handle), the pivot on a whole pixel.
// Drawing and picking sample it alike, at screen pixel centres.
struct TurnMap {
    int pivotX = 0, pivotY = 0;
    double c = 1, s = 0;       // cos and sin of the rotation (clockwise on screen)
    double kx = 1, ky = 1;
    double hx = 0, hy = 0;
    void imagePoint(double px, double py, double& qx, double& qy) const {
        double dx = px - pivotX, dy = py - pivotY;
        qx = hx + (dx * c + dy * s) / kx;
        qy = hy + (-dx * s + dy * c) / ky;
    }
};
TurnMap turnMap(float pivotX, float pivotY, float rotation, float kx, float ky, float hx, float hy);
// The pixel range (relative to the pivot, half-open) a turned cell covers.
void turnBounds(const TurnMap& m, int cellW, int cellH, int& x0, int& y0, int& x1, int& y1);
// The frame turned as the map says, ready to blit at pivot + (x0, y0).
SDL_Texture* turnedTexture(Image&, int frame, bool thresholded, const TurnMap& m, float rotation, int level,
                           int& x0, int& y0, int& w, int& h);

// Where an axis-aligned draw of extent (w, h) at (x, y) lands in whole
// pixels on the software renderer; picking uses the same rectangle.
struct PixelRect {
    int x0, y0, x1, y1;
};
PixelRect snapRect(float x, float y, float w, float h);

}  // namespace detail
}  // namespace plat
