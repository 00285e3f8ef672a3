# Reads the promotion catalogue's bundle files and the test server's tree the way the catalogue
# walks them, and checks every count, length and limit its readers keep:
#   check_catalogue.py BUNDLE_DIR SERVER_DIR
# Prints one line per problem and exits 1 when there is any; prints "ok" otherwise.
import hashlib
import os
import re
import struct
import subprocess
import sys
import tempfile

SCRATCH = 524288
LANGUAGES = ["EN", "FR", "DE", "ES", "IT", "JA", "KO", "SC"]
# The stores of the catalogue's languages, and "XX" for a device whose locale names no country:
# a player in any of them sees every game's price and ratings.
STORES = {"US", "GB", "FR", "DE", "ES", "IT", "JP", "KR", "CN", "XX"}
# Per language index: text entry of "strings.bar", number of texts, characters, offset entry size.
LANG_INFO = [(14, 54, 1656, 110), (2, 54, 2048, 110), (4, 54, 2136, 110), (6, 54, 2130, 110),
             (8, 54, 1914, 110), (10, 54, 1144, 110), (14, 54, 1656, 110), (14, 54, 1656, 110)]
PNG = b"\x89PNG\r\n\x1a\n"

problems = []


def fail(text):
    problems.append(text)


class Reader:
    def __init__(self, data, pos=0, name=""):
        self.data, self.pos, self.name = data, pos, name

    def take(self, n):
        if n < 0 or self.pos + n > len(self.data):
            raise ValueError("%s: %d bytes wanted at %d, file has %d" % (self.name, n, self.pos, len(self.data)))
        out = self.data[self.pos:self.pos + n]
        self.pos += n
        return out

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]

    def i16(self):
        return struct.unpack("<h", self.take(2))[0]

    def s8(self):
        return struct.unpack("<b", self.take(1))[0]


def read(path):
    with open(path, "rb") as f:
        return f.read()


pictures = []  # (where, bytes) for pngcheck


def picture(data, where):
    if not data.startswith(PNG):
        fail("%s: not a PNG picture" % where)
    if len(data) > SCRATCH:
        fail("%s: %d bytes, more than the scratch buffer" % (where, len(data)))
    pictures.append((where, data))


def picture_record(r, where):
    """A picture record at the reader's position: inline (kind 0) or a reference to an earlier
    inline record's kind byte; returns the picture bytes."""
    at = r.pos
    kind = r.take(1)[0]
    if kind == 0:
        n = r.i32()
        if n <= 0 or n > SCRATCH:
            raise ValueError("%s: picture length %d" % (where, n))
        return r.take(n)
    target = r.i32()
    if target < 0 or target >= at or r.data[target] != 0:
        raise ValueError("%s: reference to %d is not an earlier inline record" % (where, target))
    body = Reader(r.data, target + 1, r.name)
    n = body.i32()
    if n <= 0 or n > SCRATCH:
        raise ValueError("%s: referenced picture length %d" % (where, n))
    return body.take(n)


def package(r, where):
    """Walks one package as the catalogue loads it; returns its parts."""
    parts = {"splash": picture_record(r, where + " splash"), "icon": picture_record(r, where + " icon")}
    for text in ("name", "second", "description"):
        n = r.i32()
        if n < 0 or n % 2 or n > SCRATCH:
            raise ValueError("%s: %s length %d" % (where, text, n))
        parts[text] = r.take(n).decode("utf-16-le")
    parts["screenshots"] = [picture_record(r, "%s screenshot %d" % (where, i)) for i in range(3)]
    if not parts["name"].strip():
        fail("%s: no name" % where)
    for key in ("splash", "icon"):
        picture(parts[key], "%s %s" % (where, key))
    for i, shot in enumerate(parts["screenshots"]):
        picture(shot, "%s screenshot %d" % (where, i))
    return parts


def check_vurdata(bundle):
    data = read(os.path.join(bundle, "vurdata"))
    r = Reader(data, 0, "vurdata")
    game, version, count = r.take(5), r.take(6), r.s8()
    if not (re.fullmatch(rb"[A-Z0-9]{4}\0", game) and version == b"1.4.0\0"):
        fail("vurdata: game %r version %r" % (game, version))
    if count != len(LANGUAGES) or len(data) != 12 + 2 * count:
        fail("vurdata: %d languages in %d bytes" % (count, len(data)))
    for i, code in enumerate(LANGUAGES):
        if data[12 + 2 * i:14 + 2 * i] != code.encode():
            fail("vurdata: language %d is not %s" % (i, code))
    return game[:4].decode()


