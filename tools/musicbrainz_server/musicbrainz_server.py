#!/usr/bin/python3
"""A small MusicBrainz web-service stand-in for the tests.

Answers GET /ws/2/discid/<id>?toc=...&inc=...&fmt=json with JSON files the tests write, shaped
like the service's documented answers: <data>/<id>.json when the disc id is known, else
<data>/toc-<toc>.json (the TOC's "+" written as "_") for the service's fuzzy TOC lookup, else
404 {"error": "Not Found"}. Listens on 127.0.0.1 only, on an ephemeral port unless --port is
given, and prints "PORT <n>" on its first output line.

Every request is logged to <capture>/requests.log as one JSON line: path, User-Agent and the
monotonic time it arrived, so tests can check the request rate and the program's identity.

Switches make it answer awkwardly: 503 rate-limit answers with Retry-After, garbage, a stall.
"""

import argparse
import json
import os
import socketserver
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, HTTPServer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from loopback import serve_for  # noqa: E402


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, status, body, headers=()):
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        server = self.server
        args = server.args
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        with server.lock:
            server.count += 1
            count = server.count
            if args.capture:
                with open(os.path.join(args.capture, "requests.log"), "a", encoding="utf-8") as f:
                    f.write(json.dumps({"path": self.path, "agent": self.headers.get("User-Agent", ""),
                                        "time": time.monotonic()}) + "\n")
        if count <= args.rate_limit:
            body = b'{"error": "Your requests are exceeding the allowable rate limit."}'
            self.send(503, body, [("Retry-After", str(args.retry_after))])
            return
        if args.stall:
            # Holds the connection without a byte until the client gives up.
            self.connection.settimeout(None)
            while self.connection.recv(4096):
                pass
            return
        if args.garbage:
            self.send(200, bytes((i * 73 + 11) % 256 for i in range(3000)))
            return
        prefix = "/ws/2/discid/"
        if not url.path.startswith(prefix) or query.get("fmt") != ["json"]:
            self.send(400, b'{"error": "Invalid request."}')
            return
        disc_id = url.path[len(prefix):]
        toc = query.get("toc", [""])[0].replace(" ", "_").replace("+", "_")
        for name in (disc_id + ".json", "toc-" + toc + ".json" if toc else ""):
            path = os.path.join(args.data, name)
            if name and "/" not in name and os.path.isfile(path):
                with open(path, "rb") as f:
                    self.send(200, f.read())
                return
        self.send(404, b'{"error": "Not Found"}')


class Server(socketserver.ThreadingMixIn, HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", required=True, help="folder of <discid>.json and toc-<toc>.json answers")
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1 (default: any free one)")
    parser.add_argument("--capture", help="folder that receives requests.log")
    parser.add_argument("--rate-limit", type=int, default=0, help="answer the first N requests with 503")
    parser.add_argument("--retry-after", type=int, default=1, help="seconds the 503 answers ask to wait")
    parser.add_argument("--garbage", action="store_true", help="answer with binary junk")
    parser.add_argument("--stall", action="store_true", help="read the request, then never answer")
    parser.add_argument("--lifetime", type=float, default=600, help="seconds before the server ends itself")
    args = parser.parse_args()

    server = Server(("127.0.0.1", args.port), Handler)
    server.args = args
    server.lock = threading.Lock()
    server.count = 0
    return serve_for(server, args.lifetime)


if __name__ == "__main__":
    sys.exit(main())
