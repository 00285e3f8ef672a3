#!/usr/bin/env python3
"""Projects points of the trophy screen's cover flow onto the landscape screen.

Each input line: x y e, a point drawn at (x, y) of a card whose shift is e. The card is moved by
(e, -(|e| div 20) - 160, |e| / 1.5 + 415.68) under the client's 3D mode: the modelview turned by
-90 degrees about z after 180 degrees about x, the projection with f = 1 / tan(30 degrees) of
entries (0,0) = 1.5 f, (1,1) = f, (2,2) = -1, (3,2) = -1, the portrait viewport 320 x 480. A
portrait pixel (px, py from the top) is the landscape point (py, 320 - px). Prints X Y per line."""
import math
import sys

import numpy as np


def rot_z(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return np.array([[c, -s, 0, 0], [s, c, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]])


def rot_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return np.array([[1, 0, 0, 0], [0, c, -s, 0], [0, s, c, 0], [0, 0, 0, 1]])


def translate(x, y, z):
    m = np.identity(4)
    m[:3, 3] = [x, y, z]
    return m


f = 1 / math.tan(math.radians(30))
projection = np.zeros((4, 4))
projection[0, 0] = 1.5 * f
projection[1, 1] = f
projection[2, 2] = -1
projection[3, 2] = -1

for line in sys.stdin:
    if not line.strip():
        continue
    x, y, e = (float(v) for v in line.split())
    shift = translate(e, -(abs(int(e)) // 20) - 160, abs(e) / 1.5 + 415.68)
    clip = projection @ rot_z(-90) @ rot_x(180) @ shift @ np.array([x, y, 0, 1])
    ndc = clip[:3] / clip[3]
    px = (ndc[0] + 1) * 160
    py = 480 - (ndc[1] + 1) * 240
    print(py, 320 - px)
