#!/usr/bin/env python3
"""Reference linear-blend skinning for the skinned mesh tests, computed with numpy.

Input lines (joints, vertices and weights are numbered in the order they appear):

  frame F                          the animation frame to pose
  joint PARENT qx qy qz qw tx ty tz   rest pose relative to the parent joint (-1: none)
  poskey J FRAME x y z             position keys of joint J, in rising frame order
  scalekey J FRAME x y z
  rotkey J FRAME qx qy qz qw
  vertex x y z nx ny nz            rest position and normal
  weight J V STRENGTH

Conventions: column vectors here. The engine's quaternions turn points by the inverse of the usual
rotation, so a quaternion q stands for R(q)^T. A joint's pose is translate * rotate * scale; its
world pose is its parent's world pose times its own. A joint with keys takes its position from its
position keys (else its rest translation), its rotation from its rotation keys (else its rest
rotation) and a scale only from scale keys. Between two keys values are blended linearly, rotations
along the shorter great arc; outside the keys the nearest key holds. Weights are normalised per
vertex; a vertex moves by the sum over its weights of strength * world(animated) * world(rest)^-1,
its normal by the same sum without translation.

Output: one line per vertex, the skinned position and normal.
"""
import sys

import numpy as np


def rotation(q):
    x, y, z, w = q / np.linalg.norm(q)
    usual = np.array([
        [1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
        [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
        [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)],
    ])
    return usual.T


def pose(q, t, s):
    m = np.identity(4)
    m[:3, :3] = rotation(q) @ np.diag(s)
    m[:3, 3] = t
    return m


def slerp(a, b, u):
    d = np.dot(a, b)
    if d < 0:
        a, d = -a, -d
    if d > 0.9995:
        r = a + (b - a) * u
        return r / np.linalg.norm(r)
    theta = np.arccos(d)
    return (np.sin((1 - u) * theta) * a + np.sin(u * theta) * b) / np.sin(theta)


def sample(keys, frame, blend):
    if frame <= keys[0][0]:
        return keys[0][1]
    for (f0, v0), (f1, v1) in zip(keys, keys[1:]):
        if frame <= f1:
            return blend(v0, v1, (frame - f0) / (f1 - f0))
    return keys[-1][1]


def lerp(a, b, u):
    return a + (b - a) * u


def main():
    frame = 0.0
    joints, vertices, weights = [], [], []
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        kind, numbers = words[0], [float(w) for w in words[1:]]
        if kind == 'frame':
            frame = numbers[0]
        elif kind == 'joint':
            joints.append({'parent': int(numbers[0]), 'q': np.array(numbers[1:5]), 't': np.array(numbers[5:8]),
                           'pos': [], 'scale': [], 'rot': []})
        elif kind in ('poskey', 'scalekey', 'rotkey'):
            name = {'poskey': 'pos', 'scalekey': 'scale', 'rotkey': 'rot'}[kind]
            joints[int(numbers[0])][name].append((numbers[1], np.array(numbers[2:])))
        elif kind == 'vertex':
            vertices.append((np.array(numbers[0:3]), np.array(numbers[3:6])))
        elif kind == 'weight':
            weights.append((int(numbers[0]), int(numbers[1]), numbers[2]))

    rest_world, animated_world = [], []
    for j in joints:
        rest = pose(j['q'], j['t'], np.ones(3))
        if j['pos'] or j['scale'] or j['rot']:
            t = sample(j['pos'], frame, lerp) if j['pos'] else j['t']
            q = sample(j['rot'], frame, slerp) if j['rot'] else j['q']
            s = sample(j['scale'], frame, lerp) if j['scale'] else np.ones(3)
            animated = pose(q, t, s)
        else:
            animated = rest
        parent = j['parent']
        rest_world.append(rest if parent < 0 else rest_world[parent] @ rest)
        animated_world.append(animated if parent < 0 else animated_world[parent] @ animated)

    totals = np.zeros(len(vertices))
    for _, v, s in weights:
        totals[v] += s
    for index, (p, n) in enumerate(vertices):
        position, normal = np.zeros(3), np.zeros(3)
        for j, v, s in weights:
            if v != index:
                continue
            pull = animated_world[j] @ np.linalg.inv(rest_world[j])
            strength = s / totals[v]
            position += strength * (pull @ np.append(p, 1.0))[:3]
            normal += strength * (pull[:3, :3] @ n)
        print(' '.join('%.9g' % x for x in np.concatenate([position, normal])))


if __name__ == '__main__':
    main()
