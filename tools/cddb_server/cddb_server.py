#!/usr/bin/python3
"""A small CDDB server for the freedb client's tests.

Serves xmcd entries from a folder laid out as <category>/<discid> at /~cddb/cddb.cgi (commands
"cddb query", "cddb read" and "sites", form-encoded as protocol level 5 sends them) and accepts
entries at /~cddb/submit.cgi. Listens on 127.0.0.1 only, on an ephemeral port unless --port is
given, and prints "PORT <n>" on its first output line. Requests that carry an absolute URL (as an
HTTP proxy receives them) are answered the same way, so it serves as the proxy too.

It keeps the rules a real server enforces: form fields are URL-decoded and the hello must be four
words; a request without a Host header is refused (every Host is logged to hosts.log in the capture
folder); a submission needs an 8-digit disc id, a known category, lines of at most 256 characters
(line end included) and a revision above the stored one, and an accepted one (Submit-Mode: submit)
is stored as the entry of its disc.

Switches make it answer awkwardly: extra matches, garbage, a stall, padding that overflows a small
buffer, or a fixed raw answer.
"""

import argparse
import os
import re
import socket
import socketserver
import sys
import threading
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from loopback import serve_for  # noqa: E402

HEADER = b"HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=ISO-8859-1\r\n\r\n"

CATEGORIES = {b"blues", b"classical", b"country", b"data", b"folk", b"jazz", b"misc", b"newage",
              b"reggae", b"rock", b"soundtrack"}
MAX_LINE = 256

DEFAULT_SITES = (
    b"210 OK, site information follows (until terminating `.')\r\n"
    b"gnudb.gnudb.org http 80 /~cddb/cddb.cgi N000.00 W000.00 Random gnudb server\r\n"
    b"gnudb.gnudb.org cddbp 8880 - N000.00 W000.00 Random gnudb server\r\n"
    b"freedb.example.org http 80 /~cddb/cddb.cgi N049.27 E011.04 Example server, in   Germany\r\n"
    b".\r\n"
)


class State:
    def __init__(self, args):
        self.args = args
        self.lock = threading.Lock()
        self.count = 0

    def log_host(self, host):
        if not self.args.capture:
            return
        with self.lock:
            with open(os.path.join(self.args.capture, "hosts.log"), "ab") as f:
                f.write(host + b"\n")

    def capture(self, data, suffix):
        if not self.args.capture:
            return
        with self.lock:
            self.count += 1
            name = os.path.join(self.args.capture, "%04d.%s" % (self.count, suffix))
        with open(name, "wb") as f:
            f.write(data)


def read_request(sock):
    """Reads one HTTP/1.0 request: the head up to the empty line, then Content-Length bytes."""
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = sock.recv(65536)
        if not chunk:
            return data, b"", b""
        data += chunk
    head, body = data.split(b"\r\n\r\n", 1)
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            try:
                length = int(value.strip())
            except ValueError:
                length = 0
    while len(body) < length:
        chunk = sock.recv(65536)
        if not chunk:
            break
        body += chunk
    return data[: len(head) + 4 + len(body)], head, body


def request_path(head):
    line = head.split(b"\r\n", 1)[0].split(b" ")
    if len(line) < 2:
        return b""
    target = line[1]
    if target.startswith(b"http://"):
        slash = target.find(b"/", 7)
        target = target[slash:] if slash >= 0 else b"/"
    return target


def header_field(head, name):
    for line in head.split(b"\r\n")[1:]:
        key, _, value = line.partition(b":")
        if key.strip().lower() == name:
            return value.strip()
    return None


def form_field(body, name):
    """The URL-decoded value of a form field (a "+" is a blank)."""
    for part in body.strip().split(b"&"):
        key, _, value = part.partition(b"=")
        if key == name:
            return urllib.parse.unquote_to_bytes(value.replace(b"+", b" "))
    return b""


def stored_revision(path):
    try:
        with open(path, "rb") as f:
            found = re.search(rb"^# Revision: (\d+)", f.read(), re.M)
    except OSError:
        return None
    return int(found.group(1)) if found else 0


def answer_submission(args, head, entry):
    category = header_field(head, b"category") or b""
    disc_id = header_field(head, b"discid") or b""
    mode = header_field(head, b"submit-mode") or b""
    if category not in CATEGORIES:
        return b"501 Invalid header information [category]."
    if not re.fullmatch(rb"[0-9a-f]{8}", disc_id):
        return b"501 Invalid header information [disc ID]."
    lines = entry.split(b"\n")
    for number, line in enumerate(lines[:-1] if entry.endswith(b"\n") else lines, 1):
        if len(line) + 1 > MAX_LINE:
            return b"501 Entry rejected: input too long on line %d." % number
    ids = re.search(rb"^DISCID=(.*?)\r?$", entry, re.M)
    if not ids or disc_id not in ids.group(1).split(b","):
        return b"501 Entry rejected: DISCID does not name the disc."
    revision = re.search(rb"^# Revision: (\d+)", entry, re.M)
    path = os.path.join(args.entries or "", category.decode(), disc_id.decode())
    old = stored_revision(path)
    if old is not None and (not revision or int(revision.group(1)) <= old):
        return b"501 Entry rejected: revision must be above %d." % old
    if mode == b"submit" and args.entries:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(entry)
    return b"200 OK, submission has been sent."


def entry_files(root, disc_id):
    found = []
    if not root or not os.path.isdir(root):
        return found
    for category in sorted(os.listdir(root)):
        path = os.path.join(root, category, disc_id)
        if os.path.isfile(path):
            found.append((category, path))
    return found


