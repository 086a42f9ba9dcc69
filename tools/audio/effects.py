"""The game's sound effects, one function per stem.

One family throughout: mallets (marimba, glockenspiel), soft bells, plucks,
woody clicks and a friendly buzz. Pitched effects use notes of F major, the
music's key, so they sit well over it. Each function returns a dry mono
signal; render.py adds the small room, trims, fades and levels them.
"""
import math
import zlib

import numpy as np

from synth import (SR, TAU, adsr, end_fade, bandpass, concat, celesta, damp_after, db, fade_edges, filt, glockenspiel,
                   highpass, hz, lowpass, mallet_click, marimba, mix_into, modal, noise, ns, pad_to,
                   pizz_bass, pluck, plus, ramp_in, saw, silence, sine, soft_bell, sweep_filter, tambourine, taxis,
                   woodblock)


def rng_for(name):
    return np.random.default_rng(zlib.crc32(name.encode()))


def place(length, events):
    """Mixes (time in seconds, signal) pairs into one buffer, at least `length` long and long enough for all."""
    out = np.zeros(max([ns(length)] + [ns(at) + len(x) for at, x in events]))
    for at, x in events:
        mix_into(out, x, ns(at))
    return out


def glide(f0, f1, n, curve=4.0):
    """A per-sample frequency that moves from f0 to f1 with an exponential ease."""
    t = np.linspace(0.0, 1.0, n)
    w = (1 - np.exp(-curve * t)) / (1 - math.exp(-curve))
    return f0 * (f1 / f0) ** w


def buzz_tone(f, length, rng, cutoff=1500.0, vibrato=9.0, depth=0.012, attack=0.015, release=0.04):
    """A soft, rounded buzz: a saw through a low-pass with a vocal bump and a little vibrato."""
    n = ns(length)
    t = taxis(n)
    freq = np.broadcast_to(np.asarray(f, dtype=np.float64), (n,)) * (1 + depth * np.sin(TAU * vibrato * t))
    x = saw(freq, n, rng.random())
    x = lowpass(lowpass(x, cutoff, 0.8), cutoff * 1.3)
    x = filt(x, 'peak', 650.0, 1.5, 4.0)
    env = ramp_in(n, attack)
    r = ns(release)
    env[-r:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, r))
    return x * env


def chirp(f0, f1, length, curve=3.0, decay=None):
    n = ns(length)
    x = sine(glide(f0, f1, n, curve), n)
    t = taxis(n)
    env = np.sin(np.pi * np.clip(t / length, 0, 1)) ** 0.8 if decay is None else np.exp(-t / decay)
    return x * env * ramp_in(n, 0.002)


def noise_sweep(f0, f1, length, rng, q=1.6, shape=1.0):
    """Band-passed noise whose centre moves: swishes and whooshes."""
    n = ns(length)
    x = sweep_filter(noise(n, rng), glide(f0, f1, n, 2.0), q, 'bp')
    env = np.sin(np.pi * np.clip(taxis(n) / length, 0, 1)) ** shape
    return x * env


def tick_click(freq, rng, level=1.0, decay=0.01):
    """A hard little tick: a bright modal knock with a noise edge."""
    x = modal(freq, 0.08, [(1.0, 1.0, decay), (1.71, 0.5, decay * 0.7), (2.93, 0.3, decay * 0.4)], attack=0.0003)
    x += mallet_click(len(x), rng, centre=freq * 1.8, decay=0.0012, level=0.5)
    return x * level


def sparkle(length, rng, count, lo=2600.0, hi=7000.0, peak_at=0.35, level=0.25):
    """A cloud of tiny high pings, denser around peak_at of the length."""
    out = np.zeros(ns(length))
    for _ in range(count):
        at = float(np.clip(rng.beta(2.0, 2.0 / max(peak_at, 0.05) - 2.0 + 1e-3) * length * 0.85, 0, length))
        f = lo * (hi / lo) ** rng.random()
        ping = modal(f, 0.25, [(1.0, 1.0, 0.03 + 0.06 * rng.random()), (2.76, 0.2, 0.015)], attack=0.0005)
        mix_into(out, ping * level * (0.5 + 0.5 * rng.random()), ns(at))
    return out


