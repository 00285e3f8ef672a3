"""Reads the client's save files field by field and prints what they hold, one line.

read_saves.py trophy FILE  -> "<length> <header> <account> <won indexes, comma-separated>"
read_saves.py profile FILE -> "<length> <header> <flag> <user> <password> <value or ->"
"""
import struct
import sys


def trophy(data):
    header = data[:15].decode("latin-1")
    (account,) = struct.unpack_from("<i", data, 15)
    won = [str(i) for i, b in enumerate(data[19:]) if b]
    extra = [str(i) for i, b in enumerate(data[19:]) if b not in (0, 1)]
    if extra:
        return "bad-bytes " + ",".join(extra)
    return "%d %s %d %s" % (len(data), header, account, ",".join(won) or "-")


def text(field):
    return field.split(b"\0", 1)[0].decode("latin-1") or "-"


def profile(data):
    end = data.index(b"\0")
    header = data[:end].decode("latin-1")
    at = end + 1
    (flag,) = struct.unpack_from("<B", data, at)
    user = data[at + 1:at + 17]
    password = data[at + 17:at + 33]
    value = "-"
    if len(data) >= at + 37:
        (value,) = struct.unpack_from("<i", data, at + 33)
    return "%d %s %d %s %s %s" % (len(data), header, flag, text(user), text(password), value)


def main():
    kind, path = sys.argv[1], sys.argv[2]
    with open(path, "rb") as f:
        data = f.read()
    print(trophy(data) if kind == "trophy" else profile(data))


if __name__ == "__main__":
    main()
