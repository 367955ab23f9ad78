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
import ssl
import subprocess
import sys
import threading

folder, mode = sys.argv[1], sys.argv[2]


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, capture_output=True)


def make_certificates():
    ca_key, ca = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.pem")
    key, request, cert = (os.path.join(folder, n) for n in ("server.key", "server.csr", "server.pem"))
    extensions = os.path.join(folder, "server.ext")
    with open(extensions, "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n")
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out", ca, "-days", "2",
            "-subj", "/CN=Requirements Test Authority")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", request, "-subj", "/CN=127.0.0.1")
    openssl("x509", "-req", "-in", request, "-CA", ca, "-CAkey", ca_key, "-CAcreateserial", "-out", cert,
            "-days", "2", "-extfile", extensions)
    return cert, key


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


cert, key = make_certificates()
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
threading.Timer(30, server.shutdown).start()
threading.Thread(target=lambda: (sys.stdin.read(), server.shutdown()), daemon=True).start()
print("port %d" % server.server_address[1], flush=True)
server.serve_forever()
os._exit(0)
