# Plays the mission table of a "scripts.dat" through, as the progress code runs it, against the
# game's species table and the level scenes' fish areas, and checks the table's design rules.
# Usage: missions_play.py SCRIPTS SOURCE_DIR
#
# The play: the opening chain posts its twelve entries one by one, each when the one before is
# won, then the four (0, 3) ... (3, 3); afterwards each location the player can reach (a spot of it
# open) offers its next entry when that entry's trigger fires. Mails are accepted and won in the
# order they were posted; accepting needs the entry's spot open and its fish's favourite lure
# family owned, and a reward of the top lure, rod, line or reel needs the level below it, which
# the shop sells when the money is there. Winning pays money, opens spots and hands out tackle.
#
# Prints one line per fault, then "ok" (no fault, exit 0) or nothing more (exit 1).
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from missions_decoder import check, report  # noqa: E402

CHAIN = [(1, 0), (1, 1), (3, 0), (3, 1), (3, 2), (2, 0), (2, 1), (1, 2), (0, 0), (0, 1), (0, 2), (2, 2)]
CHAIN_END = [(0, 3), (1, 3), (2, 3), (3, 3)]
# The lures: price, and the location and 1-based mission that award it ((0, 0): none).
LURES = [(0, 0, 0), (40, 0, 0), (75, 0, 0), (0, 4, 2),
         (0, 0, 1), (40, 0, 0), (75, 0, 0), (0, 0, 10),
         (0, 2, 1), (40, 0, 0), (75, 0, 0), (0, 2, 7),
         (0, 1, 1), (40, 0, 0), (75, 0, 0), (0, 3, 6),
         (0, 3, 1), (40, 0, 0), (75, 0, 0), (0, 4, 8)]
# Rod, line and reel prices by level (kinds 1, 2, 3), and where the level 4 item is awarded.
GEAR_PRICES = {1: [0, 125, 250, 390, 0], 2: [0, 50, 100, 175, 0], 3: [0, 150, 300, 450, 0]}
GEAR_REWARDS = {1: (4, 10), 2: (1, 10), 3: (2, 10)}
# The bounds each objective type reads: (mission types, tournament types) -> lower and upper bound
# pairs as (field, field) for length and weight; None where a side is open.
MISSION_BOUNDS = {0: [("min_weight", None)], 1: [("min_weight", None)], 2: [("min_length", None)],
                  3: [("min_length", "max_length")], 4: [("min_length", "max_length")], 5: [], 6: [], 7: []}
TOURNAMENT_BOUNDS = {0: [("min_weight", None)], 1: [("min_weight", None), ("min_length", None)],
                     2: [("min_weight", None)], 3: [("min_weight", None), ("min_length", None)],
                     4: [("min_weight", None)], 5: [("min_length", "max_length")],
                     6: [("min_weight", "max_weight")]}


def read_species(source):
    """Per species index: name, (length range), (weight range), favourite family."""
    species = {}
    text = open(os.path.join(source, "src/game/data/FishTables.cpp")).read()
    row = re.compile(r'\{"(\w+)", (\d+), \d+, "[^"]*", ([\d.]+)f?, ([\d.]+)f?, ([\d.]+)f?, ([\d.]+)f?,'
                     r'[^\n]*LureFamilies\[(\d)\]')
    for m in row.finditer(text):
        species[int(m.group(2))] = {"name": m.group(1), "length": (float(m.group(3)), float(m.group(4))),
                                    "weight": (float(m.group(5)), float(m.group(6))), "family": int(m.group(7))}
    return species


def read_spot_species(source, species):
    """Per (location, spot): the species indices of its play areas (not the tutorial's)."""
    tables = os.path.join(source, "tools/content/tables")
    rows = [(int(m.group(1)), int(m.group(2))) for m in
            re.finditer(r'^SPOT\("[^"]+", (\d+), (\d+),', open(os.path.join(tables, "spot_layout.inc")).read(), re.M)]
    by_name = {s["name"]: i for i, s in species.items()}
    living = {}
    for m in re.finditer(r'^\{(\d+), (\d+), [^{]*\{([^}]*)\}(?:, -?\d+)?\},', open(os.path.join(tables, "level_areas.inc")).read(),
                         re.M):
        if int(m.group(2)) >= 70:
            continue
        place = rows[int(m.group(1))]
        for name in re.findall(r'"(\w+),\d+"', m.group(3)):
            living.setdefault(place, set()).add(by_name[name])
    return living


