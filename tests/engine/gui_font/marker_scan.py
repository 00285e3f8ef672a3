# Reads a 4-bit BMP font image (its path on standard input) on its own and prints:
# line 1: the header fields (file size, reserved, pixel offset, info size, width, height, planes,
#         bits, compression, image size, x and y pixels per metre, colours used, important);
# line 2: the colours of pixels (0, 0), (1, 0), (2, 0) as 0xRRGGBB;
# then one line "x1 y1 x2 y2" per glyph: the n-th upper-left marker paired with the n-th
# lower-right marker in row-by-row order, pixel (1, 0) not counted.
import struct
import sys

data = open(sys.stdin.read().strip(), "rb").read()
magic, size, reserved, offset = struct.unpack_from("<2sIII", data, 0)
info = struct.unpack_from("<IiiHHIIiiII", data, 14)
assert magic == b"BM"
print(size, reserved, offset, *info)
width, height, bits = info[1], info[2], info[4]
palette = [struct.unpack_from("<BBBB", data, 54 + 4 * i) for i in range(info[9])]
rgb = [(r << 16) | (g << 8) | b for (b, g, r, _) in palette]
pitch = ((width * bits + 31) // 32) * 4


def index(x, y):
    row = offset + (height - 1 - y) * pitch
    byte = data[row + x // 2]
    return byte >> 4 if x % 2 == 0 else byte & 15


print(*[rgb[index(x, 0)] for x in range(3)])
upper = rgb[index(0, 0)]
lower = rgb[index(1, 0)]
opened, closed = [], []
for y in range(height):
    for x in range(width):
        if (x, y) == (1, 0):
            continue
        c = rgb[index(x, y)]
        if c == upper:
            opened.append((x, y))
        elif c == lower:
            closed.append((x, y))
for (x1, y1), (x2, y2) in zip(opened, closed):
    print(x1, y1, x2, y2)
