// The software renderer in a real window (a virtual X server, no GPU): the
// probe that decides for it without loading OpenGL here answers as the
// renderer made here would; every presented frame is on the screen whole,
// letterboxed, also after the window was covered; and the game itself runs
// with no OpenGL library mapped and few threads, while display driver 1
// still takes OpenGL. Skipped where Xvfb is missing.
#include <gtest/gtest.h>

#include <string>

#include "platform/renderer_probe.h"

using plat::detail::answerOfReport;
using plat::detail::ProbeAnswer;

TEST(RendererProbe, ReadsItsChildsReport) {
    struct Case {
        const char* report;
        ProbeAnswer answer;
    };
    const Case cases[] = {
        {"opengl\nllvmpipe (LLVM 15.0.6, 256 bits)\n", ProbeAnswer::SoftwareGl},
        {"opengl\nsoftpipe\n", ProbeAnswer::SoftwareGl},
        {"opengl\nMesa DRI swrast\n", ProbeAnswer::SoftwareGl},
        {"opengl\nMesa Intel(R) UHD Graphics 620 (KBL GT2)\n", ProbeAnswer::Other},
        {"opengl\nNVIDIA GeForce GTX 1060/PCIe/SSE2\n", ProbeAnswer::Other},
        {"opengles2\n\n", ProbeAnswer::Other},   // kept as before, whatever draws it
        {"\n\n", ProbeAnswer::Other},            // no accelerated renderer at all
        {"", ProbeAnswer::Unknown},              // the child died first
        {"opengl\nllvmpipe", ProbeAnswer::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(answerOfReport(c.report), c.answer) << c.report;
}

#if WORDHIVE_HAVE_X11
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/frame_stretch.h"
#include "platform/platform.h"
#include "platform/services.h"
#include "platform/test_api.h"
#include "platform/display_state.h"
#include "tests/support/frame_support.h"
#include "tests/support/front_end_fixture.h"
#include "tests/support/headless.h"
#include "tests/support/process_view.h"
#include "tests/support/raster_images.h"
#include "tests/support/xvfb_server.h"

namespace {

using testsupport::childProcesses;
using testsupport::glLibraries;
using testsupport::pauseMs;
using testsupport::readText;
using testsupport::statusValue;

// The screen as a person sees it, over a connection of the test's own.
class Screen {
public:
    explicit Screen(const std::string& name) : dpy_(XOpenDisplay(name.c_str())) {}
    ~Screen() {
        if (dpy_) XCloseDisplay(dpy_);
    }
    bool open() const { return dpy_ != nullptr; }
    int w() const { return DisplayWidth(dpy_, DefaultScreen(dpy_)); }
    int h() const { return DisplayHeight(dpy_, DefaultScreen(dpy_)); }
    // Every pixel, 0xRRGGBB.
    std::vector<uint32_t> pixels() {
        XSync(dpy_, False);
        std::vector<uint32_t> out(static_cast<size_t>(w()) * h(), 0xFFFFFFFFu);
        XImage* im = XGetImage(dpy_, DefaultRootWindow(dpy_), 0, 0, w(), h(), AllPlanes, ZPixmap);
        if (!im) return out;
        for (int y = 0; y < h(); ++y)
            for (int x = 0; x < w(); ++x)
                out[static_cast<size_t>(y) * w() + x] = static_cast<uint32_t>(XGetPixel(im, x, y)) & 0xFFFFFF;
        XDestroyImage(im);
        return out;
    }
    // A window of another program laid over everything, filled, then taken
    // away: what lay below is uncovered.
    void coverAndUncover(unsigned long colour) {
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixel = colour;
        Window cover = XCreateWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, w(), h(), 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
        XMapRaised(dpy_, cover);
        XSync(dpy_, False);
        pauseMs(100);
        XDestroyWindow(dpy_, cover);
        XSync(dpy_, False);
    }

private:
    Display* dpy_;
};

// What the screen should show: the frame stretched by SDL's own scaled blit
// into the letterbox, black around it.
std::vector<uint32_t> expectedScreen(const plat::test::Frame& frame, int sw, int sh) {
    const plat::detail::FrameRect box = plat::detail::letterboxFor(frame.w, frame.h, sw, sh);
    std::vector<uint8_t> rgba = frame.rgba;
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), frame.w, frame.h, 32, frame.w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_RGB888);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_FillRect(to, nullptr, 0);
    SDL_Rect at{box.x, box.y, box.w, box.h};
    SDL_BlitScaled(from, nullptr, to, &at);
    std::vector<uint32_t> out(static_cast<size_t>(sw) * sh);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            out[static_cast<size_t>(y) * sw + x] =
                static_cast<const uint32_t*>(to->pixels)[static_cast<size_t>(y) * (to->pitch / 4) + x] & 0xFFFFFF;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return out;
}

int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

// A full-screen window may reach its size a few frames late: whether the
// screen comes to differ in nothing from what it should show, within 300 tries.
bool settles(const std::function<int()>& differingNow) {
    for (int i = 0; i < 300; ++i) {
        if (differingNow() == 0) return true;
        pauseMs(20);
    }
    return false;
}

class SoftwareWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (testsupport::findProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
    }
    void TearDown() override {
        plat::detail::shutdownDisplay();   // let go of the server before it ends
        server_.reset();
        ::unsetenv("DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
    }
    // A server of the test's own, which this program's video uses from now on.
    const testsupport::XvfbServer& startServer(int w, int h) {
        server_ = std::make_unique<testsupport::XvfbServer>(w, h);
        EXPECT_FALSE(server_->name().empty()) << "Xvfb did not start";
        ::setenv("DISPLAY", server_->name().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        return *server_;
    }
    // The platform in a real window: a 320 x 240 game full screen, display driver 0.
    static void openFullScreen() {
        plat::test::Options o;
        o.headless = false;
        testsupport::startHeadless(o);
        plat::detail::shutdownDisplay();
        plat::selectDisplayDriver(0);
        plat::openDisplay(320, 240, 32, 60, false);
    }

private:
    std::unique_ptr<testsupport::XvfbServer> server_;
};

// First in this program: the probe runs before video starts here.
TEST_F(SoftwareWindowTest, ProbeAnswersAsTheRendererMadeHereWould) {
    // A client already there, as on any desktop: a server left by its last
    // client starts afresh and refuses connections for a moment.
    Screen desktop(startServer(640, 480).name());
    ASSERT_TRUE(desktop.open());
    plat::test::Options o;
    o.headless = false;
    testsupport::startHeadless(o);
    plat::detail::shutdownDisplay();
    ASSERT_FALSE(plat::detail::sdlVideoActive());
    plat::detail::startRendererProbe();
    const ProbeAnswer answer = plat::detail::rendererProbeAnswer();
    EXPECT_NE(answer, ProbeAnswer::Unknown);

    // Here, as the game asked before: the accelerated renderer and its GL_RENDERER.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* ren = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    bool softwareGl = false;
    SDL_RendererInfo info;
    if (ren && SDL_GetRendererInfo(ren, &info) == 0 && std::string(info.name) == "opengl") {
        using GetString = const unsigned char* (*)(unsigned int);
        auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = glGetString ? glGetString(0x1F01) : nullptr;
        softwareGl = name && plat::detail::softwareGlName(reinterpret_cast<const char*>(name));
    }
    EXPECT_EQ(answer == ProbeAnswer::SoftwareGl, softwareGl);
    if (ren) SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Frames that change in places, one after another: after each present the
// screen holds that frame whole, bars included, and after another window
// lay over it and went, the next frames repaint all of it.
TEST_F(SoftwareWindowTest, EveryPresentedFrameIsOnTheScreenWhole) {
    Screen screen(startServer(1280, 720).name());
    ASSERT_TRUE(screen.open());
    openFullScreen();
    if (plat::rendererName() != "software") GTEST_SKIP() << "the window is drawn by " << plat::rendererName();
    const plat::ImageRef backdrop = testsupport::backdropImage(64, 64);
    auto draw = [&](int k) {
        plat::cls();
        plat::setBlend(2);
        plat::setAlpha(1);
        plat::setColor(255, 255, 255);
        plat::setScale(1, 1);
        plat::drawImageStretched(backdrop, 0, 0, 320, 240);
        plat::setBlend(3);
        plat::setAlpha(0.3f);   // a veil over all of it, as the menus have
        plat::setColor(0, 0, 40);
        plat::drawRect(0, 0, 320, 240);
        plat::setAlpha(1);
        plat::setColor(255, 40 * (k % 6), 0);
        plat::drawRect(static_cast<float>(7 * k % 300), 20, 12, 30);   // moves along
        if (k % 3 == 0) plat::drawRect(100, 100 + k % 50, 64, 5);        // now and then
        const plat::test::Frame frame = plat::test::backBuffer();
        plat::present();
        return expectedScreen(frame, screen.w(), screen.h());
    };
    // The screen is read once the frame was presented.
    auto shownWhole = [&](int k) {
        const std::vector<uint32_t> want = draw(k);
        return differing(want, screen.pixels());
    };
    ASSERT_TRUE(settles([&] { return shownWhole(0); })) << "the first frame never showed";
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(shownWhole(k), 0) << "frame " << k;

    screen.coverAndUncover(0x3366FF);
    std::vector<uint32_t> want;
    for (int k = 13; k <= 16; ++k) want = draw(k);   // the uncovering is read while presenting
    EXPECT_EQ(differing(want, screen.pixels()), 0) << "after the window was uncovered";

    // A window of the game's size is drawn straight into; full screen again
    // stretches, and repaints the bars the desktop showed through.
    plat::openDisplay(320, 240, 32, 60, true);
    for (int k = 17; k <= 19; ++k) draw(k);
    plat::openDisplay(320, 240, 32, 60, false);
    EXPECT_TRUE(settles([&] { return shownWhole(20); })) << "full screen again after a window";
}

// The frame as it was presented, read where it is drawn (the next frame has not begun).
plat::test::Frame presentedFrame() {
    plat::test::Frame f;
    SDL_Surface* s = plat::detail::drawnSurface();
    if (!s) return f;
    f.w = s->w;
    f.h = s->h;
    f.rgba.resize(static_cast<size_t>(f.w) * f.h * 4);
    SDL_ConvertPixels(f.w, f.h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32, f.rgba.data(),
                      f.w * 4);
    return f;
}

// Frames read only once presented, so their draws are held: sprites that
// stay, move, come and go, and frames of the backdrop alone, are each on the
// screen whole.
TEST_F(SoftwareWindowTest, HeldFramesAreOnTheScreenWhole) {
    Screen screen(startServer(1280, 720).name());
    ASSERT_TRUE(screen.open());
    openFullScreen();
    if (plat::rendererName() != "software") GTEST_SKIP() << "the window is drawn by " << plat::rendererName();
    const plat::ImageRef backdrop = testsupport::backdropImage(320, 240);
    auto shownWhole = [&](int k, bool veiled) {
        plat::setBlend(2);
        plat::setAlpha(1);
        plat::setColor(255, 255, 255);
        plat::drawImage(backdrop, 0, 0);
        if (veiled) {
            plat::setBlend(3);
            plat::setAlpha(0.3f);
            plat::setColor(0, 0, 40);
            plat::drawRect(0, 0, 320, 240);
        }
        plat::setBlend(3);
        plat::setAlpha(1);
        plat::setColor(255, 200, 0);
        if (k % 4 != 3) {   // every fourth frame is the backdrop alone
            plat::drawRect(40, 40, 30, 20);                                  // stays
            plat::drawRect(static_cast<float>(9 * k % 280), 120, 12, 30);    // moves along
            if (k % 3 == 0) plat::drawRect(200, 60 + k % 50, 64, 5);        // now and then
        }
        plat::present();
        return differing(expectedScreen(presentedFrame(), screen.w(), screen.h()), screen.pixels());
    };
    for (bool veiled : {true, false}) {
        SCOPED_TRACE(veiled ? "veiled" : "picture alone");
        ASSERT_TRUE(settles([&] { return shownWhole(0, veiled); })) << "the first frame never showed";
        for (int k = 1; k <= 12; ++k) EXPECT_EQ(shownWhole(k, veiled), 0) << "frame " << k;
    }
}

// The game's own menus (drips running, texts drawn again every frame) in a
// full-screen window of another size: only what changed is sent, and after
// every frame the screen still holds all of it.
class MenusInAWindow : public FrontEndTest {
protected:
    void SetUp() override {
        if (testsupport::findProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
        FrontEndTest::SetUp();
        server_ = std::make_unique<testsupport::XvfbServer>(1024, 768);
        ASSERT_FALSE(server_->name().empty()) << "Xvfb did not start";
        ::setenv("DISPLAY", server_->name().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        options.headless = false;
        storePrefs(2, 3, 0, 0);
    }
    void TearDown() override {
        FrontEndTest::TearDown();
        plat::detail::shutdownDisplay();
        server_.reset();
        ::unsetenv("DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
    }
    std::unique_ptr<testsupport::XvfbServer> server_;
};


TEST_F(MenusInAWindow, EveryFrameOfTheMenusIsOnTheScreenWhole) {
    start();
    if (plat::rendererName() != "software") GTEST_SKIP() << "the window is drawn by " << plat::rendererName();
    Screen screen(server_->name());
    ASSERT_TRUE(screen.open());
    auto shownWhole = [&] {
        frames(1);
        return differing(expectedScreen(presentedFrame(), screen.w(), screen.h()), screen.pixels());
    };
    ASSERT_TRUE(settles(shownWhole)) << "the window never showed the frame";
    for (int k = 0; k < 120; ++k) ASSERT_EQ(shownWhole(), 0) << "frame " << k;
    moveTo(600, 510);   // a button lit, the pointer over it
    for (int k = 0; k < 30; ++k) ASSERT_EQ(shownWhole(), 0) << "pointer frame " << k;
}

// ---------- the game itself ----------

struct GameRun {
    pid_t pid = -1;
    std::string folder;
};

// The real program on the display, from the data folder (with a
// "prefs.cfg" of its own when given), writing its frame log there.
[[noreturn]] void execGame(const std::string& display, const std::string& folder, const std::string& prefs) {
    if (!prefs.empty()) {
        std::filesystem::create_directories(folder + "Pinemoor/Zunda's Wordhive");
        frametest::writeFile(folder + "Pinemoor/Zunda's Wordhive/prefs.cfg", prefs);
    }
    const std::string program = std::string(WORDHIVE_BINARY_DIR) + "/wordhive";
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("WORDHIVE_APPDATA", folder.c_str(), 1);
    ::setenv("WORDHIVE_FRAME_LOG", (folder + "frames.log").c_str(), 1);
    ::setenv("WORDHIVE_MSGBOX", "log", 1);
    ::setenv("WORDHIVE_VSYNC", "0", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::unsetenv("WORDHIVE_VIDEO");
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

// The game on the server from a fresh data folder, running until it has
// presented frames.
GameRun startGame(const testsupport::XvfbServer& server, const std::string& prefs, int frames) {
    GameRun run;
    run.folder = frametest::makeTempFolder("software_window");
    const std::string log = run.folder + "frames.log";
    run.pid = ::fork();
    if (run.pid == 0) execGame(server.name(), run.folder, prefs);
    for (int i = 0; i < 3000; ++i) {
        const std::string text = readText(log);
        if (std::count(text.begin(), text.end(), '\n') >= frames) return run;
        if (::waitpid(run.pid, nullptr, WNOHANG) == run.pid) {
            run.pid = -1;   // ended already
            break;
        }
        pauseMs(20);
    }
    ADD_FAILURE() << "the game did not reach frame " << frames;
    return run;
}

void endGame(GameRun& run) {
    if (run.pid <= 0) return;
    ::kill(run.pid, SIGKILL);
    ::waitpid(run.pid, nullptr, 0);
    run.pid = -1;
}

TEST_F(SoftwareWindowTest, TheGameKeepsNoOpenGlAndFewThreads) {
    GameRun run = startGame(startServer(1024, 768), "", 60);
    ASSERT_GT(run.pid, 0);
    EXPECT_EQ(glLibraries(run.pid), std::vector<std::string>{});
    EXPECT_LE(statusValue(run.pid, "Threads:"), 4);
    EXPECT_EQ(childProcesses(run.pid), std::vector<pid_t>{}) << "the probe was not ended";
    endGame(run);
}

TEST_F(SoftwareWindowTest, DisplayDriverOneStillTakesOpenGl) {
    GameRun run = startGame(startServer(1024, 768), frametest::prefsBytes(800, 600, 16, 0, 1, 0, 2, 3, 0), 30);
    ASSERT_GT(run.pid, 0);
    EXPECT_NE(glLibraries(run.pid), std::vector<std::string>{});
    EXPECT_EQ(childProcesses(run.pid), std::vector<pid_t>{}) << "a probe nobody asks";
    endGame(run);
}

// The display goes away while the game and its probe are still setting up
// (every connection cut after a few requests, wherever that falls), or the
// game is killed while a display that answers nobody keeps both waiting: no
// process the game started outlives it, and none waits on for a thread it
// does not have. In a process of its own that adopts whatever the game leaves.
TEST_F(SoftwareWindowTest, NoProcessOfTheGameOutlivesALostDisplay) {
    const auto& server = startServer(1024, 768);
    for (size_t cutAfter : {size_t{600}, size_t{2000}, size_t{6000}, testsupport::CuttingDisplay::silent}) {
        testsupport::CuttingDisplay display(server.name(), cutAfter);
        ASSERT_FALSE(display.name().empty());
        const std::string folder = frametest::makeTempFolder("lost_display");
        const pid_t keeper = ::fork();
        if (keeper == 0) {
            ::prctl(PR_SET_CHILD_SUBREAPER, 1);
            const pid_t game = ::fork();
            if (game == 0) execGame(display.name(), folder, "");
            // Every process of the game's, adopted ones included, must end within 20 s.
            for (int i = 0; i < 1000; ++i) {
                if (i == 50 && cutAfter == testsupport::CuttingDisplay::silent) ::kill(game, SIGKILL);
                while (::waitpid(-1, nullptr, WNOHANG) > 0) {}
                if (::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD) ::_exit(0);
                pauseMs(20);
            }
            for (pid_t left : childProcesses(::getpid())) ::kill(left, SIGKILL);
            ::_exit(1);
        }
        ASSERT_GT(keeper, 0);
        int status = -1;
        ::waitpid(keeper, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a process of the game's was still there 20 s after its display went (cut after " << cutAfter
            << " bytes; 0: killed while the display was silent)";
    }
}

}  // namespace

#else
TEST(SoftwareWindow, NeedsX11) { GTEST_SKIP() << "built without the X11 headers"; }
#endif
