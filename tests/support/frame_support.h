// Helpers for the application-frame tests: temporary folders, raw files, a
// headless platform, and small fixture fonts drawn in the test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/test_api.h"

namespace frametest {

// A new empty folder under the build tree; the path ends with "/".
std::string makeTempFolder(const std::string& label);

void writeFile(const std::string& path, const std::string& bytes);
// The whole file, or "" when it cannot be read.
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
bool folderExists(const std::string& path);

// Headless drawing, virtual clock and audio, message boxes logged.
plat::test::Options headlessOptions();

// Points the data folder globals at base + "Pinemoor/Zunda's Wordhive/".
void useDataFolderBase(const std::string& base);

// A 32-bit value in the files' byte order (least significant byte first).
void appendInt(std::string& out, int32_t value);

// The 27 bytes of a "prefs.cfg" with these values.
std::string prefsBytes(int32_t width, int32_t height, int32_t depth, int windowed, int displayDriver,
                       int audioDriver, int32_t music, int32_t sound, int32_t lastPlayer);

// An RGBA atlas of w x h whose every pixel encodes its own position (red = x
// & 255, green = y & 255, blue = 255 - ((x + y) & 255), alpha 255), saved as PNG.
void writeAtlasPng(const std::string& path, int w, int h);
// The colour writeAtlasPng gives pixel (x, y), as 0xRRGGBBAA.
uint32_t atlasPixel(int x, int y);

}  // namespace frametest
