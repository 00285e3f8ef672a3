# The level of each of two tones in a 44100 Hz mix, per 100 ms window: numpy's RMS of the mix's
# component at each frequency. Input: the two frequencies on the first line, then the samples.
# Output: one row per tone, one RMS per window.
import sys

import numpy as np

lines = sys.stdin.read().split("\n", 1)
frequencies = [float(f) for f in lines[0].split()]
samples = np.array(lines[1].split(), dtype=np.float64)
rate = 44100
window = rate // 10
count = len(samples) // window
t = np.arange(window) / rate
for f in frequencies:
    levels = []
    for w in range(count):
        x = samples[w * window:(w + 1) * window]
        amplitude = 2.0 / window * abs(np.sum(x * np.exp(-2j * np.pi * f * t)))
        levels.append(amplitude / np.sqrt(2.0))
    print(" ".join("%.3f" % v for v in levels))
