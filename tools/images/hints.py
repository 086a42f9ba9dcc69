"""graphics/gamehintbkg.png (the hint card) and graphics/gamehints.png (its pictures).

The card is drawn at 0.75 and a picture at 0.5 over its middle, so a 128 px
picture cell fills exactly the card's window (the middle two thirds). The
pictures are put together from the game's own tiles, letters, pointer and bee."""
import math

import numpy as np
from PIL import Image

import art
import bee
import letters
import mock
import tiles
import ui

C = art.hexrgb
CARD = 128
WINDOW = 128 * 2 / 3.0   # the card's window, in card pixels
R = 14.0                 # window corner radius in picture pixels


def make_card():
    cv = art.Canvas(CARD, CARD)
    ctx = cv.ctx
    sh = art.Canvas(CARD, CARD)
    art.rounded_rect_path(sh.ctx, 5, 7, 118, 118, 20)
    sh.ctx.set_source_rgba(0, 0, 0, 1)
    sh.ctx.fill()
    shadow = art.shadow_of(sh.array(), 2.5 * art.SS, (0, 0), (0.1, 0.03, 0), 0.5)
    art.rounded_rect_path(ctx, 4, 4, 120, 120, 20)
    art.set_rgba(ctx, C('#4A2606'))
    ctx.fill()
    art.rounded_rect_path(ctx, 7, 7, 114, 114, 17)
    ctx.set_source(art.linear(ctx, 0, 7, 0, 121, [(0, C('#FFE690')), (0.5, C('#F4A81C')), (1, C('#B0640A'))]))
    ctx.fill()
    art.rounded_rect_path(ctx, 9.5, 9.5, 109, 109, 15)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.set_line_width(1.4)
    ctx.stroke()
    # Little hexagon studs in the corners.
    for x, y in ((16, 16), (112, 16), (16, 112), (112, 112)):
        pts = [(x + 4.5 * math.cos(math.radians(a)), y + 4.5 * math.sin(math.radians(a))) for a in range(0, 360, 60)]
        art.poly_path(ctx, pts)
        ctx.set_source(art.linear(ctx, x - 4, y - 4, x + 4, y + 4, [(0, C('#FFF6C8')), (1, C('#A05A08'))]))
        ctx.fill_preserve()
        art.set_rgba(ctx, C('#5A3008'))
        ctx.set_line_width(0.8)
        ctx.stroke()
    # The window, sunk into the frame.
    w0 = (CARD - WINDOW) / 2
    art.rounded_rect_path(ctx, w0 - 2, w0 - 2, WINDOW + 4, WINDOW + 4, R * 0.67 + 2)
    art.set_rgba(ctx, C('#5A3008'))
    ctx.fill()
    art.rounded_rect_path(ctx, w0, w0, WINDOW, WINDOW, R * 0.67)
    ctx.set_source(art.linear(ctx, 0, w0, 0, w0 + WINDOW, [(0, C('#E8F6FF')), (1, C('#BFE0F6'))]))
    ctx.fill()
    return art.downsample(art.over(cv.array(), shadow), art.SS)


# ---------------------------------------------------------------- pictures

