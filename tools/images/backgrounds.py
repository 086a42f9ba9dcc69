"""graphics/bkg1.jpg (the game's meadow) and graphics/menubkg.png (the menus' honeycomb wall).

Both are shown stretched over the 800 x 600 screen, so they are painted at 4:3
(1600 x 1200) and then squashed to 512 x 512."""
import math

import numpy as np
from PIL import Image

import art

C = art.hexrgb
PW, PH = 1600, 1200   # painted size (4:3)


def _squash(arr):
    img = art.to_pil(arr).convert('RGBA')
    return img.resize((512, 512), Image.LANCZOS)


# ---------------------------------------------------------------- meadow

def _hill(ctx, base, amp, waves, phase, color_top, color_bottom, seed):
    rng = np.random.RandomState(seed)
    ctx.move_to(-20, PH + 20)
    pts = []
    for i in range(0, 81):
        x = -20 + (PW + 40) * i / 80.0
        y = base - amp * (0.6 * math.sin(i / 80.0 * math.pi * waves + phase)
                          + 0.4 * math.sin(i / 80.0 * math.pi * waves * 2.3 + phase * 1.7))
        pts.append((x, y))
    for x, y in pts:
        ctx.line_to(x, y)
    ctx.line_to(PW + 20, PH + 20)
    ctx.close_path()
    top = min(p[1] for p in pts)
    ctx.set_source(art.linear(ctx, 0, top, 0, PH, [(0, color_top), (1, color_bottom)]))
    ctx.fill()
    return pts


def _flower(ctx, x, y, r, petal, centre, petals=8, rot=0.0):
    for k in range(petals):
        a = rot + 2 * math.pi * k / petals
        art.ellipse_path(ctx, x + math.cos(a) * r * 0.55, y + math.sin(a) * r * 0.55, r * 0.55, r * 0.26, a)
        art.set_rgba(ctx, petal)
        ctx.fill()
    ctx.arc(x, y, r * 0.3, 0, 2 * math.pi)
    art.set_rgba(ctx, centre)
    ctx.fill()


