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
                                  [(0, C('#140A02', 0.92)), (0.35, C('#2E1A08', 0.8)),
                                   (1, C('#4A2C10', 0.78))]))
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
                                  [(0, C('#FFF0A0')), (0.18, C('#FFD048')), (0.55, C('#F4A81C')),
                                   (1, C('#B0680A'))]))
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
