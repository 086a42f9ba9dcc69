"""graphics/gameboard.png (the wax honeycomb frame over the tiles) and
graphics/gameboardblk.png (the dark layer under them, drawn at four times its size).

The frame's pivot (41, 37) is the centre of cell (0, 0); the other holes sit at
the board's own cell spacing: 49.5 across, 57 down, odd columns 29 lower."""
import math

import numpy as np
from PIL import Image

import art
from tileart import inset_poly

W = H = 512
PIVOT = (41, 37)
COLUMNS, ROWS = 9, 8
SS = 2

HOLE = (28.4, 23.6)      # half width, half height of a hole (the tile is 31 x 26)
HOLE_CORNER = 3.2
OUTER = (39.0, 34.0)     # half size of the wax cell around each hole


def hole_centre(c, r):
    return PIVOT[0] + 49.5 * c, PIVOT[1] + 57 * r + (29 if c % 2 else 0)


def hex_sdf_union(xs, ys, half, corner, window):
    """Distance to the union of one hexagon per cell (negative inside)."""
    d = np.full(xs.shape, 1e3, np.float32)
    f = xs.shape[1] / W
    for c in range(COLUMNS):
        for r in range(ROWS):
            cx, cy = hole_centre(c, r)
            x0 = max(0, int((cx - window) * f))
            x1 = min(xs.shape[1], int((cx + window) * f))
            y0 = max(0, int((cy - window) * f))
            y1 = min(xs.shape[0], int((cy + window) * f))
            pts = art.hex_points(cx, cy, half[0], half[1])
            sx, sy = xs[y0:y1, x0:x1], ys[y0:y1, x0:x1]
            local = art.poly_sdf(sx, sy, inset_poly(pts, corner)) - corner
            d[y0:y1, x0:x1] = np.minimum(d[y0:y1, x0:x1], local)
    return d


def smooth_union_outline(xs, ys):
    """The frame's outer edge: the cells' outer hexagons, blended smoothly."""
    k = 6.0
    acc = np.zeros(xs.shape, np.float64)
    f = xs.shape[1] / W
    for c in range(COLUMNS):
        for r in range(ROWS):
            cx, cy = hole_centre(c, r)
            window = 70
            x0 = max(0, int((cx - window) * f))
            x1 = min(xs.shape[1], int((cx + window) * f))
            y0 = max(0, int((cy - window) * f))
            y1 = min(xs.shape[0], int((cy + window) * f))
            pts = art.hex_points(cx, cy, OUTER[0], OUTER[1])
            local = art.poly_sdf(xs[y0:y1, x0:x1], ys[y0:y1, x0:x1], inset_poly(pts, 6)) - 6
            acc[y0:y1, x0:x1] += np.exp(-local / k)
    return (-k * np.log(np.maximum(acc, 1e-30))).astype(np.float32)


def fields(ss=SS):
    xs, ys = art.pixel_grid(W, H, ss)
    d_hole = hex_sdf_union(xs, ys, HOLE, HOLE_CORNER, 40)
    d_out = smooth_union_outline(xs, ys)
    return xs, ys, d_hole, d_out


