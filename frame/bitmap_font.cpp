// Bitmap fonts: the descriptor is read line by line, one image is cut from the
// atlas per glyph, and text is measured and drawn left, centred or right.
#include "frame/bitmap_font.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "frame/app.h"

namespace {

constexpr int imageFlags = plat::Masked | plat::Filtered | plat::Mipmapped;
// Without an atlas nothing is cut; numbers are still held to a side no atlas exceeds.
constexpr int32_t largestAtlasSide = 1 << 14;

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool startsWithKey(const std::string& line, const std::string& key) {
    return lowerCase(line.substr(0, key.size())) == key;
}

// Leading blanks, an optional sign, then digits up to the first other
// character; no digits give 0. Values beyond 32 bits stop at the limit.
int32_t integerValue(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT32_MAX) value = int64_t{INT32_MAX} + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(value);
}

int32_t valueAfterEquals(const std::string& line) {
    const size_t equals = line.find('=');
    return equals == std::string::npos ? 0 : integerValue(line.substr(equals + 1));
}

std::string between(const std::string& line, size_t from, size_t to) {
    if (from >= line.size() || to <= from) return "";
    return line.substr(from, to - from);
}

// "X=x,y,w". The first comma is looked for from the second character on, so
// the comma itself can be defined (",=340,0,17").
std::shared_ptr<tempChar> parseCharsetLine(const std::string& line) {
    auto entry = std::make_shared<tempChar>();
    entry->character = line.substr(0, 1);
    size_t p1 = line.find(',', 1);
    if (p1 == std::string::npos) p1 = line.size();
    size_t p2 = p1 < line.size() ? line.find(',', p1 + 1) : std::string::npos;
    if (p2 == std::string::npos) p2 = line.size();
    entry->x = integerValue(between(line, 2, p1));
    entry->y = integerValue(between(line, p1 + 1, p2));
    entry->width = integerValue(between(line, p2 + 1, line.size()));
    return entry;
}

// Numbers beyond the atlas are clamped to one past its edges before any
// arithmetic, so no damaged descriptor overflows (a width of 2147483647 plus
// the 2 of the advance would) and what lay beyond the atlas still does.
int32_t beyondWidth(const plat::PixelView& view) { return (view.rgba ? view.w : largestAtlasSide) + 1; }
int32_t beyondHeight(const plat::PixelView& view) { return (view.rgba ? view.h : largestAtlasSide) + 1; }

void clampToAtlas(tempChar& entry, const plat::PixelView& view) {
    entry.x = std::clamp(entry.x, -beyondWidth(view), beyondWidth(view));
    entry.width = std::clamp(entry.width, -beyondWidth(view), beyondWidth(view));
    entry.y = std::clamp(entry.y, -beyondHeight(view), beyondHeight(view));
}

// A glyph window is cut only when it fits the atlas in size and touches it;
// a damaged descriptor must not ask for a huge image.
bool glyphWindowUsable(const plat::PixelView& view, const tempChar& entry, int32_t blockSize) {
    if (!view.rgba || entry.width <= 0 || blockSize <= 0) return false;
    if (entry.width > view.w || blockSize > view.h) return false;
    return entry.x > -entry.width && entry.x < view.w && entry.y > -blockSize && entry.y < view.h;
}

}  // namespace

void BitmapFont::load(const std::string& name, const std::string& extension) {
    loadAtlas(assetPrefix + name + "." + extension);
    loadIni(assetPrefix + name + ".ini");
}

void BitmapFont::loadAtlas(const std::string& path) { atlas = plat::loadImage(path, imageFlags); }

void BitmapFont::loadIni(const std::string& path) {
    plat::FileRef file = plat::openRead(path);
    if (!file) return;
    std::string section;
    do {
        const std::string line = plat::readLine(file);
        if (!line.empty() && line.front() == '[' && line.back() == ']') {
            section = lowerCase(line);
        } else if (section == "[global]") {
            if (startsWithKey(line, "width")) width = valueAfterEquals(line);
            if (startsWithKey(line, "height")) height = valueAfterEquals(line);
        } else if (section == "[text]") {
            if (startsWithKey(line, "blocksize")) blockSize = valueAfterEquals(line);
        } else if (section == "[charset]") {
            if (line.size() >= 2 && line[1] == '=') {
                chars[static_cast<unsigned char>(line[0])] = parseCharsetLine(line);
            }
        }
    } while (!plat::eof(file));
    plat::closeFile(file);

    const plat::PixelView view = plat::lockPixels(atlas, 0);
    blockSize = std::clamp(blockSize, -beyondHeight(view), beyondHeight(view));
    for (size_t c = 0; c < chars.size(); ++c) {
        if (!chars[c]) continue;
        tempChar& entry = *chars[c];
        clampToAtlas(entry, view);
        if (glyphWindowUsable(view, entry, blockSize)) {
            glyphs[c] = plat::imageFromPixels(view, entry.x, entry.y, entry.width, blockSize, imageFlags);
        }
        entry.width += 2;
    }
    plat::unlockPixels(atlas);
}

float BitmapFont::textWidth(const std::string& text) {
    float sx = 1, sy = 1;
    plat::getScale(sx, sy);
    plat::setScale(1, 1);
    float total = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            total += static_cast<float>(spaceWidth) * spacing;
        } else if (glyphs[c]) {
            total += static_cast<float>(chars[c]->width) * spacing;
        }
    }
    plat::setScale(sx, sy);
    return total;
}

void BitmapFont::drawText(const std::string& text, int32_t x, int32_t y, int justify) {
    float penX = static_cast<float>(x);
    const float penY = static_cast<float>(y);
    float sx = 1, sy = 1;
    plat::getScale(sx, sy);
    if (justify != 0) {
        double total = 0;
        for (char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == ' ') {
                total += static_cast<double>(spaceWidth) * spacing;
            } else if (glyphs[c]) {
                total += static_cast<double>(chars[c]->width) * spacing;
            }
        }
        total *= sx;
        if (justify == 1) penX -= static_cast<float>(total / 2);
        if (justify == 2) penX -= static_cast<float>(total);
    }
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            penX += static_cast<float>(spaceWidth) * spacing * sx;
        } else if (glyphs[c]) {
            plat::drawImage(glyphs[c], penX, penY, 0);
            penX += static_cast<float>(chars[c]->width) * spacing * sx;
        }
    }
}
