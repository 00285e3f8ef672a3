"""The game's save files read from their bytes alone, for tests that check what was written
without the game's own reader: the progress file, the live well's save and the mission under way,
each as a dict of its fields. A file too short fails in struct; the progress file must also end
where its last field does.

Python checks import it after putting this folder on sys.path.
"""
import struct


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, fmt):
        values = struct.unpack_from("<" + fmt, self.data, self.at)
        self.at += struct.calcsize("<" + fmt)
        return list(values)

    def end(self):
        assert self.at == len(self.data), (self.at, len(self.data))


def fish(r):
    name, species, length, weight = r.take("2i2f")
    return {"name": name, "species": species, "length": length, "weight": weight}


def progress(data):
    r = Reader(data)
    f = {}
    f["zones_locked"] = r.take("15B")
    f["mails_received"] = r.take("5i")
    f["lure_improvements"] = r.take("5i")
    f["tackle_improvements"] = r.take("3i")
    (f["money"],) = r.take("i")
    (mails,) = r.take("i")
    f["mails"] = [r.take("3i3Bi") for _ in range(mails)]
    f["current_missions"] = r.take("5i")
    (f["character"],) = r.take("i")
    f["intro"] = r.take("15B")
    f["caught"], f["missions"], f["tournaments"], f["spent"] = r.take("4i")
    (f["weight"],) = r.take("f")
    f["released"], f["extra"] = r.take("2i")
    f["species"] = r.take("29B")
    f["spots"] = r.take("15B")
    f["achievements"] = r.take("18i")
    f["tutorial"], f["new_game"], f["lure"] = r.take("BBi")
    (length,) = r.take("B")
    f["name"] = "".join(chr(c) for c in r.take("%dH" % length))
    f["map_flags"] = r.take("4B")  # last world map location and spot, profile made, unread mail
    (f["last_spot"],) = r.take("B")
    f["competitors"] = r.take("9f")
    (f["profile_created"],) = r.take("B")
    (f["chain_step"],) = r.take("i")
    r.end()
    return f


def livewell(data):
    """The species counts, total weight, heaviest and lightest fish, fish count, the week's weight
    and new-week flag, and the week's first day as the text stored after them."""
    r = Reader(data)
    f = {}
    f["counts"] = r.take("29i")
    (f["total"],) = r.take("f")
    f["heaviest"] = fish(r)
    f["lightest"] = fish(r)
    (f["count"],) = r.take("i")
    f["week_weight"], f["new_week"] = r.take("fB")
    f["week"] = data[r.at:].split(b"\0", 1)[0].decode("ascii")
    return f


def mission(data):
    """The started flag; for a started mission also its tournament flag, inbox index, elapsed
    time and fish."""
    r = Reader(data)
    f = {}
    (f["started"],) = r.take("B")
    if f["started"]:
        f["tournament"], f["mail"], f["elapsed"] = r.take("Bii")
        (count,) = r.take("i")
        f["fish"] = [fish(r) for _ in range(count)]
    return f
