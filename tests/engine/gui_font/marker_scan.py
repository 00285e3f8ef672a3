# Reads a 4-bit BMP font image on its own. Run as a program with the image's path on standard
# input, it prints:
# line 1: the header fields (file size, reserved, pixel offset, info size, width, height, planes,
#         bits, compression, image size, x and y pixels per metre, colours used, important);
# line 2: the colours of pixels (0, 0), (1, 0), (2, 0) as 0xRRGGBB;
# then one line "x1 y1 x2 y2" per glyph: the n-th upper-left marker paired with the n-th
# lower-right marker in row-by-row order, pixel (1, 0) not counted.
import struct
import sys


class FontImage:
    def __init__(self, path):
        data = open(path, "rb").read()
        magic, size, reserved, offset = struct.unpack_from("<2sIII", data, 0)
        assert magic == b"BM"
        self.header = (size, reserved, offset) + struct.unpack_from("<IiiHHIIiiII", data, 14)
        info = self.header[3:]
        self.width, self.height, bits = info[1], info[2], info[4]
        palette = [struct.unpack_from("<BBBB", data, 54 + 4 * i) for i in range(info[9])]
        self.palette = [(r << 16) | (g << 8) | b for (b, g, r, _) in palette]
        pitch = ((self.width * bits + 31) // 32) * 4
        self.rows = [data[offset + (self.height - 1 - y) * pitch:][:pitch] for y in range(self.height)]

    def rgb(self, x, y):
        byte = self.rows[y][x // 2]
        return self.palette[byte >> 4 if x % 2 == 0 else byte & 15]

    def glyphs(self):
        upper, lower = self.rgb(0, 0), self.rgb(1, 0)
        opened, closed = [], []
        for y in range(self.height):
            for x in range(self.width):
                if (x, y) == (1, 0):
                    continue
                c = self.rgb(x, y)
                if c == upper:
                    opened.append((x, y))
                elif c == lower:
                    closed.append((x, y))
        return [(x1, y1, x2, y2) for (x1, y1), (x2, y2) in zip(opened, closed)]


if __name__ == "__main__":
    image = FontImage(sys.stdin.read().strip())
    print(*image.header)
    print(*[image.rgb(x, 0) for x in range(3)])
    for rect in image.glyphs():
        print(*rect)
