# Puts text and icons in the built-in font onto a picture, from this script's own scan of the
# font image: glyph n draws character n + 32 and sprite n, from its rectangle's upper-left corner,
# the pen moving by the rectangle's width. A glyph pixel is multiplied by the colour; markers and
# background stay transparent.
# Input lines: font image path, input PPM, output PPM, then one item per line:
#   text X1 Y1 X2 Y2 RRGGBB HCENTER VCENTER TEXT   (the text drawn in the rectangle, optionally centred)
#   icon CX CY RRGGBB N                            (sprite N centred on the point)
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "gui_font"))
from marker_scan import FontImage  # noqa: E402

lines = sys.stdin.read().split("\n")
font_path, in_path, out_path = lines[:3]
font = FontImage(font_path)
glyphs = font.glyphs()
transparent = {font.rgb(0, 0), font.rgb(1, 0), font.rgb(2, 0)}

with open(in_path, "rb") as f:
    data = f.read()
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace():
        pos += 1
    if data[pos:pos + 1] == b"#":
        pos = data.index(b"\n", pos)
        continue
    end = pos
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[pos:end])
    pos = end
width, height = int(fields[1]), int(fields[2])
picture = bytearray(data[pos + 1:pos + 1 + width * height * 3])


def put(n, x, y, colour):
    x1, y1, x2, y2 = glyphs[n]
    rgb = [(colour >> 16) & 255, (colour >> 8) & 255, colour & 255]
    for gy in range(y1, y2):
        for gx in range(x1, x2):
            c = font.rgb(gx, gy)
            if (gx, gy) == (x1, y1) or c in transparent:
                continue
            px, py = x + gx - x1, y + gy - y1
            if 0 <= px < width and 0 <= py < height:
                src = [(c >> 16) & 255, (c >> 8) & 255, c & 255]
                i = (py * width + px) * 3
                picture[i:i + 3] = bytes(s * k // 255 for s, k in zip(src, rgb))
    return x2 - x1


for item in lines[3:]:
    if not item:
        continue
    parts = item.split(" ", 8)
    if parts[0] == "icon":
        cx, cy, colour, n = int(parts[1]), int(parts[2]), int(parts[3], 16), int(parts[4])
        x1, y1, x2, y2 = glyphs[n]
        put(n, cx - (x2 - x1) // 2, cy - (y2 - y1) // 2, colour)
        continue
    x1, y1, x2, y2 = map(int, parts[1:5])
    colour, hcenter, vcenter, text = int(parts[5], 16), parts[6] == "1", parts[7] == "1", parts[8]
    x, y = x1, y1
    if hcenter:
        x += ((x2 - x1) - sum(glyphs[ord(ch) - 32][2] - glyphs[ord(ch) - 32][0] for ch in text)) >> 1
    if vcenter:
        tallest = max(g[3] - g[1] for g in glyphs)
        y += ((y2 - y1) - tallest) >> 1
    for ch in text:
        x += put(ord(ch) - 32, x, y, colour)

with open(out_path, "wb") as out:
    out.write(b"P6 %d %d 255\n" % (width, height) + bytes(picture))
