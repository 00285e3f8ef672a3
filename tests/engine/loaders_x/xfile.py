#!/usr/bin/env python3
"""X files for the loader tests and benchmarks.

  xfile.py binary IN.x OUT.x 0032|0064   the binary twin of a text file
  xfile.py skinned OUT.x --grid W H      a skinned grid of W x H quads (2 W H triangles) in two
                                         materials, with two bones, weights and keys

The binary twin keeps every token of the text: words become names, quoted strings strings,
braces their codes, a template's <guid> a GUID, and each run of numbers one integer list or one
float list per stretch of the same kind (a number with a '.' is a float). Separators are left
out, as the binary reader never asks for them.
"""
import re
import struct
import sys

TYPE_WORDS = ["WORD", "DWORD", "FLOAT", "DOUBLE", "CHAR", "UCHAR", "SWORD", "SDWORD",
              "void", "string", "unicode", "cstring", "array"]
TOKEN = re.compile(r'''
    (?P<space>[ \t\r\n\v\f]+)
  | (?P<comment>(\#|//)[^\r\n]*)
  | (?P<string>"[^"]*";?)
  | (?P<guid><[^>]*>)
  | (?P<number>-?(\d+\.?\d*|\.\d+)(e[-+]?\d+)?(?=[\s;,{}]|$))
  | (?P<brace>[{}])
  | (?P<separator>[;,])
  | (?P<word>[^\s;,{}]+)
''', re.VERBOSE)


def encode(text, width):
    body = text[16:]
    end = re.search(r'[\r\n]', body)
    body = body[end.end():] if end else ''
    out = bytearray(text[:8].encode() + b'bin ' + width.encode())
    numbers = []  # (is_float, text) of the current run

    def flush():
        i = 0
        while i < len(numbers):
            kind = numbers[i][0]
            run = []
            while i < len(numbers) and numbers[i][0] == kind:
                run.append(numbers[i][1])
                i += 1
            if kind:
                fmt = '<d' if width == '0064' else '<f'
                out.extend(struct.pack('<HI', 7, len(run)))
                for v in run:
                    out.extend(struct.pack(fmt, float(v)))
            else:
                out.extend(struct.pack('<HI', 6, len(run)))
                for v in run:
                    out.extend(struct.pack('<I', int(v) & 0xFFFFFFFF))
        numbers.clear()

    for m in TOKEN.finditer(body):
        kind, value = m.lastgroup, m.group()
        if kind in ('space', 'comment', 'separator'):
            continue
        if kind == 'number':
            numbers.append(('.' in value, value))
            continue
        flush()
        if kind == 'string':
            data = value.rstrip(';')[1:-1].encode()
            out.extend(struct.pack('<HI', 2, len(data)) + data + struct.pack('<H', 20))
        elif kind == 'guid':
            out.extend(struct.pack('<H', 5) + bytes(16))
        elif kind == 'brace':
            out.extend(struct.pack('<H', 10 if value == '{' else 11))
        elif value == 'template':
            out.extend(struct.pack('<H', 31))
        elif value in TYPE_WORDS:
            out.extend(struct.pack('<H', 40 + TYPE_WORDS.index(value)))
        else:
            data = value.encode()
            out.extend(struct.pack('<HI', 1, len(data)) + data)
    flush()
    return bytes(out)


def skinned(w, h):
    """A grid in the z = 0 plane; left half material 0, right half material 1. Bone "Root" holds
    "Tip"; Tip weighs the vertices right of the middle fully and the middle column half."""
    lines = ['xof 0303txt 0032', 'Frame Root {',
             ' FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }',
             ' Frame Tip {',
             '  FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 1.0,0.0,0.0,1.0;; }',
             ' }', ' Mesh grid {']
    verts = [(x, y) for y in range(h + 1) for x in range(w + 1)]
    lines.append('  %d;' % len(verts))
    lines.append(',\n'.join('  %.6f;%.6f;0.000000;' % (x * 0.5, y * 0.5) for x, y in verts) + ';')
    faces = []
    for y in range(h):
        for x in range(w):
            a = y * (w + 1) + x
            faces.append((a, a + 1, a + w + 2, a + w + 1))
    lines.append('  %d;' % len(faces))
    lines.append(',\n'.join('  4;%d,%d,%d,%d;' % f for f in faces) + ';')
    lines.append('  MeshNormals { 1; 0.0;0.0;1.0;; %d;' % len(faces))
    lines.append(',\n'.join('  4;0,0,0,0;' for _ in faces) + ';')
    lines.append('  }')
    lines.append('  MeshTextureCoords { %d;' % len(verts))
    lines.append(',\n'.join('  %.6f;%.6f;' % (x / w, y / h) for x, y in verts) + ';')
    lines.append('  }')
    lines.append('  MeshMaterialList { 2; %d;' % len(faces))
    lines.append(',\n'.join('  %d' % (1 if (i % w) * 2 >= w else 0) for i in range(len(faces))) + ';')
    for c in ('1.0;0.0;0.0;1.0;;', '0.0;0.0;1.0;1.0;;'):
        lines.append('   Material { %s 10.0; 1.0;1.0;1.0;; 0.0;0.0;0.0;; }' % c)
    lines.append('  }')
    lines.append('  XSkinMeshHeader { 2; 4; 2; }')
    tip = [(i, 1.0 if x * 2 > w else 0.5) for i, (x, y) in enumerate(verts) if x * 2 >= w]
    root = [(i, 1.0 - s) for i, s in tip if s < 1.0] + [(i, 1.0) for i, (x, y) in enumerate(verts) if x * 2 < w]
    for name, weights, offset in (('Root', root, 0.0), ('Tip', tip, -1.0)):
        lines.append('  SkinWeights { "%s"; %d;' % (name, len(weights)))
        lines.append('  ' + ','.join(str(i) for i, _ in weights) + ';')
        lines.append('  ' + ','.join('%.6f' % s for _, s in weights) + ';')
        lines.append('  1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, %.1f,0.0,0.0,1.0;; }' % offset)
    lines.append(' }')
    lines.append('}')
    lines.append('AnimationSet Bend { Animation { { Tip }')
    lines.append(' AnimationKey { 0; 2; 0;4;1.0,0.0,0.0,0.0;;, 10;4;0.7071068,0.0,0.0,0.7071068;;; }')
    lines.append(' AnimationKey { 2; 2; 0;3;1.0,0.0,0.0;;, 10;3;1.0,0.5,0.0;;; }')
    lines.append('} }')
    return '\n'.join(lines) + '\n'


def main():
    if sys.argv[1] == 'binary':
        with open(sys.argv[2]) as f:
            text = f.read()
        with open(sys.argv[3], 'wb') as f:
            f.write(encode(text, sys.argv[4]))
    elif sys.argv[1] == 'skinned':
        w, h = int(sys.argv[4]), int(sys.argv[5])
        with open(sys.argv[2], 'w') as f:
            f.write(skinned(w, h))
    else:
        sys.exit('unknown command')


if __name__ == '__main__':
    main()
