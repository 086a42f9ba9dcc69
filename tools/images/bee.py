"""The game's bee, drawn in vector: round, striped amber and dark brown, white
wings, a big friendly eye, facing right. Shared by the bee strip, the loading
screen, the logo, the icon, the hint pictures and the mode pictures."""
import math

import art

C = art.hexrgb
OUTLINE = C('#2E1A08')
BODY_LIGHT = C('#FFE27A')
BODY = C('#F8B424')
BODY_SHADE = C('#C87A0C')
STRIPE = C('#3B2410')


def _wing(ctx, x, y, rx, ry, angle, alpha):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.new_path()
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.save()
    ctx.set_source(art.linear(ctx, x, y - ry, x, y + ry,
                              [(0, (1, 1, 1, alpha)), (1, (0.86, 0.94, 1.0, alpha * 0.8))]))
    ctx.fill_preserve()
    art.set_rgba(ctx, OUTLINE, 0.85)
    ctx.stroke()
    ctx.restore()


def draw_bee(ctx, cx, cy, size, wing=0, smile=True, blink=False, wing_alpha=0.82, line=1.0):
    """A bee in a box of size x size centred on (cx, cy).

    wing 0: wings up, 1: wings down (the two beats of the flight cycle)."""
    s = size / 64.0
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    ctx.translate(-32, -32)
    lw = 1.7 * line
    ctx.set_line_width(lw)
    ctx.set_line_join(1)
    ctx.set_line_cap(1)

    # Back wing (behind the body).
    if wing == 0:
        _wing(ctx, 25, 17, 8.5, 12.5, math.radians(-28), wing_alpha * 0.85)
    else:
        _wing(ctx, 17, 27, 12.0, 6.5, math.radians(-18), wing_alpha * 0.85)

    # Stinger.
    ctx.move_to(9.5, 37.5)
    ctx.line_to(3.0, 40.5)
    ctx.line_to(10.5, 42.5)
    ctx.close_path()
    art.set_rgba(ctx, OUTLINE)
    ctx.fill()

    # Body: an egg tilted slightly up at the front.
    art.ellipse_path(ctx, 27, 38, 18.5, 14.5, math.radians(-8))
    body_path = ctx.copy_path()
    ctx.set_source(art.radial(ctx, 21, 30, 2, 27, 38, 21,
                              [(0, BODY_LIGHT), (0.55, BODY), (1, BODY_SHADE)]))
    ctx.fill()
    # Stripes, clipped to the body.
    ctx.save()
    ctx.new_path()
    ctx.append_path(body_path)
    ctx.clip()
    for x0 in (16.5, 29.0):
        ctx.move_to(x0 - 1.0, 18)
        ctx.curve_to(x0 + 3.5, 28, x0 + 3.5, 46, x0 - 1.5, 58)
        ctx.line_to(x0 + 5.5, 58)
        ctx.curve_to(x0 + 10.5, 46, x0 + 10.5, 28, x0 + 6.0, 18)
        ctx.close_path()
        art.set_rgba(ctx, STRIPE)
        ctx.fill()
    # Soft light on the upper body.
    ctx.set_source(art.radial(ctx, 20, 29, 0, 20, 29, 12, [(0, (1, 1, 1, 0.55)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    ctx.restore()
    ctx.new_path()
    ctx.append_path(body_path)
    art.set_rgba(ctx, OUTLINE)
    ctx.stroke()

    # Antennae.
    for (x0, y0, x1, y1, x2, y2) in ((46, 22, 47, 12, 52, 9.5), (50, 23, 54, 15, 59, 14)):
        ctx.move_to(x0, y0)
        ctx.curve_to(x0, y0 - 4, x1, y1, x2, y2)
        art.set_rgba(ctx, OUTLINE)
        ctx.set_line_width(lw * 0.9)
        ctx.stroke()
        ctx.arc(x2, y2, 2.2, 0, 2 * math.pi)
        ctx.fill()
    ctx.set_line_width(lw)

    # Head.
    ctx.arc(47.5, 31.5, 11.5, 0, 2 * math.pi)
    head = ctx.copy_path()
    ctx.set_source(art.radial(ctx, 44, 26, 1, 47.5, 31.5, 13,
                              [(0, BODY_LIGHT), (0.6, BODY), (1, BODY_SHADE)]))
    ctx.fill()
    ctx.new_path()
    ctx.append_path(head)
    art.set_rgba(ctx, OUTLINE)
    ctx.stroke()

    # Eye: big, looking ahead.
    if blink:
        ctx.move_to(47.5, 29.5)
        ctx.curve_to(49.5, 31.5, 53, 31.5, 55, 29.5)
        art.set_rgba(ctx, OUTLINE)
        ctx.set_line_width(lw * 1.1)
        ctx.stroke()
    else:
        art.ellipse_path(ctx, 51.2, 28.6, 4.6, 5.6)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill_preserve()
        art.set_rgba(ctx, OUTLINE)
        ctx.set_line_width(lw * 0.7)
        ctx.stroke()
        art.ellipse_path(ctx, 52.6, 29.4, 2.9, 3.7)
        art.set_rgba(ctx, C('#1A0E04'))
        ctx.fill()
        ctx.arc(53.6, 27.8, 1.25, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()
    # Cheek and smile.
    ctx.arc(50.5, 36.5, 2.6, 0, 2 * math.pi)
    ctx.set_source(art.radial(ctx, 50.5, 36.5, 0, 50.5, 36.5, 2.6,
                              [(0, C('#FF7A5A', 0.65)), (1, C('#FF7A5A', 0))]))
    ctx.fill()
    if smile:
        ctx.move_to(52.5, 36.0)
        ctx.curve_to(54.0, 38.8, 56.8, 38.6, 57.8, 35.6)
        art.set_rgba(ctx, OUTLINE)
        ctx.set_line_width(lw * 0.8)
        ctx.stroke()
    ctx.set_line_width(lw)

    # Front wing (over the body).
    if wing == 0:
        _wing(ctx, 33, 15, 9.5, 14.0, math.radians(18), wing_alpha)
    else:
        _wing(ctx, 26, 27, 13.5, 7.0, math.radians(-8), wing_alpha)
    ctx.restore()
