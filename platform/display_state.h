// The display as the platform's modules share it.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace plat::detail {

struct DisplayState {
    bool open = false;
    int w = 0, h = 0;                 // the logical size the game sees
    bool windowed = true;
    SDL_Window* window = nullptr;     // SDL back end
    SDL_Renderer* ren = nullptr;
    SDL_Surface* surface = nullptr;   // headless back buffer
    SDL_Surface* frame = nullptr;     // software renderer in a window of another size: the frame at
                                      // the game's size, stretched into the window at present
    SDL_Rect letterbox{0, 0, 0, 0};   // where that frame lands in the window
    bool software = false;            // the software renderer draws
    int driver = 0;                   // selected back end (0 default, 1 OpenGL)
    int openedDriver = -1;            // the back end of the open display
    uint32_t generation = 1;
    std::string title;
    bool videoInited = false;
    bool pointerVisible = true;
    bool iconSet = false;
    int drawCalls = 0;
    int presents = 0;
    std::vector<uint8_t> lastFrame;   // headless: the last presented frame (once asked for)
    bool keepLastFrame = false;       // a test reads presented frames: copy each one
    bool clearPending = false;        // presented: clear before the next draw
    bool clearOwed = false;           // cleared, but the black not yet made
};
DisplayState& display();

bool ensureVideo();
// Before drawing into the back buffer: the clear that follows a present.
void prepareDrawSlow();
inline void prepareDraw() {
    if (display().clearPending) prepareDrawSlow();
}
// Window pixels to the game's pixels, where the platform (not SDL) scales the frame.
void windowToLogical(int& x, int& y);
// The frame on screen now, read back as RGBA (w, h set); false when nothing is open.
bool readBackBuffer(std::vector<uint8_t>& rgba, int& w, int& h);
bool writePng(const std::string& path, const uint8_t* rgba, int w, int h);

// The software renderer in a window (soft_frame.cpp): its renderer, made
// for the window's size now (with the frame of the game's size when the
// window has another size; null when the window can show neither); made
// again when the window's size or the game's calls for the other way (or a
// new frame), the old renderer's textures gone; the frame dropped after its
// renderer; where the frame lands in the window now; a window event that
// asks for the bars again; the frame shown in the window at present (false
// when there is no such frame: SDL's renderer presents).
SDL_Renderer* openSoftFrame(SDL_Window* window, int w, int h);
bool fitSoftFrame(bool gameSizeChanged);   // false: no renderer could be made
void closeSoftFrame();
void updateSoftFrameBox();
void softFrameWindowEvent(uint8_t event);
bool showSoftFrame();
// What the software renderer draws into: the headless surface or the frame.
SDL_Surface* drawnSurface();

}  // namespace plat::detail
