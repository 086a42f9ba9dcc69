"""The two music tracks, composed bar by bar in F major.

"1" (in game): 105 beats a minute with a light swing, 56 bars (about 128 s):
a groove intro, the theme twice, a vibraphone middle section, the theme
again, a woodblock bridge, the theme in full, and a turnaround that leads
back into the intro. Marimba lead, marimba off-beat chords, pizzicato bass,
brushes and shaker; glockenspiel, pad and a counter-line join as it grows.

"title": the same theme at 84 beats a minute, straight, 40 bars (about
114 s): vibraphone, harp, a warm pad and a round bass, fuller as it goes.

Both loop without a seam: every note, and the room, that rings past the end
is folded back onto the start, so the end flows into the beginning. The
tempos give a whole number of samples per beat (25,200 and 31,500), so the
loop lands exactly on a bar line.
"""
import numpy as np

import band
import score
import synth
from score import Song, bass_note, chord, voice
from synth import db, note

# ------------------------------------------------------------------ the tune

INTRO = 'F | Bb/F | F | C7'
A_FULL = 'F | C/E | Dm7 | Bb | F/A | Gm7 | C7 | F'
A_HALF = 'F | C/E | Dm7 | Bb | F/A | Bb | Gm7 | C7'
MIDDLE = 'Bb | C | Am7 | Dm7 | Gm7 | C7 | Am7 D7 | Gm7 C7'
BRIDGE = 'Dm | Bb | F | C | Dm7 | Bb | Gm7 | C7sus4 C7'
TURN = 'F | Dm7 | Gm7 | C7'

THEME = ('C5:.5 A4:.5 C5:.5 F5:1 E5:.5 F5:.5 G5:.5 | A5:1 G5:.5 E5:.5 C5:1.5 r:.5 | '
         'D5:.5 E5:.5 F5:.5 A5:1 G5:.5 F5:.5 E5:.5 | D5:1 F5:.5 D5:.5 Bb4:1.5 r:.5')
END_FULL = ('C5:.5 A4:.5 C5:.5 F5:1 E5:.5 F5:.5 A5:.5 | Bb5:1 A5:.5 G5:.5 F5:1 D5:1 | '
            'E5:.5 G5:.5 C6:1 Bb5:.5 G5:.5 E5:1 | F5:1.5 C5:.5 F5:.5 r:1.5')
END_HALF = ('C5:.5 A4:.5 C5:.5 F5:1 E5:.5 F5:.5 A5:.5 | Bb5:1 D6:.5 Bb5:.5 F5:1.5 r:.5 | '
            'G5:.5 A5:.5 Bb5:.5 A5:.5 G5:1 D5:1 | E5:1.5 F5:.5 G5:2')
MIDDLE_TUNE = ('D5:1.5 C5:.5 D5:1 F5:1 | E5:1.5 D5:.5 C5:1 G4:1 | A4:.5 C5:.5 E5:1 G5:1.5 E5:.5 | '
               'F5:1.5 E5:.5 D5:1 A4:1 | Bb4:.5 D5:.5 G5:1 F5:.5 D5:.5 Bb4:1 | C5:.5 E5:.5 G5:1 Bb5:1 G5:1 | '
               'A5:1 G5:.5 E5:.5 F#5:1 A5:1 | G5:1 Bb5:.5 A5:.5 G5:1 E5:1')
BRIDGE_TUNE = ('A5:.5 r:.5 F5:.5 r:.5 D5:.5 E5:.5 F5:.5 A5:.5 | F5:1.5 D5:.5 Bb4:2 | '
               'A5:.5 r:.5 F5:.5 r:.5 C5:.5 D5:.5 F5:.5 A5:.5 | G5:1.5 E5:.5 C5:2 | '
               'D5:.5 F5:.5 A5:.5 D6:.5 C6:.5 A5:.5 F5:.5 D5:.5 | D5:.5 F5:.5 Bb5:.5 D6:.5 C6:1 Bb5:1 | '
               'A5:1 G5:1 F5:1 D5:1 | F5:1 G5:.5 F5:.5 E5:1 r:1')