def make_meadow():
    cv = art.Canvas(PW, PH, 1)
    ctx = cv.ctx
    rng = np.random.RandomState(61)
    # Sky, brighter near the horizon, with the sun glowing in the top left.
    ctx.set_source(art.linear(ctx, 0, 0, 0, PH * 0.55, [(0, C('#7EC4F0')), (0.7, C('#BFE6FF')),
                                                       (1, C('#EAF7FF'))]))
    ctx.paint()
    ctx.set_source(art.radial(ctx, 180, 110, 0, 180, 110, 700, [(0, C('#FFFBE0', 0.95)), (0.15, C('#FFF4C0', 0.6)),
                                                              (1, C('#FFF4C0', 0))]))
    ctx.paint()
    # Soft clouds.
    for cx, cy, k in ((520, 150, 1.3), (1050, 90, 1.0), (1380, 230, 1.15), (260, 330, 0.8), (820, 300, 0.7)):
        for _ in range(9):
            dx, dy = rng.uniform(-110, 110) * k, rng.uniform(-22, 22) * k
            rr = rng.uniform(40, 75) * k
            ctx.set_source(art.radial(ctx, cx + dx, cy + dy, 0, cx + dx, cy + dy, rr,
                                      [(0, (1, 1, 1, 0.85)), (0.7, (1, 1, 1, 0.6)), (1, (1, 1, 1, 0))]))
            ctx.arc(cx + dx, cy + dy, rr, 0, 2 * math.pi)
            ctx.fill()
    # Hills, far to near.
    _hill(ctx, 560, 40, 2.2, 0.3, C('#A8D8C0'), C('#8CC8A8'), 1)
    _hill(ctx, 640, 60, 1.6, 1.8, C('#98D27A'), C('#6CB458'), 2)
    # Trees on the middle hill.
    for x in (140, 210, 1210, 1290, 1480):
        y = 600 + rng.uniform(-10, 20)
        ctx.rectangle(x - 5, y, 10, 40)
        art.set_rgba(ctx, C('#6A5032'))
        ctx.fill()
        for dx, dy, rr in ((0, -10, 34), (-20, 8, 24), (20, 8, 24)):
            ctx.arc(x + dx, y + dy, rr, 0, 2 * math.pi)
            ctx.set_source(art.radial(ctx, x + dx - 8, y + dy - 10, 2, x + dx, y + dy, rr,
                                      [(0, C('#8CCB5A')), (1, C('#3E8A3A'))]))
            ctx.fill()
    _hill(ctx, 760, 70, 1.2, 3.6, C('#86C85E'), C('#5AA446'), 3)
    meadow_top = 850
    _hill(ctx, meadow_top, 35, 1.0, 5.0, C('#7CC36B'), C('#4E9A4A'), 4)
    layer_far = cv.array()

    # Foreground: grass and flowers, painted separately so they can stay sharper.
    fg = art.Canvas(PW, PH, 1)
    f = fg.ctx
    for _ in range(2600):
        x = rng.uniform(-10, PW + 10)
        y = rng.uniform(meadow_top - 10, PH + 10)
        depth = (y - meadow_top) / (PH - meadow_top)
        ln = 10 + 40 * depth
        f.move_to(x, y)
        f.curve_to(x + rng.uniform(-4, 4), y - ln * 0.5, x + rng.uniform(-10, 10), y - ln * 0.8,
                   x + rng.uniform(-14, 14), y - ln)
        f.set_line_width(1.5 + 3 * depth)
        g = rng.uniform(0.45, 0.75)
        f.set_source_rgba(0.25 * g, 0.62 * g + 0.12, 0.2 * g, 0.55)
        f.stroke()
    colours = [(C('#FFFFFF'), C('#F4C430')), (C('#FFD84A'), C('#E08A10')), (C('#FF9AC0'), C('#FFE070')),
               (C('#B8A0FF'), C('#FFE070')), (C('#FF7A5A'), C('#FFE070'))]
    meter = (0, 1060, 1060, 1200)   # the Honey Meter lies over this part: keep it calm
    for _ in range(150):
        x = rng.uniform(0, PW)
        y = rng.uniform(meadow_top + 10, PH)
        if meter[0] <= x <= meter[1] and y >= meter[2]:
            continue
        depth = (y - meadow_top) / (PH - meadow_top)
        petal, centre = colours[rng.randint(len(colours))]
        _flower(f, x, y, 5 + 18 * depth, petal, centre, petals=rng.randint(5, 9), rot=rng.uniform(0, 6))
    near = fg.array()
    # Soft focus: the distance softer than the meadow in front.
    far = art.blur(layer_far, 3.0)
    near = art.blur(near, 1.6)
    img = art.over(near, far)
    # Bokeh: a few soft light discs.
    bokeh = art.Canvas(PW, PH, 1)
    b = bokeh.ctx
    for _ in range(40):
        x, y = rng.uniform(0, PW), rng.uniform(0, PH * 0.75)
        rr = rng.uniform(10, 40)
        b.arc(x, y, rr, 0, 2 * math.pi)
        b.set_source(art.radial(b, x, y, 0, x, y, rr, [(0, (1, 1, 0.9, 0.22)), (0.8, (1, 1, 0.9, 0.12)),
                                                       (1, (1, 1, 0.9, 0))]))
        b.fill()
    img = art.over(art.blur(bokeh.array(), 2.0), img)
    img[:, :, :3] = np.maximum(img[:, :, :3], 10 / 255.0)   # no pure black anywhere
    img[:, :, 3] = 1.0
    return _squash(img).convert('RGB')


def check_meadow(img):
    assert img.size == (512, 512) and img.mode == 'RGB'
    a = np.asarray(img)
    assert (a.max(axis=2) > 0).all(), 'the JPEG background must hold no pure black'


def save_jpeg(img, path):
    img.save(path, format='JPEG', quality=92, optimize=False, progressive=False, subsampling=0)


# ---------------------------------------------------------------- honeycomb wall

def hex_cells(xs, ys, s):
    """A pointy-topped hexagon tiling of circumradius s: per pixel the cell
    centre (cx, cy) and the distance from the cell's edge (positive inside)."""
    w, h = math.sqrt(3) * s, 3 * s
    best = None
    for ox, oy in ((0.0, 0.0), (w / 2, h / 2)):
        cx = np.round((xs - ox) / w) * w + ox
        cy = np.round((ys - oy) / h) * h + oy
        d = (xs - cx) ** 2 + (ys - cy) ** 2
        if best is None:
            best = [cx, cy, d]
        else:
            m = d < best[2]
            best[0] = np.where(m, cx, best[0])
            best[1] = np.where(m, cy, best[1])
            best[2] = np.where(m, d, best[2])
    cx, cy = best[0], best[1]
    dx, dy = np.abs(xs - cx), np.abs(ys - cy)
    apothem = s * math.sqrt(3) / 2
    norm = np.maximum(dx, dx * 0.5 + dy * math.sqrt(3) / 2)
    return cx, cy, apothem - norm