def entry_title(path):
    with open(path, "rb") as f:
        for line in f.read().splitlines():
            if line.startswith(b"DTITLE="):
                return line[7:]
    return b""


def answer_query(args, words):
    if len(words) < 3:
        return b"500 Command syntax error.\r\n"
    try:
        disc_id = "%08x" % int(words[2], 16)
    except ValueError:
        return b"500 Command syntax error.\r\n"
    matches = [(c.encode(), disc_id.encode(), entry_title(p)) for c, p in entry_files(args.entries, disc_id)]
    for i in range(args.extra_matches):
        matches.append((b"misc", b"%08x" % (0x10000000 + i), b"Artist %d / Title %d" % (i + 1, i + 1)))
    if not matches:
        return b"202 No match for disc ID %s.\r\n" % disc_id.encode()
    if len(matches) == 1 and not args.always_list:
        c, d, t = matches[0]
        return b"200 " + c + b" " + d + b" " + t + b"\r\n"
    lines = [b"211 Found inexact matches, list follows (until terminating `.')"]
    lines += [c + b" " + d + b" " + t for c, d, t in matches]
    lines.append(b".")
    return b"\r\n".join(lines) + b"\r\n"


def answer_read(args, words):
    if len(words) < 4:
        return b"500 Command syntax error.\r\n"
    category, disc_id = words[2].decode("latin-1"), words[3].decode("latin-1")
    if re.fullmatch(r"[0-9a-fA-F]{1,8}", disc_id):
        disc_id = "%08x" % int(disc_id, 16)
    path = os.path.join(args.entries or "", category, disc_id)
    if "/" in category or "/" in disc_id or ".." in category or ".." in disc_id or not os.path.isfile(path):
        return b"401 %s %s No such CD entry in database.\r\n" % (category.encode(), disc_id.encode())
    with open(path, "rb") as f:
        entry = f.read()
    if args.pad:
        padding = b"".join(b"# padding line %06d\n" % i for i in range(args.pad // 20 + 1))
        first, _, rest = entry.partition(b"\n")
        entry = first + b"\n" + padding + rest
    if not entry.endswith(b"\n"):
        entry += b"\n"
    return b"210 %s %s CD database entry follows (until terminating `.')\r\n" % (
        category.encode(), disc_id.encode()) + entry + b".\r\n"


def answer(state, head, body):
    args = state.args
    path = request_path(head)
    if path not in (b"/~cddb/submit.cgi", b"/~cddb/cddb.cgi"):
        return b"HTTP/1.0 404 Not Found\r\n\r\n"
    host = header_field(head, b"host")
    if not host:
        return b"HTTP/1.0 400 Bad Request\r\nContent-Type: text/plain\r\n\r\nNo Host header.\r\n"
    state.log_host(host)
    if path == b"/~cddb/submit.cgi":
        state.capture(body, "submit")
        if args.submit_status != 200:
            return HEADER + b"%d Submission rejected.\r\n" % args.submit_status
        with state.lock:
            return HEADER + answer_submission(args, head, body) + b"\r\n"
    if len(form_field(body, b"hello").split(b" ")) != 4:
        return HEADER + b"500 Command syntax error: incorrect arg count for handshake.\r\n"
    words = form_field(body, b"cmd").split(b" ")
    if args.garbage:
        return HEADER + bytes((i * 73 + 11) % 256 for i in range(3000))
    if words[:2] == [b"cddb", b"query"]:
        return HEADER + answer_query(args, words)
    if words[:2] == [b"cddb", b"read"]:
        return HEADER + answer_read(args, words)
    if words[:1] == [b"sites"]:
        if args.sites:
            with open(args.sites, "rb") as f:
                return HEADER + f.read()
        return HEADER + DEFAULT_SITES
    return HEADER + b"500 Unrecognized command.\r\n"


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        state = self.server.state
        sock = self.request
        sock.settimeout(30)
        try:
            raw, head, body = read_request(sock)
            state.capture(raw, "req")
            if state.args.stall:
                # Holds the connection open without a byte until the client gives up.
                sock.settimeout(None)
                while sock.recv(4096):
                    pass
                return
            if state.args.raw_answer:
                with open(state.args.raw_answer, "rb") as f:
                    sock.sendall(f.read())
            else:
                sock.sendall(answer(state, head, body))
        except OSError:
            pass


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--entries", help="folder of <category>/<discid> xmcd files")
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1 (default: any free one)")
    parser.add_argument("--capture", help="folder that receives every raw request (NNNN.req) and submission")
    parser.add_argument("--extra-matches", type=int, default=0, help="add N made-up matches to every query")
    parser.add_argument("--always-list", action="store_true", help="answer 211 even for a single match")
    parser.add_argument("--garbage", action="store_true", help="answer CDDB commands with binary junk")
    parser.add_argument("--stall", action="store_true", help="read the request, then never answer")
    parser.add_argument("--pad", type=int, default=0, help="insert about N bytes of comment lines into entries")
    parser.add_argument("--sites", help="file whose bytes are the body of the sites answer")
    parser.add_argument("--submit-status", type=int, default=200, help="status code of submission answers")
    parser.add_argument("--raw-answer", help="send this file's bytes, unchanged, as every answer")
    parser.add_argument("--lifetime", type=float, default=600, help="seconds before the server ends itself")
    args = parser.parse_args()

    server = Server(("127.0.0.1", args.port), Handler)
    server.state = State(args)
    return serve_for(server, args.lifetime)


if __name__ == "__main__":
    sys.exit(main())
