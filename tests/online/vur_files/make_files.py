# Writes catalogue data files for the reader tests, byte by byte from their layouts:
#   make_files.py pictures OUT       inline A, reference to A, inline B, then bad records
#   make_files.py reslib OUT N OFFSETS... [-- PAYLOAD]
#   make_files.py demodata OUT GROUPS NAME=TEXT...
#   make_files.py textures OUT NAME:OFFSET...
import struct
import sys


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
    else:
        sys.exit("unknown kind " + kind)
    with open(out, "wb") as f:
        f.write(data)


main()
