// Turned and mirrored draws on the software renderer: the cell is resampled
// on the CPU at screen pixel centres (nearest, or bilinear for filtered
// images) into a texture blitted at a whole-pixel pivot. The result is kept,
// so a picture turned by the same angle frame after frame costs one blit.
#include <algorithm>
#include <cmath>

#include "platform/gfx.h"

namespace plat::detail {

TurnMap turnMap(float pivotX, float pivotY, float rotation, float kx, float ky, float hx, float hy) {
    TurnMap m;
    m.pivotX = static_cast<int>(std::lround(pivotX));
    m.pivotY = static_cast<int>(std::lround(pivotY));
    double rad = static_cast<double>(rotation) * M_PI / 180.0;
    m.c = std::cos(rad);
    m.s = std::sin(rad);
    m.kx = kx;
    m.ky = ky;
    m.hx = hx;
    m.hy = hy;
    return m;
}

// Turns the four scaled corners and takes their box, relative to the pivot and half-open. An
// unscaled 64 x 64 cell held at 32,32 with no rotation spans -32 to 32, and ceil(-32.5) = -32 and
// ceil(31.5) = 32 give 64 pixels. Negative scales work too, since minimum and maximum are taken
// afterwards.
void turnBounds(const TurnMap& m, int cellW, int cellH, int& x0, int& y0, int& x1, int& y1) {
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    const double qx[4] = {0, static_cast<double>(cellW), static_cast<double>(cellW), 0};
    const double qy[4] = {0, 0, static_cast<double>(cellH), static_cast<double>(cellH)};
    for (int i = 0; i < 4; ++i) {
        double dx = (qx[i] - m.hx) * m.kx, dy = (qy[i] - m.hy) * m.ky;
        double sx = dx * m.c - dy * m.s, sy = dx * m.s + dy * m.c;
        minX = std::min(minX, sx);
        maxX = std::max(maxX, sx);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
    }
    // Pixels whose centres lie inside the box.
    x0 = static_cast<int>(std::ceil(minX - 0.5));
    x1 = static_cast<int>(std::ceil(maxX - 0.5));
    y0 = static_cast<int>(std::ceil(minY - 0.5));
    y1 = static_cast<int>(std::ceil(maxY - 0.5));
}

namespace {

// Works backwards from each output pixel to a cell pixel, so the result has no holes. The inverse
// mapping is done once per row and then advanced by a constant step. Both scales must be non-zero,
// because the steps divide by them.
void resampleNearest(const uint8_t* src, int cw, int ch, const TurnMap& m, int x0, int y0, int w, int h,
                     uint8_t* out) {
    for (int j = 0; j < h; ++j) {
        double qx, qy;
        m.imagePoint(m.pivotX + x0 + 0.5, m.pivotY + y0 + j + 0.5, qx, qy);
        // This is the inverse rotation: at 90 degrees, one pixel to the right on screen leaves qx
        // as it is and moves qy back by 1 / ky.
        double stepX = m.c / m.kx, stepY = -m.s / m.ky;   // one pixel to the right
        uint32_t* row = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(j) * w * 4);
        for (int i = 0; i < w; ++i, qx += stepX, qy += stepY) {
            int ix = static_cast<int>(std::floor(qx)), iy = static_cast<int>(std::floor(qy));
            // The four channels are copied as one 32-bit word, so their order does not matter
            // here.
            row[i] = (ix >= 0 && iy >= 0 && ix < cw && iy < ch)
                         ? reinterpret_cast<const uint32_t*>(src)[static_cast<size_t>(iy) * cw + ix]
                         : 0;
        }
    }
}

// Bilinear over premultiplied texels; texels outside the cell are transparent.
void resampleLinear(const uint8_t* src, int cw, int ch, const TurnMap& m, int x0, int y0, int w, int h,
                    uint8_t* out) {
    // Colour is weighted by alpha so that hidden colour in transparent texels does not bleed into
    // the edges. Alpha itself stays on the 0 to 255 scale.
    auto texel = [&](int x, int y, float* p) {
        if (x < 0 || y < 0 || x >= cw || y >= ch) {
            p[0] = p[1] = p[2] = p[3] = 0;
            return;
        }
        const uint8_t* t = src + (static_cast<size_t>(y) * cw + x) * 4;
        float a = t[3] / 255.0f;
        p[0] = t[0] * a;
        p[1] = t[1] * a;
        p[2] = t[2] * a;
        p[3] = t[3];
    };
    for (int j = 0; j < h; ++j) {
        double qx, qy;
        m.imagePoint(m.pivotX + x0 + 0.5, m.pivotY + y0 + j + 0.5, qx, qy);
        double stepX = m.c / m.kx, stepY = -m.s / m.ky;
        uint8_t* row = out + static_cast<size_t>(j) * w * 4;
        for (int i = 0; i < w; ++i, qx += stepX, qy += stepY) {
            // Texel centres lie at half coordinates: qx = 0.5 falls exactly on texel 0 with no
            // share of texel 1.
            double fx = qx - 0.5, fy = qy - 0.5;
            int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
            uint8_t* o = row + i * 4;
            // Index -1 is let through because its right or lower neighbour is still in the cell;
            // this gives the soft outer edge.
            if (ix < -1 || iy < -1 || ix >= cw || iy >= ch) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            float tx = static_cast<float>(fx - ix), ty = static_cast<float>(fy - iy);
            float a[4], b[4], c[4], d[4];
            texel(ix, iy, a);
            texel(ix + 1, iy, b);
            texel(ix, iy + 1, c);
            texel(ix + 1, iy + 1, d);
            float v[4];
            for (int k = 0; k < 4; ++k)
                v[k] = (a[k] * (1 - tx) + b[k] * tx) * (1 - ty) + (c[k] * (1 - tx) + d[k] * tx) * ty;
            // Such an alpha would round to 0, and leaving here also keeps the division below away
            // from zero.
            if (v[3] < 0.5f) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Undoes the alpha weighting. Opaque red blended half and half with the outside gives
            // 127.5 for red and alpha; un is 2, so red returns to 255 and alpha becomes 128.
            float un = 255.0f / v[3];
            for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>(std::min(255.0f, v[k] * un + 0.5f));
            o[3] = static_cast<uint8_t>(std::min(255.0f, v[3] + 0.5f));
        }
    }
}

}  // namespace

