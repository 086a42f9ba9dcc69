"""Looks hard at rendered or encoded audio, since nobody here can listen to it.

    analyse.py table DIR_OR_FILES...        levels, edges, DC and length of each file
    analyse.py sheet OUT.png FILES...       waveform and sonogram of each file, one row each
    analyse.py seam FILE                    how the end of a looping track meets its start
    analyse.py music OUT.png FILE           sonogram and loudness over time of a track

Ogg files are decoded with oggdec first, so what is measured is what the game plays.
"""
import os
import struct
import subprocess
import sys
import tempfile

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from synth import SR, integrated_loudness, loudness, peak_db, to_db  # noqa: E402


def read_wav(path):
    with open(path, 'rb') as f:
        data = f.read()
    pos = 12
    fmt = None
    while pos < len(data):
        cid, size = data[pos:pos + 4], struct.unpack('<I', data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if cid == b'fmt ':
            fmt = struct.unpack('<HHIIHH', body[:16])
        elif cid == b'data':
            tag, channels, rate, _, _, bits = fmt
            if tag == 3:
                x = np.frombuffer(body, '<f4').astype(np.float64)
            else:
                x = np.frombuffer(body, '<i2').astype(np.float64) / 32768.0
            return x.reshape(-1, channels).T, rate
        pos += 8 + size + (size & 1)
    raise ValueError('no data in ' + path)


def load(path):
    if path.endswith('.ogg'):
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, 'x.wav')
            subprocess.run(['oggdec', '-Q', path, '-o', wav], check=True)
            return read_wav(wav)
    return read_wav(path)


def files_of(args):
    out = []
    for a in args:
        if os.path.isdir(a):
            out += sorted(os.path.join(a, f) for f in os.listdir(a) if f.endswith(('.wav', '.ogg')))
        else:
            out.append(a)
    return out


def table(args):
    print('%-16s %2s %6s %7s %7s %7s %8s %8s %7s' % ('name', 'ch', 'secs', 'peak', 'loud', 'rms', 'head', 'tail', 'dc'))
    louds = []
    for path in files_of(args):
        x, rate = load(path)
        mono = x.mean(axis=0)
        edge = int(0.005 * rate)
        head = np.max(np.abs(x[:, :3])) if x.shape[1] else 0
        tail = np.max(np.abs(x[:, -3:])) if x.shape[1] else 0
        loud = loudness(x)
        louds.append(loud)
        active = mono[np.abs(mono) > np.max(np.abs(mono)) * 0.01]
        print('%-16s %2d %6.3f %7.2f %7.2f %7.2f %8.5f %8.5f %7.4f' % (
            os.path.splitext(os.path.basename(path))[0], x.shape[0], x.shape[1] / rate, peak_db(x), loud,
            to_db(float(np.sqrt(np.mean(active ** 2)))) if len(active) else -120, head, tail,
            float(np.mean(mono))))
        del edge
    if louds:
        print('loudness spread: %.2f dB (min %.2f, max %.2f)' % (max(louds) - min(louds), min(louds), max(louds)))