def split_pairs(text):
    """The configuration reader's split: country up to ':', value up to ';' (a pair counts only
    with its ';')."""
    pairs, pos = [], 0
    while pos < len(text):
        colon = text.find(":", pos)
        if colon < 0:
            break
        semi = text.find(";", colon + 1)
        if semi < 0:
            break
        pairs.append((text[pos:colon], text[colon + 1:semi]))
        pos = semi + 1
    return pairs


def read_config(data, name):
    r = Reader(data, 0, name)
    if r.take(6) != b"v1.4.0":
        fail("%s: version is not v1.4.0" % name)
        return []
    count = r.i32()
    if not 0 < count <= 100:
        fail("%s: %d games" % (name, count))
        return []
    games = []
    for _ in range(count):
        g = {"code": r.take(4).decode("ascii"), "demo": r.take(4).decode("ascii")}
        g["priorities"] = [r.i32() for _ in range(4)]
        lengths = [r.i32() for _ in range(6)]
        lists = []
        for i, n in enumerate(lengths):
            if not 0 <= n <= 1023:
                fail("%s %s: list %d is %d bytes" % (name, g["code"], i + 1, n))
            text = r.take(n).decode("utf-8")
            pairs = split_pairs(text)
            if len(pairs) > 200 or "".join("%s:%s;" % p for p in pairs) != text:
                fail("%s %s: list %d does not split into pairs whole" % (name, g["code"], i + 1))
            missing = STORES - {p[0] for p in pairs}
            if n and missing:
                fail("%s %s: list %d has no pair for %s" % (name, g["code"], i + 1, ", ".join(sorted(missing))))
            if i < 4:
                for country, value in pairs:
                    if not re.fullmatch(r"\d+", value) or (i % 2 == 1 and int(value) > 10):
                        fail("%s %s: list %d value %s:%s" % (name, g["code"], i + 1, country, value))
            lists.append(dict(pairs))
        g["lists"] = lists
        g["md5"] = r.take(32).decode("ascii")
        n = r.s8()
        if not 0 <= n <= 127:
            fail("%s %s: address length %d" % (name, g["code"], n))
        g["address"] = r.take(max(n, 0)).decode("ascii")
        n = r.s8()
        if not 0 <= n <= 14:
            fail("%s %s: file name length %d" % (name, g["code"], n))
        g["file"] = r.take(max(n, 0)).decode("ascii")
        if not re.fullmatch(r"[0-9A-F]{32}", g["md5"]):
            fail("%s %s: MD5 %s is not 32 hexadecimal capitals" % (name, g["code"], g["md5"]))
        if g["demo"] == "XXXX" and any(lists[i] for i in (2, 3, 4)):
            fail("%s %s: free-version lists for a game without a free version" % (name, g["code"]))
        games.append(g)
    if r.pos != len(data):
        fail("%s: %d bytes after the last game" % (name, len(data) - r.pos))
    return games


def md5sum(path):
    out = subprocess.run(["md5sum", path], capture_output=True, check=True).stdout.decode()
    return out.split()[0].upper()


def check_textures(bundle):
    data = read(os.path.join(bundle, "textures"))
    r = Reader(data, 0, "textures")
    count = r.i32()
    entries = []
    for _ in range(count):
        raw = r.take(15)
        name = raw.split(b"\0")[0].decode("ascii")
        if b"\0" not in raw or not re.fullmatch(r"[A-Z0-9]{4}_[A-Z]{2}(_[A-Z]{2})?\.Vur", name):
            fail("textures: entry name %r" % raw)
        entries.append((name, r.i32()))
    packs = {}
    ends = [o for _, o in entries[1:]] + [len(data)]
    for (name, offset), end in zip(entries, ends):
        if offset != r.pos:
            fail("textures: %s begins at %d, not right after the previous one (%d)" % (name, offset, r.pos))
            r.pos = offset
        packs[name] = package(r, "textures " + name)
        if r.pos != end or end - offset > SCRATCH:
            fail("textures: %s spans %d..%d, ends at %d" % (name, offset, end, r.pos))
    if len(packs) != count:
        fail("textures: names repeat")
    return packs


def check_window(bundle):
    data = read(os.path.join(bundle, "window"))
    r = Reader(data, 0, "window")
    wanted = 23 + 2 * len(LANGUAGES)
    for i in range(wanted):
        n = r.i32()
        if not 0 < n <= SCRATCH:
            fail("window: blob %d is %d bytes" % (i, n))
        picture(r.take(n), "window blob %d" % i)
    if r.pos != len(data):
        fail("window: %d bytes after blob %d" % (len(data) - r.pos, wanted - 1))


