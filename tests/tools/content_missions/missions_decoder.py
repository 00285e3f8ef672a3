# Reads the mission script file "scripts.dat" on its own terms: records one after the other, no
# header, little-endian 32-bit integers and floats. A record:
#   location, number (stored one higher), type, spot; objective count C; objective 0 (type, target,
#   species, minimum and maximum length, minimum and maximum weight, minutes); reward spot count S;
#   reward item count I; spot 0 when S > 0; item 0 when I > 0; money; trigger (kind, fish count,
#   location, spot); rank range (minimum, maximum); then for i = 1 .. 4: objective i when C > i,
#   spot i when S > i, item i when I > i.
#
# Usage:
#   missions_decoder.py dump FILE [COUNT]   one "record <i> bytes <n>" and one "entry ..." line per
#                                           record (COUNT records, 50 by default)
#   missions_decoder.py check FILE          the file's rules; one line per fault, else "ok <records>"
# Exits 1 on a fault.
import struct
import sys

RECORDS = 50


class DecodeError(Exception):
    pass


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.at + size > len(self.data):
            raise DecodeError("cut short at byte %d" % self.at)
        values = struct.unpack_from(fmt, self.data, self.at)
        self.at += size
        return values


def read_objective(reader):
    t, target, species, min_len, max_len, min_w, max_w, minutes = reader.take("<iiiffffi")
    return {"type": t, "target": target, "species": species, "min_length": min_len, "max_length": max_len,
            "min_weight": min_w, "max_weight": max_w, "minutes": minutes}


def read_record(reader):
    start = reader.at
    location, stored, kind, spot = reader.take("<iiii")
    (count,) = reader.take("<i")
    objectives = [read_objective(reader)]
    spot_count, item_count = reader.take("<ii")
    spots, items = [], []
    if spot_count > 0:
        spots.append(reader.take("<ii"))
    if item_count > 0:
        items.append(reader.take("<ii"))
    (money,) = reader.take("<i")
    trigger = reader.take("<iiii")
    rank = reader.take("<ii")
    for i in range(1, 5):
        if count > i:
            objectives.append(read_objective(reader))
        if spot_count > i:
            spots.append(reader.take("<ii"))
        if item_count > i:
            items.append(reader.take("<ii"))
    return {"location": location, "stored_number": stored, "number": stored - 1, "type": kind, "spot": spot,
            "count": count, "spot_count": spot_count, "item_count": item_count, "objectives": objectives,
            "spots": spots, "items": items, "money": money, "trigger": trigger, "rank": rank,
            "bytes": reader.at - start}


def decode(data, count=RECORDS):
    """The records and the number of bytes they took; DecodeError when the data ends inside one."""
    reader = Reader(data)
    records = [read_record(reader) for _ in range(count)]
    return records, reader.at


def number(value):
    return "%.9g" % value


def entry_line(r):
    """One line with every field a record gives its entry, in a fixed order."""
    parts = ["entry", r["location"], r["number"], "type", r["type"], "spot", r["spot"], "trigger"]
    parts += list(r["trigger"])
    parts += ["range"] + list(r["rank"]) + ["money", r["money"], "objectives"]
    for o in r["objectives"]:
        parts += ["[", o["type"], o["target"], o["species"], number(o["min_length"]), number(o["max_length"]),
                  number(o["min_weight"]), number(o["max_weight"]), o["minutes"], "]"]
    parts.append("spots")
    for s in r["spots"]:
        parts += ["[", s[0], s[1], "]"]
    parts.append("items")
    for i in r["items"]:
        parts += ["[", i[0], i[1], "]"]
    return " ".join(str(p) for p in parts)


def check(data):
    """The faults of a whole file against the rules of the mission table."""
    try:
        records, used = decode(data)
    except DecodeError as error:
        return ["not 50 records: %s" % error], []
    faults = []
    if used != len(data):
        faults.append("%d bytes after the 50th record" % (len(data) - used))
    seen = set()
    for i, r in enumerate(records):
        where = "record %d" % i
        if not 0 <= r["location"] <= 4 or not 1 <= r["stored_number"] <= 10:
            faults.append("%s: location %d, number %d" % (where, r["location"], r["stored_number"]))
        if not 0 <= r["spot"] <= 2:
            faults.append("%s: spot %d" % (where, r["spot"]))
        if r["type"] not in (0, 1):
            faults.append("%s: type %d" % (where, r["type"]))
        if not 1 <= r["count"] <= 5 or not 0 <= r["spot_count"] <= 5 or not 0 <= r["item_count"] <= 5:
            faults.append("%s: counts %d, %d, %d" % (where, r["count"], r["spot_count"], r["item_count"]))
        key = (r["location"], r["number"])
        if key in seen:
            faults.append("%s: entry (%d, %d) again" % ((where,) + key))
        seen.add(key)
    missions = sum(1 for r in records if r["type"] == 0)
    tournaments = sum(1 for r in records if r["type"] == 1)
    if (missions, tournaments) != (28, 22):
        faults.append("%d missions and %d tournaments" % (missions, tournaments))
    return faults, records


def report(faults, ok):
    """Prints the faults, one a line, and exits 1; prints ok when there are none."""
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(ok)


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("dump", "check"):
        sys.exit("usage: missions_decoder.py dump FILE [COUNT] | check FILE")
    data = open(sys.argv[2], "rb").read()
    if sys.argv[1] == "dump":
        try:
            records, used = decode(data, int(sys.argv[3]) if len(sys.argv) > 3 else RECORDS)
        except DecodeError as error:
            print("fault: %s" % error)
            sys.exit(1)
        for i, r in enumerate(records):
            print("record %d bytes %d" % (i, r["bytes"]))
            print(entry_line(r))
        print("used %d of %d" % (used, len(data)))
        return
    faults, records = check(data)
    report(faults, "ok %d" % len(records))


if __name__ == "__main__":
    main()
