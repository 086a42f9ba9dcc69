"""Hexagonal tile faces: a bevelled, lit, faintly waxy hexagon with binary alpha.

The faces are drawn in the mask blend mode (alpha thresholded at one half), so
their edge is hard; inside, the colour is antialiased as usual."""
import math

import numpy as np

import art

CELL = 64


def inset_poly(pts, r):
    """The convex polygon pts (clockwise on screen) with every edge moved in by r."""
    n = len(pts)
    lines = []
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        ln = math.hypot(ex, ey)
        nx, ny = -ey / ln, ex / ln
        lines.append(((ax + nx * r, ay + ny * r), (ex, ey)))
    out = []
    for i in range(n):
        (p1, d1), (p2, d2) = lines[i - 1], lines[i]
        den = d1[0] * d2[1] - d1[1] * d2[0]
        t = ((p2[0] - p1[0]) * d2[1] - (p2[1] - p1[1]) * d2[0]) / den
        out.append((p1[0] + d1[0] * t, p1[1] + d1[1] * t))
    return out


def rounded_hex_sdf(xs, ys, pts, r):
    """Signed distance to pts with its corners rounded by r."""
    return art.poly_sdf(xs, ys, inset_poly(pts, r)) - r


TILE_HEX = art.hex_points(32, 32)
CORNER = 2.0


class Face:
    """A face under construction at supersampled resolution."""

    def __init__(self, ss=art.SS, pts=TILE_HEX, corner=CORNER, sdf=None):
        self.ss = ss
        self.xs, self.ys = art.pixel_grid(CELL, CELL, ss)
        self.sdf = rounded_hex_sdf(self.xs, self.ys, pts, corner) if sdf is None else sdf
        self.cov = (self.sdf < 0).astype(np.float32)
        self.depth = np.maximum(-self.sdf, 0.0)
        self.rgb = np.zeros(self.xs.shape + (3,), np.float32)

    def shade(self, top, mid, bottom, bevel=5.5, rim=0.5, texture=0.05, seed=1, spec=0.35,
              dome=0.05, grain=6, light_gain=0.75):
        """Fills the face with a lit, bevelled gradient."""
        d = self.depth
        b = np.minimum(d / bevel, 1.0)
        r2 = ((self.xs - 32.0) / 31.0) ** 2 + ((self.ys - 32.0) / 27.0) ** 2
        h = bevel * np.sin(b * math.pi / 2) + dome * 40.0 * (1.0 - np.minimum(r2, 1.0))
        normals = art.height_normals(h * self.ss, 1.0)
        flat = float(art.LIGHT[2])
        lam = art.lambert(normals) / flat
        t = np.clip((self.ys - 6.0) / 52.0, 0, 1)
        base = np.where((t < 0.5)[:, :, None],
                        art.lerp_rgb(top, mid, np.clip(t * 2, 0, 1)),
                        art.lerp_rgb(mid, bottom, np.clip(t * 2 - 1, 0, 1)))
        if texture > 0:
            n = art.value_noise(CELL * self.ss, CELL * self.ss, grain * self.ss, seed, 3)
            base = base * (1.0 + texture * (n[:, :, None] - 0.5) * 2)
        shade = 0.30 + light_gain * lam
        rgb = base * shade[:, :, None]
        rgb += spec * art.specular(normals, 18.0)[:, :, None]
        rim_k = art.smoothstep(0.4, 1.3, d)
        rgb = rgb * (rim + (1 - rim) * rim_k)[:, :, None]
        self.rgb = np.clip(rgb, 0, 1)
        return self

    def inner_line(self, inset, width, color, alpha):
        """A faint line following the hexagon, inset from its edge."""
        k = np.clip(1.0 - np.abs(self.depth - inset) / width, 0, 1) * alpha
        self.rgb = self.rgb * (1 - k[:, :, None]) + np.array(color[:3], np.float32) * k[:, :, None]
        return self

    def paint(self, arr, clip=True):
        """Composites a premultiplied supersampled array over the face."""
        a = arr[:, :, 3:4]
        if clip:
            a = a * self.cov[:, :, None]
            rgbp = arr[:, :, :3] * self.cov[:, :, None]
        else:
            rgbp = arr[:, :, :3]
        self.rgb = rgbp + self.rgb * (1 - a)
        return self

    def canvas(self):
        """A blank cairo canvas the size of the cell at the face's resolution."""
        return art.Canvas(CELL, CELL, self.ss)

    def final(self):
        """Downsampled to 64 x 64 with binary alpha."""
        f = self.ss
        cov = art.downsample(np.dstack([self.rgb * self.cov[:, :, None], self.cov]), f)
        a = cov[:, :, 3]
        rgb = np.where(a[:, :, None] > 0, cov[:, :, :3] / np.maximum(a, 1e-6)[:, :, None], 0)
        solid = (a >= 0.5).astype(np.float32)
        out = np.zeros((CELL, CELL, 4), np.float32)
        out[:, :, :3] = rgb * solid[:, :, None]
        out[:, :, 3] = solid
        return out
