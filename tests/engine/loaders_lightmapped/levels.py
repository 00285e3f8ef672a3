#!/usr/bin/env python3
"""Light-mapped level files (OCT, CSM, LMTS, MY3D, DMF) and the bitmaps they name, for the
loader tests.

  levels.py OUT    writes every file below the folder OUT
"""
import os
import random
import struct
import sys


def put(out, name, data):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data if isinstance(data, bytes) else data.encode('latin-1'))


def bmp(width, height, bpp, pixel):
    """An uncompressed bottom-up BMP; pixel(x, y) gives the stored value of row y from the top."""
    size = bpp // 8
    row = (width * size + 3) & ~3
    rows = []
    for y in reversed(range(height)):
        data = b''.join(struct.pack('<I', pixel(x, y))[:size] for x in range(width))
        rows.append(data + b'\0' * (row - len(data)))
    body = b''.join(rows)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bpp, 0, len(body), 2835, 2835, 0, 0)
    return b'BM' + struct.pack('<IHHI', 14 + len(info) + len(body), 0, 0, 14 + len(info)) + info + body


# ---- OCT --------------------------------------------------------------------------------------

def oct_level():
    verts = []
    pentagon = [(0, 0, 0), (1, 0, 0), (1.5, 1, 0), (0.5, 1.5, 0), (-0.5, 1, 0)]
    for i, p in enumerate(pentagon):
        verts.append((i * 0.125, i * 0.25, 0.5 + i * 0.0625, 0.25) + p)
    for z in (1, 2, 3):
        for i, p in enumerate([(0, 0, z), (1, 0, z), (0, 1, z)]):
            verts.append((0.875, 0.875, 0.125 * (i + 1), 0.5 + 0.125 * i) + p)
    faces = [(0, 5, 0, 0),     # pentagon: stone and the light map
             (5, 3, -1, 0),    # light map only
             (8, 3, 7, -1),    # texture id past the table: its last texture, no light map
             (11, 3, -1, -1),  # neither: its buffer is removed
             (12, 5, 0, 0),    # vertices past the list: dropped
             (0, 2, 0, 0),     # two vertices: skipped
             (5, 3, -9, 5)]    # id below -1 is none; light map id past the table is the last
    textures = [(2, 'sub\\moss.bmp'), (0, 'sub\\stone.bmp'), (1, 'missing.bmp')]
    rnd = random.Random(5)
    texels = bytes(rnd.randrange(256) for _ in range(128 * 128 * 3))
    data = struct.pack('<iIIIi', len(verts), len(faces), len(textures), 1, 1)
    data += b''.join(struct.pack('<7f', *v) for v in verts)
    data += b''.join(struct.pack('<4i4f', *f, 0, 0, 1, 0) for f in faces)
    data += b''.join(struct.pack('<I', i) + n.encode().ljust(64, b'\0') for i, n in textures)
    data += struct.pack('<I', 0) + texels
    data += b'\0' * 28
    return data


# ---- CSM --------------------------------------------------------------------------------------

def cstr(s):
    return s.encode() + b'\0'


def csm_vertex(pos, colour, tc, lc):
    return struct.pack('<6f3i6f', *pos, 0, 0, 1, *colour, *tc, 0, *lc, 0)


def csm(version):
    data = struct.pack('<i', version)
    data += struct.pack('<i', 1) + struct.pack('<ii', 1, 2) + cstr('group') + struct.pack('<3i', 1, 2, 3)
    if version == 5:
        data += struct.pack('<i', 1) + cstr('vis') + struct.pack('<i3i', 1, 4, 5, 6)
    data += struct.pack('<i', 2)
    data += struct.pack('<ii', 2, 1) + bytes([1, 2, 3, 4, 5, 6, 7, 8])
    data += struct.pack('<ii', 1, 2) + bytes([9, 10, 11, 12, 13, 14, 15, 16])
    triangle = [(0, 0, 0), (1, 0, 0), (0, 1, 0)]
    surfaces = [('walls/a.jpg', 2, [(0, 1, 2)]), ('', 0, [(0, 1, 2), (0, 1, 7)])]
    data += struct.pack('<i', 1)
    data += struct.pack('<ii', 7, 8) + cstr('mesh') + struct.pack('<3i3f', 1, 1, 1, 9, 9, 9)
    if version == 5:
        data += struct.pack('<i', 42)
    data += struct.pack('<i', len(surfaces))
    for texture, lightmap, tris in surfaces:
        data += struct.pack('<i', 0) + cstr(texture) + struct.pack('<i5f', lightmap, 0, 0, 1, 1, 0)
        data += struct.pack('<3i', 3, len(tris), 1)
        data += b''.join(csm_vertex(p, (10, 20, 30), (0.5, 0.5), (0.25, 0.75)) for p in triangle)
        data += b''.join(struct.pack('<3i', *t) for t in tris)
        data += struct.pack('<2i', 0, 0)
    data += struct.pack('<i', 1) + struct.pack('<ii', 1, 2) + cstr('entity') + struct.pack('<3f', 0, 0, 0)
    data += struct.pack('<5f', 0, 0, 0, 1, 1)
    return data


