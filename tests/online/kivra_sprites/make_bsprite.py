#!/usr/bin/env python3
"""Writes a ".bsprite" sprite description: make_bsprite.py OUT JSON

JSON keys: version, flags, modules [[x, y, w, h]], fmodules [[module, x, y, flags]],
frames [[count, first]], rects [[x, y, w, h]] (as many as frames, unless flag 0x1000),
aframes [[frame, time, x, y, flags]], anims [[count, first]], cut (bytes to drop at the end).
Module indexes above 255 go to bits 6-7 of the flags byte. Written from the layout alone."""
import json
import struct
import sys

out, desc = sys.argv[1], json.loads(sys.argv[2])
version, flags = desc.get("version", 991), desc.get("flags", 0x430)
b = struct.pack("<HIH", version, flags, len(desc.get("modules", [])))
for x, y, w, h in desc.get("modules", []):
    if version != 991:
        b += b"\0"
    if flags & 0x20:
        b += struct.pack("<hh", x, y)
    if flags & 0x10:
        b += struct.pack("<HH", w, h)
b += struct.pack("<H", len(desc.get("fmodules", [])))
for m, x, y, f in desc.get("fmodules", []):
    b += struct.pack("<BhhB", m & 0xFF, x, y, (f & 0x3F) | ((m >> 8) << 6))
frames = desc.get("frames", [])
b += struct.pack("<H", len(frames))
for count, first in frames:
    b += struct.pack("<BBh", count, 0, first)
if not flags & 0x1000:
    for rect in desc.get("rects", [[0, 0, 0, 0]] * len(frames)):
        b += struct.pack("<4B", *(v & 0xFF for v in rect)) if version == 991 else struct.pack("<4H", *(v & 0xFFFF for v in rect))
if flags & 0x2000:
    b += b"\x01\x02\x03\x04" * len(frames)
b += struct.pack("<H", len(desc.get("aframes", [])))
for frame, time, x, y, f in desc.get("aframes", []):
    b += struct.pack("<BBhhB", frame, time, x, y, f)
b += struct.pack("<H", len(desc.get("anims", [])))
for count, first in desc.get("anims", []):
    b += struct.pack("<BBh", count, 0, first)
cut = desc.get("cut", 0)
with open(out, "wb") as f:
    f.write(b[:len(b) - cut] if cut else b)
