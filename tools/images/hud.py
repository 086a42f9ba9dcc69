"""graphics/pane.png (the side panel) and graphics/beehivesmall.png (the hive)."""
import math

import cairo
import numpy as np

import art
import bee

C = art.hexrgb

PANE_W, PANE_H = 250, 600
CENTRE = 128          # the panel's texts are centred on this column (design x 645)

# Recessed plaques behind the panel's texts, in panel pixels (x, y, w, h).
PLAQUES = [
    (22, 16, 212, 124),   # round and score
    (22, 222, 212, 68),   # the Buzzword task
    (22, 300, 212, 64),   # the word being built and its points
]
BUTTON_SLOTS = [(98, 146, 134, 32), (98, 186, 134, 32)]   # "Shuffle" and "Options" (centred x 165)


def _plaque(ctx, x, y, w, h, r=14):
    # Golden lip, then a dark inset with a shade under its top edge.
    art.rounded_rect_path(ctx, x - 3, y - 3, w + 6, h + 6, r + 3)
    ctx.set_source(art.linear(ctx, 0, y - 3, 0, y + h + 3,
                              [(0, C('#FFE9A0')), (0.5, C('#E2A63A')), (1, C('#8A5210'))]))
    ctx.fill()
    art.rounded_rect_path(ctx, x, y, w, h, r)
    ctx.set_source(art.linear(ctx, 0, y, 0, y + h, [(0, C('#1A0D03')), (0.25, C('#2C1808')),
                                                    (1, C('#3E2410'))]))
    ctx.fill()
    ctx.save()
    art.rounded_rect_path(ctx, x, y, w, h, r)
    ctx.clip()
    ctx.set_source(art.linear(ctx, 0, y, 0, y + 10, [(0, (0, 0, 0, 0.55)), (1, (0, 0, 0, 0))]))
    ctx.paint()
    ctx.set_source(art.linear(ctx, 0, y + h - 6, 0, y + h, [(0, (1, 0.85, 0.5, 0)), (1, (1, 0.85, 0.5, 0.18))]))
    ctx.paint()
    ctx.restore()


def _shuffle_icon(ctx, cx, cy):
    ctx.save()
    ctx.translate(cx, cy)
    for sgn in (1, -1):
        ctx.move_to(-11, -6 * sgn)
        ctx.curve_to(-3, -6 * sgn, 3, 6 * sgn, 9, 6 * sgn)
        ctx.set_line_width(3.4)
        art.set_rgba(ctx, C('#FFD35C'))
        ctx.stroke()
        ctx.move_to(15, 6 * sgn)
        ctx.line_to(8, 6 * sgn - 5)
        ctx.line_to(8, 6 * sgn + 5)
        ctx.close_path()
        ctx.fill()
    ctx.restore()


def _gear_icon(ctx, cx, cy):
    ctx.save()
    ctx.translate(cx, cy)
    teeth = 8
    for i in range(teeth * 2):
        a = math.pi * i / teeth
        r = 11.0 if i % 2 == 0 else 8.2
        a0, a1 = a - math.pi / teeth / 2, a + math.pi / teeth / 2
        if i == 0:
            ctx.move_to(r * math.cos(a0), r * math.sin(a0))
        else:
            ctx.line_to(r * math.cos(a0), r * math.sin(a0))
        ctx.line_to(r * math.cos(a1), r * math.sin(a1))
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(0, 0, 3.6, 2 * math.pi, 0)
    art.set_rgba(ctx, C('#FFD35C'))
    ctx.fill()
    ctx.restore()