class Picture:
    """A 128 x 128 picture cell with the hint window's background."""

    def __init__(self, parts):
        self.parts = parts
        self.px = art.blank(128, 128)
        cv = art.Canvas(128, 128)
        art.rounded_rect_path(cv.ctx, 0, 0, 128, 128, R)
        cv.ctx.set_source(art.linear(cv.ctx, 0, 0, 0, 128, [(0, C('#F2FAFF')), (1, C('#C4E4F8'))]))
        cv.ctx.fill()
        self.px = cv.final()

    def put(self, img, cx, cy, scale, handle=None, alpha=1.0, color=(1, 1, 1), mask_mode=False):
        ih, iw = img.shape[:2]
        hx, hy = (iw / 2, ih / 2) if handle is None else handle
        src = mock.resized(img, iw * scale, ih * scale, nearest=False)
        if mask_mode:
            src = mock.threshold(src)
        src = art.tint(src, color) * np.float32(alpha)
        ox, oy = int(round(cx - hx * scale)), int(round(cy - hy * scale))
        h, w = src.shape[:2]
        x0, y0, x1, y1 = max(0, ox), max(0, oy), min(128, ox + w), min(128, oy + h)
        if x1 > x0 and y1 > y0:
            s = src[y0 - oy:y1 - oy, x0 - ox:x1 - ox]
            self.px[y0:y1, x0:x1] = art.over(s, self.px[y0:y1, x0:x1])

    def tile(self, cx, cy, kind, letter, scale=0.62, lit=False, ring=False):
        t, l = self.parts['tiles'], self.parts['letters']
        self.put(tiles.cell_of(t, kind), cx, cy, scale, mask_mode=True)
        self.put(mock.cell(l, letter, 64, 64, 8), cx, cy, scale * (0.6 if lit else 0.55))
        if ring:
            self.put(tiles.cell_of(t, 16), cx, cy, scale, alpha=0.8, color=(1, 0, 0))
        if lit:
            self.put(tiles.cell_of(t, 0), cx, cy, scale, alpha=0.45)
            self.put(tiles.cell_of(t, 1), cx, cy, scale)

    def vector(self, draw):
        cv = art.Canvas(128, 128)
        draw(cv.ctx)
        self.px = art.over(cv.final(), self.px)


def _flash(ctx, x, y, r):
    for lw, col in ((5.0, C('#8A4A08')), (2.8, (1, 0.95, 0.5, 1))):
        for i in range(8):
            a = math.pi * 2 * i / 8
            ctx.move_to(x + math.cos(a) * r * 0.45, y + math.sin(a) * r * 0.45)
            ctx.line_to(x + math.cos(a) * r, y + math.sin(a) * r)
        ctx.set_line_width(lw)
        art.set_rgba(ctx, col)
        ctx.stroke()


def _mouse(ctx, cx, cy, right_down):
    art.rounded_rect_path(ctx, cx - 24, cy - 34, 48, 70, 24)
    ctx.set_source(art.linear(ctx, 0, cy - 34, 0, cy + 36, [(0, C('#FFFFFF')), (1, C('#C8CCD4'))]))
    ctx.fill_preserve()
    art.set_rgba(ctx, C('#2E2E36'))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.move_to(cx, cy - 34)
    ctx.line_to(cx, cy - 6)
    ctx.move_to(cx - 24, cy - 6)
    ctx.line_to(cx + 24, cy - 6)
    ctx.stroke()
    if right_down:
        ctx.move_to(cx + 1.5, cy - 32)
        ctx.line_to(cx + 1.5, cy - 7.5)
        ctx.line_to(cx + 22.5, cy - 7.5)
        ctx.curve_to(cx + 22.5, cy - 20, cx + 14, cy - 31, cx + 1.5, cy - 32)
        ctx.close_path()
        art.set_rgba(ctx, C('#F03A2E'))
        ctx.fill()
        for k in (1, 2):
            ctx.arc(cx + 14, cy - 22, 10 + 7 * k, -math.pi * 0.45, 0.05)
            ctx.set_line_width(3)
            ctx.set_source_rgba(0.95, 0.25, 0.2, 0.9 - 0.3 * k)
            ctx.stroke()


CHAIN = [(30, 50, 'C'), (64, 70, 'A'), (98, 50, 'T')]


def chain_picture(parts, click):
    p = Picture(parts)
    p.tile(30, 94, 2, letters_index('S'))
    p.tile(98, 94, 2, letters_index('E'))
    for i, (x, y, ch) in enumerate(CHAIN):
        p.tile(x, y, 2, letters_index(ch), lit=True)
    for (x0, y0, _), (x1, y1, _) in zip(CHAIN, CHAIN[1:]):
        angle = 120 if y1 > y0 else 60
        for frame, dy, alpha in ((1, 0, 0.5), (0, -4, 1.0)):
            cell = parts['arrow'][:, 64 * frame:64 * frame + 64]
            img = art.from_pil(art.to_pil(cell).rotate(-angle, resample=Image.BICUBIC))
            p.put(img, (x0 + x1) / 2, (y0 + y1) / 2 + dy, 0.36, alpha=alpha)
    p.put(parts['pointer'][:, 0:64], 100, 52, 0.62, handle=(0, 0))
    if click:
        p.vector(lambda c: _flash(c, 100, 52, 17))
    return p.px


