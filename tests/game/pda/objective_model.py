# The objective text of every mission mail, built on its own from the bundle's "scripts.dat", the
# string packs and the species table, and compared with the texts the game wrote.
#
# Usage: objective_model.py BUNDLE SOURCE_DIR GAME_TEXTS
#   GAME_TEXTS: UTF-8 lines "lang location number improve lure kind item<TAB>text", the text with
#   "\n" written as "\\n" and "\\" as "\\\\".
# Prints "ok <lines>" or one line per difference, then exits 1.
import os
import struct
import sys

SOURCE = sys.argv[2] if len(sys.argv) > 2 else "."
sys.path.insert(0, os.path.join(SOURCE, "tests/tools/content_missions"))
from missions_decoder import decode  # noqa: E402
from missions_play import read_species  # noqa: E402

LANGS = ["EN", "FR", "DE", "ES", "IT", "JA", "KO", "SC"]
EN, FR, ES, IT = 0, 1, 3, 4
COMMA_LANGS = {1, 2, 3, 4}  # French, German, Spanish and Italian; Korean keeps the point


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def read_pack(path):
    data = open(path, "rb").read()
    (count,) = struct.unpack_from("<I", data, 0)
    at, texts = 4, []
    for _ in range(count):
        (length,) = struct.unpack_from("<I", data, at)
        at += 4
        raw = data[at + 2:at + length] if length else b""
        at += length
        text = raw.decode("utf-16-le")
        texts.append(text.split("\0")[0])
    return texts


def number_form(text, lang):
    point = text.find(".")
    if point < 0:
        return text
    if text[point + 1:point + 2] == "0":
        return text[:point]
    return text.replace(".", ",") if lang in COMMA_LANGS else text


def number(value, lang):
    return number_form("%.1f" % value, lang)


def replace_mark(text, num):
    p = text.find("#")
    return text if p < 0 else text[:p] + num + text[p + 1:]


def between(s, low, high, lang):
    if s[821].count("#") < 2:
        return ""
    return replace_mark(replace_mark(s[821], number(low, lang)), number(high, lang))


def sentence(s, lang, tournament, o, species):
    # The goal frame by kind: '#' the count, '@' the species as the goal counts it (the name or the
    # plural), '&' its plural; the species lower case inside the sentence in English, French,
    # Spanish and Italian, and French "de" elided before a vowel.
    count = o["target"]
    known = o["species"] in species
    name = s[species[o["species"]]["name_id"]] if known else ""
    plural = s[species[o["species"]]["name_id"] + 29] if known else ""
    kind = o["type"]
    if not tournament:
        frames = {0: (835, count > 1), 1: (835, count > 1), 2: (835, count > 1), 3: (835, count > 1),
                  4: (835, count > 1), 5: (835, count > 1), 6: (833, True), 7: (863 if count == 1 else 864, True)}
    else:
        frames = {0: (834, True), 1: (832, True), 2: (829, False), 3: (829, False), 4: (831, False),
                  5: (830, True), 6: (830, True)}
    if kind not in frames:
        return ""
    frame, many = frames[kind]
    out = ""
    for i, ch in enumerate(s[frame]):
        if ch == "#":
            out += str(count)
        elif ch in "@&":
            word = plural if ch == "&" or many else name
            if lang == FR and out.endswith("de ") and word[:1].lower() in "aeiouy\u00e0\u00e2\u00e9\u00e8\u00ea\u00ee\u00f4\u00fb":
                out = out[:-2] + "'"
            out += word.lower() if i > 0 and lang in (EN, FR, ES, IT) else word
        else:
            out += ch
    return out


def objective_text(s, lang, record, species, improve, lure, kind, item):
    o = record["objectives"][0]
    text = s[729] + "*4" + sentence(s, lang, record["type"] != 0, o, species) + "4*\n\n"
    if o["species"] in species:
        text += s[682] + "*4" + s[584 + species[o["species"]]["family"]] + "4*"
    if improve:
        tackle = {1: s[571], 2: s[581], 3: s[576]}.get(kind, "")
        if kind == 0 and 0 <= item <= 4:
            tackle = s[550 + 4 * item]
        text += "\n\n" + s[683] + "*4\n" + tackle + "4*\n"
    if improve or lure:
        text += "*4\n" + s[684] + "4*"
    inches, pounds = (1.0, 1.0) if lang == 0 else (f32(2.54), f32(0.4536))
    bound = None
    # A bound of 0 or of 999 (the missions' "open" value) limits nothing and has no line.
    def limits(value):
        return 0 < value < 999
    if limits(o["min_length"]) or limits(o["max_length"]):
        raw_low, raw_high, scale, label, unit = o["min_length"], o["max_length"], inches, 731, 823
    elif limits(o["min_weight"]) or limits(o["max_weight"]):
        raw_low, raw_high, scale, label, unit = o["min_weight"], o["max_weight"], pounds, 730, 822
    else:
        label = None
    if label is not None:
        low, high = f32(raw_low * scale), f32(raw_high * scale)
        if limits(raw_low):
            bound = between(s, low, high, lang) if limits(raw_high) else replace_mark(s[819], number(low, lang))
        else:
            bound = replace_mark(s[820], number(high, lang))
        text += "\n\n" + s[label] + "*4" + bound + " " + s[unit] + "4*"
    if o["minutes"] > 0:
        text += "\n\n" + s[732] + "*4" + str(o["minutes"]) + " " + s[818] + "4*"
    return text


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append("\n" if text[i + 1] == "n" else text[i + 1])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: objective_model.py BUNDLE SOURCE_DIR GAME_TEXTS")
    bundle = sys.argv[1]
    records, _ = decode(open(os.path.join(bundle, "scripts.dat"), "rb").read())
    by_place = {(r["location"], r["stored_number"] - 1): r for r in records}
    species = {i: {"family": v["family"], "name_id": 370 + i} for i, v in read_species(SOURCE).items()}
    packs = [read_pack(os.path.join(bundle, "strings", code + ".bar")) for code in LANGS]
    faults, lines = [], 0
    for line in open(sys.argv[3], encoding="utf-8").read().split("\n"):
        if not line:
            continue
        lines += 1
        head, game_text = line.split("\t", 1)
        lang, location, num, improve, lure, kind, item = (int(v) for v in head.split())
        expected = objective_text(packs[lang], lang, by_place[(location, num)], species, improve, lure, kind, item)
        if expected != unescape(game_text):
            faults.append("%s: game %r, model %r" % (head, unescape(game_text), expected))
    for fault in faults[:20]:
        print(fault)
    if faults:
        print("%d of %d differ" % (len(faults), lines))
        sys.exit(1)
    print("ok %d" % lines)


if __name__ == "__main__":
    main()
