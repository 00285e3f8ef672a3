#!/usr/bin/env python3
"""Interpolated MD3 tags, from the raw records, with numpy.

Reads "A B T" (two stored frames and a fraction), then one row per tag record:
"FRAME TAG OX OY OZ A0 .. A8". Prints one row per tag: the position (second and third axes
exchanged) blended linearly, then the rotation (X Y Z W) slerped along the shorter arc.
"""
import sys
import numpy as np
head = sys.stdin.readline().split()
a, b, t = int(head[0]), int(head[1]), float(head[2])
rows = np.loadtxt(sys.stdin, ndmin=2)
def quat(r):
    m = r[5:14]
    q = np.array([m[7], 0.0, -m[6], 1.0 + m[8]])
    return q / np.linalg.norm(q)
def slerp(p, q, t):
    d = np.dot(p, q)
    if d < 0:
        p, d = -p, -d
    if 1.0 - d < 0.05:
        r = p * (1 - t) + q * t
        return r / np.linalg.norm(r)
    th = np.arccos(d)
    return (np.sin(th * (1 - t)) * p + np.sin(th * t) * q) / np.sin(th)
for tag in range(2):
    ra = rows[(rows[:, 0] == a) & (rows[:, 1] == tag)][0]
    rb = rows[(rows[:, 0] == b) & (rows[:, 1] == tag)][0]
    pa, pb = ra[[2, 4, 3]], rb[[2, 4, 3]]
    print(*(list(pa + t * (pb - pa)) + list(slerp(quat(ra), quat(rb), t))))