def expected_items():
    """(location, number) -> the tackle the design tables award there."""
    items = {}
    for lure, (_, location, mission) in enumerate(LURES):
        if (location, mission) != (0, 0):
            items.setdefault((location, mission - 1), []).append((0, lure))
    for kind, (location, mission) in GEAR_REWARDS.items():
        items.setdefault((location, mission - 1), []).append((kind, 4))
    return items


def check_design(table, species, living, faults):
    """The rules of each entry on its own: types, fish, bounds, triggers, ranges, money."""
    opened = {}
    for key, r in sorted(table.items()):
        where = "entry %s" % (key,)
        tournament = r["type"] == 1
        allowed = TOURNAMENT_BOUNDS if tournament else MISSION_BOUNDS
        for o in r["objectives"]:
            if o["type"] not in allowed:
                faults.append("%s: objective type %d" % (where, o["type"]))
                continue
            if o["minutes"] < 1:
                faults.append("%s: no time limit" % where)
            s = o["species"]
            if s < 0:
                if not tournament and o["type"] != 7 or tournament and o["type"] != 0:
                    faults.append("%s: objective type %d names no fish" % (where, o["type"]))
                continue
            if s not in species:
                faults.append("%s: species %d" % (where, s))
                continue
            if s not in living.get((r["location"], r["spot"]), set()):
                faults.append("%s: %s does not live at spot %d" % (where, species[s]["name"], r["spot"]))
            for low_field, high_field in allowed[o["type"]]:
                low_end, high_end = species[s]["length" if "length" in low_field else "weight"]
                low = o[low_field]
                high = o[high_field] if high_field else high_end
                if not (low_end <= low < high <= high_end):
                    faults.append("%s: %s bounds %g .. %g outside %g .. %g" %
                                  (where, species[s]["name"], low, high, low_end, high_end))
            if not tournament and o["type"] != 6 and not 1 <= o["target"] <= 5:
                faults.append("%s: target %d" % (where, o["target"]))
        if tournament:
            check_range(where, r, species, faults)
        kind = r["trigger"][0]
        if r["number"] >= 1 and kind not in (2, 3):
            faults.append("%s: trigger kind %d after the first entry" % (where, kind))
        if key == (4, 0) and kind not in (0, 1):
            faults.append("%s: trigger kind %d" % (where, kind))
        if r["money"] <= 0:
            faults.append("%s: no money" % where)
        for place in r["spots"]:
            opened.setdefault(tuple(place), []).append(key)
    for location in range(5):
        for spot in range(3):
            givers = opened.get((location, spot), [])
            wanted = 0 if spot == 0 and location < 4 else 1
            if len(givers) != wanted:
                faults.append("spot (%d, %d) is opened by %d rewards" % (location, spot, len(givers)))


def check_range(where, r, species, faults):
    """The competitors' best result can be beaten within the time limit."""
    low, high = r["rank"]
    o = r["objectives"][0]
    if not 0 <= low < high:
        faults.append("%s: rank range %d .. %d" % (where, low, high))
        return
    if o["type"] in (5, 6):
        # One counted fish every two minutes at most.
        reachable = (high + 1) * 2 <= o["minutes"]
    elif o["species"] not in species:
        reachable = o["type"] == 0
    else:
        s = species[o["species"]]
        best = {0: 3 * s["weight"][1], 1: 3 * s["length"][1], 2: s["length"][1], 3: s["length"][1],
                4: s["weight"][1]}[o["type"]]
        reachable = high < best
    if not reachable:
        faults.append("%s: rank range %d .. %d cannot be beaten" % (where, low, high))


