// The deterministic test mode and the whole-program test switches: hooks at
// frame boundaries, the draw and sound logs, frame logs, message-box log,
// scripted input, exit requests.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/config.h"
#include "platform/display_state.h"
#include "platform/gfx.h"
#include "platform/input_script.h"
#include "platform/mixer.h"
#include "platform/input_state.h"
#include "platform/services.h"
#include "platform/test_api.h"

namespace plat {

namespace detail {
// takeCapture hands test::audioCapture its samples; flushWavHeader runs from afterPresent, once
// for each presented frame.
std::vector<float> takeCapture();
void flushWavHeader();
}

namespace {

// One object holds the whole test state, so resetTestState can clear it with a single assignment
// and a new field is reset without further work. A raw handle such as the two log files must be
// closed before that assignment.
struct TestState {
    test::Options options;
    std::function<void(int)> presentHook;
    std::function<void()> waitHook;
    std::vector<test::DrawCall> draws;
    std::vector<test::SoundEvent> sounds;
    std::vector<std::string> messages;
    // A value of 0 or more is the exit code to end with, so code 0 can be requested too. A
    // negative value means no request.
    int pendingExit = -1;
    std::vector<detail::ScriptAction> script;
    // Index of the first script entry not yet carried out. beforePresent only looks ahead from it;
    // afterPresent moves it on.
    size_t nextFrameAction = 0;
    int64_t startMs = 0;
    FILE* frameLog = nullptr;
    FILE* drawLog = nullptr;
};

TestState& ts = *new TestState;   // never destroyed: calls made during static destruction log here

// Folds the pixels byte by byte in buffer order, so a moved pixel changes the hash as well as a
// recoloured one. Gives 0 when the back buffer cannot be read.
uint32_t hashFrame() {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!detail::readBackBuffer(rgba, w, h)) return 0;
    uint32_t hsh = 2166136261u;   // FNV-1a
    for (uint8_t b : rgba) hsh = (hsh ^ b) * 16777619u;
    return hsh;
}

// Turns one script entry into a queued input event, or into an exit request for "abort". The entry
// must carry the arguments its command reads: two for move, none for close, one for the others. A
// "shot" matches no branch, because beforePresent deals with it.
void runAction(const detail::ScriptAction& a) {
    using detail::InputEvent;
    // strtol yields 0 for text that does not begin with a number.
    auto num = [&](size_t i) { return static_cast<int>(std::strtol(a.args[i].c_str(), nullptr, 10)); };
    const std::string& c = a.command;
    if (c == "move") detail::queueInput({InputEvent::Move, num(0), num(1), {}});
    else if (c == "down") detail::queueInput({InputEvent::Button, num(0), 1, {}});
    else if (c == "up") detail::queueInput({InputEvent::Button, num(0), 0, {}});
    else if (c == "key") detail::queueInput({InputEvent::Key, num(0), 0, {}});
    else if (c == "text") detail::queueInput({InputEvent::Text, 0, 0, a.args[0]});
    else if (c == "close") detail::queueInput({InputEvent::Close, 0, 0, {}});
    else if (c == "focus") detail::queueInput({InputEvent::Focus, num(0), 0, {}});
    else if (c == "minimise") detail::queueInput({InputEvent::Minimised, num(0), 0, {}});
    else if (c == "abort") ts.pendingExit = num(0);
}

// The comparison is inclusive and stays true afterwards: an entry for frame 10 is due at frame 10
// and at every later one, so a late check does not lose it.
bool due(const detail::ScriptAction& a, int frame, int64_t sinceStart) {
    return a.byTime ? a.at <= sinceStart : a.at <= frame;
}

// An unreadable file leaves the script as it was and the run goes on. Parse errors go to stderr,
// and whatever entries the parser returned are still used.
void loadScript() {
    const std::string& path = detail::config().inputScript;
    if (path.empty()) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "input script " << path << " cannot be read" << std::endl;
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    ts.script = detail::parseInputScript(text.str(), errors);
    for (const auto& e : errors) std::cerr << "input script " << path << ", " << e << std::endl;
}

}  // namespace

