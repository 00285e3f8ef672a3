# Serves the test server's tree with Python's http.server on 127.0.0.1 (a port of its own, in
# this process) and asks for the catalogue's paths: a hand-written HTTP/1.0 request, the header
# skipped up to the first empty line, the body read to the end. The try-out server
# (tools/online/tryout.py) serves the same tree and is asked as the catalogue really asks, with
# the whole address in the request line; its redirector answers the buy and video links with its
# own store page, and its web service takes a sign-up as the client makes it.
#   serve_check.py SERVER_DIR
# Prints one line per path or request whose answer is wrong, or "ok".
import functools
import http.server
import os
import socket
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "online"))
import tryout  # noqa: E402
from fake_web_service import ALPHABET  # noqa: E402  (tryout.py put tests/support on the path)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def fetch(port, path):
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        s.sendall(("GET %s HTTP/1.0\r\nFrom: VurClient!\r\nHost: 127.0.0.1\r\n"
                   "User-Agent: VurClient\r\n\r\n" % path).encode("ascii"))
        answer = b""
        while True:
            chunk = s.recv(512)
            if not chunk:
                break
            answer += chunk
    head, _, body = answer.partition(b"\r\n\r\n")
    return head.split(b"\r\n")[0], body


class QuietTryout(tryout.Handler):
    def log_message(self, *args):
        pass


