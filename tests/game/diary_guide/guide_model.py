# The guide's length and weight rows of the 29 species in the eight languages, built on their own
# from the design ranges and the bundle's string packs, and compared with the texts the game drew.
#
# Usage: guide_model.py BUNDLE SOURCE_DIR GAME_TEXTS
#   GAME_TEXTS: UTF-8 lines "lang species<TAB>length row<TAB>weight row".
# Prints "ok <lines>" or one line per difference, then exits 1.
import os
import sys

SOURCE = sys.argv[2] if len(sys.argv) > 2 else "."
sys.path.insert(0, os.path.join(SOURCE, "tests/game/pda"))
from objective_model import LANGS, f32, number_form, read_pack  # noqa: E402

# Design ranges of the species in page order: length in inches, weight in pounds.
SPECIES = [
    ("Amberjack", 18, 45, 16, 40),
    ("Arapaima", 60, 96, 120, 240),
    ("Arowana", 36, 76, 64, 120),
    ("Barracuda", 38, 63, 12, 28),
    ("BlueMarlin", 72, 168, 250, 500),
    ("Bonefish", 30, 45, 9, 22),
    ("BrookTrout", 18, 35, 6, 14),
    ("BrownBullhead", 8, 24, 1, 6),
    ("BrownTrout", 22, 45, 21, 45),
    ("CommonCarp", 17.6, 40, 55, 80),
    ("FlatHeadMullet", 12, 39, 10, 17),
    ("GoldenDorado", 18, 54, 12, 40),
    ("GrassCarp", 15, 54, 11, 88),
    ("Grouper", 18, 40, 16, 44),
    ("KingMackerel", 30, 66, 30, 80),
    ("Muskies", 14, 30, 15, 48),
    ("Piranha", 6, 18, 1, 3.5),
    ("RainbowSmelt", 5, 10, 0.5, 3),
    ("RainbowTrout", 16, 36, 9, 20),
    ("Salmon", 35, 58, 20, 42),
    ("Silverside", 11, 18, 1, 3),
    ("Snapper", 20, 40, 30, 50),
    ("Tambaqui", 15.4, 36, 38, 55),
    ("Tarpon", 60, 90, 150, 250),
    ("Tench", 10, 27.3, 9, 16),
    ("Walleye", 16, 30, 8, 15),
    ("WhiteBass", 10, 22, 3, 7),
    ("YellowPerch", 12, 25, 1.5, 4.3),
    ("YellowEyedMullet", 8, 18, 1, 3),
]
ENGLISH = 0


def length(inches, lang):
    value = f32(inches)
    if lang != ENGLISH:
        value = f32(value * f32(2.54))
    return str(int(value))


def weight(pounds, lang):
    design = f32(pounds)
    value = design if lang == ENGLISH else f32(design * f32(0.4536))
    # Ten pounds and more are written whole, whatever the unit shown.
    text = ("%.0f" if design >= 10.0 else "%.1f") % value
    return number_form(text, lang)


def rows(strings, species, lang):
    _, min_len, max_len, min_w, max_w = SPECIES[species]
    to = strings[366]
    return (
        "%s %s %s %s" % (length(min_len, lang), to, length(max_len, lang), strings[363]),
        "%s %s %s %s" % (weight(min_w, lang), to, weight(max_w, lang), strings[362]),
    )


def main():
    bundle, texts_path = sys.argv[1], sys.argv[3]
    packs = [read_pack(os.path.join(bundle, "strings", code + ".bar")) for code in LANGS]
    differences, count = [], 0
    for line in open(texts_path, encoding="utf-8").read().splitlines():
        key, drawn_length, drawn_weight = line.split("\t")
        lang, species = (int(v) for v in key.split())
        count += 1
        expected = rows(packs[lang], species, lang)
        if expected != (drawn_length, drawn_weight):
            differences.append("%s %s: drawn %r, model %r" % (LANGS[lang], SPECIES[species][0],
                                                              (drawn_length, drawn_weight), expected))
    if count != len(SPECIES) * len(LANGS):
        differences.append("%d rows, not %d" % (count, len(SPECIES) * len(LANGS)))
    if differences:
        print("\n".join(differences))
        sys.exit(1)
    print("ok %d" % count)


if __name__ == "__main__":
    main()
