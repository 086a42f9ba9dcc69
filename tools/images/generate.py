"""Writes every image under assets/graphics/ and the window icon assets/zunda.ico.

Usage: generate.py OUTPUT_ROOT [NAME ...]   (names without extension; all when none)
Each image is checked against its layout before it is written."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art          # noqa: E402
import bees         # noqa: E402
import board        # noqa: E402
import letters      # noqa: E402
import tiles        # noqa: E402
import ui           # noqa: E402


def png(make, check=None):
    def run(path):
        arr = make()
        if check:
            check(arr)
        art.save_png(arr, path)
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


if __name__ == '__main__':
    main(sys.argv)
