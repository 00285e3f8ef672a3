"""A web service for the network tests: Python's http.server on 127.0.0.1 with canned replies.

Usage: fake_web_service.py FOLDER [CERT KEY]

The server writes its port to FOLDER/port once it listens. Every request is logged as
FOLDER/requests/NNNN.raw (the bytes received) and, when it carries a form field "b" (in the query
or the body), FOLDER/requests/NNNN.b (that field decoded). The reply is taken from FOLDER/reply
(written by the test), a text of "key value" lines:
  status N          status code (200)
  header TEXT       a header line, repeated as needed; none are added on their own
  body HEX          the body's bytes in hexadecimal
  length            add Content-Length for the body
  chunks N N ...    send the body in chunks of these sizes, then the last chunk
  stall             read the request, then send nothing and keep the connection open
A request whose decoded "b" field starts with "f|N|" is answered from FOLDER/reply.N instead, when
the test wrote one, so that one service can answer a chain of different requests.
While FOLDER/hold exists, a request of a function other than the keep-alive (16) that has no
FOLDER/reply.N is held until the test answers that very request: FOLDER/answer.NNNN (the same
format) is sent as its reply. A request whose reply stalls is held the same way, keep-alives too.
Each held request's state is kept in FOLDER/requests/NNNN.state, written before NNNN.raw:
"waiting", then "answered" once its reply went out or "dropped" once the client hung up first.
Paths "/hop/N" answer 302 to "/hop/N-1" until "/hop/0", which gets the canned reply; "/away" answers
302 to an ftp URL. The server closes each connection after its reply.
"""
import http.server
import os
import socketserver
import ssl
import sys
import select
import socket
import threading
import time
import urllib.parse

FOLDER = sys.argv[1] if __name__ == '__main__' else None
ALPHABET = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-'
COUNTER = [0]
LOCK = threading.Lock()
STALLED = threading.Event()


def decode_blob(text):
    """The inverse of the kit's request encoder: 6-bit groups, least significant bits first."""
    out = bytearray()
    bits = 0
    count = 0
    for ch in text:
        bits |= ALPHABET.index(ch) << count
        count += 6
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    return bytes(out)


def write_atomically(path, data):
    with open(path + '.tmp', 'wb') as f:
        f.write(data)
    os.rename(path + '.tmp', path)


KEEP_ALIVE = '16'


def reply_path(function):
    """The reply file for a request of function: its own when the test wrote one, else the common one."""
    path = os.path.join(FOLDER, 'reply')
    if function is not None and os.path.exists(path + '.' + function):
        return path + '.' + function
    return path


def read_reply(path):
    reply = {'status': 200, 'headers': [], 'body': b'', 'length': False, 'chunks': None, 'stall': False}
    try:
        with open(path) as f:
            lines = f.read().splitlines()
    except OSError:
        return reply
    for line in lines:
        key, _, value = line.partition(' ')
        if key == 'status':
            reply['status'] = int(value)
        elif key == 'header':
            reply['headers'].append(value)
        elif key == 'body':
            reply['body'] = bytes.fromhex(value)
        elif key == 'length':
            reply['length'] = True
        elif key == 'chunks':
            reply['chunks'] = [int(n) for n in value.split()]
        elif key == 'stall':
            reply['stall'] = True
    return reply