def csm_bad_light_map(width, height):
    return struct.pack('<iii', 4, 0, 1) + struct.pack('<ii', width, height) + b'\1' * 64


# ---- LMTS -------------------------------------------------------------------------------------

def lmts(textures, subsets, triangles, marks=(b'LMTS', b'TEXT', b'SUBS', b'TRIS')):
    data = marks[0] + struct.pack('<IIHHIHH', 4, 24, len(textures), len(subsets), len(triangles), 12, 28)
    data += marks[1] + b''.join(n.encode().ljust(256, b'\0') + struct.pack('<H', f) for n, f in textures)
    data += marks[2] + b''.join(struct.pack('<IIHH', *s) for s in subsets)
    data += marks[3]
    for tri in triangles:
        for i, p in enumerate(tri):
            data += struct.pack('<7f', *p, 0.25 * i, 0.5, 0.125 * i, 0.75)
    return data


# ---- MY3D -------------------------------------------------------------------------------------

def my3d_colour(c):
    return struct.pack('<4I', *c)


def my3d_material(name, index, textures, diffuse=(200, 100, 40, 255), transparency=0.0):
    data = struct.pack('<H', 0x2100) + name.encode().ljust(256, b'\0') + struct.pack('<I', index)
    data += my3d_colour((10, 20, 30, 255)) + my3d_colour(diffuse) + my3d_colour((1, 2, 3, 4))
    data += my3d_colour((5, 6, 7, 8)) + struct.pack('<ffI', 0, transparency, len(textures))
    for t in textures:
        if isinstance(t, bytes):
            data += struct.pack('<H', 0x2102) + t
        else:
            data += struct.pack('<H', 0x2101) + t.encode().ljust(256, b'\0')
    return data


def my3d_mesh(material, faces=1, channels=2):
    verts = []
    for f in range(faces):
        verts += [(f, 0, 0), (f + 1, 0, 0), (f, 1, 0)]
    data = struct.pack('<H', 0x3100) + b'\0' * 256 + struct.pack('<iI', material, channels)
    data += struct.pack('<HI', 0x3101, len(verts))
    data += b''.join(struct.pack('<3f', *p) + b'\0' * 16 + struct.pack('<3f', 0, 0, 1) for p in verts)
    data += struct.pack('<HI', 0x3102, faces)
    data += b''.join(struct.pack('<3I', 3 * f, 3 * f + 1, 3 * f + 2) for f in range(faces))
    for ch in range(channels):
        data += struct.pack('<HI', 0x3103, 3) + b''.join(struct.pack('<2f', ch + 0.25 * i, 0.5) for i in range(3))
        data += struct.pack('<HI', 0x3104, faces) + b''.join(struct.pack('<3I', 0, 1, 2) for _ in range(faces))
    return data


def my3d(materials, meshes, end=True, magic=0x4D593344, version=3):
    data = struct.pack('<IH', magic, version) + struct.pack('<H', 0x1000) + b'\0' * 32
    data += struct.pack('<ii', len(materials), len(meshes)) + struct.pack('<H', 0x2000)
    data += b''.join(materials) + struct.pack('<H', 0x3000) + b''.join(meshes)
    if end:
        data += struct.pack('<H', 0xFFFF)
    return data


def lightmap(compression, fmt, width, height, pixels):
    return (struct.pack('<H', 0x2501) + b'\0' * 256 + compression + fmt +
            struct.pack('<II', width, height) + pixels)


