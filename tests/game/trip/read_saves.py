"""Reads the saves a trip leaves in a Documents folder and prints what the trip checks, one
"key value..." line each.

read_saves.py DOCUMENTS
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import save_files  # noqa: E402


def flagged(values):
    return " ".join(str(i) for i, v in enumerate(values) if v)


def counted(values):
    return " ".join("%d:%d" % (i, v) for i, v in enumerate(values) if v)


def fish(f):
    return "%d %.4f" % (f["species"], f["weight"])


def main():
    folder = sys.argv[1]
    with open(folder + "/progress.dat", "rb") as file:
        p = save_files.progress(file.read())
    print("name", p["name"])
    print("character", p["character"])
    print("tutorial", p["tutorial"], p["new_game"])
    print("intro", flagged(p["intro"]))
    print("caught", p["caught"], p["missions"], p["tournaments"], p["released"], "%.4f" % p["weight"])
    print("species", flagged(p["species"]))
    print("spots", flagged(p["spots"]))
    print("achievements", counted(p["achievements"]))

    with open(folder + "/Anglecrest_save.data", "rb") as file:
        w = save_files.livewell(file.read())
    print("well", w["count"], "%.4f" % w["total"], counted(w["counts"]))
    print("heaviest", fish(w["heaviest"]))
    print("lightest", fish(w["lightest"]))
    print("week", w["week"])

    try:
        mission = open(folder + "/mission.dat", "rb").read().hex()
    except FileNotFoundError:
        mission = "absent"
    print("mission", mission or "empty")


if __name__ == "__main__":
    main()
