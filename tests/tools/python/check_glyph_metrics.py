"""Checks the Latin glyph sheets of a bundle against the fonts themselves: for a sample of
characters, the braces and every capital that upper-casing a title can give, the advance against
fontTools' advance width and the ink box against PIL's own rendering, each within a pixel (a rimmed
sheet's ink grown by its rim on every side), on every Latin sheet. Prints each fault; exits 1 when
there is one.

With --dots, checks instead that the two dots over the letters with a diaeresis stay two dots on
every Latin sheet without a rim: in the rows above the plain letter's top (a capital's or a small letter's), two
inked runs of columns with a clear column between them.

A run that checked no glyph at all (no sheet or no letter to check) is a fault too."""
import io
import subprocess
import sys
import zipfile

from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont

import sprite_pack

# Sprite id: picture, pixel size, bold, rim in pixels (the play messages' gold sheet is rimmed).
SHEETS = {32: ("type_10", 10, False, 0), 33: ("type_102", 10, True, 0), 36: ("type_14", 14, False, 0),
          38: ("type_15", 15, False, 0), 39: ("type_154", 15, True, 0), 42: ("type_21", 21, False, 0),
          44: ("type_24", 24, False, 0), 46: ("type_28", 28, False, 0), 48: ("type_28_gold", 28, False, 2),
          50: ("type_37", 37, False, 0)}
SAMPLE = "AgjWy!0?@Qfi%&Mb,{}\u00e9\u00df\u00c7\u00e2\u0153"


def title_capitals():
    """The capitals an upper-cased title can hold: those of the small letters of ASCII and Latin-1
    whose capital is in Latin-1, and the oe ligature's."""
    smalls = [chr(c) for c in list(range(0x61, 0x7B)) + list(range(0xE0, 0x100)) + [0x153]]
    return [c.upper() for c in smalls
            if len(c.upper()) == 1 and c.upper() != c and (ord(c.upper()) <= 0xFF or c == "\u0153")]


CHARACTERS = SAMPLE + "".join(c for c in title_capitals() if c not in SAMPLE)


def frame_of(c):
    """Sprite text's glyph for a character, as the game maps it."""
    special = {"\u00a1": 123, "\u00df": 155, "\u00b0": 156, "\u00ba": 156, "\u0152": 159, "\u0153": 160,
               "{": 161, "}": 162}
    code = ord(c)
    if c in special:
        return special[c]
    if code > 0xFF:
        return -1
    return code - 100 if code > 0xBE else code - 32


def font_file(bold):
    pattern = "DejaVu Sans:bold" if bold else "DejaVu Sans:regular"
    return subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True, text=True,
                          check=True).stdout


DIAERESIS = {"\u00c4": "H", "\u00cb": "H", "\u00cf": "H", "\u00d6": "H", "\u00dc": "H",
             "\u00e4": "x", "\u00eb": "x", "\u00ef": "x", "\u00f6": "x", "\u00fc": "x"}


def glyph(entry, sheet, c):
    """The glyph's coverage (an "L" picture) and the row of the line its top row lies on."""
    frame = entry["frames"][frame_of(c)]
    index, _, fm_y, _ = entry["fmodules"][frame["first"]]
    mx, my, mw, mh = entry["modules"][index]
    return sheet.crop((mx, my, mx + mw, my + mh)).getchannel("A"), fm_y


def dots_faults(entry, sheet, picture):
    """The letters whose dots ran together, or are not there, and how many letters were checked."""
    faults = []
    checked = 0
    for c, plain in DIAERESIS.items():
        checked += 1
        alpha, top = glyph(entry, sheet, c)
        plain_alpha, plain_top = glyph(entry, sheet, plain)
        plain_ink = plain_alpha.getbbox()
        rows = plain_top + (plain_ink[1] if plain_ink else 0) - top
        if rows <= 0:
            faults.append("%s %r: nothing above the letter" % (picture, c))
            continue
        width, _ = alpha.size
        columns = [max(alpha.getpixel((x, y)) for y in range(rows)) for x in range(width)]
        inked = [v >= 128 for v in columns]
        runs = sum(1 for x in range(width) if inked[x] and (x == 0 or not inked[x - 1]))
        first = inked.index(True) if True in inked else 0
        last = width - 1 - inked[::-1].index(True) if True in inked else 0
        clear = any(columns[x] <= 80 for x in range(first, last + 1))
        if runs < 2 or not clear:
            faults.append("%s %r: the dots make one bar (columns %s)" % (picture, c, columns))
    return faults, checked


def main(bundle, dots=False):
    faults = []
    checked = 0
    entries = sprite_pack.read_pack(bundle + "/spriteslib.bar")
    archive = zipfile.ZipFile(bundle + "/data")
    for sprite_id, (picture, size, bold, rim) in SHEETS.items():
        entry = entries[sprite_id]
        sheet = Image.open(io.BytesIO(archive.read(picture + ".png"))).convert("RGBA")
        path = font_file(bold)
        tt = TTFont(path)
        scale = size / tt["head"].unitsPerEm
        cmap, hmtx = tt.getBestCmap(), tt["hmtx"]
        pil_font = ImageFont.truetype(path, size)
        if dots:
            # A rimmed sheet's dots share one rim around them; its glyphs are large enough anyway.
            if not rim:
                sheet_faults, sheet_checked = dots_faults(entry, sheet, picture)
                faults += sheet_faults
                checked += sheet_checked
            continue
        for c in CHARACTERS:
            checked += 1
            where = "%s %r" % (picture, c)
            if not 0 <= frame_of(c) < len(entry["frames"]):
                faults.append("%s: no frame" % where)
                continue
            frame = entry["frames"][frame_of(c)]
            index, _, fm_y, _ = entry["fmodules"][frame["first"]]
            mx, my, mw, mh = entry["modules"][index]
            expected = round(hmtx[cmap[ord(c)]][0] * scale)
            if abs(frame["rect2"][2] - expected) > 1:
                faults.append("%s: advance %d, the font's %d" % (where, frame["rect2"][2], expected))
            ink = sheet.crop((mx, my, mx + mw, my + mh)).getchannel("A").getbbox()
            if ink is None:
                faults.append("%s: no ink" % where)
                continue
            left = -frame["rect2"][0]
            mine = (left + ink[0], fm_y + ink[1], left + ink[2], fm_y + ink[3])
            canvas = Image.new("L", (size * 4, size * 4))
            ImageDraw.Draw(canvas).text((size, size), c, font=pil_font, fill=255, anchor="la")
            box = canvas.getbbox()
            theirs = (box[0] - size - rim, box[1] - size - rim, box[2] - size + rim, box[3] - size + rim)
            if any(abs(a - b) > 1 for a, b in zip(mine, theirs)):
                faults.append("%s: ink %s, PIL's %s" % (where, mine, theirs))
    if not checked:
        faults.append("no glyph was checked")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


sys.exit(main(sys.argv[1], "--dots" in sys.argv[2:]))