def arpeggio(notes, step, instrument, vel=1.0, start=0.0, length=1.0, swell=0.0):
    events = []
    for i, name in enumerate(notes):
        v = vel * (1.0 + swell * i / max(1, len(notes) - 1))
        events.append((start + i * step, instrument(hz(name)) * v))
    return place(length, events)


# ---------------------------------------------------------------- building words

def highlight(rng):
    # Heard for every letter, rising in pitch with the word: a short round kalimba-like blip.
    x = modal(hz('G5'), 0.13, [(1.0, 1.0, 0.05), (2.0, 0.22, 0.022), (5.9, 0.06, 0.008)], attack=0.001)
    x += mallet_click(len(x), rng, centre=3200.0, decay=0.0015, level=0.18)
    return x


def wordok(rng):
    # The word is now valid: a gentle high ding, short so it never nags.
    x = glockenspiel(hz('C6'), 0.32, 0.8, rng, damp=0.2, ring=0.22)
    x += 0.35 * celesta(hz('C5'), 0.32, damp=0.2, ring=0.3)
    return x


def wordnotok(rng):
    # The word stops being valid: a soft, low, muted marimba "dunk" that sinks a little.
    n = ns(0.26)
    t = taxis(n)
    f = glide(hz('A3') * 1.04, hz('A3') * 0.97, n, 3.0)
    x = sine(f, n) * np.exp(-t / 0.07) + 0.25 * sine(f * 3.93, n) * np.exp(-t / 0.012)
    x *= ramp_in(n, 0.002)
    x += mallet_click(n, rng, centre=900.0, decay=0.003, level=0.25)
    return end_fade(lowpass(x, 2500.0), 0.04)


def invalid(rng):
    # "Nuh-uh": two short rounded buzzes a minor third apart.
    a = buzz_tone(hz('G3'), 0.12, rng, cutoff=1200.0)
    b = buzz_tone(hz('E3'), 0.17, rng, cutoff=1100.0)
    return place(0.38, [(0.0, a), (0.17, b)])


def deselect(rng):
    # A right click throws the chain away: a quick falling swish with a faint falling tone.
    swish = noise_sweep(3800.0, 700.0, 0.2, rng, q=1.3, shape=1.5)
    tone = chirp(1100.0, 520.0, 0.16, curve=2.5) * 0.18
    return place(0.24, [(0.0, swish * 0.5), (0.01, tone)])


def noclick(rng):
    # A locked tile: a dull wooden clunk with a short metal rattle, like a latch that will not give.
    body = modal(330.0, 0.18, [(1.0, 1.0, 0.03), (2.45, 0.4, 0.015), (3.6, 0.2, 0.008)], attack=0.0008)
    latch = modal(1650.0, 0.1, [(1.0, 0.5, 0.012), (1.47, 0.35, 0.01), (2.9, 0.2, 0.006)], attack=0.0003)
    thump = lowpass(noise(ns(0.05), rng), 600.0) * np.exp(-taxis(ns(0.05)) / 0.01) * 0.6
    return place(0.18, [(0.0, body), (0.0, thump), (0.018, latch * 0.6)])


def mark(rng):
    # A marker tap with a little upward squeak.
    tap = woodblock(1900.0, 0.6, rng)
    squeak = chirp(1350.0, 2100.0, 0.07, curve=2.0) * 0.45
    return place(0.11, [(0.0, tap), (0.012, squeak)])


def unmark(rng):
    # The reverse: a falling squeak with a soft rub of the eraser.
    squeak = chirp(2100.0, 1250.0, 0.09, curve=2.0) * 0.45
    rub = noise_sweep(3200.0, 2200.0, 0.12, rng, q=2.0) * 0.25
    tap = woodblock(1500.0, 0.35, rng)
    return place(0.15, [(0.0, rub), (0.01, squeak), (0.09, tap)])


