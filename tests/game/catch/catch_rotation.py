# The landed fish's orientation during the lift, written from its description. Each input line is
# either "goal ex ey ez tx ty tz" (the line's end and the rod tip) or "slerp x1 y1 z1 w1 x2 y2 z2 w2
# t"; each output line is the quaternion "x y z w".
import sys
import numpy as np


def goal(end, tip):
    v = np.array([tip[0] - end[0], 0.0, tip[2] - end[2]])
    n = np.linalg.norm(v)
    if n > 0:
        v = v / n
    a = np.arccos(np.clip(-v[0], -1.0, 1.0))
    h = -a / 2.0
    q = -np.pi / 4.0
    return np.array([-np.sin(h) * np.sin(q), np.sin(h) * np.cos(q), np.cos(h) * np.sin(q), np.cos(h) * np.cos(q)])


def slerp(q1, q2, t):
    d = float(np.dot(q1, q2))
    if d < 0:
        q1, d = -q1, -d
    if d > 1.0 - 1e-9:
        r = (1.0 - t) * q1 + t * q2
        return r / np.linalg.norm(r)
    theta = np.arccos(d)
    return (np.sin((1.0 - t) * theta) * q1 + np.sin(t * theta) * q2) / np.sin(theta)


for line in sys.stdin:
    parts = line.split()
    if not parts:
        continue
    v = np.array([float(x) for x in parts[1:]], dtype=np.float64)
    r = goal(v[0:3], v[3:6]) if parts[0] == "goal" else slerp(v[0:4], v[4:8], v[8])
    print(" ".join("%.9f" % x for x in r))
