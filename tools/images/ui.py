"""The pointer, the progress bar, the nine-slice pane, the menu button, the chain
arrow, the goal tick, the twinkle and the balloon."""
import math

import cairo
import numpy as np

import art

C = art.hexrgb


# ---------------------------------------------------------------- pointer

def arrow_pointer():
    """A honey arrow whose tip is the top-left pixel (the hot spot)."""
    cv = art.Canvas(64, 64)
    ctx = cv.ctx
    outer = [(-0.8, -0.8), (-0.8, 47.0), (11.5, 36.5), (19.5, 55.0), (29.5, 50.5), (21.5, 33.0), (36.5, 33.0),
             (1.6, -0.8)]

    def shape(pts, r):
        art.rounded_poly_path(ctx, pts, r)

    # Soft shadow.
    sh = art.Canvas(64, 64)
    sctx = sh.ctx
    art.rounded_poly_path(sctx, [(x + 2.0, y + 3.0) for x, y in outer], 2.0)
    sctx.set_source_rgba(0, 0, 0, 1)
    sctx.fill()
    shadow = art.shadow_of(sh.array(), 1.8 * art.SS, (0, 0), (0.1, 0.05, 0), 0.45)
    ctx.move_to(*outer[0])
    for p in outer[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    art.set_rgba(ctx, C('#2E1A08'))
    ctx.fill()
    inner = [(2.6, 6.2), (2.6, 41.0), (12.4, 32.0), (20.9, 51.6), (26.2, 49.2), (17.6, 30.5), (30.5, 30.5)]
    shape(inner, 1.2)
    ctx.set_source(art.linear(ctx, 0, 0, 24, 44, [(0, C('#FFF2B0')), (0.45, C('#FFC93A')),
                                                  (1, C('#E08A0C'))]))
    ctx.fill()
    # Highlight along the left edge.
    ctx.move_to(5.0, 12.0)
    ctx.line_to(5.0, 33.0)
    ctx.set_line_width(1.6)
    ctx.set_source_rgba(1, 1, 1, 0.75)
    ctx.stroke()
    return art.downsample(art.over(cv.array(), shadow), art.SS)


def marker_pointer():
    """A red marker pen with its nib at the top-left pixel."""
    cv = art.Canvas(64, 64)
    ctx = cv.ctx
    sh = art.Canvas(64, 64)
    for cx_, dx, dy, col in ((sh.ctx, 2.5, 3.0, (0, 0, 0, 1)), (ctx, 0, 0, None)):
        cx_.save()
        cx_.translate(dx, dy)
        cx_.rotate(math.radians(45))
        if col is not None:
            cx_.move_to(0.5, 0)
            cx_.line_to(12, -4.5)
            cx_.line_to(58, -7.2)
            cx_.line_to(66, -5)
            cx_.line_to(66, 5)
            cx_.line_to(58, 7.2)
            cx_.line_to(12, 4.5)
            cx_.close_path()
            cx_.set_source_rgba(*col)
            cx_.fill()
            cx_.restore()
            continue
        # Nib.
        ctx.move_to(0.0, 0.0)
        ctx.line_to(12.5, -4.6)
        ctx.line_to(12.5, 4.6)
        ctx.close_path()
        ctx.set_source(art.linear(ctx, 0, -4, 0, 4, [(0, C('#FF6A5A')), (1, C('#A8100C'))]))
        ctx.fill_preserve()
        art.set_rgba(ctx, C('#3A0604'))
        ctx.set_line_width(1.1)
        ctx.stroke()
        # A rounded felt tip that covers the hot-spot pixel.
        ctx.arc(0.9, 0, 1.5, 0, 2 * math.pi)
        art.set_rgba(ctx, C('#C8140E'))
        ctx.fill()
        # Collar.
        art.rounded_rect_path(ctx, 11.5, -5.6, 7.5, 11.2, 1.2)
        ctx.set_source(art.linear(ctx, 0, -5.6, 0, 5.6, [(0, C('#FFFFFF')), (0.5, C('#D8DCE2')),
                                                        (1, C('#8A9098'))]))
        ctx.fill_preserve()
        art.set_rgba(ctx, C('#2A2A30'))
        ctx.stroke()
        # Body.
        art.rounded_rect_path(ctx, 18.5, -7.2, 44.5, 14.4, 4.5)
        ctx.set_source(art.linear(ctx, 0, -7.2, 0, 7.2, [(0, C('#FF8A7A')), (0.3, C('#F03A2E')),
                                                        (1, C('#9A0E0A'))]))
        ctx.fill_preserve()
        art.set_rgba(ctx, C('#3A0604'))
        ctx.set_line_width(1.3)
        ctx.stroke()
        # Cap band and highlight.
        ctx.rectangle(50, -7.0, 3.0, 14.0)
        art.set_rgba(ctx, C('#FFE9A8'))
        ctx.fill()
        ctx.move_to(22, -4.2)
        ctx.line_to(47, -4.2)
        ctx.set_line_width(1.6)
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.stroke()
        ctx.restore()
    shadow = art.shadow_of(sh.array(), 1.8 * art.SS, (0, 0), (0.1, 0.02, 0), 0.4)
    return art.downsample(art.over(cv.array(), shadow), art.SS)


def make_pointer():
    out = art.blank(128, 64)
    out[:, 0:64] = arrow_pointer()
    out[:, 64:128] = marker_pointer()
    return out


def check_pointer(arr):
    a = art.to_rgba8(arr)
    assert a.shape == (64, 128, 4)
    assert a[0, 0, 3] >= 200, 'the arrow tip must be the hot spot (0, 0)'
    assert a[0, 64, 3] >= 160, 'the pen nib must be the hot spot (0, 0)'


# ---------------------------------------------------------------- progress bar

TRACK_R = 20.0   # the tube's half height
FILL_R = 14.5


def _bar_cell(kind, part):
    """kind 'track' or 'fill'; part 'left', 'mid' or 'right'. Centred on row 32."""
    cv = art.Canvas(64, 64)
    ctx = cv.ctx
    r = TRACK_R if kind == 'track' else FILL_R
    if part == 'left':
        ctx.arc(64, 32, r, math.pi / 2, 3 * math.pi / 2)
        ctx.line_to(66, 32 - r)
        ctx.line_to(66, 32 + r)
        ctx.close_path()
    elif part == 'right':
        ctx.move_to(-2, 32 - r)
        ctx.arc(0, 32, r, -math.pi / 2, math.pi / 2)
        ctx.line_to(-2, 32 + r)
        ctx.close_path()
    else:
        ctx.rectangle(-2, 32 - r, 68, 2 * r)
    shape = ctx.copy_path()
    if kind == 'track':
        ctx.set_source(art.linear(ctx, 0, 32 - r, 0, 32 + r,
                                  [(0, C('#1E0E02', 0.97)), (0.35, C('#3A2008', 0.93)),
                                   (0.8, C('#5A3410', 0.92)), (1, C('#6A4018', 0.94))]))
        ctx.fill()
        # Inner shade under the top lip and a faint glassy line.
        ctx.save()
        ctx.append_path(shape)
        ctx.clip()
        ctx.set_source(art.linear(ctx, 0, 32 - r, 0, 32 - r + 9,
                                  [(0, (0, 0, 0, 0.5)), (1, (0, 0, 0, 0))]))
        ctx.paint()
        ctx.restore()
        ctx.new_path()
        ctx.append_path(_ring_path(ctx, part, r - 1.4))
        art.set_rgba(ctx, C('#FFE29A', 0.95))
        ctx.set_line_width(2.6)
        ctx.stroke()
        ctx.new_path()
        ctx.append_path(_ring_path(ctx, part, r + 0.2))
        art.set_rgba(ctx, C('#5A3008', 0.9))
        ctx.set_line_width(1.2)
        ctx.stroke()
    else:
        ctx.set_source(art.linear(ctx, 0, 32 - r, 0, 32 + r,
                                  [(0, C('#FFF6B8')), (0.2, C('#FFDA50')), (0.55, C('#FFB020')),
                                   (1, C('#D07A08'))]))
        ctx.fill()
        # Gloss band on the upper part.
        ctx.save()
        ctx.append_path(shape)
        ctx.clip()
        if part == 'mid':
            art.rounded_rect_path(ctx, -4, 32 - r + 3.0, 72, 6.0, 3.0)
        elif part == 'left':
            art.rounded_rect_path(ctx, 64 - r + 5.0, 32 - r + 3.0, r + 6, 6.0, 3.0)
        else:
            art.rounded_rect_path(ctx, -4, 32 - r + 3.0, r - 1.0, 6.0, 3.0)
        ctx.set_source_rgba(1, 1, 1, 0.55)
        ctx.fill()
        ctx.restore()
        ctx.new_path()
        ctx.append_path(_ring_path(ctx, part, r))
        art.set_rgba(ctx, C('#8A4A04', 0.9))
        ctx.set_line_width(1.2)
        ctx.stroke()
    return cv.final()


def _ring_path(ctx, part, r):
    """The outline of a bar piece (open at the joins) as a path."""
    ctx.new_path()
    if part == 'left':
        ctx.move_to(66, 32 - r)
        ctx.line_to(64, 32 - r)
        ctx.arc_negative(64, 32, r, -math.pi / 2, math.pi / 2)
        ctx.line_to(66, 32 + r)
    elif part == 'right':
        ctx.move_to(-2, 32 - r)
        ctx.line_to(0, 32 - r)
        ctx.arc(0, 32, r, -math.pi / 2, math.pi / 2)
        ctx.line_to(-2, 32 + r)
    else:
        ctx.move_to(-2, 32 - r)
        ctx.line_to(66, 32 - r)
        ctx.move_to(-2, 32 + r)
        ctx.line_to(66, 32 + r)
    p = ctx.copy_path()
    ctx.new_path()
    return p


def make_progbar():
    out = art.blank(384, 64)
    for i, (kind, part) in enumerate([('track', 'left'), ('track', 'mid'), ('track', 'right'),
                                      ('fill', 'left'), ('fill', 'mid'), ('fill', 'right')]):
        out[:, 64 * i:64 * (i + 1)] = _bar_cell(kind, part)
    # The middle pieces are stretched: make every column exactly alike.
    for i in (1, 4):
        col = out[:, 64 * i + 32:64 * i + 33].copy()
        out[:, 64 * i:64 * (i + 1)] = col
    return out


def check_progbar(arr):
    a = art.to_rgba8(arr)
    assert a.shape == (64, 384, 4)
    for i in (1, 4):
        cell = a[:, 64 * i:64 * (i + 1)]
        assert (cell == cell[:, :1]).all(), 'bar cell %d must be uniform along x' % i
    # One vertical profile: each cap's joining column equals its middle's.
    for cap, mid, col in ((0, 1, 63), (2, 1, 0), (3, 4, 63), (5, 4, 0)):
        c = a[:, 64 * cap + col, 3].astype(int)
        m = a[:, 64 * mid, 3].astype(int)
        assert abs(c - m).max() <= 40, 'cap %d does not meet its middle' % cap
    for i in range(6):
        col = a[:, 64 * i:64 * (i + 1), 3].max(axis=1)
        assert col[:8].max() == 0 and col[-8:].max() == 0, 'bar cell %d is not centred' % i


# ---------------------------------------------------------------- nine-slice pane

def make_infobar():
    """Eight 32 x 32 cells of a rounded pane, white so the game can tint it.
    The inner edge of every piece is opaque white, like the fill drawn inside."""
    n = 96
    cv = art.Canvas(n, n)
    ctx = cv.ctx
    inset, radius = 2.5, 21.0
    sh = art.Canvas(n, n)
    art.rounded_rect_path(sh.ctx, inset, inset + 1.0, n - 2 * inset, n - 2 * inset, radius)
    sh.ctx.set_source_rgba(0, 0, 0, 1)
    sh.ctx.fill()
    shadow = art.shadow_of(sh.array(), 1.6 * art.SS, (0, 0), (0, 0, 0), 0.35)
    art.rounded_rect_path(ctx, inset, inset, n - 2 * inset, n - 2 * inset, radius)
    ctx.set_source_rgba(0.62, 0.62, 0.62, 1)
    ctx.fill()
    art.rounded_rect_path(ctx, inset + 1.6, inset + 1.6, n - 2 * inset - 3.2, n - 2 * inset - 3.2, radius - 1.6)
    ctx.set_source_rgba(0.97, 0.97, 0.97, 1)
    ctx.fill()
    art.rounded_rect_path(ctx, inset + 3.4, inset + 3.4, n - 2 * inset - 6.8, n - 2 * inset - 6.8, radius - 3.4)
    ctx.set_source_rgba(0.84, 0.84, 0.84, 1)
    ctx.fill()
    art.rounded_rect_path(ctx, inset + 4.4, inset + 4.4, n - 2 * inset - 8.8, n - 2 * inset - 8.8, radius - 4.4)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    full = art.downsample(art.over(cv.array(), shadow), art.SS)
    # Cut: corners as drawn, edges from one middle column or row.
    top = np.repeat(full[0:32, 48:49], 32, axis=1)
    bottom = np.repeat(full[64:96, 48:49], 32, axis=1)
    left = np.repeat(full[48:49, 0:32], 32, axis=0)
    right = np.repeat(full[48:49, 64:96], 32, axis=0)
    pieces = [full[0:32, 0:32], top, full[0:32, 64:96], right,
              full[64:96, 64:96], bottom, full[64:96, 0:32], left]
    return art.pack_cells(pieces, 32, 32, 2, 64, 128)


def check_infobar(arr):
    a = art.to_rgba8(arr)
    assert a.shape == (128, 64, 4)
    cell = lambda k: a[32 * (k // 2):32 * (k // 2) + 32, 32 * (k % 2):32 * (k % 2) + 32]
    for k in (1, 5):
        assert (cell(k) == cell(k)[:, :1]).all(), 'pane edge %d must be uniform along x' % k
    for k in (3, 7):
        assert (cell(k) == cell(k)[:1, :]).all(), 'pane edge %d must be uniform along y' % k
    # The sides that meet the fill are opaque white.
    inner = {0: (31, 31), 1: (16, 31), 2: (0, 31), 3: (0, 16), 4: (0, 0), 5: (16, 0), 6: (31, 0), 7: (31, 16)}
    for k, (x, y) in inner.items():
        assert tuple(cell(k)[y, x]) == (255, 255, 255, 255), 'pane cell %d must meet the fill in white' % k
    r, g, b = a[:, :, 0].astype(int), a[:, :, 1].astype(int), a[:, :, 2].astype(int)
    assert (abs(r - g) <= 1).all() and (abs(g - b) <= 1).all(), 'the pane must be greyscale'


# ---------------------------------------------------------------- menu button

def make_button():
    """Left cap, middle and right cap of a glassy pill, greyscale for tinting."""
    w = 192
    cv = art.Canvas(w, 64)
    ctx = cv.ctx
    top, bot = 3.0, 61.0
    r = (bot - top) / 2.0

    def pill(d):
        art.rounded_rect_path(ctx, 64 - r + d, top + d, 64 + 2 * r - 2 * d, bot - top - 2 * d, r - d)

    pill(0)
    ctx.set_source_rgba(0.96, 0.96, 0.96, 1)
    ctx.fill()
    pill(2.6)
    ctx.set_source(art.linear(ctx, 0, top, 0, bot, [(0, (0.46, 0.46, 0.46, 0.92)), (0.5, (0.30, 0.30, 0.30, 0.9)),
                                                    (1, (0.18, 0.18, 0.18, 0.92))]))
    ctx.fill()
    # Glass: a soft band of light over the upper half.
    ctx.save()
    pill(2.6)
    ctx.clip()
    art.rounded_rect_path(ctx, 64 - r + 9, top + 5.0, 64 + 2 * r - 18, (bot - top) * 0.36, (bot - top) * 0.18)
    ctx.set_source(art.linear(ctx, 0, top + 5, 0, top + 5 + (bot - top) * 0.36,
                              [(0, (1, 1, 1, 0.42)), (1, (1, 1, 1, 0.04))]))
    ctx.fill()
    ctx.restore()
    full = cv.final()
    out = full.copy()
    out[:, 64:128] = np.repeat(full[:, 96:97], 64, axis=1)
    return out


def check_button(arr):
    a = art.to_rgba8(arr)
    assert a.shape == (64, 192, 4)
    mid = a[:, 64:128]
    assert (mid == mid[:, :1]).all(), 'the button middle must be uniform along x'
    for col in (63, 128):
        assert abs(a[:, col, 3].astype(int) - mid[:, 0, 3].astype(int)).max() <= 8
    r, g, b = a[:, :, 0].astype(int), a[:, :, 1].astype(int), a[:, :, 2].astype(int)
    assert (abs(r - g) <= 1).all() and (abs(g - b) <= 1).all(), 'the button must be greyscale'


# ---------------------------------------------------------------- chain arrow

def _arrow_path(ctx):
    pts = [(32, 7), (51, 29), (40.5, 29), (40.5, 54), (23.5, 54), (23.5, 29), (13, 29)]
    art.rounded_poly_path(ctx, pts, 3.0)


def make_navarrow():
    cv = art.Canvas(64, 64)
    ctx = cv.ctx
    _arrow_path(ctx)
    art.set_rgba(ctx, C('#3A1E06'))
    ctx.set_line_width(4.0)
    ctx.stroke_preserve()
    art.set_rgba(ctx, C('#FFF3D1'))
    ctx.set_line_width(2.0)
    ctx.stroke_preserve()
    ctx.set_source(art.linear(ctx, 0, 8, 0, 54, [(0, C('#FFE07A')), (0.4, C('#FFA826')), (1, C('#E0640C'))]))
    ctx.fill()
    ctx.move_to(32, 12.5)
    ctx.line_to(20, 26.5)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(1.6)
    ctx.stroke()
    arrow = cv.final()
    sh = art.Canvas(64, 64)
    _arrow_path(sh.ctx)
    sh.ctx.set_source_rgba(0, 0, 0, 1)
    sh.ctx.set_line_width(4.0)
    sh.ctx.stroke_preserve()
    sh.ctx.fill()
    shadow = art.downsample(art.shadow_of(sh.array(), 2.2 * art.SS, (0, 0), (0.08, 0.04, 0), 0.85), art.SS)
    out = art.blank(128, 64)
    out[:, 0:64] = arrow
    out[:, 64:128] = shadow
    return out


def check_navarrow(arr):
    a = art.to_rgba8(arr)
    assert a.shape == (64, 128, 4)
    ys = np.nonzero(a[:, 32, 3] > 128)[0]
    assert ys.min() < 12 and ys.max() > 50, 'the arrow points up through the centre'
    assert a[:, 64:, :3].max() < 40, 'the shadow is dark'


# ---------------------------------------------------------------- goal tick

def make_tick():
    cv = art.Canvas(64, 64)
    ctx = cv.ctx
    pts = [(9, 34), (25, 50), (55, 14)]

    def path():
        ctx.move_to(*pts[0])
        ctx.line_to(*pts[1])
        ctx.line_to(*pts[2])

    for lw, col in ((15.0, C('#1E3A0C', 0.55)), (13.0, C('#FFFFFF')), (8.5, C('#2E7A14'))):
        ctx.save()
        if lw == 15.0:
            ctx.translate(0.8, 1.6)
        path()
        ctx.set_line_width(lw)
        art.set_rgba(ctx, col)
        ctx.stroke()
        ctx.restore()
    path()
    ctx.set_line_width(6.5)
    ctx.set_source(art.linear(ctx, 0, 12, 0, 52, [(0, C('#B8F07A')), (1, C('#3EA61E'))]))
    ctx.stroke()
    ctx.move_to(12, 33)
    ctx.line_to(24.5, 45.5)
    ctx.set_line_width(1.6)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.stroke()
    return cv.final()


# ---------------------------------------------------------------- twinkle

def make_twinkle():
    cv = art.Canvas(64, 64)
    ctx = cv.ctx
    ctx.set_source(art.radial(ctx, 32, 32, 0, 32, 32, 20, [(0, (1, 1, 1, 0.9)), (0.3, (1, 1, 1, 0.35)),
                                                           (1, (1, 1, 1, 0))]))
    ctx.paint()
    for ang, length, width in ((0, 31, 3.4), (90, 31, 3.4), (45, 15, 2.2), (135, 15, 2.2)):
        ctx.save()
        ctx.translate(32, 32)
        ctx.rotate(math.radians(ang))
        ctx.move_to(-length, 0)
        ctx.curve_to(-6, -width * 0.3, -3, -width, 0, -width)
        ctx.curve_to(3, -width, 6, -width * 0.3, length, 0)
        ctx.curve_to(6, width * 0.3, 3, width, 0, width)
        ctx.curve_to(-3, width, -6, width * 0.3, -length, 0)
        ctx.close_path()
        ctx.set_source(art.radial(ctx, 0, 0, 0, 0, 0, length, [(0, (1, 1, 1, 1)), (1, (1, 1, 1, 0))]))
        ctx.fill()
        ctx.restore()
    ctx.arc(32, 32, 3.2, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    return cv.final()


# ---------------------------------------------------------------- balloon

def make_balloon():
    """White, glossy art: the game tints it, so the body stays near white (it
    takes the tint at full strength) and the shading and gloss are in the grey."""
    cv = art.Canvas(128, 128)
    ctx = cv.ctx
    cx, cy = 64.0, 50.0
    # String.
    ctx.move_to(64, 94)
    ctx.curve_to(58, 104, 70, 112, 63, 126)
    ctx.set_line_width(1.6)
    ctx.set_source_rgba(0.80, 0.80, 0.80, 0.95)
    ctx.stroke()
    # Knot.
    ctx.move_to(64, 89)
    ctx.line_to(58.5, 97)
    ctx.curve_to(62, 98.5, 66, 98.5, 69.5, 97)
    ctx.close_path()
    ctx.set_source_rgba(0.84, 0.84, 0.84, 1)
    ctx.fill()

    def body():
        ctx.new_path()
        ctx.move_to(cx, cy + 42)
        ctx.curve_to(cx - 16, cy + 34, cx - 37, cy + 14, cx - 37, cy - 8)
        ctx.curve_to(cx - 37, cy - 30, cx - 20, cy - 44, cx, cy - 44)
        ctx.curve_to(cx + 20, cy - 44, cx + 37, cy - 30, cx + 37, cy - 8)
        ctx.curve_to(cx + 37, cy + 14, cx + 16, cy + 34, cx, cy + 42)
        ctx.close_path()

    # Body: opaque and bright, shading lightly toward the lower right; kept a
    # step below white so the gloss stands out once tinted.
    body()
    ctx.set_source(art.radial(ctx, cx - 12, cy - 18, 4, cx + 2, cy + 2, 52,
                              [(0, (0.97, 0.97, 0.97, 1)), (0.4, (0.90, 0.90, 0.90, 1)),
                               (0.78, (0.78, 0.78, 0.78, 1)), (1, (0.60, 0.60, 0.60, 1))]))
    ctx.fill()
    ctx.save()
    body()
    ctx.clip()
    # Light bounced up into the lower right edge.
    ctx.set_source(art.radial(ctx, cx + 24, cy + 24, 0, cx + 24, cy + 24, 22,
                              [(0, (1, 1, 1, 0.35)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    # A thin darker rim, so the shape reads against a light sky.
    body()
    ctx.set_line_width(2.4)
    ctx.set_source_rgba(0.55, 0.55, 0.55, 0.9)
    ctx.stroke()
    ctx.restore()

    # Gloss: a broad soft sheen with a crisp window-shaped glint inside it.
    art.ellipse_path(ctx, cx - 14, cy - 20, 11, 17, math.radians(-35))
    ctx.set_source(art.radial(ctx, cx - 14, cy - 20, 0, cx - 14, cy - 20, 17,
                              [(0, (1, 1, 1, 1)), (0.6, (1, 1, 1, 0.6)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    art.ellipse_path(ctx, cx - 16, cy - 23, 5.8, 10.5, math.radians(-35))
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    ctx.arc(cx - 3, cy - 35, 2.8, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    return cv.final()


def check_greyscale(arr, name):
    a = art.to_rgba8(arr)
    r, g, b = a[:, :, 0].astype(int), a[:, :, 1].astype(int), a[:, :, 2].astype(int)
    assert (abs(r - g) <= 1).all() and (abs(g - b) <= 1).all(), '%s must be greyscale' % name


def check_size(arr, w, h):
    assert arr.shape == (h, w, 4), 'expected %d x %d' % (w, h)
