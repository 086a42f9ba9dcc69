// Collision layers for picking: 32 layers of shapes (image frames turned and
// scaled like a draw, or rectangles), each under an id, tested pixel by pixel
// at screen pixel centres. The drawing origin does not apply.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gfx.h"
#include "platform/services.h"

namespace plat {

namespace {

struct Shape {
    bool isImage = false;
    ImageRef image;
    int frame = 0;
    float x = 0, y = 0;            // position (image: where its handle goes)
    float w = 0, h = 0;            // rectangle extent after scale (may be negative)
    float kx = 1, ky = 1;          // image scale
    float rotation = 0;
    float hx = 0, hy = 0;          // image handle, taken when entered
    bool axisAligned = true;
    detail::PixelRect axis{};      // image: the pixels a draw covers when axis-aligned
    float bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;   // bounding box (screen, half-open)
    detail::TurnMap turn;          // image: turned or mirrored
};

struct Entry {
    std::shared_ptr<Shape> shape;
    IdRef id;
};

// Never destroyed: the images and ids in it may outlive the platform at exit.
auto& layers = *new std::array<std::vector<Entry>, 32>;

std::shared_ptr<Shape> imageShape(const ImageRef& im, float x, float y, int frame) {
    auto sh = std::make_shared<Shape>();
    const auto& st = detail::drawState();
    sh->isImage = true;
    sh->image = im;
    sh->frame = frame;
    sh->x = x;
    sh->y = y;
    sh->kx = st.sx;
    sh->ky = st.sy;
    sh->rotation = st.rotation;
    sh->hx = im->hx;
    sh->hy = im->hy;
    float W = std::fabs(sh->kx) * im->cellW, H = std::fabs(sh->ky) * im->cellH;
    float cx = std::fabs(sh->kx) * (sh->kx < 0 ? im->cellW - sh->hx : sh->hx);
    float cy = std::fabs(sh->ky) * (sh->ky < 0 ? im->cellH - sh->hy : sh->hy);
    sh->axisAligned = sh->rotation == 0 && sh->kx > 0 && sh->ky > 0;
    if (sh->axisAligned) {
        // The same whole pixels as the software renderer's draw.
        sh->axis = detail::snapRect(x - cx, y - cy, W, H);
        sh->bx0 = static_cast<float>(sh->axis.x0);
        sh->by0 = static_cast<float>(sh->axis.y0);
        sh->bx1 = static_cast<float>(sh->axis.x1);
        sh->by1 = static_cast<float>(sh->axis.y1);
        return sh;
    }
    // Turned or mirrored: the same map and sampling as the draw.
    sh->turn = detail::turnMap(x, y, sh->rotation, sh->kx, sh->ky, sh->hx, sh->hy, im->cellW, im->cellH, 0);
    if (!sh->turn.valid) return sh;   // an empty box: overlaps nothing
    sh->bx0 = static_cast<float>(sh->turn.x0);
    sh->bx1 = static_cast<float>(sh->turn.x1);
    sh->by0 = static_cast<float>(sh->turn.y0);
    sh->by1 = static_cast<float>(sh->turn.y1);
    return sh;
}

std::shared_ptr<Shape> rectShape(float x, float y, float w, float h) {
    auto sh = std::make_shared<Shape>();
    const auto& st = detail::drawState();
    sh->x = x;
    sh->y = y;
    sh->w = w * st.sx;
    sh->h = h * st.sy;
    sh->bx0 = x;
    sh->by0 = y;
    sh->bx1 = x + sh->w;
    sh->by1 = y + sh->h;
    return sh;
}

bool empty(const Shape& a) {
    if (a.isImage) return a.kx == 0 || a.ky == 0 || !a.image || a.bx1 <= a.bx0 || a.by1 <= a.by0;
    return !(a.w > 0) || !(a.h > 0);
}

// Is the screen point (px, py), a pixel centre, on a solid pixel of the image?
bool solidAt(const Shape& sh, double px, double py) {
    const Image& im = *sh.image;
    int i, j;
    if (sh.axisAligned) {
        const auto& r = sh.axis;
        if (px < r.x0 || px >= r.x1 || py < r.y0 || py >= r.y1) return false;
        // Nearest sampling over the drawn rectangle in the draw's own 16.16
        // steps, so the probe agrees with the drawn pixels exactly.
        uint32_t col = static_cast<uint32_t>(std::floor(px)) - static_cast<uint32_t>(r.x0);
        uint32_t row = static_cast<uint32_t>(std::floor(py)) - static_cast<uint32_t>(r.y0);
        uint32_t incx = (static_cast<uint32_t>(im.cellW) << 16) / static_cast<uint32_t>(r.x1 - r.x0);
        uint32_t incy = (static_cast<uint32_t>(im.cellH) << 16) / static_cast<uint32_t>(r.y1 - r.y0);
        i = static_cast<int>(detail::nearestIndex(incx, col));
        j = static_cast<int>(detail::nearestIndex(incy, row));
    } else {
        // The texel the draw samples for this pixel.
        int x = static_cast<int>(std::floor(px)), y = static_cast<int>(std::floor(py));
        int64_t u = sh.turn.u(x, y), v = sh.turn.v(x, y);
        if (u < 0 || v < 0) return false;
        i = static_cast<int>(std::min<int64_t>(u >> detail::TurnMap::fracBits, im.cellW));
        j = static_cast<int>(std::min<int64_t>(v >> detail::TurnMap::fracBits, im.cellH));
    }
    if (i < 0 || j < 0 || i >= im.cellW || j >= im.cellH) return false;
    if (sh.frame < 0 || sh.frame >= static_cast<int>(im.frames.size())) return false;
    const auto& solid = im.frames[sh.frame].solid;
    return solid.empty() || solid[static_cast<size_t>(j) * im.cellW + i];
}

bool insideRect(const Shape& r, double px, double py) {
    return px >= r.x && px < r.x + r.w && py >= r.y && py < r.y + r.h;
}

bool overlap(const Shape& a, const Shape& b) {
    if (empty(a) || empty(b)) return false;
    if (!a.isImage && !b.isImage)
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    // Pixel centres inside both bounding boxes.
    float x0 = std::max(a.bx0, b.bx0), x1 = std::min(a.bx1, b.bx1);
    float y0 = std::max(a.by0, b.by0), y1 = std::min(a.by1, b.by1);
    if (!(x0 < x1) || !(y0 < y1)) return false;
    int px0 = static_cast<int>(std::ceil(x0 - 0.5f)), px1 = static_cast<int>(std::ceil(x1 - 0.5f));
    int py0 = static_cast<int>(std::ceil(y0 - 0.5f)), py1 = static_cast<int>(std::ceil(y1 - 0.5f));
    for (int py = py0; py < py1; ++py) {
        for (int px = px0; px < px1; ++px) {
            double cx = px + 0.5, cy = py + 0.5;
            bool inA = a.isImage ? solidAt(a, cx, cy) : insideRect(a, cx, cy);
            if (inA && (b.isImage ? solidAt(b, cx, cy) : insideRect(b, cx, cy))) return true;
        }
    }
    return false;
}

std::vector<IdRef> collide(const std::shared_ptr<Shape>& shape, uint32_t testMask, uint32_t writeMask, IdRef id) {
    std::vector<IdRef> hits;
    if (testMask) {
        std::vector<const Shape*> seen;
        for (int l = 0; l < 32; ++l) {
            if (!(testMask & (1u << l))) continue;
            for (const auto& e : layers[l]) {
                if (std::find(seen.begin(), seen.end(), e.shape.get()) != seen.end()) continue;
                if (overlap(*shape, *e.shape)) {
                    seen.push_back(e.shape.get());
                    hits.push_back(e.id);
                }
            }
        }
    }
    for (int l = 0; l < 32; ++l)
        if (writeMask & (1u << l)) layers[l].push_back({shape, id});
    return hits;
}

}  // namespace

std::vector<IdRef> collideImage(const ImageRef& im, float x, float y, int frame, uint32_t testMask,
                                uint32_t writeMask, IdRef id) {
    if (!im) return {};
    detail::refreshImage(*im);
    return collide(imageShape(im, x, y, frame), testMask, writeMask, std::move(id));
}

std::vector<IdRef> collideRect(float x, float y, float w, float h, uint32_t testMask, uint32_t writeMask,
                               IdRef id) {
    return collide(rectShape(x, y, w, h), testMask, writeMask, std::move(id));
}

void resetCollisions(uint32_t mask) {
    for (int l = 0; l < 32; ++l)
        if (mask & (1u << l)) layers[l].clear();
}

size_t collisionCount(uint32_t mask) {
    size_t n = 0;
    for (int l = 0; l < 32; ++l)
        if (mask & (1u << l)) n += layers[l].size();
    return n;
}

namespace detail {
void resetAllCollisions() { resetCollisions(0xFFFFFFFFu); }
}  // namespace detail

}  // namespace plat