# ---------------------------------------------------------------- bonuses

def _chime(name, vel=1.0):
    f = hz(name)
    return glockenspiel(f, 0.9, vel, None, damp=0.6) + 0.35 * celesta(f / 2, 0.9, damp=0.6)


def _bonus_tile(rng, notes, bell, shimmer):
    x = arpeggio(notes, 0.065, lambda f: glockenspiel(f, 0.8, 0.8, rng, damp=0.55)
                 + 0.4 * marimba(f / 2, 0.8, 0.7, 0.4, damp=0.4), length=0.85, swell=0.15)
    if bell:
        x = plus(x, place(0.85, [(0.065 * (len(notes) - 1), soft_bell(hz(bell), 0.9, 0.35, 0.4, damp=0.5))]))
    if shimmer:
        x = plus(x, sparkle(0.85, rng, shimmer, lo=3500.0, hi=8000.0, peak_at=0.5, level=0.12))
    return x


def bonus1(rng):
    return _bonus_tile(rng, ['C5', 'F5'], None, 0)


def bonus2(rng):
    return _bonus_tile(rng, ['C5', 'F5', 'A5'], None, 0)


def bonus3(rng):
    return _bonus_tile(rng, ['F5', 'A5', 'C6'], 'F5', 4)


def bonus4(rng):
    return _bonus_tile(rng, ['F5', 'A5', 'C6', 'F6'], 'A5', 10)


def _bonus_word(rng, notes, step, chord, shimmer, length):
    x = arpeggio(notes, step, lambda f: celesta(f, 0.9, 0.8, damp=0.7) + 0.6 * glockenspiel(f, 0.9, 0.7, rng, damp=0.7),
                 length=length, swell=0.1)
    for i, name in enumerate(chord):
        x = plus(x, place(length, [(0.0, soft_bell(hz(name), length + 0.3, 0.22, 0.3, damp=length * 0.6))]))
    if shimmer:
        x = plus(x, sparkle(length, rng, shimmer, lo=4000.0, hi=9000.0, peak_at=0.45, level=0.1))
    return x


def bonus1b(rng):
    return _bonus_word(rng, ['F6', 'A6', 'C7'], 0.045, [], 0, 0.6)


def bonus2b(rng):
    return _bonus_word(rng, ['C6', 'F6', 'A6', 'C7'], 0.045, ['F5'], 4, 0.7)


def bonus3b(rng):
    return _bonus_word(rng, ['F5', 'A5', 'C6', 'F6', 'A6', 'C7'], 0.04, ['F4', 'C5'], 8, 0.85)


def bonus4b(rng):
    up = ['F5', 'A5', 'C6', 'F6', 'A6', 'C7', 'F7']
    x = _bonus_word(rng, up + ['C7', 'A6', 'C7', 'F7'], 0.038, ['F4', 'A4', 'C5'], 16, 1.05)
    return x


# ---------------------------------------------------------------- accepted words

def buzz(rng):
    # One bee flying past: a rounded buzz with wing flutter that swells, bends and fades.
    n = ns(0.75)
    t = taxis(n)
    wobble = np.interp(t, np.linspace(0, 0.75, 8), 1 + 0.02 * rng.standard_normal(8))
    doppler = 1.0 + 0.035 * np.exp(-((t - 0.22) / 0.12) ** 2) - 0.04 * np.clip((t - 0.25) / 0.5, 0, 1)
    f = 228.0 * wobble * doppler * (1 + 0.015 * np.sin(TAU * 11.0 * t))
    x = saw(f, n, rng.random())
    x *= 1.0 + 0.25 * np.sin(TAU * 31.0 * t)
    x = lowpass(lowpass(x, 1700.0, 0.9), 2300.0)
    x = filt(x, 'peak', 800.0, 1.2, 5.0)
    x = highpass(x, 140.0)
    env = ramp_in(n, 0.08) * np.exp(-np.clip(t - 0.2, 0, None) / 0.2)
    return end_fade(x * env, 0.2)


