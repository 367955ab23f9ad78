#!/usr/bin/env python3
# A file server for the download tests: HTTPS on 127.0.0.1 with a certificate of a test
# authority it makes itself in FOLDER (see test_https_server). It serves the files of
# FOLDER/files, writes the request line and the Range header of each request it is sent
# to FOLDER/requests.txt, and answers as the path's first part says:
#   /range/NAME    honours "Range: bytes=N-": 206 with the rest, 416 when N is at or
#                  past the end; 200 with the whole file without a Range
#   /whole/NAME    200 with the whole file, whatever the Range
#   /stall/NAME    200 or 206 as /range does, but sends the first half of the body and
#                  then waits until FOLDER/release exists (30 seconds at most)
#   /status/CODE   that status, with a short body
import base64
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../host/testing/data"))
import http.server  # noqa: E402
import test_https_server  # noqa: E402

folder = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        with open(os.path.join(folder, "requests.txt"), "a") as log:
            log.write("%s|%s\n" % (self.path, self.headers.get("Range", "")))
        parts = self.path.split("/")
        if len(parts) != 3:
            return self.answer(400, b"bad path")
        kind, name = parts[1], parts[2]
        if kind == "status":
            return self.answer(int(name), b"status %s" % name.encode())
        if kind == "auth" and self.headers.get("Authorization", "") != "Basic " + base64.b64encode(
                b"person:secret").decode():
            return self.answer(401, b"who are you", {"WWW-Authenticate": 'Basic realm="Halvoran"'})
        path = os.path.join(folder, "files", os.path.basename(name))
        if not os.path.isfile(path):
            return self.answer(404, b"no such file")
        with open(path, "rb") as f:
            data = f.read()
        start = 0
        asked = self.headers.get("Range", "")
        if kind in ("range", "stall") and asked.startswith("bytes=") and asked.endswith("-"):
            start = int(asked[6:-1])
            if start >= len(data):
                return self.answer(416, b"", {"Content-Range": "bytes */%d" % len(data)})
        body = data[start:]
        code = 206 if start else 200
        headers = {"Content-Range": "bytes %d-%d/%d" % (start, len(data) - 1, len(data))} if start else {}
        if kind != "stall":
            return self.answer(code, body, headers)
        self.answer(code, body[: len(body) // 2], headers, length=len(body))
        release = os.path.join(folder, "release")
        for _ in range(300):
            if os.path.exists(release):
                break
            time.sleep(0.1)
        try:
            self.wfile.write(body[len(body) // 2:])
        except OSError:
            pass

    def answer(self, code, body, headers=None, length=None):
        self.send_response(code)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def log_message(self, *args):
        pass


test_https_server.serve(folder, Handler, threaded=True)
