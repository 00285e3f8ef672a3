#!/usr/bin/env python3
"""Writes .irrmesh documents field by field, independently of the engine's writer.

  generate_irrmesh.py quad OUT --texture NAME --size W H [--utf32]
      one textured square of W x H units centred on the origin, unlit, drawn from both sides
  generate_irrmesh.py sample OUT [--seed N] [--utf32] [--summary FILE]
      three buffers, one of each vertex kind, with seeded values, colours and triangles; the
      summary lists them plainly: "buffer KIND VERTICES INDICES", then one "vertex" line of
      numbers per vertex (the colour as a decimal ARGB value) and one "indices" line

Without --utf32 the text is UTF-8 with line feeds; with it, UTF-32 LE with a byte-order mark and
carriage returns, as the engine writes it.
"""
import argparse
import random

KINDS = {"standard": 0, "2tcoords": 2, "tangents": 6}  # numbers after the base fields


def number(v):
    return "%.6f" % v


def vertex_line(pos, normal, argb, uv, extra):
    fields = [number(c) for c in pos] + [number(c) for c in normal]
    fields.append("%08x" % argb)
    fields += [number(c) for c in uv] + [number(c) for c in extra]
    return " ".join(fields)


def material(texture=None, lighting=True, type_name="solid"):
    lines = ['<enum name="Type" value="%s" />' % type_name]
    if texture:
        lines.append('<texture name="Texture1" value="%s" />' % texture)
    lines.append('<bool name="Lighting" value="%s" />' % ("true" if lighting else "false"))
    lines.append('<bool name="BackfaceCulling" value="false" />')
    lines.append('<bool name="ZBuffer" value="false" />')
    return "<material>\n" + "\n".join(lines) + "\n</material>\n"


def buffer(kind, vertices, indices, material_text=""):
    out = ["<buffer>", '<boundingBox minEdge="0 0 0" maxEdge="0 0 0" />']
    if material_text:
        out.append(material_text.rstrip("\n"))
    out.append('<vertices type="%s" vertexCount="%d">' % (kind, len(vertices)))
    out += vertices
    out.append("</vertices>")
    out.append('<indices indexCount="%d">' % len(indices))
    for start in range(0, len(indices), 25):
        out.append(" ".join(str(i) for i in indices[start:start + 25]))
    out.append("</indices>")
    out.append("</buffer>")
    return "\n".join(out) + "\n"


def document(buffers):
    return ('<?xml version="1.0"?>\n<mesh xmlns="http://vavorivo.invalid/IRRMESH_09_2007" version="1.0">\n'
            '<boundingBox minEdge="0 0 0" maxEdge="0 0 0" />\n' + "".join(buffers) + "</mesh>\n")


def quad(texture, w, h):
    x, y = w / 2.0, h / 2.0
    corners = [(-x, y, 0, 0), (x, y, 1, 0), (x, -y, 1, 1), (-x, -y, 0, 1)]
    lines = [vertex_line((cx, cy, 0), (0, 0, -1), 0xFFFFFFFF, (u, v), []) for cx, cy, u, v in corners]
    return document([buffer("standard", lines, [0, 1, 2, 0, 2, 3], material(texture, lighting=False))])


def sample(seed, summary):
    rnd = random.Random(seed)
    buffers = []
    for kind, extra in KINDS.items():
        count = rnd.randint(3, 12)
        lines = []
        plain = []
        for _ in range(count):
            pos = [rnd.uniform(-100, 100) for _ in range(3)]
            normal = [rnd.uniform(-1, 1) for _ in range(3)]
            uv = [rnd.uniform(0, 1) for _ in range(2)]
            argb = rnd.getrandbits(32)
            rest = [rnd.uniform(-1, 1) for _ in range(extra)]
            lines.append(vertex_line(pos, normal, argb, uv, rest))
            plain.append("vertex " + " ".join([number(c) for c in pos + normal] + [str(argb)] +
                                              [number(c) for c in uv + rest]))
        indices = []
        for _ in range(rnd.randint(1, 8)):
            indices += [rnd.randrange(count) for _ in range(3)]
        summary.append("buffer %s %d %d" % (kind, count, len(indices)))
        summary += plain
        summary.append("indices " + " ".join(str(i) for i in indices))
        buffers.append(buffer(kind, lines, indices, material(type_name=rnd.choice(["solid", "trans_add"]))))
    return document(buffers)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("model", choices=["quad", "sample"])
    parser.add_argument("out")
    parser.add_argument("--texture", default="")
    parser.add_argument("--size", nargs=2, type=float, default=[64, 64])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--utf32", action="store_true")
    parser.add_argument("--summary", default="")
    args = parser.parse_args()

    summary = []
    text = quad(args.texture, *args.size) if args.model == "quad" else sample(args.seed, summary)
    if args.summary:
        with open(args.summary, "w") as f:
            f.write("\n".join(summary) + "\n")
    if args.utf32:
        data = ("\ufeff" + text.replace("\n", "\r")).encode("utf-32-le")
    else:
        data = text.encode("utf-8")
    with open(args.out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
