// Drives a real game session in virtual time: playGame's own loop runs, and
// after each presented frame of the loop a callback may look at the state
// and inject input (which the loop reads from the next pump on).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "frontend/menu_engine.h"
#include "tests/support/named_values.h"

struct Tile;

namespace session_driver {

// Frame 1 is the loop's first presented frame; the loading screen's frames
// of the set-up come before it as frame 0.
using FrameHook = std::function<void(int frame)>;

struct Outcome {
    int frames = 0;          // loop frames presented
    bool ended = false;      // playGame returned (false: stopped at the frame limit)
};

// Runs playGame and then the tear-down, calling hook after every loop frame.
// A session still running after maxFrames is stopped there.
Outcome runSession(const FrameHook& hook, int maxFrames = 6000);

// Runs playGame, as the front end starts it, until it returns (true) or
// stopSession ends it (false); the tear-down is the caller's.
bool playUntilStopped();
// Ends the running session at the next check of the loop (within a present or wait hook).
void stopSession();

// The loop frame being presented, 0 before the loop starts; valid inside a hook.
int currentFrame();

// Input as a player gives it.
void moveTo(int x, int y);
void pressLeft();     // down now, up after the next frame's pump
void pressKey(int code);
// Moves the pointer onto a tile's own place (the hover is picked at the frame's end).
void pointAtTile(const Tile& tile);
// Moves onto an item of the current in-game layout (its rectangle's centre)
// and presses the left button.
void clickItem(MenuItemId id);
// The centre of an item's rectangle as the in-game layout enters it.
void itemCentre(const menuItem& item, int& x, int& y);

// Sounds cued since the sound log was last cleared whose name holds stem.
int cuesOf(const std::string& stem);

// Steps a frame hook works through, one a frame.
struct FrameScript {
    std::deque<std::function<void()>> steps;
    void add(std::function<void()> step) { steps.push_back(std::move(step)); }
    // Frames with nothing to do.
    void wait(int frames) {
        for (int i = 0; i < frames; ++i) add([] {});
    }
    bool busy() const { return !steps.empty(); }
    // Runs the next step; false when none was left.
    bool runOne() {
        if (steps.empty()) return false;
        auto step = std::move(steps.front());
        steps.pop_front();
        step();
        return true;
    }
};

}  // namespace session_driver
