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
    SDL_Texture* target = nullptr;    // software renderer on a scaled window: the frame at its
                                      // own size (streaming), stretched to the window once at present
    SDL_Rect letterbox{0, 0, 0, 0};   // where that frame lands in the window
    void* framePixels = nullptr;      // that frame's pixels, locked while it is drawn
    int framePitch = 0;               // bytes a row
    uint32_t frameFormat = 0;         // its SDL pixel format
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

// The software renderer's frame on a window of another size (soft_frame.cpp):
// made and locked, unlocked and dropped, dropped with its renderer, shown in
// the window (and locked again), cleared to black, read back as RGBA. The
// last three are false when there is no such frame.
bool openSoftFrame();
void closeSoftFrame();
void forgetSoftFrame();
bool showSoftFrame();
bool clearSoftFrame();
bool readSoftFrame(std::vector<uint8_t>& rgba, int& w, int& h);

}  // namespace plat::detail
