"""What the project's loopback test servers share: announcing the port and a bounded lifetime."""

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
