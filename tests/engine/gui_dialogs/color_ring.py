# Draws the colour dialog's ring independently, in float32 as the dialog does: standard input holds
# the picture's side N. Prints N lines of N ARGB values (row by row).
import sys

import numpy as np

f32 = np.float32
TWO_PI = f32(6.2831855)
HALF_PI = f32(1.5707964)
TWO_THIRDS_PI = f32(2.0943952)
THIRD_PI = f32(1.0471976)
PI = f32(3.1415927)
FOUR_THIRDS_PI = f32(4.1887903)


def channel(t):
    t = f32(t)
    while t > TWO_PI:
        t = f32(t - TWO_PI)
    while t < 0:
        t = f32(t + TWO_PI)
    if t < THIRD_PI:
        v = f32(f32(t / THIRD_PI) * f32(255))
    elif t < PI:
        v = f32(255)
    elif t < FOUR_THIRDS_PI:
        v = f32(f32(f32(FOUR_THIRDS_PI - t) / THIRD_PI) * f32(255))
    else:
        v = f32(0)
    return int(v) & 255


n = int(sys.stdin.read().split()[0])
pixels = np.full((n, n), 0x00808080, dtype=np.uint64)
R = n // 2 - 4
for y in range(-R, R + 1):
    for x in range(-R, R + 1):
        d = x * x + y * y
        if d >= R * R:
            continue
        r = np.sqrt(f32(d))
        q = f32(r / f32(R))
        argb = int(pixels[y + n // 2, x + n // 2])
        if q >= f32(0.5):
            a = f32(np.arccos(f32(f32(-x) * f32(f32(1) / r))))
            if y > 0:
                a = f32(TWO_PI - a)
            h = f32(a - HALF_PI)
            alpha = 255
            if q <= f32(0.55):
                alpha = min(255, int(f32(f32(q - f32(0.5)) * f32(5100))))
            argb = (alpha << 24) | (channel(h + TWO_THIRDS_PI) << 16) | (channel(h) << 8) | channel(h - TWO_THIRDS_PI)
        if q >= f32(0.95):
            alpha = 255 - min(255, int(f32(f32(q - f32(0.95)) * f32(5100))))
            argb = (alpha << 24) | (argb & 0xFFFFFF)
        pixels[y + n // 2, x + n // 2] = argb
for row in pixels:
    print(" ".join(str(int(v)) for v in row))
