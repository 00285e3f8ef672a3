#!/usr/bin/env python3
"""Composes the picture of a client screen from the bundle's packs:
compose_screen.py BUNDLE WORK OUT KIND TITLE [TEXT]

KIND "plain" or "confirm", a message box: the menu sprite's frame 0 (the background) under the
half-transparent black veil, the box frame (20 plain, 132 confirm), the title in "font2" with its
top left at (box x + 40, box y + 14), and the one-line text in "font4" centred on
(240, box y + 90) (confirm: box y + 75). An empty TITLE means no title.

KIND "edit", the text edit screen with a title: frame 0, frame 31 at (50, -10) scaled by 0.6 about
(480, 0) (sampled to the nearest texel, as the view draws it), the title in "font7" with its top
left at (95, 60), the empty one-line field (a white box of 280 x 30 centred on (240, 123) in a teal
edge of 2 pixels), and the
back and OK buttons (frames 8 and 10) 160 points above their places.

Every piece is cut from the sheets the packs hold and placed by ImageMagick; the packs, sprites
and pictures are read here from their file layouts alone."""
import os
import struct
import subprocess
import sys
import zlib

BOX_X = 99


def name_hash(name):
    h = 0
    for b in name.lower().encode():
        if b == 0x2F:
            b = 0x5C
        if b >= 0x80:
            b -= 0x100
        h = (h * 31 + b) & 0xFFFFFFFF
    return h


def pack_record(path, name):
    data = open(path, "rb").read()
    count, compression = struct.unpack_from("<ii", data, 0)
    table = [struct.unpack_from("<Ii", data, 8 + 8 * i) for i in range(count + 1)]
    for i in range(count):
        h, offset = table[i]
        if h == name_hash(name):
            size = struct.unpack_from("<I", data, offset)[0]
            stored = data[offset + 4:table[i + 1][1]]
            record = zlib.decompress(stored) if compression == 1 else stored
            assert len(record) == size, name
            return record
    raise KeyError(name)


def read_sprite(record):
    """(modules [(x, y, w, h)], frames [[(module, x, y, flags)]])"""
    version, flags, count = struct.unpack_from("<HIH", record, 0)
    at = 8
    modules = []
    for _ in range(count):
        if version != 991:
            at += 1
        x = y = w = h = 0
        if flags & 0x20:
            x, y = struct.unpack_from("<hh", record, at)
            at += 4
        if flags & 0x10:
            w, h = struct.unpack_from("<HH", record, at)
            at += 4
        modules.append((x, y, w, h))
    (fcount,) = struct.unpack_from("<H", record, at)
    at += 2
    fmodules = []
    for _ in range(fcount):
        low, x, y, f = struct.unpack_from("<BhhB", record, at)
        at += 6
        fmodules.append((low | ((f >> 6) << 8), x, y, f & 0x3F))
    (frames,) = struct.unpack_from("<H", record, at)
    at += 2
    out = []
    for _ in range(frames):
        n, _pad, first = struct.unpack_from("<BBh", record, at)
        at += 4
        out.append(fmodules[first:first + n])
    return modules, out


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def expand5(v):
    return (v << 3) | (v >> 2)


