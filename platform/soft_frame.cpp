// The software renderer in a window, one of two ways by the window's size.
// Of the game's size, SDL's software renderer draws straight into the
// window's own surface. Of another size, the game draws into a surface of
// its own size in the window's byte order (the software renderer is made on
// that surface, as headless), and each present stretches it into the
// window's surface, letterboxed: only what changed since the last frame is
// stretched and sent to the display, the whole window (the black bars too)
// when its surface is new or was uncovered. Neither way needs OpenGL.
#include "platform/config.h"
#include "platform/display_state.h"
#include "platform/frame_damage.h"
#include "platform/frame_stretch.h"
#include "platform/gfx.h"
#include "platform/soft_backdrop.h"

namespace plat::detail {

namespace {

StretchPlan plan;
FrameDamage damage;
std::vector<FrameRect> parts;
std::vector<SDL_Rect> sent;
// What the window shows now: its surface and where the frame lies on it;
// the whole window is painted again when either changes, or when asked.
SDL_Surface* shownSurface = nullptr;
SDL_Rect shownBox{0, 0, 0, 0};
bool repaintWindow = true;

// 32-bit pixels with the colour in the low three bytes and alpha (or
// nothing) on top.
bool drawableFormat(uint32_t format) {
    return format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_ARGB8888 ||
           format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_XBGR8888;
}

bool blueFirst(uint32_t format) { return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888; }

// The frame's layout for a window: the window's own when it is one the
// platform draws, so showing the frame is a plain copy.
uint32_t frameFormatFor(uint32_t windowFormat) {
    if (!drawableFormat(windowFormat)) return SDL_PIXELFORMAT_ABGR8888;
    return blueFirst(windowFormat) ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
}

bool copiesStraight(const SDL_Surface* frame, const SDL_Surface* shown) {
    uint32_t to = shown->format->format;
    return drawableFormat(to) && frameFormatFor(to) == frame->format->format && shown->pitch % 4 == 0;
}

SDL_Rect toSdl(const FrameRect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

// The changed parts of the frame into the window's surface at the
// letterbox, and where they landed; all of it after a repaint.
void copyFrame(SDL_Surface* frame, SDL_Surface* shown, const SDL_Rect& box, bool whole) {
    sent.clear();
    if (!copiesStraight(frame, shown)) {   // another layout: SDL converts (nearest, the same steps)
        SDL_Rect to = box;
        SDL_BlitScaled(frame, nullptr, shown, &to);
        sent.push_back(box);
        return;
    }
    const auto* px = static_cast<const uint32_t*>(frame->pixels);
    const int pitch = frame->pitch / 4;
    if (whole) forgetFrame(damage);
    changedParts(damage, px, pitch, frame->w, frame->h, tilesChangedSinceLastFrame(px, frame->w, frame->h, pitch), parts);
    planStretch(plan, frame->w, frame->h, box.w, box.h);
    auto* out = static_cast<uint32_t*>(shown->pixels) + static_cast<size_t>(box.y) * (shown->pitch / 4) + box.x;
    for (const FrameRect& part : parts) {
        stretchRect(plan, part, px, pitch, out, shown->pitch / 4);
        FrameRect to = stretchedRect(plan, part);
        sent.push_back(SDL_Rect{box.x + to.x, box.y + to.y, to.w, to.h});
    }
}

SDL_Renderer* makeFrame(int w, int h, uint32_t windowFormat, SDL_Surface*& frame) {
    frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, frameFormatFor(windowFormat));
    if (frame) SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);   // shown as it is, alpha or not
    SDL_Renderer* ren = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!ren && frame) {
        SDL_FreeSurface(frame);
        frame = nullptr;
    }
    return ren;
}

// The window's size when its way was chosen.
int fittedW = 0, fittedH = 0;

// The renderer of the way that fits the window now (a frame of its own when
// the window has another size, or when SDL's renderer cannot be made on it).
SDL_Renderer* makeWay(SDL_Window* window, int w, int h, SDL_Surface*& frame) {
    frame = nullptr;
    SDL_GetWindowSize(window, &fittedW, &fittedH);
    if (fittedW == w && fittedH == h) {
        Uint32 vsync = config().vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        if (SDL_Renderer* ren = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsync)) {
            SDL_RenderSetLogicalSize(ren, w, h);
            SDL_RenderSetIntegerScale(ren, SDL_FALSE);
            return ren;
        }
    }
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    return shown ? makeFrame(w, h, shown->format->format, frame) : nullptr;
}

