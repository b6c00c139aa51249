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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from loopback import add_awkward_switches, awkward_handler  # noqa: E402


def make_handler(args):
    root = os.path.realpath(args.files)

    class Handler(awkward_handler(args)):
        def do_GET(self):
            if self.answered_awkwardly():
                return
            prefix = "/accuraterip/"
            path = os.path.realpath(os.path.join(root, self.path[len(prefix):]))
            if not self.path.startswith(prefix) or not path.startswith(root + os.sep) or not os.path.isfile(path):
                self.answer(404, b"", "application/octet-stream")
                return
            with open(path, "rb") as f:
                self.answer(200, f.read(), "application/octet-stream")

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--files", required=True, help="folder holding <c1>/<c2>/<c3>/dBAR-*.bin")
    add_awkward_switches(parser)
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(args))
    server.daemon_threads = True
    print("PORT %d PID %d" % (server.server_address[1], os.getpid()), flush=True)
    threading.Timer(args.lifetime, server.shutdown).start()
    server.serve_forever()
    sys.exit(0)


if __name__ == "__main__":
    main()
