// What showing a frame costs on the software path in a real window: the
// game's 800 x 600 frame in desktop full screen on a virtual X server of its
// own (display driver 0, no GPU), present() timed alone, in this thread's
// processor time and in wall time (the display's own copy included), for
// frames that change all over, in a few places, or not at all.
//
//   window_present_bench [--sizes 800x600,1920x1080] [--frames 300]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "platform/platform.h"
#include "platform/services.h"
#include "platform/test_api.h"
#include "tests/support/xvfb_server.h"

using namespace plat;

namespace {

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// An opaque 800 x 600 picture whose neighbouring pixels all differ.
ImageRef backdrop() {
    std::vector<uint8_t> px(800 * 600 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        const uint32_t v = static_cast<uint32_t>(i / 4) * 2654435761u;
        px[i] = static_cast<uint8_t>(v >> 8);
        px[i + 1] = static_cast<uint8_t>(v >> 16);
        px[i + 2] = static_cast<uint8_t>(v >> 24);
        px[i + 3] = 255;
    }
    return imageFromRGBA(px.data(), 800, 600, 800, 600, DefaultFlags);
}

enum class Change { All, Some, None };

// Frame k: the backdrop (moved along each frame when all of it changes)
// and, when some of it changes, a few small moving bars like the menus' drips.
void drawFrame(const ImageRef& image, Change change, int k) {
    cls();
    setBlend(2);
    setAlpha(1);
    setColor(255, 255, 255);
    setScale(1, 1);
    drawImage(image, change == Change::All ? static_cast<float>(k % 2) : 0.0f, 0);
    if (change != Change::Some) return;
    setBlend(3);
    setColor(250, 180, 40);
    for (int d = 0; d < 4; ++d) drawRect(100.0f + d * 170, 0, 24, static_cast<float>((k * (d + 2)) % 600));
}

struct Timing {
    bench::Stats cpu, wall;
};

Timing timePresents(const ImageRef& image, Change change, int frames) {
    std::vector<double> cpu, wall;
    for (int k = 0; k < frames + 20; ++k) {
        drawFrame(image, change, k);
        const double c0 = threadCpuMs();
        const auto w0 = bench::Clock::now();
        present();
        const double c1 = threadCpuMs();
        if (k < 20) continue;   // the window settles first
        cpu.push_back(c1 - c0);
        wall.push_back(bench::msSince(w0));
    }
    return {bench::statsOf(cpu), bench::statsOf(wall)};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<int, int>> sizes{{800, 600}, {1920, 1080}};
    int frames = 300;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(10, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--sizes") == 0) {
            sizes.clear();
            std::istringstream in(argv[i + 1]);
            std::string item;
            int w = 0, h = 0;
            while (std::getline(in, item, ','))
                if (std::sscanf(item.c_str(), "%dx%d", &w, &h) == 2) sizes.push_back({w, h});
        }
    }
    if (testsupport::findProgram("Xvfb").empty()) {
        std::fprintf(stderr, "window_present_bench: needs Xvfb\n");
        return 2;
    }
    std::printf("present() of an 800 x 600 frame, full screen, %d frames: median / 95th percentile, ms\n", frames);
    for (auto [w, h] : sizes) {
        testsupport::XvfbServer server(w, h);
        if (server.name().empty()) return 1;
        ::setenv("DISPLAY", server.name().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        test::Options o;
        o.headless = false;
        o.virtualClock = false;
        test::configure(o);
        platformStart(argc, argv);
        selectDisplayDriver(0);
        openDisplay(800, 600, 32, 60, false);
        const ImageRef image = backdrop();
        std::printf("\ndesktop %d x %d (%s renderer)\n", w, h, rendererName().c_str());
        const struct {
            const char* name;
            Change change;
        } cases[] = {{"all of it changes", Change::All}, {"a few bars change", Change::Some}, {"nothing changes", Change::None}};
        for (const auto& c : cases) {
            Timing t = timePresents(image, c.change, frames);
            std::printf("  %-20s processor %6.3f / %6.3f   wall %6.3f / %6.3f\n", c.name, t.cpu.median, t.cpu.p95,
                        t.wall.median, t.wall.p95);
        }
        detail::shutdownDisplay();   // let go of the server before it ends
    }
    return 0;
}