def _meadow_window(ctx, x, y, w, h):
    """An arched window on a sunny meadow, behind the hive."""
    r = w / 2.0
    def arch(d):
        ctx.new_path()
        ctx.move_to(x + d, y + h)
        ctx.line_to(x + d, y + r)
        ctx.arc(x + r, y + r, r - d, math.pi, 2 * math.pi)
        ctx.line_to(x + w - d, y + h)
        ctx.close_path()
    arch(-3)
    ctx.set_source(art.linear(ctx, 0, y, 0, y + h, [(0, C('#FFE9A0')), (0.4, C('#E2A63A')), (1, C('#8A5210'))]))
    ctx.fill()
    arch(0)
    ctx.save()
    ctx.clip()
    ctx.set_source(art.linear(ctx, 0, y, 0, y + h * 0.6, [(0, C('#8FD0F4')), (1, C('#DDF2FF'))]))
    ctx.paint()
    rng = np.random.RandomState(44)
    # Clouds.
    for cx, cy, k in ((x + 50, y + 60, 1.0), (x + 160, y + 40, 0.8)):
        for dx, dy, rr in ((0, 0, 14), (14, -6, 12), (28, 0, 13), (14, 4, 12)):
            ctx.arc(cx + dx * k, cy + dy * k, rr * k, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 1, 0.85)
            ctx.fill()
    # Hills.
    for base, col, amp, ph in ((y + 128, C('#9ED67A'), 10, 0.4), (y + 150, C('#74BE58'), 14, 2.0),
                               (y + 176, C('#56A444'), 9, 4.0)):
        ctx.move_to(x - 5, y + h)
        for i in range(0, 41):
            xx = x - 5 + (w + 10) * i / 40.0
            ctx.line_to(xx, base - amp * math.sin(i / 40.0 * math.pi * 1.6 + ph))
        ctx.line_to(x + w + 5, y + h)
        ctx.close_path()
        art.set_rgba(ctx, col)
        ctx.fill()
    # Grass blades and little flowers.
    for _ in range(120):
        gx = rng.uniform(x, x + w)
        gy = rng.uniform(y + 170, y + h)
        ctx.move_to(gx, gy)
        ctx.line_to(gx + rng.uniform(-3, 3), gy - rng.uniform(5, 11))
        ctx.set_line_width(1.2)
        ctx.set_source_rgba(0.2, 0.5, 0.15, 0.6)
        ctx.stroke()
    for _ in range(16):
        fx, fy = rng.uniform(x + 6, x + w - 6), rng.uniform(y + 160, y + h - 20)
        col = [C('#FFFFFF'), C('#FFD84A'), C('#FF8AB0'), C('#B890FF')][rng.randint(4)]
        for k in range(5):
            a = k * 2 * math.pi / 5
            ctx.arc(fx + 2.4 * math.cos(a), fy + 2.4 * math.sin(a), 1.8, 0, 2 * math.pi)
            art.set_rgba(ctx, col)
            ctx.fill()
        ctx.arc(fx, fy, 1.3, 0, 2 * math.pi)
        art.set_rgba(ctx, C('#F4A81C'))
        ctx.fill()
    # Inner shade of the window's rim.
    arch(0)
    ctx.set_line_width(8)
    ctx.set_source_rgba(0.2, 0.1, 0, 0.3)
    ctx.stroke()
    ctx.restore()


