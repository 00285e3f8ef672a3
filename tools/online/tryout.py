"""Loopback servers for a local try-out of the online services, and the settings file that points
the game at them.

Usage: tryout.py SERVER_TREE OUT_DIR [--port N] [--chat-port N]

SERVER_TREE is the tree anglecrest_server_content writes (the catalogue's configuration, packages,
demo files, redirect answers and store page, and the web service's canned replies by function).
One web server on 127.0.0.1 serves it: the catalogue, the link redirector and the store page from
its files, the leaderboard's server configuration (pointing the login at this server), and the
web service, answering the account requests (sign-up, login, user information) from
tryout_accounts.py, the game lists, trophy lists and trophy icons from tryout_games.py by the game
and the player asked for, the biggest-fish leaderboard's rows (fish and lengths) from
tryout_boards.py, and every other request from service/<function>.txt. Addresses of the
tree that name the loopback host without a port (the redirector's final address, the news link)
are answered with this server's own address, so that the buy and video links lead here. A prosody
chat server, without TLS, on 127.0.0.1 holds the account "angler" (password "tryout") and every
account created with the client's sign-up.
OUT_DIR receives online.conf and the chat server's files. Runs until interrupted.
"""
import argparse
import functools
import http.server
import os
import shutil
import signal
import socket
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'support'))
from fake_web_service import decode_blob  # noqa: E402  the kit's request encoding
import tryout_accounts  # noqa: E402  the accounts: the ready-made one and those signed up
import tryout_boards  # noqa: E402  the biggest-fish leaderboard's rows
import tryout_games  # noqa: E402  the games, their trophies and who has won which

CHAT_DOMAIN = 'localhost'
ROOM_DOMAIN = 'conference.localhost'
ACCOUNT = ('angler', 'tryout')
SERVICE_PATH = '/quorvo/service.php'
# How the tree names this server: the loopback host without a port.
TREE_HOST = 'http://127.0.0.1/'


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = 'HTTP/1.0'

    def log_message(self, fmt, *args):
        # The path alone: queries carry the account and the per-install identifier.
        sys.stderr.write('web: %s %s\n' % (getattr(self, 'command', '-'), urllib.parse.urlsplit(getattr(self, 'path', '')).path))

    def parse_request(self):
        """The catalogue puts the whole address in its request line ("GET http://host:port/path"),
        as to a proxy; such a request is served by its path, like one that names the path alone."""
        if not super().parse_request():
            return False
        parts = urllib.parse.urlsplit(self.path)
        if parts.scheme in ('http', 'https') and parts.netloc:
            self.path = urllib.parse.urlunsplit(('', '', parts.path or '/', parts.query, ''))
        return True

    def base(self):
        """This server's own address, "http://127.0.0.1:<port>"."""
        return 'http://127.0.0.1:%d' % self.server.server_address[1]

    def localised(self, text):
        """The text with the tree's portless loopback addresses turned into this server's."""
        return text.replace(TREE_HOST, self.base() + '/')

    def reply(self, text):
        body = self.localised(text).encode('utf-8')
        self.send_response(200)
        self.send_header('Content-Type', 'text/plain')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def function(self):
        """The function id the request's "b" field names, or None."""
        return self.request_fields()[0]

    def request_fields(self):
        """The function id the request's "b" field names (or None) and its key/value fields."""
        length = int(self.headers.get('Content-Length', '0') or '0')
        body = self.rfile.read(length).decode('latin-1') if length > 0 else ''
        fields = urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query + '&' + body)
        if 'b' not in fields:
            return None, {}
        parts = decode_blob(fields['b'][0]).decode('utf-8', 'replace').split('|')
        function = parts[1] if len(parts) > 2 and parts[1].isdigit() else None
        return function, dict(zip(parts[0::2], parts[1::2]))

    def answer(self):
        path = urllib.parse.urlsplit(self.path).path
        if path == '/ope/ServerConfig.php':
            self.function()
            return self.reply('f|1|r|s|QuorvoURL|%s%s|type|1|QVPHPVerNo|2|configured|1|' % (self.base(), SERVICE_PATH))
        if path == SERVICE_PATH:
            function, fields = self.request_fields()
            for source in (self.server.accounts.answer, tryout_games.answer, tryout_boards.answer):
                answer = source(function, fields)
                if answer is not None:
                    return self.reply(answer)
            name = os.path.join(self.directory, 'service', '%s.txt' % function)
            if function is not None and os.path.isfile(name):
                with open(name, encoding='utf-8') as f:
                    return self.reply(f.read())
            return self.reply('f|%s|r|e|1|' % function)
        if path == '/redir/':
            # The redirector's final address, for the buy and video links alike.
            with open(os.path.join(self.directory, 'redir', 'index.html'), encoding='utf-8') as f:
                return self.reply(f.read())
        return super().do_GET()

    do_GET = answer
    do_POST = answer


