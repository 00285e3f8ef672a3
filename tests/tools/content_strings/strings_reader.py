# Reads every string pack of the folder named on standard input ("strings/<code>.bar"), on its own
# terms: a 32-bit count, then per string a 32-bit length L (0, or 2 + 2 x units), the mark 0xFEFF
# and UTF-16LE text. Prints one row per string:
#   language id L code_point...
# and a last row "-1 <strings read> <texts iconv agreed on>". Exits 1 on any malformed record.
import struct
import subprocess
import sys

CODES = ["EN", "FR", "DE", "ES", "IT", "JA", "KO", "SC"]
folder = sys.stdin.read().strip()
strings_read = 0
agreed = 0
for language, code in enumerate(CODES):
    data = open("%s/strings/%s.bar" % (folder, code), "rb").read()
    count = struct.unpack_from("<I", data, 0)[0]
    at = 4
    texts = []
    for number in range(count):
        (length,) = struct.unpack_from("<I", data, at)
        at += 4
        if length == 0:
            texts.append("")
        else:
            if length < 2 or length % 2 or struct.unpack_from("<H", data, at)[0] != 0xFEFF:
                sys.exit(1)
            texts.append(data[at + 2 : at + length].decode("utf-16-le", errors="strict"))
            at += length
        print(language, number, length, " ".join(str(ord(c)) for c in texts[-1]))
        strings_read += 1
    if at != len(data):
        sys.exit(1)
    # iconv decodes the same bytes to the same texts (joined by line feeds, which no text holds).
    result = subprocess.run(["iconv", "-f", "UTF-16LE", "-t", "UTF-8"], input="\n".join(texts).encode("utf-16-le"),
                            capture_output=True)
    if result.returncode == 0:
        decoded = result.stdout.decode("utf-8").split("\n")
        agreed += sum(1 for a, b in zip(decoded, texts) if a == b) if len(decoded) == len(texts) else 0
print(-1, strings_read, agreed)
