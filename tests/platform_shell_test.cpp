// Shell services: the data folder base from the XDG rules, the system name,
// the Windows version table, window icons read from ICO files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ico.h"
#include "platform/platform.h"
#include "platform/test_api.h"
#include "tests/support/headless.h"
#include "tests/support/media_writers.h"
#include "tests/support/temp_dir.h"

using namespace plat;

namespace {

// Each set() notes what the variable was before changing it, and the destructor puts that back.
// Set a name only once per guard: the records are replayed in order, so a second one would restore
// the value of the first set().
struct EnvGuard {
    std::vector<std::pair<std::string, std::string>> saved;
    std::vector<std::string> unset;
    void set(const char* name, const char* value) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string before the setenv below, which may invalidate the pointer
            // getenv returned.
            saved.emplace_back(name, old);
        } else {
            unset.emplace_back(name);
        }
        // Null removes the variable, while "" leaves it set but empty; the folder cases need both.
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvGuard() {
        for (auto& [n, v] : saved) ::setenv(n.c_str(), v.c_str(), 1);
        for (auto& n : unset) ::unsetenv(n.c_str());
    }
};

}  // namespace

TEST(DataFolder, FollowsTheXdgRules) {
    testsupport::TempDir dir;
    std::string home = dir.file("home"), xdg = dir.file("xdg/data");
    struct Case {
        const char* app;
        const char* xdgValue;
        const char* homeValue;
        std::string want;
    };
    // WORDHIVE_APPDATA decides first, even when empty. Without it an absolute XDG_DATA_HOME wins,
    // then HOME, and with neither the answer is empty.
    const Case cases[] = {
        {nullptr, xdg.c_str(), home.c_str(), xdg + "/"},
        {nullptr, "relative/ignored", home.c_str(), home + "/.local/share/"},
        {nullptr, nullptr, home.c_str(), home + "/.local/share/"},
        {nullptr, "", nullptr, ""},
        {"", xdg.c_str(), home.c_str(), ""},   // "cannot be located"
        {dir.path().c_str(), xdg.c_str(), home.c_str(), dir.path() + "/"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so one row's variables never reach the next.
        EnvGuard env;
        env.set("WORDHIVE_APPDATA", c.app);
        env.set("XDG_DATA_HOME", c.xdgValue);
        env.set("HOME", c.homeValue);
        std::string got = specialFolderPath(35);
        EXPECT_EQ(got, c.want);
        // Asking for the path must also leave the folder on disk; an empty answer names none.
        if (!got.empty()) {
            EXPECT_EQ(fileType(got), 2) << "the base is created";
        }
    }
    EXPECT_EQ(specialFolderPath(26), "");
}

TEST(SystemName, LinuxUnlessOverridden) {
    testsupport::startHeadless({});
    // rfind from position 0 can only match at the start, so this tests a prefix and leaves the
    // rest of the name free.
    EXPECT_EQ(osVersionName().rfind("Linux", 0), 0u);
    test::Options o;
    o.osName = "Windows Vista";
    testsupport::startHeadless(o);
    EXPECT_EQ(osVersionName(), "Windows Vista");
}

TEST(SystemName, WindowsVersionTable) {
    struct Case {
        int id, major, minor;
        const char* name;
    };
    // Within id 2, version 10.0 still gets a general name, but under id 1 the unlisted minor 3
    // gives an empty one. Id 0 gives the same name for both versions.
    const Case cases[] = {{2, 5, 0, "Windows 2000"}, {2, 5, 1, "Windows XP"}, {2, 6, 0, "Windows Vista"},
                          {2, 6, 1, "Windows Vista"}, {2, 10, 0, "Windows NT"}, {1, 4, 0, "Windows 95"},
                          {1, 4, 10, "Windows 98"},  {1, 4, 90, "Windows ME"}, {1, 4, 3, ""},
                          {0, 5, 0, "Win32s"}, {0, 3, 10, "Win32s"}, {3, 6, 0, ""}};
    for (const auto& c : cases) EXPECT_EQ(windowsVersionName(c.id, c.major, c.minor), c.name);
}

namespace {

// A 32 x 32 DIB: 32-bit BGRA (alpha set), or 8-bit with a palette and an AND mask.
std::vector<uint8_t> dib(int bpp) {
    const int w = 32, h = 32;
    std::vector<uint8_t> d(40, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        // Lowest byte first: 64 is stored as 40 00 00 00 in hex.
        for (int i = 0; i < 4; ++i) d[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, w);
    // The height in an icon's header counts the colour rows and the mask rows together, so 32 rows
    // are written as 64.
    put32(8, h * 2);
    d[12] = 1;
    d[14] = static_cast<uint8_t>(bpp);
    if (bpp == 8) {
        for (int i = 0; i < 256; ++i) {   // palette: entry i is (B=0, G=i, R=255 - i)
            d.push_back(0);
            d.push_back(static_cast<uint8_t>(i));
            d.push_back(static_cast<uint8_t>(255 - i));
            d.push_back(0);
        }
    }
    // Bottom-up rows: the top row (y = 0) is stored last.
    for (int row = h - 1; row >= 0; --row)
        for (int x = 0; x < w; ++x) {
            if (bpp == 32) {
                d.push_back(10);                           // B
                d.push_back(20);                           // G
                d.push_back(static_cast<uint8_t>(row));    // R = y
                d.push_back(x < 16 ? 255 : 0);             // A
            } else {
                // The palette index is y itself, so row 5 shows as R = 250, G = 5, B = 0.
                d.push_back(static_cast<uint8_t>(row));
            }
        }
    // AND mask: the top row transparent.
    for (int row = h - 1; row >= 0; --row)
        for (int b = 0; b < 4; ++b) d.push_back(row == 0 ? 0xFF : 0x00);
    return d;
}

}  // namespace

TEST(IconReader, ReadsPngAndDibIcons) {
    std::vector<uint8_t> px(16 * 16 * 4, 0);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = 200, px[i + 3] = 255;
    struct Case {
        std::vector<uint8_t> file;
        int w;
        uint32_t topLeft, belowTop, right;   // RGBA at (0, 0), (0, 5), (w - 1, 5)
    };
    // In the 32-bit icon, G = 20 and B = 10 give 140A, R is the row, and alpha drops to 0 in the
    // right half. In the 8-bit one, only the masked top row has alpha 0.
    const Case cases[] = {
        {testsupport::icoWithImage(testsupport::encodePng(px.data(), 16, 16), 16, 16, 32), 16, 0xC80000FF,
         0xC80000FF, 0xC80000FF},
        {testsupport::icoWithImage(dib(32), 32, 32, 32), 32, 0x00140AFF, 0x05140AFF, 0x05140A00},
        {testsupport::icoWithImage(dib(8), 32, 32, 8), 32, 0xFF000000, 0xFA0500FF, 0xFA0500FF},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        // Must stop the test on failure, since the lookups below index into rgba.
        ASSERT_TRUE(detail::decodeIco(c.file.data(), c.file.size(), rgba, w, h));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.w);
        auto at = [&](int x, int y) {
            const uint8_t* p = &rgba[(y * w + x) * 4];
            // The first byte is widened to unsigned because 200 << 24 would not fit a signed int.
            return (uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        };
        EXPECT_EQ(at(0, 0), c.topLeft);
        EXPECT_EQ(at(0, 5), c.belowTop);
        EXPECT_EQ(at(w - 1, 5), c.right);
    }
}

TEST(IconReader, RefusesDamagedFiles) {
    auto good = testsupport::icoWithImage(dib(32), 32, 32, 32);
    // The empty file comes with size 0 and perhaps a null pointer, so the size has to be checked
    // before any read. The 30 bytes hold the 6-byte header, the 16-byte entry and only 8 bytes of
    // image.
    std::vector<std::vector<uint8_t>> bad = {
        {},
        {0, 0, 2, 0, 1, 0},                                                  // a cursor file
        std::vector<uint8_t>(good.begin(), good.begin() + 30),               // cut short
        testsupport::icoWithImage({0x89, 'P', 'N', 'G', 13, 10, 26, 10}, 1, 1, 32),
    };
    auto wrongOffset = good;
    // Bytes 18 to 21 hold the image's offset, lowest byte first. Filling the lower two makes it at
    // least 65535, far past the end of this file of a few thousand bytes.
    wrongOffset[18] = 0xFF;
    wrongOffset[19] = 0xFF;
    bad.push_back(wrongOffset);
    for (const auto& b : bad) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_FALSE(detail::decodeIco(b.data(), b.size(), rgba, w, h));
    }
}