def serve(tree, port=0, register_chat=None):
    """The web server of the tree on 127.0.0.1 (port 0: a free one), not yet serving; register_chat
    is handed to the accounts (tryout_accounts.Accounts)."""
    handler = functools.partial(Handler, directory=os.path.abspath(tree))
    web = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    web.accounts = tryout_accounts.Accounts(register_chat)
    return web


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def chat_registrar(config):
    """Registers an account with the prosody of the configuration; True when it was taken."""
    def register(name, password):
        # The password goes in on standard input (typed twice, as prosodyctl asks), never on the
        # command line, where every local user could read it.
        done = subprocess.run(['prosodyctl', '--config', config, 'adduser', '%s@%s' % (name, CHAT_DOMAIN)],
                              input=('%s\n%s\n' % (password, password)).encode(),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        return done.returncode == 0
    return register


def start_chat(folder, port):
    """prosody on 127.0.0.1:port with the try-out account; its process and its registrar."""
    if not shutil.which('prosody'):
        sys.exit('tryout: prosody is not installed (scripts/install-deps.sh installs it)')
    data = os.path.join(folder, 'data')
    # Accounts last one run, as the web service's do: an earlier run's sign-ups are gone.
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data, exist_ok=True)
    os.makedirs(os.path.join(folder, 'certs'), exist_ok=True)
    config = os.path.join(folder, 'prosody.cfg.lua')
    with open(config, 'w') as f:
        f.write('pidfile = "%s/prosody.pid"\n' % folder)
        f.write('data_path = "%s"\ncertificates = "%s/certs"\nrun_as_root = true\n' % (data, folder))
        f.write('log = { { levels = { min = "info" }, to = "file", filename = "%s/prosody.log" } }\n' % folder)
        f.write('interfaces = { "127.0.0.1" }\nc2s_ports = { %d }\n' % port)
        f.write('c2s_direct_tls_ports = {}\ns2s_ports = {}\ncomponent_ports = {}\nhttp_ports = {}\nhttps_ports = {}\n')
        f.write('modules_enabled = { "roster", "saslauth", "disco", "presence", "message", "iq" }\n')
        f.write('modules_disabled = { "s2s", "offline", "tls" }\n')
        f.write('c2s_require_encryption = false\nallow_unencrypted_plain_auth = true\n')
        f.write('authentication = "internal_hashed"\nstorage = "internal"\n')
        f.write('VirtualHost "%s"\nComponent "%s" "muc"\n' % (CHAT_DOMAIN, ROOM_DOMAIN))
    register = chat_registrar(config)
    if not register(*ACCOUNT):
        sys.exit('tryout: prosodyctl could not register the account %s' % ACCOUNT[0])
    chat = subprocess.Popen(['prosody', '--config', config, '-F'], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    for _ in range(400):
        try:
            socket.create_connection(('127.0.0.1', port), timeout=1).close()
            return chat, register
        except OSError:
            if chat.poll() is not None:
                sys.exit('tryout: prosody did not start (see %s/prosody.log)' % folder)
            time.sleep(0.05)
    chat.terminate()
    sys.exit('tryout: prosody did not listen on %d' % port)


def main():
    parser = argparse.ArgumentParser(description='Loopback servers for trying the online services.')
    parser.add_argument('tree')
    parser.add_argument('out')
    parser.add_argument('--port', type=int, default=0)
    parser.add_argument('--chat-port', type=int, default=0)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    chat_port = args.chat_port or free_port()
    chat, register = start_chat(os.path.join(os.path.abspath(args.out), 'chat'), chat_port)
    web = serve(args.tree, args.port, register)
    port = web.server_address[1]

    base = 'http://127.0.0.1:%d' % port
    settings = os.path.join(args.out, 'online.conf')
    with open(settings, 'w') as f:
        f.write('# Written by tools/online/tryout.py: the loopback try-out servers.\n')
        f.write('leaderboards = %s\ncommunity = %s%s\ncatalogue = %s\nlinks = %s\n' % (base, base, SERVICE_PATH, base,
                                                                                      base))
        f.write('chat = 127.0.0.1:%d\nchat-plain = yes\n' % chat_port)
    print('tryout: web service on %s, chat on 127.0.0.1:%d (account %s / %s)' % (base, chat_port, *ACCOUNT))
    print('tryout: play with  ./play.sh --online-config %s' % settings, flush=True)

    def stop(*_):
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, stop)
    try:
        web.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        chat.terminate()
        chat.wait()


if __name__ == '__main__':
    main()
