#!/usr/bin/python3
"""Reference skinning of the two-joint bar used by SkinnedMeshTest.cpp.

Column vectors, 4x4 matrices. Joint 0 sits at the origin, joint 1 at (1, 0, 0) below it, turned
90 degrees about +Z (x goes to y); the bind shape lifts the bar by 0.5 in y. Prints each vertex's
skinned position and normal (nan for a vertex without influence).
"""
import numpy as np


def translate(x, y, z):
    m = np.eye(4)
    m[:3, 3] = (x, y, z)
    return m


def rot_z(deg):
    a = np.radians(deg)
    m = np.eye(4)
    m[:2, :2] = [[np.cos(a), -np.sin(a)], [np.sin(a), np.cos(a)]]
    return m


bind_shape = translate(0, 0.5, 0)
absolute = [np.eye(4), translate(1, 0, 0) @ rot_z(90)]
inverse_bind = [np.eye(4), translate(-1, 0, 0)]
skinning = [absolute[j] @ inverse_bind[j] @ bind_shape for j in range(2)]

positions = [(0, 0, 0), (1, 0, 0), (2, 0, 0), (1.5, 0, 0), (2, 0, 0)]
normal = np.array([0, 1, 0, 0.0])
weights = [1.0, 0.5, 0.25]
influences = [[(0, 0)], [(0, 1), (1, 2)], [(1, 0)], [], [(0, 1), (1, 1)]]

for v, pairs in enumerate(influences):
    p = np.zeros(4)
    n = np.zeros(4)
    total = 0.0
    for joint, w in pairs:
        p += weights[w] * (skinning[joint] @ np.array([*positions[v], 1.0]))
        n += weights[w] * (skinning[joint] @ normal)
        total += weights[w]
    if total == 0:
        p[:] = n[:] = np.nan
    elif total != 1:
        p /= total
        n /= total
    print("{{%.6ff, %.6ff, %.6ff}, {%.6ff, %.6ff, %.6ff}}," % (*p[:3], *n[:3]))
