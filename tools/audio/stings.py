"""The six stings: five short victory phrases and a gentle game-over phrase.

They use the in-game music's key (F major) and its band, so a sting sounds
like the music taking a bow. Mono, like every file the effect channels play.
"""
import numpy as np

import band
import score
import synth
from synth import note

TARGET = -16.0  # loudest 200 ms, a little above the effects: a sting is a moment

# Mix level of each bus in the stings, in dB.
BUS_DB = {'lead': 0.0, 'glock': -5.0, 'chord': -6.0, 'bass': -3.0, 'drums': -9.0, 'bell': -9.0, 'pad': -10.0}


def _n(*names):
    return [note(x) for x in names]


def _chord(song, beat, instr, names, dur, vel, bus='chord'):
    for m in _n(*names):
        song.add(beat, instr, m, dur, vel, bus)


def sting1(song):
    # Up the F major triad and out onto a ringing chord.
    for i, m in enumerate(_n('F4', 'A4', 'C5', 'F5', 'A5')):
        song.add(i * 0.25, 'marimba', m, 0.25, 0.7 + 0.06 * i, 'lead')
    song.add(1.5, 'marimba', note('C6'), 2.5, 1.0, 'lead')
    song.add(1.0, 'glock', note('A5'), 0.5, 0.6, 'glock')
    _chord(song, 1.5, 'glock', ['C6', 'F6'], 2.5, 0.6, 'glock')
    _chord(song, 1.5, 'roll', ['F4', 'A4', 'C5'], 2.0, 0.45)
    song.add(1.5, 'bass', note('F2'), 1.5, 0.9, 'bass')
    song.add(1.5, 'bell', note('F5'), 2.5, 0.5, 'bell')
    song.add(1.5, 'kick', None, 0.5, 0.8, 'drums')
    song.add(1.5, 'tamb', None, 0.5, 0.7, 'drums')
    return 4.0


def sting2(song):
    # "Ta-da!": the four, the five, then home.
    song.add(0.0, 'marimba', note('Bb4'), 0.5, 0.8, 'lead')
    song.add(0.5, 'marimba', note('C5'), 0.5, 0.85, 'lead')
    song.add(1.0, 'marimba', note('F5'), 2.5, 1.0, 'lead')
    for beat, g in ((0.0, 'D6'), (0.5, 'E6'), (1.0, 'F6')):
        song.add(beat, 'glock', note(g), 0.5 if beat < 1 else 2.5, 0.55, 'glock')
    _chord(song, 0.0, 'comp', ['Bb3', 'D4', 'F4'], 0.4, 0.5)
    _chord(song, 0.5, 'comp', ['C4', 'E4', 'G4'], 0.4, 0.5)
    _chord(song, 1.0, 'roll', ['A3', 'C4', 'F4'], 2.2, 0.45)
    for beat, b, d in ((0.0, 'Bb2', 0.45), (0.5, 'C3', 0.45), (1.0, 'F2', 2.0)):
        song.add(beat, 'bass', note(b), d, 0.9, 'bass')
        song.add(beat, 'kick', None, 0.5, 0.7, 'drums')
    song.add(1.0, 'tamb', None, 0.5, 0.7, 'drums')
    song.add(1.0, 'bell', note('C6'), 2.5, 0.4, 'bell')
    return 3.5


def sting3(song):
    # The tune's opening figure, landing on a high C over the home chord.
    for beat, m, d in ((0.0, 'C5', 0.5), (0.5, 'A4', 0.5), (1.0, 'C5', 0.5), (1.5, 'F5', 0.5), (2.0, 'C6', 2.0)):
        song.add(beat, 'marimba', note(m), d, 0.8 if beat < 2 else 1.0, 'lead')
    song.add(2.0, 'glock', note('F6'), 2.0, 0.55, 'glock')
    song.add(1.5, 'glock', note('A5'), 0.5, 0.45, 'glock')
    _chord(song, 0.0, 'comp', ['Bb3', 'C4', 'E4'], 0.4, 0.45)
    _chord(song, 1.0, 'comp', ['Bb3', 'C4', 'E4'], 0.4, 0.4)
    _chord(song, 2.0, 'roll', ['A3', 'C4', 'F4'], 1.8, 0.45)
    song.add(0.0, 'bass', note('C3'), 0.9, 0.85, 'bass')
    song.add(1.0, 'bass', note('E2'), 0.9, 0.8, 'bass')
    song.add(2.0, 'bass', note('F2'), 1.8, 0.9, 'bass')
    song.add(2.0, 'kick', None, 0.5, 0.75, 'drums')
    song.add(2.0, 'tamb', None, 0.5, 0.7, 'drums')
    song.add(2.0, 'pad', note('F4'), 1.6, 0.35, 'pad')
    song.add(2.0, 'pad', note('A4'), 1.6, 0.35, 'pad')
    return 4.0