namespace detail {

// Time-based script entries count from the moment taken here. A log that is already open is kept,
// so a second call does not truncate it; a log that cannot be opened stays null, which turns it
// off.
void startTestSwitches() {
    const auto& c = config();
    ts.startMs = nowMs();
    if (!c.frameLog.empty() && !ts.frameLog) ts.frameLog = std::fopen(c.frameLog.c_str(), "w");
    if (!c.drawLogPath.empty() && !ts.drawLog) ts.drawLog = std::fopen(c.drawLogPath.c_str(), "w");
    loadScript();
}

// The handles are nulled after closing, so a repeated call does nothing and later draws skip the
// file.
void closeTestSwitches() {
    if (ts.frameLog) std::fclose(ts.frameLog);
    if (ts.drawLog) std::fclose(ts.drawLog);
    ts.frameLog = ts.drawLog = nullptr;
}

// Serves two separate outputs: the in-memory list, switched by config().drawLog, and the text
// file. The draw state is copied at call time, so later state changes do not alter the entry. A
// null image gives an empty name and a 0,0 handle.
void logDrawCall(test::DrawKind kind, const Image* im, int frame, float x, float y, float w, float h) {
    if (!config().drawLog && !ts.drawLog) return;
    const DrawState& s = drawState();
    test::DrawCall d{kind, im ? im->name : std::string(), frame, x, y, w, h, s.sx, s.sy, s.rotation,
                     im ? im->hx : 0.0f, im ? im->hy : 0.0f, s.r, s.g, s.b, s.alpha, s.blend, s.ox, s.oy,
                     display().presents};
    if (ts.drawLog) {
        // Indexed by the numeric value of DrawKind, so the order here must follow the enum.
        static const char* kinds[] = {"cls", "image", "stretched", "rect"};
        std::string name = d.image;
        // Only the file gets the name without the embedded prefix; the in-memory entry keeps it in
        // full.
        if (!name.empty() && name.rfind(embeddedPrefix(), 0) == 0) name = name.substr(embeddedPrefix().size());
        std::fprintf(ts.drawLog,
                     "%d %s \"%s\" %d x %g y %g w %g h %g scale %g %g rot %g handle %g %g rgb %d %d %d alpha %g "
                     "blend %d origin %g %g\n",
                     d.presentIndex, kinds[static_cast<int>(kind)], name.c_str(), frame, x, y, w, h, d.sx, d.sy,
                     d.rotation, d.hx, d.hy, d.r, d.g, d.b, d.alpha, d.blend, d.ox, d.oy);
    }
    if (config().drawLog) ts.draws.push_back(std::move(d));
}

// Works only in test mode. Unlike the in-memory draw entries, these names are stored without the
// embedded prefix.
void recordSound(const std::string& op, int channel, const std::string& sound, float value) {
    if (!config().testMode) return;
    std::string name = sound;
    if (name.rfind(embeddedPrefix(), 0) == 0) name = name.substr(embeddedPrefix().size());
    ts.sounds.push_back({op, channel, name, value, display().presents});
}

void recordMessageBox(const std::string& text) { ts.messages.push_back(text); }

// The hook runs first, so an exit it requests takes effect in the same wait.
void runWaitHook() {
    if (ts.waitHook) ts.waitHook();
    if (ts.pendingExit >= 0) endProcess(ts.pendingExit);
}

// Takes the due screenshots while the frame is still in the back buffer. It stops at the first
// entry that is not due, so script order holds even if a later entry's time has come.
void beforePresent(int n) {
    int64_t since = nowMs() - ts.startMs;
    for (size_t i = ts.nextFrameAction; i < ts.script.size() && due(ts.script[i], n, since); ++i) {
        const auto& a = ts.script[i];
        if (a.command != "shot") continue;
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!readBackBuffer(rgba, w, h) || !writePng(a.args[0], rgba.data(), w, h))
            std::cerr << "input script: screenshot " << a.args[0] << " failed" << std::endl;
    }
}

void afterPresent(int n) {
    if (ts.frameLog) {
        bool headless = display().surface != nullptr;
        // The pixel hash is worked out only when the display has a surface; otherwise the log
        // shows "-".
        std::fprintf(ts.frameLog, "frame %d ms %d draws %d hash %s\n", n, millisecs(), display().drawCalls,
                     headless ? [&] {
                         // Static because the returned pointer is used after the lambda has ended.
                         static char buf[16];
                         std::snprintf(buf, sizeof buf, "%08x", hashFrame());
                         return buf;
                     }() : "-");
        // Flushed per frame so that the log is complete up to the last frame if the process ends
        // abruptly.
        std::fflush(ts.frameLog);
    }
    if (ts.drawLog) std::fflush(ts.drawLog);
    flushWavHeader();
    int64_t since = nowMs() - ts.startMs;
    // Everything due runs in this one frame, in script order. The index has already moved on when
    // runAction is entered.
    while (ts.nextFrameAction < ts.script.size() && due(ts.script[ts.nextFrameAction], n, since))
        runAction(ts.script[ts.nextFrameAction++]);
    // The hook comes last, after this frame's log line is written and its scripted input is
    // queued.
    if (ts.presentHook) ts.presentHook(n);
}

// A pending request wins over the frame limit. With maxFrames 100 the process ends with code 3
// once n reaches 100; a limit of 0 or less means none.
void checkExitRequests(int n) {
    if (ts.pendingExit >= 0) endProcess(ts.pendingExit);
    int limit = config().maxFrames;
    if (limit > 0 && n >= limit) endProcess(3);
}

// Reads and clears in one go, so a request is handed out once.
int takePendingExit() {
    int c = ts.pendingExit;
    ts.pendingExit = -1;
    return c;
}

// The files are closed before the state is overwritten, or their handles would be lost. Options
// survive; hooks, script, logs and any pending exit do not.
void resetTestState() {
    closeTestSwitches();
    auto options = ts.options;
    ts = TestState{};
    ts.options = options;
}

}  // namespace detail