def with_lightmap(light):
    return my3d([my3d_material('lit', 0, ['wall.jpg', light])], [my3d_mesh(0)])


# ---- DMF --------------------------------------------------------------------------------------

def dmf(version, materials, objects, ambient='FF102030', shadow='50', end='\r\n'):
    lines = ['DeleD Map File;written by levels.py', 'version %s;' % version, 'scene;%s;%s' % (ambient, shadow),
             str(len(materials))] + materials + [str(len(objects))]
    for name, field2, verts, faces in objects:
        lines.append('%s;1;%s;0' % (name, field2))
        lines.append(str(len(verts)))
        lines += ['%g;%g;%g' % v for v in verts]
        lines.append(str(len(faces)))
        lines += faces
    lines += ['1', '1;' + ';'.join(['0'] * 17) + ';dynamic_light']
    return end.join(lines) + end


def dmf_material(texture, blend=0, lightmap=None, kind=0):
    fields = ['mat', '0', '0', '1', '0', '%d,%s,%d' % (kind, texture, blend), '0', '0']
    if lightmap is not None:
        fields.append('0,%s' % lightmap)
    return ';'.join(fields)


def dmf_face(corners, material):
    n = len(corners)
    tex = ['%g;%g' % (0.125 * k, 0.25 + 0.125 * k) for k in range(n)]
    lm = ['%g;%g' % (0.5 + 0.0625 * k, 0.75) for k in range(n)]
    return ';'.join([str(n), str(material)] + [str(c) for c in corners] + tex + lm)


SQUARE = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (-1, 0.5, 0)]


