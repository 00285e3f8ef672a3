# Mixes colours as the skin's gradients do, independently of it: each line of standard input is
# "a b f" (two ARGB colours and a factor); each channel becomes a + (b - a) * f in float32
# (multiplied, then added), clamped to 0..255 and truncated. Prints one ARGB value per line.
import sys

import numpy as np

for line in sys.stdin:
    if not line.strip():
        continue
    a, b, f = line.split()
    a, b, f = int(a), int(b), np.float32(f)
    out = 0
    for shift in (24, 16, 8, 0):
        ca = np.float32((a >> shift) & 255)
        cb = np.float32((b >> shift) & 255)
        step = np.float32((cb - ca) * f)
        v = np.float32(ca + step)
        out |= int(np.clip(v, np.float32(0), np.float32(255))) << shift
    print(out)
