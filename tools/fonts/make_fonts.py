#!/usr/bin/env python3
"""Rasterises the game's four bitmap fonts from installed OFL fonts.

Each font is an RGBA atlas (PNG) plus a descriptor (.ini, CR LF) naming every
glyph's cell as "X=x,y,width"; every cell is blocksize tall, cells sit in rows
blocksize apart, and all glyphs share one baseline, so text tops land where
the caller asks.

The heads-up, menu and word fonts are tinted by the game, so their fill is
white over a dark outline and a soft drop shadow (both stay dark under any
tint). The loader font is drawn untinted and carries its own honey colour;
its cell widths are fixed (L o a d n g 33, i 15, "." 17).

Glyphs are drawn at 4x and box-filtered down, so the output depends only on
the font files and Pillow's rasteriser.
"""
import sys
from dataclasses import dataclass, field
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SUPERSAMPLE = 4
GAP = 3            # pixels between cells in a row
BLUR = 1           # room the shadow's blur takes beyond its offset
DIGITS = "0123456789"
CAPITALS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
SMALL = "abcdefghijklmnopqrstuvwxyz"

FONT_DIR = Path("/usr/share/fonts")
BEBAS = FONT_DIR / "opentype/bebas-neue/BebasNeue-Bold.otf"
SPARTAN = FONT_DIR / "opentype/league-spartan/LeagueSpartan-Bold.otf"
COMFORTAA = FONT_DIR / "truetype/comfortaa/Comfortaa-Bold.ttf"

OUTLINE_DARK = (30, 20, 10)
HONEY_TOP = (255, 222, 110)
HONEY_BOTTOM = (214, 128, 12)
HONEY_OUTLINE = (59, 36, 16)


@dataclass
class FontPlan:
    name: str
    source: Path
    chars: str
    atlas: int
    block: int
    maskcolor: int
    outline: int                 # outline radius in pixels
    shadow: int                  # shadow offset (right and down) in pixels
    pad: int                     # transparent side bearing on each side
    honey: bool = False          # own colour instead of a white fill
    fixed_widths: dict = field(default_factory=dict)


FONTS = [
    FontPlan("buzzhud", BEBAS, "".join(chr(c) for c in range(33, 48)) + DIGITS + CAPITALS + ":",
             atlas=512, block=60, maskcolor=7167179, outline=3, shadow=2, pad=2),
    FontPlan("buzzmenu", SPARTAN, DIGITS + CAPITALS + "?!,.*/\"-_:",
             atlas=512, block=53, maskcolor=0, outline=3, shadow=2, pad=1),
    FontPlan("buzzword", COMFORTAA, DIGITS + CAPITALS + SMALL + ":,.!?-\"",
             atlas=512, block=60, maskcolor=7167179, outline=3, shadow=2, pad=1),
    FontPlan("loader", COMFORTAA, "Loading.",
             atlas=256, block=57, maskcolor=7167179, outline=2, shadow=2, pad=0, honey=True,
             fixed_widths={"L": 33, "o": 33, "a": 33, "d": 33, "i": 15, "n": 33, "g": 33, ".": 17}),
]


def glyph_masks(font, ch, outline):
    """Fill and outline coverage of one character at 4x, on a canvas with
    the baseline at a fixed row; returns (fill, stroke, baseline row)."""
    s = SUPERSAMPLE
    size = font.size
    w, h = 3 * size, 3 * size
    base = 2 * size
    fill = Image.new("L", (w, h), 0)
    stroke = Image.new("L", (w, h), 0)
    ImageDraw.Draw(fill).text((size, base), ch, font=font, fill=255, anchor="ls")
    ImageDraw.Draw(stroke).text((size, base), ch, font=font, fill=255, anchor="ls",
                                stroke_width=outline * s, stroke_fill=255)
    return fill, stroke, base


def reduce(mask):
    return mask.reduce(SUPERSAMPLE)


def measure_extent(plan, font_size):
    """Highest and lowest outline row over the whole set, relative to the
    baseline, in output pixels."""
    font = ImageFont.truetype(str(plan.source), font_size * SUPERSAMPLE)
    top, bottom = 0, 0
    for ch in plan.chars:
        _, stroke, base = glyph_masks(font, ch, plan.outline)
        box = stroke.getbbox()
        top = min(top, (box[1] - base) / SUPERSAMPLE)
        bottom = max(bottom, (box[3] - base) / SUPERSAMPLE)
    return top, bottom


def fit_font_size(plan):
    """The largest size whose outlined glyphs, shadow included, fit the block
    with a pixel to spare at top and bottom."""
    best = None
    for size in range(12, plan.block * 2):
        top, bottom = measure_extent(plan, size)
        if bottom - top + plan.shadow + BLUR + 2 > plan.block:
            break
        best = (size, top, bottom)
    return best


def honey_fill(h):
    t = np.linspace(0.0, 1.0, h)[:, None]
    top, bottom = np.array(HONEY_TOP, float), np.array(HONEY_BOTTOM, float)
    return top + (bottom - top) * t[..., None]