def confirm(rng):
    # Word accepted: a warm two-note chime, bell over marimba, rising a fourth.
    a = plus(soft_bell(hz('C6'), 0.6, 0.6, 0.3, damp=0.35), 0.5 * marimba(hz('C5'), 0.5, 0.7, 0.3, rng))
    b = plus(soft_bell(hz('F6'), 0.6, 0.6, 0.3, damp=0.32), 0.5 * marimba(hz('F5'), 0.45, 0.7, 0.3, rng))
    return place(0.55, [(0.0, a), (0.085, b)])


def buzzword(rng):
    # The Buzzword found: a short mallet fanfare, "ta-ta-ta-taaa" onto an F major chord.
    hit = lambda name, v, d: (glockenspiel(hz(name), d, v, rng, damp=d * 0.8) +
                              0.8 * marimba(hz(name) / 2, d, v, 0.6, rng, damp=d * 0.8))
    events = [(0.0, hit('C6', 0.7, 0.3)), (0.1, hit('C6', 0.6, 0.3)), (0.2, hit('C6', 0.75, 0.3)),
              (0.32, hit('F6', 1.0, 1.0))]
    for name in ('F4', 'A4', 'C5'):
        events.append((0.32, marimba(hz(name), 1.0, 0.6, 0.5, rng, damp=0.9)))
        events.append((0.32, soft_bell(hz(name) * 2, 1.2, 0.25, 0.4, damp=0.8)))
    events.append((0.32, pizz_bass(hz('F2'), 0.8, 0.9)))
    events.append((0.32, tambourine(rng, 0.8)))
    x = place(1.45, events)
    x = plus(x, place(1.45, [(0.4, sparkle(1.0, rng, 14, lo=4000.0, hi=9000.0, peak_at=0.3, level=0.1))]))
    return x


def clockwind(rng):
    # Time won back: the ratchet of a wind-up clock, then a little ding.
    events = []
    at = 0.0
    for i in range(13):
        f = 2100.0 if i % 2 == 0 else 2500.0
        events.append((at, tick_click(f, rng, 0.35 + 0.03 * i, decay=0.006)))
        at += 0.042
    events.append((at + 0.03, glockenspiel(hz('F6'), 0.4, 0.5, rng, damp=0.3, ring=0.35)))
    spring = chirp(500.0, 760.0, at, curve=1.0) * 0.05
    events.append((0.0, spring))
    return place(at + 0.45, events)


def beein(rng):
    # A bee reaches the hive: a tiny honey-drop "plink".
    n = ns(0.16)
    t = taxis(n)
    f = glide(520.0, 1500.0, n, 18.0)
    x = sine(f, n) * np.exp(-t / 0.045) * ramp_in(n, 0.002)
    x += 0.15 * sine(f * 2, n) * np.exp(-t / 0.02)
    return end_fade(x, 0.05)


# ---------------------------------------------------------------- level flow

def tick(rng):
    # The Honey Meter reaches its goal: a crisp tick and a bright ding.
    return place(0.4, [(0.0, tick_click(2600.0, rng, 0.4)),
                       (0.005, glockenspiel(hz('F6'), 0.4, 0.8, rng, damp=0.3, ring=0.3)),
                       (0.005, 0.3 * celesta(hz('C6'), 0.4, damp=0.3, ring=0.4))])


