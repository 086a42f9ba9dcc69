// Images: whole or cut into strips of cells, a handle per image, per-frame
// CPU pixels with collision masks, and textures made lazily for the current
// renderer (so images outlive display changes).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx.h"
#include "platform/soft_backdrop.h"

namespace plat {

// Builds images from decoded or copied pixels, one frame per cell, and derives from them what
// draws and collision checks need. A frame's rgba is the source; masks, textures, smaller mip
// levels and software copies follow from it. lockPixels marks an image dirty, and refreshImage,
// run by unlockPixels or the next texture request, drops the derived data and rebuilds the masks;
// textures are then remade on request. A texture counts only while its stored generation equals
// the renderer's, so the destructor destroys no others.
Image::~Image() {
    detail::settleBackdrop();   // it may be showing this image's pixels
    for (auto& f : frames) {
        if (f.tex && f.texGen == detail::rendererGeneration() && detail::renderer()) SDL_DestroyTexture(f.tex);
        if (f.maskTex && f.maskGen == detail::rendererGeneration() && detail::renderer())
            SDL_DestroyTexture(f.maskTex);
        for (size_t i = 0; i < f.mipTex.size(); ++i)
            if (f.mipTex[i] && f.mipGen[i] == detail::rendererGeneration() && detail::renderer())
                SDL_DestroyTexture(f.mipTex[i]);
    }
}

namespace detail {

namespace {

// The cut is the one frameTexture uses for its thresholded copy (127 out, 128 in), so mask and
// drawn shape agree.
void buildMask(Image& im, ImageFrame& f) {
    if (!(im.flags & Masked)) {
        f.solid.clear();
        return;
    }
    size_t n = static_cast<size_t>(im.cellW) * im.cellH;
    f.solid.resize(n);
    for (size_t i = 0; i < n; ++i) f.solid[i] = f.rgba[4 * i + 3] >= 128 ? 1 : 0;
}

// Everything derived from the frame's pixels goes at once, mip pixels included, as they were
// computed from the old ones. Textures of an earlier generation are only forgotten, since they are
// already invalid.
void dropTextures(ImageFrame& f) {
    forgetSoftCopies(f);
    bool live = renderer() != nullptr;
    if (f.tex && f.texGen == rendererGeneration() && live) SDL_DestroyTexture(f.tex);
    if (f.maskTex && f.maskGen == rendererGeneration() && live) SDL_DestroyTexture(f.maskTex);
    for (size_t i = 0; i < f.mipTex.size(); ++i)
        if (f.mipTex[i] && f.mipGen[i] == rendererGeneration() && live) SDL_DestroyTexture(f.mipTex[i]);
    f.mips.clear();
    f.mipTex.clear();
    f.mipGen.clear();
    f.tex = f.maskTex = nullptr;
    f.texGen = f.maskGen = 0;
}

}  // namespace

// RGBA32 names the byte order in memory, so the same bytes suit either endianness.
SDL_Texture* textureFromRGBA(const uint8_t* rgba, int w, int h, bool linear) {
    SDL_Texture* t = SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, rgba, w * 4);
    SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

namespace {

SDL_Texture* upload(const Image& im, const uint8_t* rgba) {
    return textureFromRGBA(rgba, im.cellW, im.cellH, (im.flags & Filtered) != 0);
}

}  // namespace

// Cells are numbered along the rows from the top left. Pixels are copied, so the caller's buffer
// may go afterwards; leftover strips at the right and bottom are ignored. Returns null for bad
// sizes or a range past the last cell.
ImageRef makeImage(std::string name, const uint8_t* rgba, int w, int h, int cellW, int cellH, int first, int count,
                   int flags) {
    if (!rgba || w <= 0 || h <= 0 || cellW <= 0 || cellH <= 0 || first < 0 || count <= 0) return nullptr;
    int perRow = w / cellW, rows = h / cellH;
    if (perRow <= 0 || rows <= 0) return nullptr;
    if (static_cast<int64_t>(first) + count > static_cast<int64_t>(perRow) * rows) return nullptr;
    auto im = std::make_shared<Image>();
    im->name = std::move(name);
    im->flags = flags;
    im->cellW = cellW;
    im->cellH = cellH;
    im->frames.resize(count);
    for (int k = 0; k < count; ++k) {
        int cell = first + k;
        // For w = 100 and cellW = 32 there are 3 cells to a row, so cell 4 is column 1, row 1, at
        // x = 32, y = cellH.
        int cx = (cell % perRow) * cellW, cy = (cell / perRow) * cellH;
        ImageFrame& f = im->frames[k];
        f.rgba.resize(static_cast<size_t>(cellW) * cellH * 4);
        for (int y = 0; y < cellH; ++y)
            std::memcpy(&f.rgba[static_cast<size_t>(y) * cellW * 4],
                        rgba + (static_cast<size_t>(cy + y) * w + cx) * 4, static_cast<size_t>(cellW) * 4);
        buildMask(*im, f);
    }
    return im;
}

void refreshImage(Image& im) {
    if (!im.dirty) return;
    for (auto& f : im.frames) {
        dropTextures(f);
        buildMask(im, f);
    }
    im.dirty = false;
}

SDL_Texture* frameTexture(Image& im, int frame, bool thresholded) {
    if (!renderer() || frame < 0 || frame >= static_cast<int>(im.frames.size())) return nullptr;
    // Must come before the texture is looked at, because it may drop it.
    refreshImage(im);
    ImageFrame& f = im.frames[frame];
    uint32_t gen = rendererGeneration();
    if (!thresholded) {
        if (!f.tex || f.texGen != gen) {
            f.tex = upload(im, f.rgba.data());
            f.texGen = gen;
        }
        return f.tex;
    }
    if (!f.maskTex || f.maskGen != gen) {
        std::vector<uint8_t> copy = f.rgba;
        for (size_t i = 3; i < copy.size(); i += 4) copy[i] = copy[i] >= 128 ? 255 : 0;
        f.maskTex = upload(im, copy.data());
        f.maskGen = gen;
    }
    return f.maskTex;
}

int mipLevelFor(const Image& im, float kx, float ky) {
    if (!(im.flags & Mipmapped)) return 0;
    // The larger scale decides, so the less shrunk side keeps its detail. A 64 x 64 cell at 0.2
    // goes 0.2, 0.4, 0.8 and stops at level 2, whose 16 x 16 pixels are then drawn at 0.8.
    float m = std::max(std::fabs(kx), std::fabs(ky));
    int level = 0;
    // Each level halves the size; stop before a side would drop below 2.
    while (m <= 0.5f && (im.cellW >> (level + 1)) >= 2 && (im.cellH >> (level + 1)) >= 2 && level < 8) {
        m *= 2;
        ++level;
    }
    return level;
}

// Makes the missing levels in turn, each from the one before, and keeps them in the frame, which
// owns the returned pixels until dropTextures clears them. Neither frame nor dirty is checked
// here; levelTexture sees to both first.
const uint8_t* levelPixels(Image& im, int frame, int level, int& w, int& h) {
    ImageFrame& f = im.frames[frame];
    w = im.cellW;
    h = im.cellH;
    if (level <= 0) return f.rgba.data();
    while (static_cast<int>(f.mips.size()) < level) {
        const uint8_t* src = f.mips.empty() ? f.rgba.data() : f.mips.back().data();
        // l is the last level made, so pw x ph is the size of src: for cellW = 10 the widths run
        // 10, 5, 2, the same as shifting 10 by the level.
        int l = static_cast<int>(f.mips.size());
        int pw = std::max(1, im.cellW >> l), ph = std::max(1, im.cellH >> l);
        int nw = std::max(1, pw / 2), nh = std::max(1, ph / 2);
        std::vector<uint8_t> next(static_cast<size_t>(nw) * nh * 4);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                // A 2 x 2 box, colour weighted by alpha so edges do not darken.
                float rgb[3] = {0, 0, 0}, alpha = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // The clamp matters when a side is down to 1: the box then reads that one
                        // row or column twice.
                        int sx = std::min(pw - 1, 2 * x + dx), sy = std::min(ph - 1, 2 * y + dy);
                        const uint8_t* p = src + (static_cast<size_t>(sy) * pw + sx) * 4;
                        float a = p[3];
                        for (int c = 0; c < 3; ++c) rgb[c] += p[c] * a;
                        alpha += a;
                    }
                uint8_t* o = &next[(static_cast<size_t>(y) * nw + x) * 4];
                // One texel of red 200 at alpha 255 beside three clear ones gives red 200, not 50,
                // and alpha 255 / 4, rounded to 64. A wholly clear box gets black rather than a
                // division by zero.
                for (int c = 0; c < 3; ++c) o[c] = alpha > 0 ? static_cast<uint8_t>(rgb[c] / alpha + 0.5f) : 0;
                o[3] = static_cast<uint8_t>(alpha / 4 + 0.5f);
            }
        f.mips.push_back(std::move(next));
        f.mipTex.push_back(nullptr);
        f.mipGen.push_back(0);
    }
    w = std::max(1, im.cellW >> level);
    h = std::max(1, im.cellH >> level);
    return f.mips[level - 1].data();
}

