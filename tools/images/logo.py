"""graphics/zundalogo.png (the title art) and zunda.ico (the window icon).

The logo is always shown 1.4 times wider than its pixels, so it is drawn at its
true aspect (358 x 192) and squashed to 256 x 192."""
import io
import math
import struct

import numpy as np
from PIL import Image

import art
import bee

C = art.hexrgb
TRUE_W, H = 358, 192
W = 256


def _plaque_path(ctx, x0, y0, x1, y1, drips):
    r = 26
    ctx.new_path()
    ctx.move_to(x0 + r, y0)
    ctx.line_to(x1 - r, y0)
    ctx.curve_to(x1 - 6, y0, x1, y0 + 6, x1, y0 + r)
    ctx.line_to(x1, y1 - r)
    ctx.curve_to(x1, y1 - 6, x1 - 6, y1, x1 - r, y1)
    # Bottom edge with honey drips hanging from it, right to left.
    for dx, length, width in sorted(drips, reverse=True):
        ctx.line_to(dx + width, y1)
        ctx.curve_to(dx + width * 0.55, y1 + 4, dx + width * 0.7, y1 + length - width, dx + width * 0.6,
                     y1 + length - width * 0.5)
        ctx.curve_to(dx + width * 0.55, y1 + length + width * 0.2, dx - width * 0.55, y1 + length + width * 0.2,
                     dx - width * 0.6, y1 + length - width * 0.5)
        ctx.curve_to(dx - width * 0.7, y1 + length - width, dx - width * 0.55, y1 + 4, dx - width, y1)
    ctx.line_to(x0 + r, y1)
    ctx.curve_to(x0 + 6, y1, x0, y1 - 6, x0, y1 - r)
    ctx.line_to(x0, y0 + r)
    ctx.curve_to(x0, y0 + 6, x0 + 6, y0, x0 + r, y0)
    ctx.close_path()


