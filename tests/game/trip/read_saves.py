"""Reads the saves a trip leaves in a Documents folder and prints what the trip checks, one
"key value..." line each.

read_saves.py DOCUMENTS
"""
import struct
import sys


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, fmt):
        values = struct.unpack_from("<" + fmt, self.data, self.at)
        self.at += struct.calcsize("<" + fmt)
        return list(values)


def progress(path):
    r = Reader(open(path, "rb").read())
    r.take("15B")  # zones locked
    r.take("5i")  # mails received
    r.take("5i")  # lure improvements
    r.take("4i")  # tackle improvements and money
    (mails,) = r.take("i")
    for _ in range(mails):
        r.take("3i3Bi")
    r.take("5i")  # current missions
    (character,) = r.take("i")
    intro = r.take("15B")
    caught, missions, tournaments, spent = r.take("4i")
    (weight,) = r.take("f")
    released, extra = r.take("2i")
    species = r.take("29B")
    spots = r.take("15B")
    achievements = r.take("18i")
    tutorial, new_game, lure = r.take("BBi")
    (length,) = r.take("B")
    name = "".join(chr(c) for c in r.take("%dH" % length))
    r.take("4B")
    r.take("B")
    r.take("9f")
    r.take("B")
    r.take("i")
    assert r.at == len(r.data), (r.at, len(r.data))
    print("name", name)
    print("character", character)
    print("tutorial", tutorial, new_game)
    print("intro", " ".join(str(i) for i, v in enumerate(intro) if v))
    print("caught", caught, missions, tournaments, released, "%.4f" % weight)
    print("species", " ".join(str(i) for i, v in enumerate(species) if v))
    print("spots", " ".join(str(i) for i, v in enumerate(spots) if v))
    print("achievements", " ".join("%d:%d" % (i, v) for i, v in enumerate(achievements) if v))


def fish(r):
    name, species, length, weight = r.take("2i2f")
    return "%d %.4f" % (species, weight)


def livewell(path):
    r = Reader(open(path, "rb").read())
    counts = r.take("29i")
    (total,) = r.take("f")
    heaviest = fish(r)
    lightest = fish(r)
    (count,) = r.take("i")
    print("well", count, "%.4f" % total, " ".join("%d:%d" % (i, v) for i, v in enumerate(counts) if v))
    print("heaviest", heaviest)
    print("lightest", lightest)


def main():
    folder = sys.argv[1]
    progress(folder + "/progress.dat")
    livewell(folder + "/Anglecrest_save.data")
    try:
        mission = open(folder + "/mission.dat", "rb").read().hex()
    except FileNotFoundError:
        mission = "absent"
    print("mission", mission or "empty")


if __name__ == "__main__":
    main()
