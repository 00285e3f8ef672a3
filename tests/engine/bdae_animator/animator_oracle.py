# Values of keyed channels at given times, in float32 like the engine's tracks.
# Input lines: "<channel> <time> <values...>" give keys; "F <time>" asks for a frame.
# Channels: P position (linear), R rotation about z in radians (slerp), S scale x (linear),
# V visibility (step, visible at 1 or more), C colour bytes (linear, truncated).
# Output per frame: px py pz qx qy qz qw sx visible r g b a.
import sys
import numpy as np

f32 = np.float32
keys = {}
frames = []
for line in sys.stdin:
    parts = line.split()
    if not parts:
        continue
    if parts[0] == 'F':
        frames.append(int(parts[1]))
    else:
        keys.setdefault(parts[0], []).append((int(parts[1]), [float(v) for v in parts[2:]]))

def span(channel, t):
    ks = keys[channel]
    if t <= ks[0][0]:
        return ks[0][1], ks[0][1], f32(0)
    for (t0, v0), (t1, v1) in zip(ks, ks[1:]):
        if t0 <= t < t1:
            return v0, v1, f32(t - t0) / f32(t1 - t0)
    return ks[-1][1], ks[-1][1], f32(0)

def linear(channel, t):
    a, b, s = span(channel, t)
    return [f32(x) + s * (f32(y) - f32(x)) for x, y in zip(a, b)]

for t in frames:
    row = linear('P', t)
    a0, a1, s = span('R', t)
    angle = (1 - float(s)) * a0[0] + float(s) * a1[0]
    row += [0.0, 0.0, np.sin(angle / 2), np.cos(angle / 2)]
    row += linear('S', t)
    vis = [v for (k, v) in keys['V'] if k <= t] or [keys['V'][0][1]]
    row += [1.0 if vis[-1][0] >= 1 else 0.0]
    row += [float(int(np.trunc(c))) for c in linear('C', t)]
    print(' '.join(repr(float(v)) for v in row))