// Where a w x h frame lands in the window as it is now.
void placeFrame(SDL_Window* window, int w, int h) {
    int ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ow, &oh);
    display().letterbox = toSdl(letterboxFor(w, h, ow, oh));
}

void useFrame(SDL_Surface* frame) {
    auto& d = display();
    closeSoftFrame();
    d.frame = frame;
    forgetFrame(damage);
    repaintWindow = true;
}

}  // namespace

SDL_Renderer* openSoftFrame(SDL_Window* window, int w, int h) {
    // The window's surface as it is, not through an OpenGL texture: asking
    // for it with this hint unset would load OpenGL to test it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* frame = nullptr;
    SDL_Renderer* ren = makeWay(window, w, h, frame);
    useFrame(frame);
    placeFrame(window, w, h);
    return ren;
}

bool fitSoftFrame(bool gameSizeChanged) {
    auto& d = display();
    if (!d.software || !d.window || !d.ren || d.surface) return true;
    int ow = 0, oh = 0;
    SDL_GetWindowSize(d.window, &ow, &oh);
    const bool direct = ow == d.w && oh == d.h;
    // Another way (or a frame of another size) only when a size changed.
    if ((ow == fittedW && oh == fittedH && !gameSizeChanged) || (direct && !d.frame)) {
        fittedW = ow;
        fittedH = oh;
        updateSoftFrameBox();
        return true;
    }
    // The window takes one renderer at a time: SDL's goes before another is made on it.
    if (!d.frame) {
        SDL_DestroyRenderer(d.ren);
        d.ren = nullptr;
    }
    SDL_Surface* frame = nullptr;
    SDL_Renderer* ren = makeWay(d.window, d.w, d.h, frame);
    if (!ren && d.ren) return true;   // the frame it has goes on
    if (d.ren) SDL_DestroyRenderer(d.ren);
    d.ren = ren;
    ++d.generation;   // the old renderer's textures went with it
    useFrame(frame);
    updateSoftFrameBox();
    return ren != nullptr;
}

void closeSoftFrame() {
    auto& d = display();
    dropBackdrop();
    forgetDrawnParts();
    if (d.frame) SDL_FreeSurface(d.frame);
    d.frame = nullptr;
}

void updateSoftFrameBox() {
    auto& d = display();
    if (d.frame && d.window) placeFrame(d.window, d.w, d.h);
}

void softFrameWindowEvent(uint8_t event) {
    if (event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        repaintWindow = true;
        forgetDrawnParts();   // a window's own surface may be made anew
    }
}

bool showSoftFrame() {
    auto& d = display();
    if (!d.frame || !d.window) return false;
    SDL_RenderFlush(d.ren);   // what SDL's renderer still holds lands in the frame first
    SDL_Surface* shown = SDL_GetWindowSurface(d.window);
    if (!shown) return true;
    SDL_Rect box = toSdl(letterboxFor(d.w, d.h, shown->w, shown->h));
    bool whole = repaintWindow || shown != shownSurface || !SDL_RectEquals(&box, &shownBox);
    if (SDL_MUSTLOCK(shown) && SDL_LockSurface(shown) != 0) return true;
    if (whole) SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));   // the bars
    copyFrame(d.frame, shown, box, whole);
    if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
    SDL_Rect all{0, 0, shown->w, shown->h};
    if (whole) SDL_UpdateWindowSurfaceRects(d.window, &all, 1);
    else if (!sent.empty()) SDL_UpdateWindowSurfaceRects(d.window, sent.data(), static_cast<int>(sent.size()));
    d.letterbox = box;
    shownSurface = shown;
    shownBox = box;
    repaintWindow = false;
    return true;
}

SDL_Surface* drawnSurface() {
    auto& d = display();
    return d.surface ? d.surface : d.frame;
}

bool softTarget(SoftTarget& t) {
    auto& d = display();
    if (!d.software || !d.ren) return false;
    SDL_Surface* s = drawnSurface();
    if (!s && d.window) {   // drawn straight into a window of the game's size
        s = SDL_GetWindowSurface(d.window);
        if (s && (s->w != d.w || s->h != d.h)) s = nullptr;
    }
    if (!s || !drawableFormat(s->format->format)) return false;
    SDL_RenderFlush(d.ren);   // a clear the renderer still holds lands first
    t.px = static_cast<uint32_t*>(s->pixels);
    t.w = s->w;
    t.h = s->h;
    t.pitch = s->pitch / 4;
    t.bgr = blueFirst(s->format->format);
    return true;
}

}  // namespace plat::detail