SDL_Texture* levelTexture(Image& im, int frame, int level) {
    if (level <= 0) return frameTexture(im, frame, false);
    if (!renderer() || frame < 0 || frame >= static_cast<int>(im.frames.size())) return nullptr;
    // Has to precede levelPixels, which would otherwise return levels made from the old pixels.
    refreshImage(im);
    int w = 0, h = 0;
    const uint8_t* px = levelPixels(im, frame, level, w, h);
    ImageFrame& f = im.frames[frame];
    uint32_t gen = rendererGeneration();
    if (!f.mipTex[level - 1] || f.mipGen[level - 1] != gen) {
        f.mipTex[level - 1] = textureFromRGBA(px, w, h, (im.flags & Filtered) != 0);
        f.mipGen[level - 1] = gen;
    }
    return f.mipTex[level - 1];
}

}  // namespace detail

ImageRef loadImage(const std::string& path, int flags) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!detail::decodeImageFile(path, rgba, w, h)) return nullptr;
    return detail::makeImage(path, rgba.data(), w, h, w, h, 0, 1, flags);
}

ImageRef loadImageStrip(const std::string& path, int cellW, int cellH, int first, int count, int flags) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!detail::decodeImageFile(path, rgba, w, h)) return nullptr;
    return detail::makeImage(path, rgba.data(), w, h, cellW, cellH, first, count, flags);
}

