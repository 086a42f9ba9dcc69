"""Renders docs/contact-sheet.png: every image with its cells outlined and
numbered, every bitmap font's glyphs, and mocks of a game screen and the main
menu as the game draws them.

Usage: contact_sheet.py REPO_ROOT"""
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art   # noqa: E402
import mock  # noqa: E402

LABEL_FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'
LABEL_BOLD = '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'
SHEET_W = 2400
BG = (46, 40, 36)

# name: (cell w, cell h, cells) or None for a whole image; zoom for display.
IMAGES = [
    ('tilesbkg.png', (64, 64, 18), 3),
    ('letters.png', (64, 64, 26), 1),
    ('gameboard.png', None, 1),
    ('gameboardblk.png', None, 2),
    ('pane.png', None, 1),
    ('beehivesmall.png', None, 1),
    ('progbar.png', (64, 64, 6), 2),
    ('infobar.png', (32, 32, 8), 3),
    ('mouseptr.png', (64, 64, 2), 2),
    ('navarrow.png', (64, 64, 2), 2),
    ('beesmall.png', (64, 64, 4), 2),
    ('beeloader.png', None, 2),
    ('tick.png', None, 2),
    ('twinkle.png', None, 2),
    ('balloon.png', None, 2),
    ('gamehintbkg.png', None, 2),
    ('gamehints.png', (128, 128, 12), 1),
    ('button.png', (64, 64, 3), 2),
    ('honeydrip.png', (256, 256, 2), 1),
    ('levelselect.png', (256, 256, 3), 1),
    ('zundalogo.png', None, 1),
    ('menubkg.png', None, 1),
    ('bkg1.jpg', None, 1),
]
PIVOTS = {'gameboard.png': (41, 37), 'gameboardblk.png': (10, 9), 'beehivesmall.png': (70, 140),
          'pane.png': (128, 0)}


def font(size, bold=False):
    return ImageFont.truetype(LABEL_BOLD if bold else LABEL_FONT, size)


