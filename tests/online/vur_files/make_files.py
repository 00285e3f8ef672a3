# Writes catalogue data files for the reader tests, byte by byte from their layouts:
#   make_files.py pictures OUT       inline A, reference to A, inline B, then bad records
#   make_files.py reslib OUT N OFFSETS... [-- PAYLOAD]
#   make_files.py demodata OUT GROUPS NAME=TEXT...
#   make_files.py textures OUT NAME:OFFSET...
#   make_files.py package OUT NAME [CUT]  a game package (CUT: only its first CUT bytes)
#   make_files.py packfile OUT NAME        "textures" holding that one package under NAME
#   make_files.py window OUT LANGS          23 page pictures (picture i is i + 1 pixels wide), then
#                                           two blobs per language
import struct
import sys
import zlib


def png(width, height, rgba):
    """A PNG of one RGBA colour."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\x00" + bytes(rgba) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def text(value):
    raw = value.encode("utf-16-le")
    return struct.pack("<i", len(raw)) + raw


def package(base, name):
    """Splash, icon (a reference to the splash), three texts, three screenshots (the second a
    reference to the first); references are offsets in the file that starts at base."""
    data = picture(0, png(4, 4, [255, 0, 0, 255]))
    data += picture(1, base)
    data += text(name) + text("Second") + text("About " + name)
    shot = base + len(data)
    data += picture(0, png(3, 2, [0, 255, 0, 255])) + picture(1, shot) + picture(0, png(2, 3, [0, 0, 255, 255]))
    return data


def picture(kind, body):
    if kind == 0:
        return b"\x00" + struct.pack("<i", len(body)) + body
    return bytes([kind]) + struct.pack("<i", body)


def main():
    kind, out = sys.argv[1], sys.argv[2]
    args = sys.argv[3:]
    data = b""
    if kind == "pictures":
        a, b = b"picture A", b"second picture"
        data = picture(0, a) + picture(1, 0) + picture(0, b) + picture(7, 0)
    elif kind == "reslib":
        n = int(args[0])
        rest = args[1:]
        payload = b""
        if "--" in rest:
            payload = rest[rest.index("--") + 1].encode()
            rest = rest[: rest.index("--")]
        data = struct.pack("<h", n) + b"".join(struct.pack("<i", int(o)) for o in rest) + payload
    elif kind == "demodata":
        records = [a.split("=", 1) for a in args[1:]]
        data = struct.pack("<i", int(args[0]))
        for name, text in records:
            n, t = name.encode(), text.encode()
            data += struct.pack("<i", len(n)) + n + struct.pack("<i", len(t)) + t
    elif kind == "textures":
        data = struct.pack("<i", len(args))
        for entry in args:
            name, offset = entry.rsplit(":", 1)
            raw = name.encode()
            data += (raw + b"\x00" * 15)[:15] + struct.pack("<i", int(offset))
        data += b"\x00" * 64
    elif kind == "package":
        data = package(0, args[0])
        if len(args) > 1:
            data = data[: int(args[1])]
    elif kind == "packfile":
        base = 4 + 19
        data = struct.pack("<i", 1) + (args[0].encode() + b"\x00" * 15)[:15] + struct.pack("<i", base)
        data += package(base, "Packed")
    elif kind == "window":
        for i in range(23):
            blob = png(i + 1, 1, [i, 0, 0, 255])
            data += struct.pack("<i", len(blob)) + blob
        for i in range(2 * int(args[0])):
            data += struct.pack("<i", 4) + b"lang"
    else:
        sys.exit("unknown kind " + kind)
    with open(out, "wb") as f:
        f.write(data)


main()
