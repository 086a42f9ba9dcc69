"""Renders every sound effect, sting and music track to 32-bit float WAV files.

    render.py OUTDIR [--only NAME ...]

Effects and stings are mono; the music is stereo. All at 44.1 kHz. Levels:
effects are matched by their loudest 200 ms (K-weighted), with a few frequent
or deliberately light sounds set lower; every peak stays at or below -3.5 dBFS
before encoding so the decoded files keep under -3 dBFS.
"""
import argparse
import os
import struct

import numpy as np

import effects
import music
import stings
from synth import SR, db, fade_edges, highpass, loudness, make_room, peak_db, reverb_mono, soft_limit, trim_tail

EFFECT_TARGET = -17.0     # dB, loudest 200 ms window
PEAK_CEILING = -3.5       # dBFS before encoding

# Level offsets from the target, and how much of the small room each effect gets.
# Buzz plays five times at once when a word is accepted, so one buzz sits well below the rest.
LEVEL = {
    'highlight': -3.0, 'menurollover': -5.0, 'wordok': -3.0, 'wordnotok': -3.0, 'beein': -4.0, 'buzz': -9.0,
    'clocktick': -3.0, 'mark': -3.0, 'unmark': -3.0, 'menuselect': -2.0, 'noclick': -2.0, 'deselect': -2.0,
    'yay': 0.0, 'leveldone': -1.0, 'crash': 0.0,
}
ROOM = {
    'pop': 0.08, 'stonefall': 0.06, 'clocktick': 0.05, 'menurollover': 0.04, 'highlight': 0.08, 'crash': 0.1,
    'buzz': 0.05, 'badtile': 0.15, 'yay': 0.12,
}


def write_wav(path, data):
    """32-bit float WAV; data is (n,) mono or (2, n) stereo."""
    data = np.atleast_2d(np.asarray(data, dtype=np.float64))
    channels = data.shape[0]
    frames = data.T.astype('<f4').tobytes()
    header = (b'RIFF' + struct.pack('<I', 36 + len(frames)) + b'WAVEfmt ' +
              struct.pack('<IHHIIHH', 16, 3, channels, SR, SR * 4 * channels, 4 * channels, 32) +
              b'data' + struct.pack('<I', len(frames)))
    with open(path, 'wb') as f:
        f.write(header + frames)


_ROOM_IR = None


def room_ir():
    global _ROOM_IR
    if _ROOM_IR is None:
        _ROOM_IR = make_room(0.45, 0.32, np.random.default_rng(7), predelay=0.006, stereo=False, bright=0.7)
    return _ROOM_IR


def fade_out_by(x, seconds, fade):
    """Ends a sound by `seconds` at the latest, easing out its last `fade` seconds."""
    n = int(round(seconds * SR))
    if len(x) <= n:
        return x
    x = x[:n].copy()
    f = int(round(fade * SR))
    x[-f:] *= (0.5 + 0.5 * np.cos(np.linspace(0.0, np.pi, f))) ** 2
    return x


def level_to(x, target, ceiling=PEAK_CEILING):
    """Gain to the target loudness, then a gentle limiter for any peak over the ceiling."""
    x = x * db(target - loudness(x))
    if peak_db(x) > ceiling:
        x = soft_limit(x, db(ceiling - 0.05))
    if peak_db(x) > ceiling:
        x = x * db(ceiling - peak_db(x) - 0.05)
    return x


def finish_effect(name, x):
    x = highpass(np.asarray(x, dtype=np.float64), 35.0)
    x = reverb_mono(x, room_ir(), ROOM.get(name, 0.12))
    x = trim_tail(x, floor_db=-60.0)
    x = level_to(x, EFFECT_TARGET + LEVEL.get(name, 0.0))
    return fade_edges(x)


def render_effects(out, only):
    for name in effects.EFFECTS:
        if only and name not in only:
            continue
        write_wav(os.path.join(out, 'sounds', name + '.wav'), finish_effect(name, effects.make(name)))


def render_stings(out, only):
    for i in range(1, 7):
        name = 'sting%d' % i
        if only and name not in only:
            continue
        x = stings.make(i)
        x = trim_tail(highpass(x, 30.0), floor_db=-54.0)
        x = fade_out_by(x, stings.LONGEST[i], 1.2)
        x = level_to(x, stings.TARGET)
        write_wav(os.path.join(out, 'sounds', name + '.wav'), fade_edges(x, 0.005))


def render_music(out, only):
    for name in ('1', 'title'):
        if only and name not in only:
            continue
        write_wav(os.path.join(out, 'music', name + '.wav'), music.make(name))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('out')
    ap.add_argument('--only', nargs='*', default=[])
    args = ap.parse_args()
    for sub in ('sounds', 'music'):
        os.makedirs(os.path.join(args.out, sub), exist_ok=True)
    only = set(args.only)
    render_effects(args.out, only)
    render_stings(args.out, only)
    render_music(args.out, only)


if __name__ == '__main__':
    main()
