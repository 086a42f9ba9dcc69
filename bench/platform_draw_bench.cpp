// Cost of a session-like frame at 800 x 600 through the platform's renderer:
// a stretched background, 72 tiles in mask mode with their letters, about
// 150 glyphs, panes and rectangles, a turned hive, a few spinning additive
// sprites.
//   platform_draw_bench            headless software renderer
//   platform_draw_bench --window   a real window (display driver 0; run under
//                                  a display or xvfb-run); add --opengl for 1
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/test_api.h"

using namespace plat;

namespace {

// Colours come from the pixel's position, so no image file is needed. With hexagon set, each cell
// gets its own opaque hexagon on a clear ground, and alpha is 255 or 0, never between. The cell
// sizes are divisors and must not be zero.
ImageRef makeImage(int w, int h, int cellW, int cellH, int flags, bool hexagon) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 7);
            p[1] = static_cast<uint8_t>(y * 5);
            p[2] = static_cast<uint8_t>(x ^ y);
            // Measured from pixel centres, which keeps the shape symmetric: in a cell 64 wide,
            // columns 0 and 63 both give 31.5.
            double dx = std::fabs((x % cellW) + 0.5 - cellW / 2.0), dy = std::fabs((y % cellH) + 0.5 - cellH / 2.0);
            // In a 64 x 64 cell the half-width limit shrinks from about 29.8 at dy 0.5 to 15 at dy
            // 27.5; rows further out stay clear.
            p[3] = hexagon ? (dy < cellH * 0.44 && dx < cellW * 0.47 - dy * 0.55 ? 255 : 0) : 255;
        }
    return imageFromRGBA(px.data(), w, h, cellW, cellH, flags);
}

}  // namespace

int main(int argc, char** argv) {
    bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
    // Read only as the second argument; given first, it has no effect.
    bool opengl = argc > 2 && std::strcmp(argv[2], "--opengl") == 0;
    test::Options o;
    o.headless = !window;
    test::configure(o);
    platformStart(argc, argv);
    if (opengl) selectDisplayDriver(1);
    openDisplay(800, 600, 32, 60, true);
    ImageRef background = makeImage(512, 512, 512, 512, 3, false);
    // The 17 cells match the % 17 in the frame loop; a narrower strip needs a smaller modulus
    // there.
    ImageRef tiles = makeImage(64 * 17, 64, 64, 64, 1, true);
    ImageRef letters = makeImage(64 * 8, 64 * 4, 64, 64, 6, true);
    ImageRef glyphs = makeImage(32 * 16, 32 * 4, 32, 32, 7, true);
    ImageRef pane = makeImage(250, 600, 250, 600, 3, false);
    ImageRef hive = makeImage(256, 256, 256, 256, 3, true);
    setHandle(hive, 70, 140);
    for (const ImageRef& im : {tiles, letters, glyphs}) midHandle(im);
    const int frames = 600;
    double worst = 0, total = 0, cpuTotal = 0;
    for (int f = 0; f < frames; ++f) {
        auto start = std::chrono::steady_clock::now();
        // This clock adds up the CPU time of all the process's threads, while the steady clock
        // also counts time spent waiting.
        timespec cpu0{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
        // Draw state carries over, and the last frame ended in black at half alpha, so each frame
        // sets everything again.
        setRotation(0);
        setAlpha(1);
        setColor(255, 255, 255);
        setBlend(2);
        setScale(1, 1);
        drawImageStretched(background, 0, 0, 800, 600);
        setBlend(3);
        drawImage(pane, 550, 0);
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 8; ++r) {
                // Odd columns sit 28.5 lower, half the row step of 57, so the hexagons interlock:
                // column 1, row 0 lands at 105.5, 88.5.
                float x = 56 + 49.5f * c, y = 60 + 57 * r + (c % 2) * 28.5f;
                setBlend(1);
                drawImage(tiles, x, y, (c + r) % 17);
                setBlend(3);
                setScale(0.6f, 0.6f);
                drawImage(letters, x, y, (c * 8 + r) % 26);
                setScale(1, 1);
            }
        setScale(0.5f, 0.5f);
        for (int g = 0; g < 150; ++g) drawImage(glyphs, 560 + (g % 25) * 9, 20 + (g / 25) * 40, g % 64);
        setScale(1, 1);
        setBlend(4);
        setAlpha(0.4f);
        for (int t = 0; t < 12; ++t) {
            // One degree more each frame, so a sprite meets the same angle again only after 360
            // frames.
            setRotation(static_cast<float>(t * 30 + f));
            drawImage(glyphs, 100 + t * 40, 560, t);
        }
        setRotation(-15);   // the hive: turned, but by the same angle every frame
        setBlend(3);
        setAlpha(1);
        setColor(255, 255, 255);
        drawImage(hive, 640, 420);
        setRotation(0);
        setAlpha(0.5f);
        setColor(0, 0, 0);
        for (int p = 0; p < 6; ++p) drawRect(560, 300 + p * 40, 220, 30);
        present();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        timespec cpu1{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
        // The nanosecond part may be negative and the seconds make up for it: 1.9 s to 2.1 s gives
        // 1000 - 800 = 200 ms.
        double cpuMs = (cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e6;
        // The first 30 frames are drawn but left out as warm-up, so the averages divide by frames
        // - 30, here 570.
        if (f >= 30) {
            cpuTotal += cpuMs;
            total += ms;
            worst = std::max(worst, ms);
        }
    }
    std::printf("%s (%s): %.3f ms per frame on average (%.3f ms of CPU time), %.3f ms at worst (%d frames)\n",
                window ? "window" : "headless", rendererName().c_str(), total / (frames - 30), cpuTotal / (frames - 30), worst,
                frames - 30);
    return 0;
}