def sheet_rows(record):
    """The ".gtx" picture as (width, height, RGBA rows top row first)."""
    fmt, _type, width, height, _ = struct.unpack_from("<HHHHI", record, 0)
    body = record[12:]
    rows = []
    if fmt == 0x1908:
        for r in range(height):
            rows.append(body[r * width * 4:(r + 1) * width * 4])
    elif fmt in (0x8B92, 0x8B97):
        entries = 16 if fmt == 0x8B92 else 256
        palette = []
        for i in range(entries):
            (c,) = struct.unpack_from("<H", body, 2 * i)
            # The texture keeps 5 bits a channel and one of alpha; the transparent colour is clear.
            r5, g5, b5 = c >> 11, ((c >> 5) & 63) >> 1, c & 31
            palette.append(bytes([expand5(r5), expand5(g5), expand5(b5), 0 if c == 0xF81F else 255]))
        pixels = body[2 * entries:]
        for r in range(height):
            line = bytearray()
            if fmt == 0x8B92:
                for b in pixels[r * width // 2:(r + 1) * width // 2]:
                    line += palette[b >> 4] + palette[b & 15]
            else:
                for b in pixels[r * width:(r + 1) * width]:
                    line += palette[b]
            rows.append(bytes(line))
    else:
        raise ValueError("picture format %#x" % fmt)
    return width, height, list(reversed(rows))  # stored bottom row first


def write_png(width, height, rows, work, name):
    raw = os.path.join(work, name + ".rgba")
    with open(raw, "wb") as f:
        f.write(b"".join(rows))
    png = os.path.join(work, name + ".png")
    subprocess.check_call(["convert", "-size", "%dx%d" % (width, height), "-depth", "8", "rgba:" + raw, png])
    return png


def sheet_png(record, work, name):
    """Writes the ".gtx" picture as a PNG; returns its path."""
    return write_png(*sheet_rows(record), work, name)


def scaled_frame_layers(record, sprite, frame, x, y, scale, cx, cy, work):
    """The frame drawn at (x, y) scaled about (cx, cy): each module's pixels are those whose centres
    fall inside its scaled rectangle, each taking the nearest texel."""
    width, _height, rows = sheet_rows(record)
    fixed = int(f32(scale) * 65536) / 65536.0  # the view scales by a 16.16 value
    # The shift about the centre is taken in single precision and cut to whole points, as it is
    # drawn: 480 (1 - 0.6) gives 191.
    tx, ty = int(f32(cx * f32(1 - f32(scale)))), int(f32(cy * f32(1 - f32(scale))))
    modules, frames = sprite
    out = []
    for n, (module, dx, dy, _flags) in enumerate(frames[frame]):
        mx, my, w, h = modules[module]
        x0, y0 = tx + (x + dx) * fixed, ty + (y + dy) * fixed
        cols = [c for c in range(int(x0) - 1, int(x0 + w * fixed) + 2) if x0 <= c + 0.5 < x0 + w * fixed]
        lines = [r for r in range(int(y0) - 1, int(y0 + h * fixed) + 2) if y0 <= r + 0.5 < y0 + h * fixed]
        scaled = []
        for r in lines:
            v = my + int((r + 0.5 - y0) / fixed)
            line = bytearray()
            for c in cols:
                u = mx + int((c + 0.5 - x0) / fixed)
                line += rows[v][4 * u:4 * u + 4]
            scaled.append(bytes(line))
        png = write_png(len(cols), len(lines), scaled, work, "scaled%d" % n)
        out += ["(", png, ")", "-geometry", "%+d%+d" % (cols[0], lines[0]), "-composite"]
    return out


def crop(sheet, module, x, y):
    mx, my, w, h = module
    return ["(", sheet, "-crop", "%dx%d+%d+%d" % (w, h, mx, my), "+repage", ")",
            "-geometry", "%+d%+d" % (x, y), "-composite"]


def frame_layers(sheet, sprite, frame, x=0, y=0):
    modules, frames = sprite
    out = []
    for module, dx, dy, _flags in frames[frame]:
        if modules[module][2] > 0:
            out += crop(sheet, modules[module], x + dx, y + dy)
    return out


def text_layers(sheet, font, text, x, y, centred):
    """The glyphs of a one-line ASCII text; the root's fonts 2, 4 and 7 have no extra spacing."""
    modules, frames = font
    glyphs = frames[0]
    codes = [ord(c) - 32 for c in text]
    if centred:
        width = sum(modules[glyphs[g][0]][2] for g in codes)
        x -= width >> 1
        y -= modules[0][3] >> 1
    out = []
    for g in codes:
        module, dx, dy, _ = glyphs[g]
        if g != 0:
            out += crop(sheet, modules[module], x + dx, y + dy)
        x += modules[module][2]
    return out


def box(bundle, work, kind, title, text):
    confirm = kind == "confirm"
    box_y = 75 if confirm else 85
    res = os.path.join(bundle, "kvr_res.pak")
    fonts = os.path.join(bundle, "kvr_font.pak")
    menu = read_sprite(pack_record(res, "menu.bsprite"))
    menu_sheet = sheet_png(pack_record(res, "menu.gtx"), work, "menu")
    font_sheet = sheet_png(pack_record(fonts, "font.gtx"), work, "font")

    args = frame_layers(menu_sheet, menu, 0)
    args += ["(", "-size", "480x320", "xc:rgba(0,0,0,0.50196)", ")", "-composite"]
    args += frame_layers(menu_sheet, menu, 132 if confirm else 20)
    if title:
        args += text_layers(font_sheet, read_sprite(pack_record(fonts, "font2.bsprite")), title,
                            BOX_X + 40, box_y + 14, False)
    args += text_layers(font_sheet, read_sprite(pack_record(fonts, "font4.bsprite")), text, 240,
                        box_y + (75 if confirm else 90), True)
    return args


def edit(bundle, work, title):
    res = os.path.join(bundle, "kvr_res.pak")
    fonts = os.path.join(bundle, "kvr_font.pak")
    menu = read_sprite(pack_record(res, "menu.bsprite"))
    menu_gtx = pack_record(res, "menu.gtx")
    menu_sheet = sheet_png(menu_gtx, work, "menu")
    font_sheet = sheet_png(pack_record(fonts, "font.gtx"), work, "font")

    args = frame_layers(menu_sheet, menu, 0)
    args += scaled_frame_layers(menu_gtx, menu, 31, 50, -10, 0.6, 480, 0, work)
    args += text_layers(font_sheet, read_sprite(pack_record(fonts, "font7.bsprite")), title, 95, 60, False)
    args += ["-fill", "#56C4BC", "-draw", "rectangle 98,106 381,139"]
    args += ["-fill", "white", "-draw", "rectangle 100,108 379,137"]
    args += frame_layers(menu_sheet, menu, 8, 0, -160)
    args += frame_layers(menu_sheet, menu, 10, 0, -160)
    return args


def main():
    bundle, work, out, kind, title = sys.argv[1:6]
    layers = edit(bundle, work, title) if kind == "edit" else box(bundle, work, kind, title, sys.argv[6])
    subprocess.check_call(["convert", "-size", "480x320", "xc:black"] + layers + ["-alpha", "off", out])


main()
