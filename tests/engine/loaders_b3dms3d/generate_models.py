#!/usr/bin/env python3
"""Writes skinned B3D and MS3D models field by field, independently of the engine's loaders.

  generate_models.py b3d OUT --grid W H      a W x H grid of quads (2WH triangles) in a root node
                                             moved by (1, 2, 3), weighted half to the root and half
                                             to a child bone, with position, scale and rotation keys
  generate_models.py ms3d OUT --grid W H [--version 3|4]
                                             the same grid with (W+1)(H+1) shared vertices, two
                                             joints with keys and, for version 4, a weight section
"""
import argparse
import struct


def grid(w, h):
    verts = [(float(x), float(y), 0.25 * ((x + y) % 3)) for y in range(h + 1) for x in range(w + 1)]
    tris = []
    for y in range(h):
        for x in range(w):
            a = y * (w + 1) + x
            b, c, d = a + 1, a + w + 1, a + w + 2
            tris += [(a, b, d), (a, d, c)]
    return verts, tris


def chunk(tag, content):
    return tag.encode() + struct.pack("<i", len(content)) + content


def b3d(w, h):
    verts, tris = grid(w, h)
    vrts = struct.pack("<iii", 1, 1, 2)
    for (x, y, z) in verts:
        vrts += struct.pack("<8f", x, y, z, 0, 0, 1, x / w, y / h)
    tri = struct.pack("<i", -1) + b"".join(struct.pack("<3i", *t) for t in tris)
    mesh = chunk("MESH", struct.pack("<i", -1) + chunk("VRTS", vrts) + chunk("TRIS", tri))
    half = len(verts) // 2
    root_bone = chunk("BONE", b"".join(struct.pack("<if", i, 1.0) for i in range(half)))
    child_bone = chunk("BONE", b"".join(struct.pack("<if", i, 1.0) for i in range(half, len(verts))))
    keys = chunk("KEYS", struct.pack("<i", 7) + b"".join(
        struct.pack("<i10f", f, 0, 0, f * 0.1, 1, 1, 1, 1, 0, 0, 0) for f in (1, 10, 20)))
    child = chunk("NODE", b"child\0" + struct.pack("<10f", 0, 0, 1, 1, 1, 1, 1, 0, 0, 0) + child_bone + keys)
    root = chunk("NODE", b"root\0" + struct.pack("<10f", 1, 2, 3, 1, 1, 1, 1, 0, 0, 0) + mesh + root_bone + child)
    return chunk("BB3D", struct.pack("<i", 1) + root)


def ms3d(w, h, version):
    verts, tris = grid(w, h)
    half = len(verts) // 2
    out = b"MS3D000000" + struct.pack("<iH", version, len(verts))
    for i, (x, y, z) in enumerate(verts):
        out += struct.pack("<B3fbB", 0, x, y, z, 0 if i < half else 1, 1)
    out += struct.pack("<H", len(tris))
    for t in tris:
        s = [verts[i][0] / w for i in t]
        tt = [verts[i][1] / h for i in t]
        out += struct.pack("<H3H", 0, *t) + struct.pack("<9f", 0, 0, 1, 0, 0, 1, 0, 0, 1)
        out += struct.pack("<3f3fBB", *s, *tt, 1, 0)
    out += struct.pack("<H", 1) + struct.pack("<B32sH", 0, b"grid", len(tris))
    out += b"".join(struct.pack("<H", i) for i in range(len(tris))) + struct.pack("<B", 0)
    out += struct.pack("<H", 1) + struct.pack("<32s16f2fB128s128s", b"mat", *([0.2] * 4), *([0.8] * 4),
                                               *([0.0] * 4), *([0.0] * 4), 8.0, 1.0, 0, b"", b"")
    out += struct.pack("<ffiH", 24.0, 0.0, 20, 2)
    for name, parent, pos in ((b"root", b"", (1, 2, 3)), (b"child", b"root", (0, 0, 1))):
        out += struct.pack("<B32s32s6fHH", 0, name, parent, 0, 0, 0, *pos, 2, 2)
        out += struct.pack("<8f", 0, 0, 0, 0, 1, 0, 0.5, 0)
        out += struct.pack("<8f", 0, 0, 0, 0, 1, 0, 0, 1)
    if version == 4:
        out += struct.pack("<i4I", 1, 0, 0, 0, 0) + struct.pack("<i", 2)
        out += b"".join(struct.pack("<3b3Bi", 1, -1, -1, 60, 0, 0, 0) for _ in verts)
    return out


def main():
    p = argparse.ArgumentParser()
    p.add_argument("format", choices=["b3d", "ms3d"])
    p.add_argument("out")
    p.add_argument("--grid", nargs=2, type=int, default=[4, 4])
    p.add_argument("--version", type=int, default=4)
    a = p.parse_args()
    data = b3d(*a.grid) if a.format == "b3d" else ms3d(a.grid[0], a.grid[1], a.version)
    with open(a.out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
