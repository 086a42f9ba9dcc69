"""graphics/honeydrip.png (drips behind the menus) and graphics/levelselect.png (mode pictures)."""
import math

import numpy as np

import art
import bee

C = art.hexrgb
BAND = 0.34   # the trail's width as a share of its 256 px cell


def make_honeydrip():
    """Cell 0 a trail, uniform down its length; cell 1 the drop that ends it,
    meeting the trail's width at its top row (the handle is the top centre)."""
    cv = art.Canvas(512, 256)
    ctx = cv.ctx
    half = 128 * BAND
    stops = [(0, C('#B8640A', 0.92)), (0.18, C('#F4A81C', 0.92)), (0.38, C('#FFD35C', 0.95)),
             (0.5, C('#FFE890', 0.95)), (0.62, C('#F8B42C', 0.92)), (1, C('#A85A08', 0.92))]
    ctx.rectangle(128 - half, -2, 2 * half, 260)
    ctx.set_source(art.linear(ctx, 128 - half, 0, 128 + half, 0, stops))
    ctx.fill()
    ctx.rectangle(128 - half * 0.55, -2, half * 0.16, 260)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()
    # The drop: the band narrows a little, then swells into a round bead.
    x = 384
    r = half * 1.4
    cy = 256 - r - 6
    a0 = 0.45
    lx, ly = x + r * math.cos(math.pi + a0), cy + r * math.sin(math.pi + a0)
    ctx.move_to(x - half, 0)
    ctx.curve_to(x - half, cy * 0.5, x - half * 0.72, ly - r * 0.5, lx, ly)
    ctx.arc_negative(x, cy, r, math.pi + a0, -a0)
    ctx.curve_to(x + half * 0.72, ly - r * 0.5, x + half, cy * 0.5, x + half, 0)
    ctx.close_path()
    ctx.set_source(art.linear(ctx, x - r, 0, x + r, 0, stops))
    ctx.fill()
    ctx.rectangle(x - half * 0.55, 0, half * 0.16, cy * 0.6)
    ctx.set_source(art.linear(ctx, 0, 0, 0, cy * 0.6, [(0, (1, 1, 1, 0.45)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    hx, hy = x - r * 0.4, cy - r * 0.3
    ctx.arc(hx, hy, r * 0.3, 0, 2 * math.pi)
    ctx.set_source(art.radial(ctx, hx, hy, 0, hx, hy, r * 0.3, [(0, (1, 1, 1, 0.8)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    out = cv.final()
    row = out[128:129, 0:256].copy()
    out[:, 0:256] = np.repeat(row, 256, axis=0)
    out[0, 256:512] = row[0]
    return out


def check_honeydrip(arr):
    a = art.to_rgba8(arr)
    assert a.shape == (256, 512, 4)
    trail = a[:, 0:256]
    assert (trail == trail[:1]).all(), 'the trail must be uniform along its length'
    assert (a[0, 256:512] == trail[0]).all(), "the drop's top row must meet the trail"


# ---------------------------------------------------------------- mode pictures

def _badge(ctx, cx, cy, r, top, bottom):
    pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(0, 360, 60)]
    ctx.save()
    ctx.translate(3, 6)
    art.rounded_poly_path(ctx, pts, 18)
    ctx.set_source_rgba(0, 0, 0, 0.35)
    ctx.fill()
    ctx.restore()
    art.rounded_poly_path(ctx, pts, 18)
    art.set_rgba(ctx, C('#4A2606'))
    ctx.fill()
    inner = [(cx + (r - 7) * math.cos(math.radians(a)), cy + (r - 7) * math.sin(math.radians(a)))
             for a in range(0, 360, 60)]
    art.rounded_poly_path(ctx, inner, 15)
    ctx.set_source(art.linear(ctx, 0, cy - r, 0, cy + r, [(0, C('#FFF3D1')), (0.12, top), (1, bottom)]))
    ctx.fill()
    ctx.save()
    art.rounded_poly_path(ctx, inner, 15)
    ctx.clip()
    ctx.set_source(art.radial(ctx, cx - r * 0.4, cy - r * 0.5, 0, cx - r * 0.4, cy - r * 0.5, r * 1.1,
                              [(0, (1, 1, 1, 0.45)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    ctx.restore()


def _flower(ctx, x, y, r, petal, centre):
    for k in range(6):
        a = 2 * math.pi * k / 6
        ctx.arc(x + math.cos(a) * r * 0.62, y + math.sin(a) * r * 0.62, r * 0.5, 0, 2 * math.pi)
        art.set_rgba(ctx, petal)
        ctx.fill_preserve()
        art.set_rgba(ctx, C('#8A3A5A'))
        ctx.set_line_width(1.5)
        ctx.stroke()
    ctx.arc(x, y, r * 0.42, 0, 2 * math.pi)
    ctx.set_source(art.radial(ctx, x - 3, y - 3, 1, x, y, r * 0.42, [(0, C('#FFF0A0')), (1, C('#E89010'))]))
    ctx.fill_preserve()
    art.set_rgba(ctx, C('#6A3A08'))
    ctx.stroke()


def free_play(ctx):
    _badge(ctx, 128, 124, 100, C('#CDEFB0'), C('#6ABA4E'))
    # A meadow flower with a bee resting beside it.
    ctx.move_to(112, 196)
    ctx.curve_to(108, 170, 120, 150, 112, 118)
    ctx.set_line_width(6)
    art.set_rgba(ctx, C('#3E8A2A'))
    ctx.stroke()
    art.ellipse_path(ctx, 128, 168, 18, 8, -0.5)
    art.set_rgba(ctx, C('#5AAE3A'))
    ctx.fill()
    _flower(ctx, 110, 104, 38, C('#FF9AC6'), C('#FFD35C'))
    bee.draw_bee(ctx, 168, 146, 78, wing=0, blink=True)


def classic(ctx):
    _badge(ctx, 128, 124, 100, C('#FFE7A0'), C('#E59A20'))
    # A small honeycomb with glowing cells and a bee on it.
    for i, (dx, dy) in enumerate([(0, 0), (-34, -20), (34, -20), (-34, 20), (34, 20), (0, -40), (0, 40)]):
        cx, cy = 112 + dx, 130 + dy
        pts = [(cx + 21 * math.cos(math.radians(a)), cy + 21 * math.sin(math.radians(a)))
               for a in range(30, 390, 60)]
        art.rounded_poly_path(ctx, pts, 4)
        art.set_rgba(ctx, C('#8A4A08'))
        ctx.fill()
        inner = [(cx + 16 * math.cos(math.radians(a)), cy + 16 * math.sin(math.radians(a)))
                 for a in range(30, 390, 60)]
        art.rounded_poly_path(ctx, inner, 3)
        full = i in (0, 1, 4, 5)
        ctx.set_source(art.radial(ctx, cx - 4, cy - 5, 1, cx, cy, 17,
                                  [(0, C('#FFF2A0') if full else C('#C88A3A')),
                                   (1, C('#F4A81C') if full else C('#7A4A12'))]))
        ctx.fill()
    bee.draw_bee(ctx, 168, 150, 84, wing=1)


def time_trial(ctx):
    _badge(ctx, 128, 124, 100, C('#BFE6FF'), C('#4A8ADE'))
    cx, cy, r = 124, 134, 54
    # Stopwatch: crown, buttons, case, dial and hands.
    for ang in (-40, 40):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(math.radians(ang))
        art.rounded_rect_path(ctx, -7, -r - 16, 14, 14, 3)
        ctx.restore()
        ctx.set_source(art.linear(ctx, 0, cy - r - 16, 0, cy - r, [(0, C('#FFF0A0')), (1, C('#C07A0A'))]))
        ctx.fill_preserve()
        art.set_rgba(ctx, C('#3A2208'))
        ctx.set_line_width(3)
        ctx.stroke()
    art.rounded_rect_path(ctx, cx - 12, cy - r - 22, 24, 16, 5)
    ctx.set_source(art.linear(ctx, 0, cy - r - 22, 0, cy - r - 6, [(0, C('#FFF0A0')), (1, C('#C07A0A'))]))
    ctx.fill_preserve()
    art.set_rgba(ctx, C('#3A2208'))
    ctx.stroke()
    ctx.arc(cx, cy, r + 8, 0, 2 * math.pi)
    ctx.set_source(art.linear(ctx, cx - r, cy - r, cx + r, cy + r, [(0, C('#FFF0A8')), (0.5, C('#F2B030')),
                                                                    (1, C('#8A5208'))]))
    ctx.fill_preserve()
    art.set_rgba(ctx, C('#3A2208'))
    ctx.set_line_width(3.5)
    ctx.stroke()
    ctx.arc(cx, cy, r - 2, 0, 2 * math.pi)
    ctx.set_source(art.radial(ctx, cx - 16, cy - 18, 4, cx, cy, r, [(0, C('#FFFFFF')), (1, C('#E8E0D0'))]))
    ctx.fill()
    # The last part of the minute, in red.
    ctx.move_to(cx, cy)
    ctx.arc(cx, cy, r - 8, -math.pi / 2, -math.pi / 2 + math.radians(100))
    ctx.close_path()
    ctx.set_source_rgba(0.95, 0.3, 0.25, 0.35)
    ctx.fill()
    art.clock_ticks(ctx, cx, cy, r, 12, 8, 4, 4, 2.2, C('#5A4020'))
    for ang, ln, lw, col in ((100, 40, 5, C('#D02A20')), (-30, 26, 6, C('#3A2208'))):
        a = math.radians(ang - 90)
        ctx.move_to(cx, cy)
        ctx.line_to(cx + math.cos(a) * ln, cy + math.sin(a) * ln)
        ctx.set_line_width(lw)
        art.set_rgba(ctx, col)
        ctx.stroke()
    ctx.arc(cx, cy, 6, 0, 2 * math.pi)
    art.set_rgba(ctx, C('#3A2208'))
    ctx.fill()
    # Speed lines.
    for i, y in enumerate((112, 134, 156)):
        ctx.move_to(40 - i * 4, y)
        ctx.line_to(58 - i * 4, y)
        ctx.set_line_width(5)
        ctx.set_source_rgba(1, 1, 1, 0.85)
        ctx.stroke()


def make_levelselect():
    """Cell 0 FREE PLAY, 1 CLASSIC, 2 TIME TRIAL; each kept inside the middle 210 px."""
    out = art.blank(768, 256)
    for i, fn in enumerate((free_play, classic, time_trial)):
        cv = art.Canvas(256, 256)
        fn(cv.ctx)
        out[:, 256 * i:256 * (i + 1)] = cv.final()
    return out


def check_levelselect(arr):
    a = art.to_rgba8(arr)
    assert a.shape == (256, 768, 4)
    for i in range(3):
        cell = a[:, 256 * i:256 * (i + 1), 3]
        ys, xs = np.nonzero(cell > 16)
        assert xs.min() >= 18 and xs.max() <= 238 and ys.min() >= 8 and ys.max() <= 248, \
            'mode picture %d leaves its panel' % i