def sting4(song):
    # A run up the scale into a bright chord.
    for i, m in enumerate(_n('F4', 'G4', 'A4', 'Bb4', 'C5', 'D5', 'E5', 'F5')):
        song.add(i * 0.25, 'marimba', m, 0.25, 0.62 + 0.04 * i, 'lead')
    song.add(2.0, 'marimba', note('A5'), 2.0, 1.0, 'lead')
    _chord(song, 2.0, 'glock', ['C6', 'F6'], 2.0, 0.55, 'glock')
    _chord(song, 2.0, 'roll', ['F4', 'A4', 'C5'], 1.8, 0.45)
    song.add(1.0, 'bass', note('C3'), 0.9, 0.7, 'bass')
    song.add(2.0, 'bass', note('F2'), 1.8, 0.9, 'bass')
    song.add(2.0, 'kick', None, 0.5, 0.75, 'drums')
    song.add(2.0, 'tamb', None, 0.5, 0.7, 'drums')
    song.add(2.0, 'bell', note('F5'), 2.0, 0.45, 'bell')
    return 4.0


def sting5(song):
    # A playful call on the marimba answered by the glockenspiel.
    for beat, m, d in ((0.0, 'A5', 0.5), (0.5, 'G5', 0.25), (0.75, 'A5', 0.25), (1.0, 'C6', 0.5)):
        song.add(beat, 'marimba', note(m), d, 0.85, 'lead')
    for beat, m, d in ((1.5, 'F6', 0.25), (1.75, 'E6', 0.25), (2.0, 'F6', 2.0)):
        song.add(beat, 'glock', note(m), d, 0.65, 'glock')
    song.add(2.0, 'marimba', note('F5'), 2.0, 0.9, 'lead')
    _chord(song, 0.0, 'comp', ['Bb3', 'C4', 'E4'], 0.4, 0.45)
    _chord(song, 1.0, 'comp', ['Bb3', 'C4', 'E4'], 0.4, 0.4)
    _chord(song, 2.0, 'roll', ['A3', 'C4', 'F4'], 1.8, 0.45)
    song.add(0.0, 'bass', note('C3'), 0.9, 0.85, 'bass')
    song.add(2.0, 'bass', note('F2'), 1.8, 0.9, 'bass')
    song.add(0.5, 'snap', None, 0.2, 0.6, 'drums')
    song.add(1.0, 'wood', note('E6'), 0.2, 0.5, 'drums')
    song.add(2.0, 'kick', None, 0.5, 0.75, 'drums')
    song.add(2.0, 'tamb', None, 0.5, 0.7, 'drums')
    return 4.0


def sting6(song):
    # Game over: a slow, kind fall through a minor-four chord to rest on F.
    line = (('C5', 0, 1), ('Bb4', 1, 1), ('A4', 2, 1), ('Ab4', 3, 1), ('G4', 4, 1), ('F4', 5, 2.0))
    for name, beat, d in line:
        song.add(beat, 'vibes', note(name), d, 0.9, 'lead')
    chords = ((0, ['F3', 'A3', 'C4'], 1), (1, ['Bb3', 'D4', 'F4'], 1), (2, ['A3', 'C4', 'F4'], 1),
              (3, ['Bb3', 'Db4', 'F4'], 1), (4, ['Bb3', 'C4', 'E4'], 1), (5, ['F3', 'A3', 'C4'], 2.0))
    for beat, names, d in chords:
        _chord(song, beat, 'padsoft', names, d, 0.4, 'pad')
        for i, m in enumerate(_n(*names)):
            song.add(beat + i * 0.12, 'harp', m, d, 0.35, 'chord')
    for beat, b, d in ((0, 'F2', 2), (2, 'A2', 1), (3, 'Bb2', 1), (4, 'C3', 1), (5, 'F2', 2.0)):
        song.add(beat, 'warmbass', note(b), d, 0.75, 'bass')
    song.add(5, 'bell', note('F4'), 2.0, 0.35, 'bell')
    return 7.0


PHRASES = {1: (sting1, 105), 2: (sting2, 105), 3: (sting3, 105), 4: (sting4, 105), 5: (sting5, 105), 6: (sting6, 96)}

# The longest each may ring: victory phrases stay short, the game-over one may linger a little.
LONGEST = {1: 3.6, 2: 3.6, 3: 3.8, 4: 3.6, 5: 3.6, 6: 5.8}

_HALL = None


def hall():
    global _HALL
    if _HALL is None:
        _HALL = synth.make_room(2.2, 1.4, np.random.default_rng(21), predelay=0.018, stereo=False, bright=0.8)
    return _HALL


def make(i):
    phrase, bpm = PHRASES[i]
    song = score.Song(bpm, 4, seed=300 + i)
    beats = phrase(song)
    length = int(round(beats * song.beat_seconds * synth.SR))
    _, buses = score.render_buses(song, band.PLAYERS, timing_jitter=0.002, velocity_jitter=0.03,
                                  length_samples=length, tail=3.5)
    mix = sum(synth.db(BUS_DB[name]) * x.mean(axis=0) for name, x in buses.items())
    wet = synth.convolve(mix, hall())[:len(mix)]
    return mix + 0.22 * wet
