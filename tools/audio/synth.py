"""Sound building blocks shared by the effects, the stings and the music.

Everything is plain numpy/scipy on float64 arrays at 44.1 kHz: additive modal
instruments (marimba, vibraphone, glockenspiel, bells), additive plucks,
band-limited saws for pads and buzzes, noise percussion, a synthetic room,
and the helpers that shape, pan, measure and normalise what they make.
"""
import math

import numpy as np
from scipy import signal

SR = 44100
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- basics

def ns(seconds):
    """Samples in a duration."""
    return max(0, int(round(seconds * SR)))


def taxis(n):
    return np.arange(n, dtype=np.float64) / SR


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69.0) / 12.0)


_STEP = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}


def note(name):
    """'C4' is MIDI 60; accidentals '#' and 'b' follow the letter ('Bb4', 'F#5')."""
    letter = name[0].upper()
    rest = name[1:]
    shift = 0
    while rest and rest[0] in '#b':
        shift += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + _STEP[letter] + shift


def hz(name):
    return midi_hz(note(name))


def db(x):
    return 10.0 ** (x / 20.0)


def to_db(x):
    return 20.0 * math.log10(max(x, 1e-12))


def mix_into(dest, src, start):
    """Adds src into dest from sample start, clipping what falls outside."""
    if start >= len(dest) or start + len(src) <= 0:
        return
    s0 = max(0, -start)
    d0 = start + s0
    n = min(len(src) - s0, len(dest) - d0)
    dest[d0:d0 + n] += src[s0:s0 + n]


def mix_into_stereo(dest, src, start, pan=0.0, gain=1.0):
    """Adds a mono source into a (2, n) buffer with a constant-power pan."""
    angle = (min(1.0, max(-1.0, pan)) + 1.0) * math.pi / 4.0
    mix_into(dest[0], src * (gain * math.cos(angle) * math.sqrt(2.0)), start)
    mix_into(dest[1], src * (gain * math.sin(angle) * math.sqrt(2.0)), start)


def concat(*parts):
    return np.concatenate([np.asarray(p, dtype=np.float64) for p in parts])


def plus(*parts):
    """Sums signals of different lengths, padding the shorter ones with silence."""
    n = max(len(p) for p in parts)
    out = np.zeros(n)
    for p in parts:
        out[:len(p)] += p
    return out


def silence(seconds):
    return np.zeros(ns(seconds))


def pad_to(x, n):
    if len(x) >= n:
        return x[:n]
    return np.concatenate([x, np.zeros(n - len(x))])


# ---------------------------------------------------------------- envelopes

def ramp_in(n, attack):
    """Raised-cosine rise over `attack` seconds, then 1."""
    env = np.ones(n)
    a = min(n, ns(attack))
    if a > 0:
        env[:a] = 0.5 - 0.5 * np.cos(np.pi * np.arange(a) / a)
    return env


