// Input through SDL's own event queue (dummy video driver, a real window):
// button and key translation, repeats, hit counts, the typed queue, flushes,
// one close request per click, focus; and the same latches fed by injection.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"

using namespace plat;

namespace {

// The helpers below only queue SDL events stamped with this window's id. The platform's latches
// change when a test then calls pumpEvents or a flush, so each test queues its input, pumps, and
// reads the latches.
class SdlInputTest : public ::testing::Test {
protected:
    // The driver variable must be set before the display is opened, because SDL reads it when its
    // video starts. If the window assertion fails here, GoogleTest skips the test body but still
    // runs TearDown.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        test::Options o;
        // With headless on there would be no SDL window to take an id from.
        o.headless = false;
        testsupport::startHeadless(o);
        openDisplay(640, 480, 32, 60, true);
        ASSERT_TRUE(activeWindow());
        window = SDL_GetWindowID(static_cast<SDL_Window*>(activeWindow()));
        // Drains whatever opening the window queued, so a test starts with its own events alone.
        pumpEvents();
    }
    void TearDown() override { closeDisplay(); }

    // Takes SDL's button number, where right is 3, not the game's, where right is 2. The position
    // travels with the press itself; no motion event is needed to move the pointer.
    void button(int sdlButton, bool down, int x = 10, int y = 20) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window;
        e.button.button = static_cast<Uint8>(sdlButton);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // Sends only the key going down, never its release, so two calls for the same key must count
    // as two hits. A non-zero repeat marks the event as keyboard auto-repeat.
    void key(SDL_Keycode k, int repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window;
        e.key.keysym.sym = k;
        e.key.repeat = static_cast<Uint8>(repeat);
        SDL_PushEvent(&e);
    }
    // The event holds its text in a small fixed array, and the copy cuts longer input to fit, so
    // keep the strings short.
    void text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
    void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window;
        e.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&e);
    }

    // Zero is not a valid SDL window id; SetUp fills in the real one before any helper runs.
    Uint32 window = 0;
};

}  // namespace

TEST_F(SdlInputTest, ButtonsMapLeftAndRightAndIgnoreMiddle) {
    EXPECT_FALSE(appSuspended());   // the dummy driver never gives focus
    button(SDL_BUTTON_RIGHT, true, 33, 44);
    button(SDL_BUTTON_MIDDLE, true);
    pumpEvents();
    EXPECT_FALSE(mouseDown(1));
    EXPECT_TRUE(mouseDown(2));
    EXPECT_EQ(mouseX(), 33);
    EXPECT_EQ(mouseY(), 44);
    button(SDL_BUTTON_LEFT, true);
    button(SDL_BUTTON_RIGHT, false);
    pumpEvents();
    EXPECT_TRUE(mouseDown(1));
    // In SDL's own numbering 2 is the middle button, whose press above was never released. Reading
    // up here shows that 2 follows the right button.
    EXPECT_FALSE(mouseDown(2));
    // A press and release between two pumps reads as down once: one click.
    button(SDL_BUTTON_RIGHT, true);
    button(SDL_BUTTON_RIGHT, false);
    pumpEvents();
    EXPECT_TRUE(mouseDown(2));
    EXPECT_FALSE(mouseDown(2));
}

TEST_F(SdlInputTest, KeysAreCountedUnderTheGamesCodes) {
    key(SDLK_p);
    key(SDLK_p, 1);   // auto-repeat: not a hit
    key(SDLK_p);
    key(SDLK_KP_ENTER);
    key(SDLK_RETURN);
    key(SDLK_ESCAPE);
    key(SDLK_BACKSPACE);
    pumpEvents();
    EXPECT_EQ(keyHit(80), 2);
    EXPECT_EQ(keyHit(80), 0);   // read and reset
    // Return and keypad Enter share code 13, so one press of each makes two hits.
    EXPECT_EQ(keyHit(13), 2);
    EXPECT_EQ(keyHit(27), 1);
    EXPECT_EQ(keyHit(8), 1);
    // SDL's code for the P key is 112, the lower-case letter, while the game looks under 80, the
    // upper-case one. The hit must not also appear under SDL's code.
    EXPECT_EQ(keyHit(112), 0);
}

TEST_F(SdlInputTest, TypedCharactersComeOnePerCallInOrder) {
    text("BO");
    text("B \xC3\x89\xF0\x9F\x90\x9D");   // a letter beyond 16 bits is dropped
    pumpEvents();
    std::vector<int> got;
    // getChar returns 0 once the queue is empty, which ends the loop.
    for (int c; (c = getChar()) != 0;) got.push_back(c);
    EXPECT_EQ(got, (std::vector<int>{'B', 'O', 'B', ' ', 0xC9}));
}

