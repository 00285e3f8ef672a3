#!/usr/bin/env python3
"""Writes level files ("IBSP", version 46) record by record, with their shader scripts (CR LF line
ends) and textures made by ImageMagick, independently of the engine's reader.

  generate_q3.py OUT arena [--version N]
      OUT/maps/arena.bsp: 3 textures (textures/base/wall, textures/base/floor without shaders,
      textures/fx/glow with one in scripts/fx.shader), 2 light maps of seeded bytes, faces:
        0 polygon  wall,  light map 0, a quad whose first vertex is (0.4, 1.6, -0.5)
        1 mesh     floor, light map 1000, colour bytes 64 (vertex colours)
        2 polygon  no texture, no light map
        3 patch    wall,  light map 1, 3 x 3
        4 billboard glow
        5 polygon  glow (shader-drawn)
      entities: worldspawn with message Arena, info_player_start, one block with a nested block.
  generate_q3.py OUT patch W H [--lightmap]
      OUT/maps/patch.bsp: one W x H patch face on textures/base/wall with seeded control points
      (light map 0 with --lightmap); OUT/grid.txt lists the control points, one per line:
      x y z nx ny nz u v lu lv r g b a (file axes, colour bytes).
  generate_q3.py OUT materials
      OUT/maps/mat.bsp: one texture per material case under textures/mat/, scripts/mat.shader,
      one light map, no faces.
  generate_q3.py OUT big N
      OUT/maps/big.bsp: N polygon faces of 1,000 vertices each on textures/base/wall.
  generate_q3.py OUT repeated N
      OUT/maps/repeated.bsp: N polygon faces on textures/base/wall, all naming the same 1,000
      vertices and indices.
  generate_q3.py OUT crowded T L
      OUT/maps/crowded.bsp: T texture records and L light maps of zero bytes, no faces.
  generate_q3.py OUT broken
      OUT/maps/broken.bsp: the arena with the lightmap lump running past the end of the file,
      faces whose vertex, mesh-vertex and grid ranges leave their arrays, and a 0 x 3 patch.

Options for every level: --truncate N keeps only the first N bytes of the level file;
--no-lightmaps leaves the light-map lump empty (small seeds for the fuzz targets).
"""
import argparse
import os
import random
import struct
import subprocess

LIGHTMAP_BYTES = 128 * 128 * 3
CRLF = "\r\n"


class Level:
    def __init__(self):
        self.entities = b""
        self.textures = []  # names
        self.lightmaps = []  # bytes
        self.vertices = []  # (pos, uv, luv, normal, rgba)
        self.mesh_verts = []
        self.effects = []
        self.faces = []  # dicts

    def vertex(self, pos, uv=(0, 0), luv=(0, 0), normal=(0, 0, 1), rgba=(255, 255, 255, 255)):
        self.vertices.append((pos, uv, luv, normal, rgba))
        return len(self.vertices) - 1

    def face(self, **fields):
        face = dict(texture=-1, effect=-1, type=1, first=0, count=0, mesh_first=0, mesh_count=0,
                    lightmap=-1, size=(0, 0))
        face.update(fields)
        self.faces.append(face)

    def polygon(self, texture, lightmap, points, rgba=(255, 255, 255, 255), kind=1):
        first = len(self.vertices)
        for p in points:
            self.vertex(p, uv=(p[0] / 8.0, p[1] / 8.0), luv=(0.25, 0.75), normal=(0, 0, 2), rgba=rgba)
        mesh_first = len(self.mesh_verts)
        for i in range(1, len(points) - 1):
            self.mesh_verts += [0, i, i + 1]
        self.face(texture=texture, type=kind, first=first, count=len(points), mesh_first=mesh_first,
                  mesh_count=len(self.mesh_verts) - mesh_first, lightmap=lightmap)

    def pack(self, version=46, lump_overrides=None):
        lumps = [b""] * 17
        lumps[0] = self.entities
        lumps[1] = b"".join(struct.pack("<64sII", n.encode(), 0, 0) for n in self.textures)
        lumps[10] = b"".join(struct.pack("<3f2f2f3f4B", *p, *uv, *luv, *n, *c)
                             for (p, uv, luv, n, c) in self.vertices)
        lumps[11] = b"".join(struct.pack("<i", m) for m in self.mesh_verts)
        lumps[12] = b"".join(struct.pack("<64sii", n.encode(), 0, 0) for n in self.effects)
        lumps[13] = b"".join(
            struct.pack("<8i2i2i3f6f3f2i", f["texture"], f["effect"], f["type"], f["first"], f["count"],
                        f["mesh_first"], f["mesh_count"], f["lightmap"], 0, 0, 0, 0, *([0.0] * 12),
                        *f["size"]) for f in self.faces)
        lumps[14] = b"".join(self.lightmaps)
        directory, body, offset = [], b"", 8 + 17 * 8
        for data in lumps:
            directory.append((offset, len(data)))
            body += data
            offset += len(data)
        for lump, entry in (lump_overrides or {}).items():
            directory[lump] = entry
        header = b"IBSP" + struct.pack("<i", version)
        header += b"".join(struct.pack("<ii", o, n) for o, n in directory)
        return header + body


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def script(path, lines):
    write(path, CRLF.join(lines).encode() + CRLF.encode())


