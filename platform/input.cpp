// Polled input: latched mouse position and buttons, per-key hit counts, the
// typed-character queue, close requests and focus, fed at pumps from SDL's
// events and from injected ones.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/config.h"
#include "platform/display_state.h"
#include "platform/input_state.h"
#include "platform/platform.h"
#include "platform/services.h"

namespace plat {

namespace {

struct Latches {
    int mouseX = 0, mouseY = 0;
    bool down[3] = {false, false, false};   // index 1 left, 2 right
    // A press no poll has seen yet: a click shorter than a frame still counts.
    bool unseenPress[3] = {false, false, false};
    std::unordered_map<int, int> hits;
    // Each typed character with its place in the typing order, and for each
    // key the place its latest press came at, so a key knows what came before it.
    struct Typed {
        int code;
        uint64_t place;
    };
    std::deque<Typed> chars;
    uint64_t typedSoFar = 0;
    std::unordered_map<int, uint64_t> pressPlace;
    bool closeRequested = false;
    bool focused = true;                    // headless and dummy drivers never give focus
    bool minimised = false;
};

// Never destroyed, like all state a call may reach during static destruction.
Latches& in = *new Latches;
std::vector<detail::InputEvent>& injected = *new std::vector<detail::InputEvent>;
SDL_Window* inputWindow = nullptr;

constexpr size_t kMaxChars = 256;

void releaseButtons() {
    for (int b : {1, 2}) in.down[b] = in.unseenPress[b] = false;
}

void applyButton(int button, bool down) {
    if (button != 1 && button != 2) return;
    if (down && !in.down[button]) in.unseenPress[button] = true;
    in.down[button] = down;
}

// UTF-8 to code points up to U+FFFF; broken sequences are skipped.
void queueText(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += ok ? len : 1;
        if (!ok || cp > 0xFFFF || cp < 32 || cp == 127) continue;   // controls are keys, not text
        if (in.chars.size() < kMaxChars) in.chars.push_back({static_cast<int>(cp), in.typedSoFar++});
    }
}

// Keys as the game numbers them: letters in upper case (P is 80), both Enters 13.
int keyCode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<int>(k - SDLK_a) + 'A';
    if (k == SDLK_KP_ENTER) return 13;
    return static_cast<int>(k);
}

}  // namespace

namespace detail {

void applyInput(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Move:
            in.mouseX = e.a;
            in.mouseY = e.b;
            break;
        case InputEvent::Button:
            applyButton(e.a, e.b != 0);
            break;
        case InputEvent::Key:
            ++in.hits[e.a];
            in.pressPlace[e.a] = in.typedSoFar;
            break;
        case InputEvent::Text:
            queueText(e.text);
            break;
        case InputEvent::Close:
            in.closeRequested = true;
            break;
        case InputEvent::Focus:
            in.focused = e.a != 0;
            if (!in.focused) releaseButtons();   // the release may never arrive
            break;
        case InputEvent::Minimised:
            in.minimised = e.a != 0;
            if (in.minimised) releaseButtons();
            break;
    }
}

void queueInput(const InputEvent& e) { injected.push_back(e); }

