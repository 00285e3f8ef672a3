#!/usr/bin/env python3
"""Reference values for the scene node tests, computed with numpy from plain geometry.

Matrices use the engine's layout: element 4 * row + column, points are row vectors (p' = p M) and
the translation sits in row 3. One case per input line, one line of numbers per case on output.

  chain N  then N groups of 9 numbers: position, Euler angles in degrees (about X, then Y, then Z),
           scale -- each node the child of the one before.
           Output: the 16 elements of the last node's world matrix.

  camera ORTHO px py pz tx ty tz ux uy uz fov aspect near far
           A camera without parent at p looking at t with the up vector u. ORTHO is 0 or 1; in the
           orthogonal case fov is the half height of the view volume.
           Output: view (16), projection (16), the planes far, near, left, right, bottom, top as
           (normal, distance) with outward normals (24), the frustum box min and max (6).
"""
import sys

import numpy as np


def rotation_rows(ex, ey, ez):
    """Rotation about X, then Y, then Z by the given degrees, as the engine's row layout."""
    ax, ay, az = np.radians([ex, ey, ez])
    rx = np.array([[1, 0, 0], [0, np.cos(ax), -np.sin(ax)], [0, np.sin(ax), np.cos(ax)]])
    ry = np.array([[np.cos(ay), 0, np.sin(ay)], [0, 1, 0], [-np.sin(ay), 0, np.cos(ay)]])
    rz = np.array([[np.cos(az), -np.sin(az), 0], [np.sin(az), np.cos(az), 0], [0, 0, 1]])
    return rz @ ry @ rx


def local_matrix(values):
    position, euler, scale = values[0:3], values[3:6], values[6:9]
    m = np.identity(4)
    m[:3, :3] = np.diag(scale) @ rotation_rows(*euler)
    m[3, :3] = position
    return m


def chain(numbers):
    count = int(numbers[0])
    world = np.identity(4)
    for i in range(count):
        world = local_matrix(numbers[1 + 9 * i:10 + 9 * i]) @ world
    return list(world.flatten())


def unit(v):
    n = np.linalg.norm(v)
    return v / n if n > 0 else v


def outward_plane(a, b, c, inside):
    """Plane through three points with its normal pointing away from the inside point."""
    normal = unit(np.cross(b - a, c - a))
    d = -normal.dot(a)
    if normal.dot(inside) + d > 0:
        normal, d = -normal, -d
    return list(normal) + [d]


def camera(numbers):
    ortho = numbers[0] != 0
    p, t, up = np.array(numbers[1:4]), np.array(numbers[4:7]), unit(np.array(numbers[7:10]))
    fov, aspect, near, far = numbers[10:14]

    # Camera axes in world space: z towards the target, x = z cross up, y = x cross z.
    z = unit(t - p)
    x = unit(np.cross(z, up))
    y = np.cross(x, z)
    camera_to_world = np.identity(4)
    camera_to_world[0, :3], camera_to_world[1, :3], camera_to_world[2, :3] = x, y, z
    camera_to_world[3, :3] = p
    view = np.linalg.inv(camera_to_world)

    projection = np.zeros((4, 4))
    if ortho:
        half_w, half_h = fov * aspect, fov
        projection[0, 0], projection[1, 1] = 1 / half_w, 1 / half_h
        projection[2, 2] = 1 / (far - near)
        projection[3, 2] = -near / (far - near)
        projection[3, 3] = 1
    else:
        h = 1 / np.tan(fov / 2)
        projection[0, 0], projection[1, 1] = h / aspect, h
        projection[2, 2] = far / (far - near)
        projection[2, 3] = 1
        projection[3, 2] = -near * far / (far - near)

    def corner(depth, sx, sy):
        if ortho:
            hx, hy = fov * aspect, fov
        else:
            hy = depth * np.tan(fov / 2)
            hx = hy * aspect
        return p + z * depth + x * (sx * hx) + y * (sy * hy)

    inside = p + z * (near + far) / 2
    n = {(sx, sy): corner(near, sx, sy) for sx in (-1, 1) for sy in (-1, 1)}
    f = {(sx, sy): corner(far, sx, sy) for sx in (-1, 1) for sy in (-1, 1)}
    planes = []
    planes += outward_plane(f[-1, -1], f[1, -1], f[1, 1], inside)  # far
    planes += outward_plane(n[-1, -1], n[1, -1], n[1, 1], inside)  # near
    planes += outward_plane(n[-1, -1], n[-1, 1], f[-1, 1], inside)  # left: the -x side
    planes += outward_plane(n[1, -1], n[1, 1], f[1, 1], inside)  # right
    planes += outward_plane(n[-1, -1], n[1, -1], f[1, -1], inside)  # bottom: the -y side
    planes += outward_plane(n[-1, 1], n[1, 1], f[1, 1], inside)  # top

    points = np.array([p] + list(f.values()))
    box = list(points.min(axis=0)) + list(points.max(axis=0))
    return list(view.flatten()) + list(projection.flatten()) + planes + box


def main():
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        numbers = [float(w) for w in words[1:]]
        result = {"chain": chain, "camera": camera}[words[0]](numbers)
        print(" ".join("%.9g" % v for v in result))


if __name__ == "__main__":
    main()