TURN_TUNE = ('C6:.5 A5:.5 C6:.5 F6:1 r:1.5 | r:2 A5:.5 F5:.5 D5:1 | Bb5:.5 A5:.5 G5:.5 F5:.5 D5:1 r:1 | '
             'E5:.5 G5:.5 Bb5:.5 C6:.5 r:2')
INTRO_ANSWERS = 'r:4 | r:2 D6:.5 C6:.5 Bb5:1 | r:4 | r:2 C6:.5 Bb5:.5 G5:.5 E5:.5'
FILL_HOME = 'r:2 F5:.5 A5:.5 C6:.5 A5:.5'


def bars_of(progression):
    """'F | Am7 D7' -> [[('F', 0, 4)], [('Am7', 0, 2), ('D7', 2, 2)]]: chords with their beat and length."""
    out = []
    for bar in progression.split('|'):
        names = bar.split()
        share = 4.0 / len(names)
        out.append([(name, i * share, share) for i, name in enumerate(names)])
    return out


class Sections:
    """Lays a track's sections end to end: each call takes the next bars and
    returns the section's first bar with its chords."""

    def __init__(self):
        self.at = 0

    def __call__(self, progression, length):
        start = self.at
        self.at += length
        return start, bars_of(progression)


# ------------------------------------------------------------------ parts

