"""Reader of the community client's hashed packs, sprite descriptions and pictures, written from
the formats alone (nothing shared with the generator), for the checks of this folder."""
import struct
import zlib


class BadData(Exception):
    pass


def name_hash(name):
    h = 0
    for b in name.lower().replace("/", "\\").encode("utf-8"):
        if b >= 128:
            b -= 256
        h = (h * 31 + b) & 0xFFFFFFFF
    return h


def read_pack(data):
    """The records of a pack as {hash: bytes}, checking its table on the way."""
    if len(data) < 8:
        raise BadData("pack shorter than its header")
    count, compression = struct.unpack_from("<ii", data, 0)
    if count < 0 or compression not in (0, 1):
        raise BadData("count %d, compression %d" % (count, compression))
    if len(data) < 8 + 8 * (count + 1):
        raise BadData("table runs past the end")
    table = [struct.unpack_from("<Ii", data, 8 + 8 * i) for i in range(count + 1)]
    hashes = [h for h, _ in table[:count]]
    if hashes != sorted(hashes) or len(set(hashes)) != count:
        raise BadData("hashes not sorted or not unique")
    if table[count][1] != len(data):
        raise BadData("end offset %d, file %d bytes" % (table[count][1], len(data)))
    records = {}
    for i in range(count):
        start, end = table[i][1], table[i + 1][1]
        if start < 8 + 8 * (count + 1) or end < start + 4:
            raise BadData("record %d has offsets %d..%d" % (i, start, end))
        size = struct.unpack_from("<I", data, start)[0]
        body = data[start + 4:end]
        if compression == 1:
            try:
                body = zlib.decompress(body)
            except zlib.error as e:
                raise BadData("record %d does not inflate: %s" % (i, e))
        if len(body) != size:
            raise BadData("record %d holds %d bytes, says %d" % (i, len(body), size))
        records[table[i][0]] = body
    return records


def record(records, name):
    found = records.get(name_hash(name))
    if found is None:
        raise BadData("no record \"%s\"" % name)
    return found


def gtx_data_size(fmt, typ, width, height):
    if fmt == 0x8B92:
        return width * height // 2 + 32
    if fmt == 0x8B97:
        return width * height + 512
    if fmt in (0x1907, 0x1908):
        return width * height * (4 if typ in (0x1400, 0x1401) else 2)
    raise BadData("picture format 0x%04X" % fmt)


def read_gtx(data):
    """(width, height, rgba rows top first as lists of (r, g, b, a)); rgba only for the formats
    the client's packs use."""
    if len(data) < 12:
        raise BadData("picture shorter than its header")
    fmt, typ, width, height = struct.unpack_from("<HHHH", data, 0)
    size = gtx_data_size(fmt, typ, width, height)
    if len(data) != 12 + size:
        raise BadData("picture of %d x %d format 0x%04X carries %d bytes, not %d" %
                      (width, height, fmt, len(data) - 12, size))
    body = data[12:]
    rows = []
    if fmt in (0x8B92, 0x8B97):
        entries = 16 if fmt == 0x8B92 else 256
        palette = [struct.unpack_from("<H", body, 2 * i)[0] for i in range(entries)]
        pixels = body[2 * entries:]
        for stored in range(height):
            if fmt == 0x8B97:
                line = pixels[stored * width:(stored + 1) * width]
                idx = list(line)
            else:
                line = pixels[stored * width // 2:(stored + 1) * width // 2]
                idx = [v for b in line for v in (b >> 4, b & 15)]
            rows.append([(0, 0, 0, 0) if palette[i] == 0xF81F else
                         ((palette[i] >> 11) << 3, ((palette[i] >> 5) & 63) << 2, (palette[i] & 31) << 3, 255)
                         for i in idx])
    elif fmt == 0x1908 and typ == 0x1401:
        for stored in range(height):
            line = body[stored * width * 4:(stored + 1) * width * 4]
            rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
    rows.reverse()  # stored bottom-up
    return width, height, rows


class Sprite:
    pass


def read_bsprite(data):
    """Parses a description by the client's rules; raises BadData when it runs short or a frame
    module names a module that does not exist."""
    pos = [0]

    def take(fmt):
        fmt = "<" + fmt
        if pos[0] + struct.calcsize(fmt) > len(data):
            raise BadData("description runs short at byte %d" % pos[0])
        values = struct.unpack_from(fmt, data, pos[0])
        pos[0] += struct.calcsize(fmt)
        return values

    s = Sprite()
    s.version, s.flags, count = take("HIH")
    s.modules = []
    for _ in range(count):
        if s.version != 991 and data[pos[0]] == 0:
            pos[0] += 1
        x, y = take("hh") if s.flags & 0x20 else (0, 0)
        w, h = take("HH") if s.flags & 0x10 else (0, 0)
        s.modules.append((x, y, w, h))
    (fm_count,) = take("H")
    s.frame_modules = []
    for _ in range(fm_count):
        if s.flags & 0x400:
            index, x, y, flags = take("BhhB")
            index += (flags & 0xC0) * 4
        else:
            index, x, y, flags = take("Bbbb")
        if index >= len(s.modules):
            raise BadData("frame module names module %d of %d" % (index, len(s.modules)))
        s.frame_modules.append((index, x, y, flags & 0x0F))
    (frame_count,) = take("H")
    s.frames = []
    for _ in range(frame_count):
        n, _unused, first = take("BBh")
        if first < 0 or first + n > fm_count:
            raise BadData("frame's modules %d..%d of %d" % (first, first + n, fm_count))
        s.frames.append(s.frame_modules[first:first + n])
    if not s.flags & 0x1000:
        s.rects = [take("BBBB" if s.version == 991 else "hhhh") for _ in range(frame_count)]
    if s.flags & 0x2000:
        take("4s" * frame_count)
    (anim_frames,) = take("H")
    take("BBhhB" * anim_frames)
    (anims,) = take("H")
    take("BBh" * anims)
    if pos[0] != len(data):
        raise BadData("%d bytes after the description" % (len(data) - pos[0]))
    return s