def fade_edges(x, fade=0.005):
    """Raised-cosine fade at both ends so nothing starts or stops with a click."""
    y = np.array(x, dtype=np.float64)
    f = min(len(y) // 2, ns(fade))
    if f > 0:
        w = 0.5 - 0.5 * np.cos(np.pi * np.arange(f) / f)
        y[:f] *= w
        y[-f:] *= w[::-1]
        y[0] = 0.0
        y[-1] = 0.0
    return y


def end_fade(x, seconds=0.015):
    """Half-cosine fade over the last samples, so a sound cut short never clicks."""
    k = min(len(x), ns(seconds))
    if k > 1:
        x = np.array(x, dtype=np.float64)
        x[-k:] *= 0.5 + 0.5 * np.cos(np.linspace(0.0, np.pi, k))
    return x


def adsr(n, attack, decay, sustain, release_at, release):
    """A classic envelope: rise, fall to sustain, hold, and release from release_at (seconds)."""
    t = taxis(n)
    env = np.where(t < attack, 0.5 - 0.5 * np.cos(np.pi * np.clip(t / max(attack, 1e-9), 0, 1)),
                   sustain + (1.0 - sustain) * np.exp(-(t - attack) / max(decay, 1e-9)))
    rel = t >= release_at
    if np.any(rel):
        level = np.interp(release_at, t, env) if release_at < t[-1] else env[-1]
        env[rel] = level * np.exp(-(t[rel] - release_at) / max(release, 1e-9))
    return env


def damp_after(x, at, tau):
    """Damps a ringing sound from `at` seconds on, like a hand on the bar."""
    i = ns(at)
    if i < len(x):
        x = x.copy()
        x[i:] *= np.exp(-np.arange(len(x) - i) / (tau * SR))
    return end_fade(x)


def trim_tail(x, floor_db=-66.0, hold=0.01):
    """Cuts the silent end of a sound (below floor_db of its peak) and fades it out."""
    peak = np.max(np.abs(x)) if len(x) else 0.0
    if peak <= 0:
        return x
    idx = np.nonzero(np.abs(x) > peak * db(floor_db))[0]
    end = min(len(x), (idx[-1] if len(idx) else 0) + ns(hold))
    return fade_edges(x[:max(end, ns(0.02))])


# ---------------------------------------------------------------- filters

def _biquad(kind, f0, q=0.7071, gain_db=0.0):
    f0 = min(max(f0, 5.0), SR * 0.49)
    w = TAU * f0 / SR
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * q)
    A = 10.0 ** (gain_db / 40.0)
    if kind == 'lp':
        b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
        a = [1 + alpha, -2 * cw, 1 - alpha]
    elif kind == 'hp':
        b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
        a = [1 + alpha, -2 * cw, 1 - alpha]
    elif kind == 'bp':
        b = [alpha, 0.0, -alpha]
        a = [1 + alpha, -2 * cw, 1 - alpha]
    elif kind == 'peak':
        b = [1 + alpha * A, -2 * cw, 1 - alpha * A]
        a = [1 + alpha / A, -2 * cw, 1 - alpha / A]
    elif kind == 'lowshelf':
        sa = 2 * math.sqrt(A) * alpha
        b = [A * ((A + 1) - (A - 1) * cw + sa), 2 * A * ((A - 1) - (A + 1) * cw),
             A * ((A + 1) - (A - 1) * cw - sa)]
        a = [(A + 1) + (A - 1) * cw + sa, -2 * ((A - 1) + (A + 1) * cw), (A + 1) + (A - 1) * cw - sa]
    elif kind == 'highshelf':
        sa = 2 * math.sqrt(A) * alpha
        b = [A * ((A + 1) + (A - 1) * cw + sa), -2 * A * ((A - 1) + (A + 1) * cw),
             A * ((A + 1) + (A - 1) * cw - sa)]
        a = [(A + 1) - (A - 1) * cw + sa, 2 * ((A - 1) - (A + 1) * cw), (A + 1) - (A - 1) * cw - sa]
    else:
        raise ValueError(kind)
    return np.array(b) / a[0], np.array(a) / a[0]


def filt(x, kind, f0, q=0.7071, gain_db=0.0):
    b, a = _biquad(kind, f0, q, gain_db)
    return signal.lfilter(b, a, x, axis=-1)


def lowpass(x, f0, q=0.7071):
    return filt(x, 'lp', f0, q)


def highpass(x, f0, q=0.7071):
    return filt(x, 'hp', f0, q)


def bandpass(x, f0, q=1.0):
    return filt(x, 'bp', f0, q)


