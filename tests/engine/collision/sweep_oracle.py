# First contact of a moving sphere with a triangle: for each input line "r sx sy sz dx dy dz length
# ax ay az bx by bz cx cy cz" (unit direction d), prints the distance along d at which the sphere's
# surface first touches the triangle, or -1 when it does not within the length. The distance from
# the centre to the triangle is convex along the path: sample for the first touch, then bisect.
import sys
import numpy as np


def point_segment_distance(p, a, b):
    ab = b - a
    t = np.clip(np.dot(p - a, ab) / np.dot(ab, ab), 0.0, 1.0)
    return np.linalg.norm(p - (a + t * ab))


def point_triangle_distance(p, a, b, c):
    n = np.cross(b - a, c - a)
    n = n / np.linalg.norm(n)
    q = p - np.dot(p - a, n) * n
    # Barycentric coordinates of the projection.
    m = np.array([b - a, c - a]).T
    uv, *_ = np.linalg.lstsq(m, q - a, rcond=None)
    if uv[0] >= 0 and uv[1] >= 0 and uv[0] + uv[1] <= 1:
        return abs(np.dot(p - a, n))
    return min(point_segment_distance(p, a, b), point_segment_distance(p, b, c), point_segment_distance(p, c, a))


for line in sys.stdin:
    v = [float(x) for x in line.split()]
    if not v:
        continue
    r, s, d, length = v[0], np.array(v[1:4]), np.array(v[4:7]), v[7]
    a, b, c = np.array(v[8:11]), np.array(v[11:14]), np.array(v[14:17])
    gap = lambda t: point_triangle_distance(s + d * t, a, b, c) - r
    samples = np.linspace(0.0, length, 4001)
    touched = [t for t in samples if gap(t) <= 0]
    if not touched:
        print(-1)
        continue
    hi = touched[0]
    lo = max(0.0, hi - length / 4000)
    for _ in range(80):
        mid = 0.5 * (lo + hi)
        if gap(mid) <= 0:
            hi = mid
        else:
            lo = mid
    print("%.12f" % hi)