def sonogram(ax, mono, rate, top=12000.0):
    nfft, hop = 1024, 256
    win = np.hanning(nfft)
    pad = np.concatenate([np.zeros(nfft // 2), mono, np.zeros(nfft)])
    frames = [pad[i:i + nfft] * win for i in range(0, len(pad) - nfft, hop)]
    mag = np.abs(np.fft.rfft(np.array(frames), axis=1)) + 1e-9
    level_db = 20 * np.log10(mag / np.max(mag))
    freqs = np.fft.rfftfreq(nfft, 1.0 / rate)
    keep = freqs <= top
    times = np.arange(level_db.shape[0]) * hop / rate
    ax.pcolormesh(times, freqs[keep], level_db[:, keep].T, vmin=-80, vmax=0, cmap='magma', shading='auto')


def sheet(out, args):
    import matplotlib
    matplotlib.use('Agg')
    import matplotlib.pyplot as plt
    paths = files_of(args)
    fig, axes = plt.subplots(len(paths), 2, figsize=(14, 1.5 * len(paths)), squeeze=False,
                             width_ratios=[1, 1.4])
    for row, path in zip(axes, paths):
        x, rate = load(path)
        mono = x.mean(axis=0)
        t = np.arange(len(mono)) / rate
        row[0].plot(t, mono, lw=0.4)
        row[0].set_ylim(-0.75, 0.75)
        row[0].axhline(10 ** (-3 / 20), color='r', lw=0.4)
        row[0].axhline(-10 ** (-3 / 20), color='r', lw=0.4)
        row[0].set_ylabel(os.path.splitext(os.path.basename(path))[0], rotation=0, ha='right', fontsize=8)
        row[0].tick_params(labelsize=6)
        sonogram(row[1], mono, rate)
        row[1].tick_params(labelsize=6)
    fig.tight_layout()
    fig.savefig(out, dpi=70)


def seam(path):
    x, rate = load(path)
    n = x.shape[1]
    print('%s: %d frames, %.3f s, %d channels' % (path, n, n / rate, x.shape[0]))
    for c in range(x.shape[0]):
        steps = np.abs(np.diff(x[c]))
        jump = abs(x[c, 0] - x[c, -1])
        slope_end = x[c, -1] - x[c, -2]
        slope_start = x[c, 1] - x[c, 0]
        print('  ch%d: end %.5f -> start %.5f, jump %.5f (typical step %.5f, 99.9%% step %.5f); '
              'slope end %.5f start %.5f' % (c, x[c, -1], x[c, 0], jump, np.median(steps),
                                             np.percentile(steps, 99.9), slope_end, slope_start))
    # Energy just before and just after the seam, in 20 ms windows.
    w = int(0.02 * rate)
    before = to_db(float(np.sqrt(np.mean(x[:, -w:] ** 2))))
    after = to_db(float(np.sqrt(np.mean(x[:, :w] ** 2))))
    print('  rms last 20 ms %.2f dB, first 20 ms %.2f dB' % (before, after))
    # How much the sound changes from frame to frame across the seam, against elsewhere.
    joined = np.concatenate([x[:, -4096:], x[:, :4096]], axis=1).mean(axis=0)
    frames = [np.abs(np.fft.rfft(joined[i:i + 1024] * np.hanning(1024))) for i in range(0, 8192 - 1024, 512)]
    flux = [float(np.sum(np.maximum(0, b - a))) for a, b in zip(frames, frames[1:])]
    print('  frame-to-frame change around the seam (seam between frames 6 and 7):', ' '.join('%.1f' % f for f in flux))


def music_plot(out, path):
    import matplotlib
    matplotlib.use('Agg')
    import matplotlib.pyplot as plt
    x, rate = load(path)
    mono = x.mean(axis=0)
    fig, axes = plt.subplots(3, 1, figsize=(16, 9), height_ratios=[2, 1, 1])
    sonogram(axes[0], mono[::2], rate // 2, top=8000.0)
    w = int(0.4 * rate)
    rms = [to_db(float(np.sqrt(np.mean(x[:, i:i + w] ** 2)))) for i in range(0, x.shape[1] - w, w // 2)]
    axes[1].plot(np.arange(len(rms)) * 0.2, rms)
    axes[1].set_ylabel('rms dB')
    axes[2].plot(np.arange(len(mono)) / rate, x[0], lw=0.2)
    axes[2].plot(np.arange(len(mono)) / rate, x[1], lw=0.2, alpha=0.6)
    fig.tight_layout()
    fig.savefig(out, dpi=60)
    print('%s: %.2f s, peak %.2f dBFS, integrated loudness %.2f' % (path, x.shape[1] / rate, peak_db(x),
                                                                    integrated_loudness(x)))


if __name__ == '__main__':
    cmd = sys.argv[1]
    if cmd == 'table':
        table(sys.argv[2:])
    elif cmd == 'sheet':
        sheet(sys.argv[2], sys.argv[3:])
    elif cmd == 'seam':
        seam(sys.argv[2])
    elif cmd == 'music':
        music_plot(sys.argv[2], sys.argv[3])
    else:
        raise SystemExit(__doc__)
