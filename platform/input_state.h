// Input as the platform's modules share it: SDL events and injected events
// both become InputEvents and enter the same latches at a pump.
#pragma once

#include <SDL.h>

#include <string>

namespace plat::detail {

struct InputEvent {
    enum Kind { Move, Button, Key, Text, Close, Focus, Minimised } kind;
    int a = 0, b = 0;        // Move x y; Button number, down; Key code; Focus/Minimised flag
    std::string text;        // Text: UTF-8
};

void queueInput(const InputEvent& e);      // applied at the next pump
void applyInput(const InputEvent& e);      // into the latches now
// Translates one SDL event into latched input; false when it carries none.
bool translateSdlEvent(const SDL_Event& ev, InputEvent& out);
void inputDisplayOpened(SDL_Window* window);
void inputDisplayClosed();
void audioDeviceLost();                    // audio_device.cpp

}  // namespace plat::detail
