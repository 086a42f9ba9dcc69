// The display: a window with an SDL renderer, or (headless) a software
// renderer on an RGBA surface; present, modes, message boxes, the icon.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/config.h"
#include "platform/display_state.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/ico.h"
#include "platform/input_state.h"
#include "platform/renderer_probe.h"
#include "platform/soft_backdrop.h"
#include "platform/services.h"
#include "platform/test_api.h"

namespace plat {

namespace detail {

DisplayState& display() {
    static DisplayState& d = *new DisplayState;  // never destroyed
    return d;
}

SDL_Renderer* renderer() { return display().ren; }
uint32_t rendererGeneration() { return display().generation; }
bool snapToPixels() { return display().software; }
int drawCallsThisFrame() { return display().drawCalls; }
void countDrawCall() { ++display().drawCalls; }
bool sdlVideoActive() { return display().videoInited; }

void prepareDrawSlow() {
    auto& d = display();
    d.clearPending = false;
    if (d.keepLastFrame && d.surface) {
        int w = 0, h = 0;
        readBackBuffer(d.lastFrame, w, h);
    }
    clearBackBuffer();
}

void clearBackBuffer() {
    auto& d = display();
    if (!d.ren) return;
    releaseHeldDraws();   // they lie under the clear
    d.clearOwed = true;
    // The software renderer's pixels are made black only when something
    // draws or reads them: a frame that begins with an opaque picture over
    // all of it is not cleared first.
    if (!d.software) settleClear(false);
}

void settleClear(bool replacedWhole, bool forDraws) {
    if (replacedWhole)
        dropBackdrop();
    else
        settleBackdrop(forDraws);
    auto& d = display();
    if (!d.clearOwed) return;
    d.clearOwed = false;
    if (replacedWhole || !d.ren) return;
    SDL_SetRenderDrawColor(d.ren, 0, 0, 0, 255);
    SDL_RenderClear(d.ren);
    noteWholeFrameWritten();
    if (d.software) SDL_RenderFlush(d.ren);   // black before the rasteriser draws on it
}

// With no display at all SDL falls back to its invisible off-screen driver:
// a game nobody can see or close is worse than a clear failure. Asked for by
// name (SDL_VIDEODRIVER), the invisible drivers are fine.
bool invisibleFallback() {
    const char* chosen = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!chosen || (asked && *asked)) return false;
    return std::strcmp(chosen, "offscreen") == 0 || std::strcmp(chosen, "dummy") == 0;
}

bool ensureVideo() {
    auto& d = display();
    if (d.videoInited) return true;
    if (config().headless) return false;
    // Only display driver 0 asks the probe; its own connection to the
    // display is made before this one.
    if (d.driver == 0) startRendererProbe();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        dropRendererProbe();
        return false;
    }
    if (invisibleFallback()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        dropRendererProbe();
        SDL_SetError("no display found (is DISPLAY or WAYLAND_DISPLAY set?)");
        return false;
    }
    d.videoInited = true;
    SDL_ShowCursor(d.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

void windowToLogical(int& x, int& y) {
    auto& d = display();
    if (!d.frame || d.letterbox.w <= 0 || d.letterbox.h <= 0) return;
    x = static_cast<int>(std::floor((x - d.letterbox.x) * static_cast<double>(d.w) / d.letterbox.w));
    y = static_cast<int>(std::floor((y - d.letterbox.y) * static_cast<double>(d.h) / d.letterbox.h));
}

bool readBackBuffer(std::vector<uint8_t>& rgba, int& w, int& h) {
    auto& d = display();
    if (!d.ren) return false;
    settleClear(false);
    SDL_RenderFlush(d.ren);
    if (SDL_Surface* s = drawnSurface()) {   // the frame at its own size
        w = s->w;
        h = s->h;
        rgba.resize(static_cast<size_t>(w) * h * 4);
        return SDL_ConvertPixels(w, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                 w * 4) == 0;
    }
    // The whole window, bars included: drop the logical size while reading.
    if (SDL_GetRendererOutputSize(d.ren, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    SDL_RenderSetLogicalSize(d.ren, 0, 0);
    SDL_RenderSetScale(d.ren, 1, 1);
    SDL_RenderSetViewport(d.ren, nullptr);
    rgba.resize(static_cast<size_t>(w) * h * 4);
    bool ok = SDL_RenderReadPixels(d.ren, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
    SDL_RenderSetLogicalSize(d.ren, d.w, d.h);
    return ok;
}

bool writePng(const std::string& path, const uint8_t* rgba, int w, int h) {
    FILE* out = std::fopen(diskPath(path).c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, rgba + static_cast<size_t>(y) * w * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

}  // namespace detail

namespace {

using detail::display;

int findRenderDriver(const char* name) {
    int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

// Mesa's software rasterisers draw far slower than SDL's own software renderer.
bool isSoftwareGl(SDL_Renderer* ren) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(ren, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!glGetString) return false;
    const unsigned char* name = glGetString(0x1F01);   // GL_RENDERER
    return name && detail::softwareGlName(reinterpret_cast<const char*>(name));
}

// Display driver 0 takes SDL's accelerated renderer unless that is OpenGL in
// software; the probe learns that without loading OpenGL here. Without its
// answer the accelerated renderer is made here and asked, as before.
bool accelerationIsSoftwareGl(int driver) {
    if (driver != 0) {
        detail::dropRendererProbe();
        return false;
    }
    return detail::rendererProbeAnswer() == detail::ProbeAnswer::SoftwareGl;
}

SDL_Renderer* createRenderer(SDL_Window* win, int w, int h, bool& software) {
    auto& d = display();
    Uint32 vsync = detail::config().vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* ren = nullptr;
    if (d.driver == 1) {
        for (const char* name : {"opengl", "opengles2"}) {
            int idx = findRenderDriver(name);
            if (idx >= 0 && (ren = SDL_CreateRenderer(win, idx, SDL_RENDERER_ACCELERATED | vsync))) break;
        }
    }
    if (!ren && !accelerationIsSoftwareGl(d.driver)) {
        ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (ren && d.driver == 0 && isSoftwareGl(ren)) {
            SDL_DestroyRenderer(ren);
            ren = nullptr;
        }
    }
    if (!ren) ren = detail::openSoftFrame(win, w, h);
    if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (!ren) return nullptr;
    SDL_RendererInfo info;
    software = SDL_GetRendererInfo(ren, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return ren;
}

void finishOpen(int w, int h, bool windowed) {
    auto& d = display();
    d.open = true;
    d.w = w;
    d.h = h;
    d.windowed = windowed;
    d.openedDriver = d.driver;
    ++d.generation;
    SDL_SetRenderDrawBlendMode(d.ren, SDL_BLENDMODE_BLEND);
    detail::clearBackBuffer();
}

void openHeadless(int w, int h) {
    auto& d = display();
    d.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (d.surface) d.ren = SDL_CreateSoftwareRenderer(d.surface);
    if (!d.ren) {
        if (d.surface) SDL_FreeSurface(d.surface);
        d.surface = nullptr;
        runtimeError(std::string("couldn't open display: ") + SDL_GetError());
    }
    d.software = true;
    finishOpen(w, h, true);
    detail::inputDisplayOpened(nullptr);
}

// Where a full-screen window goes: the whole display (or the closest mode's
// size for a real mode switch). SDL reports a full-screen window at that size
// straight away, but only a window manager resizes the real window; without
// one (a bare X server) a window made at the game's size stays that small
// while SDL scales the frame for the whole display, and the picture is cut.
bool fullscreenGeometry(int displayIndex, int w, int h, SDL_Rect& out) {
    if (SDL_GetDisplayBounds(displayIndex, &out) != 0 || out.w <= 0 || out.h <= 0) return false;
    if (detail::config().exclusiveFullscreen) {
        SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, w, h, 60, nullptr}, got;
        if (!SDL_GetClosestDisplayMode(displayIndex, &want, &got)) return false;
        out.w = got.w;
        out.h = got.h;
    }
    return true;
}

bool createWindow(int w, int h, bool windowed) {
    auto& d = display();
    const auto& c = detail::config();
    Uint32 flags = 0;
    SDL_Rect at{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h};
    if (!windowed) {
        flags = c.exclusiveFullscreen ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_Rect screen;
        if (fullscreenGeometry(0, w, h, screen)) at = screen;
    }
    SDL_Window* win = SDL_CreateWindow(d.title.c_str(), at.x, at.y, at.w, at.h, flags);
    if (!win) return false;
    if (!windowed && c.exclusiveFullscreen) {
        SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, w, h, 60, nullptr}, got;
        if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(win), &want, &got)) SDL_SetWindowDisplayMode(win, &got);
    }
    bool software = false;
    SDL_Renderer* ren = createRenderer(win, w, h, software);
    if (!ren) {
        SDL_DestroyWindow(win);
        return false;
    }
    SDL_RenderSetLogicalSize(ren, w, h);
    SDL_RenderSetIntegerScale(ren, SDL_FALSE);
    d.window = win;
    d.ren = ren;
    d.software = software;
    d.iconSet = false;
    finishOpen(w, h, windowed);
    SDL_StartTextInput();
    SDL_ShowCursor(d.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
    detail::inputDisplayOpened(win);
    return true;
}

// A new size or window flag on the open window keeps the renderer and textures.
bool changeMode(int w, int h, bool windowed) {
    auto& d = display();
    const auto& c = detail::config();
    if (SDL_SetWindowFullscreen(d.window, 0) != 0) return false;
    if (!windowed) {
        SDL_Rect screen;
        int displayIndex = std::max(SDL_GetWindowDisplayIndex(d.window), 0);
        if (fullscreenGeometry(displayIndex, w, h, screen)) {
            SDL_SetWindowPosition(d.window, screen.x, screen.y);
            SDL_SetWindowSize(d.window, screen.w, screen.h);
        }
        Uint32 flag = c.exclusiveFullscreen ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
        windowed = SDL_SetWindowFullscreen(d.window, flag) != 0;
    }
    if (windowed) {
        SDL_SetWindowSize(d.window, w, h);
        SDL_SetWindowPosition(d.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    const bool resized = w != d.w || h != d.h;
    d.w = w;
    d.h = h;
    d.windowed = windowed;
    if (!detail::fitSoftFrame(resized)) return false;
    SDL_RenderSetLogicalSize(d.ren, w, h);
    detail::clearBackBuffer();
    return true;
}

}  // namespace

void setWindowTitle(const std::string& title) {
    auto& d = display();
    d.title = title;
    if (d.window) SDL_SetWindowTitle(d.window, title.c_str());
}

void selectDisplayDriver(int n) {
    if (n == 0 || n == 1) display().driver = n;
}

void openDisplay(int w, int h, int depth, int hz, bool windowed) {
    (void)depth;   // always drawn in 32-bit colour
    (void)hz;      // the desktop's rate
    auto& d = display();
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        w = 800;
        h = 600;
        windowed = true;
    }
    if (detail::config().headless) {
        closeDisplay();
        openHeadless(w, h);
        return;
    }
    if (d.open && d.window && d.openedDriver == d.driver && changeMode(w, h, windowed)) return;
    closeDisplay();
    if (!detail::ensureVideo()) runtimeError(std::string("couldn't open display: ") + SDL_GetError());
    if (!windowed && createWindow(w, h, false)) return;
    if (createWindow(w, h, true)) return;
    if ((w != 800 || h != 600) && createWindow(800, 600, true)) return;
    runtimeError(std::string("couldn't open display: ") + SDL_GetError());
}

void closeDisplay() {
    auto& d = display();
    if (d.ren) SDL_DestroyRenderer(d.ren);   // takes every texture with it
    detail::closeSoftFrame();
    if (d.window) SDL_DestroyWindow(d.window);
    if (d.surface) SDL_FreeSurface(d.surface);
    d.ren = nullptr;
    d.window = nullptr;
    d.surface = nullptr;
    d.open = false;
    d.clearPending = false;
    d.openedDriver = -1;
    ++d.generation;
    detail::inputDisplayClosed();
}

bool displayOpen() { return display().open; }
bool displayWindowed() { return display().open && display().windowed; }

std::string rendererName() {
    SDL_RendererInfo info;
    if (!display().ren || SDL_GetRendererInfo(display().ren, &info) != 0) return "";
    return info.name;
}
int displayWidth() { return display().w; }
int displayHeight() { return display().h; }

bool displayModeExists(int w, int h) {
    const auto& c = detail::config();
    if (c.modesSet) {
        return std::find(c.modes.begin(), c.modes.end(), std::make_pair(w, h)) != c.modes.end();
    }
    if (w <= 0 || h <= 0) return false;
    if (c.headless) return w <= 1024 && h <= 768;   // like SDL's dummy display
    if (!detail::ensureVideo()) return false;
    int displayIndex = display().window ? SDL_GetWindowDisplayIndex(display().window) : 0;
    if (displayIndex < 0) displayIndex = 0;
    int n = SDL_GetNumDisplayModes(displayIndex);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(displayIndex, i, &m) == 0 && m.w == w && m.h == h) return true;
    }
    // Desktop full screen shows any size that fits, letterboxed.
    SDL_DisplayMode desk;
    if (!c.exclusiveFullscreen && SDL_GetDesktopDisplayMode(displayIndex, &desk) == 0)
        return w <= desk.w && h <= desk.h;
    return false;
}

namespace detail {
void recordMessageBox(const std::string& text);
}

void messageBox(const std::string& text, bool serious) {
    auto& d = display();
    std::cerr << d.title << (d.title.empty() ? "" : ": ") << text << std::endl;
    if (detail::config().msgboxLog) {
        detail::recordMessageBox(text);
        return;
    }
    if (!detail::ensureVideo()) return;
    Uint32 kind = serious ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(kind, d.title.c_str(), text.c_str(), d.window);
}

WindowHandle activeWindow() { return display().window; }

void setWindowIcon(const std::string& icoPath, WindowHandle handle) {
    auto& d = display();
    if (!d.window || handle != d.window) return;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    FileRef f = openRead(icoPath);
    bool ok = f && detail::decodeIco(f->data, f->size, rgba, w, h);
    if (!ok) {
        if (!d.iconSet) return;   // a new window has no icon already
        rgba.assign(4, 0);        // SDL cannot remove an icon: a transparent one
        w = h = 1;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(d.window, s);
    SDL_FreeSurface(s);
    d.iconSet = ok;
}

void addMinimizeBox(WindowHandle) {}

void showPointer(bool visible) {
    auto& d = display();
    d.pointerVisible = visible;
    if (d.videoInited) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void present() {
    auto& d = display();
    int n = d.presents + 1;
    detail::prepareDraw();   // a frame with no draws still shows black
    detail::settleClear(false, true);
    detail::finishHeldDraws();
    detail::beforePresent(n);
    if (!detail::showSoftFrame() && d.ren) SDL_RenderPresent(d.ren);
    detail::framePresented();
    d.presents = n;
    detail::afterPresent(n);   // logs and scripted input for this frame, then hooks
    d.drawCalls = 0;
    // What follows a present is undefined: it is made black before the next draw.
    d.clearPending = d.ren != nullptr;
    detail::inputPump();
    // Full screen may settle on its size only after a few frames.
    if (!detail::fitSoftFrame(false)) runtimeError(std::string("couldn't open display: ") + SDL_GetError());
    detail::audioService();
    detail::sampleFrameClock();
    detail::checkExitRequests(n);
}

namespace detail {

void shutdownDisplay() {
    closeDisplay();
    dropRendererProbe();
    if (display().videoInited) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    display().videoInited = false;
}

void resetDisplay() {
    closeDisplay();
    auto& d = display();
    d.driver = 0;
    d.presents = 0;
    d.drawCalls = 0;
    d.lastFrame.clear();
    d.keepLastFrame = false;
    d.w = d.h = 0;
}

}  // namespace detail

}  // namespace plat
