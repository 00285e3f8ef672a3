# Prints what the content checker's reader makes of the bundle's "VurConfig" and "demodata", one
# tab-separated line each, for the bundle test to hold the catalogue's own readers against:
#   dump_config.py CHECKER_DIR BUNDLE_DIR
#   game CODE DEMO P1 P2 P3 P4 MD5 ADDRESS FILE
#   list CODE LIST COUNTRY VALUE     (LIST 0 ... 5, pairs in file order)
#   demo CODE                         (free versions whose files "demodata" holds)
#   problem TEXT                      (anything the checker found wrong)
import os
import sys

sys.path.insert(0, sys.argv[1])
import check_catalogue as checker  # noqa: E402

bundle = sys.argv[2]
try:
    games = checker.read_config(checker.read(os.path.join(bundle, "VurConfig")), "VurConfig")
    demos = checker.check_demodata(bundle)
except (ValueError, OSError, UnicodeDecodeError) as e:
    games, demos = [], []
    checker.fail(str(e))
for g in games:
    print("\t".join(["game", g["code"], g["demo"]] + [str(p) for p in g["priorities"]] +
                    [g["md5"], g["address"], g["file"]]))
    for index, pairs in enumerate(g["lists"]):
        for country, value in pairs.items():
            print("\t".join(["list", g["code"], str(index), country, value]))
for code in demos:
    print("demo\t" + code)
for problem in checker.problems:
    print("problem\t" + problem)