def sweep_filter(x, cutoff, q=0.7071, mode='lp'):
    """Zero-delay state-variable filter with a per-sample cutoff (array or scalar)."""
    n = len(x)
    fc = np.broadcast_to(np.asarray(cutoff, dtype=np.float64), (n,))
    g = np.tan(np.pi * np.clip(fc, 10.0, SR * 0.45) / SR)
    k = 1.0 / q
    a1 = 1.0 / (1.0 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    ic1 = ic2 = 0.0
    lp = np.empty(n)
    bp = np.empty(n)
    hp = np.empty(n)
    xs = np.asarray(x, dtype=np.float64).tolist()
    a1l, a2l, a3l = a1.tolist(), a2.tolist(), a3.tolist()
    for i in range(n):
        v0 = xs[i]
        v3 = v0 - ic2
        v1 = a1l[i] * ic1 + a2l[i] * v3
        v2 = ic2 + a2l[i] * ic1 + a3l[i] * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        lp[i] = v2
        bp[i] = v1
        hp[i] = v0 - k * v1 - v2
    return {'lp': lp, 'bp': bp, 'hp': hp}[mode]


# ---------------------------------------------------------------- sources

def noise(n, rng):
    return rng.standard_normal(n)


def phase_of(freq, n, phase0=0.0):
    """Phase in cycles for a constant or per-sample frequency."""
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    return phase0 + np.concatenate([[0.0], np.cumsum(f[:-1])]) / SR


def sine(freq, n, phase0=0.0):
    return np.sin(TAU * phase_of(freq, n, phase0))


def saw(freq, n, phase0=0.0):
    """Band-limited sawtooth (polyBLEP), constant or per-sample frequency."""
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    dt = np.clip(f / SR, 1e-9, 0.49)
    p = phase_of(f, n, phase0) % 1.0
    y = 2.0 * p - 1.0
    m = p < dt
    t = p[m] / dt[m]
    y[m] -= t + t - t * t - 1.0
    m = p > 1.0 - dt
    t = (p[m] - 1.0) / dt[m]
    y[m] -= t * t + t + t + 1.0
    return y


def modal(freq, dur, partials, attack=0.0015, phases=None):
    """Sum of decaying sine partials: (ratio, amplitude, decay seconds) for each."""
    n = ns(dur)
    t = taxis(n)
    out = np.zeros(n)
    for i, (ratio, amp, tau) in enumerate(partials):
        f = freq * ratio
        if f >= SR * 0.45 or amp == 0:
            continue
        ph = 0.0 if phases is None else phases[i]
        m = min(n, ns(tau * 9.0))
        out[:m] += amp * np.sin(TAU * f * t[:m] + ph) * np.exp(-t[:m] / tau)
    return end_fade(out * ramp_in(n, attack))


def _ring_length(tau, extra=0.0):
    return min(8.0, tau * 7.0 + extra)


# ---------------------------------------------------------------- instruments

def mallet_click(n, rng, centre=3000.0, decay=0.004, level=0.15):
    """The short knock of a mallet head on a bar."""
    m = min(n, ns(decay * 8))
    x = np.zeros(n)
    burst = bandpass(noise(m, rng), centre, 1.2) * np.exp(-taxis(m) / decay)
    x[:m] = burst * level
    return x


def marimba(freq, dur=None, vel=1.0, hardness=0.5, rng=None, damp=None):
    """Rosewood bar over a tuned tube: partials near 1, 4 and 10 times the pitch."""
    tau = float(np.clip(0.55 * (330.0 / freq) ** 0.6, 0.12, 1.6))
    length = _ring_length(tau) if dur is None else dur
    x = modal(freq, length, [
        (1.0, 1.0, tau),
        (2.0, 0.04, tau * 0.3),
        (3.93, 0.30 * (0.4 + hardness), tau * 0.16),
        (9.2, 0.10 * hardness, tau * 0.05),
    ], attack=0.0012)
    if rng is not None:
        x += mallet_click(len(x), rng, centre=min(5500.0, freq * 6), level=0.10 * (0.3 + hardness))
    if damp is not None:
        x = damp_after(x, damp, 0.07)
    return x * vel


def vibraphone(freq, dur, vel=1.0, tremolo=5.2, depth=0.25, rng=None, phase=0.0):
    """Aluminium bars with a slow motor tremolo and a pedal release at dur."""
    tau = float(np.clip(2.4 * (440.0 / freq) ** 0.5, 0.8, 4.0))
    length = dur + 0.6
    x = modal(freq, length, [
        (1.0, 1.0, tau),
        (3.98, 0.22, tau * 0.12),
        (9.8, 0.05, tau * 0.03),
    ], attack=0.002)
    t = taxis(len(x))
    x *= 1.0 - depth * (0.5 - 0.5 * np.cos(TAU * tremolo * t + phase))
    if rng is not None:
        x += mallet_click(len(x), rng, centre=2500.0, level=0.04)
    return damp_after(x, dur, 0.15) * vel


def glockenspiel(freq, dur=None, vel=1.0, rng=None, damp=None, ring=1.0):
    """Steel bars: bright, long ringing, inharmonic overtones at 2.76, 5.4 and 8.9."""
    tau = float(np.clip(1.1 * (1000.0 / freq) ** 0.4, 0.35, 2.0)) * ring
    length = _ring_length(tau) if dur is None else dur
    x = modal(freq, length, [
        (1.0, 1.0, tau),
        (2.756, 0.22, tau * 0.35),
        (5.404, 0.10, tau * 0.12),
        (8.933, 0.04, tau * 0.06),
    ], attack=0.0008)
    if rng is not None:
        x += mallet_click(len(x), rng, centre=6000.0, decay=0.002, level=0.12)
    if damp is not None:
        x = damp_after(x, damp, 0.12)
    return x * vel


def celesta(freq, dur=None, vel=1.0, damp=None, ring=1.0):
    """Soft hammered plates: nearly harmonic, sweet and short-lived upper partials."""
    tau = float(np.clip(0.9 * (800.0 / freq) ** 0.5, 0.3, 1.8)) * ring
    length = _ring_length(tau) if dur is None else dur
    x = modal(freq, length, [
        (1.0, 1.0, tau),
        (2.0, 0.35, tau * 0.4),
        (3.0, 0.08, tau * 0.2),
        (4.01, 0.12, tau * 0.12),
    ], attack=0.0015)
    if damp is not None:
        x = damp_after(x, damp, 0.1)
    return x * vel


def soft_bell(freq, dur=None, vel=1.0, brightness=0.5, damp=None):
    """A small hand bell struck softly: FM with a decaying index gives a sweet shimmer."""
    tau = float(np.clip(1.6 * (600.0 / freq) ** 0.4, 0.5, 3.0))
    length = _ring_length(tau) if dur is None else dur
    n = ns(length)
    t = taxis(n)
    index = (0.6 + 1.6 * brightness) * np.exp(-t / (tau * 0.25))
    mod = np.sin(TAU * freq * 3.5 * t) * index
    x = np.sin(TAU * freq * t + mod) * np.exp(-t / tau)
    x += 0.25 * np.sin(TAU * freq * 2.0 * t) * np.exp(-t / (tau * 0.5))
    x = end_fade(x * ramp_in(n, 0.002) * vel)
    return x if damp is None else damp_after(x, damp, 0.12)


def pluck(freq, dur=None, vel=1.0, brightness=0.5, body=1.0, tau=None, position=0.18):
    """Plucked string: harmonics that die faster the higher they are."""
    base = tau if tau is not None else float(np.clip(0.9 * (110.0 / freq) ** 0.35, 0.25, 1.4))
    length = _ring_length(base) if dur is None else dur
    n = ns(length)
    t = taxis(n)
    out = np.zeros(n)
    top = min(40, int((SR * 0.4) // freq))
    for k in range(1, top + 1):
        amp = abs(math.sin(math.pi * k * position)) / k ** (1.55 - 0.5 * brightness)
        tk = base / (1.0 + 0.045 * (k - 1) ** 2 * (1.2 - brightness))
        m = min(n, ns(tk * 8))
        out[:m] += amp * np.sin(TAU * freq * k * (1 + 0.0004 * k * k) * t[:m]) * np.exp(-t[:m] / tk)
    out *= ramp_in(n, 0.0015)
    if body:
        out = filt(out, 'peak', 180.0, 1.0, 3.0 * body)
    return end_fade(out * vel)


def pizz_bass(freq, dur, vel=1.0):
    """Round pizzicato bass: a pluck with a warm body, damped at the note's end."""
    x = pluck(freq, dur + 0.25, vel=1.0, brightness=0.25, body=1.0, tau=0.55, position=0.22)
    x = lowpass(x, 1800.0)
    return end_fade(damp_after(x, dur, 0.06) * vel)


def harp(freq, dur=None, vel=1.0):
    return pluck(freq, dur, vel, brightness=0.55, body=0.3, tau=float(np.clip(1.4 * (220.0 / freq) ** 0.4, 0.5, 2.0)),
                 position=0.3)


def pad_voice(freq, dur, vel=1.0, cutoff=1400.0, rng=None, attack=0.35, release=0.6, detune=0.07):
    """Warm pad: three slightly detuned saws, low-passed, slow in and out."""
    n = ns(dur + release * 4)
    x = np.zeros(n)
    for i, cents in enumerate((-detune * 100, 0.0, detune * 100)):
        ph = 0.0 if rng is None else rng.random()
        x += saw(freq * 2 ** (cents / 1200.0), n, ph)
    x = lowpass(lowpass(x / 3.0, cutoff, 0.6), cutoff * 1.5, 0.6)
    env = adsr(n, attack, 0.8, 0.8, dur, release)
    return end_fade(x * env * vel)


def soft_kick(vel=1.0):
    n = ns(0.35)
    t = taxis(n)
    f = 48.0 + 70.0 * np.exp(-t / 0.03)
    x = np.sin(TAU * np.cumsum(f) / SR) * np.exp(-t / 0.11)
    x += 0.2 * np.sin(TAU * np.cumsum(f * 2) / SR) * np.exp(-t / 0.02)
    return x * ramp_in(n, 0.001) * vel


def brush(rng, vel=1.0, length=0.16, swish=False):
    """Brush on a snare: soft noise with a slight body, or a longer swish."""
    n = ns(length + 0.05)
    t = taxis(n)
    x = noise(n, rng)
    x = bandpass(x, 3500.0, 0.6) + 0.4 * bandpass(x, 7000.0, 0.8)
    if swish:
        env = np.sin(np.pi * np.clip(t / length, 0, 1)) ** 1.5
    else:
        env = np.exp(-t / (length * 0.35)) * ramp_in(n, 0.003)
    body = 0.35 * np.sin(TAU * 190.0 * t) * np.exp(-t / 0.05)
    return (x * env * 0.35 + body * (0 if swish else 1)) * vel


def shaker(rng, vel=1.0):
    n = ns(0.07)
    t = taxis(n)
    x = highpass(noise(n, rng), 5500.0, 0.7)
    env = (t / 0.012) * np.exp(1 - t / 0.012)
    return x * env * 0.22 * vel


def woodblock(freq=1400.0, vel=1.0, rng=None):
    n = ns(0.12)
    x = modal(freq, 0.12, [(1.0, 1.0, 0.025), (2.3, 0.35, 0.012), (4.1, 0.12, 0.006)], attack=0.0005)
    if rng is not None:
        x += mallet_click(n, rng, centre=4000.0, decay=0.0015, level=0.2)
    return x * vel


def tambourine(rng, vel=1.0):
    n = ns(0.22)
    t = taxis(n)
    x = np.zeros(n)
    for k in range(7):
        f = 5200.0 + rng.random() * 3800.0
        x += np.sin(TAU * f * t + rng.random() * TAU) * np.exp(-t / (0.05 + 0.06 * rng.random()))
    x += 0.8 * highpass(noise(n, rng), 7000.0) * np.exp(-t / 0.03)
    return x * 0.12 * ramp_in(n, 0.001) * vel


def finger_snap(rng, vel=1.0):
    n = ns(0.08)
    t = taxis(n)
    x = bandpass(noise(n, rng), 2200.0, 1.5) * np.exp(-t / 0.012)
    return x * 0.6 * vel


# ---------------------------------------------------------------- space

def make_room(length, rt60, rng, predelay=0.012, stereo=True, bright=1.0):
    """A synthetic room response: early reflections then a dense tail that darkens as it decays."""
    n = ns(length)
    t = taxis(n)
    chans = []
    for c in range(2 if stereo else 1):
        x = noise(n, rng)
        low = lowpass(x, 600.0)
        mid = bandpass(x, 1800.0, 0.5)
        high = highpass(x, 4000.0)
        decay = lambda r: np.exp(-6.91 * t / r)
        tail = low * decay(rt60 * 1.15) + mid * decay(rt60) + high * decay(rt60 * 0.45) * bright
        tail *= ramp_in(n, 0.02)
        ir = np.zeros(n)
        p = ns(predelay)
        ir[p:] = tail[:n - p] * 0.6
        for k in range(10):
            d = ns(0.004 + 0.04 * rng.random())
            if d < n:
                ir[d] += (0.9 - 0.07 * k) * (1 if rng.random() < 0.5 else -1) * 0.25
        chans.append(ir / math.sqrt(np.sum(ir * ir)))
    return np.array(chans) if stereo else chans[0]


def convolve(x, ir):
    return signal.fftconvolve(x, ir)


def reverb_mono(x, ir, wet):
    y = convolve(x, ir)
    out = np.zeros(len(y))
    out[:len(x)] += x
    return out + wet * y


# ---------------------------------------------------------------- dynamics and measurement

def envelope_follow(x, attack, release):
    """Peak envelope with separate attack and release (seconds)."""
    a = math.exp(-1.0 / (attack * SR))
    r = math.exp(-1.0 / (release * SR))
    level = 0.0
    out = np.empty(len(x))
    for i, v in enumerate(np.abs(x).tolist()):
        c = a if v > level else r
        level = c * level + (1 - c) * v
        out[i] = level
    return out


def soft_limit(x, ceiling):
    """Gentle lookahead limiter: the gain never lets a peak past the ceiling."""
    mag = np.abs(x)
    need = np.minimum(1.0, ceiling / np.maximum(mag, 1e-12))
    look = ns(0.003)
    from scipy.ndimage import minimum_filter1d
    g = minimum_filter1d(need, size=2 * look + 1, mode='nearest')
    # Smooth by averaging over the same window; the minimum filter keeps the average below need.
    kernel = np.hanning(2 * look + 3)[1:-1]
    kernel /= kernel.sum()
    g = np.minimum(np.convolve(g, kernel, mode='same'), need)
    return x * g


def k_weight(x):
    """The loudness weighting of broadcast meters (a high shelf and a low cut)."""
    y = filt(x, 'highshelf', 1680.0, 0.7071, 4.0)
    return filt(y, 'hp', 38.0, 0.5)


def loudness(x, window=0.2):
    """Loudest K-weighted window, in dB: how loud a short effect sounds at its strongest."""
    x = np.atleast_2d(x)
    power = np.sum(np.array([k_weight(c) ** 2 for c in x]), axis=0)
    w = max(1, ns(window))
    if len(power) < w:
        power = np.concatenate([power, np.zeros(w - len(power))])
    csum = np.concatenate([[0.0], np.cumsum(power)])
    mean = (csum[w:] - csum[:-w]) / w
    return 10.0 * math.log10(max(np.max(mean), 1e-20)) - 0.691


def integrated_loudness(x):
    """Gated mean loudness over 400 ms blocks, as broadcast meters give it."""
    x = np.atleast_2d(x)
    power = np.sum(np.array([k_weight(c) ** 2 for c in x]), axis=0)
    w, hop = ns(0.4), ns(0.1)
    blocks = np.array([np.mean(power[i:i + w]) for i in range(0, len(power) - w, hop)])
    blocks = blocks[blocks > 10 ** ((-70 + 0.691) / 10)]
    rel = np.mean(blocks) * 10 ** (-1.0)
    blocks = blocks[blocks > rel]
    return 10 * math.log10(np.mean(blocks)) - 0.691


def peak_db(x):
    return to_db(float(np.max(np.abs(x))))
