#!/usr/bin/env python3
# A requirements server for the tests: HTTPS on 127.0.0.1 with a certificate of a test
# authority it makes itself (with openssl) in FOLDER. It prints "port N" once it
# listens, writes each request it is sent (request line, headers, body) to
# FOLDER/request-K.txt and answers as MODE says:
#   issues      200 with a document of categories and two issues
#   nocategory  200 with a document without categories
#   error       500
# It ends after 30 seconds, or when its standard input closes.
import http.server
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../host/testing/data"))
import test_https_server  # noqa: E402

folder, mode = sys.argv[1], sys.argv[2]


ISSUES = ("<Answer><Header>&lt;html&gt;</Header><Footer>&lt;/html&gt;</Footer>"
          "<Category>graphics</Category>"
          "<Issue><Title>T1</Title><ConfigText>mode=low</ConfigText></Issue>"
          "<Issue><Title>Old driver</Title><SupportText>Update it.</SupportText>"
          "<Navigation>[next]</Navigation><ConfigText>driver=old</ConfigText></Issue></Answer>")

requests = 0


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        global requests
        requests += 1
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        with open(os.path.join(folder, "request-%d.txt" % requests), "wb") as f:
            f.write(("%s\n" % self.requestline).encode())
            f.write(str(self.headers).encode())
            f.write(body)
        if mode == "error":
            self.send_response(500)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        answer = (ISSUES if mode == "issues" else "<Answer><Issue>none</Issue></Answer>").encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def log_message(self, *args):
        pass


test_https_server.serve(folder, Handler)