def make_pane():
    ss = 2
    cv = art.Canvas(PANE_W, PANE_H, ss)
    ctx = cv.ctx
    x0, x1 = 6.0, 244.0
    # Shadow along the left edge onto the board side.
    sh = art.Canvas(PANE_W, PANE_H, ss)
    art.rounded_rect_path(sh.ctx, x0 - 2, -40, x1 - x0, PANE_H + 80, 24)
    sh.ctx.set_source_rgba(0, 0, 0, 1)
    sh.ctx.fill()
    shadow = art.shadow_of(sh.array(), 3.0 * ss, (0, 0), (0.12, 0.06, 0), 0.45)

    # Body: warm honey wood.
    art.rounded_rect_path(ctx, x0, -40, x1 - x0, PANE_H + 80, 22)
    body = ctx.copy_path()
    ctx.set_source(art.linear(ctx, x0, 0, x1, 0, [(0, C('#E6A846')), (0.15, C('#D08E30')),
                                                  (0.85, C('#B87424')), (1, C('#8E5414'))]))
    ctx.fill()
    ctx.save()
    ctx.append_path(body)
    ctx.clip()
    # Vertical wood grain.
    rng = np.random.RandomState(41)
    for _ in range(70):
        x = rng.uniform(x0, x1)
        ctx.move_to(x, 0)
        wob = rng.uniform(-6, 6)
        ctx.curve_to(x + wob, PANE_H * 0.33, x - wob, PANE_H * 0.66, x + rng.uniform(-3, 3), PANE_H)
        ctx.set_line_width(rng.uniform(0.6, 2.4))
        if rng.rand() < 0.55:
            ctx.set_source_rgba(0.45, 0.22, 0.02, rng.uniform(0.06, 0.16))
        else:
            ctx.set_source_rgba(1.0, 0.9, 0.6, rng.uniform(0.05, 0.12))
        ctx.stroke()
    # Light from the top left, deeper honey towards the bottom.
    ctx.set_source(art.linear(ctx, 0, 0, 0, PANE_H, [(0, (1, 0.95, 0.8, 0.18)), (0.5, (1, 1, 1, 0)),
                                                     (1, (0.3, 0.12, 0, 0.25))]))
    ctx.paint()
    ctx.restore()
    # Gold trim: a bright edge and an inner groove on both sides.
    for x, w in ((x0 + 1.5, 3.0), (x1 - 1.5, 3.0)):
        ctx.move_to(x, 0)
        ctx.line_to(x, PANE_H)
        ctx.set_line_width(w)
        ctx.set_source(art.linear(ctx, 0, 0, 0, PANE_H, [(0, C('#FFF0B0')), (1, C('#D89830'))]))
        ctx.stroke()
    for x in (x0 + 9.5, x1 - 9.5):
        ctx.move_to(x, 0)
        ctx.line_to(x, PANE_H)
        ctx.set_line_width(1.4)
        ctx.set_source_rgba(0.35, 0.17, 0.02, 0.45)
        ctx.stroke()
        ctx.move_to(x + 1.2, 0)
        ctx.line_to(x + 1.2, PANE_H)
        ctx.set_line_width(0.9)
        ctx.set_source_rgba(1, 0.92, 0.65, 0.35)
        ctx.stroke()
    _meadow_window(ctx, 22, 378, 212, PANE_H - 378 + 30)
    for p in PLAQUES:
        _plaque(ctx, *p)
    for x, y, w, h in BUTTON_SLOTS:
        _plaque(ctx, x, y, w, h, r=h / 2)
    _shuffle_icon(ctx, 62, 162)
    _gear_icon(ctx, 62, 202)
    # A divider under the round number.
    ctx.move_to(46, 70)
    ctx.line_to(210, 70)
    ctx.set_line_width(1.2)
    ctx.set_source(art.linear(ctx, 46, 0, 210, 0, [(0, C('#E2A63A', 0)), (0.5, C('#E2A63A', 0.8)),
                                                   (1, C('#E2A63A', 0))]))
    ctx.stroke()
    return art.downsample(art.over(cv.array(), shadow), ss)


def check_pane(arr):
    assert arr.shape == (PANE_H, PANE_W, 4)
    a = art.to_rgba8(arr)
    # The texts sit on dark plaques so the pale captions read at their low alpha.
    for y in (40, 90, 117, 244, 268, 324, 347):
        px = a[y, CENTRE, :3].astype(int)
        assert px.sum() < 200, 'no dark plaque under the text at y %d' % y


# ---------------------------------------------------------------- hive

HIVE = 256
ENTRANCE = (70, 140)


