// Bitmap fonts: an atlas image plus a descriptor naming each glyph's rectangle.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

struct tempChar {
    std::string character;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;   // after loading: glyph width + 2, the advance before spacing
};

class BitmapFont {
public:
    std::array<std::shared_ptr<tempChar>, 256> chars{};
    int32_t blockSize = 0;
    float spacing = 1.0f;
    int32_t spaceWidth = 16;
    plat::ImageRef atlas;
    int32_t width = 0;
    int32_t height = 0;
    std::array<plat::ImageRef, 256> glyphs{};

    void load(const std::string& name, const std::string& extension);
    void loadAtlas(const std::string& path);
    void loadIni(const std::string& path);
    float textWidth(const std::string& text);
    void drawText(const std::string& text, int32_t x, int32_t y, int justify);
};
