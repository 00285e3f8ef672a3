#!/usr/bin/env python3
"""Damages one entry of a zip archive and leaves the archive whole.

damage_entry.py ARCHIVE ENTRY HOW, HOW being
  garble  flips bytes in the middle of the entry's data where it lies: its checksum fails;
  cut     writes the archive again with the entry cut to its first half, checksum and sizes
          matching what it now holds;
  junk    writes it again with the entry's bytes turned to junk of the same length, its checksum
          matching;
  drop    writes it again without the entry.
"""
import sys
import zipfile


def rewrite(archive, entry, change):
    with zipfile.ZipFile(archive) as source:
        items = [(info, source.read(info)) for info in source.infolist()]
    with zipfile.ZipFile(archive, "w") as target:
        for info, data in items:
            if info.filename != entry:
                target.writestr(info, data)
            elif change:
                target.writestr(info, change(data))


def garble(archive, entry):
    with zipfile.ZipFile(archive) as source:
        info = source.getinfo(entry)
    with open(archive, "r+b") as f:
        f.seek(info.header_offset + 26)
        name_length = int.from_bytes(f.read(2), "little")
        extra_length = int.from_bytes(f.read(2), "little")
        middle = info.header_offset + 30 + name_length + extra_length + info.compress_size // 2
        f.seek(middle)
        data = bytearray(f.read(16))
        f.seek(middle)
        f.write(bytes(b ^ 0x5A for b in data))


def main():
    archive, entry, how = sys.argv[1:4]
    if how == "garble":
        garble(archive, entry)
    elif how == "cut":
        rewrite(archive, entry, lambda data: data[: len(data) // 2])
    elif how == "junk":
        rewrite(archive, entry, lambda data: bytes((i * 37 + 11) & 0xFF for i in range(len(data))))
    elif how == "drop":
        rewrite(archive, entry, None)
    else:
        sys.exit("unknown damage " + how)


if __name__ == "__main__":
    main()
