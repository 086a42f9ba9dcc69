// Calls between the platform's own modules (never used by game code).
#pragma once

#include <cstdint>

namespace plat::detail {

// clock.cpp
int64_t nowMs();                 // the 64-bit clock behind millisecs() (real or virtual)
int64_t frameSampleMs();         // clock sampled at the last waitTimer or present
void sampleFrameClock();         // frame boundary: timers count up to now
void resetClock();               // back to the configured start (tests)
void advanceVirtualClock(int64_t ms);   // moves virtual time, servicing audio on the way

// input.cpp
void inputPump();                // SDL events and injected input into the latches
void resetInput();

// audio_device.cpp
void audioService();             // steps a device-less mixer, reads mixer reports, auto refill
void resetAudio();
void shutdownAudio();

// display.cpp
bool sdlVideoActive();           // SDL's video (and so its event queue) is running
void shutdownDisplay();
void resetDisplay();

// test_mode.cpp
void runWaitHook();
void afterPresent(int presentCount);   // logs, script, hooks, exit requests
void beforePresent(int presentCount);  // script screenshots of the frame about to show
void resetTestState();

// collision.cpp
void resetAllCollisions();

}  // namespace plat::detail

namespace plat::detail {
void checkExitRequests(int presentCount);   // frame limit, scripted abort, requested exit
}
