# Reads a binary scene file (path on standard input) straight from its bytes and prints its scene
# records as rows of numbers: texts as character codes (-1 for none), floats as written.
# With "nodes" after the path it prints instead what a built scene shows of each node of the
# visual scenes the file instantiates, in pre-order: depth; UID, name and scope id (missing ones
# as empty texts); position, rotation, scale and child count; the user property (-1 for none).
import struct
import sys

arguments = sys.stdin.read().split()
data = open(arguments[0], 'rb').read()


def u32(o):
    return struct.unpack_from('<I', data, o)[0]


def s32(o):
    return struct.unpack_from('<i', data, o)[0]


def f32(o):
    return struct.unpack_from('<f', data, o)[0]


assert data[:4] == b'BRES'
count = u32(16)
table = u32(20)
listed = set(u32(table + 4 * i) for i in range(1, count))


def target(o):
    return u32(o) if o in listed and u32(o) else None


def row(values):
    print(' '.join(repr(v) for v in values))


def text(o):
    t = target(o)
    if t is None:
        row([-1])
    else:
        row(list(data[t:data.index(b'\0', t)]))


def elements(o, size):
    n, t = s32(o), target(o + 4)
    return [] if t is None else [t + size * i for i in range(n)]


def user_property(n):
    prop = target(n + 72)
    if prop is None:
        row([-1])
    else:
        text(prop)


def scene_text(o):
    t = target(o)
    row([] if t is None else list(data[t:data.index(b'\0', t)]))


def scene_node(n, depth):
    row([depth])
    for o in (0, 4, 8):
        scene_text(n + o)
    children = elements(n + 56, 80)
    row([f32(n + 12 + 4 * i) for i in range(10)] + [len(children)])
    user_property(n)
    for c in children:
        scene_node(c, depth + 1)


def built_scene(root):
    visuals = elements(root + 108, 16)
    for s in elements(root + 116, 8):
        url = data[target(target(s + 4) + 4):].split(b'\0')[0]
        if u32(s) != 6 or not url:
            continue
        for v in visuals:
            vid = target(v)
            if vid is not None and data[vid:].split(b'\0')[0] == url[1:]:
                for n in elements(v + 8, 80):
                    scene_node(n, 0)
                break


def animation(a, sequence=False):
    sources = elements(a + 4, 12)
    samplers = elements(a + 12, 20)
    channels = elements(a + 20, 16)
    row([len(sources), len(samplers), len(channels)])
    for k, s in enumerate(sources):
        if sequence and k == 2:
            for e in elements(s + 4, 4):
                text(e)
        else:
            row([s32(e) for e in elements(s + 4, 4)])
    for s in samplers:
        row([u32(s)] + [s32(s + 4 * i) for i in range(1, 5)])
    for c in channels:
        text(c + 4)
        row([s32(c + 8), data[c + 12]])


def node(n):
    text(n)
    text(n + 4)
    text(n + 8)
    children = elements(n + 56, 80)
    instances = elements(n + 64, 8)
    row([f32(n + 12 + 4 * i) for i in range(10)] + [len(children), len(instances)])
    for i in instances:
        kind = u32(i)
        r = target(i + 4)
        row([kind])
        text(r + 4)
        if kind in (2, 3, 9):
            text(r)
            bindings = elements(r + 12, 20)
            row([s32(r + 20), len(bindings)])
            for b in bindings:
                text(b)
                text(b + 4)
                row([s32(b + 8)])
            if kind == 9:
                for f in elements(r + 24, 4):
                    text(f)
    user_property(n)
    for c in children:
        node(c)


root = target(28)
if len(arguments) > 1 and arguments[1] == 'nodes':
    built_scene(root)
    sys.exit(0)
text(root)
row([u32(root + 4), u32(root + 8)] + [s32(root + o) for o in range(36, 124, 8)] + [s32(root + 16)])
for a in elements(root + 16, 36):
    animation(a)
for c in elements(root + 36, 28):
    text(c)
    row([u32(c + 4), f32(c + 8), f32(c + 12)])
    text(c + 24)
for l in elements(root + 44, 24):
    text(l)
    p = target(l + 20)
    row([u32(l + 8)] + list(data[l + 12:l + 16]) + [f32(l + 16)] + [f32(p + 4 * i) for i in range(5)])
for i in elements(root + 52, 20):
    text(i)
    text(i + 8)
    row([u32(i + 12)])
    if u32(i + 12) == 1:
        animation(target(i + 16) + 4, True)
for e in elements(root + 60, 92):
    text(e)
    row([data[e + 16], f32(e + 40), f32(e + 64)] + [s32(x) for x in elements(e + 76, 4)] +
        [s32(x) for x in elements(e + 84, 4)])
    if data[e + 16] == 1:
        row([s32(x) for x in elements(target(e + 20), 28)])
for m in elements(root + 68, 64):
    text(m)
    row([s32(m + 24), s32(m + 36), s32(m + 40)])
for g in elements(root + 76, 16):
    text(g)
    row([u32(g + 8)])
for c in elements(root + 84, 12):
    row([u32(c)])
    text(c + 4)
    m = target(c + 8)
    text(m)
    n = s32(m + 16)
    row([s32(target(m + 20) + 4 * i) for i in range(n)] + [f32(target(m + 28) + 4 * i) for i in range(n)])
for e in elements(root + 92, 144):
    text(e)
for f in elements(root + 100, 16):
    text(f)
for v in elements(root + 108, 16):
    text(v)
    text(v + 4)
    nodes = elements(v + 8, 80)
    row([len(nodes)])
    for n in nodes:
        node(n)
for s in elements(root + 116, 8):
    row([u32(s)])
    text(target(s + 4) + 4)