def file_records(data, name, per_group):
    r = Reader(data, 0, name)
    groups = []
    for _ in range(r.i32()):
        files = []
        for _ in range(per_group):
            n = r.i32()
            if not 0 < n <= 48:
                fail("%s: name length %d" % (name, n))
            file_name = r.take(n).decode("ascii")
            d = r.i32()
            if not 0 <= d <= SCRATCH:
                fail("%s: %s is %d bytes" % (name, file_name, d))
            files.append((file_name, r.take(d)))
        groups.append(files)
    if r.pos != len(data):
        fail("%s: %d bytes after the last group" % (name, len(data) - r.pos))
    return groups


def demo_names(code):
    names = [code + "_icon.png"]
    for lg in LANGUAGES:
        names += ["%s_gametitle_%s.txt" % (code, lg), "%s_gamedescription_%s.txt" % (code, lg)]
    return names


def check_demo_files(files, where):
    picture(files[0][1], where + " " + files[0][0])
    for name, content in files[1:]:
        if not content.decode("utf-8").strip():
            fail("%s: %s is empty" % (where, name))


def check_demodata(bundle):
    groups = file_records(read(os.path.join(bundle, "demodata")), "demodata", 1 + 2 * len(LANGUAGES))
    codes = []
    for files in groups:
        code = files[0][0][:4]
        if [f[0] for f in files] != demo_names(code):
            fail("demodata: the files of %s are not icon, then title and description per language" % code)
        check_demo_files(files, "demodata")
        codes.append(code)
    return codes


def manifest_accepts(manifest, lg, total):
    code, number = manifest.find(lg), manifest.find(str(total))
    return code >= 0 and number >= 0 and number == code + 3


