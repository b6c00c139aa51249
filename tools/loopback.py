"""What the project's loopback test servers share: announcing the port, a bounded lifetime, and
the checksum databases' awkward answers."""

import http.server
import threading
import time


def serve_for(server, lifetime):
    """Prints "PORT <n>", serves on a thread, and ends after lifetime seconds (or Ctrl-C), so that a
    forgotten server never outlives its test run for long."""
    print("PORT %d" % server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    deadline = time.monotonic() + lifetime
    try:
        while time.monotonic() < deadline:
            time.sleep(0.5)
    except KeyboardInterrupt:
        pass
    server.shutdown()
    return 0


def add_awkward_switches(parser):
    """The switches of a checksum-database server that make it answer badly, and its request log."""
    parser.add_argument("--log", help="file that receives each request line")
    parser.add_argument("--status", type=int, default=0, help="answer every request with this status")
    parser.add_argument("--html", action="store_true", help="answer with an HTML page and status 200")
    parser.add_argument("--stall", type=float, default=0, help="seconds to wait without answering")
    parser.add_argument("--lifetime", type=float, default=300, help="seconds before the server exits")


def awkward_handler(args):
    """A request handler base that logs each request line and answers as those switches ask."""

    class AwkwardHandler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, fmt, *values):
            pass

        def answer(self, status, body, content_type):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def answered_awkwardly(self):
            """Logs the request; True when a switch decided the answer (or that there is none)."""
            if args.log:
                with open(args.log, "a", encoding="utf-8") as log:
                    log.write(self.requestline + "\n")
            if args.stall:
                time.sleep(args.stall)
                return True
            if args.status:
                self.answer(args.status, b"", "text/plain")
                return True
            if args.html:
                self.answer(200, b"<html><body>Service unavailable</body></html>", "text/html")
                return True
            return False

    return AwkwardHandler