def checker(w, h, k=8):
    ys, xs = np.mgrid[0:h, 0:w]
    c = ((xs // k + ys // k) % 2).astype(np.uint8)
    a = np.where(c[:, :, None] == 1, np.array([150, 150, 150], np.uint8), np.array([110, 110, 110], np.uint8))
    return Image.fromarray(a.astype(np.uint8), 'RGB').convert('RGBA')


def image_card(root, name, cells, zoom):
    path = os.path.join(root, 'assets', 'graphics', name)
    img = Image.open(path).convert('RGBA')
    w, h = img.size
    shown = img.resize((w * zoom, h * zoom), Image.NEAREST)
    card = checker(w * zoom, h * zoom)
    card.alpha_composite(shown)
    d = ImageDraw.Draw(card)
    f = font(11, True)
    if cells:
        cw, ch, n = cells
        per_row = w // cw
        for k in range(n):
            x, y = cw * (k % per_row) * zoom, ch * (k // per_row) * zoom
            d.rectangle([x, y, x + cw * zoom - 1, y + ch * zoom - 1], outline=(0, 230, 255, 255))
            d.rectangle([x + 1, y + 1, x + 16, y + 13], fill=(0, 0, 0, 190))
            d.text((x + 3, y + 1), str(k), font=f, fill=(255, 255, 255, 255))
    if name in PIVOTS:
        px, py = PIVOTS[name]
        px, py = px * zoom, py * zoom
        d.line([px - 8, py, px + 8, py], fill=(255, 40, 40, 255), width=2)
        d.line([px, py - 8, px, py + 8], fill=(255, 40, 40, 255), width=2)
    fmt = 'JPEG' if name.endswith('.jpg') else 'PNG RGBA'
    label = '%s  %d x %d  %s%s' % (name, w, h, fmt, ('  cells %d x %d' % (cells[0], cells[1])) if cells else '')
    if zoom > 1:
        label += '  (shown x%d)' % zoom
    return card, label


class BitmapFont:
    """The game's bitmap font: a descriptor and an atlas, drawn glyph by glyph."""

    def __init__(self, ini, spacing=0.85, space=16):
        self.glyphs, self.block = {}, 0
        section = ''
        for line in open(ini, 'rb').read().decode('latin-1').replace('\r', '').split('\n'):
            if line.startswith('[') and line.endswith(']'):
                section = line.lower()
            elif section == '[text]' and line.lower().startswith('blocksize'):
                self.block = int(line.split('=')[1])
            elif section == '[charset]' and len(line) > 2 and line[1] == '=':
                x, y, w = (int(v) for v in line[2:].split(','))
                self.glyphs[line[0]] = (x, y, w)
        self.atlas = art.from_pil(Image.open(ini[:-4] + '.png'))
        self.spacing, self.space = spacing, space

    def width(self, text):
        w = 0.0
        for ch in text:
            if ch == ' ':
                w += self.space * self.spacing
            elif ch in self.glyphs:
                w += (self.glyphs[ch][2] + 2) * self.spacing
        return w

    def draw(self, scr, text, x, y, scale, color=(1, 1, 1), alpha=1.0, justify=1, sy=None):
        sy = scale if sy is None else sy
        pen = x - (self.width(text) * scale * justify / 2.0)
        for ch in text:
            if ch == ' ':
                pen += self.space * self.spacing * scale
                continue
            if ch not in self.glyphs:
                continue
            gx, gy, gw = self.glyphs[ch]
            glyph = self.atlas[gy:gy + self.block, gx:gx + gw]
            scr.blit(glyph, pen, y, scale=(scale, sy), color=color, alpha=alpha)
            pen += (gw + 2) * self.spacing * scale


def font_card(ini):
    f = BitmapFont(ini)
    chars = sorted(f.glyphs)
    cols = 16
    cw, ch = max(g[2] for g in f.glyphs.values()) + 8, f.block + 18
    rows = (len(chars) + cols - 1) // cols
    card = Image.new('RGBA', (cols * cw, rows * ch), (70, 52, 110, 255))
    d = ImageDraw.Draw(card)
    lf = font(11)
    atlas = Image.open(ini[:-4] + '.png').convert('RGBA')
    for i, c in enumerate(chars):
        x, y = (i % cols) * cw, (i // cols) * ch
        gx, gy, gw = f.glyphs[c]
        card.alpha_composite(atlas.crop((gx, gy, gx + gw, gy + f.block)), (x + 4, y + 14))
        d.rectangle([x + 4, y + 14, x + 4 + gw - 1, y + 14 + f.block - 1], outline=(0, 230, 255, 120))
        d.text((x + 4, y + 1), '%s w%d' % (c, gw), font=lf, fill=(255, 255, 255, 255))
    name = os.path.basename(ini)[:-4]
    return card, '%s: %d glyphs, block %d (on violet, to show the white fill)' % (name, len(chars), f.block)


# ---------------------------------------------------------------- mocks

def load(root, name):
    return art.from_pil(Image.open(os.path.join(root, 'assets', 'graphics', name)))


def rotated(img, angle, handle):
    """An image turned clockwise by angle degrees about its handle, and the new handle."""
    h, w = img.shape[:2]
    size = int(2 * math.hypot(w, h)) + 4
    big = art.blank(size, size)
    ox, oy = size // 2 - int(handle[0]), size // 2 - int(handle[1])
    big[oy:oy + h, ox:ox + w] = img
    pil = art.to_pil(big).rotate(-angle, resample=Image.BICUBIC, center=(size // 2, size // 2))
    return art.from_pil(pil), (size // 2, size // 2)


def game_mock(root, fonts):
    g = {n: load(root, n + '.png') for n in ('tilesbkg', 'letters', 'gameboard', 'gameboardblk', 'pane',
                                             'beehivesmall', 'progbar', 'navarrow', 'beesmall', 'twinkle', 'tick')}
    scr = mock.Screen(1)
    bkg = art.from_pil(Image.open(os.path.join(root, 'assets', 'graphics', 'bkg1.jpg')).convert('RGBA'))
    scr.blit(bkg, 400, 300, handle=(256, 256), scale=(1.5625, 1.171875))
    rng = np.random.RandomState(5)
    words = 'HONEYBEESWARMNECTARPOLLENBUZZINGQUEENCOMBWAXHIVE'
    layout = {}
    i = 0
    for c in range(9):
        for r in range(8):
            layout[(c, r)] = (2, ord(words[i % len(words)]) - 65)
            i += 7
    specials = {(1, 2): 6, (3, 1): 7, (5, 2): 8, (7, 3): 9, (2, 6): 10, (6, 6): 12, (4, 7): 13, (8, 5): 3,
                (0, 7): 14}
    for cell_, kind in specials.items():
        layout[cell_] = (kind, layout[cell_][1] if kind != 14 else -1)
    for cell_, ch in {(2, 3): 'B', (3, 3): 'E', (4, 2): 'E', (5, 3): 'S'}.items():
        layout[cell_] = (layout[cell_][0], ord(ch) - 65)
    chain = [(2, 3), (3, 3), (4, 2), (5, 3)]
    mock.draw_board(scr, g, layout, chain=chain, marked=[(6, 1), (1, 5)])
    word = fonts.get('buzzword')
    hud = fonts.get('buzzhud')
    if word:
        for (c, r), secs in (((8, 5), '0:17'), ((4, 7), '0:42')):
            x, y = mock.cell_centre(c, r)
            word.draw(scr, secs, x, y + 6, 0.3, alpha=0.6)
    # Chain arrows, halfway between the chain's tiles.
    for a, b in zip(chain, chain[1:]):
        ax, ay = mock.cell_centre(*a)
        bx, by = mock.cell_centre(*b)
        ang = {(0, -1): 0, (0, 1): 180}.get((0, int(np.sign(by - ay))) if ax == bx else None)
        if ang is None:
            ang = (60 if by < ay else 120) if bx > ax else (300 if by < ay else 240)
        mx, my = int(ax + (bx - ax) / 2), int(ay + (by - ay) / 2)
        for frame, dy, al in ((1, 0, 0.5), (0, -7, 1.0)):
            img, hnd = rotated(mock.cell(g['navarrow'], frame, 64, 64, 2), ang, (32, 32))
            scr.blit(img, mx, my + dy, handle=hnd, scale=(0.75, 0.75), alpha=al)
    scr.blit(mock.cell(g['twinkle'], 0, 64, 64, 1), 290, 210, handle=(32, 32), scale=(0.45, 0.45),
             color=(1, 1, 200 / 255), add=True)
    # Side panel and its texts.
    scr.blit(g['pane'], 645, 0, handle=(128, 0))
    cap = 0.55
    if hud and word:
        yellowish = (1, 1, 150 / 255)
        hud.draw(scr, 'ROUND 3', 645, 29, 0.45, yellowish, cap)
        hud.draw(scr, 'SCORE', 645, 80, 0.3, yellowish, cap)
        word.draw(scr, '12,340', 645, 105, 0.4, (1, 1, 0), cap)
        word.draw(scr, 'Shuffle', 682, 150, 0.4, (222 / 255, 222 / 255, 144 / 255), 0.8)
        word.draw(scr, 'Options', 682, 190, 0.4, (222 / 255, 222 / 255, 144 / 255), 0.8)
        hud.draw(scr, 'BUZZWORD', 556, 234, 0.3, yellowish, cap, justify=0)
        word.draw(scr, '03:05', 708, 234, 0.3, (1, 1, 1), cap)
        word.draw(scr, 'Meadow', 645, 256, 0.4, (1, 1, 0), 1.0)
        word.draw(scr, 'Bees', 645, 312, 0.35, (1, 1, 0), cap, sy=0.4)
        word.draw(scr, '140 pts', 645, 340, 0.25, yellowish, cap)
    hive, hnd = rotated(g['beehivesmall'], -15, (70, 140))
    scr.blit(hive, 590, 545, handle=hnd)
    # Honey Meter at 60 %, with the goal tick.
    bar = g['progbar']
    y, w, q = 565, 430, 0.6
    s = 0.75
    scr.blit(mock.cell(bar, 1, 64, 64, 6), 40, y, handle=(0, 32), scale=(s, s), size=(w / s, 64), alpha=0.5)
    scr.blit(mock.cell(bar, 0, 64, 64, 6), 40, y, handle=(64, 32), scale=(s, s), alpha=0.5)
    scr.blit(mock.cell(bar, 2, 64, 64, 6), 40 + w, y, handle=(0, 32), scale=(s, s), alpha=0.5)
    scr.blit(mock.cell(bar, 4, 64, 64, 6), 40, y, handle=(0, 32), scale=(s, s), size=(w * q / s, 64), alpha=0.6)
    scr.blit(mock.cell(bar, 3, 64, 64, 6), 40, y, handle=(64, 32), scale=(s, s), alpha=0.6)
    scr.blit(mock.cell(bar, 5, 64, 64, 6), 40 + w * q, y, handle=(0, 32), scale=(s, s), alpha=0.6)
    for x, yy, sc, fr in ((505, 420, 0.6, 2), (545, 470, 0.55, 3), (440, 350, 0.45, 3)):
        scr.blit(mock.cell(g['beesmall'], fr, 64, 64, 4), x, yy, handle=(32, 32), scale=(sc, sc))
    return scr.image()


def menu_mock(root, fonts):
    g = {n: load(root, n + '.png') for n in ('menubkg', 'honeydrip', 'zundalogo', 'button', 'mouseptr')}
    scr = mock.Screen(1)
    scr.blit(g['menubkg'], 0, 0, scale=(1.5625, 1.171875))
    for x, length, speed, alpha in ((120, 260, 0.5, 0.5), (330, 420, 0.8, 0.45), (610, 180, 0.3, 0.5),
                                    (740, 520, 0.9, 0.35)):
        xs = speed
        scr.blit(mock.cell(g['honeydrip'], 0, 256, 256, 2), x, 0, handle=(128, 0), scale=(xs, 1),
                 size=(256, length), alpha=alpha)
        scr.blit(mock.cell(g['honeydrip'], 1, 256, 256, 2), x, length, handle=(128, 0), scale=(xs, speed),
                 alpha=alpha)
    scr.blit(g['zundalogo'], 570, 120, handle=(128, 96), scale=(1.4, 1.0))
    menu = fonts.get('buzzmenu')
    if menu:
        menu.space = 32
        items = ['PLAY GAME', 'GAME SETTINGS', 'PLAYER PROFILE', 'EXIT']
        for i, text in enumerate(items):
            s = 0.6
            y = 280 + 62 * i
            tw = menu.width(text) * s
            left = 700 - tw
            colour = (1, 1, 0) if i == 0 else (222 / 255, 222 / 255, 144 / 255)
            box = 53
            scr.blit(mock.cell(g['button'], 1, 64, 64, 3), left, y - 2, size=((tw / s + 16) * s, (box + 8) * s),
                     color=colour, alpha=0.7)
            scr.blit(mock.cell(g['button'], 2, 64, 64, 3), left + (tw / s + 16) * s, y - 2,
                     scale=(s, s * 0.9411), color=colour, alpha=0.7)
            scr.blit(mock.cell(g['button'], 0, 64, 64, 3), left, y - 2, handle=(64, 0),
                     scale=(s, s * 0.9411), color=colour, alpha=0.7)
            menu.draw(scr, text, left, y, s, colour, 0.8, justify=0)
        menu.draw(scr, 'WELCOME, ZUNDA!', 700, 240, 0.35, (1, 1, 1), 0.8, justify=2)
    scr.blit(mock.cell(g['mouseptr'], 0, 64, 64, 2), 560, 300, scale=(0.5, 0.5))
    return scr.image()


# ---------------------------------------------------------------- sheet

def make_sheet(root):
    cards = [image_card(root, n, c, z) for n, c, z in IMAGES]
    fonts = {}
    font_dir = os.path.join(root, 'assets', 'fonts')
    font_cards = []
    for name, spacing in (('buzzhud', 0.75), ('buzzmenu', 0.85), ('buzzword', 0.85), ('loader', 0.85)):
        ini = os.path.join(font_dir, name + '.ini')
        if os.path.exists(ini) and os.path.exists(ini[:-4] + '.png'):
            fonts[name] = BitmapFont(ini, spacing)
            font_cards.append(font_card(ini))
    mocks = [(game_mock(root, fonts), 'Mock: a game screen at 800 x 600 (board, a tile of each kind, chain, '
                                      'marks, countdowns, side panel, hive, Honey Meter, bees)'),
             (menu_mock(root, fonts), 'Mock: the main menu (background, honey drips, logo, buttons, pointer)')]
    sections = [('Images', sorted(cards, key=lambda c: -c[0].size[1])),
                ('Bitmap fonts (assets/fonts)', font_cards), ('How the game shows them', mocks)]
    pad, cap = 24, 22
    placed, heads = [], []
    y = 96
    for title, items in sections:
        if not items:
            continue
        heads.append((title, y))
        y += 34
        x, row_h = pad, 0
        for card, label in items:
            w, h = card.size
            box_w = max(w, int(font(13).getlength(label)) + 8)
            if x + box_w > SHEET_W - pad and x > pad:
                x, y = pad, y + row_h + pad
                row_h = 0
            placed.append((card, label, x, y))
            x += box_w + pad
            row_h = max(row_h, h + cap)
        y += row_h + 2 * pad
    height = y
    sheet = Image.new('RGBA', (SHEET_W, height), BG + (255,))
    d = ImageDraw.Draw(sheet)
    d.text((pad, 24), "Zunda's Wordhive: artwork contact sheet", font=font(30, True), fill=(255, 226, 140, 255))
    d.text((pad, 62), 'Cells are outlined in cyan and numbered from 0; red crosses mark pivots. '
                      'Generated by tools/images/generate.sh.', font=font(14), fill=(220, 220, 220, 255))
    for title, hy in heads:
        d.text((pad, hy), title, font=font(20, True), fill=(255, 200, 90, 255))
        d.line([pad, hy + 28, SHEET_W - pad, hy + 28], fill=(120, 100, 70, 255), width=1)
    for card, label, x, y in placed:
        d.text((x, y), label, font=font(13), fill=(240, 240, 240, 255))
        sheet.alpha_composite(card, (x, y + cap))
    if not font_cards:
        d.text((pad, height - 20), 'No bitmap fonts in assets/fonts yet.', font=font(13), fill=(255, 180, 180, 255))
    return sheet.convert('RGB')


def main(argv):
    root = argv[1] if len(argv) > 1 else '.'
    sheet = make_sheet(root)
    out = os.path.join(root, 'docs', 'contact-sheet.png')
    os.makedirs(os.path.dirname(out), exist_ok=True)
    sheet.save(out, format='PNG', optimize=False, compress_level=9)
    print('wrote', out)


if __name__ == '__main__':
    main(sys.argv)
