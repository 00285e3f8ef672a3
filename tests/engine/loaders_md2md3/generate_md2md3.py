#!/usr/bin/env python3
"""Writes MD2 and MD3 model files field by field, independently of the engine's loaders.

  generate_md2md3.py md2 OUT [--summary FILE] [options]
      47 key frames named stand01..stand40, run1..run6 and "9lives"; 170 packed vertices whose
      light-normal indices run through all 162 table entries; 60 triangles; a 64 x 32 skin.
      The summary has one line per key frame and triangle corner:
      "corner FRAME X Y Z U V", the position in the file's axes and the texture coordinates.
  generate_md2md3.py md3 OUT [--summary FILE] [options]
      10 frames, 2 tags ("tag_a", "tag_b") and 2 surfaces of 12 and 9 vertices. The summary lists
      "vertex SURFACE FRAME X Y Z" (packed units, file axes) and
      "tag FRAME INDEX OX OY OZ A0 .. A8" (the raw record).

Options:
  --seed N            random values (default 1)
  --set FIELD=VALUE   overwrite a header field after layout (md2: magic, version, frame_size,
                      vertices, texcoords, triangles, frames; md3: frames, tags, surfaces)
  --frames N          md2/md3: how many frames to write (default 47 / 10)
  --vertex-index N    md2: corner 0 of triangle 0 names this packed vertex;
                      md3: one surface whose index 0 is N and whose vertices are one more than
                      N's low 16 bits
  --texcoord-index N  md2: corner 0 of triangle 0 names this texture coordinate
  --offset D          md2: every frame is moved by D along each axis
  --normal-index N    md2: every packed vertex of frame 0 has this light-normal index
  --zero-rotation     md3: the axes of tag 0 in every frame are all zero but a8 = -1
  --truncate N        keep only the first N bytes
"""
import argparse
import math
import random
import struct

MD2_NAMES = ["stand%02d" % i for i in range(1, 41)] + ["run%d" % i for i in range(1, 7)] + ["9lives"]
MD2_FIELDS = ["magic", "version", "skin_width", "skin_height", "frame_size", "skins", "vertices",
              "texcoords", "triangles", "glcmds", "frames", "ofs_skins", "ofs_st", "ofs_tris",
              "ofs_frames", "ofs_glcmds", "ofs_end"]


