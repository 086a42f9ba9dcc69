"""graphics/tilesbkg.png: the tile strip, 18 cells of 64 x 64, 3 per row.

Cell 0 is also every tile's picking shape, so it is the plain tile hexagon
with binary alpha. The faces (2, 4, 6-10, 12, 13) have binary alpha too,
because the board draws them in the mask blend mode."""
import math

import cairo
import numpy as np

import art
from tileart import CELL, Face, TILE_HEX, inset_poly

W, H = 192, 384
C = art.hexrgb

FACE_CELLS = (2, 4, 6, 7, 8, 9, 10, 12, 13)
WIDGET = '#2C6CFF'   # the "blue widgets" that mark bonus letters


# ---------------------------------------------------------------- small parts

def gem(ctx, cx, cy, r, color):
    """A round faceted gem in a gold bezel."""
    # Bezel.
    ctx.new_path()
    ctx.arc(cx, cy + 0.35, r + 1.2, 0, 2 * math.pi)
    art.set_rgba(ctx, C('#3A2208'), 0.85)
    ctx.fill()
    ctx.arc(cx, cy, r + 0.7, 0, 2 * math.pi)
    ctx.set_source(art.linear(ctx, cx - r, cy - r, cx + r, cy + r,
                              [(0, C('#FFF0A8')), (0.5, C('#F2B632')), (1, C('#9A6208'))]))
    ctx.fill()
    # Stone: eight facets around a table.
    base = color
    pts = [(cx + r * 0.82 * math.cos(a), cy + r * 0.82 * math.sin(a))
           for a in [math.pi / 4 * i - math.pi / 8 for i in range(8)]]
    table = [(cx + r * 0.42 * math.cos(a), cy + r * 0.42 * math.sin(a))
             for a in [math.pi / 4 * i - math.pi / 8 for i in range(8)]]
    for i in range(8):
        a = math.pi / 4 * i
        lit = 0.5 + 0.5 * math.cos(a - math.radians(225))  # light from the top left
        col = art.lighter(base, 0.45 * lit) if lit > 0.5 else art.darker(base, 0.45 * (1 - lit))
        ctx.move_to(*pts[i])
        ctx.line_to(*pts[(i + 1) % 8])
        ctx.line_to(*table[(i + 1) % 8])
        ctx.line_to(*table[i])
        ctx.close_path()
        art.set_rgba(ctx, col)
        ctx.fill()
    art.poly_path(ctx, table)
    art.set_rgba(ctx, art.lighter(base, 0.25))
    ctx.fill()
    # Sparkle.
    ctx.arc(cx - r * 0.3, cy - r * 0.32, r * 0.22, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.fill()


def padlock(ctx, cx, cy, s):
    """A small gold padlock, centred on its body."""
    ctx.new_path()
    ctx.set_line_width(1.9 * s)
    ctx.arc(cx, cy - 2.6 * s, 3.1 * s, math.pi, 2 * math.pi)
    ctx.line_to(cx + 3.1 * s, cy - 1.0 * s)
    ctx.move_to(cx - 3.1 * s, cy - 1.0 * s)
    ctx.line_to(cx - 3.1 * s, cy - 2.6 * s)
    art.set_rgba(ctx, C('#2A2A30'))
    ctx.set_line_width(3.2 * s)
    ctx.stroke_preserve()
    ctx.set_source(art.linear(ctx, cx - 3 * s, 0, cx + 3 * s, 0,
                              [(0, C('#F4F6F8')), (1, C('#8A9098'))]))
    ctx.set_line_width(1.5 * s)
    ctx.stroke()
    art.rounded_rect_path(ctx, cx - 5.2 * s, cy - 1.6 * s, 10.4 * s, 8.2 * s, 1.8 * s)
    art.set_rgba(ctx, C('#3A2208'))
    ctx.set_line_width(1.4 * s)
    ctx.stroke_preserve()
    ctx.set_source(art.linear(ctx, 0, cy - 1.6 * s, 0, cy + 6.6 * s,
                              [(0, C('#FFE58A')), (0.55, C('#F0B02C')), (1, C('#B0700C'))]))
    ctx.fill()
    ctx.arc(cx, cy + 1.8 * s, 1.2 * s, 0, 2 * math.pi)
    ctx.move_to(cx - 0.6 * s, cy + 2.2 * s)
    ctx.line_to(cx + 0.6 * s, cy + 2.2 * s)
    ctx.line_to(cx + 0.45 * s, cy + 4.4 * s)
    ctx.line_to(cx - 0.45 * s, cy + 4.4 * s)
    ctx.close_path()
    art.set_rgba(ctx, C('#3A2208'))
    ctx.fill()


def star_path(ctx, cx, cy, r_out, r_in, points, rot=0.0):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / points - math.pi / 2
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


# ---------------------------------------------------------------- faces

def plain_tile():
    f = Face().shade(C('#C4CB62'), C('#9CA43A'), C('#6C7424'), seed=2)
    f.inner_line(7.5, 0.9, C('#E2E68A'), 0.22)
    return f.final()


HIGHLIGHT_CORE_ALPHA = 0.6   # above one half, so the cell still picks as a whole hexagon


def edge_depth(solid, steps):
    """How many pixels each pixel of a mask lies inside its edge, up to steps."""
    depth = np.zeros(solid.shape, np.float32)
    inside = solid > 0
    for _ in range(steps):
        depth += inside
        shrunk = inside.copy()
        shrunk[1:, :] &= inside[:-1, :]
        shrunk[:-1, :] &= inside[1:, :]
        shrunk[:, 1:] &= inside[:, :-1]
        shrunk[:, :-1] &= inside[:, 1:]
        inside = shrunk
    return depth


def highlight_tile():
    f = Face().shade(C('#FFF8B8'), C('#FFE45A'), C('#FFC02A'), bevel=4.0, texture=0.0, spec=0.25,
                     light_gain=0.6)
    f.inner_line(3.4, 1.3, C('#FFFCE8'), 0.9)
    out = f.final()
    # The highlight is drawn over the chain's letters: a bright rim and a lighter
    # core keep the letter readable under it.
    depth = edge_depth(out[:, :, 3], 12)
    core = np.clip((depth - 6.0) / 4.0, 0, 1)
    out[:, :, 3] *= 1.0 - (1.0 - HIGHLIGHT_CORE_ALPHA) * core
    return out


def bomb_face():
    # Tinted (200, 200, 100) when drawn: the peach centre turns amber, the band deep red.
    f = Face().shade(C('#FFD8BC'), C('#FFB486'), C('#E88A5C'), seed=4, texture=0.03)
    cv = f.canvas()
    ctx = cv.ctx
    outer = inset_poly(TILE_HEX, 1.6)
    inner = inset_poly(TILE_HEX, 6.4)
    ctx.save()
    art.poly_path(ctx, outer)
    art.poly_path(ctx, inner)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source(art.linear(ctx, 0, 6, 0, 58, [(0, C('#FF8A6A')), (1, C('#D02A18'))]))
    ctx.fill()
    ctx.restore()
    art.poly_path(ctx, inner)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(0.9)
    ctx.stroke()
    f.paint(cv.array())
    return f.final()


def bonus_face(top, mid, bottom, gem_color, count, seed):
    f = Face().shade(C(top), C(mid), C(bottom), seed=seed, texture=0.035)
    f.inner_line(7.5, 0.9, (1, 1, 1), 0.18)
    cv = f.canvas()
    ctx = cv.ctx
    spacing = 10.8
    y = 50.0
    x0 = 32 - spacing * (count - 1) / 2.0
    for i in range(count):
        gem(ctx, x0 + spacing * i, y, 3.9, C(gem_color))
    f.paint(cv.array())
    return f.final()


def rock_face():
    rng = np.random.RandomState(10)
    # A chiselled boulder inside the hexagon: corners and edge midpoints pushed in.
    pts = []
    hexp = art.hex_points(32, 32, 30.2, 25.4)
    for i in range(6):
        a = np.array(hexp[i])
        b = np.array(hexp[(i + 1) % 6])
        for t in (0.0, 0.5):
            p = a + (b - a) * t
            v = np.array([32.0, 32.0]) - p
            v /= np.linalg.norm(v)
            push = rng.uniform(0.4, 2.6) if t == 0 else rng.uniform(0.0, 1.6)
            pts.append(tuple(p + v * push))
    xs, ys = art.pixel_grid(CELL, CELL, art.SS)
    sdf = art.poly_sdf(xs, ys, pts) if _convex(pts) else None
    if sdf is None:
        sdf = _poly_sdf_any(xs, ys, pts)
    sdf = sdf - 0.6
    f = Face(sdf=sdf)
    f.shade(C('#B2AA9A'), C('#8C8374'), C('#5C544A'), bevel=6.5, texture=0.16, grain=4,
            seed=11, spec=0.18, dome=0.09)
    cv = f.canvas()
    ctx = cv.ctx
    # Cracks.
    ctx.set_line_width(0.9)
    cracks = [[(14, 20), (19, 24), (18, 29), (23, 33)],
              [(47, 15), (44, 20), (47, 24)],
              [(40, 52), (43, 47), (49, 45), (52, 41)],
              [(12, 40), (16, 43)]]
    for cr in cracks:
        ctx.move_to(*cr[0])
        for p in cr[1:]:
            ctx.line_to(*p)
        art.set_rgba(ctx, C('#3C362E'), 0.85)
        ctx.stroke()
        ctx.move_to(cr[0][0] + 0.6, cr[0][1] + 0.7)
        for p in cr[1:]:
            ctx.line_to(p[0] + 0.6, p[1] + 0.7)
        art.set_rgba(ctx, C('#D8D0C0'), 0.35)
        ctx.set_line_width(0.6)
        ctx.stroke()
        ctx.set_line_width(0.9)
    # Speckles.
    for _ in range(26):
        x, y = rng.uniform(10, 54), rng.uniform(12, 54)
        ctx.arc(x, y, rng.uniform(0.35, 0.8), 0, 2 * math.pi)
        art.set_rgba(ctx, C('#4A443A') if rng.rand() < 0.6 else C('#D6CFC0'), 0.5)
        ctx.fill()
    f.paint(cv.array())
    return f.final()


def _convex(pts):
    n = len(pts)
    sign = 0
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        cx, cy = pts[(i + 2) % n]
        cr = (bx - ax) * (cy - by) - (by - ay) * (cx - bx)
        s = 1 if cr > 0 else -1
        if sign == 0:
            sign = s
        elif s != sign:
            return False
    return True


def _poly_sdf_any(xs, ys, pts):
    """Signed distance to any simple polygon (even-odd inside test)."""
    n = len(pts)
    d2 = np.full(xs.shape, np.inf, np.float32)
    inside = np.zeros(xs.shape, bool)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        d2 = np.minimum(d2, art.segment_dist2(xs, ys, ax, ay, bx, by))
        cond = ((ay > ys) != (by > ys)) & (xs < (bx - ax) * (ys - ay) / (by - ay + 1e-9) + ax)
        inside ^= cond
    d = np.sqrt(d2)
    return np.where(inside, -d, d)


def lock_face():
    f = Face().shade(C('#D4D8DC'), C('#9AA0A6'), C('#666C74'), seed=12, texture=0.03, spec=0.5)
    cv = f.canvas()
    ctx = cv.ctx
    # Facets of a cut stone: a table hexagon and lines to the corners.
    table = inset_poly(TILE_HEX, 8.5)
    for i in range(6):
        a, b = TILE_HEX[i], TILE_HEX[(i + 1) % 6]
        ta, tb = table[i], table[(i + 1) % 6]
        mid = ((a[0] + b[0]) / 2 - 32, (a[1] + b[1]) / 2 - 32)
        lit = -(mid[0] * -0.55 + mid[1] * -0.7) / math.hypot(*mid)
        ctx.move_to(*a)
        ctx.line_to(*b)
        ctx.line_to(*tb)
        ctx.line_to(*ta)
        ctx.close_path()
        if lit < 0:
            ctx.set_source_rgba(1, 1, 1, 0.16 * -lit)
        else:
            ctx.set_source_rgba(0.05, 0.08, 0.12, 0.18 * lit)
        ctx.fill()
    art.poly_path(ctx, table)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(0.6)
    ctx.stroke()
    for i in range(6):
        ctx.move_to(*inset_poly(TILE_HEX, 2.0)[i])
        ctx.line_to(*table[i])
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ctx.stroke()
    padlock(ctx, 32, 49.6, 0.95)
    f.paint(cv.array())
    return f.final()


def clock_face():
    f = Face().shade(C('#9BE27E'), C('#5DBB4C'), C('#2E7A2C'), seed=13, texture=0.03)
    cv = f.canvas()
    ctx = cv.ctx
    dcx, dcy, r = 32.0, 25.5, 14.6
    # Bells and the hammer between them.
    for sx in (-1, 1):
        bx, by = dcx + sx * 11.2, dcy - 11.0
        ctx.save()
        ctx.translate(bx, by)
        ctx.rotate(sx * math.radians(35))
        ctx.new_path()
        ctx.arc(0, 0, 5.2, math.pi, 2 * math.pi)
        ctx.close_path()
        art.set_rgba(ctx, C('#3A2208'))
        ctx.set_line_width(1.6)
        ctx.stroke_preserve()
        ctx.set_source(art.linear(ctx, -5, -5, 5, 2, [(0, C('#FFF0A0')), (1, C('#D08A10'))]))
        ctx.fill()
        ctx.restore()
    # Dial.
    ctx.arc(dcx + 0.4, dcy + 0.8, r + 1.6, 0, 2 * math.pi)
    ctx.set_source_rgba(0.05, 0.15, 0.05, 0.45)
    ctx.fill()
    ctx.arc(dcx, dcy, r + 1.5, 0, 2 * math.pi)
    ctx.set_source(art.linear(ctx, dcx - r, dcy - r, dcx + r, dcy + r,
                              [(0, C('#FFF0A8')), (0.5, C('#F0B030')), (1, C('#A06408'))]))
    ctx.fill()
    ctx.arc(dcx, dcy, r - 0.3, 0, 2 * math.pi)
    ctx.set_source(art.radial(ctx, dcx - 4, dcy - 5, 1, dcx, dcy, r,
                              [(0, C('#FFFFF4')), (1, C('#F2E6C8'))]))
    ctx.fill()
    art.clock_ticks(ctx, dcx, dcy, r, 3.0, 2.0, 1.0, 1.2, 0.7, C('#8A6A40'))
    # Feet.
    for sx in (-1, 1):
        ctx.move_to(dcx + sx * 8.5, dcy + 11.5)
        ctx.line_to(dcx + sx * 12.0, dcy + 16.0)
        ctx.set_line_width(2.2)
        art.set_rgba(ctx, C('#3A2208'))
        ctx.stroke()
    f.paint(cv.array())
    return f.final()


# ---------------------------------------------------------------- other cells

def glint():
    cv = art.Canvas(CELL, CELL)
    ctx = cv.ctx
    # A lit golden rim: drawn at full alpha over the chain's highlight, it marks
    # the chain clearly while the highlight's lighter core keeps the letter readable.
    art.poly_path(ctx, inset_poly(TILE_HEX, 3.6))
    ctx.set_line_width(3.8)
    ctx.set_source(art.linear(ctx, 0, 6, 0, 58, [(0, (1.0, 0.95, 0.7, 1.0)), (1, (1.0, 0.62, 0.1, 1.0))]))
    ctx.stroke()
    # A curved light along the upper-left edges and a small sparkle.
    ctx.new_path()
    ctx.move_to(6.5, 31)
    ctx.line_to(17.5, 10.5)
    ctx.line_to(30, 10.5)
    ctx.set_line_width(2.6)
    ctx.set_source(art.linear(ctx, 6, 31, 30, 10, [(0, (1, 1, 1, 0)), (0.45, (1, 1, 1, 0.9)),
                                                  (1, (1, 1, 1, 0))]))
    ctx.stroke()
    ctx.set_source(art.radial(ctx, 18, 13, 0, 18, 13, 6, [(0, (1, 1, 1, 0.9)), (1, (1, 1, 1, 0))]))
    ctx.arc(18, 13, 6, 0, 2 * math.pi)
    ctx.fill()
    star_path(ctx, 18, 13, 5.5, 1.0, 4)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    return cv.final()


def bomb_symbol():
    cv = art.Canvas(CELL, CELL)
    ctx = cv.ctx
    bx, by, r = 30.0, 35.0, 15.5
    # Fuse.
    ctx.move_to(bx + 9, by - 12)
    ctx.curve_to(bx + 13, by - 19, bx + 18, by - 17, bx + 19.5, by - 22)
    ctx.set_line_width(2.6)
    art.set_rgba(ctx, C('#5A3A18'))
    ctx.stroke()
    ctx.move_to(bx + 9, by - 12)
    ctx.curve_to(bx + 13, by - 19, bx + 18, by - 17, bx + 19.5, by - 22)
    ctx.set_line_width(1.0)
    art.set_rgba(ctx, C('#C09060'))
    ctx.stroke()
    # Spark.
    ctx.set_source(art.radial(ctx, bx + 20, by - 23, 0, bx + 20, by - 23, 7,
                              [(0, C('#FFFFFF')), (0.35, C('#FFE060')), (1, C('#FF8000', 0))]))
    ctx.arc(bx + 20, by - 23, 7, 0, 2 * math.pi)
    ctx.fill()
    star_path(ctx, bx + 20, by - 23, 5.5, 1.6, 6, 0.2)
    art.set_rgba(ctx, C('#FFF4B0'))
    ctx.fill()
    # Cap.
    ctx.save()
    ctx.translate(bx + 8.5, by - 11)
    ctx.rotate(math.radians(45))
    art.rounded_rect_path(ctx, -4.2, -3, 8.4, 6, 1.2)
    ctx.restore()
    ctx.set_source(art.linear(ctx, bx + 4, by - 14, bx + 12, by - 7,
                              [(0, C('#7A7E88')), (1, C('#2A2C32'))]))
    ctx.fill_preserve()
    art.set_rgba(ctx, C('#121216'))
    ctx.set_line_width(0.8)
    ctx.stroke()
    # Body.
    ctx.arc(bx, by, r, 0, 2 * math.pi)
    ctx.set_source(art.radial(ctx, bx - 5, by - 6, 1, bx, by, r,
                              [(0, C('#6A6E7C')), (0.6, C('#30323A')), (1, C('#16161C'))]))
    ctx.fill()
    ctx.arc(bx - 5.5, by - 6.5, 4.2, 0, 2 * math.pi)
    ctx.set_source(art.radial(ctx, bx - 5.5, by - 6.5, 0, bx - 5.5, by - 6.5, 4.2,
                              [(0, (1, 1, 1, 0.75)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    return cv.final()


def debris():
    cv = art.Canvas(CELL, CELL)
    ctx = cv.ctx
    ctx.set_source(art.radial(ctx, 32, 32, 0, 32, 32, 30,
                              [(0, (1, 1, 1, 1)), (0.25, (1, 1, 1, 0.85)), (0.6, (1, 1, 1, 0.3)),
                               (1, (1, 1, 1, 0))]))
    ctx.paint()
    for i in range(6):
        ctx.save()
        ctx.translate(32, 32)
        ctx.rotate(math.pi / 3 * i + 0.3)
        ctx.move_to(0, -3)
        ctx.curve_to(7, -2, 18, -1, 29, 0)
        ctx.curve_to(18, 1, 7, 2, 0, 3)
        ctx.close_path()
        ctx.set_source(art.linear(ctx, 0, 0, 29, 0, [(0, (1, 1, 1, 0.8)), (1, (1, 1, 1, 0))]))
        ctx.fill()
        ctx.restore()
    return cv.final()


def dust_puff():
    cv = art.Canvas(CELL, CELL)
    ctx = cv.ctx
    rng = np.random.RandomState(21)
    blobs = [(32, 34, 14)] + [(32 + 15 * math.cos(a), 33 + 11 * math.sin(a), rng.uniform(8, 11))
                              for a in np.linspace(0, 2 * math.pi, 7)[:-1] + 0.4]
    for x, y, r in blobs:
        ctx.set_source(art.radial(ctx, x - r * 0.3, y - r * 0.3, 0, x, y, r,
                                  [(0, C('#FFFBF0', 0.85)), (0.55, C('#EDE4D2', 0.55)),
                                   (1, C('#D8CCB4', 0))]))
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.fill()
    return cv.final()


def white_hex():
    f = Face()
    f.rgb[:] = 1.0
    return f.final()


def game_over_icon():
    cv = art.Canvas(CELL, CELL)
    ctx = cv.ctx
    pts = art.hex_points(32, 32, 27, 23.5)
    ctx.save()
    ctx.translate(0.6, 1.4)
    art.rounded_poly_path(ctx, pts, 5)
    ctx.set_source_rgba(0.15, 0, 0, 0.45)
    ctx.fill()
    ctx.restore()
    art.rounded_poly_path(ctx, pts, 5)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    art.rounded_poly_path(ctx, art.hex_points(32, 32, 23.5, 20.2), 4)
    ctx.set_source(art.linear(ctx, 0, 12, 0, 52, [(0, C('#FF6A58')), (1, C('#B01818'))]))
    ctx.fill()
    for lw, col in ((7.6, C('#5A0606', 0.6)), (5.6, (1, 1, 1, 1))):
        ctx.move_to(24, 24)
        ctx.line_to(40, 40)
        ctx.move_to(40, 24)
        ctx.line_to(24, 40)
        ctx.set_line_width(lw)
        art.set_rgba(ctx, col)
        if lw > 6:
            ctx.save()
            ctx.translate(0.3, 0.9)
            ctx.stroke()
            ctx.restore()
        else:
            ctx.stroke()
    return cv.final()


def mark_ring():
    cv = art.Canvas(CELL, CELL)
    ctx = cv.ctx
    art.rounded_poly_path(ctx, inset_poly(TILE_HEX, 4.6), 3.0)
    ctx.set_line_width(3.2)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.stroke()
    return cv.final()


def backdrop():
    cv = art.Canvas(CELL, CELL)
    ctx = cv.ctx
    ctx.arc(32, 33, 29.5, 0, 2 * math.pi)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.fill()
    ctx.arc(32, 32, 29, 0, 2 * math.pi)
    ctx.set_source(art.linear(ctx, 0, 3, 0, 61, [(0, C('#FFFFFF')), (1, C('#C8C2B4'))]))
    ctx.fill()
    ctx.arc(32, 32, 26, 0, 2 * math.pi)
    ctx.set_source(art.radial(ctx, 26, 24, 2, 32, 32, 27,
                              [(0, C('#FFFFFF')), (0.7, C('#F6F2EA')), (1, C('#E2DCCE'))]))
    ctx.fill()
    return cv.final()


# ---------------------------------------------------------------- strip

def cells():
    return {
        0: highlight_tile(),
        1: glint(),
        2: plain_tile(),
        3: bomb_symbol(),
        4: bomb_face(),
        5: debris(),
        6: bonus_face('#A0F0FA', '#46D2E8', '#1C96B0', WIDGET, 2, 6),
        7: bonus_face('#A8C4FA', '#5A8AEE', '#2E52B8', WIDGET, 3, 7),
        8: bonus_face('#FDB8DE', '#F06CB4', '#BC3A84', WIDGET, 2, 8),
        9: bonus_face('#FA9A90', '#E4463E', '#A42620', WIDGET, 3, 9),
        10: rock_face(),
        11: dust_puff(),
        12: lock_face(),
        13: clock_face(),
        14: white_hex(),
        15: game_over_icon(),
        16: mark_ring(),
        17: backdrop(),
    }


def make():
    out = art.blank(W, H)
    for k, cell in cells().items():
        x, y = CELL * (k % 3), CELL * (k // 3)
        out[y:y + CELL, x:x + CELL] = cell
    return out


def cell_of(arr, k):
    x, y = CELL * (k % 3), CELL * (k // 3)
    return arr[y:y + CELL, x:x + CELL]


def check(arr):
    a = art.to_rgba8(arr)
    assert a.shape == (H, W, 4)
    for k in FACE_CELLS + (14,):
        alpha = a[CELL * (k // 3):CELL * (k // 3 + 1), CELL * (k % 3):CELL * (k % 3 + 1), 3]
        assert set(np.unique(alpha)) <= {0, 255}, 'cell %d needs binary alpha' % k
    # Cell 0 is the picking shape: every pixel is out (0) or in (at least one half).
    highlight = a[0:64, 0:64, 3]
    assert highlight[(highlight > 0) & (highlight < 128)].size == 0, 'cell 0 must pick as a whole hexagon'
    pick = a[0:64, 0:64, 3]
    assert pick[32, 32] >= 128
    for x, y in ((0, 0), (63, 0), (0, 63), (63, 63), (8, 8), (55, 55), (32, 2), (32, 61)):
        assert pick[y, x] == 0, 'pick shape corner (%d, %d) must be empty' % (x, y)
    ys, xs = np.nonzero(pick)
    width, height = xs.max() - xs.min() + 1, ys.max() - ys.min() + 1
    assert 58 <= width <= 63 and 48 <= height <= 54, (width, height)
    check_pick_gaps(pick)


def check_pick_gaps(pick):
    """The picking hexagons of neighbouring cells, at their real centres, never touch."""
    grid = np.zeros((600, 600), np.int32)
    for c in range(9):
        for r in range(8):
            x = int(56 + 49.5 * c) - 32
            y = int(60 + 29 * (c % 2) + 57 * r) - 32
            grid[y:y + 64, x:x + 64] += (pick > 0)
    assert grid.max() == 1, 'neighbouring picking hexagons overlap'
