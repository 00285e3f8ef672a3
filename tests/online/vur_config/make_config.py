# Writes a catalogue configuration from a JSON description:
#   {"version": "v1.4.0", "count": N (default: the number of games), "cut": bytes to keep,
#    "games": [{"code", "demo", "prio": [4], "lists": [6 texts], "md5", "url", "file",
#               "lengths": [6] (written instead of the real ones), "urlLength": n}]}
#   make_config.py OUT JSON_FILE
import json
import struct
import sys


def record(g):
    lists = [s.encode() for s in g.get("lists", [""] * 6)]
    lengths = g.get("lengths", [len(s) for s in lists])
    url, name = g.get("url", "").encode(), g.get("file", "").encode()
    data = g["code"].encode() + g.get("demo", "XXXX").encode()
    data += b"".join(struct.pack("<i", p) for p in g.get("prio", [1, 1, 1, 1]))
    data += b"".join(struct.pack("<i", n) for n in lengths) + b"".join(lists)
    data += g.get("md5", "0" * 32).encode()
    data += struct.pack("<b", g.get("urlLength", len(url))) + url
    data += struct.pack("<b", g.get("fileLength", len(name))) + name
    return data


def main():
    spec = json.load(open(sys.argv[2]))
    games = spec.get("games", [])
    data = spec.get("version", "v1.4.0").encode() + struct.pack("<i", spec.get("count", len(games)))
    data += b"".join(record(g) for g in games)
    if "cut" in spec:
        data = data[: spec["cut"]]
    with open(sys.argv[1], "wb") as f:
        f.write(data)


main()