def marker_pictures(parts):
    out = []
    p = Picture(parts)
    p.vector(lambda c: _mouse(c, 64, 66, True))
    out.append(p.px)
    for stage in range(3):
        p = Picture(parts)
        p.tile(46, 58, 2, letters_index('B'), scale=0.9, ring=(stage == 2))
        p.tile(96, 94, 2, letters_index('E'), scale=0.9)
        if stage < 2:
            p.put(parts['pointer'][:, 64:128], 56, 66, 0.75, handle=(0, 0))
        if stage == 1:
            p.vector(lambda c: _flash(c, 56, 66, 18))
        out.append(p.px)
    return out


def bees_pictures(parts):
    out = []
    for stage in range(2):
        p = Picture(parts)
        # The Honey Meter along the bottom.
        fill = 0.3 if stage == 0 else 0.75

        def meter(c, fill=fill):
            art.rounded_rect_path(c, 10, 108, 108, 14, 7)
            c.set_source_rgba(0.18, 0.1, 0.03, 0.85)
            c.fill()
            art.rounded_rect_path(c, 12, 110, 104 * fill, 10, 5)
            c.set_source(art.linear(c, 0, 110, 0, 120, [(0, C('#FFE07A')), (1, C('#D88A10'))]))
            c.fill()
        p.vector(meter)
        hive = parts['hive']
        p.put(hive, 100, 72, 0.36, handle=(70, 140))
        if stage == 0:
            p.tile(24, 30, 2, letters_index('B'), scale=0.5)
            cells = [(40, 40, 30), (56, 52, 36), (30, 64, 32)]
            p.vector(lambda c: [bee.draw_bee(c, x, y, s, wing=i % 2) for i, (x, y, s) in enumerate(cells)])
        else:
            cells = [(84, 62, 26), (72, 48, 32), (60, 70, 34)]
            p.vector(lambda c: [bee.draw_bee(c, x, y, s, wing=i % 2) for i, (x, y, s) in enumerate(cells)])
        out.append(p.px)
    return out


def widget_pictures(parts):
    out = []
    for stage in range(2):
        p = Picture(parts)
        p.tile(38, 46, 6, letters_index('H'), scale=0.92)
        p.tile(90, 84, 7, letters_index('Z'), scale=0.92)
        if stage == 1:
            def sparkle(c):
                for x, y in ((33, 68), (43, 68), (80, 105), (90, 105), (100, 105)):
                    c.set_source(art.radial(c, x, y, 0, x, y, 9, [(0, (1, 1, 1, 0.95)), (1, (1, 1, 1, 0))]))
                    c.arc(x, y, 9, 0, 2 * math.pi)
                    c.fill()
                    tiles.star_path(c, x, y, 7, 1.2, 4)
                    c.set_source_rgba(1, 1, 1, 1)
                    c.fill()
            p.vector(sparkle)
        out.append(p.px)
    return out


def letters_index(ch):
    return ord(ch) - 65


def make_pictures(parts=None):
    if parts is None:
        import hud
        parts = {'tiles': tiles.make(), 'letters': letters.make(), 'pointer': ui.make_pointer(),
                 'hive': hud.make_hive(), 'arrow': ui.make_navarrow()}
    cells = [chain_picture(parts, False), chain_picture(parts, True)]
    cells += marker_pictures(parts)
    cells += bees_pictures(parts)
    cells += widget_pictures(parts)
    return art.pack_cells(cells, 128, 128, 4, 512, 384)


def check_pictures(arr):
    a = art.to_rgba8(arr)
    assert a.shape == (384, 512, 4)
    for k in range(10):
        x, y = 128 * (k % 4), 128 * (k // 4)
        assert a[y + 64, x + 64, 3] == 255, 'hint picture %d is empty' % k
    assert a[256:384, 256:512, 3].max() == 0, 'cells 10 and 11 stay empty'
