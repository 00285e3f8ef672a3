#!/usr/bin/env python3
"""Writes a ".gtx" picture: make_gtx.py OUT FORMAT TYPE WIDTH HEIGHT DATA

FORMAT and TYPE are numbers (0x... allowed); DATA is hex bytes, or @FILE for the bytes of a file
(for example raw RGBA pixels from ImageMagick). Written from the file layout alone."""
import struct
import sys

out = sys.argv[1]
fmt, typ, width, height = (int(v, 0) for v in sys.argv[2:6])
data = sys.argv[6]
payload = open(data[1:], "rb").read() if data.startswith("@") else bytes.fromhex(data)
with open(out, "wb") as f:
    f.write(struct.pack("<HHHHI", fmt, typ, width, height, 0) + payload)
