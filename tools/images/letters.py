"""graphics/letters.png: the 26 tile letters, dark brown with a cream outline."""
import numpy as np

import art
import lettering

W, H = 512, 496
CELL = 64
CAP = 44.0       # cap height in the 64 px cell
MAX_W = 52.0     # widest ink before condensing


def letter_cell(k):
    """The 64 x 64 picture of letter k (16 is "Qu")."""
    def path(ctx):
        if k == 16:
            # "Qu": a capital Q and a small u, side by side, read as one tile.
            cap = CAP * 0.9
            size, _ = 0, 0
            probe = art.text_extents(ctx, 'H', 100.0)
            size = 100.0 * cap / probe.height
            q = art.text_extents(ctx, 'Q', size)
            u = art.text_extents(ctx, 'u', size * 0.92)
            gap = 0.5
            total = q.width + gap + u.width
            squeeze = min(1.0, MAX_W / total)
            ctx.translate(32, 32 + cap / 2.0 - 3.0)
            ctx.scale(squeeze, 1.0)
            ctx.translate(-total / 2.0, 0)
            ctx.save()
            ctx.translate(-q.x_bearing, 0)
            art.text_path(ctx, 'Q', size)
            ctx.restore()
            ctx.translate(q.width + gap - u.x_bearing, 0)
            art.text_path(ctx, 'u', size * 0.92)
        else:
            ch = chr(65 + k)
            size, _ = lettering.glyph_transform(ctx, ch, CAP, 32, 32, MAX_W)
            art.text_path(ctx, ch, size)

    return lettering.outlined_text(CELL, CELL, [(path, 32 - CAP / 2, 32 + CAP / 2)],
                                   outline=2.6, shadow=(0.3, 1.4, 1.3, 0.6), gloss=0.18)


def make():
    out = art.blank(W, H)
    for k in range(26):
        x, y = CELL * (k % 8), CELL * (k // 8)
        out[y:y + CELL, x:x + CELL] = letter_cell(k)
    return out


def check(arr):
    a = art.to_rgba8(arr)
    assert a.shape == (H, W, 4)
    assert a[256:, :, 3].max() == 0, 'rows below the letters must be transparent'
    assert a[192:256, 128:, 3].max() == 0, 'cells 26-31 must be transparent'
    for k in range(26):
        x, y = CELL * (k % 8), CELL * (k // 8)
        cell = a[y:y + CELL, x:x + CELL, 3]
        ys, xs = np.nonzero(cell > 128)
        assert len(xs), 'letter %d is empty' % k
        assert xs.min() >= 1 and xs.max() <= 62, 'letter %d touches its cell edge' % k
        assert ys.min() >= 1 and ys.max() <= 62, 'letter %d touches its cell edge' % k
