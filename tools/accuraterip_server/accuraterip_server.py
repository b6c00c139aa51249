#!/usr/bin/python3
"""A small AccurateRip database for the tests: serves dBAR files from a folder.

GET /accuraterip/<c1>/<c2>/<c3>/dBAR-....bin answers 200 with the file of that relative path
below --files (Content-Type application/octet-stream), or 404 when there is none. Listens on
127.0.0.1 only, on an ephemeral port, and prints "PORT <n> PID <pid>" on its first output line. Each request
line is appended to --log when given. Switches make it answer awkwardly: a fixed status, an HTML
page with status 200, or no answer at all.
"""

import argparse
import http.server
import os
import sys
import threading
import time


def make_handler(args):
    root = os.path.realpath(args.files)

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, fmt, *values):
            pass

        def answer(self, status, body, content_type="application/octet-stream"):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            if args.log:
                with open(args.log, "a", encoding="utf-8") as log:
                    log.write(self.requestline + "\n")
            if args.stall:
                time.sleep(args.stall)
                return
            if args.status:
                self.answer(args.status, b"")
                return
            if args.html:
                self.answer(200, b"<html><body>Service unavailable</body></html>", "text/html")
                return
            prefix = "/accuraterip/"
            path = os.path.realpath(os.path.join(root, self.path[len(prefix):]))
            if not self.path.startswith(prefix) or not path.startswith(root + os.sep) or not os.path.isfile(path):
                self.answer(404, b"")
                return
            with open(path, "rb") as f:
                self.answer(200, f.read())

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--files", required=True, help="folder holding <c1>/<c2>/<c3>/dBAR-*.bin")
    parser.add_argument("--log", help="file that receives each request line")
    parser.add_argument("--status", type=int, default=0, help="answer every request with this status")
    parser.add_argument("--html", action="store_true", help="answer with an HTML page and status 200")
    parser.add_argument("--stall", type=float, default=0, help="seconds to wait without answering")
    parser.add_argument("--lifetime", type=float, default=300, help="seconds before the server exits")
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(args))
    server.daemon_threads = True
    print("PORT %d PID %d" % (server.server_address[1], os.getpid()), flush=True)
    threading.Timer(args.lifetime, server.shutdown).start()
    server.serve_forever()
    sys.exit(0)


if __name__ == "__main__":
    main()