class Arranger:
    """Writes the accompaniment of a section from its chords, bar by bar."""

    def __init__(self, song):
        self.song = song
        self.comp_voicing = None
        self.pad_voicing = None

    def comp_offbeats(self, start, bars, vel=0.42, bus='comp', accent=(0.85, 1.0, 0.8, 1.0)):
        """Bouncy marimba chords on every off-beat."""
        for b, spans in enumerate(bars):
            for name, at, length in spans:
                self.comp_voicing = voice(name, 55, 70, self.comp_voicing)
                k = at
                while k < at + length - 1e-6:
                    beat = (start + b) * 4 + k + 0.5
                    v = vel * accent[int(k) % 4]
                    for m in self.comp_voicing:
                        self.song.add(beat, 'comp', m, 0.4, v, bus)
                    k += 1.0

    def comp_rolling(self, start, bars, vel=0.34, bus='comp', instr='comp'):
        """Broken chords in running eighths, up and back down."""
        shape = (0, 1, 2, 3, 2, 1, 2, 1)
        for b, spans in enumerate(bars):
            for name, at, length in spans:
                notes = voice(name, 53, 66, self.comp_voicing)
                self.comp_voicing = notes
                notes = notes + [notes[0] + 12]
                for i in range(int(length * 2)):
                    beat = (start + b) * 4 + at + i * 0.5
                    self.song.add(beat, instr, notes[shape[i % 8]], 0.45, vel * (1.1 if i % 2 == 0 else 0.9), bus)

    def harp_arpeggio(self, start, bars, vel=0.3, bus='harp'):
        shape = (0, 1, 2, 3, 4, 3, 2, 1)
        for b, spans in enumerate(bars):
            for name, at, length in spans:
                low = voice(name, 48, 60, None)
                notes = low + [low[0] + 12, low[1] + 12]
                for i in range(int(length * 2)):
                    beat = (start + b) * 4 + at + i * 0.5
                    self.song.add(beat, 'harp', notes[shape[i % 8]], 0.9, vel * (1.15 if i % 4 == 0 else 1.0), bus)

    def pad(self, start, bars, vel=0.3, bus='pad', instr='pad'):
        for b, spans in enumerate(bars):
            for name, at, length in spans:
                self.pad_voicing = voice(name, 53, 68, self.pad_voicing, size=4 if len(chord(name)[1]) > 3 else 3)
                for i, m in enumerate(self.pad_voicing):
                    self.song.add((start + b) * 4 + at, instr, m, length, vel, bus, pan=-0.5 if i % 2 else 0.5)

    def bass(self, start, bars, style, vel=0.85, bus='bass', instr='bass', next_chord=None):
        flat = [(b, name, at, length) for b, spans in enumerate(bars) for name, at, length in spans]
        for i, (b, name, at, length) in enumerate(flat):
            root = bass_note(name, 38)
            # The fifth of the chord itself, even over a slash bass (C/E walks E to G, not to B).
            fifth = self._near((chord(name)[0] + 7) % 12, root + 5)
            following = flat[i + 1][1] if i + 1 < len(flat) else next_chord
            target = bass_note(following, 38) if following else root
            approach = self._approach(root, target, name)
            beat = (start + b) * 4 + at
            if style == 'bounce' and length >= 4:
                pattern = ((0, root, 0.75, 1.0), (1.5, root, 0.4, 0.7), (2, fifth, 0.75, 0.9), (3.5, approach, 0.4, 0.75))
            elif style == 'bounce':
                pattern = ((0, root, 0.75, 1.0), (1.5, approach if length <= 2 else fifth, 0.4, 0.7))
            elif style == 'walk' and length >= 4:
                third = root + (3 if 3 in chord(name)[1] else 4)
                pattern = ((0, root, 0.9, 1.0), (1, third, 0.9, 0.8), (2, fifth, 0.9, 0.85), (3, approach, 0.9, 0.8))
            elif style == 'walk':
                pattern = ((0, root, 0.9, 1.0), (1, approach, 0.9, 0.8))
            elif style == 'long':
                pattern = ((0, root, length - 0.25, 0.9),)
            elif style == 'halves':
                pattern = ((0, root, min(length, 2) - 0.1, 0.95),) + (((2, fifth, 1.9, 0.8),) if length >= 4 else ())
            else:
                raise ValueError(style)
            for k, m, d, v in pattern:
                self.song.add(beat + k, instr, m, d, vel * v, bus)

    @staticmethod
    def _near(pc, centre, low=38, high=52):
        return min((p for p in range(low, high + 1) if p % 12 == pc), key=lambda p: abs(p - centre))

    def _approach(self, root, target, name):
        """A note a step away from the next chord's bass, so the line leans into it, never
        rubbing a semitone against the chord under it."""
        if target == root:
            return self._near((chord(name)[0] + 7) % 12, root + 5)
        tones = {(chord(name)[0] + q) % 12 for q in chord(name)[1]}

        def fits(p):
            return p % 12 in tones or not any((p - t) % 12 in (1, 11) for t in tones)

        scale = [p for p in range(34, 56) if p % 12 in (5, 7, 9, 10, 0, 2, 4)]
        step = max(p for p in scale if p < target) if target > root else min(p for p in scale if p > target)
        if fits(step):
            return step
        return target - 1 if target > root else target + 1


    def counter_line(self, start, bars, vel=0.4, instr='vibes', bus='counter'):
        """Long guide tones under the tune: thirds and sevenths that move by step."""
        last = note('A4')
        for b, spans in enumerate(bars):
            for name, at, length in spans:
                root, quality, _ = chord(name)
                guides = [(root + quality[1]) % 12] + ([(root + quality[3]) % 12] if len(quality) > 3 else
                                                      [(root + quality[2]) % 12])
                options = [p for p in range(note('F3'), note('D5') + 1) if p % 12 in guides]
                choice = min(options, key=lambda p: (abs(p - last) if p != last else 0.5, p))
                self.song.add((start + b) * 4 + at, instr, choice, length - 0.1, vel, bus)
                last = choice

    def drums(self, start, bars, style, last_bar_fill=False):
        s = self.song
        for b in range(len(bars)):
            bar = (start + b) * 4
            fill = last_bar_fill and b == len(bars) - 1
            if style in ('groove', 'full', 'light', 'half'):
                for k in range(8):
                    s.add(bar + k * 0.5, 'shaker', None, 0.25, 0.45 if k % 2 == 0 else 0.7, 'shaker')
            if style == 'light':
                s.add(bar, 'kick', None, 0.5, 0.55, 'kick')
                s.add(bar + 1, 'brush', None, 0.5, 0.35, 'brush')
                s.add(bar + 3, 'brush', None, 0.5, 0.42, 'brush')
            elif style in ('groove', 'full'):
                s.add(bar, 'kick', None, 0.5, 0.75, 'kick')
                s.add(bar + 2, 'kick', None, 0.5, 0.65, 'kick')
                if b % 2 == 1:
                    s.add(bar + 2.5, 'kick', None, 0.5, 0.4, 'kick')
                s.add(bar + 1, 'brush', None, 0.5, 0.6, 'brush')
                s.add(bar + 3, 'brush', None, 0.5, 0.62, 'brush')
                s.add(bar + 3.5, 'brush', None, 0.5, 0.22, 'brush')
                if style == 'full':
                    s.add(bar + 1, 'tamb', None, 0.5, 0.4, 'tamb')
                    s.add(bar + 3, 'tamb', None, 0.5, 0.45, 'tamb')
            elif style == 'half':
                s.add(bar, 'kick', None, 0.5, 0.65, 'kick')
                s.add(bar + 2.5, 'kick', None, 0.5, 0.4, 'kick')
                s.add(bar + 2, 'swish', None, 1.0, 0.5, 'brush')
                s.add(bar + 3.5, 'wood', note('E6'), 0.25, 0.35, 'wood')
            elif style == 'clave':
                hits = (0, 1.5, 3) if b % 2 == 0 else (1, 2)
                for k in hits:
                    s.add(bar + k, 'wood', note('D6') if k else note('G6'), 0.25, 0.5, 'wood')
                for k in range(8):
                    s.add(bar + k * 0.5, 'shaker', None, 0.25, 0.3 if k % 2 == 0 else 0.5, 'shaker')
                if b % 2 == 0:
                    s.add(bar, 'kick', None, 0.5, 0.5, 'kick')
                if b >= len(bars) - 2:
                    for k in range(4):
                        s.add(bar + k, 'kick', None, 0.5, 0.45 + 0.05 * k, 'kick')
                    for k in range(8):
                        s.add(bar + k * 0.5, 'brush', None, 0.5, 0.2 + 0.05 * k + 0.2 * (b - len(bars) + 2), 'brush')
            elif style == 'soft':
                if b % 2 == 0:
                    s.add(bar, 'kick', None, 0.5, 0.45, 'kick')
                for k in range(8):
                    s.add(bar + k * 0.5, 'shaker', None, 0.25, 0.25 if k % 2 == 0 else 0.4, 'shaker')
            elif style == 'title':
                s.add(bar, 'kick', None, 0.5, 0.55, 'kick')
                s.add(bar + 2.5, 'kick', None, 0.5, 0.35, 'kick')
                s.add(bar + 1, 'brush', None, 0.5, 0.45, 'brush')
                s.add(bar + 3, 'brush', None, 0.5, 0.48, 'brush')
                for k in range(8):
                    s.add(bar + k * 0.5, 'shaker', None, 0.25, 0.3 if k % 2 == 0 else 0.45, 'shaker')
            if fill and style in ('groove', 'full'):
                for k in (3.0, 3.25, 3.5, 3.75):
                    s.add(bar + k, 'brush', None, 0.25, 0.35 + 0.1 * (k - 3) * 4, 'brush')
                s.add(bar + 3.5, 'kick', None, 0.5, 0.5, 'kick')