def make_menu_wall():
    ss = 1
    W, H = PW, PH
    xs, ys = art.pixel_grid(W, H, ss)
    # A gentle perspective: cells grow toward the lower left.
    k = 1.0 + 0.35 * (1 - xs / W) * 0.6 + 0.2 * (ys / H)
    u, v = xs / k, ys / k
    size = 58.0
    cx, cy, edge = hex_cells(u, v, size)
    wall_w = 6.5
    # Per-cell randomness: most cells hold honey, some are empty.
    h = (np.sin(cx * 12.9898 + cy * 78.233) * 43758.5453) % 1.0
    full = (h > 0.3)[:, :, None]
    light = np.exp(-(((xs - 330) / 950.0) ** 2 + ((ys - 360) / 760.0) ** 2))   # light behind the wax
    L = light[:, :, None]
    honey = np.array(C('#F2A01C')[:3])
    glow = np.array(C('#FFE58A')[:3])
    empty = np.array(C('#6A3408')[:3])
    rc = np.hypot(u - cx, v - cy) / (size * 0.86)
    centre = np.clip(1 - rc, 0, 1)[:, :, None]
    cell_rgb = np.where(full, honey * (0.35 + 0.75 * L) + glow * (centre ** 1.4) * L * 0.95,
                        empty * (0.4 + 0.9 * L) + glow * 0.25 * (centre ** 2) * L)
    # The cell walls cast a shade a little way into each cell.
    depth = art.smoothstep(wall_w, wall_w + 16, edge)[:, :, None]
    cell_rgb = cell_rgb * (0.55 + 0.45 * depth)
    # A glossy meniscus in the honey.
    spec = np.clip(1 - np.hypot((u - cx + size * 0.22) / (size * 0.24), (v - cy + size * 0.28) / (size * 0.11)), 0, 1)
    cell_rgb = cell_rgb + (spec ** 2 * 0.55)[:, :, None] * full * L
    # The wax walls: rounded ridges, bright where the light comes through.
    tw = np.clip(edge / wall_w, 0, 1)
    ridge = np.sqrt(np.clip(1 - tw ** 2, 0, 1))[:, :, None]
    wax = np.array(C('#F6D27E')[:3])
    wall_rgb = wax * (0.35 + 0.85 * L) * (0.55 + 0.55 * ridge)
    inwall = (edge < wall_w)[:, :, None]
    aa = art.smoothstep(wall_w - 0.8, wall_w + 0.8, edge)[:, :, None]
    rgb = wall_rgb * (1 - aa) + cell_rgb * aa
    # Calm the right side for the menu texts: a warm dark veil that deepens to the right.
    veil = art.smoothstep(0.30, 0.62, xs / W)
    dark = np.array(C('#2A1404')[:3])
    rgb = rgb * (1 - 0.82 * veil[:, :, None]) + dark * 0.82 * veil[:, :, None]
    # Top and bottom vignette.
    vig = np.clip(np.hypot((xs - W * 0.4) / (W * 0.75), (ys - H * 0.5) / (H * 0.75)), 0, 1)
    rgb = rgb * (1 - 0.45 * vig[:, :, None] ** 2)
    arr = np.dstack([np.clip(rgb, 0, 1), np.ones((H, W))]).astype(np.float32)
    arr = art.blur(arr, 1.2)
    # Floating specks of light.
    rng = np.random.RandomState(71)
    specks = art.Canvas(W, H, 1)
    s = specks.ctx
    for _ in range(70):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        rr = rng.uniform(4, 22)
        s.arc(x, y, rr, 0, 2 * math.pi)
        s.set_source(art.radial(s, x, y, 0, x, y, rr, [(0, (1, 0.9, 0.6, 0.35)), (1, (1, 0.9, 0.6, 0))]))
        s.fill()
    arr = art.over(art.blur(specks.array(), 1.5), arr)
    arr[:, :, 3] = 1.0
    return _squash(arr)


def check_menu_wall(img):
    assert img.size == (512, 512)
