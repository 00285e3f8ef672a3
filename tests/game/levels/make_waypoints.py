#!/usr/bin/env python3
"""Writes a waypoint file with Python's struct module, independently of the game's reader.

Usage: make_waypoints.py OUT JSON [OUT JSON ...]
Each JSON is a list of graphs, each {"count": N (optional, defaults to the number of nodes),
"nodes": [[x, y, z], ...], "edges": [byte, ...]}; "cut": K (top level form {"graphs": [...],
"cut": K}) drops the file's last K bytes and "pad": K appends K zero bytes.
"""
import json
import struct
import sys


def graph_bytes(graph):
    nodes = graph.get("nodes", [])
    out = struct.pack("<i", graph.get("count", len(nodes)))
    for x, y, z in nodes:
        out += struct.pack("<3f", x, y, z)
    out += bytes(graph.get("edges", []))
    return out


def write(path, spec):
    graphs = spec["graphs"] if isinstance(spec, dict) else spec
    data = b"".join(graph_bytes(g) for g in graphs)
    if isinstance(spec, dict):
        if spec.get("cut"):
            data = data[: len(data) - spec["cut"]]
        data += b"\0" * spec.get("pad", 0)
    with open(path, "wb") as f:
        f.write(data)


def main():
    args = sys.argv[1:]
    for path, spec in zip(args[0::2], args[1::2]):
        write(path, json.loads(spec))


if __name__ == "__main__":
    main()
