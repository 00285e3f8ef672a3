"""Checks the client's text tables in "kvr_str.pak": every table has texts 0 to 246, the printf
directives of each text are exactly those the client fills, and every character has a glyph of
its own in the client's fonts. Prints one line per table ("EN 247") and each fault."""
import re
import struct
import sys

from client_codes import UNKNOWN, glyph
from client_pack import BadData, read_pack, record

TEXTS = 247
DIRECTIVES = {24: ["%d"], 30: ["%s"], 160: ["%s"], 162: ["%d"], 172: ["%s"], 196: ["%s", "%s"],
              197: ["%s", "%s"], 202: ["%s"]}
DIRECTIVE = re.compile(r"%[-+ #0]*(\d+|\*)?(\.(\d+|\*))?(hh|h|ll|l|L|q|j|z|t)?[diouxXeEfgGaAcspn%]")


def texts_of(records, table):
    off = record(records, table + ".off")
    binary = record(records, table + ".bin")
    (count,) = struct.unpack_from("<h", off, 0)
    if count < TEXTS or len(off) < 2 + 2 * count:
        raise BadData("%s: count %d in %d bytes" % (table, count, len(off)))
    starts = [0] + list(struct.unpack_from("<%dH" % count, off, 2))
    texts = []
    for k in range(TEXTS):
        end = binary.find(b"\0", starts[k])
        if end < 0 or end >= len(binary):
            raise BadData("%s: text %d has no end" % (table, k))
        texts.append(binary[starts[k]:end].decode("utf-8"))
    return texts


def main(path):
    faults = []
    records = read_pack(open(path, "rb").read())
    for table in ("EN", "DE", "FR", "IT", "SP"):
        texts = texts_of(records, table)
        print(table, len(texts))
        for k, text in enumerate(texts):
            found = [m.group(0) for m in DIRECTIVE.finditer(text)]
            if found != DIRECTIVES.get(k, []) or text.count("%") != len(found):
                faults.append("%s %d: directives %s in \"%s\"" % (table, k, found, text))
            if not text:
                faults.append("%s %d: empty" % (table, k))
            for c in text:
                if c != "?" and glyph(c) in (None, UNKNOWN):
                    faults.append("%s %d: no glyph for U+%04X" % (table, k, ord(c)))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
