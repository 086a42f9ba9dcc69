"""Shared drawing helpers for the artwork generators.

Images are drawn in vector with cairo on a supersampled surface, shaded with
numpy where a height field or a distance field gives a better look than paths,
and box-filtered down to their final size. Pixel arrays are float32 RGBA with
premultiplied alpha in 0..1 unless a function says otherwise.
"""
import math
import os

import cairo
import numpy as np
from PIL import Image

SS = 4  # supersampling factor used by most images

# ---------------------------------------------------------------- palette

def hexrgb(s, a=1.0):
    s = s.lstrip('#')
    return (int(s[0:2], 16) / 255.0, int(s[2:4], 16) / 255.0, int(s[4:6], 16) / 255.0, a)


HONEY = hexrgb('#F4A81C')
HONEY_LIGHT = hexrgb('#FFD35C')
HONEY_SHADE = hexrgb('#C07A0A')
INK = hexrgb('#3B2410')
CREAM = hexrgb('#FFF3D1')
WAX = hexrgb('#E9C46A')
WAX_EDGE = hexrgb('#B98A2E')

# ---------------------------------------------------------------- surfaces


class Canvas:
    """A cairo surface of w x h final pixels, drawn at ss times that size."""

    def __init__(self, w, h, ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w * ss, h * ss)
        self.ctx = cairo.Context(self.surface)
        self.ctx.scale(ss, ss)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    def array(self):
        """The supersampled pixels as premultiplied float RGBA."""
        return surface_to_array(self.surface)

    def final(self):
        """The pixels box-filtered down to w x h."""
        return downsample(self.array(), self.ss)


def surface_to_array(surface):
    surface.flush()
    h, w = surface.get_height(), surface.get_width()
    stride = surface.get_stride()
    buf = np.frombuffer(surface.get_data(), np.uint8).reshape(h, stride)[:, :w * 4]
    bgra = buf.reshape(h, w, 4).astype(np.float32) / 255.0
    return bgra[:, :, [2, 1, 0, 3]].copy()


def array_to_surface(arr):
    """A cairo surface holding a premultiplied float RGBA array."""
    h, w = arr.shape[:2]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = surface.get_stride()
    data = np.zeros((h, stride), np.uint8)
    px = np.clip(np.round(arr[:, :, [2, 1, 0, 3]] * 255.0), 0, 255).astype(np.uint8)
    data[:, :w * 4] = px.reshape(h, w * 4)
    surface.get_data()[:] = data.tobytes()
    surface.mark_dirty()
    return surface


