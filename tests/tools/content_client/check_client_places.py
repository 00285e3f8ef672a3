"""Checks that the client's texts fit the places its screens draw them in, measured with the
client's own fonts from "kvr_font.pak" (glyph widths plus the font's character spacing) and laid
out as the client breaks lines: at blanks, and inside a word only when the word alone is wider
than the line. Prints one line per table ("EN ok") and each text that would be cut or run over.
Arguments: the folder holding "kvr_str.pak" and "kvr_font.pak"."""
import sys

from check_client_texts import texts_of
from client_codes import glyph
from client_pack import read_bsprite, read_pack, record

# Character spacing of font 0 onwards.
SPACING = [-2, 0, 0, 0, 0, 0, 0, -4, 0, 0, 0, -3, 0, 0]

# (what, text ids, font, line width, most lines, the value put in for "%s")
PLACES = [
    ("menu icon caption", [221, 224, 2, 25, 223, 240], 3, 71, 1, ""),
    ("friend's remove caption", [219], 3, 71, 1, ""),
    ("login icon caption", [15], 3, 64, 1, ""),
    ("inbox button caption", [225, 227, 233], 3, 62, 1, ""),
    ("password reminder caption", [7], 3, 64, 3, ""),
    ("friend's state in the list", [30, 31, 32, 187], 3, 88, 2, "Lake Cup"),
    # Centred at 368, the state keeps clear of the remove button's caption from 404 on.
    ("friend's state on the details", [30, 31, 32, 187], 3, 64, 2, "Lake Cup"),
    ("trophy question", [196, 197], 3, 248, 4, "Anglecrest"),
]


def widths(records, font):
    sprite = read_bsprite(record(records, "font%d.bsprite" % (font + 1)))
    glyphs = sprite.frames[0]
    return lambda g: sprite.modules[glyphs[g][0]][2] + SPACING[font]


def lines_of(text, width_of, width):
    """The lines and the words wider than a line."""
    lines, too_wide = [], []
    for paragraph in text.split("\n"):
        line = 0
        count = 1
        for k, word in enumerate(paragraph.split(" ")):
            w = sum(width_of(glyph(c)) for c in word)
            if w > width:
                too_wide.append(word)
            blank = width_of(0) if k else 0
            if k and line + blank + w > width:
                count += 1
                line = w
            else:
                line += blank + w
        lines.append(count)
    return sum(lines), too_wide


def main(folder):
    faults = []
    texts = read_pack(open(folder + "/kvr_str.pak", "rb").read())
    fonts = read_pack(open(folder + "/kvr_font.pak", "rb").read())
    for table in ("EN", "DE", "FR", "IT", "SP"):
        shown = texts_of(texts, table)
        for what, ids, font, width, most, value in PLACES:
            width_of = widths(fonts, font)
            for k in ids:
                text = shown[k].replace("|", "\n").replace("%s", value)
                count, too_wide = lines_of(text, width_of, width)
                if too_wide:
                    faults.append("%s %d (%s): \"%s\" is cut, wider than %d pixels" %
                                  (table, k, what, too_wide[0], width))
                if count > most:
                    faults.append("%s %d (%s): %d lines of %d pixels, room for %d" %
                                  (table, k, what, count, width, most))
        print(table, "ok")
    score = widths(fonts, 13)
    if sum(score(glyph(c)) for c in "120/2,000") > 298 - 210:
        faults.append("font 13: a trophy card's \"120/2,000\" reaches into its title")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
