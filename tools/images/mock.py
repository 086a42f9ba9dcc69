"""A stand-in for the game's drawing, used to judge the artwork as the game shows it.

It follows the board's draw order: the dark layer at four times its size and
half alpha, the tile faces (mask mode: alpha thresholded), the letters at
0.55 (0.6 in the chain), the chain highlight, marks, and the frame on top.
Everything is composed at a whole multiple k of the 800 x 600 design space so
that half-unit positions land on pixels."""
import numpy as np
from PIL import Image

import art


def cell(arr, k, cw, ch, per_row):
    x, y = cw * (k % per_row), ch * (k // per_row)
    return arr[y:y + ch, x:x + cw]


def resized(arr, w, h, nearest=False):
    """Resizes a premultiplied array (filtered, or nearest for unfiltered images)."""
    w, h = max(1, int(round(w))), max(1, int(round(h)))
    chans = [Image.fromarray(arr[:, :, i].astype(np.float32), 'F') for i in range(4)]
    method = Image.NEAREST if nearest else Image.BILINEAR
    if not nearest and (w < arr.shape[1] or h < arr.shape[0]):
        method = Image.LANCZOS
    return np.dstack([np.asarray(c.resize((w, h), method)) for c in chans]).astype(np.float32)


def threshold(arr):
    a = (arr[:, :, 3] >= 0.5).astype(np.float32)
    rgb = art.unpremultiply(arr)[:, :, :3]
    return np.dstack([rgb * a[:, :, None], a])


class Screen:
    def __init__(self, k=2, w=800, h=600):
        self.k = k
        self.px = np.zeros((h * k, w * k, 4), np.float32)
        self.px[:, :, 3] = 1.0

    def blit(self, img, x, y, handle=(0, 0), scale=(1.0, 1.0), alpha=1.0, color=(1, 1, 1),
             nearest=False, mask=False, add=False, size=None):
        """Draws img with its handle at design point (x, y)."""
        k = self.k
        ih, iw = img.shape[:2]
        sx, sy = scale
        if size is not None and (size[0] <= 0 or size[1] <= 0):
            return
        if size is not None:
            tw, th = size[0] * sx * k, size[1] * sy * k
            hx, hy = handle[0] * size[0] / iw, handle[1] * size[1] / ih
        else:
            tw, th = iw * sx * k, ih * sy * k
            hx, hy = handle
        src = resized(img, tw, th, nearest)
        if mask:
            src = threshold(src)
        src = art.tint(src, color) * np.float32(alpha if not mask else 1.0)
        ox = int(round((x - hx * sx) * k))
        oy = int(round((y - hy * sy) * k))
        self._composite(src, ox, oy, add)

    def _composite(self, src, ox, oy, add):
        H, W = self.px.shape[:2]
        h, w = src.shape[:2]
        x0, y0 = max(0, ox), max(0, oy)
        x1, y1 = min(W, ox + w), min(H, oy + h)
        if x1 <= x0 or y1 <= y0:
            return
        s = src[y0 - oy:y1 - oy, x0 - ox:x1 - ox]
        d = self.px[y0:y1, x0:x1]
        if add:
            d[:, :, :3] = np.minimum(1.0, d[:, :, :3] + s[:, :, :3])
        else:
            self.px[y0:y1, x0:x1] = art.over(s, d)

    def rect(self, x, y, w, h, color, alpha):
        k = self.k
        src = art.solid(int(w * k), int(h * k), tuple(color) + (alpha,))
        self._composite(src, int(x * k), int(y * k), False)

    def image(self, k=None):
        out = self.px
        if k is not None and k != self.k:
            out = resized(out, out.shape[1] * k / self.k, out.shape[0] * k / self.k)
        return art.to_pil(out)


def cell_centre(c, r):
    return 56 + 49.5 * c, 60 + 57 * r + (29 if c % 2 else 0)


def draw_pane(scr, infobar, x, y, w, h, alpha, color=(1, 1, 1)):
    c = 32
    cells = [cell(infobar, i, 32, 32, 2) for i in range(8)]
    pos = [(x, y, c, c), (x + c, y, w - 2 * c, c), (x + w - c, y, c, c), (x + w - c, y + c, c, h - 2 * c),
           (x + w - c, y + h - c, c, c), (x + c, y + h - c, w - 2 * c, c), (x, y + h - c, c, c),
           (x, y + c, c, h - 2 * c)]
    for i, (px, py, pw, ph) in enumerate(pos):
        scr.blit(cells[i], px, py, size=(pw, ph), alpha=alpha, color=color)
    scr.rect(x + c, y + c, w - 2 * c, h - 2 * c, color, alpha)


def draw_board(scr, imgs, layout, chain=(), marked=(), valid=True):
    """layout: {(c, r): (kind, letter)}; chain: cells in order; marked: cells."""
    tiles, letters = imgs['tilesbkg'], imgs['letters']
    scr.blit(imgs['gameboardblk'], 56, 60, handle=(10, 9), scale=(4, 4), alpha=0.5)
    for (c, r), (kind, letter) in sorted(layout.items()):
        x, y = cell_centre(c, r)
        if kind == 14:
            continue
        if kind == 3:
            scr.blit(cell(tiles, 4, 64, 64, 3), x, y, handle=(32, 32), nearest=True, mask=True,
                     color=(200 / 255, 200 / 255, 100 / 255))
            scr.blit(cell(tiles, 3, 64, 64, 3), x, y, handle=(32, 32), nearest=True, alpha=0.5)
        else:
            scr.blit(cell(tiles, kind, 64, 64, 3), x, y, handle=(32, 32), nearest=True, mask=True)
        if letter >= 0:
            raise_, s = (5, 0.5) if kind in (3, 13) else (0, 0.6 if (c, r) in chain else 0.55)
            scr.blit(cell(letters, letter, 64, 64, 8), x, y - raise_, handle=(32, 32), scale=(s, s))
            if (c, r) in marked and (c, r) not in chain:
                scr.blit(cell(tiles, 16, 64, 64, 3), x, y - raise_, handle=(32, 32), nearest=True,
                         alpha=0.8, color=(1, 0, 0))
        if kind == 12:
            scr.blit(cell(tiles, 12, 64, 64, 3), x, y, handle=(32, 32), nearest=True, alpha=0.3, add=True)
        if (c, r) in chain:
            scr.blit(cell(tiles, 0, 64, 64, 3), x, y, handle=(32, 32), nearest=True,
                     alpha=0.6 if valid else 0.3)
            scr.blit(cell(tiles, 1, 64, 64, 3), x, y, handle=(32, 32), nearest=True)
    scr.blit(imgs['gameboard'], 56, 60, handle=(41, 37))


def letter_index(ch):
    return ord(ch.upper()) - 65
