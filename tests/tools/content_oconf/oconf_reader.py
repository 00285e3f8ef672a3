# Reads "oconf.bar" (path on standard input) by the online kit's rules: lines end at '\n' (a
# trailing '\r' is dropped; when the first line is empty it is cut at '\r' instead), reading stops
# at the first empty line, the key is the text before the first ':', leading spaces are dropped
# from key and value, keys of more than 31 and values of more than 255 characters are refused, and
# a later line with the same key wins. Prints "key<TAB>value" per key found, or exits 1 on a line
# without ':' or too long a field.
import sys

text = open(sys.stdin.read().strip(), "rb").read().decode("ascii")
lines = text.split("\n")
if lines and lines[0] == "" and "\r" in text:
    lines = text.split("\r")
found = {}
for line in lines:
    if line.endswith("\r"):
        line = line[:-1]
    if line == "":
        break
    if ":" not in line:
        sys.exit(1)
    key, value = line.split(":", 1)
    key, value = key.lstrip(" "), value.lstrip(" ")
    if len(key) > 31 or len(value) > 255:
        sys.exit(1)
    found[key] = value
for key, value in found.items():
    print("%s\t%s" % (key, value))
