"""The instruments of the music and the stings, as players: (frequency, seconds, velocity, rng) -> mono signal."""
import numpy as np

import synth


def _marimba_lead(f, dur, vel, rng):
    return synth.marimba(f, None, vel, 0.55, rng, damp=max(dur, 0.25) + 0.35)


def _marimba_comp(f, dur, vel, rng):
    return synth.marimba(f, None, vel, 0.35, rng, damp=dur)


def _marimba_roll(f, dur, vel, rng):
    """A soft tremolo roll across a held note."""
    hits = max(2, int(dur / 0.075))
    out = np.zeros(synth.ns(dur + 1.2))
    for i in range(hits):
        v = vel * (0.55 + 0.45 * np.sin(np.pi * (i + 0.5) / hits)) * (0.9 + 0.2 * rng.random())
        synth.mix_into(out, synth.marimba(f, None, v, 0.3, None, damp=0.4), synth.ns(i * dur / hits))
    return synth.end_fade(out)


def _vibes(f, dur, vel, rng):
    return synth.vibraphone(f, max(dur, 0.3), vel, rng=rng, phase=rng.random() * 6.28)


def _glock(f, dur, vel, rng):
    return synth.glockenspiel(f, None, vel, rng, damp=max(dur, 0.2) + 0.6, ring=0.8)


def _celesta(f, dur, vel, rng):
    return synth.celesta(f, None, vel, damp=max(dur, 0.2) + 0.4)


def _bell(f, dur, vel, rng):
    return synth.soft_bell(f, None, vel, 0.35, damp=max(dur, 0.5) + 0.8)


def _bass(f, dur, vel, rng):
    return synth.pizz_bass(f, max(dur, 0.12), vel)


def _warm_bass(f, dur, vel, rng):
    """Longer, rounder bass for the title: a pluck with a soft sine under it."""
    n = synth.ns(dur + 0.4)
    t = synth.taxis(n)
    body = np.sin(synth.TAU * f * t) * synth.adsr(n, 0.01, 0.6, 0.55, dur, 0.15)
    x = synth.plus(synth.pizz_bass(f, dur, 0.8), 0.5 * body)
    return synth.end_fade(x * vel)


def _harp(f, dur, vel, rng):
    return synth.damp_after(synth.harp(f, None, vel), max(dur, 0.3) + 0.8, 0.3)


def _pluck(f, dur, vel, rng):
    return synth.damp_after(synth.pluck(f, None, vel, brightness=0.45, body=0.4, tau=0.6), dur + 0.1, 0.08)


def _pad(f, dur, vel, rng):
    return synth.pad_voice(f, dur, vel, cutoff=1300.0, rng=rng)


def _pad_soft(f, dur, vel, rng):
    return synth.pad_voice(f, dur, vel, cutoff=900.0, rng=rng, attack=0.6, release=0.9)


def _kick(f, dur, vel, rng):
    return synth.soft_kick(vel)


def _brush(f, dur, vel, rng):
    return synth.brush(rng, vel)


def _swish(f, dur, vel, rng):
    return synth.brush(rng, vel, length=max(0.2, dur), swish=True)


def _shaker(f, dur, vel, rng):
    return synth.shaker(rng, vel)


def _wood(f, dur, vel, rng):
    return synth.woodblock(f if f > 0 else 1400.0, vel, rng)


def _tamb(f, dur, vel, rng):
    return synth.tambourine(rng, vel)


def _snap(f, dur, vel, rng):
    return synth.finger_snap(rng, vel)


PLAYERS = {
    'marimba': _marimba_lead, 'comp': _marimba_comp, 'roll': _marimba_roll, 'vibes': _vibes, 'glock': _glock,
    'celesta': _celesta, 'bell': _bell, 'bass': _bass, 'warmbass': _warm_bass, 'harp': _harp, 'pluck': _pluck,
    'pad': _pad, 'padsoft': _pad_soft, 'kick': _kick, 'brush': _brush, 'swish': _swish, 'shaker': _shaker,
    'wood': _wood, 'tamb': _tamb, 'snap': _snap,
}