def paint_array(ctx, arr, x=0.0, y=0.0, scale=1.0, alpha=1.0):
    """Paints an array onto a context (in the context's user units)."""
    src = array_to_surface(arr)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(scale, scale)
    ctx.set_source_surface(src, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def downsample(arr, f):
    if f == 1:
        return arr
    h, w = arr.shape[0] // f, arr.shape[1] // f
    return arr[:h * f, :w * f].reshape(h, f, w, f, 4).mean(axis=(1, 3))


def blank(w, h):
    return np.zeros((h, w, 4), np.float32)


def pack_cells(cells, cell_w, cell_h, columns, w, h):
    """A w x h image holding the cells row by row, columns to a row, left to right."""
    out = blank(w, h)
    for k, cell in enumerate(cells):
        x, y = cell_w * (k % columns), cell_h * (k // columns)
        out[y:y + cell_h, x:x + cell_w] = cell
    return out


def over(top, bottom):
    """Porter-Duff over for premultiplied arrays."""
    return top + bottom * (1.0 - top[:, :, 3:4])


def solid(w, h, rgba):
    out = np.empty((h, w, 4), np.float32)
    r, g, b, a = rgba
    out[:] = (r * a, g * a, b * a, a)
    return out


def unpremultiply(arr):
    a = arr[:, :, 3:4]
    rgb = np.where(a > 1e-6, arr[:, :, :3] / np.maximum(a, 1e-6), 0.0)
    return np.concatenate([np.clip(rgb, 0, 1), np.clip(a, 0, 1)], axis=2)


def to_rgba8(arr):
    return np.clip(np.round(unpremultiply(arr) * 255.0), 0, 255).astype(np.uint8)


def to_pil(arr):
    return Image.fromarray(to_rgba8(arr), 'RGBA')


def from_pil(img):
    a = np.asarray(img.convert('RGBA')).astype(np.float32) / 255.0
    a[:, :, :3] *= a[:, :, 3:4]
    return a


def save_png(arr_or_img, path):
    """8-bit RGBA, non-interlaced, no metadata, so reruns give the same bytes."""
    img = arr_or_img if isinstance(arr_or_img, Image.Image) else to_pil(arr_or_img)
    img = img.convert('RGBA')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, format='PNG', optimize=False, compress_level=9)


def tint(arr, rgb):
    out = arr.copy()
    out[:, :, 0] *= rgb[0]
    out[:, :, 1] *= rgb[1]
    out[:, :, 2] *= rgb[2]
    return out


def with_alpha(arr, k):
    return arr * np.float32(k)


# ---------------------------------------------------------------- filters


def gaussian_kernel(sigma):
    r = max(1, int(math.ceil(sigma * 3)))
    x = np.arange(-r, r + 1, dtype=np.float32)
    k = np.exp(-(x * x) / (2 * sigma * sigma))
    return k / k.sum(), r


def blur(arr, sigma):
    """Separable Gaussian blur of a 2-D or 3-D array (edges padded with zeros)."""
    if sigma <= 0:
        return arr.copy()
    k, r = gaussian_kernel(sigma)
    a = arr.astype(np.float32)
    squeeze = a.ndim == 2
    if squeeze:
        a = a[:, :, None]
    for axis in (0, 1):
        pad = [(0, 0)] * 3
        pad[axis] = (r, r)
        p = np.pad(a, pad)
        out = np.zeros_like(a)
        n = a.shape[axis]
        for i, kv in enumerate(k):
            sl = [slice(None)] * 3
            sl[axis] = slice(i, i + n)
            out += kv * p[tuple(sl)]
        a = out
    return a[:, :, 0] if squeeze else a


def shadow_of(arr, sigma, offset=(0, 0), color=(0, 0, 0), opacity=0.5):
    """A soft shadow made from an array's alpha."""
    a = arr[:, :, 3]
    a = np.roll(np.roll(a, int(offset[1]), axis=0), int(offset[0]), axis=1)
    a = blur(a, sigma) * opacity
    out = np.zeros_like(arr)
    out[:, :, 0] = color[0] * a
    out[:, :, 1] = color[1] * a
    out[:, :, 2] = color[2] * a
    out[:, :, 3] = a
    return out


def value_noise(w, h, cell, seed, octaves=3):
    """Smooth fractal noise in 0..1, the same for the same arguments."""
    rng = np.random.RandomState(seed)
    total = np.zeros((h, w), np.float32)
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        c = max(1, cell // (2 ** o))
        gw, gh = w // c + 3, h // c + 3
        grid = rng.rand(gh, gw).astype(np.float32)
        img = Image.fromarray(grid, 'F').resize((gw * c, gh * c), Image.BICUBIC)
        layer = np.asarray(img)[c:c + h, c:c + w]
        total += amp * layer
        norm += amp
        amp *= 0.5
    total /= norm
    lo, hi = total.min(), total.max()
    return (total - lo) / max(hi - lo, 1e-6)


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------- geometry

# The tile hexagon: flat-topped, 62 x 52 px in its 64 x 64 cell.
TILE_HALF_W = 31.0
TILE_HALF_H = 26.0
TILE_HALF_TOP = 15.5


def hex_points(cx, cy, hw=TILE_HALF_W, hh=TILE_HALF_H, ht=None):
    """Corners of a flat-topped hexagon, clockwise from the left vertex."""
    if ht is None:
        ht = hw / 2.0
    return [(cx - hw, cy), (cx - ht, cy - hh), (cx + ht, cy - hh),
            (cx + hw, cy), (cx + ht, cy + hh), (cx - ht, cy + hh)]


def scaled_hex(cx, cy, k):
    return hex_points(cx, cy, TILE_HALF_W * k, TILE_HALF_H * k, TILE_HALF_TOP * k)


def poly_path(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def rounded_poly_path(ctx, pts, r):
    """A closed polygon with its corners rounded by radius r."""
    n = len(pts)
    for i in range(n):
        p0 = np.array(pts[i - 1], float)
        p1 = np.array(pts[i], float)
        p2 = np.array(pts[(i + 1) % n], float)
        v1 = p0 - p1
        v2 = p2 - p1
        l1, l2 = np.linalg.norm(v1), np.linalg.norm(v2)
        v1 /= l1
        v2 /= l2
        ang = math.acos(max(-1.0, min(1.0, float(np.dot(v1, v2)))))
        t = r / math.tan(ang / 2)
        t = min(t, l1 / 2, l2 / 2)
        a = p1 + v1 * t
        b = p1 + v2 * t
        if i == 0:
            ctx.move_to(*a)
        else:
            ctx.line_to(*a)
        ctx.curve_to(*(a + (p1 - a) * 0.55), *(b + (p1 - b) * 0.55), *b)
    ctx.close_path()


def rounded_rect_path(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse_path(ctx, x, y, rx, ry, angle=None):
    """Adds an ellipse centred on (x, y) with radii rx, ry, turned by angle (radians)."""
    ctx.save()
    ctx.translate(x, y)
    if angle is not None:
        ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def clock_ticks(ctx, cx, cy, r, hour_inset, minute_inset, outer_inset, hour_width, minute_width, rgba):
    """The twelve marks of a clock face: every third a longer, wider hour mark."""
    for i in range(12):
        a = math.pi * 2 * i / 12
        r0 = r - (hour_inset if i % 3 == 0 else minute_inset)
        ctx.move_to(cx + math.cos(a) * r0, cy + math.sin(a) * r0)
        ctx.line_to(cx + math.cos(a) * (r - outer_inset), cy + math.sin(a) * (r - outer_inset))
        ctx.set_line_width(hour_width if i % 3 == 0 else minute_width)
        set_rgba(ctx, rgba)
        ctx.stroke()


def segment_dist2(xs, ys, ax, ay, bx, by):
    """Squared distance from every point to the segment (a, b), vectorised."""
    ex, ey = bx - ax, by - ay
    wx, wy = xs - ax, ys - ay
    t = np.clip((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0)
    dx, dy = wx - ex * t, wy - ey * t
    return dx * dx + dy * dy


def poly_sdf(xs, ys, pts):
    """Signed distance to a convex polygon (negative inside), vectorised."""
    n = len(pts)
    d2 = np.full(xs.shape, np.inf, np.float32)
    inside = np.ones(xs.shape, bool)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        d2 = np.minimum(d2, segment_dist2(xs, ys, ax, ay, bx, by))
        cross = (bx - ax) * (ys - ay) - (by - ay) * (xs - ax)
        inside &= cross >= 0  # clockwise in screen coordinates (y down)
    d = np.sqrt(d2)
    return np.where(inside, -d, d)


def pixel_grid(w, h, ss=1, x0=0.0, y0=0.0):
    """Centres of the pixels of a w*ss x h*ss grid in final-pixel units."""
    xs = (np.arange(w * ss, dtype=np.float32) + 0.5) / ss + x0
    ys = (np.arange(h * ss, dtype=np.float32) + 0.5) / ss + y0
    return np.meshgrid(xs, ys)


# ---------------------------------------------------------------- shading


def height_normals(hmap, scale=1.0):
    """Unit normals (nx, ny, nz) of a height field given in pixel units."""
    gy, gx = np.gradient(hmap.astype(np.float32))
    nx, ny, nz = -gx * scale, -gy * scale, np.ones_like(hmap)
    ln = np.sqrt(nx * nx + ny * ny + nz * nz)
    return nx / ln, ny / ln, nz / ln


LIGHT = np.array([-0.55, -0.7, 0.9], np.float32)
LIGHT /= np.linalg.norm(LIGHT)


def lambert(normals, light=LIGHT):
    nx, ny, nz = normals
    return np.clip(nx * light[0] + ny * light[1] + nz * light[2], 0.0, 1.0)


def specular(normals, power=20.0, light=LIGHT):
    nx, ny, nz = normals
    hx, hy, hz = light[0], light[1], light[2] + 1.0
    hl = math.sqrt(hx * hx + hy * hy + hz * hz)
    d = np.clip((nx * hx + ny * hy + nz * hz) / hl, 0.0, 1.0)
    return d ** power


def rgb_field(base, k):
    """base colour (r, g, b) times a field k, as an (h, w, 3) array."""
    return np.stack([base[0] * k, base[1] * k, base[2] * k], axis=2)


def lerp_rgb(c0, c1, t):
    t = t[:, :, None]
    return np.array(c0[:3], np.float32) * (1 - t) + np.array(c1[:3], np.float32) * t


def compose_rgb_alpha(rgb, alpha):
    out = np.empty(rgb.shape[:2] + (4,), np.float32)
    out[:, :, :3] = np.clip(rgb, 0, 1) * alpha[:, :, None]
    out[:, :, 3] = alpha
    return out


def set_rgba(ctx, c, a=None):
    if a is None:
        a = c[3] if len(c) > 3 else 1.0
    ctx.set_source_rgba(c[0], c[1], c[2], a)


def lighter(c, k):
    return tuple(min(1.0, v + (1.0 - v) * k) for v in c[:3]) + (c[3] if len(c) > 3 else 1.0,)


def darker(c, k):
    return tuple(v * (1.0 - k) for v in c[:3]) + (c[3] if len(c) > 3 else 1.0,)


def linear(ctx, x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        g.add_color_stop_rgba(off, c[0], c[1], c[2], c[3] if len(c) > 3 else 1.0)
    return g


def radial(ctx, cx0, cy0, r0, cx1, cy1, r1, stops):
    g = cairo.RadialGradient(cx0, cy0, r0, cx1, cy1, r1)
    for off, c in stops:
        g.add_color_stop_rgba(off, c[0], c[1], c[2], c[3] if len(c) > 3 else 1.0)
    return g


# ---------------------------------------------------------------- text

FONT_DIRS = ['/usr/share/fonts/opentype/league-spartan', '/usr/share/fonts/truetype/comfortaa']
LETTER_FAMILY = 'League Spartan'


def select_font(ctx, size, family=LETTER_FAMILY, bold=True):
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    fo = cairo.FontOptions()
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    ctx.set_font_options(fo)


def text_path(ctx, text, size, family=LETTER_FAMILY, bold=True):
    select_font(ctx, size, family, bold)
    ctx.move_to(0, 0)
    ctx.text_path(text)


def text_extents(ctx, text, size, family=LETTER_FAMILY, bold=True):
    ctx.save()
    select_font(ctx, size, family, bold)
    ext = ctx.text_extents(text)
    ctx.restore()
    return ext