def _voice(f0_curve, formant_curve, length, rng, breath=0.04):
    """One voice by additive formant synthesis: harmonics weighted by moving vowel resonances."""
    n = ns(length)
    t = taxis(n)
    f0 = f0_curve(t)
    phase = np.cumsum(f0) / SR
    out = np.zeros(n)
    fm = formant_curve(t)
    top = int(5000.0 // np.min(f0))
    for k in range(1, top + 1):
        fk = k * f0
        gain = np.zeros(n)
        for (fc, bw, amp) in fm:
            gain += amp / (1.0 + ((fk - fc) / (bw / 2.0)) ** 2)
        gain *= 1.0 / k ** 0.6
        gain[fk > 7000.0] = 0.0
        out += gain * np.sin(TAU * k * phase + k * 0.7)
    out += breath * bandpass(noise(n, rng), 2500.0, 0.8)
    return out


def yay(rng):
    # A little crowd cheering "yay!": six bright voices gliding through the vowel.
    length = 1.05
    out = np.zeros(ns(length + 0.2))
    vowels = [  # time, (F1, F2, F3) for "y" then "e" then "i"
        (0.0, (300.0, 2250.0, 3000.0)),
        (0.12, (620.0, 1950.0, 2700.0)),
        (0.55, (560.0, 1950.0, 2650.0)),
        (0.85, (380.0, 2250.0, 2950.0)),
        (1.2, (350.0, 2300.0, 3000.0)),
    ]
    times = np.array([v[0] for v in vowels])

    def formants(scale):
        def curve(t):
            cols = []
            for j, (bw, amp) in enumerate(((90.0, 1.0), (140.0, 0.55), (220.0, 0.3))):
                fc = np.interp(t, times, [v[1][j] for v in vowels]) * scale
                cols.append((fc, bw * scale, amp))
            return cols
        return curve

    # pitch ratio, entry delay, vowel size (smaller mouths, higher formants), level
    voices = [(1.0, 0.0, 1.0, 1.0), (1.19, 0.025, 1.06, 0.8), (0.84, 0.05, 0.97, 0.75), (1.41, 0.015, 1.12, 0.6),
              (1.12, 0.06, 1.03, 0.55), (0.94, 0.035, 1.0, 0.6)]
    for pitch, delay, scale, level in voices:
        base = 330.0 * pitch
        # Each voice drifts a little on its own, as real voices never hold one pitch together.
        drift_points = 1.0 + 0.015 * rng.standard_normal(6)

        def f0_curve(t, base=base, drift_points=drift_points):
            rise = base * (1.0 + 0.28 * np.clip(t / 0.25, 0, 1) ** 0.7)
            fall = np.where(t > 0.55, -base * 0.18 * np.clip((t - 0.55) / 0.45, 0, 1) ** 1.3, 0.0)
            drift = np.interp(t, np.linspace(0.0, length, len(drift_points)), drift_points)
            return (rise + fall) * drift * (1.0 + 0.012 * np.sin(TAU * 5.5 * t + pitch * 3))

        v = _voice(f0_curve, formants(scale), length - delay, rng)
        tv = taxis(len(v))
        env = ramp_in(len(v), 0.03) * np.exp(-tv / 1.2) * np.clip((length - delay - tv) / 0.35, 0, 1) ** 1.5
        mix_into(out, v * env * level, ns(delay))
    out = plus(out, place(len(out) / SR, [(0.05, sparkle(1.0, rng, 10, lo=4500.0, hi=9000.0, level=0.08))]))
    return out


def leveldone(rng):
    # Level complete: a rising whoosh that blooms into a sparkle (no tune: a sting plays too).
    whoosh = noise_sweep(350.0, 5200.0, 0.75, rng, q=1.1, shape=1.2) * 0.55
    tail = noise_sweep(5200.0, 2600.0, 0.9, rng, q=0.9, shape=2.0) * 0.2
    glitter = sparkle(1.5, rng, 55, lo=2800.0, hi=9500.0, peak_at=0.45, level=0.2)
    low = lowpass(noise(ns(0.9), rng), 180.0) * np.sin(np.pi * np.clip(taxis(ns(0.9)) / 0.9, 0, 1)) ** 2 * 0.6
    return place(1.75, [(0.0, whoosh), (0.6, tail), (0.25, glitter), (0.0, low)])


def timeup(rng):
    # Out of time: an alarm-clock bell ringing as it winds down and sinks, over a falling buzz.
    length = 1.3
    events = []
    at = 0.0
    i = 0
    while at < 1.05:
        f = 1450.0 * (0.62 ** (at / 1.05)) * (1.0 if i % 2 == 0 else 1.06)
        hit = modal(f, 0.2, [(1.0, 1.0, 0.12), (2.32, 0.4, 0.05), (4.1, 0.15, 0.02)], attack=0.0006)
        events.append((at, hit * (1.0 - 0.55 * at / 1.05)))
        at += 1.0 / 17.0 * (1.0 + 0.5 * at)
        i += 1
    bell = place(length, events) * 0.45
    n = ns(1.1)
    buzz_line = buzz_tone(glide(hz('C4'), hz('F3'), n, 1.5), 1.1, rng, cutoff=1300.0, vibrato=6.0, depth=0.02,
                          attack=0.03, release=0.35)
    return bell + place(length, [(0.05, buzz_line * 0.55)])


def statsok(rng):
    # "Play Round n!": a quick rolled F major triad on marimba with a woody tap.
    x = arpeggio(['F5', 'A5', 'C6'], 0.028, lambda f: marimba(f, 0.4, 0.75, 0.6, rng, damp=0.28), length=0.42)
    x = plus(x, 0.5 * arpeggio(['F6', 'C7'], 0.028, lambda f: glockenspiel(f, 0.4, 0.5, None, damp=0.25, ring=0.4),
                        start=0.056, length=0.42))
    return x


def shuffle(rng):
    # Shuffle: a riffle of card flicks that speeds up over a soft whoosh, then the deck squares up.
    events = []
    at = 0.02
    gap = 0.04
    while at < 0.52:
        m = ns(0.02)
        flick = bandpass(noise(m, rng), 2200.0 + 1600.0 * rng.random(), 1.4) * np.exp(-taxis(m) / 0.003)
        events.append((at, flick * (0.5 + 0.3 * rng.random())))
        at += gap * (0.8 + 0.4 * rng.random())
        gap = max(0.014, gap * 0.9)
    whoosh = noise_sweep(700.0, 2600.0, 0.6, rng, q=0.9, shape=1.5) * 0.25
    events.append((0.0, whoosh))
    events.append((0.6, plus(woodblock(700.0, 0.35, rng), lowpass(noise(ns(0.03), rng), 800.0) * 0.2)))
    return place(0.78, events)


def gamepause(rng):
    # Pause: two soft mallet notes stepping down.
    n1 = celesta(hz('C6'), 0.4, 0.8, damp=0.3) + 0.5 * marimba(hz('C5'), 0.4, 0.7, 0.3, rng, damp=0.3)
    n2 = celesta(hz('F5'), 0.35, 0.8, damp=0.25) + 0.5 * marimba(hz('F4'), 0.35, 0.7, 0.3, rng, damp=0.25)
    return place(0.48, [(0.0, n1), (0.11, n2)])


def gameunpause(rng):
    # Back to play: the same two notes stepping up.
    n1 = celesta(hz('F5'), 0.4, 0.8, damp=0.3) + 0.5 * marimba(hz('F4'), 0.4, 0.7, 0.3, rng, damp=0.3)
    n2 = celesta(hz('C6'), 0.35, 0.8, damp=0.25) + 0.5 * marimba(hz('C5'), 0.35, 0.7, 0.3, rng, damp=0.25)
    return place(0.48, [(0.0, n1), (0.11, n2)])


# ---------------------------------------------------------------- threats on the board

def pop(rng):
    # A bomb goes off: a round cartoon "poomf" with a burst of air and a few crackles.
    n = ns(0.5)
    t = taxis(n)
    f = glide(210.0, 48.0, n, 12.0)
    body = sine(f, n) * np.exp(-t / 0.1) * ramp_in(n, 0.001)
    burst = lowpass(noise(n, rng), 2600.0, 0.8) * np.exp(-t / 0.035) * ramp_in(n, 0.0008) * 0.8
    boom = lowpass(noise(n, rng), 160.0) * np.exp(-t / 0.16) * 2.0
    crackle = np.zeros(n)
    for _ in range(9):
        at = ns(0.02 + 0.2 * rng.random())
        m = ns(0.008)
        c = highpass(noise(m, rng), 2500.0) * np.exp(-taxis(m) / 0.0015)
        mix_into(crackle, c * 0.35 * rng.random(), at)
    return end_fade(body * 0.9 + burst + boom + crackle, 0.2)


def clocktick(rng):
    # A bomb's last seconds: a sharp, dry timer tick.
    return place(0.1, [(0.0, tick_click(2900.0, rng, 1.0, decay=0.007)),
                       (0.0, modal(4700.0, 0.05, [(1.0, 0.25, 0.004)], attack=0.0002))])


def stonefall(rng):
    # A rock lands: a heavy low thud with grit scattering off it.
    n = ns(0.6)
    t = taxis(n)
    f = glide(95.0, 40.0, n, 6.0)
    thud = sine(f, n) * np.exp(-t / 0.13) * ramp_in(n, 0.0015)
    knock = lowpass(noise(n, rng), 450.0, 0.9) * np.exp(-t / 0.04) * 1.5
    rumble = lowpass(noise(n, rng), 120.0) * np.exp(-t / 0.2) * 2.0
    grit = np.zeros(n)
    for _ in range(14):
        at = ns(0.005 + 0.22 * rng.random() ** 1.5)
        m = ns(0.012)
        g = bandpass(noise(m, rng), 1200.0 + 2000.0 * rng.random(), 1.5) * np.exp(-taxis(m) / 0.002)
        mix_into(grit, g * (0.15 + 0.25 * rng.random()), at)
    return end_fade(thud + knock + rumble + grit, 0.25)


def badtile(rng):
    # A bomb, rock or lock arrives: a low, soft-mallet gong with a dark wooden thunk under it.
    f = hz('D3')
    gong = modal(f, 0.8, [(1.0, 1.0, 0.5), (1.52, 0.55, 0.35), (2.17, 0.45, 0.25), (2.94, 0.3, 0.15),
                          (4.12, 0.18, 0.08), (5.4, 0.08, 0.05)], attack=0.006)
    n = ns(0.8)
    t = taxis(n)
    gong *= 1.0 + 0.15 * np.sin(TAU * 3.2 * t)
    thunk = sine(glide(150.0, 75.0, n, 8.0), n) * np.exp(-t / 0.08) * ramp_in(n, 0.002)
    knock = modal(420.0, 0.12, [(1.0, 0.5, 0.025), (2.6, 0.25, 0.01)], attack=0.001)
    return lowpass(plus(gong * 0.8, thunk * 0.8, knock), 4000.0)


def tickclock(rng):
    # A clock tile arrives: tick, tock, tick, then a small alarm-bell ring.
    events = [(0.0, tick_click(2300.0, rng, 0.7)), (0.14, tick_click(1500.0, rng, 0.7)),
              (0.28, tick_click(2300.0, rng, 0.7))]
    at = 0.4
    for i in range(7):
        f = 2050.0 * (1.0 if i % 2 == 0 else 1.07)
        events.append((at, modal(f, 0.2, [(1.0, 0.35, 0.08), (2.4, 0.12, 0.03)], attack=0.0005)))
        at += 0.035
    return place(0.78, events)


def removebadtile(rng):
    # A threat cleared: a quick crumble, then a rising swish that lands on a light chime.
    crumble = np.zeros(ns(0.25))
    for _ in range(12):
        m = ns(0.03)
        b = lowpass(noise(m, rng), 1200.0 + 1200.0 * rng.random()) * np.exp(-taxis(m) / 0.006)
        mix_into(crumble, b * (0.3 + 0.4 * rng.random()), ns(0.16 * rng.random() ** 1.3))
    swish = noise_sweep(600.0, 4200.0, 0.25, rng, q=1.2, shape=1.3) * 0.35
    chime = (glockenspiel(hz('A5'), 0.35, 0.5, rng, damp=0.25, ring=0.4) +
             glockenspiel(hz('C6'), 0.35, 0.35, None, damp=0.25, ring=0.4))
    return place(0.55, [(0.0, crumble), (0.06, swish), (0.24, chime)])


def crash(rng):
    # Something breaks: a thump and a spray of ceramic shards.
    n = ns(0.6)
    t = taxis(n)
    thump = sine(glide(160.0, 60.0, n, 8.0), n) * np.exp(-t / 0.06) * ramp_in(n, 0.001)
    burst = bandpass(noise(n, rng), 2500.0, 0.6) * np.exp(-t / 0.05) * ramp_in(n, 0.0008) * 0.7
    shards = np.zeros(n)
    for _ in range(26):
        f = 2200.0 + 5500.0 * rng.random()
        s = modal(f, 0.2, [(1.0, 1.0, 0.02 + 0.06 * rng.random()), (1.6 + rng.random(), 0.5, 0.015)],
                  attack=0.0004)
        mix_into(shards, s * (0.1 + 0.2 * rng.random()), ns(0.22 * rng.random() ** 1.6))
    return thump + burst + shards


# ---------------------------------------------------------------- menus

def menurollover(rng):
    # Hovering a menu item: the lightest of wooden blips.
    return plus(modal(hz('G6'), 0.07, [(1.0, 1.0, 0.012), (2.0, 0.2, 0.006)], attack=0.0008),
                mallet_click(ns(0.07), rng, centre=4000.0, decay=0.001, level=0.12))


def menuselect(rng):
    # A menu click: a woody "tock" with a touch of marimba.
    return place(0.2, [(0.0, woodblock(1150.0, 0.8, rng)),
                       (0.0, marimba(hz('C6'), 0.2, 0.45, 0.6, rng, damp=0.1))])


def passwordok(rng):
    # Accepted: a rolled chime up the F major triad, topped by a glockenspiel note.
    x = arpeggio(['F5', 'A5', 'C6'], 0.05, lambda f: soft_bell(f, 0.6, 0.55, 0.3, damp=0.32), length=0.5)
    return plus(x, place(0.5, [(0.12, glockenspiel(hz('F6'), 0.38, 0.5, rng, damp=0.3, ring=0.4))]))


def passwordinvalid(rng):
    # Refused: a low two-step "uh-uh" buzz with a muted thump.
    a = buzz_tone(hz('D3'), 0.15, rng, cutoff=1000.0)
    b = buzz_tone(hz('C#3'), 0.2, rng, cutoff=950.0)
    dunk = marimba(hz('D3'), 0.2, 0.5, 0.2, rng, damp=0.12)
    return place(0.42, [(0.0, a), (0.0, dunk), (0.2, b)])


EFFECTS = [
    'badtile', 'beein', 'bonus1', 'bonus1b', 'bonus2', 'bonus2b', 'bonus3', 'bonus3b', 'bonus4', 'bonus4b',
    'buzz', 'buzzword', 'clocktick', 'clockwind', 'confirm', 'crash', 'deselect', 'gamepause', 'gameunpause',
    'highlight', 'invalid', 'leveldone', 'mark', 'menurollover', 'menuselect', 'noclick', 'passwordinvalid',
    'passwordok', 'pop', 'removebadtile', 'shuffle', 'statsok', 'stonefall', 'tick', 'tickclock', 'timeup',
    'unmark', 'wordnotok', 'wordok', 'yay',
]


def make(name):
    return globals()[name](rng_for(name))
