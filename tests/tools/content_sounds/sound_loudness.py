# Loudness and make-up of sounds, one row per raw 16-bit little-endian mono file named on a line of
# standard input:
#   loudness_lu share_above_150_hz longest_repeat
# loudness_lu is the K-weighted, gated integrated loudness of ITU-R BS.1770 in LUFS (a sound
# shorter than one 400 ms block is measured as one block). share_above_150_hz is the part of the
# sound's energy above 150 Hz. longest_repeat is, for sounds of 20 s or more, the largest
# normalized circular autocorrelation of the signal at lags from 10 s to the length less 10 s: near
# 1 when a span of 10 s or more comes round again; 0 for shorter sounds.
import sys

import numpy as np
from scipy.signal import lfilter

RATE = 22050


def k_weighting(rate):
    # The standard's two stages, a high shelf of about +4 dB from 1.7 kHz and a high pass at 38 Hz,
    # from their analogue parameters so that any rate gets the same response.
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = np.tan(np.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ([(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
             [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    f0, q = 38.13547087602444, 0.5003270373238773
    k = np.tan(np.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    high_pass = ([1, -2, 1], [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    return shelf, high_pass


SHELF, HIGH_PASS = k_weighting(RATE)


def loudness(x):
    y = lfilter(*HIGH_PASS, lfilter(*SHELF, x))
    block, step = int(0.4 * RATE), int(0.1 * RATE)
    if len(y) < block:
        powers = np.array([np.mean(y ** 2)])
    else:
        starts = np.arange(0, len(y) - block + 1, step)
        energy = np.concatenate([[0], np.cumsum(y ** 2)])
        powers = (energy[starts + block] - energy[starts]) / block
    lufs = -0.691 + 10 * np.log10(np.maximum(powers, 1e-20))
    gated = powers[lufs > -70]
    if len(gated) == 0:
        return -70.0
    relative = -0.691 + 10 * np.log10(np.mean(gated)) - 10
    gated = powers[(lufs > -70) & (lufs > relative)]
    return -0.691 + 10 * np.log10(np.mean(gated))


def share_above(x, hz):
    power = np.abs(np.fft.rfft(x)) ** 2
    freqs = np.fft.rfftfreq(len(x), 1 / RATE)
    return power[freqs > hz].sum() / max(power.sum(), 1e-20)


def longest_repeat(x):
    if len(x) < 20 * RATE:
        return 0.0
    x = x - x.mean()
    spectrum = np.fft.rfft(x)
    correlation = np.fft.irfft(np.abs(spectrum) ** 2, len(x))
    correlation /= correlation[0]
    return correlation[10 * RATE: len(x) - 10 * RATE + 1].max()


for line in sys.stdin.read().splitlines():
    if not line.strip():
        continue
    pcm = np.fromfile(line.strip(), dtype="<i2").astype(np.float64) / 32768
    print(loudness(pcm), share_above(pcm, 150), longest_repeat(pcm))