// Enter on a typing screen waits for what was typed before it.
TEST_F(SdlInputTest, CharactersTypedBeforeAKeyAreCounted) {
    EXPECT_EQ(typedBeforeKey(13), 0);   // never pressed
    text("AB");
    key(SDLK_RETURN);
    text("C");
    pumpEvents();
    EXPECT_EQ(typedBeforeKey(13), 2);
    // Three characters are waiting, but a key that was never pressed has none counted before it.
    EXPECT_EQ(typedBeforeKey(27), 0);
    EXPECT_EQ(keyHit(13), 1);
    EXPECT_EQ(typedBeforeKey(13), 2) << "reading the hit does not take the characters";
    EXPECT_EQ(getChar(), 'A');
    EXPECT_EQ(typedBeforeKey(13), 1);
    EXPECT_EQ(getChar(), 'B');
    EXPECT_EQ(typedBeforeKey(13), 0) << "C came after the key";
    text("D");
    key(SDLK_KP_ENTER);   // a later press counts what waits before it
    pumpEvents();
    // A and B have been read, so C and D wait ahead of this second Enter. C came after the first
    // press but counts for the later one.
    EXPECT_EQ(typedBeforeKey(13), 2);
    flushKeys();
    EXPECT_EQ(typedBeforeKey(13), 0);
}

TEST_F(SdlInputTest, FlushesClearLatchesIncludingQueuedEvents) {
    button(SDL_BUTTON_LEFT, true);
    key(SDLK_p);
    text("X");
    pumpEvents();
    key(SDLK_ESCAPE);   // still queued in SDL at the flush
    button(SDL_BUTTON_RIGHT, true);
    flushKeys();
    flushMouse();
    EXPECT_FALSE(mouseDown(1));   // held, but counts as up until pressed again
    EXPECT_FALSE(mouseDown(2));
    EXPECT_EQ(keyHit(80), 0);
    EXPECT_EQ(keyHit(27), 0);
    EXPECT_EQ(getChar(), 0);
    // No release was sent since the first press; a new press event is enough to make the button
    // read down again.
    button(SDL_BUTTON_LEFT, true);
    pumpEvents();
    EXPECT_TRUE(mouseDown(1));
}

TEST_F(SdlInputTest, OneCloseClickIsOneRequest) {
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    // SDL follows the closing of the last window with a quit event, so one click can deliver both.
    // Together they must count as a single request.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    pumpEvents();
    flushKeys();   // no flush clears a close request
    EXPECT_TRUE(closeRequested());
    EXPECT_FALSE(closeRequested());
    // Another pump shows that the second event was not kept back as a later request.
    pumpEvents();
    EXPECT_FALSE(closeRequested());
}

TEST_F(SdlInputTest, FocusLossSuspendsAndReleasesButtons) {
    button(SDL_BUTTON_LEFT, true);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pumpEvents();
    EXPECT_TRUE(appSuspended());
    // No button release was queued; the focus loss itself lets go of the button.
    EXPECT_FALSE(mouseDown(1));
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Focus returns and the window is minimized within one pump, so being minimized must suspend
    // the game by itself.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pumpEvents();
    EXPECT_TRUE(appSuspended());
    // Focus was already regained above, so restoring the window is enough to resume.
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    pumpEvents();
    EXPECT_FALSE(appSuspended());
}

TEST_F(SdlInputTest, SoftwareWindowDrawsAndReadsBack) {
    setBlend(2);
    setColor(0, 200, 0);
    drawRect(10, 10, 20, 20);
    auto f = test::backBuffer();
    ASSERT_EQ(f.w, 640);
    // Pixels read as red, green, blue, alpha from the high byte down: 0xC8 is the green of 200 and
    // 0xFF the alpha.
    EXPECT_EQ(f.pixel(15, 15), 0x00C800FFu);
    present();
    // The shift drops the alpha byte, so just the colour has to be black after the frame is shown.
    EXPECT_EQ(test::backBuffer().pixel(15, 15) >> 8, 0u);
}

TEST(InjectedInput, EntersTheLatchesAtTheNextPump) {
    testsupport::startHeadless({}, 320, 240);
    test::injectMouseMove(100, 50);
    test::injectButton(1, true);
    test::injectKey(80);
    test::injectText("ab");
    test::injectClose();
    EXPECT_FALSE(mouseDown(1));
    EXPECT_EQ(keyHit(80), 0);
    // present pumps the input as well, so no separate pumpEvents call is needed for the injected
    // events to arrive.
    present();
    EXPECT_EQ(mouseX(), 100);
    EXPECT_EQ(mouseY(), 50);
    EXPECT_TRUE(mouseDown(1));
    EXPECT_EQ(keyHit(80), 1);
    EXPECT_EQ(getChar(), 'a');
    EXPECT_TRUE(closeRequested());
    test::injectFocus(false);
    test::injectButton(2, true);   // arrives after the focus loss
    pumpEvents();
    EXPECT_TRUE(appSuspended());
    EXPECT_FALSE(mouseDown(1));
    // Events apply in the order they were injected: the focus loss releases button 1, and the
    // later press of button 2 stands even while suspended.
    EXPECT_TRUE(mouseDown(2));
}