def md2(args, rnd, summary):
    nv, ntc, ntri, sw, sh = 170, 40, 60, 64, 32
    frames = args.frames if args.frames is not None else len(MD2_NAMES)
    names = (MD2_NAMES * ((frames // len(MD2_NAMES)) + 1))[:frames]
    texcoords = [(rnd.randint(-4, 70), rnd.randint(-4, 40)) for _ in range(ntc)]
    # The first corners name every packed vertex in turn, so that every normal index is drawn.
    tris = [([3 * t + c if 3 * t + c < nv else rnd.randrange(nv) for c in range(3)],
             [rnd.randrange(ntc) for _ in range(3)]) for t in range(ntri)]
    if args.vertex_index is not None:
        tris[0][0][0] = args.vertex_index
    if args.texcoord_index is not None:
        tris[0][1][0] = args.texcoord_index
    frame_size = 40 + 4 * nv
    body = b"".join(struct.pack("<hh", s, t) for s, t in texcoords)
    ofs_st = 68
    ofs_tris = ofs_st + len(body)
    body += b"".join(struct.pack("<6H", *(v + t)) for v, t in tris)
    ofs_frames = 68 + len(body)
    for f in range(frames):
        scale = [rnd.uniform(0.002, 0.01) for _ in range(3)]
        translate = [rnd.uniform(-1, 1) + args.offset for _ in range(3)]
        packed = [[rnd.randrange(256) for _ in range(3)] for _ in range(nv)]
        normals = [(i + f) % 162 for i in range(nv)]
        if f == 0 and args.normal_index is not None:
            normals = [args.normal_index] * nv
        body += struct.pack("<6f", *(scale + translate)) + names[f].encode().ljust(16, b"\0")
        body += b"".join(struct.pack("<4B", *(p + [n])) for p, n in zip(packed, normals))
        # Positions as the file stores them after the float round trip.
        s32 = [struct.unpack("<f", struct.pack("<f", v))[0] for v in scale + translate]
        for (vi, ti) in tris:
            for c in range(3):
                p = packed[vi[c]] if vi[c] < nv else [0, 0, 0]
                s, t = texcoords[ti[c]] if ti[c] < ntc else (0, 0)
                pos = [p[k] * s32[k] + s32[3 + k] for k in range(3)]
                summary.append("corner %d %.9g %.9g %.9g %.9g %.9g" % (
                    f, pos[0], pos[1], pos[2], (s + 0.5) / sw, (t + 0.5) / sh))
    # A zero word closes the file: other readers expect every table to end before the file does.
    body += struct.pack("<i", 0)
    header = dict(magic=0x32504449, version=8, skin_width=sw, skin_height=sh, frame_size=frame_size,
                  skins=0, vertices=nv, texcoords=ntc, triangles=ntri, glcmds=0, frames=frames,
                  ofs_skins=68, ofs_st=ofs_st, ofs_tris=ofs_tris, ofs_frames=ofs_frames,
                  ofs_glcmds=64 + len(body), ofs_end=68 + len(body))
    apply_sets(header, args.set)
    return struct.pack("<17i", *[header[k] for k in MD2_FIELDS]) + body


def md3_surface(rnd, frames, nv, big_index, summary, index):
    ntri = nv
    tris = [[rnd.randrange(nv) for _ in range(3)] for _ in range(ntri)]
    if big_index is not None:
        tris[0][0] = big_index
    shaders = b"skin_%d" % index
    ofs_tris = 108
    tri_bytes = b"".join(struct.pack("<3i", *t) for t in tris)
    ofs_shaders = ofs_tris + len(tri_bytes)
    shader_bytes = shaders.ljust(64, b"\0") + struct.pack("<i", 0)
    ofs_st = ofs_shaders + len(shader_bytes)
    st_bytes = b"".join(struct.pack("<2f", rnd.uniform(0, 1), rnd.uniform(0, 1)) for _ in range(nv))
    ofs_xyz = ofs_st + len(st_bytes)
    xyz = b""
    for f in range(frames):
        for _ in range(nv):
            p = [rnd.randint(-3000, 3000) for _ in range(3)]
            xyz += struct.pack("<3h2B", *p, rnd.randrange(256), rnd.randrange(256))
            summary.append("vertex %d %d %d %d %d" % (index, f, *p))
    ofs_end = ofs_xyz + len(xyz)
    head = b"IDP3" + (b"surface%d" % index).ljust(64, b"\0") + struct.pack(
        "<10i", 0, frames, 1, nv, ntri, ofs_tris, ofs_shaders, ofs_st, ofs_xyz, ofs_end)
    return head + tri_bytes + shader_bytes + st_bytes + xyz


def md3(args, rnd, summary):
    frames = args.frames if args.frames is not None else 10
    ntags = 2
    tags = b""
    for f in range(frames):
        for t in range(ntags):
            origin = [rnd.uniform(-20, 20) for _ in range(3)]
            angle = rnd.uniform(-3, 3)
            axis = [rnd.uniform(-1, 1) for _ in range(3)]
            length = math.sqrt(sum(a * a for a in axis)) or 1.0
            axis = [a / length for a in axis]
            axes = rotation_rows(axis, angle)
            if args.zero_rotation and t == 0:
                axes = [0.0] * 8 + [-1.0]
            tags += (b"tag_a" if t == 0 else b"tag_b").ljust(64, b"\0") + struct.pack("<12f", *(origin + axes))
            raw = struct.unpack("<12f", struct.pack("<12f", *(origin + axes)))
            summary.append("tag %d %d " % (f, t) + " ".join("%.9g" % v for v in raw))
    sizes = [12, 9] if args.vertex_index is None else [(args.vertex_index & 0xFFFF) + 1]
    surfaces = b"".join(md3_surface(rnd, frames, n, args.vertex_index if i == 0 else None, summary, i)
                        for i, n in enumerate(sizes))
    header = dict(frames=frames, tags=ntags, surfaces=len(sizes))
    apply_sets(header, args.set)
    ofs_tags = 108
    ofs_surfaces = ofs_tags + len(tags)
    end = ofs_surfaces + len(surfaces)
    head = b"IDP3" + struct.pack("<i", 15) + b"generated".ljust(64, b"\0") + struct.pack(
        "<9i", 0, header["frames"], header["tags"], header["surfaces"], 0, 108, ofs_tags, ofs_surfaces, end)
    return head + tags + surfaces


def rotation_rows(axis, angle):
    x, y, z = axis
    c, s = math.cos(angle), math.sin(angle)
    t = 1 - c
    return [t * x * x + c, t * x * y - s * z, t * x * z + s * y,
            t * x * y + s * z, t * y * y + c, t * y * z - s * x,
            t * x * z - s * y, t * y * z + s * x, t * z * z + c]


def apply_sets(header, sets):
    for item in sets:
        key, value = item.split("=")
        header[key] = int(value, 0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kind", choices=["md2", "md3"])
    parser.add_argument("out")
    parser.add_argument("--summary")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--set", action="append", default=[])
    parser.add_argument("--frames", type=int)
    parser.add_argument("--vertex-index", type=int)
    parser.add_argument("--texcoord-index", type=int)
    parser.add_argument("--normal-index", type=int)
    parser.add_argument("--offset", type=float, default=0.0)
    parser.add_argument("--zero-rotation", action="store_true")
    parser.add_argument("--truncate", type=int)
    args = parser.parse_args()
    rnd = random.Random(args.seed)
    summary = []
    data = (md2 if args.kind == "md2" else md3)(args, rnd, summary)
    if args.truncate is not None:
        data = data[:args.truncate]
    with open(args.out, "wb") as f:
        f.write(data)
    if args.summary:
        with open(args.summary, "w") as f:
            f.write("\n".join(summary) + "\n")


if __name__ == "__main__":
    main()