def compose(plan, fill, stroke):
    """Layers shadow, outline and fill (coverage maps 0..1) into RGBA8."""
    h, w = fill.shape
    s = plan.shadow
    shadow = np.zeros_like(stroke)
    shadow[s:, s:] = stroke[:h - s, :w - s]
    shadow_img = Image.fromarray((shadow * 255).astype(np.uint8)).filter(ImageFilter.GaussianBlur(1.0))
    shadow = np.asarray(shadow_img, float) / 255.0 * 0.6

    if plan.honey:
        fill_rgb = np.broadcast_to(honey_fill(h), (h, w, 3))
        outline_rgb = np.array(HONEY_OUTLINE, float)
    else:
        fill_rgb = np.full((h, w, 3), 255.0)
        outline_rgb = np.array(OUTLINE_DARK, float)

    # "over" in premultiplied form: shadow (black), then outline, then fill
    alpha = shadow
    premult = np.zeros((h, w, 3))
    a = stroke
    premult = outline_rgb * a[..., None] + premult * (1 - a[..., None])
    alpha = a + alpha * (1 - a)
    a = fill
    premult = fill_rgb * a[..., None] + premult * (1 - a[..., None])
    alpha = a + alpha * (1 - a)

    rgb = np.where(alpha[..., None] > 0, premult / np.maximum(alpha, 1e-9)[..., None], 0)
    out = np.dstack([rgb, alpha * 255.0])
    return np.clip(np.rint(out), 0, 255).astype(np.uint8)


def render_glyph(plan, font, ch, baseline_y):
    """One glyph cell (width x block) with its ink placed on the common
    baseline; the width is measured from the glyph's box."""
    fill4, stroke4, base4 = glyph_masks(font, ch, plan.outline)
    box = stroke4.getbbox()
    s = SUPERSAMPLE
    # Crop whole output pixels around the outline, with the baseline at baseline_y.
    left = (box[0] // s) * s
    right = -(-box[2] // s) * s
    top = base4 - baseline_y * s
    crop = (left, top, right, top + plan.block * s)
    fill = np.asarray(reduce(fill4.crop(crop)), float) / 255.0
    stroke = np.asarray(reduce(stroke4.crop(crop)), float) / 255.0
    ink_w = fill.shape[1]

    if ch in plan.fixed_widths:
        width = plan.fixed_widths[ch]
        if ink_w + plan.shadow + BLUR > width:
            raise RuntimeError(f"{plan.name}: {ch!r} is {ink_w + plan.shadow + BLUR} px, its cell {width}")
        lead = (width - ink_w - plan.shadow - BLUR) // 2
    else:
        width = ink_w + plan.shadow + BLUR + 2 * plan.pad
        lead = plan.pad
    canvas_fill = np.zeros((plan.block, width))
    canvas_stroke = np.zeros((plan.block, width))
    canvas_fill[:, lead:lead + ink_w] = fill
    canvas_stroke[:, lead:lead + ink_w] = stroke
    return compose(plan, canvas_fill, canvas_stroke)


def build(plan, out_dir):
    fitted = fit_font_size(plan)
    if fitted is None:
        raise RuntimeError(f"{plan.name}: nothing fits a block of {plan.block}")
    size, top, _ = fitted
    if plan.fixed_widths:
        # The loader's cells have fixed widths: shrink until every glyph fits its cell.
        while True:
            font = ImageFont.truetype(str(plan.source), size * SUPERSAMPLE)
            top, _ = measure_extent(plan, size)
            try:
                cells = {ch: render_glyph(plan, font, ch, int(np.ceil(-top)) + 1) for ch in plan.chars}
                break
            except RuntimeError:
                size -= 1
    else:
        font = ImageFont.truetype(str(plan.source), size * SUPERSAMPLE)
        baseline_y = int(np.ceil(-top)) + 1
        cells = {ch: render_glyph(plan, font, ch, baseline_y) for ch in plan.chars}

    atlas = np.zeros((plan.atlas, plan.atlas, 4), np.uint8)
    entries = []
    x, y = 0, 0
    for ch in plan.chars:
        cell = cells[ch]
        w = cell.shape[1]
        if x + w > plan.atlas:
            x, y = 0, y + plan.block
        if y + plan.block > plan.atlas:
            raise RuntimeError(f"{plan.name}: atlas full")
        atlas[y:y + plan.block, x:x + w] = cell
        entries.append((ch, x, y, w))
        x += w + GAP

    Image.fromarray(atlas, "RGBA").save(out_dir / f"{plan.name}.png", optimize=True)
    lines = ["[global]", f"width={plan.atlas}", f"height={plan.atlas}", f"maskcolor={plan.maskcolor}",
             "pack=1", "[text]", f"blocksize={plan.block}", "justify=1", "[charset]"]
    lines += [f"{ch}={gx},{gy},{gw}" for ch, gx, gy, gw in entries]
    (out_dir / f"{plan.name}.ini").write_bytes("".join(l + "\r\n" for l in lines).encode("ascii"))
    rows = y // plan.block + 1
    print(f"fonts/{plan.name}: {len(entries)} glyphs, size {size}, {rows} rows")


def main(out_dir):
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    for plan in FONTS:
        build(plan, out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/fonts")
