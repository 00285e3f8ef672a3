#!/usr/bin/python3
"""Reference facing of billboard nodes, for BillboardTest.cpp.

Each input line: mode, direction source, A (3), U (3), the parent's absolute matrix (16), the
camera's position (3), the camera's view matrix (16) and the node's relative matrix (16), matrices
as the engine stores them (column by column). Prints the node's expected absolute matrix the same
way. Column vectors throughout.
"""
import sys

import numpy as np


def matrix(values):
    return np.array(values, dtype=float).reshape(4, 4).T


def unit(v):
    n = np.linalg.norm(v)
    return v if n == 0 else v / n


def frame(x, y, z):
    m = np.eye(4)
    m[:3, 0], m[:3, 1], m[:3, 2] = x, y, z
    return m


def axis_angle(u, theta):
    # Rotation by theta about the unit axis u, in the sense the node's quaternion takes.
    x, y, z = u * np.sin(theta / 2)
    w = np.cos(theta / 2)
    q = np.array([[1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)],
                  [2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)],
                  [2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)]])
    m = np.eye(4)
    m[:3, :3] = q
    return m


for line in sys.stdin:
    v = [float(x) for x in line.split()]
    if not v:
        continue
    mode, source = int(v[0]), int(v[1])
    a0, u0 = np.array(v[2:5]), np.array(v[5:8])
    parent = matrix(v[8:24])
    camera = np.array(v[24:27])
    view = matrix(v[27:43])
    local = matrix(v[43:59])

    pp = parent[:3, 3].copy()
    pr = parent.copy()
    pr[:3, 3] = 0
    right, up, forward = view[0, :3], view[1, :3], view[2, :3]

    a = unit(pr[:3, :3] @ a0)
    u = unit(pr[:3, :3] @ u0)
    s = unit(np.cross(u, a))
    t = unit(np.cross(a, s))
    d = -forward if source == 2 else unit(camera - pp)

    if mode == 2:
        p = unit(np.cross(np.cross(u, d), u))
        g = unit(np.cross(s, u))
        theta = np.arccos(np.clip(np.dot(g, p), -1, 1))
        if np.dot(np.cross(g, p), u) >= 0:
            theta = -theta
        r = axis_angle(u, theta)
    else:
        if source == 2:
            target = frame(right, up, d)
        else:
            c = unit(np.cross(d, up))
            target = frame(-c, unit(np.cross(c, d)), d)
        rest = frame(s, t, a)
        if abs(np.linalg.det(rest)) > 1e-6:
            rest = np.linalg.inv(rest)
        r = target @ rest

    translate = np.eye(4)
    translate[:3, 3] = pp
    result = translate @ r @ pr @ local
    print(" ".join("%.9g" % x for x in result.T.reshape(16)))
