// The software renderer's frame on a window of another size: a streaming
// texture at the game's size, kept locked while the frame is drawn (its
// pixels are the software renderer's target), then stretched to the window
// once at present. Headless and same-size windows draw into the renderer's
// own surface instead.
#include <cstring>

#include "platform/display_state.h"
#include "platform/gfx.h"

namespace plat::detail {

namespace {

bool lockFrame() {
    auto& d = display();
    d.framePixels = nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(d.target, nullptr, &pixels, &pitch) != 0 || !pixels || pitch % 4 != 0) return false;
    d.framePixels = pixels;
    d.framePitch = pitch;
    return true;
}

// 32-bit pixels with the colour in the low three bytes and alpha (or
// nothing) on top.
bool drawableFormat(uint32_t format) {
    return format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_ARGB8888 ||
           format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_XBGR8888;
}

bool blueFirst(uint32_t format) { return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888; }

// Where the software renderer draws on its own: the headless surface, or a
// window's surface of the game's size.
SDL_Surface* rendererSurface() {
    auto& d = display();
    if (d.surface) return d.surface;
    if (!d.window || d.target) return nullptr;
    SDL_Surface* s = SDL_GetWindowSurface(d.window);
    return s && s->w == d.w && s->h == d.h ? s : nullptr;
}

}  // namespace

bool openSoftFrame() {
    auto& d = display();
    // The window's own layout, so the stretch at present needs no conversion.
    uint32_t format = SDL_GetWindowPixelFormat(d.window);
    if (format == SDL_PIXELFORMAT_XRGB8888) format = SDL_PIXELFORMAT_ARGB8888;
    if (format == SDL_PIXELFORMAT_XBGR8888) format = SDL_PIXELFORMAT_ABGR8888;
    if (!drawableFormat(format)) format = SDL_PIXELFORMAT_ABGR8888;
    d.target = SDL_CreateTexture(d.ren, format, SDL_TEXTUREACCESS_STREAMING, d.w, d.h);
    if (!d.target) return false;
    d.frameFormat = format;
    if (lockFrame()) return true;
    SDL_DestroyTexture(d.target);
    d.target = nullptr;
    return false;
}

void closeSoftFrame() {
    auto& d = display();
    if (d.target && d.framePixels) SDL_UnlockTexture(d.target);
    if (d.target) SDL_DestroyTexture(d.target);
    d.target = nullptr;
    d.framePixels = nullptr;
}

void forgetSoftFrame() {
    auto& d = display();
    d.target = nullptr;   // gone with its renderer
    d.framePixels = nullptr;
}

bool showSoftFrame() {
    auto& d = display();
    if (!d.ren || !d.target) return false;
    if (d.framePixels) SDL_UnlockTexture(d.target);
    d.framePixels = nullptr;
    SDL_SetRenderDrawColor(d.ren, 0, 0, 0, 255);
    SDL_RenderClear(d.ren);   // the bars around the picture
    SDL_RenderCopy(d.ren, d.target, nullptr, &d.letterbox);
    SDL_RenderPresent(d.ren);
    if (!lockFrame()) closeSoftFrame();   // SDL scales each draw from now on
    return true;
}

bool clearSoftFrame() {
    auto& d = display();
    if (!d.target || !d.framePixels) return false;
    for (int y = 0; y < d.h; ++y) {
        auto* row = static_cast<uint32_t*>(d.framePixels) + static_cast<size_t>(y) * (d.framePitch / 4);
        for (int x = 0; x < d.w; ++x) row[x] = 0xFF000000u;
    }
    return true;
}

bool readSoftFrame(std::vector<uint8_t>& rgba, int& w, int& h) {
    auto& d = display();
    if (!d.target || !d.framePixels) return false;
    w = d.w;
    h = d.h;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    return SDL_ConvertPixels(w, h, d.frameFormat, d.framePixels, d.framePitch, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                             w * 4) == 0;
}

bool softTarget(SoftTarget& t) {
    auto& d = display();
    if (!d.software || !d.ren) return false;
    void* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    uint32_t format = 0;
    if (d.target) {
        if (!d.framePixels) return false;
        pixels = d.framePixels;
        pitch = d.framePitch;
        w = d.w;
        h = d.h;
        format = d.frameFormat;
    } else {
        SDL_Surface* s = rendererSurface();
        if (!s) return false;
        SDL_RenderFlush(d.ren);   // a clear the renderer still holds lands first
        pixels = s->pixels;
        pitch = s->pitch;
        w = s->w;
        h = s->h;
        format = s->format->format;
    }
    if (!drawableFormat(format)) return false;
    t.px = static_cast<uint32_t*>(pixels);
    t.w = w;
    t.h = h;
    t.pitch = pitch / 4;
    t.bgr = blueFirst(format);
    return true;
}

}  // namespace plat::detail