// Takes each whole cell. The cell size is checked before it divides; a picture smaller than one
// cell gives count 0, which makeImage refuses.
ImageRef imageFromRGBA(const uint8_t* rgba, int w, int h, int cellW, int cellH, int flags) {
    if (cellW <= 0 || cellH <= 0) return nullptr;
    int count = (w / cellW) * (h / cellH);
    return detail::makeImage("", rgba, w, h, cellW, cellH, 0, count, flags);
}

void setHandle(const ImageRef& im, float x, float y) {
    if (!im) return;
    im->hx = x;
    im->hy = y;
}

void midHandle(const ImageRef& im) {
    if (!im) return;
    im->hx = static_cast<float>(im->cellW / 2);
    im->hy = static_cast<float>(im->cellH / 2);
}

void getHandle(const ImageRef& im, float& x, float& y) {
    x = im ? im->hx : 0;
    y = im ? im->hy : 0;
}

int frameCount(const ImageRef& im) { return im ? static_cast<int>(im->frames.size()) : 0; }
int cellWidth(const ImageRef& im) { return im ? im->cellW : 0; }
int cellHeight(const ImageRef& im) { return im ? im->cellH : 0; }

const std::string& imageName(const ImageRef& im) {
    static const std::string none;
    return im ? im->name : none;
}

// The view points straight at the frame's own pixels, with the pitch in bytes. The image is marked
// dirty even for a caller that only reads.
PixelView lockPixels(const ImageRef& im, int frame) {
    if (!im || frame < 0 || frame >= static_cast<int>(im->frames.size())) return {};
    detail::releaseHeldDraws();   // drawn from the pixels as they were
    im->dirty = true;   // the caller may write; textures and masks follow at the next use
    ImageFrame& f = im->frames[frame];
    return PixelView{f.rgba.data(), im->cellW, im->cellH, im->cellW * 4};
}

void unlockPixels(const ImageRef& im) {
    if (im) detail::refreshImage(*im);
}

// Copies a rectangle that may hang over the view's edges: with x = -2, columns 0 and 1 stay clear
// and column 2 takes source column 0. A view without pixels gives a wholly transparent image.
ImageRef imageFromPixels(const PixelView& view, int x, int y, int w, int h, int flags) {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);   // outside the source: transparent
    if (view.rgba) {
        for (int j = 0; j < h; ++j) {
            int sy = y + j;
            if (sy < 0 || sy >= view.h) continue;
            for (int i = 0; i < w; ++i) {
                int sx = x + i;
                if (sx < 0 || sx >= view.w) continue;
                std::memcpy(&rgba[(static_cast<size_t>(j) * w + i) * 4],
                            view.rgba + static_cast<size_t>(sy) * view.pitch + static_cast<size_t>(sx) * 4, 4);
            }
        }
    }
    return detail::makeImage("", rgba.data(), w, h, w, h, 0, 1, flags);
}

}  // namespace plat