// Keeps one turned texture per image frame, which the frame owns, so callers must not destroy it.
// The position returned is relative to the pivot. Null means nothing can be drawn this way: no
// renderer, a bad frame index, an empty or oversized result, or a failed texture.
SDL_Texture* turnedTexture(Image& im, int frame, bool thresholded, const TurnMap& m, float rotation, int level,
                           int& x0, int& y0, int& w, int& h) {
    if (!renderer() || frame < 0 || frame >= static_cast<int>(im.frames.size())) return nullptr;
    refreshImage(im);
    ImageFrame& f = im.frames[frame];
    // Ties the texture to the renderer that made it; a handle from an earlier generation is
    // neither reused nor destroyed.
    uint32_t gen = rendererGeneration();
    // Exact comparison is intended: any change of angle, scale or handle resamples. The doubles
    // are narrowed just as they were when stored. The pivot is no part of the key, so moving the
    // picture still hits.
    if (f.turnTex && f.turnGen == gen && f.turnRot == rotation && f.turnKx == static_cast<float>(m.kx) &&
        f.turnKy == static_cast<float>(m.ky) && f.turnHx == static_cast<float>(m.hx) &&
        f.turnHy == static_cast<float>(m.hy) && f.turnThreshold == thresholded && f.turnLevel == level) {
        x0 = f.turnX0;
        y0 = f.turnY0;
        w = f.turnW;
        h = f.turnH;
        return f.turnTex;
    }
    int x1, y1;
    turnBounds(m, im.cellW, im.cellH, x0, y0, x1, y1);
    w = x1 - x0;
    h = y1 - y0;
    // Widened to 64 bits so the product cannot overflow. The limit is 16,777,216 pixels, for
    // example 4096 x 4096, or 64 MiB of RGBA.
    if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > 16 * 1024 * 1024) return nullptr;
    std::vector<uint8_t> copy;
    int sw = im.cellW, sh = im.cellH;
    const uint8_t* src = levelPixels(im, frame, level, sw, sh);
    // Makes every pixel fully opaque or fully clear, in a copy so that the image's own pixels stay
    // untouched.
    if (thresholded) {
        copy.assign(src, src + static_cast<size_t>(sw) * sh * 4);
        for (size_t i = 3; i < copy.size(); i += 4) copy[i] = copy[i] >= 128 ? 255 : 0;
        src = copy.data();
    }
    // A smaller level covers the same place: its pixels are that much larger.
    TurnMap lm = m;
    // For a 64-pixel cell read from a 32-pixel level the factor is 2: the scale doubles and the
    // handle halves, so each point lands where it did before. The bounds computed from m therefore
    // still hold.
    double factor = static_cast<double>(im.cellW) / sw;
    lm.kx *= factor;
    lm.ky *= static_cast<double>(im.cellH) / sh;
    lm.hx /= factor;
    lm.hy /= static_cast<double>(im.cellH) / sh;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    if (im.flags & Filtered)
        resampleLinear(src, sw, sh, lm, x0, y0, w, h, out.data());
    else
        resampleNearest(src, sw, sh, lm, x0, y0, w, h, out.data());
    SDL_Texture* t = nullptr;
    if (f.turnTex && f.turnGen == gen && f.turnW == w && f.turnH == h) {
        t = f.turnTex;   // same size: refill the texture in place
        SDL_UpdateTexture(t, nullptr, out.data(), w * 4);
    } else {
        // A texture of an older generation went with its renderer, so its pointer is just dropped.
        if (f.turnTex && f.turnGen == gen) SDL_DestroyTexture(f.turnTex);
        // Cleared before the new texture is made, so a failure does not leave a dangling pointer
        // in the cache.
        f.turnTex = nullptr;
        t = textureFromRGBA(out.data(), w, h, false);
        if (!t) return nullptr;
    }
    // The key is written only once the texture is ready, from the caller's m rather than the
    // level-adjusted lm, as the lookup compares against m.
    f.turnTex = t;
    f.turnGen = gen;
    f.turnRot = rotation;
    f.turnKx = static_cast<float>(m.kx);
    f.turnKy = static_cast<float>(m.ky);
    f.turnHx = static_cast<float>(m.hx);
    f.turnHy = static_cast<float>(m.hy);
    f.turnThreshold = thresholded;
    f.turnLevel = level;
    f.turnX0 = x0;
    f.turnY0 = y0;
    f.turnW = w;
    f.turnH = h;
    return t;
}

}  // namespace plat::detail
