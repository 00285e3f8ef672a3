"""Checks the client's fonts in "kvr_font.pak" against the face they were drawn from: for 20
glyphs of each font the glyph width equals the face's advance at the font's size within one
pixel, plus the room the client takes back with its character spacing, and the glyph's cell in
"font.gtx" holds ink; the line height (module 0's height) holds the face's ascent and descent,
each rounded up at most. Arguments: the pack, the face file, and for "font1" onwards its size in
pixels per em and that room, as "12+2"."""
import sys

from fontTools.ttLib import TTFont

from client_codes import glyph
from client_pack import BadData, read_bsprite, read_gtx, read_pack, record

SAMPLE = "AWgim09@&?ÉÑßàçöü€¿°"


def main(pack, face_file, sizes):
    faults = []
    face = TTFont(face_file)
    em = face["head"].unitsPerEm
    cmap = face.getBestCmap()
    hmtx = face["hmtx"]
    hhea = face["hhea"]
    records = read_pack(open(pack, "rb").read())
    _, _, rows = read_gtx(record(records, "font.gtx"))
    for number, (size, room) in enumerate(sizes, start=1):
        sprite = read_bsprite(record(records, "font%d.bsprite" % number))
        glyphs = sprite.frames[0]
        line = (hhea.ascent - hhea.descent) * size / em
        if not 0 <= sprite.modules[0][3] - line < 2:
            faults.append("font%d: line height %d, face %.2f" % (number, sprite.modules[0][3], line))
        for char in SAMPLE:
            module = glyphs[glyph(char)][0]
            x, y, width, height = sprite.modules[module]
            advance = hmtx[cmap[ord(char)]][0] * size / em + room
            if abs(width - advance) > 1:
                faults.append("font%d '%s': width %d, advance %.2f" % (number, char, width, advance))
            if not any(rows[y + j][x + i][3] for j in range(height) for i in range(width)):
                faults.append("font%d '%s': no ink in its cell" % (number, char))
        print("font%d %d" % (number, len(SAMPLE)))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], [tuple(int(n) for n in s.split("+")) for s in sys.argv[3:]]))
