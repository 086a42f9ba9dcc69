"""Outlined, shaded lettering shared by the letter strip, the logo and the hint pictures."""
import cairo

import art


def glyph_transform(ctx, text, cap_h, cx, cy, max_w, family=art.LETTER_FAMILY, cap_ref='H'):
    """Places text so that its cap height is cap_h, centred on (cx, cy).

    Wide text is condensed horizontally to max_w. Returns the font size and
    the horizontal squeeze used."""
    probe = art.text_extents(ctx, cap_ref, 100.0, family)
    size = 100.0 * cap_h / probe.height
    ext = art.text_extents(ctx, text, size, family)
    squeeze = min(1.0, max_w / ext.width)
    ink_cx = ext.x_bearing + ext.width / 2.0
    ctx.translate(cx, cy + cap_h / 2.0)
    ctx.scale(squeeze, 1.0)
    ctx.translate(-ink_cx, 0)
    return size, squeeze


def outlined_text(w, h, pieces, outline=2.5, outline_rgba=art.CREAM,
                  fill_top=art.hexrgb('#5E3C1C'), fill_bottom=art.hexrgb('#2C1806'),
                  shadow=(0.0, 1.6, 1.6, 0.55), ss=art.SS, gloss=0.0):
    """Renders pieces of text with an outline, a gradient fill and a soft shadow.

    pieces: list of (path_fn, top_y, bottom_y) where path_fn(ctx) adds the
    text path in final-pixel units and top/bottom bound the gradient."""
    def build(ctx, piece):
        fn = piece[0]
        ctx.save()
        fn(ctx)
        ctx.restore()

    # Shadow from the outlined shape.
    sh = art.Canvas(w, h, ss)
    c = sh.ctx
    for p in pieces:
        ctx = c
        ctx.new_path()
        build(ctx, p)
        ctx.set_source_rgba(0, 0, 0, 1)
        ctx.set_line_width(outline * 2)
        ctx.fill_preserve()
        ctx.stroke()
    shadow_layer = art.shadow_of(sh.array(), shadow[2] * ss, (shadow[0] * ss, shadow[1] * ss),
                                 (0.1, 0.05, 0.0), shadow[3])

    body = art.Canvas(w, h, ss)
    c = body.ctx
    for p in pieces:
        c.new_path()
        build(c, p)
        art.set_rgba(c, outline_rgba)
        c.set_line_width(outline * 2)
        c.stroke_preserve()
        c.fill()
    for p in pieces:
        _, top, bottom = p
        c.new_path()
        build(c, p)
        c.set_source(art.linear(c, 0, top, 0, bottom, [(0.0, fill_top), (1.0, fill_bottom)]))
        c.fill()
        if gloss > 0:
            # A soft light band over the upper part of the letters.
            c.new_path()
            build(c, p)
            c.save()
            c.clip()
            c.set_source(art.linear(c, 0, top, 0, top + (bottom - top) * 0.5,
                                    [(0.0, (1, 1, 1, gloss)), (1.0, (1, 1, 1, 0))]))
            c.paint()
            c.restore()
    return art.downsample(art.over(body.array(), shadow_layer), ss)
