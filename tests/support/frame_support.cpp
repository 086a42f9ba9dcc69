/*
 * Gives the frame tests their files and settings: unique temporary folders, whole-file reads and
 * writes, platform options, preference bytes and a test atlas. The byte builders return strings
 * that writeFile() can store unchanged, and writeAtlasPng() takes its colours from atlasPixel(),
 * so a test can compute the expected colour of a pixel without reading the picture.
 */
#include "tests/support/frame_support.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "frame/app.h"

namespace frametest {

namespace fs = std::filesystem;

std::string makeTempFolder(const std::string& label) {
    static std::atomic<int> counter{0};
    const fs::path root = fs::path(WORDHIVE_BINARY_DIR) / "test-tmp";
    fs::path folder;
    // The process id separates test programs running side by side and the counter separates calls
    // within one. The loop skips folders left by an earlier process that had the same id.
    do {
        folder = root / (label + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    } while (fs::exists(folder));
    fs::create_directories(folder);
    return folder.string() + "/";
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool fileExists(const std::string& path) { return fs::is_regular_file(path); }

bool folderExists(const std::string& path) { return fs::is_directory(path); }

plat::test::Options headlessOptions() {
    plat::test::Options options;
    options.headless = true;
    options.virtualClock = true;
    options.logMessageBoxes = true;
    options.osName = "Linux test";
    return options;
}

void useDataFolderBase(const std::string& base) {
    // Plain joining, so base must already end with a separator, as makeTempFolder() results do.
    dataFolderBase = base;
    dataFolder = base + "Pinemoor\\Zunda's Wordhive\\";
}

void appendInt(std::string& out, int32_t v) {
    // Unsigned, so the shifts also work on negative values. For example 800 is 0x320 and is
    // written as the bytes 20 03 00 00.
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

std::string prefsBytes(int32_t width, int32_t height, int32_t depth, int windowed, int displayDriver,
                       int audioDriver, int32_t music, int32_t sound, int32_t lastPlayer) {
    // The order and widths are the file layout: three 4-byte values, three single bytes at offsets
    // 12 to 14, then three more 4-byte values from offset 15.
    std::string out;
    appendInt(out, width);
    appendInt(out, height);
    appendInt(out, depth);
    out.push_back(static_cast<char>(windowed));
    out.push_back(static_cast<char>(displayDriver));
    out.push_back(static_cast<char>(audioDriver));
    appendInt(out, music);
    appendInt(out, sound);
    appendInt(out, lastPlayer);
    return out;
}

uint32_t atlasPixel(int x, int y) {
    // The pattern repeats every 256 pixels. For example (300, 10) gives red 44, green 10 and blue
    // 255 - 54 = 201, which is 0x2C0AC9FF.
    const uint32_t r = static_cast<uint32_t>(x) & 255;
    const uint32_t g = static_cast<uint32_t>(y) & 255;
    const uint32_t b = 255 - (static_cast<uint32_t>(x + y) & 255);
    return (r << 24) | (g << 16) | (b << 8) | 255;
}

void writeAtlasPng(const std::string& path, int w, int h) {
    plat::test::Frame frame;
    frame.w = w;
    frame.h = h;
    frame.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t p = atlasPixel(x, y);
            uint8_t* px = &frame.rgba[(static_cast<size_t>(y) * w + x) * 4];
            px[0] = static_cast<uint8_t>(p >> 24);
            px[1] = static_cast<uint8_t>(p >> 16);
            px[2] = static_cast<uint8_t>(p >> 8);
            px[3] = static_cast<uint8_t>(p);
        }
    }
    plat::test::savePng(frame, path);
}

}  // namespace frametest