# ------------------------------------------------------------------ the in-game track

GAME_BPM = 105


def compose_game():
    song = Song(GAME_BPM, 56, swing=0.56, seed=105)
    arr = Arranger(song)
    section = Sections()

    # Intro: the groove on its own, the glockenspiel answering.
    s, bars = section(INTRO, 4)
    arr.comp_offbeats(s, bars, vel=0.4)
    arr.bass(s, bars, 'bounce', next_chord='F')
    arr.drums(s, bars, 'light')
    song.line(INTRO_ANSWERS, s, 'glock', 'glock', vel=0.45)

    # The theme.
    s, bars = section(A_FULL, 8)
    song.line(THEME + ' | ' + END_FULL, s, 'marimba', 'lead', vel=0.85)
    arr.comp_offbeats(s, bars)
    arr.bass(s, bars, 'bounce', next_chord='F')
    arr.drums(s, bars, 'groove', last_bar_fill=True)
    song.line('r:4 | ' * 7 + FILL_HOME, s, 'glock', 'glock', vel=0.4)

    # The theme again, the glockenspiel doubling it, ending open on C7.
    s, bars = section(A_HALF, 8)
    song.line(THEME + ' | ' + END_HALF, s, 'marimba', 'lead', vel=0.85)
    song.line(THEME + ' | ' + END_HALF, s, 'glock', 'glock', vel=0.28)
    arr.comp_offbeats(s, bars)
    arr.bass(s, bars, 'bounce', next_chord='Bb')
    arr.drums(s, bars, 'groove', last_bar_fill=True)

    # The middle: vibraphone tune over a walking bass and a soft pad, half-time brushes.
    s, bars = section(MIDDLE, 8)
    song.line(MIDDLE_TUNE, s, 'vibes', 'vibes', vel=0.8)
    arr.pad(s, bars, vel=0.26)
    arr.comp_offbeats(s, bars, vel=0.3, accent=(0.6, 1.0, 0.6, 1.0))
    arr.bass(s, bars, 'walk', vel=0.8, next_chord='F')
    arr.drums(s, bars, 'half')
    song.line('r:4 | ' * 7 + 'r:2 C6:.5 Bb5:.5 G5:.5 E5:.5', s, 'glock', 'glock', vel=0.4)

    # The theme with the pad under it and the tambourine.
    s, bars = section(A_FULL, 8)
    song.line(THEME + ' | ' + END_FULL, s, 'marimba', 'lead', vel=0.88)
    arr.comp_offbeats(s, bars)
    arr.pad(s, bars, vel=0.2)
    arr.bass(s, bars, 'bounce', next_chord='Dm')
    arr.drums(s, bars, 'full', last_bar_fill=False)
    song.add(s * 4, 'bell', note('F6'), 2.0, 0.4, 'bell')

    # The bridge: the glockenspiel sings over rolling marimba and a woodblock clave.
    s, bars = section(BRIDGE, 8)
    song.line(BRIDGE_TUNE, s, 'glock', 'bridge', vel=0.62)
    song.line(BRIDGE_TUNE, s, 'celesta', 'bridge', vel=0.35, transpose=-12)
    arr.comp_rolling(s, bars)
    arr.pad(s, bars, vel=0.18)
    arr.bass(s, bars[:6], 'long', vel=0.8)
    arr.bass(s + 6, bars[6:], 'bounce', vel=0.85, next_chord='F')
    arr.drums(s, bars, 'clave')

    # The theme in full: glockenspiel an octave up, a counter-line, the whole band.
    s, bars = section(A_FULL, 8)
    song.line(THEME + ' | ' + END_FULL, s, 'marimba', 'lead', vel=0.9)
    song.line(THEME + ' | ' + END_FULL, s, 'glock', 'glock', vel=0.2, transpose=12)
    arr.counter_line(s, bars, vel=0.42)
    arr.comp_offbeats(s, bars)
    arr.pad(s, bars, vel=0.22)
    arr.bass(s, bars, 'bounce', next_chord='F')
    arr.drums(s, bars, 'full', last_bar_fill=True)
    song.add(s * 4, 'bell', note('F6'), 2.0, 0.45, 'bell')

    # Turnaround: the opening figure up high, easing back into the intro.
    s, bars = section(TURN, 4)
    song.line(TURN_TUNE, s, 'celesta', 'glock', vel=0.55)
    song.line(TURN_TUNE, s, 'marimba', 'lead', vel=0.35, transpose=-12)
    arr.comp_offbeats(s, bars, vel=0.38)
    arr.bass(s, bars, 'bounce', next_chord='F')
    arr.drums(s, bars, 'light')
    assert section.at == song.bars
    return song