bool translateSdlEvent(const SDL_Event& ev, InputEvent& out) {
    switch (ev.type) {
        case SDL_MOUSEMOTION:
            out = {InputEvent::Move, ev.motion.x, ev.motion.y, {}};
            windowToLogical(out.a, out.b);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = ev.button.button == SDL_BUTTON_LEFT ? 1 : ev.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
            if (b == 0) return false;   // SDL's button 2 is the middle one
            out = {InputEvent::Button, b, ev.type == SDL_MOUSEBUTTONDOWN ? 1 : 0, {}};
            // The position comes with the press too.
            in.mouseX = ev.button.x;
            in.mouseY = ev.button.y;
            windowToLogical(in.mouseX, in.mouseY);
            return true;
        }
        case SDL_KEYDOWN:
            if (ev.key.repeat) return false;   // holding P must not toggle the pause
            out = {InputEvent::Key, keyCode(ev.key.keysym.sym), 0, {}};
            return true;
        case SDL_TEXTINPUT:
            out = {InputEvent::Text, 0, 0, ev.text.text};
            return true;
        case SDL_QUIT:
            out = {InputEvent::Close, 0, 0, {}};
            return true;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_CLOSE: out = {InputEvent::Close, 0, 0, {}}; return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: out = {InputEvent::Focus, 0, 0, {}}; return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED: out = {InputEvent::Focus, 1, 0, {}}; return true;
                case SDL_WINDOWEVENT_MINIMIZED: out = {InputEvent::Minimised, 1, 0, {}}; return true;
                case SDL_WINDOWEVENT_RESTORED: out = {InputEvent::Minimised, 0, 0, {}}; return true;
                default: return false;
            }
        default:
            return false;
    }
}

void inputPump() {
    if (sdlVideoActive()) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_AUDIODEVICEREMOVED && ev.adevice.iscapture == 0) {
                audioDeviceLost();
                continue;
            }
            if (ev.type == SDL_WINDOWEVENT) softFrameWindowEvent(ev.window.event);
            if (ev.type == SDL_RENDER_DEVICE_RESET) {
                ++display().generation;   // every texture is gone: remake them on use
                continue;
            }
            InputEvent e{InputEvent::Move, 0, 0, {}};
            if (translateSdlEvent(ev, e)) applyInput(e);
        }
    }
    if (!injected.empty()) {
        std::vector<InputEvent> pending;
        pending.swap(injected);
        for (const auto& e : pending) applyInput(e);
    }
}

void inputDisplayOpened(SDL_Window* window) {
    inputWindow = window;
    if (!window) return;
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    if (display().frame) {
        windowToLogical(wx, wy);
        in.mouseX = wx;
        in.mouseY = wy;
    } else {
        float lx = 0, ly = 0;
        SDL_RenderWindowToLogical(display().ren, wx, wy, &lx, &ly);
        in.mouseX = static_cast<int>(lx);
        in.mouseY = static_cast<int>(ly);
    }
    Uint32 flags = SDL_GetWindowFlags(window);
    in.minimised = (flags & SDL_WINDOW_MINIMIZED) != 0;
    // Focus arrives as an event; a window manager that never gives focus
    // (dummy drivers, a bare X server) must not leave the game suspended.
    SDL_RaiseWindow(window);
}

void inputDisplayClosed() { inputWindow = nullptr; }

void resetInput() {
    in = Latches{};
    injected.clear();
}

}  // namespace detail

void pumpEvents() {
    detail::inputPump();
    detail::audioService();
}

int mouseX() { return in.mouseX; }
int mouseY() { return in.mouseY; }

// A press released before this poll reads as down once, so it is one hit.
bool mouseDown(int button) {
    if (button != 1 && button != 2) return false;
    const bool down = in.down[button] || in.unseenPress[button];
    in.unseenPress[button] = false;
    return down;
}

int keyHit(int code) {
    auto it = in.hits.find(code);
    if (it == in.hits.end()) return 0;
    int n = it->second;
    in.hits.erase(it);
    return n;
}

int getChar() {
    if (in.chars.empty()) return 0;
    int c = in.chars.front().code;
    in.chars.pop_front();
    return c;
}

int typedBeforeKey(int code) {
    auto it = in.pressPlace.find(code);
    if (it == in.pressPlace.end()) return 0;
    int count = 0;
    for (const auto& typed : in.chars) {
        if (typed.place >= it->second) break;
        ++count;
    }
    return count;
}

void flushKeys() {
    detail::inputPump();
    in.hits.clear();
    in.chars.clear();
}

void flushMouse() {
    detail::inputPump();
    releaseButtons();
}

bool closeRequested() {
    bool r = in.closeRequested;
    in.closeRequested = false;
    return r;
}

bool appSuspended() { return !in.focused || in.minimised; }

}  // namespace plat