def image(path, colour):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.check_call(["convert", "-size", "4x4", "xc:" + colour, path])


def lightmap(rng):
    return bytes(rng.randrange(256) for _ in range(LIGHTMAP_BYTES))


def base_textures(out):
    image(os.path.join(out, "textures/base/wall.jpg"), "#804020")
    image(os.path.join(out, "textures/base/floor.tga"), "#208040")


def arena_level(out, rng):
    base_textures(out)
    image(os.path.join(out, "textures/fx/glow.tga"), "#ffff00")
    script(os.path.join(out, "scripts/common.shader"),
           ["// shared shaders", "textures/common/clip", "{", "\tsurfaceparm nodraw", "}"])
    script(os.path.join(out, "scripts/fx.shader"),
           ["textures/fx/glow", "{", "\tcull none", "\t{", "\t\tmap textures/fx/glow.tga",
            "\t\tblendFunc GL_ONE GL_ONE", "\t}", "}"])
    level = Level()
    level.textures = ["textures/base/wall", "textures/base/floor", "textures/fx/glow"]
    level.lightmaps = [lightmap(rng), lightmap(rng)]
    level.entities = ('{\n"classname" "worldspawn"\n"message" "Arena"\n}\n'
                      '{\n"classname" "info_player_start"\n"origin" "0 0 24"\n}\n'
                      '{\n"classname" "nested"\n{\n"inner" "1"\n}\n}\n').encode() + b"\0"
    level.polygon(0, 0, [(0.4, 1.6, -0.5), (64, 0, 0), (64, 64, 0), (0, 64, 0)])
    level.polygon(1, 1000, [(0, 0, 32), (32, 0, 32), (32, 32, 32)], rgba=(64, 16, 100, 63), kind=3)
    level.polygon(-1, -1, [(0, 0, 0), (8, 0, 0), (8, 8, 0)])
    first = len(level.vertices)
    for r in range(3):
        for c in range(3):
            level.vertex((c * 16.0, r * 16.0, (r == 1 and c == 1) * 32.0), uv=(c / 2.0, r / 2.0))
    level.face(texture=0, type=2, first=first, count=9, lightmap=1, size=(3, 3))
    level.face(texture=2, type=4, first=0, count=0)
    level.polygon(2, -1, [(0, 0, 96), (16, 0, 96), (16, 16, 96)])
    level.effects = ["scripts/fx.shader"]
    return level


def patch_level(out, rng, width, height, with_lightmap):
    base_textures(out)
    level = Level()
    level.textures = ["textures/base/wall"]
    level.lightmaps = [lightmap(rng)]
    first = len(level.vertices)
    rows = []
    for r in range(height):
        for c in range(width):
            pos = (c * 20.0 + rng.uniform(-7, 7), rng.uniform(-30, 30), r * 20.0 + rng.uniform(-7, 7))
            normal = (rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(0.2, 1))
            uv = (rng.uniform(0, 2), rng.uniform(0, 2))
            luv = (rng.uniform(0, 1), rng.uniform(0, 1))
            rgba = tuple(rng.randrange(256) for _ in range(4))
            level.vertex(pos, uv, luv, normal, rgba)
            packed = struct.unpack("<3f2f2f3f", struct.pack("<3f2f2f3f", *pos, *uv, *luv, *normal))
            rows.append(" ".join(repr(v) for v in packed[0:3] + packed[7:10] + packed[3:7]) +
                        " " + " ".join(str(v) for v in rgba))
    level.face(texture=0, type=2, first=first, count=width * height, lightmap=0 if with_lightmap else -1,
               size=(width, height))
    write(os.path.join(out, "grid.txt"), ("\n".join(rows) + "\n").encode())
    return level


MATERIAL_SHADERS = [
    ("add", [["blendFunc GL_ONE GL_ONE"]], []),
    ("filter", [["blendfunc filter"]], []),
    ("dstzero", [["blendfunc gl_dst_color gl_zero"]], []),
    ("alpharef", [["blendfunc blend", "alphafunc ge128"]], []),
    ("lone", [["blendfunc gl_one"]], []),
    ("solid", [["blendfunc gl_one gl_zero"]], []),
    ("cullnone", [], ["cull none"]),
    ("culldisable", [], ["cull disable"]),
    ("culltwosided", [], ["cull twosided"]),
    ("nolm", [], ["surfaceparm nolightmap"]),
    ("lmstage", [["map $lightmap"], ["map textures/mat/detail.tga"]], []),
    ("self", [["map textures/mat/self.tga"]], []),
    ("three", [["map a"], ["map b"], ["map c"]], []),
]


