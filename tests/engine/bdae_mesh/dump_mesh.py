# Reads a binary scene file (path as the argument) straight from its bytes and prints, for each
# buffer of each mesh geometry, a row "primitive first last index-count", then a row per index:
# the vertex number, its position and its first texture coordinates (quantised streams scaled
# and offset, absent streams as nothing).
import struct
import sys

data = open(sys.argv[1], 'rb').read()
SIZES = {0: ('b', 1), 1: ('B', 1), 2: ('h', 2), 3: ('H', 2), 6: ('f', 4)}


def u32(o):
    return struct.unpack_from('<I', data, o)[0]


def value(kind, o):
    code, size = SIZES[kind]
    return struct.unpack_from('<' + code, data, o)[0]


def stream(mesh, number, vertex, scalars, quantised):
    if number < 0:
        return []
    if u32(mesh) == 0:
        kind, _, start = struct.unpack_from('<III', data, u32(mesh + 8) + 12 * number)
        return [value(kind, start + 4 * i + vertex * 4 * scalars) for i in range(scalars)]
    layout = u32(mesh + 8)
    stride = u32(layout)
    offset = u32(u32(layout + 8) + 4 * number)
    kind = u32(u32(layout + 16) + 4 * number)
    size = SIZES[kind][1]
    start = u32(layout + 28) + offset + vertex * stride
    raw = [value(kind, start + size * i) for i in range(scalars)]
    if kind == 6 or not quantised(kind):
        return raw
    record = u32(u32(layout + 24) + 4 * number)
    scale = struct.unpack_from('<3f', data, record)
    shift = struct.unpack_from('<3f', data, record + 12)
    return [raw[i] * scale[i] + shift[i] for i in range(scalars)]


root = u32(28)
for g in range(u32(root + 76)):
    geometry = u32(root + 80) + 16 * g
    if u32(geometry + 8) != 0 or u32(geometry + 12) == 0:
        continue
    mesh = u32(geometry + 12)
    for b in range(u32(mesh + 12)):
        buffer = u32(mesh + 16) + 60 * b
        primitive = u32(buffer)
        position, texcoord = struct.unpack_from('<b', data, buffer + 12)[0], struct.unpack_from('<b', data, buffer + 16)[0]
        count = u32(buffer + 24)
        first, last = struct.unpack_from('<hh', data, buffer + 32)
        print(primitive, first, last, count)
        for i in range(count):
            v = struct.unpack_from('<H', data, u32(buffer + 28) + 2 * i)[0]
            p = stream(mesh, position, v, 3, lambda kind: kind == 2)
            t = stream(mesh, texcoord, v, 2, lambda kind: kind in (0, 2))
            print(' '.join(repr(float(x)) if isinstance(x, float) else str(x) for x in [v] + p + t))
