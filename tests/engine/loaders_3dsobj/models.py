#!/usr/bin/env python3
"""3DS and OBJ files for the loader tests and benchmarks.

  models.py 3ds OUT --objects N --grid W H   N objects, each a W x H grid of quads (2 W H faces)
                                             sharing one material "grid"
  models.py obj OUT --grid W H [--split]     a W x H grid of quads with positions, texture
                                             coordinates and normals in one material; --split
                                             writes every triangle with its own three vertices
"""
import struct
import sys


def chunk(cid, content):
    return struct.pack('<HI', cid, 6 + len(content)) + content


def grid_3ds(objects, w, h):
    name = b'grid\0'
    material = chunk(0xAFFF, chunk(0xA000, name) +
                     chunk(0xA020, chunk(0x0011, bytes([200, 100, 50]))))
    body = chunk(0x3D3E, struct.pack('<I', 3)) + material
    for o in range(objects):
        verts = [(x * 0.5 + o * 100.0, y * 0.25, (x + y) * 0.125)
                 for y in range(h + 1) for x in range(w + 1)]
        faces = []
        for y in range(h):
            for x in range(w):
                a = y * (w + 1) + x
                faces.append((a, a + 1, a + w + 2))
                faces.append((a, a + w + 2, a + w + 1))
        vchunk = chunk(0x4110, struct.pack('<H', len(verts)) +
                       b''.join(struct.pack('<3f', *v) for v in verts))
        tchunk = chunk(0x4140, struct.pack('<H', len(verts)) +
                       b''.join(struct.pack('<2f', (i % (w + 1)) / w, (i // (w + 1)) / h)
                                for i in range(len(verts))))
        group = chunk(0x4130, name + struct.pack('<H', len(faces)) +
                      b''.join(struct.pack('<H', i) for i in range(len(faces))))
        fchunk = chunk(0x4120, struct.pack('<H', len(faces)) +
                       b''.join(struct.pack('<4H', a, b, c, 0) for a, b, c in faces) + group)
        mesh = chunk(0x4100, vchunk + tchunk + fchunk)
        body += chunk(0x4000, b'obj%d\0' % o + mesh)
    return chunk(0x4D4D, chunk(0x0002, struct.pack('<I', 3)) + chunk(0x3D3D, body))


def grid_obj(w, h, split):
    out = ['mtllib none.mtl', 'usemtl grid']
    verts = [(x, y) for y in range(h + 1) for x in range(w + 1)]
    for x, y in verts:
        out.append('v %.4f %.4f %.4f' % (x * 0.5, y * 0.25, (x + y) * 0.125))
        out.append('vt %.4f %.4f' % (x / w, y / h))
        out.append('vn 0 0 1')
    tris = []
    for y in range(h):
        for x in range(w):
            a = y * (w + 1) + x + 1
            tris.append((a, a + 1, a + w + 2))
            tris.append((a, a + w + 2, a + w + 1))
    if split:
        # Every corner its own vertex: a texture coordinate of its own per triangle corner.
        out = out[:2] + [l for l in out[2:] if l.startswith('v ') or l.startswith('vn')]
        n = 0
        for t in tris:
            for k in range(3):
                out.append('vt %d.%d %d' % (n, k, n))
            out.append('f %d/%d/1 %d/%d/1 %d/%d/1' % (t[0], 3 * n + 1, t[1], 3 * n + 2, t[2], 3 * n + 3))
            n += 1
    else:
        for t in tris:
            out.append('f ' + ' '.join('%d/%d/%d' % (i, i, i) for i in t))
    return '\n'.join(out) + '\n'


def main():
    kind, path = sys.argv[1], sys.argv[2]
    args = sys.argv[3:]
    w, h = int(args[args.index('--grid') + 1]), int(args[args.index('--grid') + 2])
    if kind == '3ds':
        objects = int(args[args.index('--objects') + 1]) if '--objects' in args else 1
        with open(path, 'wb') as f:
            f.write(grid_3ds(objects, w, h))
    elif kind == 'obj':
        with open(path, 'w') as f:
            f.write(grid_obj(w, h, '--split' in args))
    else:
        sys.exit('unknown kind')


if __name__ == '__main__':
    main()