def make_frame():
    xs, ys, d_hole, d_out = fields()
    inside = np.minimum(d_hole, -d_out)          # distance into the wax (negative outside it)
    cov = np.clip(inside * SS + 0.5, 0, 1)        # antialiased edges
    w = np.maximum(inside, 0)
    # A rounded wall: steep at its edges, flat-ish on top.
    R = 4.2
    t = np.minimum(w / R, 1.0)
    h = R * np.sqrt(1 - (1 - t) ** 2) * 1.15
    nrm = art.height_normals(h * SS)
    lam = art.lambert(nrm) / float(art.LIGHT[2])
    spec = art.specular(nrm, 26.0)

    noise = art.value_noise(W * SS, H * SS, 10 * SS, 31, 4)
    fine = art.value_noise(W * SS, H * SS, 3 * SS, 32, 2)
    wax = np.array(art.hexrgb('#EDC86C')[:3], np.float32)
    deep = np.array(art.hexrgb('#B8842A')[:3], np.float32)
    base = wax[None, None, :] * (1 - 0.35 * (1 - t))[:, :, None] + deep[None, None, :] * (0.35 * (1 - t))[:, :, None]
    base = base * (0.94 + 0.1 * noise[:, :, None] + 0.04 * (fine[:, :, None] - 0.5))
    # Warmer towards the bottom of the board, as if honey-stained.
    vert = np.clip((ys - 20) / 480.0, 0, 1)[:, :, None]
    base = base * (1 - 0.1 * vert) + np.array([0.9, 0.55, 0.1], np.float32) * 0.1 * vert * 0.6
    rgb = base * (0.34 + 0.74 * lam)[:, :, None] + 0.42 * spec[:, :, None]
    # Dark edge line where the wall meets a hole, so the tiles read as set in.
    edge = 1 - art.smoothstep(0.0, 1.2, w)
    rgb = rgb * (1 - 0.45 * edge)[:, :, None] + np.array([0.32, 0.18, 0.04]) * 0.45 * edge[:, :, None]
    frame = art.compose_rgb_alpha(rgb, cov)

    # Inside each hole, a soft shade cast by the wall on its light side.
    wall = np.clip(-d_hole * SS + 0.5, 0, 1)
    wall = 1 - wall                               # 1 on the wax, 0 in the holes
    shifted = np.roll(np.roll(wall, int(2.2 * SS), axis=0), int(1.6 * SS), axis=1)
    sh = art.blur(shifted, 2.2 * SS) * (1 - wall) * (d_out < 0)
    shade = np.zeros_like(frame)
    sh = np.clip(sh * 0.55, 0, 0.55)
    shade[:, :, 0] = 0.16 * sh
    shade[:, :, 1] = 0.08 * sh
    shade[:, :, 2] = 0.0
    shade[:, :, 3] = sh
    out = art.over(frame, shade)
    # A thin dark rim on the frame's outer edge.
    rim = (1 - art.smoothstep(0.0, 1.4, -d_out)) * (d_out < 0) * cov
    rimc = np.zeros_like(out)
    rimc[:, :, 0] = 0.36 * rim * 0.6
    rimc[:, :, 1] = 0.2 * rim * 0.6
    rimc[:, :, 2] = 0.04 * rim * 0.6
    rimc[:, :, 3] = rim * 0.6
    out = art.over(rimc, out)
    return art.downsample(out, SS)


def make_shadow():
    """The board's silhouette at a quarter of its size, soft and a little offset."""
    # Drawn at scale 4 with pivot (10, 9), quarter pixel (x, y) lies over frame
    # pixel (4x + 1, 4y + 1): shift the frame's outline by one pixel, then a few
    # more down and right for the drop shadow.
    gx, gy = art.pixel_grid(W, H, 1)
    outline = smooth_union_outline(gx, gy)
    sil = (outline < 1.0).astype(np.float32)
    sil = np.roll(np.roll(sil, 4 - 1, axis=0), 3 - 1, axis=1)
    img = Image.fromarray(sil, 'F').resize((128, 128), Image.BOX)
    a = np.asarray(img).astype(np.float32)
    a = np.clip(art.blur(a, 1.1) * 1.05, 0, 1)
    out = np.zeros((128, 128, 4), np.float32)
    col = art.hexrgb('#1E0F02')
    out[:, :, 0] = col[0] * a
    out[:, :, 1] = col[1] * a
    out[:, :, 2] = col[2] * a
    out[:, :, 3] = a
    return out


def check_frame(arr):
    a = art.to_rgba8(arr)
    assert a.shape == (H, W, 4)
    for c in range(COLUMNS):
        for r in range(ROWS):
            x, y = hole_centre(c, r)
            assert a[int(y), int(x), 3] == 0, 'hole (%d, %d) is not open' % (c, r)
    # The wall between two neighbouring holes is solid wax.
    for c in range(COLUMNS):
        for r in range(ROWS):
            x0, y0 = hole_centre(c, r)
            for c2, r2 in neighbours(c, r):
                x1, y1 = hole_centre(c2, r2)
                assert a[int(round((y0 + y1) / 2)), int(round((x0 + x1) / 2)), 3] == 255, \
                    'no wall between (%d, %d) and (%d, %d)' % (c, r, c2, r2)


def neighbours(c, r):
    side = (r, r + 1) if c % 2 else (r - 1, r)
    cand = [(c, r - 1), (c, r + 1)] + [(c + dc, rr) for dc in (-1, 1) for rr in side]
    return [(x, y) for x, y in cand if 0 <= x < COLUMNS and 0 <= y < ROWS]


def check_shadow(arr):
    a = art.to_rgba8(arr)
    assert a.shape == (128, 128, 4)