def check_strings(bundle):
    data = read(os.path.join(bundle, "strings.bar"))
    r = Reader(data, 0, "strings.bar")
    n = r.i16()
    if n != 17:
        fail("strings.bar: %d offsets" % n)
    offsets = [r.i32() + 2 + 4 * n for _ in range(n)]
    if offsets[-1] != len(data) or offsets != sorted(offsets) or offsets[0] != 2 + 4 * n:
        fail("strings.bar: offsets %s do not cover the file" % offsets)
        return
    entries = [data[offsets[i]:offsets[i + 1]] for i in range(n - 1)]
    for unused in (0, 1, 12, 13):
        if not entries[unused]:
            fail("strings.bar: entry %d is missing" % unused)
    for index, (entry, count, chars, off_size) in enumerate(LANG_INFO):
        texts, table = entries[entry], entries[entry + 1]
        if len(texts) != 2 * chars or len(table) != off_size:
            fail("strings.bar %s: %d text bytes and %d offset bytes" % (LANGUAGES[index], len(texts), len(table)))
            continue
        m = struct.unpack_from("<h", table)[0]
        offs = list(struct.unpack_from("<%dH" % m, table, 2))
        if m != count or 2 + 2 * m != off_size:
            fail("strings.bar %s: %d offsets" % (LANGUAGES[index], m))
            continue
        # As the catalogue loads them: character index of text i + 1 = offset i / 2.
        starts = [0] + [o // 2 for o in offs]
        chars_list = struct.unpack("<%dH" % chars, texts)
        if starts[-1] != chars:
            fail("strings.bar %s: the last offset is not the end of the texts" % LANGUAGES[index])
        decoded = []
        for i in range(count):
            a, b = starts[i], starts[i + 1]
            if b <= a or chars_list[b - 1] != 0 or 0 in chars_list[a:b - 1]:
                fail("strings.bar %s: text %d is not one zero-terminated text" % (LANGUAGES[index], i))
                decoded.append("")
                continue
            decoded.append(texts[2 * a:2 * (b - 1)].decode("utf-16-le"))
        # The catalogue's own messages: buy link failed, video link failed, the alert button.
        for i in (11, 12):
            if len(decoded[i].strip()) < 12 or len(decoded[i]) <= len(decoded[19]):
                fail("strings.bar %s: text %d is not a message: %r" % (LANGUAGES[index], i, decoded[i]))
        if not decoded[19].strip() or len(decoded[19]) > 12:
            fail("strings.bar %s: text 19 is not a button: %r" % (LANGUAGES[index], decoded[19]))


def check_server(server, bundle_games, packs, shipped_demos):
    config = read(os.path.join(server, "getAdvertisedGames140.php"))
    if len(config) > SCRATCH:
        fail("server configuration larger than the receive buffer")
    games = read_config(config, "getAdvertisedGames140.php")
    if [g["code"] for g in games] != [g["code"] for g in bundle_games]:
        fail("the server's configuration lists other games than the bundle's")
    for g in bundle_games + games:
        if not g["address"].startswith("/VurPackages/"):
            fail("%s: address %s is not on the package folder" % (g["code"], g["address"]))
            continue
        path = os.path.join(server, g["address"][1:])
        if not os.path.isfile(path):
            fail("%s: no package at %s" % (g["code"], g["address"]))
            continue
        if os.path.getsize(path) > SCRATCH:
            fail("%s: package larger than the receive buffer" % g["code"])
        if md5sum(path) != g["md5"]:
            fail("%s: MD5 %s is not md5sum of %s" % (g["code"], g["md5"], g["address"]))
        if hashlib.md5(read(path)).hexdigest().upper() != g["md5"]:
            fail("%s: MD5 differs from Python's" % g["code"])
        own = package(Reader(read(path), 0, path), g["address"])
        shipped = packs.get("%s_EN_US.Vur" % g["code"]) or packs.get("%s_EN.Vur" % g["code"])
        if g["file"]:
            if shipped:
                fail("%s: a package of its own and one in textures" % g["code"])
        elif not shipped:
            fail("%s: no package in textures for an English device in the US" % g["code"])
        elif shipped != own:
            fail("%s: the shipped package differs from the server's" % g["code"])
        if g["demo"] != "XXXX" and g["demo"] not in shipped_demos:
            folder = os.path.join(server, "VurPackages")
            names = demo_names(g["demo"])
            files = [(n, read(os.path.join(folder, n))) for n in names if os.path.isfile(os.path.join(folder, n))]
            if len(files) != len(names):
                fail("%s: demo files missing on the server" % g["demo"])
                continue
            check_demo_files(files, "server")
            manifest = read(os.path.join(folder, g["demo"] + ".fsz")).decode("ascii")
            for i, lg in enumerate(LANGUAGES):
                total = len(files[0][1]) + len(files[1 + 2 * i][1]) + len(files[2 + 2 * i][1])
                if not manifest_accepts(manifest, lg, total):
                    fail("%s.fsz: the %s files (%d bytes) fail the download check" % (g["demo"], lg, total))
    if os.path.getsize(os.path.join(server, "empty.txt")) != 0:
        fail("empty.txt is not empty")
    link = read(os.path.join(server, "redir", "index.html"))
    if not 4 < len(link) <= 254 or not link.startswith(b"http://"):
        fail("redirect answer %r" % link)
    reply = read(os.path.join(server, "ope", "ServerConfig.php")).decode("ascii").split("|")
    if reply[:4] != ["f", "1", "r", "s"]:
        fail("server configuration reply envelope %s" % reply[:4])
    pairs = dict(zip(reply[4::2], reply[5::2]))
    for key in ("QuorvoURL", "type", "QVPHPVerNo"):
        if not pairs.get(key):
            fail("server configuration reply lacks %s" % key)
    # Canned web-service replies: "<id>.txt" answers function <id> with success.
    folder = os.path.join(server, "service")
    names = sorted(os.listdir(folder))
    for must in (15, 16, 17, 61, 74, 75, 81):
        if "%d.txt" % must not in names:
            fail("no canned reply for function %d" % must)
    for name in names:
        ident = name[:-4]
        text = read(os.path.join(folder, name)).decode("utf-8")
        if not re.fullmatch(r"\d+\.txt", name) or not text.startswith("f|%s|r|s|" % ident):
            fail("canned reply %s: %r" % (name, text[:20]))


def pngcheck_all():
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for i, (where, data) in enumerate(pictures):
            path = os.path.join(folder, "%d.png" % i)
            with open(path, "wb") as f:
                f.write(data)
            paths.append((where, path))
        result = subprocess.run(["pngcheck", "-q"] + [p for _, p in paths], capture_output=True)
        if result.returncode != 0:
            fail("pngcheck: %s" % result.stdout.decode(errors="replace").strip())


def main():
    bundle, server = sys.argv[1], sys.argv[2]
    try:
        check_vurdata(bundle)
        games = read_config(read(os.path.join(bundle, "VurConfig")), "VurConfig")
        packs = check_textures(bundle)
        check_window(bundle)
        demos = check_demodata(bundle)
        check_strings(bundle)
        check_server(server, games, packs, demos)
        pngcheck_all()
    except (ValueError, OSError, UnicodeDecodeError, struct.error, IndexError) as e:
        fail(str(e))
    for p in problems:
        print(p)
    if not problems:
        print("ok")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