namespace test {

// Hooks and logs are cleared here, so a test must install its hooks after this call. Audio is shut
// down before the configuration it was started with is replaced.
void configure(const Options& o) {
    detail::shutdownAudio();
    detail::resetTestState();
    ts.options = o;
    auto& c = detail::config();
    // Starting from a default Config drops every earlier switch, such as a log path or a frame
    // limit.
    c = detail::Config{};
    c.testMode = true;
    c.headless = o.headless;
    c.vsync = false;
    c.virtualClock = o.virtualClock;
    // A start of 0 is replaced by 1.
    c.clockStart = o.clockStart == 0 ? 1 : o.clockStart;
    c.seedSet = true;
    c.seed = o.seed;
    c.audioAll = o.audio;
    c.captureAudio = o.captureAudio;
    c.drawLog = o.drawLog;
    c.msgboxLog = o.logMessageBoxes;
    c.modesSet = true;
    c.modes = o.modes;
    c.osName = o.osName;
    c.date = o.date;
    c.boardLog = o.boardLog;
    detail::resetDisplay();
    detail::resetInput();
    detail::resetClock();
    detail::resetAudio();
    detail::resetAllCollisions();
    detail::drawState() = detail::DrawState{};
    setRandomScript({});
    seedRnd(o.seed);
    // Must follow resetClock, so that elapsed time is measured on the new clock.
    ts.startMs = detail::nowMs();
}

const Options& options() { return ts.options; }

void requestExit(int code) { ts.pendingExit = code; }

void injectMouseMove(int x, int y) { detail::queueInput({detail::InputEvent::Move, x, y, {}}); }
// The bool becomes 1 or 0, the same values the script's "down" and "up" queue.
void injectButton(int button, bool down) { detail::queueInput({detail::InputEvent::Button, button, down, {}}); }
void injectKey(int code) { detail::queueInput({detail::InputEvent::Key, code, 0, {}}); }
void injectText(const std::string& utf8) { detail::queueInput({detail::InputEvent::Text, 0, 0, utf8}); }
void injectClose() { detail::queueInput({detail::InputEvent::Close, 0, 0, {}}); }
void injectFocus(bool focused) { detail::queueInput({detail::InputEvent::Focus, focused, 0, {}}); }
void injectMinimised(bool m) { detail::queueInput({detail::InputEvent::Minimised, m, 0, {}}); }

// Does nothing on the real clock. Zero and negative steps are ignored, so the virtual clock cannot
// run backwards through this call.
void advanceClock(int ms) {
    if (detail::config().virtualClock && ms > 0) detail::advanceVirtualClock(ms);
}

int32_t virtualNow() { return millisecs(); }

void onPresent(std::function<void(int)> hook) { ts.presentHook = std::move(hook); }
void onWait(std::function<void()> hook) { ts.waitHook = std::move(hook); }
int presentCount() { return detail::display().presents; }

// Refers to the live list: later draws extend it and clearDrawLog or configure empties it, so copy
// it to keep a snapshot.
const std::vector<DrawCall>& drawLog() { return ts.draws; }
void clearDrawLog() { ts.draws.clear(); }
void setDrawLog(bool enabled) { detail::config().drawLog = enabled; }

// Packs red into the top byte and alpha into the lowest: bytes 255, 128, 0, 255 give 0xFF8000FF. A
// point outside the frame gives 0, the same as a fully transparent black pixel.
uint32_t Frame::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// prepareDraw runs before the read, as lastPresented avoids doing; the two can therefore give
// different pixels just after a present.
Frame backBuffer() {
    Frame f;
    detail::prepareDraw();
    detail::readBackBuffer(f.rgba, f.w, f.h);
    return f;
}

// The first call may return an empty frame: if something was drawn since the last present and no
// frame was being kept, there is nothing to give back.
Frame lastPresented() {
    Frame f;
    auto& d = detail::display();
    d.keepLastFrame = true;   // from now on every presented frame is kept
    if (d.clearPending) {     // nothing drawn since: it is still in the buffer
        detail::readBackBuffer(f.rgba, f.w, f.h);
        return f;
    }
    if (d.lastFrame.empty()) return f;
    f.w = d.w;
    f.h = d.h;
    f.rgba = d.lastFrame;
    return f;
}

// An empty frame, such as lastPresented may return, is refused before its pixel pointer is used.
bool savePng(const Frame& frame, const std::string& path) {
    if (frame.w <= 0 || frame.h <= 0) return false;
    return detail::writePng(path, frame.rgba.data(), frame.w, frame.h);
}

const std::vector<std::string>& messageBoxes() { return ts.messages; }

std::vector<float> audioCapture() { return detail::takeCapture(); }
int audioDeviceRate() { return detail::mixer().deviceRate(); }

const std::vector<SoundEvent>& soundLog() { return ts.sounds; }
void clearSoundLog() { ts.sounds.clear(); }

}  // namespace test

}  // namespace plat
