"""Reads "spriteslib.bar" on its own terms: the entry table, then each entry's sections as its
flag word selects them, little-endian, in the widths the flags give."""
import struct

MODULES, MODULES_XY, MODULES_WH_SHORT, MODULES_XY_SHORT = 0x1, 0x2, 0x10, 0x20
FRAMES, FM_OFF_SHORT, NFM_SHORT, SKIP_FRAME_RC, FRAME_RC2 = 0x100, 0x400, 0x800, 0x1000, 0x2000
FM_EXTRA_BYTE, FRAME_EXTRA = 0x4000, 0x8000
ANIMS, NO_AF_START, AF_OFF_SHORT, AFRAMES_SHORT, FM_INDEX_SHORT = 0x10000, 0x20000, 0x40000, 0x80000, 0x100000


class Reader:
    def __init__(self, data, pos):
        self.data, self.pos = data, pos

    def take(self, fmt):
        value = struct.unpack_from("<" + fmt, self.data, self.pos)[0]
        self.pos += struct.calcsize(fmt)
        return value

    def u(self, wide):
        return self.take("H" if wide else "B")

    def s(self, wide):
        return self.take("h" if wide else "b")

    def rect(self, wide):
        return (self.s(wide), self.s(wide), self.u(wide), self.u(wide))


def read_entry(data, pos, end):
    r = Reader(data, pos)
    e = {"version": r.take("H"), "flags": r.take("I"), "modules": [], "fmodules": [], "frames": [],
         "aframes": [], "anims": []}
    f = e["flags"]
    if f & MODULES:
        for _ in range(r.take("H")):
            r.take("B")
            if f & MODULES_XY_SHORT:
                x, y = r.take("h"), r.take("h")
            elif f & MODULES_XY:
                x, y = r.take("b"), r.take("b")
            else:
                x = y = 0
            e["modules"].append((x, y, r.u(f & MODULES_WH_SHORT), r.u(f & MODULES_WH_SHORT)))
    if f & FRAMES:
        wide = f & FM_OFF_SHORT
        for _ in range(r.take("H")):
            index, x, y = r.u(f & FM_INDEX_SHORT), r.s(wide), r.s(wide)
            if f & FM_EXTRA_BYTE:
                r.take("B")
            e["fmodules"].append((index, x, y, r.take("B")))
        if f & FRAME_EXTRA:
            r.pos += r.take("H") * 4 * (2 if wide else 1)
        frames = [{"count": r.u(f & NFM_SHORT), "first": r.take("H")} for _ in range(r.take("H"))]
        if f & FRAME_EXTRA:
            raise ValueError("extra frame bytes are not expected in this content")
        for fr in frames:
            fr["rect"] = (0, 0, 0, 0) if f & SKIP_FRAME_RC else None
        if not f & SKIP_FRAME_RC:
            for fr in frames:
                fr["rect"] = r.rect(wide)
        for fr in frames:
            fr["rect2"] = r.rect(wide) if f & FRAME_RC2 else (0, 0, 0, 0)
        e["frames"] = frames
    if f & ANIMS:
        wide, wide_frames = f & AF_OFF_SHORT, f & AFRAMES_SHORT
        for _ in range(r.take("H")):
            e["aframes"].append({"frame": r.u(wide_frames), "time": r.take("B"), "x": r.s(wide), "y": r.s(wide),
                                 "flags": r.take("B")})
        for _ in range(r.take("H")):
            count = r.u(wide_frames)
            e["anims"].append({"count": count, "first": 0 if f & NO_AF_START else r.take("H")})
    e["length"] = r.pos - pos
    if r.pos != end:
        raise ValueError("entry ends at %d, the next begins at %d" % (r.pos, end))
    return e


def read_pack(path):
    data = open(path, "rb").read()
    count = struct.unpack_from("<h", data, 0)[0]
    offsets = list(struct.unpack_from("<%dI" % count, data, 2))
    base = 2 + 4 * count
    ends = offsets[1:] + [len(data) - base]
    return [read_entry(data, base + offsets[i], base + ends[i]) for i in range(count)]
