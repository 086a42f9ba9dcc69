// The platform's deterministic test mode: headless drawing into a surface,
// a virtual clock, scripted input, a seed, captured audio and a draw log.
//
// Call configure() before platformStart() (or before anything else); the same
// settings can come from WORDHIVE_* environment variables for whole-program
// runs. Tests then drive the game's own frame loops and inject input from the
// present and wait hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat::test {

struct Options {
    bool headless = true;            // draw into an offscreen surface, no window
    bool virtualClock = true;        // millisecs() and timers run on virtual time
    int32_t clockStart = 1000000;    // never 0: 0 means "no press" to the mouse state
    std::string audio = "virtual";   // every audio driver name maps to this: virtual, fail, or an SDL name
    bool captureAudio = false;       // keep the virtual device's mix for audioCapture()
    bool drawLog = false;            // record every draw call
    int32_t seed = 12345;            // replaces the clock seed of seedRnd
    std::vector<std::pair<int, int>> modes = {{640, 480}, {800, 600}, {1024, 768}, {1280, 960}, {1280, 1024}};
    bool logMessageBoxes = true;     // record message boxes instead of blocking
    std::string osName;              // replaces osVersionName when not empty
    std::string date;                // "YYYY-MM-DD" replaces the local date when not empty
    std::string boardLog;            // where the game keeps its board's letters ("" off)
};

// Resets the whole platform to a fresh state with these options (images and
// sounds already loaded stay usable). Safe to call between tests.
void configure(const Options& options);
const Options& options();

// Thrown by endProcess in test mode.
struct ProcessExit {
    int code;
};
// Makes the next present (or wait) throw ProcessExit{code}.
void requestExit(int code);

// Input enters the same latches as real events, at the next pump.
void injectMouseMove(int x, int y);
void injectButton(int button, bool down);   // 1 left, 2 right
void injectKey(int code);                   // 8, 13, 27, 80 ...
void injectText(const std::string& utf8);
void injectClose();
void injectFocus(bool focused);
void injectMinimised(bool minimised);

// Virtual time.
void advanceClock(int ms);
int32_t virtualNow();

// Hooks run at frame boundaries: after every present (with the number of
// presents so far) and at the start of every waitTimer. Clearing: pass {}.
void onPresent(std::function<void(int presentCount)> hook);
void onWait(std::function<void()> hook);
int presentCount();

// The draw log: every draw call with the full drawing state.
enum class DrawKind { Cls, Image, Stretched, Rect };
struct DrawCall {
    DrawKind kind;
    std::string image;   // image name ("" for rectangles and cls)
    int frame = 0;
    float x = 0, y = 0, w = 0, h = 0;
    float sx = 1, sy = 1, rotation = 0, hx = 0, hy = 0;
    int r = 255, g = 255, b = 255;
    float alpha = 1;
    int blend = 3;
    float ox = 0, oy = 0;
    int presentIndex = 0;    // presents before this call
};
const std::vector<DrawCall>& drawLog();
void clearDrawLog();
void setDrawLog(bool enabled);

// The back buffer as drawn so far this frame (black right after a present),
// and the frame shown by the last present: available until the next draw,
// and kept for every later present once a test has asked for it.
struct Frame {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;   // w * h * 4
    uint32_t pixel(int x, int y) const;   // 0xRRGGBBAA
};
Frame backBuffer();
Frame lastPresented();
bool savePng(const Frame& frame, const std::string& path);

const std::vector<std::string>& messageBoxes();

// The virtual audio device's output since the last call: stereo float
// frames at the device rate, interleaved L R.
std::vector<float> audioCapture();
int audioDeviceRate();

// Every sound-channel operation, in order (cue, rate, pan, volume, resume,
// stop, stream operations), for exact assertions.
struct SoundEvent {
    std::string op;      // "cue", "rate", "pan", "volume", "resume", "pause", "stop", "stream-..."
    int channel = -1;    // channel slot
    std::string sound;   // sound or music name for cue / stream-play
    float value = 0;
    int presentIndex = 0;
};
const std::vector<SoundEvent>& soundLog();
void clearSoundLog();

// Forces the next values returned by rand (integers) and rnd (floats).
void setRandomScript(std::vector<double> values);

}  // namespace plat::test
