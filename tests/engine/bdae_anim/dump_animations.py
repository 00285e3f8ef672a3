# Reads a binary scene file (path on standard input) straight from its bytes and prints its
# animation part as rows of numbers: the shared-key flag, each animation's channels with their key
# times and values (bytes for colour channels, floats otherwise) and default value, the clips and
# the triggered events. Texts are rows of character codes.
import struct
import sys

data = open(sys.stdin.read().strip(), 'rb').read()
count = struct.unpack_from('<I', data, 16)[0]
table = struct.unpack_from('<I', data, 20)[0]
listed = set(struct.unpack_from('<I', data, table + 4 * i)[0] for i in range(1, count))
BYTE_TYPES = {16} | set(range(21, 26)) | set(range(47, 62))
BYTES_PER_KEY = {16: 3, 21: 4, 47: 4, 52: 4, 57: 4}
FLOATS_PER_KEY = {1: 3, 5: 4, 10: 3, 33: 3, 39: 3}


def u32(o):
    return struct.unpack_from('<I', data, o)[0]


def s32(o):
    return struct.unpack_from('<i', data, o)[0]


def target(o):
    return u32(o) if o in listed and u32(o) else None


def row(values):
    print(' '.join(repr(v) for v in values))


def text(o):
    t = target(o)
    row([-1] if t is None else list(data[t:data.index(b'\0', t)]))


def elements(o, size):
    n, t = s32(o), target(o + 4)
    return [] if t is None else [t + size * i for i in range(n)]


root = target(28)
animations = elements(root + 16, 36)
row([u32(root + 12), len(animations)])
for a in animations:
    sources = elements(a + 4, 12)
    samplers = elements(a + 12, 20)
    channels = elements(a + 20, 16)
    for s, c in zip(samplers, channels):
        kind = s32(c + 8)
        times = [s32(e) for e in elements(sources[s32(s + 4)] + 4, 4)]
        row([kind, u32(s), len(times)] + times)
        output = sources[s32(s + 8)] + 4
        if kind in BYTE_TYPES:
            per = BYTES_PER_KEY.get(kind, 1)
            row([data[e] for e in elements(output, 1)][:per * len(times)])
        else:
            per = FLOATS_PER_KEY.get(kind, 1)
            row([struct.unpack_from('<f', data, e)[0] for e in elements(output, 4)][:per * len(times)])
    d = target(a + 32)
    row([-1] if d is None else list(data[d:d + (20 if s32(channels[0] + 8) > 256 else 4)]))
for c in elements(root + 28, 12):
    text(c)
    row([s32(c + 4), s32(c + 8)])
events = target(root + 24)
if events is not None:
    lists = target(events + 16)
    for i, t in enumerate(elements(events + 4, 4)):
        row([s32(t)])
        for name in elements(lists + 8 * i, 4):
            text(name)