def make_hive():
    cv = art.Canvas(HIVE, HIVE)
    ctx = cv.ctx
    cx, base, top = 122.0, 226.0, 22.0
    bands = 9
    band_h = (base - top) / bands
    rng = np.random.RandomState(51)

    def half_width(y):
        # A rounded dome: narrow at the top, widest a little above the base.
        t = (y - top) / (base - top)
        return 100.0 * math.sqrt(max(0.0, 1 - (1 - t) ** 2.2)) * (1 - 0.06 * t)

    # Shadow on the stand.
    art.ellipse_path(ctx, cx + 6, base + 6, 118, 14)
    ctx.set_source(art.radial(ctx, cx + 6, base + 6, 0, cx + 6, base + 6, 118,
                              [(0, (0.1, 0.05, 0, 0.45)), (1, (0.1, 0.05, 0, 0))]))
    ctx.fill()
    # Stand.
    art.rounded_rect_path(ctx, cx - 116, base - 6, 232, 20, 6)
    ctx.set_source(art.linear(ctx, 0, base - 6, 0, base + 14, [(0, C('#B07A40')), (1, C('#6A4018'))]))
    ctx.fill_preserve()
    art.set_rgba(ctx, C('#3A2208'))
    ctx.set_line_width(2)
    ctx.stroke()
    # Coils, from the bottom up, each a rounded roll of straw, on a layer of
    # their own so the whole dome can be shaded as one rounded form.
    stand_layer = cv
    cv = art.Canvas(HIVE, HIVE)
    ctx = cv.ctx
    for i in range(bands):
        yb = base - i * band_h
        yt = yb - band_h - 2.0
        ym = (yb + yt) / 2
        hw = half_width(ym) + 3
        if hw < 8:
            continue
        art.rounded_rect_path(ctx, cx - hw, yt, 2 * hw, yb - yt + 1.5, (yb - yt) / 2)
        roll = ctx.copy_path()
        ctx.set_source(art.linear(ctx, 0, yt, 0, yb, [(0, C('#FFE38E')), (0.35, C('#F6C050')),
                                                      (0.8, C('#D08C28')), (1, C('#8E5614'))]))
        ctx.fill()
        ctx.save()
        ctx.append_path(roll)
        ctx.clip()
        # Straw strands.
        for _ in range(int(hw * 1.3)):
            x = rng.uniform(cx - hw, cx + hw)
            y = rng.uniform(yt + 2, yb - 2)
            ln = rng.uniform(5, 11)
            ctx.move_to(x, y)
            ctx.line_to(x + ln, y + rng.uniform(-2.5, -0.5))
            ctx.set_line_width(rng.uniform(0.7, 1.4))
            if rng.rand() < 0.5:
                ctx.set_source_rgba(0.48, 0.28, 0.05, 0.45)
            else:
                ctx.set_source_rgba(1, 0.95, 0.75, 0.5)
            ctx.stroke()
        # Round shading across the dome: light left, shade right.
        ctx.set_source(art.linear(ctx, cx - hw, 0, cx + hw, 0, [(0, (1, 1, 0.9, 0.25)), (0.35, (1, 1, 1, 0)),
                                                                (1, (0.25, 0.1, 0, 0.45))]))
        ctx.paint()
        ctx.restore()
        ctx.new_path()
        ctx.append_path(roll)
        art.set_rgba(ctx, C('#6A4010'))
        ctx.set_line_width(1.3)
        ctx.stroke()
    # Top knob.
    ctx.arc(cx, top + 4, 10, 0, 2 * math.pi)
    ctx.set_source(art.radial(ctx, cx - 3, top, 1, cx, top + 4, 10, [(0, C('#FFE6A8')), (1, C('#B07A2A'))]))
    ctx.fill_preserve()
    art.set_rgba(ctx, C('#6A4010'))
    ctx.stroke()
    # The dome's own light: bright upper left, warm shade lower right.
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.set_source(art.radial(ctx, cx - 50, top + 60, 5, cx - 20, top + 90, 165,
                              [(0, (1, 0.98, 0.85, 0.5)), (0.35, (1, 0.85, 0.5, 0.0)), (0.75, (0.45, 0.18, 0.0, 0.35)),
                               (1, (0.3, 0.1, 0.0, 0.7))]))
    ctx.paint()
    ctx.restore()
    dome = cv.array()
    cv = stand_layer
    ctx = cv.ctx
    art.paint_array(ctx, dome, scale=1.0 / art.SS)
    # Entrance: a dark hole with a straw lip, at the pivot.
    ex, ey = ENTRANCE
    art.ellipse_path(ctx, ex, ey, 17, 19)
    ctx.set_source(art.linear(ctx, 0, ey - 19, 0, ey + 19, [(0, C('#FFE6A0')), (1, C('#A06A20'))]))
    ctx.fill_preserve()
    art.set_rgba(ctx, C('#5A3408'))
    ctx.set_line_width(1.6)
    ctx.stroke()
    art.ellipse_path(ctx, ex + 1, ey + 1, 11, 13)
    ctx.set_source(art.radial(ctx, ex + 3, ey + 4, 1, ex + 1, ey + 1, 13,
                              [(0, C('#0C0500')), (0.7, C('#2A1404')), (1, C('#4A2808'))]))
    ctx.fill()
    # A little landing step under it.
    art.rounded_rect_path(ctx, ex - 15, ey + 16, 30, 6, 3)
    ctx.set_source(art.linear(ctx, 0, ey + 16, 0, ey + 22, [(0, C('#D8A860')), (1, C('#7A4A18'))]))
    ctx.fill_preserve()
    art.set_rgba(ctx, C('#4A2A08'))
    ctx.set_line_width(1.2)
    ctx.stroke()
    # A resident bee.
    bee.draw_bee(ctx, 190, 140, 40, wing=0)
    return cv.final()


def check_hive(arr):
    assert arr.shape == (HIVE, HIVE, 4)
    a = art.to_rgba8(arr)
    x, y = ENTRANCE
    assert a[y, x, 3] == 255 and a[y, x, :3].max() < 80, 'the entrance is dark, at the pivot'
