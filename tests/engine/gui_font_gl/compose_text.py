# Composes, from its own scan of the built-in font image, the picture of a text drawn white from
# a pen position on black: glyph n is character n + 32, drawn from its rectangle's upper-left
# corner, the pen moving by the rectangle's width. White glyph pixels become the text colour,
# black ones stay black; markers and background are transparent.
# Input lines: image path, output PPM path, "width height", "x y", the text.
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "gui_font"))
from marker_scan import FontImage  # noqa: E402

image_path, out_path, size, pen, text = sys.stdin.read().split("\n")[:5]
width, height = map(int, size.split())
x, y = map(int, pen.split())
font = FontImage(image_path)
glyphs = font.glyphs()
transparent = {font.rgb(0, 0), font.rgb(1, 0), font.rgb(2, 0)}
picture = bytearray(width * height * 3)
for ch in text:
    x1, y1, x2, y2 = glyphs[ord(ch) - 32]
    for gy in range(y1, y2):
        for gx in range(x1, x2):
            c = font.rgb(gx, gy)
            if (gx, gy) == (x1, y1) or c in transparent:
                continue
            i = ((y + gy - y1) * width + x + gx - x1) * 3
            picture[i:i + 3] = bytes([(c >> 16) & 255, (c >> 8) & 255, c & 255])
    x += x2 - x1
with open(out_path, "wb") as out:
    out.write(b"P6 %d %d 255\n" % (width, height) + bytes(picture))
