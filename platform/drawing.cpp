// Draw calls on the current renderer with the current drawing state, and the
// draw log that tests read.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/config.h"
#include "platform/display_state.h"
#include "platform/gfx.h"
#include "platform/soft_backdrop.h"
#include "platform/test_api.h"

namespace plat {

namespace detail {
void logDrawCall(test::DrawKind kind, const Image* im, int frame, float x, float y, float w, float h);
}

namespace {

uint8_t clampByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Rounds to the nearest step, so 0.5 gives 127.5 and then 128; the range tests come first because
// the cast needs a value that fits a byte.
uint8_t alphaByte(float a) {
    if (!(a > 0)) return 0;   // NaN and negatives draw nothing
    if (a >= 1) return 255;
    return static_cast<uint8_t>(std::lround(a * 255.0f));
}

// Modes 1 and 3 both reach the default; callers treat mode 1 separately before or instead of
// asking here.
SDL_BlendMode sdlBlend(int mode) {
    switch (mode) {
        case 2: return SDL_BLENDMODE_NONE;
        case 4: return SDL_BLENDMODE_ADD;
        case 5: return SDL_BLENDMODE_MOD;
        default: return SDL_BLENDMODE_BLEND;
    }
}

// A nonzero level takes precedence and threshold is then ignored, so a masked draw has to pass
// level 0 to get its mask.
SDL_Texture* cellTexture(Image& im, int frame, bool threshold, int level) {
    return level ? detail::levelTexture(im, frame, level) : detail::frameTexture(im, frame, threshold);
}

// Draws one cell at extent (w, h) in image pixels; the scale applies on top and
// the handle scales with the extent.
void drawCell(const ImageRef& im, float x, float y, float w, float h, int frame, test::DrawKind kind) {
    if (!im) return;
    // Logged before the checks below, so the log also holds calls that end up drawing nothing,
    // while countDrawCall is reached only after those checks.
    detail::logDrawCall(kind, im.get(), frame, x, y, w, h);
    SDL_Renderer* ren = detail::renderer();
    if (!ren || frame < 0 || frame >= static_cast<int>(im->frames.size())) return;
    detail::prepareDraw();
    const auto& s = detail::drawState();
    // Screen pixels per image pixel, sign included: a 32-wide cell drawn at w = 64 with sx = 0.5
    // gives kx = 1. A zero-sized cell gives infinity or NaN, which the test below rejects.
    float kx = s.sx * (w / static_cast<float>(im->cellW));
    float ky = s.sy * (h / static_cast<float>(im->cellH));
    if (kx == 0 || ky == 0 || !std::isfinite(kx) || !std::isfinite(ky)) return;

    bool threshold = s.blend == 1;
    uint8_t a = 255;
    if (threshold) {
        // Written as a negation so that NaN alpha is rejected too. A draw that passes keeps a =
        // 255: the mask is all or nothing.
        if (!(s.alpha >= 0.5f)) return;   // an alpha test at 0.5 passes nothing
    } else if (s.blend != 2) {
        a = alphaByte(s.alpha);
        // Mode 5 multiplies what is already there by the source colour without using alpha, so a
        // zero alpha still changes pixels and must not be skipped.
        if (a == 0 && s.blend != 5) return;
    }
    // Small draws of mipmapped images sample a smaller copy (not in mask mode).
    int level = threshold ? 0 : detail::mipLevelFor(*im, kx, ky);
    // SDL keeps these settings on the texture between draws, so all three are set every time;
    // otherwise an earlier draw's tint or blend would leak into this one.
    auto prepare = [&](SDL_Texture* tex) {
        SDL_SetTextureColorMod(tex, clampByte(s.r), clampByte(s.g), clampByte(s.b));
        SDL_SetTextureAlphaMod(tex, a);
        SDL_SetTextureBlendMode(tex, threshold ? SDL_BLENDMODE_BLEND : sdlBlend(s.blend));
    };
    detail::countDrawCall();

    detail::SoftTarget target;
    if (detail::softTarget(target)) {
        detail::softDrawCell(target, *im, frame, x, y, kx, ky, level);
        return;
    }
    // An owed clear must be painted before SDL draws; settled later, it would wipe out this cell.
    detail::settleClear(false);
    detail::noteWholeFrameWritten();
    SDL_Texture* tex = cellTexture(*im, frame, threshold, level);
    if (!tex) return;
    prepare(tex);
    float W = std::fabs(kx) * im->cellW, H = std::fabs(ky) * im->cellH;
    // The handle's distance from the left edge of the cell as it appears on screen. With cellW =
    // 32, hx = 8 and kx = -2 it is 2 * (32 - 8) = 48, so the mirrored picture reaches 48 pixels
    // left of the position and 16 right.
    float cx = std::fabs(kx) * (kx < 0 ? im->cellW - im->hx : im->hx);
    float cy = std::fabs(ky) * (ky < 0 ? im->cellH - im->hy : im->hy);
    SDL_FRect dst{x + s.ox - cx, y + s.oy - cy, W, H};
    int flip = (kx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ky < 0 ? SDL_FLIP_VERTICAL : 0);
    if (s.rotation == 0 && flip == 0) {
        SDL_RenderCopyF(ren, tex, nullptr, &dst);
        return;
    }
    // Relative to dst's corner, this is the handle, so the handle stays at the draw position
    // whatever the angle.
    SDL_FPoint centre{cx, cy};
    SDL_RenderCopyExF(ren, tex, nullptr, &dst, s.rotation, &centre, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace

void cls() {
    detail::logDrawCall(test::DrawKind::Cls, nullptr, 0, 0, 0, 0, 0);
    if (!detail::renderer()) return;
    detail::countDrawCall();
    // The clear below replaces the one pending since the last present; left set, the flag would
    // make the next draw clear again.
    detail::display().clearPending = false;
    detail::clearBackBuffer();
}

void drawImage(const ImageRef& im, float x, float y, int frame) {
    if (!im) return;
    drawCell(im, x, y, static_cast<float>(im->cellW), static_cast<float>(im->cellH), frame, test::DrawKind::Image);
}

// A negative w or h mirrors the cell about its handle, because the sign carries into the scale.
void drawImageStretched(const ImageRef& im, float x, float y, float w, float h, int frame) {
    drawCell(im, x, y, w, h, frame, test::DrawKind::Stretched);
}

void drawRect(float x, float y, float w, float h) {
    detail::logDrawCall(test::DrawKind::Rect, nullptr, 0, x, y, w, h);
    SDL_Renderer* ren = detail::renderer();
    if (!ren) return;
    detail::prepareDraw();
    const auto& s = detail::drawState();
    float W = w * s.sx, H = h * s.sy;
    if (W == 0 || H == 0 || !std::isfinite(W) || !std::isfinite(H)) return;
    // Modes 1 and 2 fill solidly whatever the alpha: there is no alpha test here as there is for
    // cells.
    uint8_t a = (s.blend == 1 || s.blend == 2) ? 255 : alphaByte(s.alpha);
    if (a == 0 && s.blend != 5) return;
    SDL_BlendMode mode = s.blend == 1 ? SDL_BLENDMODE_NONE : sdlBlend(s.blend);
    uint8_t r = clampByte(s.r), g = clampByte(s.g), b = clampByte(s.b);
    detail::countDrawCall();
    float left = x + s.ox, top = y + s.oy;
    detail::SoftTarget target;
    if (detail::softTarget(target)) {
        detail::softDrawRect(target, left, top, W, H);
        return;
    }
    detail::settleClear(false);
    detail::noteWholeFrameWritten();
    if (s.rotation == 0) {
        // SDL fills nothing for a negative width, so the edge moves instead: left = 100 with W =
        // -30 becomes left = 70, W = 30.
        if (W < 0) {
            left += W;
            W = -W;
        }
        if (H < 0) {
            top += H;
            H = -H;
        }
        SDL_SetRenderDrawBlendMode(ren, mode);
        SDL_SetRenderDrawColor(ren, r, g, b, a);
        SDL_FRect rect{left, top, W, H};
        SDL_RenderFillRectF(ren, &rect);
        return;
    }
    // Turned about its top-left corner.
    float rad = s.rotation * static_cast<float>(M_PI) / 180.0f;
    float c = std::cos(rad), sn = std::sin(rad);
    // Offsets u, v are turned about (left, top). With y pointing down, 90 degrees sends (W, 0) to
    // W pixels below that corner. Negative extents need no swap here.
    auto corner = [&](float u, float v) {
        SDL_Vertex vert{};
        vert.position = SDL_FPoint{left + u * c - v * sn, top + u * sn + v * c};
        vert.color = SDL_Color{r, g, b, a};
        return vert;
    };
    SDL_Vertex verts[4] = {corner(0, 0), corner(W, 0), corner(W, H), corner(0, H)};
    // Two triangles sharing the diagonal from corner 0 to corner 2 cover the rectangle.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    // Geometry takes its blend mode from the texture (none here): use the draw mode.
    SDL_SetRenderDrawBlendMode(ren, mode);
    SDL_RenderGeometry(ren, nullptr, verts, 4, idx, 6);
}

}  // namespace plat
