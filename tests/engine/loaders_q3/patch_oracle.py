#!/usr/bin/env python3
"""Evaluates a curved patch independently with numpy. Input: "WIDTH HEIGHT" on the first line, followed by
"white" when the face takes no vertex colours, then
the control points row by row as generate_q3.py lists them (x y z nx ny nz u v lu lv r g b a, file
axes, colour bytes). Output: one line per vertex, x y z nx ny nz u v lu lv r g b a, in the order
pieces row by row, inside a piece rows of 9 vertices, as the level keeps them."""
import sys

import numpy as np

LEVEL = 8


def main():
    lines = [l for l in sys.stdin.read().splitlines() if l.strip()]
    first = lines[0].split()
    width, height = int(first[0]), int(first[1])
    white = len(first) > 2 and first[2] == "white"
    rows = np.array([[float(v) for v in l.split()[:14]] for l in lines[1:]])
    pos = rows[:, [0, 2, 1]]
    normal = rows[:, [3, 5, 4]].astype(np.float32)
    length = np.sqrt((normal * normal).sum(axis=1, dtype=np.float32)).astype(np.float32)
    normal = (normal / length[:, None]).astype(np.float64)
    tex = rows[:, 6:10]
    colour = np.minimum(rows[:, 10:14] * 4, 255).astype(np.float32) / np.float32(255)
    if white:
        colour[:] = np.float32(1)
    grid = lambda a: a.reshape(height, width, -1)
    pos, normal, tex, colour = grid(pos), grid(normal), grid(tex), grid(colour)

    step = float(np.float32(1) / np.float32(LEVEL))

    def mix(a, b, c, t):
        u = 1.0 - t
        return a * (u * u) + b * (2.0 * t * u) + c * (t * t)

    def mix_colour(a, b, c, t):
        tf = np.clip(np.float32(t), np.float32(0), np.float32(1))
        uf = np.float32(1) - tf
        return a * (uf * uf) + b * (np.float32(2) * tf * uf) + c * (tf * tf)

    for j in range((height - 1) >> 1):
        for k in range((width - 1) >> 1):
            piece = [a[2 * j:2 * j + 3, 2 * k:2 * k + 3] for a in (pos, normal, tex, colour)]
            columns = []
            for row in range(LEVEL + 1):
                t = step * row
                columns.append([[mix(p[0, c], p[1, c], p[2, c], t) for c in range(3)] for p in piece[:3]] +
                               [[mix_colour(piece[3][0, c], piece[3][1, c], piece[3][2, c], t) for c in range(3)]])
            for row in range(LEVEL + 1):
                for col in range(LEVEL + 1):
                    t = step * col
                    p, n, uv = (mix(*columns[row][f], t) for f in range(3))
                    c = mix_colour(*columns[row][3], t)
                    p = np.floor(p.astype(np.float32) + np.float32(0.5))
                    n = n.astype(np.float32)
                    n = n / np.sqrt((n * n).sum(dtype=np.float32))
                    c = np.floor(c * np.float32(255))
                    print(" ".join(repr(float(v)) for v in list(p) + list(n) + list(uv) + list(c)))


main()