def check(root, handler_class, absolute, wanted):
    """The lines of the paths of wanted whose answer from a server of handler_class differs."""
    handler = functools.partial(handler_class, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    port = server.server_address[1]
    prefix = "http://127.0.0.1:%d" % port if absolute else ""
    problems = []
    try:
        for path, name in wanted:
            status, body = fetch(port, prefix + path)
            with open(os.path.join(root, name), "rb") as f:
                expected = f.read()
            if b" 200 " not in status or body != expected:
                problems.append("%s%s: %s, %d bytes, not the %d of %s" % (prefix and "(try-out) ", path,
                                                                           status.decode(), len(body),
                                                                           len(expected), name))
    finally:
        server.shutdown()
        server.server_close()
    return problems


def encode_blob(data):
    """The kit's request encoding: 6-bit groups, least significant bits first."""
    out, bits, count = "", 0, 0
    for byte in data:
        bits |= byte << count
        count += 8
        while count >= 6:
            out += ALPHABET[bits & 63]
            bits >>= 6
            count -= 6
    return out + (ALPHABET[bits] if count else "")


def check_tryout(root):
    """What the try-out answers that no file holds: the links and the sign-up."""
    problems = []
    registered = []
    web = tryout.serve(root, register_chat=lambda name, password: registered.append(name) or True)
    web.RequestHandlerClass = functools.partial(QuietTryout, directory=root)
    thread = threading.Thread(target=web.serve_forever, daemon=True)
    thread.start()
    port = web.server_address[1]
    base = "http://127.0.0.1:%d" % port

    def service(line):
        return fetch(port, "%s%s?b=%s" % (base, tryout.SERVICE_PATH, encode_blob(line.encode("utf-8"))))[1].decode()

    def expect(what, got, wanted):
        if got != wanted:
            problems.append("(try-out) %s: %r, not %r" % (what, got, wanted))

    try:
        store = base + "/store/anglecrest-more-games.html"
        for kind in ("", "&t=video"):
            link = fetch(port, base + "/redir/?from=ANGC&op=IPHO&pp=1%s&game=TIDE&ver=1.4.0&lg=EN" % kind)[1].decode()
            expect("the %s link" % ("video" if kind else "buy"), link, store)
        status, page = fetch(port, store)
        expect("the store page", (b" 200 " in status, b"Tide Runner" in page), (True, True))
        with open(os.path.join(root, "service", "98.txt"), encoding="utf-8") as f:
            expect("the terms of use", service("f|98|i|1|u|12345|l|EN|"), f.read())
        sign_up = "f|11|i|1|u|%s|p|%s|e|cast@example.com|c|FR|ef|1|o|1|l|EN|"
        expect("a sign-up", service(sign_up % ("Caster_9", "reel99")), "f|11|r|s|")
        expect("the chat account", registered, ["Caster_9"])
        expect("the same name again", service(sign_up % ("caster_9", "other")), "f|11|r|e|48|")
        expect("a name the client would not send", service(sign_up % ("a&b", "reel99")), "f|11|r|e|69|")
        expect("the new account's login", service("f|15|i|1|u|caster_9|p|reel99|t|0|o|1|"), "f|15|r|s|u|43|t|7|")
        expect("a wrong password", service("f|15|i|1|u|Caster_9|p|reel98|t|0|o|1|"), "f|15|r|e|49|")
        expect("an unknown player", service("f|15|i|1|u|nobody|p|x|t|0|o|1|"), "f|15|r|e|63|")
        expect("the new account's information", service("f|81|i|1|u|43"),
               "f|81|r|s|u|43|un|Caster_9|e|cast@example.com|ef|1|c|FR|a||as||r|0|p9||p10||p11|0|p12||p13|0|tt|0|")
        with open(os.path.join(root, "service", "15.txt"), encoding="utf-8") as f:
            expect("the ready-made account's login", service("f|15|i|1|u|angler|p|tryout|t|0|o|1|"), f.read())
        with open(os.path.join(root, "service", "81.txt"), encoding="utf-8") as f:
            expect("the ready-made account's information", service("f|81|i|1|u|42"), f.read())
        # The leaderboards as the game asks for them: the weight boards keep the tree's rows; the
        # biggest-fish board's rows are fish, each score a length in inches times 1000 plus a
        # species the game names (1 ... 29), the longest first.
        ranking = "f|12|i|1|u|42|p|10|t|1|x|0|c|0|l|%d|"
        with open(os.path.join(root, "service", "12.txt"), encoding="utf-8") as f:
            weights = f.read()
        expect("the total weight board", service(ranking % 0), weights)
        expect("the weekly board", service("f|12|i|1|u|42|p|10|t|1|x|0|c|0|w|202602|l|1|"), weights)
        fish = service(ranking % 2)
        expect("the fish board's head", fish[:len("f|12|r|s|n|")], "f|12|r|s|n|")
        tokens = fish[len("f|12|r|s|n|"):].rstrip("|").split("|")
        rows = [tokens[i:i + 3] for i in range(0, len(tokens), 3)]
        scores = [int(row[2]) for row in rows if len(row) == 3 and row[2].isdigit()]
        expect("the fish board's rows", (len(rows), len(scores)), (8, 8))
        expect("the fish board's positions", [row[0] for row in rows], [str(n) for n in range(1, 9)])
        expect("the fish board's species", [1 <= s % 1000 <= 29 for s in scores], [True] * len(scores))
        expect("the fish board's lengths", [10 <= s // 1000 <= 200 for s in scores], [True] * len(scores))
        expect("the fish board's order", scores, sorted(scores, reverse=True))
    finally:
        web.shutdown()
        web.server_close()
    return problems


def main():
    root = sys.argv[1]
    query = "lang=EN&reg=US&game=ANGC&version=1.4.0&d=host&f=1.0&udid=abc"
    wanted = [
        ("/getAdvertisedGames140.php?" + query, "getAdvertisedGames140.php"),
        ("/VurPackages/PEAK_EN.Vur", "VurPackages/PEAK_EN.Vur"),
        ("/VurPackages/PEAF.fsz", "VurPackages/PEAF.fsz"),
        ("/VurPackages/PEAF_gametitle_EN.txt", "VurPackages/PEAF_gametitle_EN.txt"),
        ("/empty.txt", "empty.txt"),
        ("/redir/?from=ANGC&op=IPHO&pp=1&game=TIDE&ver=1.4.0&lg=EN&country=US&d=host&f=1.0&udid=abc",
         "redir/index.html"),
        ("/redir/?from=ANGC&op=IPHO&pp=1&t=video&game=PEAK&ver=1.4.0&lg=EN&country=US&d=h&f=1&udid=a",
         "redir/index.html"),
        ("/redir/iphoneloading.php?game=ANGC&country=US&lg=EN&ver=1.4.0", "redir/iphoneloading.php"),
        ("/redir/topdeals/index.php", "redir/topdeals/index.php"),
        ("/ope/ServerConfig.php?b=abc", "ope/ServerConfig.php"),
    ]
    problems = check(root, QuietHandler, False, wanted)
    # The try-out server answers the server configuration itself, pointing at its own port.
    problems += check(root, QuietTryout, True,
                      [w for w in wanted if not w[0].startswith("/ope/") and not w[0].startswith("/redir/?")])
    problems += check_tryout(root)
    for p in problems:
        print(p)
    if not problems:
        print("ok")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
