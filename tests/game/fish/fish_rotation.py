#!/usr/bin/env python3
"""The fish model's rotation in its three modes, evaluated independently of the game.

Input lines "mode x y z yaw" (mode 0 direction, 1 heading only, 2 yaw); output "x y z w".
"""
import sys
import numpy as np

def hamilton(p, q):
    px, py, pz, pw = p
    qx, qy, qz, qw = q
    return (pw*qx + px*qw + py*qz - pz*qy,
            pw*qy - px*qz + py*qw + pz*qx,
            pw*qz + px*qy - py*qx + pz*qw,
            pw*qw - px*qx - py*qy - pz*qz)

for line in sys.stdin:
    mode, dx, dy, dz, yaw = line.split()
    dx, dy, dz, yaw = float(dx), float(dy), float(dz), float(yaw)
    if mode == "0":
        a = np.arctan2(dz, dx)
        hl = np.clip(np.cos(a) * dx + np.sin(a) * dz, -1.0, 1.0)
        p = np.arccos(hl)
        s = np.sin(p / 2)
        P = (dy * np.sin(a) * s, (np.cos(a) * dz - np.sin(a) * dx) * s, -dy * np.cos(a) * s, np.cos(p / 2))
        Y = (0.0, np.sin(a / 2), 0.0, np.cos(a / 2))
        q = hamilton(P, Y)
    elif mode == "1":
        n = np.array([dx, dz]) / np.hypot(dx, dz)
        if n[0] >= 1:
            q = (0.0, 0.0, 0.0, 1.0)
        elif n[0] > -1:
            s = np.sqrt(2 * (n[0] + 1))
            q = (0.0, n[1] / s, 0.0, s / 2)
        else:
            q = (0.0, 1.0, 0.0, 0.0)
    else:
        t = yaw % (2 * np.pi)
        q = np.array([0.0, np.sin(t / 2), 0.0, np.cos(t / 2)])
        q = q / np.linalg.norm(q)
    print(" ".join(repr(float(v)) for v in q))
