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
void refreshImage(Image&);              // after lockPixels: masks from the new pixels
SDL_Texture* frameTexture(Image&, int frame, bool thresholded);

// Where an axis-aligned draw of extent (w, h) at (x, y) lands in whole
// pixels on the software renderer; picking uses the same rectangle.
struct PixelRect {
    int x0, y0, x1, y1;
};
PixelRect snapRect(float x, float y, float w, float h);

}  // namespace detail
}  // namespace plat
