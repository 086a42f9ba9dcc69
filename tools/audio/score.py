"""Writing music down: melodies as text, chord symbols, voicings, and a renderer
that plays note events through the instruments onto stereo buses.

A melody is written "C5:.5 A4:.5 C5:1 | ..." with durations in beats, "r" for
a rest and "|" between bars; every bar is checked to fill its beats, so a slip
in the writing fails loudly instead of shifting the rest of the tune.
"""
import math

import numpy as np

import synth
from synth import SR, midi_hz, note

_PC = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}
_QUALITY = {
    '': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'm7': (0, 3, 7, 10), 'maj7': (0, 4, 7, 11),
    'sus4': (0, 5, 7), '7sus4': (0, 5, 7, 10), 'add9': (0, 4, 7, 14), 'm6': (0, 3, 7, 9), '6': (0, 4, 7, 9),
}


def _pitch_class(text):
    pc = _PC[text[0]]
    for ch in text[1:]:
        pc += 1 if ch == '#' else -1
    return pc % 12


def chord(symbol):
    """'Dm7', 'C/E', 'Bb/F' -> (root pitch class, intervals, bass pitch class)."""
    main, _, bass = symbol.partition('/')
    i = 1
    while i < len(main) and main[i] in '#b':
        i += 1
    root = _pitch_class(main[:i])
    quality = _QUALITY[main[i:]]
    return root, quality, _pitch_class(bass) if bass else root


def chord_tones(symbol):
    root, quality, _ = chord(symbol)
    return sorted({(root + q) % 12 for q in quality})


def voice(symbol, low, high, previous=None, size=3):
    """Close voicing of a chord between two MIDI notes, moving as little as it can from the last."""
    root, quality, _ = chord(symbol)
    order = [(root + q) % 12 for q in quality]
    if len(order) > size:
        order = [order[0], order[1], order[3]]  # root, third and seventh carry a seventh chord
    best = None
    for base in range(low, high + 1):
        if base % 12 not in order:
            continue
        cand = sorted({base + ((pc - base) % 12) for pc in order})
        if cand[-1] > high:
            continue
        cost = 0.0 if previous is None else sum(min(abs(c - p) for p in previous) for c in cand)
        cost += 0.01 * abs(sum(cand) / len(cand) - (low + high) / 2)
        if best is None or cost < best[0]:
            best = (cost, cand)
    return best[1]


def bass_note(symbol, low=36):
    """The chord's bass (its slash note when it has one) in the octave from `low`."""
    _, _, bass = chord(symbol)
    return low + ((bass - low) % 12)


def melody(text, beats_per_bar=4, start=0.0):
    """Parses a melody line into (beat, midi or None, duration) triples."""
    out = []
    at = start
    for b, bar in enumerate(text.split('|')):
        bar_start = at
        for token in bar.split():
            name, _, dur = token.partition(':')
            d = float(dur) if dur else 1.0
            out.append((at, None if name == 'r' else note(name), d))
            at += d
        if abs((at - bar_start) - beats_per_bar) > 1e-6:
            raise ValueError('bar %d of %r holds %.3f beats' % (b + 1, text[:40], at - bar_start))
    return out


class Event:
    __slots__ = ('beat', 'instr', 'midi', 'dur', 'vel', 'bus', 'pan')

    def __init__(self, beat, instr, midi, dur, vel, bus, pan=0.0):
        self.beat, self.instr, self.midi, self.dur, self.vel, self.bus, self.pan = beat, instr, midi, dur, vel, bus, pan


class Song:
    """A list of note events in beats, with tempo, swing and a loop length."""

    def __init__(self, bpm, bars, beats_per_bar=4, swing=0.5, seed=1):
        self.bpm = bpm
        self.bars = bars
        self.beats_per_bar = beats_per_bar
        self.swing = swing
        self.events = []
        self.rng = np.random.default_rng(seed)

    @property
    def beat_seconds(self):
        return 60.0 / self.bpm

    @property
    def loop_beats(self):
        return self.bars * self.beats_per_bar

    def add(self, beat, instr, midi, dur, vel, bus, pan=0.0):
        self.events.append(Event(beat, instr, midi, dur, vel, bus, pan))

    def line(self, text, bar, instr, bus, vel=0.8, transpose=0, pan=0.0, accent=True):
        """Places a written melody from the given bar; notes on the beat get a little accent."""
        for beat, m, d in melody(text, self.beats_per_bar, bar * self.beats_per_bar):
            if m is None:
                continue
            frac = beat % 1.0
            v = vel * (1.08 if accent and frac < 1e-6 else 1.0)
            self.add(beat, instr, m + transpose, d, v, bus, pan)

    def seconds_of(self, beat):
        """Beat position to seconds, with swung off-beat eighths."""
        whole = math.floor(beat + 1e-9)
        frac = beat - whole
        if abs(frac - 0.5) < 1e-6:
            frac = self.swing
        elif 0.0 < frac < 0.5:
            frac = frac / 0.5 * self.swing
        elif frac > 0.5:
            frac = self.swing + (frac - 0.5) / 0.5 * (1.0 - self.swing)
        return (whole + frac) * self.beat_seconds


def render_buses(song, instruments, timing_jitter=0.004, velocity_jitter=0.06, length_samples=None, tail=6.0):
    """Plays every event through its instrument; returns {bus: (2, n)} with n = loop + tail."""
    loop = length_samples if length_samples is not None else int(round(song.loop_beats * song.beat_seconds * SR))
    n = loop + synth.ns(tail)
    buses = {}
    rng = song.rng
    for i, ev in enumerate(sorted(song.events, key=lambda e: (e.beat, e.bus, e.instr, e.midi or 0))):
        at = song.seconds_of(ev.beat) + rng.normal(0.0, timing_jitter)
        vel = ev.vel * (1.0 + rng.uniform(-velocity_jitter, velocity_jitter))
        dur = song.seconds_of(ev.beat + ev.dur) - song.seconds_of(ev.beat)
        note_rng = np.random.default_rng(1000 + i)
        x = instruments[ev.instr](midi_hz(ev.midi) if ev.midi is not None else 0.0, dur, vel, note_rng)
        if ev.bus not in buses:
            buses[ev.bus] = np.zeros((2, n))
        synth.mix_into_stereo(buses[ev.bus], x, max(0, int(round(at * SR))), ev.pan)
    return loop, buses


def fold_loop(x, loop):
    """Wraps everything past the loop length back onto its start, so the end flows into the beginning."""
    x = np.atleast_2d(x)
    out = x[:, :loop].copy()
    rest = x[:, loop:]
    while rest.shape[1] > 0:
        k = min(loop, rest.shape[1])
        out[:, :k] += rest[:, :k]
        rest = rest[:, k:]
    return out


def circular_reverb(x, ir):
    """Reverb of a looping signal: the tail of the end rings on into the start."""
    out = np.zeros_like(x)
    for c in range(x.shape[0]):
        y = synth.convolve(x[c], ir[c % ir.shape[0]])
        out[c] = fold_loop(y, x.shape[1])[0]
    return out
