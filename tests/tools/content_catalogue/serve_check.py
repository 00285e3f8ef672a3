# Serves the test server's tree with Python's http.server on 127.0.0.1 (a port of its own, in
# this process) and asks for the catalogue's paths: a hand-written HTTP/1.0 request, the header
# skipped up to the first empty line, the body read to the end. The try-out server
# (tools/online/tryout.py) serves the same tree and is asked as the catalogue really asks, with
# the whole address in the request line.
#   serve_check.py SERVER_DIR
# Prints one line per path whose answer differs from the file, or "ok".
import functools
import http.server
import os
import socket
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "online"))
import tryout  # noqa: E402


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
    problems += check(root, QuietTryout, True, [w for w in wanted if not w[0].startswith("/ope/")])
    for p in problems:
        print(p)
    if not problems:
        print("ok")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