class Recorder:
    """Wraps the request stream and keeps every byte read from it."""

    def __init__(self, stream):
        self.stream = stream
        self.seen = bytearray()

    def readline(self, *args):
        data = self.stream.readline(*args)
        self.seen += data
        return data

    def read(self, *args):
        data = self.stream.read(*args)
        self.seen += data
        return data

    def __getattr__(self, name):
        return getattr(self.stream, name)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def setup(self):
        super().setup()
        self.rfile = Recorder(self.rfile)

    def log_message(self, *args):
        pass

    def record(self, body):
        """Logs the request; returns its name (FOLDER/requests/NNNN), the reply it gets unless it
        is held, and whether it is held."""
        query = urllib.parse.urlsplit(self.path).query
        fields = urllib.parse.parse_qs(query + '&' + body.decode('latin-1'), keep_blank_values=True)
        with LOCK:
            COUNTER[0] += 1
            name = os.path.join(FOLDER, 'requests', '%04d' % COUNTER[0])
        function = None
        if 'b' in fields:
            decoded = decode_blob(fields['b'][0])
            write_atomically(name + '.b', decoded)
            parts = decoded.split(b'|')
            if len(parts) > 2 and parts[0] == b'f' and parts[1].isdigit():
                function = parts[1].decode()
        path = reply_path(function)
        reply = read_reply(path)
        # Held: what stalls, and any request but a keep-alive that has no reply of its own.
        own = path != reply_path(None)
        held = os.path.exists(os.path.join(FOLDER, 'hold')) and (
            reply['stall'] or (function not in (None, KEEP_ALIVE) and not own))
        if held:
            write_atomically(name + '.state', b'waiting')
        write_atomically(name + '.raw', bytes(self.rfile.seen))
        return name, reply, held

    def hung_up(self):
        """Whether the client closed its end (it sends nothing more once its request is out)."""
        try:
            readable, _, _ = select.select([self.connection], [], [], 0)
            return bool(readable) and self.connection.recv(1, socket.MSG_PEEK) == b''
        except (OSError, ValueError):
            return True

    def wait_for_answer(self, name):
        """The test's answer to the held request, or None once the client hung up."""
        answer = os.path.join(FOLDER, 'answer.' + os.path.basename(name))
        while True:
            if os.path.exists(answer):
                return read_reply(answer)
            if self.hung_up():
                write_atomically(name + '.state', b'dropped')
                return None
            time.sleep(0.001)

    def answer(self):
        length = int(self.headers.get('Content-Length', '0') or '0')
        body = self.rfile.read(length) if length > 0 else b''
        name, reply, held = self.record(body)
        self.close_connection = True
        path = urllib.parse.urlsplit(self.path).path
        if path.startswith('/hop/') and path != '/hop/0':
            self.redirect('/hop/%d' % (int(path[5:]) - 1))
            return
        if path == '/away':
            self.redirect('ftp://127.0.0.1/file')
            return
        if held:
            reply = self.wait_for_answer(name)
            if reply is None:
                return
            self.send_reply(reply)
            write_atomically(name + '.state', b'answered')
            return
        if reply['stall']:
            STALLED.wait()
            return
        self.send_reply(reply)

    def send_reply(self, reply):
        self.send_response_only(reply['status'])
        for header in reply['headers']:
            name, _, value = header.partition(':')
            self.send_header(name, value.strip())
        if reply['length']:
            self.send_header('Content-Length', str(len(reply['body'])))
        if reply['chunks'] is None:
            # Header and body in one write, so that a short reply arrives whole.
            self._headers_buffer.append(b'\r\n' + reply['body'])
            self.flush_headers()
            return
        self.end_headers()
        at = 0
        for size in reply['chunks']:
            self.wfile.write(b'%x\r\n' % size + reply['body'][at:at + size] + b'\r\n')
            self.wfile.flush()
            at += size
        self.wfile.write(b'0\r\n\r\n')

    def redirect(self, location):
        self.send_response_only(302)
        self.send_header('Location', location)
        self.send_header('Content-Length', '0')
        self.end_headers()

    do_GET = answer
    do_POST = answer


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that hang up early are part of the tests


if __name__ == '__main__':
    os.makedirs(os.path.join(FOLDER, 'requests'), exist_ok=True)
    server = Server(('127.0.0.1', 0), Handler)
    if len(sys.argv) >= 4:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    write_atomically(os.path.join(FOLDER, 'port'), str(server.server_address[1]).encode())
    server.serve_forever()