# Each bus: its loudness against the lead while it plays (dB), its pan, and its reverb send.
GAME_MIX = {
    'lead': (0.0, -0.05, 0.16), 'vibes': (-0.5, -0.05, 0.22), 'glock': (-9.0, -0.35, 0.3),
    'bridge': (-1.0, -0.1, 0.25), 'comp': (-8.0, 0.3, 0.14), 'pad': (-14.0, 0.0, 0.35),
    'bass': (-5.0, 0.0, 0.03), 'kick': (-10.0, 0.0, 0.03), 'brush': (-13.0, 0.15, 0.12),
    'shaker': (-17.0, 0.45, 0.08), 'wood': (-13.0, -0.35, 0.16), 'tamb': (-18.0, 0.3, 0.1),
    'counter': (-9.0, -0.3, 0.2), 'bell': (-12.0, 0.2, 0.4), 'harp': (-8.0, 0.25, 0.25),
}


# ------------------------------------------------------------------ the title track

TITLE_BPM = 84


def compose_title():
    song = Song(TITLE_BPM, 40, swing=0.5, seed=84)
    arr = Arranger(song)
    section = Sections()

    # Intro: pad and harp, the opening figure on celesta.
    s, bars = section('F | Bb/F | F | C7sus4 C7', 4)
    arr.pad(s, bars, vel=0.3, instr='padsoft')
    arr.harp_arpeggio(s, bars, vel=0.26)
    arr.bass(s, bars, 'long', vel=0.6, instr='warmbass')
    song.line('C6:.5 A5:.5 C6:.5 F6:1.5 r:1 | r:4 | C6:.5 A5:.5 C6:.5 G6:1.5 r:1 | r:4', s, 'celesta', 'bells',
              vel=0.5)

    # The theme on vibraphone over harp and pad.
    s, bars = section(A_FULL, 8)
    song.line(THEME + ' | ' + END_FULL, s, 'vibes', 'lead', vel=0.85)
    arr.pad(s, bars, vel=0.28, instr='padsoft')
    arr.harp_arpeggio(s, bars, vel=0.26)
    arr.bass(s, bars, 'halves', vel=0.7, instr='warmbass')
    arr.drums(s + 4, bars[4:], 'soft')

    # The middle tune on celesta and glockenspiel, a marimba counter-line, gentle drums.
    s, bars = section(MIDDLE, 8)
    song.line(MIDDLE_TUNE, s, 'celesta', 'lead2', vel=0.7)
    song.line(MIDDLE_TUNE, s, 'glock', 'bells', vel=0.25)
    arr.counter_line(s, bars, vel=0.45, instr='marimba', bus='counter')
    arr.pad(s, bars, vel=0.26, instr='padsoft')
    arr.harp_arpeggio(s, bars, vel=0.2)
    arr.bass(s, bars, 'halves', vel=0.72, instr='warmbass', next_chord='F')
    arr.drums(s, bars, 'title')

    # The theme at its fullest: marimba over vibraphone an octave down, the whole band.
    s, bars = section(A_FULL, 8)
    song.line(THEME + ' | ' + END_FULL, s, 'marimba', 'lead', vel=0.85)
    song.line(THEME + ' | ' + END_FULL, s, 'vibes', 'counter', vel=0.45, transpose=-12)
    song.line('r:4 | ' * 7 + FILL_HOME, s, 'glock', 'bells', vel=0.4)
    arr.pad(s, bars, vel=0.3, instr='padsoft')
    arr.harp_arpeggio(s, bars, vel=0.24)
    arr.bass(s, bars, 'halves', vel=0.75, instr='warmbass', next_chord='Dm')
    arr.drums(s, bars, 'title')
    song.add(s * 4, 'bell', note('F5'), 3.0, 0.4, 'bells')

    # The bridge on vibraphone over rolling marimba, with bells at each second bar.
    s, bars = section(BRIDGE, 8)
    song.line(BRIDGE_TUNE, s, 'vibes', 'lead', vel=0.8)
    arr.comp_rolling(s, bars, vel=0.3, bus='comp', instr='comp')
    arr.pad(s, bars, vel=0.3, instr='padsoft')
    arr.bass(s, bars, 'long', vel=0.7, instr='warmbass')
    arr.drums(s, bars, 'soft')
    for b in range(0, 8, 2):
        root = bass_note(bars[b][0][0], 60) + 12
        song.add((s + b) * 4, 'bell', root, 3.0, 0.3, 'bells')

    # Turnaround back into the intro.
    s, bars = section(TURN, 4)
    song.line(TURN_TUNE, s, 'celesta', 'bells', vel=0.55)
    arr.pad(s, bars, vel=0.28, instr='padsoft')
    arr.harp_arpeggio(s, bars, vel=0.24)
    arr.bass(s, bars, 'halves', vel=0.65, instr='warmbass', next_chord='F')
    assert section.at == song.bars
    return song


