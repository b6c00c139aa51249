#!/usr/bin/python3
"""A small CUETools database for the tests: answers lookups from a folder of XML answers.

GET /lookup2.php?...&toc=<toc> answers 200 with the file <toc>.xml below --answers (the TOC's ":"
written as "_"), Content-Type text/xml, or 404 when there is none. Listens on 127.0.0.1 only, on an
ephemeral port, and prints "PORT <n>" on its first output line. Each request line is appended to
--log when given. Switches make it answer awkwardly: a fixed status, an HTML page with status 200,
or no answer at all.
"""

import argparse
import http.server
import os
import re
import sys
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from loopback import add_awkward_switches, awkward_handler, serve_for  # noqa: E402


def make_handler(args):
    root = os.path.realpath(args.answers)

    class Handler(awkward_handler(args)):
        def do_GET(self):
            if self.answered_awkwardly():
                return
            url = urllib.parse.urlsplit(self.path)
            toc = urllib.parse.parse_qs(url.query).get("toc", [""])[0]
            if url.path != "/lookup2.php" or not re.fullmatch(r"-?\d+(:-?\d+)*", toc):
                self.answer(404, b"", "text/xml")
                return
            path = os.path.join(root, toc.replace(":", "_") + ".xml")
            if not os.path.isfile(path):
                self.answer(404, b"", "text/xml")
                return
            with open(path, "rb") as f:
                self.answer(200, f.read(), "text/xml")

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--answers", required=True, help="folder holding <toc>.xml")
    add_awkward_switches(parser)
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(args))
    server.daemon_threads = True
    return serve_for(server, args.lifetime)


if __name__ == "__main__":
    sys.exit(main())