def materials_level(out, rng):
    base_textures(out)
    for name, colour in (("plain.jpg", "#102030"), ("detail.tga", "#405060"), ("self.tga", "#708090")):
        image(os.path.join(out, "textures/mat", name), colour)
    lines = []
    for name, stages, keywords in MATERIAL_SHADERS:
        lines += ["textures/mat/" + name, "{"] + ["\t" + k for k in keywords]
        for stage in stages:
            lines += ["\t{"] + ["\t\t" + s for s in stage] + ["\t}"]
        lines += ["}"]
    script(os.path.join(out, "scripts/mat.shader"), lines)
    level = Level()
    level.textures = ["textures/mat/" + s[0] for s in MATERIAL_SHADERS] + ["textures/mat/plain"]
    level.lightmaps = [lightmap(rng)]
    return level


def big_level(out, rng, faces):
    base_textures(out)
    level = Level()
    level.textures = ["textures/base/wall"]
    for f in range(faces):
        points = [(float(i % 100), float(f), float(i // 100)) for i in range(1000)]
        level.polygon(0, -1, points)
    return level


def repeated_level(out, rng, faces):
    level = big_level(out, rng, 1)
    level.faces += [dict(level.faces[0]) for _ in range(faces - 1)]
    return level


def crowded_level(textures, lightmaps):
    level = Level()
    level.textures = ["textures/crowd/%d" % t for t in range(textures)]
    level.lightmaps = [bytes(LIGHTMAP_BYTES)] * lightmaps
    return level


def broken_level(out, rng):
    level = arena_level(out, rng)
    verts, meshes = len(level.vertices), len(level.mesh_verts)
    level.face(texture=0, type=1, first=verts - 2, count=3, mesh_first=0, mesh_count=3)
    level.face(texture=0, type=3, first=0, count=3, mesh_first=meshes + 1, mesh_count=3)
    level.face(texture=0, type=1, first=0, count=3, mesh_first=0, mesh_count=3, lightmap=-7)
    level.face(texture=0, type=2, first=verts - 4, count=9, size=(3, 3))
    level.face(texture=0, type=2, first=0, count=0, size=(0, 3))
    level.face(texture=0, type=2, first=0, count=0, size=(-3, -3))
    level.face(texture=0, type=1, first=-5, count=3, mesh_first=-1, mesh_count=3)
    level.face(texture=99, type=1, first=0, count=3, mesh_first=0, mesh_count=3, lightmap=0)
    level.face(texture=0, type=7, first=0, count=3)
    level.mesh_verts += [0, 1, 77]  # a triangle naming a vertex beyond its face
    level.face(texture=0, type=1, first=0, count=3, mesh_first=len(level.mesh_verts) - 3, mesh_count=3)
    data = level.pack()
    directory_entry = 8 + 14 * 8
    offset = struct.unpack_from("<i", data, directory_entry)[0]
    return level, {14: (offset, len(data) * 4), 12: (len(data) + 100, 72), 0: (-5, 10)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("kind")
    parser.add_argument("numbers", nargs="*", type=int)
    parser.add_argument("--version", type=int, default=46)
    parser.add_argument("--lightmap", action="store_true")
    parser.add_argument("--truncate", type=int)
    parser.add_argument("--no-lightmaps", action="store_true")
    args = parser.parse_args()
    rng = random.Random(7)
    overrides = None
    if args.kind == "arena":
        level, name = arena_level(args.out, rng), "arena"
    elif args.kind == "patch":
        level, name = patch_level(args.out, rng, args.numbers[0], args.numbers[1], args.lightmap), "patch"
    elif args.kind == "materials":
        level, name = materials_level(args.out, rng), "mat"
    elif args.kind == "big":
        level, name = big_level(args.out, rng, args.numbers[0]), "big"
    elif args.kind == "repeated":
        level, name = repeated_level(args.out, rng, args.numbers[0]), "repeated"
    elif args.kind == "crowded":
        level, name = crowded_level(args.numbers[0], args.numbers[1]), "crowded"
    elif args.kind == "broken":
        (level, overrides), name = broken_level(args.out, rng), "broken"
    else:
        raise SystemExit("unknown kind " + args.kind)
    if args.no_lightmaps:
        level.lightmaps = []
    data = level.pack(args.version, overrides)
    if args.truncate is not None:
        data = data[:args.truncate]
    write(os.path.join(args.out, "maps", name + ".bsp"), data)


if __name__ == "__main__":
    main()