// Each step's input arrives, then one pump and one poll of the button, as a
// frame reads it: d press, u release, m move, f focus lost and regained,
// F flushMouse (which pumps what came before it).
TEST(InjectedInput, EveryPressIsSeenByOnePoll) {
    // An empty step is a frame without new input. In "du" then "", the first poll sees the click
    // although the button is already up, and the second reads up. In "dFu" the flush takes the
    // press before the poll, so both read up.
    const struct {
        const char* label;
        int button;
        std::vector<std::string> steps;
        std::vector<bool> down;   // per step
    } cases[] = {
        {"a click within one frame", 1, {"du", "", ""}, {true, false, false}},
        {"the same with the right button", 2, {"du", ""}, {true, false}},
        {"a press held over frames", 1, {"d", "", "", "u", ""}, {true, true, true, false, false}},
        {"a drag", 1, {"d", "m", "m", "mu"}, {true, true, true, false}},
        {"a press released in the next frame", 1, {"d", "u", ""}, {true, false, false}},
        {"two clicks within one frame are one", 1, {"dudu", ""}, {true, false}},
        {"a flush between press and release", 1, {"dFu", ""}, {false, false}},
        {"a flush after the press was seen", 1, {"d", "F", "u", "d"}, {true, false, false, true}},
        {"a flush before a release in a later frame", 1, {"dF", "u", ""}, {false, false, false}},
        {"focus lost before the poll", 1, {"duf", ""}, {false, false}},
        {"a held press over a focus loss", 1, {"d", "f", ""}, {true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A case may end with the button still down, as "d", "F", "u", "d" does, so each one
        // starts the platform again.
        testsupport::startHeadless({}, 320, 240);
        std::vector<bool> seen;
        for (const std::string& step : c.steps) {
            for (char action : step) {
                switch (action) {
                    case 'd': test::injectButton(c.button, true); break;
                    case 'u': test::injectButton(c.button, false); break;
                    // The number of polls so far gives each step its own x, 7 then 14 in the drag,
                    // so the pointer really moves.
                    case 'm': test::injectMouseMove(static_cast<int>(seen.size()) * 7, 30); break;
                    case 'f':
                        test::injectFocus(false);
                        test::injectFocus(true);
                        break;
                    case 'F': flushMouse(); break;
                }
            }
            pumpEvents();
            seen.push_back(mouseDown(c.button));
            // 3 minus the button swaps 1 and 2.
            EXPECT_FALSE(mouseDown(3 - c.button)) << "the other button stays up";
        }
        EXPECT_EQ(seen, c.down);
    }
}

TEST(InjectedInput, HooksRunAtFrameBoundaries) {
    testsupport::startHeadless({}, 320, 240);
    std::vector<int> seen;
    // The hook receives the number of the present, counted from 1. It captures local variables by
    // reference, so it is removed below before they go out of scope.
    test::onPresent([&](int n) {
        seen.push_back(n);
        if (n == 2) test::injectKey(27);
        if (n == 4) test::requestExit(5);
    });
    TimerRef t = createTimer(30);
    int escapes = 0;
    // The exit request surfaces as a ProcessExit exception from a call inside the loop, which lets
    // the test check its code. Ten rounds are more than the four needed, so running out of them
    // means the request was ignored.
    try {
        for (int i = 0; i < 10; ++i) {
            present();
            waitTimer(t);
            escapes += keyHit(27);
        }
        FAIL() << "the exit request was not honoured";
    } catch (const test::ProcessExit& e) {
        EXPECT_EQ(e.code, 5);
    }
    test::onPresent({});
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(escapes, 1);
}

// Full screen on the dummy driver's 1024 x 768 display: the game still sees
// 800 x 600 pixels, drawn at that size, and the pointer in those pixels.
TEST(SdlFullScreen, GameKeepsItsOwnPixelSize) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    test::Options o;
    o.headless = false;
    testsupport::startHeadless(o);
    openDisplay(800, 600, 32, 60, false);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(activeWindow()), &ww, &wh);
    EXPECT_EQ(ww, 1024);   // the window covers the display
    EXPECT_EQ(displayWidth(), 800);
    EXPECT_EQ(displayHeight(), 600);
    setBlend(2);
    setColor(255, 0, 0);
    // Draws the last pixel of an 800 x 600 frame, which exists at this position only if the game's
    // size is kept.
    drawRect(799, 599, 1, 1);
    auto f = test::backBuffer();
    ASSERT_EQ(f.w, 800);
    ASSERT_EQ(f.h, 600);
    EXPECT_EQ(f.pixel(799, 599), 0xFF0000FFu);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(activeWindow()));
    // Motion events use window coordinates. The centre of the 1024 x 768 window is (512, 384), and
    // dividing by the scale of 1.28 gives (400, 300) in the game's pixels.
    e.motion.x = ww / 2;
    e.motion.y = wh / 2;
    SDL_PushEvent(&e);
    pumpEvents();
    EXPECT_EQ(mouseX(), 400);
    EXPECT_EQ(mouseY(), 300);
    present();
    // This test has no fixture to close the display for it.
    closeDisplay();
}
