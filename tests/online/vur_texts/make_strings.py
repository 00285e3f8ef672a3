# Writes an indexed text file like the bundle's "strings.bar": 16 entries in pairs (texts as
# UTF-16LE with a zero after each, then a 16-bit count and one 16-bit byte offset per text after
# the first). Language entries 2 ... 14 hold "<code> <i>"; text 7 is empty.
#   make_strings.py OUT [COUNT [LAST]]   COUNT overrides the number of offsets written in every
#   table; LAST moves each table's last offset to that many bytes past the end of its texts
import struct
import sys

CODES = {2: "FR", 4: "DE", 6: "ES", 8: "IT", 10: "JA", 14: "EN"}
TEXTS = 55


def pair(code, count, last):
    texts, offsets, at = b"", [], 0
    for i in range(TEXTS):
        t = ("" if i == 7 else "%s %d" % (code, i)).encode("utf-16-le") + b"\x00\x00"
        if i:
            offsets.append(at)
        texts += t
        at += len(t)
    n = TEXTS - 1 if count is None else count
    if last is not None:
        offsets[n - 1] = len(texts) + last
    table = struct.pack("<H", n) + b"".join(struct.pack("<H", o) for o in (offsets + [0] * 60)[:n])
    return texts, table


def main():
    count = int(sys.argv[2]) if len(sys.argv) > 2 else None
    last = int(sys.argv[3]) if len(sys.argv) > 3 else None
    entries = []
    for k in range(0, 16, 2):
        if k in CODES:
            entries += list(pair(CODES[k], count, last))
        else:
            entries += [b"unused", b"unused"]
    offsets, at = [], 0
    for e in entries:
        offsets.append(at)
        at += len(e)
    offsets.append(at)
    with open(sys.argv[1], "wb") as f:
        f.write(struct.pack("<h", len(offsets)) + b"".join(struct.pack("<i", o) for o in offsets) + b"".join(entries))


main()
