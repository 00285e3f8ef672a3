"""Checks "spriteslib.bar": 151 entries of version 0x05DF whose indexes lie inside their sections.
Prints each fault; exits 1 when there is one."""
import sys

import sprite_pack

faults = []
entries = sprite_pack.read_pack(sys.argv[1])
if len(entries) != 151:
    faults.append("%d entries" % len(entries))
for i, e in enumerate(entries):
    if e["version"] != 0x05DF:
        faults.append("entry %d: version 0x%04X" % (i, e["version"]))
    for n, (index, _, _, flags) in enumerate(e["fmodules"]):
        limit = len(e["frames"]) if flags & 0x10 else len(e["modules"])
        if not 0 <= index < limit:
            faults.append("entry %d: frame module %d names %d of %d" % (i, n, index, limit))
    for n, fr in enumerate(e["frames"]):
        if fr["first"] + fr["count"] > len(e["fmodules"]):
            faults.append("entry %d: frame %d runs past the frame modules" % (i, n))
    for n, af in enumerate(e["aframes"]):
        if not 0 <= af["frame"] < len(e["frames"]):
            faults.append("entry %d: animation frame %d names frame %d" % (i, n, af["frame"]))
    for n, an in enumerate(e["anims"]):
        if an["first"] + an["count"] > len(e["aframes"]):
            faults.append("entry %d: animation %d runs past the animation frames" % (i, n))
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