def main(out):
    # OCT: a level in levels/ whose textures lie in levels/sub/.
    put(out, 'levels/room.oct', oct_level())
    put(out, 'levels/sub/stone.bmp', bmp(2, 2, 24, lambda x, y: 0x808080))
    put(out, 'levels/sub/moss.bmp', bmp(2, 2, 24, lambda x, y: 0x20A020))

    # CSM
    put(out, 'csm/v4.csm', csm(4))
    put(out, 'csm/v5.csm', csm(5))
    put(out, 'csm/empty.csm', b'')
    put(out, 'csm/negative.csm', csm_bad_light_map(-1, 4))
    put(out, 'csm/huge.csm', csm_bad_light_map(1000, 1000))

    # LMTS
    tri = [((0, 0, 0), (1, 0, 0), (0, 1, 0))]
    records = [('wall.jpg', 0), ('lm.jpg', 1)]
    put(out, 'lmts/two.lmts', lmts(records, [(0, 1, 0, 1)], tri))
    put(out, 'lmts/solid.lmts', lmts(records, [(0, 1, 0, 0xFFFF)], tri))
    put(out, 'lmts/crossed.lmts', lmts(records, [(0, 50, 1, 0), (7, 1, 0, 1)], tri))
    put(out, 'lmts/kinds.lmts', lmts([('a.jpg', 0), ('b.jpg', 0), ('l.jpg', 1), ('c.jpg', 0)], [(0, 1, 3, 2)], tri))
    marks = [b'LMTS', b'TEXT', b'SUBS', b'TRIS']
    for i, what in enumerate(['header', 'texture', 'subset', 'triangle']):
        wrong = list(marks)
        wrong[i] = b'XXXX'
        put(out, 'lmts/bad-%s.lmts' % what, lmts(records, [(0, 1, 0, 1)], tri, wrong))

    # MY3D
    put(out, 'scene/bad-id.my3d', b'MY3D' + struct.pack('<H', 3) + b'\0' * 60)
    put(out, 'scene/bad-version.my3d', my3d([], [], version=2))
    materials = [my3d_material('plain', 0, ['wall.jpg']),
                 my3d_material('lit', 1, ['wall.jpg', 'wallLightingMap.jpg']),
                 my3d_material('lm', 2, ['wall.jpg', 'wall_lm.jpg']),
                 my3d_material('env', 3, ['wall.jpg', 'env.jpg']),
                 my3d_material('AlphaChannel-leaves', 4, ['wall.jpg']),
                 my3d_material('glass', 5, ['wall.jpg'], transparency=0.25)]
    meshes = [my3d_mesh(m) for m in range(6)] + [my3d_mesh(9, channels=3)]
    put(out, 'scene/materials.my3d', my3d(materials, meshes))
    put(out, 'scene/sharing.my3d', my3d([my3d_material('lm', 0, ['wall.jpg', 'wall_lm.jpg'])],
                                        [my3d_mesh(0), my3d_mesh(0, faces=2)], end=False))
    rgb24 = b'_42_'
    put(out, 'scene/rle6.my3d', with_lightmap(lightmap(b'ELR ', rgb24, 2, 1, struct.pack('<HII', 0x2502, 6, 6) +
                                                        bytes([0x82, 0x07, 0x02, 0x0A, 0x0B, 0x0C]))))
    put(out, 'scene/rle7.my3d', with_lightmap(lightmap(b'ELR ', rgb24, 2, 1, struct.pack('<HII', 0x2502, 6, 7) +
                                                        bytes([0x82, 0x07, 0x02, 0x0A, 0x0B, 0x0C]))))
    put(out, 'scene/simple4.my3d', with_lightmap(lightmap(b'PMIS', rgb24, 2, 2, struct.pack('<I', 4) +
                                                          bytes([1, 2, 3]))))
    put(out, 'scene/simple33.my3d', with_lightmap(lightmap(b'PMIS', rgb24, 2, 2, struct.pack('<I', 3) + bytes(
        [1, 2, 3]) + struct.pack('<I', 3) + bytes([4, 5, 6]))))
    put(out, 'scene/simple-short.my3d', with_lightmap(lightmap(b'PMIS', rgb24, 2, 2, struct.pack('<I', 0))))
    put(out, 'scene/plain16.my3d', with_lightmap(lightmap(b'ENON', b'_61_', 1, 2, bytes([1, 0x80, 2, 0x80]))))
    put(out, 'scene/badformat.my3d', with_lightmap(lightmap(b'ENON', b'_99_', 1, 1, bytes(3))))

    # DMF: version 1.0 mirrors its textures, 1.1 does not; a16.bmp is shared by two materials.
    put(out, 'dmf/tex/a16.bmp', bmp(3, 4, 16, lambda x, y: ((x * 9 + y * 5) << 10) | (y * 7 << 5) | (x * 3 + 1)))
    put(out, 'dmf/b32.bmp', bmp(2, 3, 32, lambda x, y: 0xFF000000 | (x * 100 << 16) | (y * 80 << 8) | 7))
    mats = [dmf_material('tex\\a16.bmp', lightmap='maps\\b32.bmp'), dmf_material('tex\\a16.bmp', lightmap='b32.bmp')]
    objects = [('box', '1', SQUARE[:4], [dmf_face([0, 1, 2, 3], 0), dmf_face([0, 1, 2], 1)])]
    put(out, 'dmf/old.dmf', dmf('1.0', mats, objects))
    put(out, 'dmf/new.dmf', dmf('1.1', mats, objects))
    shapes = [dmf_face([0, 1, 2, 3], 0), dmf_face([0, 1, 2, 3, 4], 0), dmf_face([0, 1], 0),
              dmf_face([0, 1, 2], 1), dmf_face([0, 1, 2], 7), '3;0;0;1']
    kinds = [dmf_material('none.bmp', lightmap='lm.bmp'), dmf_material('8000FF00', blend=4, kind=1),
             dmf_material('none.bmp'), dmf_material('none.bmp', lightmap='lm.bmp')]
    put(out, 'dmf/shapes.dmf', dmf('1.1', kinds, [('box', '1', SQUARE, shapes),
                                                  ('water_lake', '0', SQUARE[:3], [dmf_face([0, 1, 2], 2)])]))
    put(out, 'dmf/shapes-lf.dmf', dmf('1.1', kinds, [('box', '1', SQUARE, shapes)], end='\n'))
    for shadow in ('0', '100', '-5', '50'):
        put(out, 'dmf/shadow%s.dmf' % shadow, dmf('1.1', [dmf_material('none.bmp')],
                                                 [('box', '1', SQUARE[:3], [dmf_face([0, 1, 2], 0)])],
                                                 ambient='80C86432', shadow=shadow))
    put(out, 'dmf/not-a-map.dmf', 'Something else\r\nversion 1.0;\r\n')
    put(out, 'dmf/empty.dmf', b'')


if __name__ == '__main__':
    main(sys.argv[1])
