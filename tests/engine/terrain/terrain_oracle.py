# Reference numbers for the terrain tests, from the height map's own pixels or samples.
#
# First input line, one of:
#   heights RGB SIZE PX PY PZ SX SY SZ QUARTER  then lines "r c" of grid coordinates: prints the world
#       x and z of that grid point placed by position P, scale S and QUARTER turns of +90 degrees
#       about Y around the placed grid's centre, and the height interpolated there.
#   normals RGB SIZE  prints the normal of every vertex in row order.
#   raw KIND SIZE PATH  writes SIZE x SIZE samples of KIND (u8, u16, f32) little-endian to PATH and
#       prints them in row order.
import sys
import numpy as np


def grid(path, size):
    rgb = np.fromfile(path, dtype=np.uint8).reshape(size, size, 3).astype(np.float64)
    lum = 0.3 * rgb[:, :, 0] + 0.59 * rgb[:, :, 1] + 0.11 * rgb[:, :, 2]  # [y, x]
    # Grid row r, column c reads pixel x = size - 1 - r, y = c.
    return lum[:, ::-1].T


def interpolate(h, x, z):
    x0, z0 = int(np.floor(x)), int(np.floor(z))
    dx, dz = x - x0, z - z0
    a, b, c, d = h[x0, z0], h[x0 + 1, z0], h[x0, z0 + 1], h[x0 + 1, z0 + 1]
    if dx > dz:
        return a + (d - b) * dz + (b - a) * dx
    return a + (d - c) * dx + (c - a) * dz


def unit(v):
    n = np.linalg.norm(v)
    return v / n if n > 0 else v


def normals(h):
    n = h.shape[0]
    p = lambda r, c: np.array([r, h[r, c], c], dtype=np.float64)
    out = []
    for r in range(n):
        for c in range(n):
            tris = []
            if r > 0 and c > 0:
                tris += [(p(r-1, c-1), p(r-1, c), p(r, c)), (p(r-1, c-1), p(r, c-1), p(r, c))]
            if r > 0 and c < n - 1:
                tris += [(p(r-1, c), p(r-1, c+1), p(r, c+1)), (p(r-1, c), p(r, c+1), p(r, c))]
            if r < n - 1 and c < n - 1:
                tris += [(p(r, c+1), p(r, c), p(r+1, c+1)), (p(r, c+1), p(r+1, c+1), p(r+1, c))]
            if r < n - 1 and c > 0:
                tris += [(p(r, c-1), p(r, c), p(r+1, c)), (p(r, c-1), p(r+1, c), p(r+1, c-1))]
            s = sum(unit(np.cross(cc - a, b - a)) for a, b, cc in tris)
            out.append(unit(s))
    return out


words = sys.stdin.readline().split()
if words[0] == "heights":
    size = int(words[2])
    h = grid(words[1], size)
    pos = np.array([float(v) for v in words[3:6]])
    scale = np.array([float(v) for v in words[6:9]])
    quarter = int(words[9])
    centre = pos + scale * np.array([(size - 1) / 2.0, 0, (size - 1) / 2.0])
    for line in sys.stdin:
        r, c = (float(v) for v in line.split())
        w = np.array([r, 0, c]) * scale + pos - centre
        for _ in range(quarter):
            w = np.array([w[2], w[1], -w[0]])
        w += centre
        print(w[0], w[2], pos[1] + scale[1] * interpolate(h, r, c))
elif words[0] == "normals":
    for v in normals(grid(words[1], int(words[2]))):
        print(*v)
elif words[0] == "raw":
    kind, size, path = words[1], int(words[2]), words[3]
    rng = np.random.default_rng(7)
    if kind == "u8":
        s = rng.integers(0, 256, size * size).astype("<u1")
    elif kind == "u16":
        s = rng.integers(0, 65536, size * size).astype("<u2")
    else:
        s = (rng.standard_normal(size * size) * 1000).astype("<f4")
    s.tofile(path)
    for v in s:
        print(repr(float(v)))
