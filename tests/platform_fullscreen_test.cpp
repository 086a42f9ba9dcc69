// Desktop full screen on a real X server without a window manager (Xvfb, as
// on a bare kiosk or CI machine): with either display driver the game's frame
// must fill the screen, letterboxed, and the pointer must land where the
// picture shows it. Skipped where no Xvfb is installed.
#include <gtest/gtest.h>

#if WORDHIVE_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <time.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/services.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"
#include "tests/support/xvfb_server.h"

namespace {

void pause(int ms) {
    timespec ts{0, ms * 1000000L};
    nanosleep(&ts, nullptr);
}

// The screen as a person sees it: the root window's pixels, read over a
// connection of our own.
class RootView {
public:
    explicit RootView(const std::string& name) : dpy_(XOpenDisplay(name.c_str())) {}
    ~RootView() {
        if (dpy_) XCloseDisplay(dpy_);
    }
    bool open() const { return dpy_ != nullptr; }
    uint32_t pixel(int x, int y) {
        XSync(dpy_, False);
        XImage* im = XGetImage(dpy_, DefaultRootWindow(dpy_), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!im) return 0xFFFFFFFF;
        uint32_t p = static_cast<uint32_t>(XGetPixel(im, 0, 0)) & 0xFFFFFF;
        XDestroyImage(im);
        return p;
    }
    void warpPointer(int x, int y) {
        XWarpPointer(dpy_, None, DefaultRootWindow(dpy_), 0, 0, 0, 0, x, y);
        XSync(dpy_, False);
    }

private:
    Display* dpy_;
};

// Red over the whole 800 x 600 frame, green and blue squares in two corners.
void drawFrame() {
    plat::cls();
    plat::setBlend(3);
    plat::setAlpha(1);
    plat::setScale(1, 1);
    plat::setOrigin(0, 0);
    plat::setColor(255, 0, 0);
    plat::drawRect(0, 0, 800, 600);
    plat::setColor(0, 255, 0);
    plat::drawRect(0, 0, 40, 40);
    plat::setColor(0, 0, 255);
    plat::drawRect(760, 560, 40, 40);
    plat::present();
}

// Where a point of the frame lands on a W x H screen, aspect kept.
struct Letterbox {
    double scale, x0, y0;
    Letterbox(int w, int h) {
        scale = std::min(w / 800.0, h / 600.0);
        x0 = (w - 800 * scale) / 2;
        y0 = (h - 600 * scale) / 2;
    }
    int x(double fx) const { return static_cast<int>(x0 + fx * scale); }
    int y(double fy) const { return static_cast<int>(y0 + fy * scale); }
};

}  // namespace

TEST(FullScreen, FillsABareXScreenWithEitherDriver) {
    if (testsupport::findProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
    struct Case {
        int screenW, screenH;
        int driver;
        bool fromWindow;   // windowed first, then full screen on the same window
    };
    const Case cases[] = {
        {1024, 768, 0, false}, {1024, 768, 1, false}, {1024, 768, 0, true},
        {1024, 768, 1, true},  {1280, 720, 0, false}, {1280, 720, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("screen " + std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + " driver " +
                     std::to_string(c.driver) + (c.fromWindow ? " from a window" : " at start"));
        testsupport::XvfbServer server(c.screenW, c.screenH);
        ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
        RootView screen(server.name());
        ASSERT_TRUE(screen.open());
        ::setenv("DISPLAY", server.name().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        plat::test::Options o;
        o.headless = false;
        testsupport::startHeadless(o);
        plat::detail::shutdownDisplay();   // video starts afresh on this server
        plat::selectDisplayDriver(c.driver);
        if (c.fromWindow) plat::openDisplay(640, 480, 32, 60, true);
        plat::openDisplay(800, 600, 32, 60, false);
        ASSERT_EQ(plat::displayWidth(), 800);

        const Letterbox box(c.screenW, c.screenH);
        const int greenX = box.x(20), greenY = box.y(20), blueX = box.x(780), blueY = box.y(580);
        // X draws asynchronously, and slowly on a loaded machine: wait for the frame.
        bool shown = false;
        for (int i = 0; i < 500 && !shown; ++i) {
            drawFrame();
            shown = screen.pixel(greenX, greenY) == 0x00FF00 && screen.pixel(blueX, blueY) == 0x0000FF;
            if (!shown) pause(20);
        }
        EXPECT_TRUE(shown) << "renderer " << plat::rendererName() << ": at (" << greenX << ", " << greenY
                           << ") " << std::hex << screen.pixel(greenX, greenY) << ", at (" << std::dec << blueX
                           << ", " << blueY << ") " << std::hex << screen.pixel(blueX, blueY);
        EXPECT_EQ(screen.pixel(c.screenW / 2, c.screenH / 2), 0xFF0000u);
        if (box.x0 >= 2) {
            EXPECT_EQ(screen.pixel(static_cast<int>(box.x0 / 2), c.screenH / 2), 0u);   // a bar
        }

        // The pointer over a point of the picture reads as that point of the frame.
        screen.warpPointer(box.x(100.5), box.y(50.5));
        for (int i = 0; i < 500 && (plat::mouseX() != 100 || plat::mouseY() != 50); ++i) {
            drawFrame();
            pause(10);
        }
        EXPECT_NEAR(plat::mouseX(), 100, 1);
        EXPECT_NEAR(plat::mouseY(), 50, 1);

        // Back to a window: the frame at its own size, centred, the desktop around it.
        plat::openDisplay(800, 600, 32, 60, true);
        const int left = (c.screenW - 800) / 2, top = (c.screenH - 600) / 2;
        shown = false;
        for (int i = 0; i < 500 && !shown; ++i) {
            drawFrame();
            shown = screen.pixel(left + 20, top + 20) == 0x00FF00 && screen.pixel(left + 780, top + 580) == 0x0000FF;
            if (!shown) pause(20);
        }
        EXPECT_TRUE(shown) << "windowed again";
        EXPECT_NE(screen.pixel(left - 5, top - 5), 0xFF0000u);
        plat::detail::shutdownDisplay();   // let go of the server before it ends
    }
}

#else
TEST(FullScreen, FillsABareXScreenWithEitherDriver) { GTEST_SKIP() << "built without the X11 headers"; }
#endif
