"""Writes every image under assets/graphics/ and the window icon assets/zunda.ico.

Usage: generate.py OUTPUT_ROOT [NAME ...]   (names without extension; all when none)
Each image is checked against its layout before it is written."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art          # noqa: E402
import backgrounds  # noqa: E402
import bees         # noqa: E402
import board        # noqa: E402
import hints        # noqa: E402
import hud          # noqa: E402
import letters      # noqa: E402
import logo         # noqa: E402
import menus        # noqa: E402
import tiles        # noqa: E402
import ui           # noqa: E402


def png(make, check=None):
    def run(path):
        arr = make()
        if check:
            check(arr)
        art.save_png(arr, path)
    return run


def jpeg(make, check):
    def run(path):
        img = make()
        check(img)
        backgrounds.save_jpeg(img, path)
    return run


IMAGES = {
    'tilesbkg.png': png(tiles.make, tiles.check),
    'letters.png': png(letters.make, letters.check),
    'gameboard.png': png(board.make_frame, board.check_frame),
    'gameboardblk.png': png(board.make_shadow, board.check_shadow),
    'mouseptr.png': png(ui.make_pointer, ui.check_pointer),
    'progbar.png': png(ui.make_progbar, ui.check_progbar),
    'beeloader.png': png(bees.make_loader_bee, bees.check_loader_bee),
    'beesmall.png': png(bees.make_strip, bees.check_strip),
    'infobar.png': png(ui.make_infobar, ui.check_infobar),
    'button.png': png(ui.make_button, ui.check_button),
    'navarrow.png': png(ui.make_navarrow, ui.check_navarrow),
    'tick.png': png(ui.make_tick, lambda a: ui.check_size(a, 64, 64)),
    'twinkle.png': png(ui.make_twinkle, lambda a: ui.check_greyscale(a, 'the twinkle')),
    'pane.png': png(hud.make_pane, hud.check_pane),
    'beehivesmall.png': png(hud.make_hive, hud.check_hive),
    'bkg1.jpg': jpeg(backgrounds.make_meadow, backgrounds.check_meadow),
    'menubkg.png': png(backgrounds.make_menu_wall, backgrounds.check_menu_wall),
    'zundalogo.png': png(logo.make_logo, logo.check_logo),
    'honeydrip.png': png(menus.make_honeydrip, menus.check_honeydrip),
    'levelselect.png': png(menus.make_levelselect, menus.check_levelselect),
    'gamehintbkg.png': png(hints.make_card, lambda a: ui.check_size(a, 128, 128)),
    'gamehints.png': png(hints.make_pictures, hints.check_pictures),
    'balloon.png': png(ui.make_balloon, lambda a: ui.check_greyscale(a, 'the balloon')),
}


def main(argv):
    root = argv[1] if len(argv) > 1 else 'assets'
    wanted = set(argv[2:])
    for name, run in IMAGES.items():
        stem = os.path.splitext(name)[0]
        if wanted and stem not in wanted:
            continue
        path = os.path.join(root, 'graphics', name)
        run(path)
        print('wrote', path)
    if not wanted or 'zunda' in wanted:
        path = os.path.join(root, 'zunda.ico')
        logo.write_ico(path)
        logo.check_ico(path)
        print('wrote', path)


if __name__ == '__main__':
    main(sys.argv)
