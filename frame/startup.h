// The start-up sequence and the outer frame loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

extern int32_t fpsWindowStart;      // clock at which the outer loop's frame-rate window began

// Everything from registering the embedded files to the first frame.
void startup(int argc, char** argv);

// One frame of the outer loop, and the loop itself (ended only by plat::endProcess).
void outerFrame();
[[noreturn]] void runOuterLoop();

// Closes the frame-rate window when 250 ms have passed, then sets speedFactor.
void updateFrameRate();
// Starts a new frame-rate window now. The front end calls it when a game session
// returns and after applying settings, so the minutes spent there are not counted
// as one long frame.
void restartFrameRateWindow();

// True when an argument (the program's own path included) is exactly "-r".
bool hasResetArgument(const std::vector<std::string>& arguments);
