#!/usr/bin/env python3
"""Writes a client resource pack: make_pack.py OUT COMPRESSION NAME=HEXDATA ...

Records are sorted by the hash of their names; COMPRESSION 1 stores each record as a zlib stream.
Written independently of the reader, from the file layout alone."""
import struct
import sys
import zlib


def name_hash(name):
    h = 0
    for b in name.lower().encode():
        if b == 0x2F:
            b = 0x5C
        if b >= 0x80:
            b -= 0x100
        h = (h * 31 + b) & 0xFFFFFFFF
    return h


def main():
    out, compression = sys.argv[1], int(sys.argv[2])
    records = []
    for arg in sys.argv[3:]:
        name, data = arg.split("=", 1)
        records.append((name_hash(name), bytes.fromhex(data)))
    records.sort()
    offset = 8 + 8 * (len(records) + 1)
    table, body = b"", b""
    for h, data in records:
        stored = zlib.compress(data) if compression == 1 else data
        table += struct.pack("<Ii", h, offset)
        body += struct.pack("<I", len(data)) + stored
        offset += 4 + len(stored)
    table += struct.pack("<Ii", 0, offset)
    with open(out, "wb") as f:
        f.write(struct.pack("<ii", len(records), compression) + table + body)


main()