TITLE_MIX = {
    'lead': (0.0, -0.05, 0.28), 'lead2': (-0.5, -0.05, 0.3), 'bells': (-9.0, -0.3, 0.4),
    'counter': (-7.0, 0.25, 0.28), 'comp': (-9.0, 0.3, 0.25), 'pad': (-9.0, 0.0, 0.4), 'harp': (-8.0, 0.35, 0.3),
    'bass': (-5.0, 0.0, 0.06), 'kick': (-12.0, 0.0, 0.05), 'brush': (-15.0, 0.15, 0.18),
    'shaker': (-19.0, 0.45, 0.12), 'wood': (-13.0, -0.35, 0.2), 'tamb': (-18.0, 0.3, 0.15),
}


# ------------------------------------------------------------------ mixing

def _pan_bus(x, pan):
    """Shifts a stereo bus's balance (the notes' own pans stay inside it)."""
    if pan == 0:
        return x
    left = min(1.0, 1.0 - pan)
    right = min(1.0, 1.0 + pan)
    return np.array([x[0] * left, x[1] * right])


def mixdown(song, mix, target_lufs, room_seconds, rt60, seed):
    loop, buses = score.render_buses(song, band.PLAYERS)
    dry = np.zeros((2, loop))
    send = np.zeros((2, loop))
    lead = synth.integrated_loudness(score.fold_loop(buses['lead'], loop))
    for name, x in buses.items():
        level, pan, wet = mix[name]
        folded = score.fold_loop(x, loop)
        # Loudness while the bus plays, so a part heard in one section is judged there.
        gain = level - (synth.integrated_loudness(folded) - lead)
        folded = _pan_bus(folded, pan) * db(gain)
        dry += folded
        send += folded * wet
    room = synth.make_room(room_seconds, rt60, np.random.default_rng(seed), predelay=0.02, stereo=True)
    out = dry + score.circular_reverb(send, room)
    out = _circular(lambda y: synth.highpass(y, 28.0), out)
    out *= db(target_lufs - synth.integrated_loudness(out))
    out = _circular(lambda y: _limit_stereo(y, db(-3.6)), out)
    return out


def _limit_stereo(y, ceiling):
    """Linked limiter: both channels share one gain so the image does not wander."""
    link = np.max(np.abs(y), axis=0)
    limited = synth.soft_limit(link, ceiling)
    gain = np.where(link > 1e-12, limited / np.maximum(link, 1e-12), 1.0)
    return y * gain


def _circular(process, x, pad_seconds=1.0):
    """Runs a filter over a looping signal as if it had always been looping."""
    p = synth.ns(pad_seconds)
    wrapped = np.concatenate([x[:, -p:], x, x[:, :p]], axis=1)
    return process(wrapped)[:, p:p + x.shape[1]]


def make(name):
    if name == '1':
        return mixdown(compose_game(), GAME_MIX, -18.0, 2.6, 1.5, 11)
    if name == 'title':
        return mixdown(compose_title(), TITLE_MIX, -19.0, 3.2, 1.9, 12)
    raise ValueError(name)

