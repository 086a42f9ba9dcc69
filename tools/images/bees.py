"""graphics/beesmall.png (the flying bees) and graphics/beeloader.png (the loading-screen bee)."""
import art
import bee


def make_strip():
    """Four 64 x 64 cells. The game flies cells 2 and 3 (wings up, wings down);
    cells 0 and 1 hold the same bee with closed and open eyes for other uses."""
    cv = art.Canvas(256, 64)
    bee.draw_bee(cv.ctx, 32, 33, 60, wing=0, blink=True)
    bee.draw_bee(cv.ctx, 96, 33, 60, wing=1)
    bee.draw_bee(cv.ctx, 160, 33, 60, wing=0)
    bee.draw_bee(cv.ctx, 224, 33, 60, wing=1)
    return cv.final()


def make_loader_bee():
    cv = art.Canvas(128, 128)
    ctx = cv.ctx
    # A warm glow behind it: the loading screen is black.
    ctx.set_source(art.radial(ctx, 64, 66, 0, 64, 66, 62, [(0, art.hexrgb('#FFC43A', 0.35)),
                                                           (1, art.hexrgb('#FFC43A', 0))]))
    ctx.paint()
    bee.draw_bee(ctx, 64, 66, 118, wing=0, line=1.0)
    return cv.final()


def check_strip(arr):
    assert arr.shape == (64, 256, 4)


def check_loader_bee(arr):
    assert arr.shape == (128, 128, 4)