class Progress:
    """The progress as the mission cycle changes it."""

    def __init__(self, table, species, faults):
        self.table = table
        self.species = species
        self.faults = faults
        self.locked = {(l, s): not (s == 0 and l < 4) for l in range(5) for s in range(3)}
        self.families = [0, -1, -1, -1, -1]
        self.gear = {1: 0, 2: 0, 3: 0}
        self.money = 50
        self.received = [0] * 5
        self.posted = []
        self.done = set()
        self.paid = {}
        self.won = [0, 0]

    def post(self, key):
        if key in self.posted:
            return
        r = self.table[key]
        if key[1] != self.received[key[0]]:
            self.faults.append("entry %s posted while the location's next is %d" % (key, self.received[key[0]]))
        if self.locked[(key[0], r["spot"])]:
            self.faults.append("entry %s offered while spot %d is locked" % (key, r["spot"]))
        for o in r["objectives"]:
            if o["species"] in self.species and self.families[self.species[o["species"]]["family"]] < 0:
                self.faults.append("entry %s offered without lure family %d" %
                                   (key, self.species[o["species"]]["family"]))
        self.received[key[0]] += 1
        self.posted.append(key)

    def fires(self, location):
        number = self.received[location]
        if number > 9:
            return False
        kind, _, where, spot = self.table[(location, number)]["trigger"]
        previous_done = number == 0 or (location, number - 1) in self.done
        if kind == 0:
            return previous_done and where == location and spot == -1
        if kind == 1:
            return where == location
        return kind in (2, 3) and number >= 1 and previous_done

    def buy_for(self, key, kind, value):
        """Raises the level below a top reward, as the shop sells it."""
        if kind == 0:
            family = value // 4
            while value % 4 == 3 and 0 <= self.families[family] <= 1:
                self.pay(key, LURES[family * 4 + self.families[family] + 1][0])
                self.families[family] += 1
            if value % 4 == 3 and self.families[family] <= 1:
                self.faults.append("entry %s: lure family %d cannot be bought up" % (key, family))
        elif kind in GEAR_PRICES and value > 3:
            while self.gear[kind] <= 2:
                self.pay(key, GEAR_PRICES[kind][self.gear[kind] + 1])
                self.gear[kind] += 1

    def pay(self, key, price):
        if price <= 0 or price > self.money:
            self.faults.append("entry %s: the shop cannot sell at %d with %d money" % (key, price, self.money))
        self.money -= price

    def play(self, key, expected):
        r = self.table[key]
        if self.locked[(key[0], r["spot"])]:
            self.faults.append("entry %s accepted at locked spot %d" % (key, r["spot"]))
        if r["items"]:
            self.buy_for(key, *r["items"][0])
        self.money += r["money"]
        for place in r["spots"]:
            self.locked[tuple(place)] = False
        if sorted(r["items"]) != sorted(expected.get(key, [])):
            self.faults.append("entry %s awards %s" % (key, r["items"]))
        for kind, value in r["items"]:
            self.reward(key, kind, value)
            self.paid[(kind, value)] = key
        self.done.add(key)
        self.won[1 if r["type"] else 0] += 1

    def reward(self, key, kind, value):
        if kind == 0:
            family, level = divmod(value, 4)
            if level == 0 and self.families[family] != -1 or level == 3 and self.families[family] != 2:
                self.faults.append("entry %s: lure %d finds its family at level %d" %
                                   (key, value, self.families[family]))
            if level in (0, 3):
                self.families[family] += 1
        elif kind in self.gear and value == 4:
            self.gear[kind] += 1


def play(table, species, expected, faults):
    progress = Progress(table, species, faults)
    queue = []

    def offer(key):
        if key not in progress.posted:
            progress.post(key)
            queue.append(key)

    offer(CHAIN[0])
    step = 1
    while queue:
        progress.play(queue.pop(0), expected)
        if step <= len(CHAIN):
            if CHAIN[step - 1] in progress.done:
                for key in CHAIN[step:step + 1] if step < len(CHAIN) else CHAIN_END:
                    offer(key)
                step += 1
            continue
        changed = True
        while changed:
            changed = False
            for location in range(5):
                reachable = any(not progress.locked[(location, s)] for s in range(3))
                if reachable and progress.fires(location):
                    offer((location, progress.received[location]))
                    changed = True
    if len(progress.posted) != 50:
        faults.append("offered %d entries; never %s" %
                      (len(progress.posted), sorted(set(table) - set(progress.posted))))
    if progress.won != [28, 22]:
        faults.append("won %d missions and %d tournaments" % tuple(progress.won))
    for place, locked in sorted(progress.locked.items()):
        if locked:
            faults.append("spot %s still locked" % (place,))
    for key, items in sorted(expected.items()):
        for item in items:
            if progress.paid.get(item) != key:
                faults.append("tackle %s not paid at %s" % (item, key))
    return progress


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: missions_play.py SCRIPTS SOURCE_DIR")
    faults, records = check(open(sys.argv[1], "rb").read())
    if faults:
        report(faults, "")
    table = {(r["location"], r["number"]): r for r in records}
    species = read_species(sys.argv[2])
    if len(species) != 29:
        faults.append("read %d species" % len(species))
    living = read_spot_species(sys.argv[2], species)
    check_design(table, species, living, faults)
    progress = play(table, species, expected_items(), faults)
    print("money left %d" % progress.money)
    report(faults, "ok")


if __name__ == "__main__":
    main()