def _word(ctx, text, size, x, y, squeeze=1.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(squeeze, 1.0)
    art.text_path(ctx, text, size)
    ctx.restore()


def make_logo_true():
    cv = art.Canvas(TRUE_W, H)
    ctx = cv.ctx
    x0, y0, x1, y1 = 14, 56, 344, 150
    drips = [(70, 20, 9), (132, 12, 7), (250, 22, 10), (300, 11, 6)]
    # Soft shadow of the plaque.
    sh = art.Canvas(TRUE_W, H)
    _plaque_path(sh.ctx, x0 + 2, y0 + 5, x1 + 2, y1 + 5, [(d[0] + 2, d[1], d[2]) for d in drips])
    sh.ctx.set_source_rgba(0, 0, 0, 1)
    sh.ctx.fill()
    shadow = art.shadow_of(sh.array(), 4 * art.SS, (0, 0), (0.12, 0.05, 0), 0.55)
    # Plaque: a thick slab of honey with a wax rim.
    _plaque_path(ctx, x0 - 4, y0 - 4, x1 + 4, y1 + 4, [(d[0], d[1] + 2, d[2] + 4) for d in drips])
    art.set_rgba(ctx, C('#4A2606'))
    ctx.fill()
    _plaque_path(ctx, x0, y0, x1, y1, drips)
    ctx.set_source(art.linear(ctx, 0, y0, 0, y1 + 26, [(0, C('#FFD866')), (0.45, C('#F4A81C')),
                                                       (1, C('#B8640A'))]))
    ctx.fill()
    ctx.save()
    _plaque_path(ctx, x0, y0, x1, y1, drips)
    ctx.clip()
    # Honeycomb pressed into the slab.
    for row in range(-1, 7):
        for col in range(-1, 16):
            cx = x0 + col * 26 + (13 if row % 2 else 0)
            cy = y0 + row * 22
            pts = [(cx + 14 * math.cos(math.radians(a)), cy + 14 * math.sin(math.radians(a)))
                   for a in range(30, 390, 60)]
            art.poly_path(ctx, pts)
            ctx.set_source_rgba(1, 0.95, 0.7, 0.16)
            ctx.set_line_width(2.0)
            ctx.stroke()
    ctx.set_source(art.linear(ctx, 0, y0, 0, y0 + 30, [(0, (1, 1, 1, 0.45)), (1, (1, 1, 1, 0))]))
    ctx.rectangle(x0, y0, x1 - x0, 30)
    ctx.fill()
    ctx.restore()
    # Gloss spots on the drips.
    for dx, length, width in drips:
        ctx.arc(dx - width * 0.15, y1 + length - width * 0.65, width * 0.22, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.7)
        ctx.fill()
    body = art.over(cv.array(), shadow)

    # Lettering: cream-to-honey fill, a thick brown outline and a cream halo.
    text = art.Canvas(TRUE_W, H)
    t = text.ctx

    def words(c):
        _word(c, "Zunda's", 40, 30, 60)
        _word(c, 'Wordhive', 72, 24, 134, squeeze=0.97)

    for lw, col in ((15, C('#FFF3D1')), (10, C('#3B2410'))):
        t.new_path()
        words(t)
        t.set_line_width(lw)
        art.set_rgba(t, col)
        t.stroke()
    t.new_path()
    words(t)
    t.set_source(art.linear(t, 0, 30, 0, 140, [(0, C('#FFFFFF')), (0.45, C('#FFF3C0')), (1, C('#FFC43A'))]))
    t.fill()
    # A light band across the upper half of the big word.
    t.save()
    t.new_path()
    _word(t, 'Wordhive', 72, 24, 134, squeeze=0.97)
    t.clip()
    t.rectangle(0, 80, TRUE_W, 20)
    t.set_source_rgba(1, 1, 1, 0.35)
    t.fill()
    t.restore()
    body = art.over(text.array(), body)
    # The bee, flying in over the top right with a dotted trail.
    fly = art.Canvas(TRUE_W, H)
    f = fly.ctx
    for i in range(9):
        a = i / 8.0
        x = 206 + 70 * a
        y = 40 - 16 * math.sin(a * math.pi) + 6 * a
        f.arc(x, y, 2.0 + 0.6 * a, 0, 2 * math.pi)
        f.set_source_rgba(1, 0.96, 0.82, 0.35 + 0.5 * a)
        f.fill()
    bee.draw_bee(f, 312, 43, 70, wing=0)
    body = art.over(fly.array(), body)
    return art.downsample(body, art.SS)


def make_logo():
    true = art.to_pil(make_logo_true())
    return art.from_pil(true.resize((W, H), Image.LANCZOS))


def check_logo(arr):
    assert arr.shape == (H, W, 4)
    a = art.to_rgba8(arr)
    # Nothing may be cut at the image edges.
    edges = np.concatenate([a[0, :, 3], a[-1, :, 3], a[:, 0, 3], a[:, -1, 3]])
    assert edges.max() < 16, 'the logo runs off its image'


# ---------------------------------------------------------------- icon

ICON_SIZES = (16, 32, 48, 256)


def icon_image(n):
    ss = 8 if n < 64 else 4
    cv = art.Canvas(n, n, ss)
    ctx = cv.ctx
    k = n / 64.0
    ctx.scale(k, k)
    if n <= 16:
        # Too small for the badge: the bee alone, as large as it fits.
        bee.draw_bee(ctx, 31, 33, 70, wing=0, line=2.4, smile=False, wing_alpha=1.0)
        return cv.final()
    pts = [(32 + 30.5 * math.cos(math.radians(a)), 32 + 30.5 * math.sin(math.radians(a)))
           for a in range(0, 360, 60)]
    art.rounded_poly_path(ctx, pts, 7)
    art.set_rgba(ctx, C('#4A2606'))
    ctx.fill()
    pts2 = [(32 + 27.5 * math.cos(math.radians(a)), 32 + 27.5 * math.sin(math.radians(a)))
            for a in range(0, 360, 60)]
    art.rounded_poly_path(ctx, pts2, 6)
    ctx.set_source(art.linear(ctx, 0, 6, 0, 58, [(0, C('#FFFBEA')), (0.6, C('#FFEDB8')), (1, C('#F2C86A'))]))
    ctx.fill()
    # Bolder lines at small sizes so the bee keeps its shape.
    line = 1.0 if n >= 48 else (1.35 if n >= 32 else 1.8)
    bee.draw_bee(ctx, 32.5, 33.5, 58 if n >= 32 else 62, wing=0, line=line, smile=n >= 32,
                 wing_alpha=0.95)
    return cv.final()


def write_ico(path):
    """An ICO file holding one PNG image per size."""
    blobs = []
    for n in ICON_SIZES:
        buf = io.BytesIO()
        art.to_pil(icon_image(n)).save(buf, format='PNG', optimize=False, compress_level=9)
        blobs.append((n, buf.getvalue()))
    header = struct.pack('<HHH', 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    entries = b''
    data = b''
    for n, blob in blobs:
        entries += struct.pack('<BBBBHHII', n % 256, n % 256, 0, 0, 1, 32, len(blob), offset + len(data))
        data += blob
    with open(path, 'wb') as fh:
        fh.write(header + entries + data)


def check_ico(path):
    raw = open(path, 'rb').read()
    reserved, kind, count = struct.unpack('<HHH', raw[:6])
    assert (reserved, kind, count) == (0, 1, len(ICON_SIZES))
    for i, n in enumerate(ICON_SIZES):
        w, h, _, _, planes, bpp, size, off = struct.unpack('<BBBBHHII', raw[6 + 16 * i:22 + 16 * i])
        assert (w or 256) == n and (h or 256) == n and bpp == 32
        assert raw[off:off + 8] == b'\x89PNG\r\n\x1a\n'
        img = Image.open(io.BytesIO(raw[off:off + size]))
        assert img.size == (n, n) and img.mode == 'RGBA'
