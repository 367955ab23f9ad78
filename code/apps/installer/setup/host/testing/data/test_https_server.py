# What the installer plug-ins' test servers share: a test certificate authority and a
# server certificate for 127.0.0.1 made with openssl in a folder, and an HTTPS server on
# 127.0.0.1 that prints "port N" once it listens and ends after 30 seconds or when its
# standard input closes.
import http.server
import os
import ssl
import subprocess
import sys
import threading


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, capture_output=True)


def make_certificates(folder):
    ca_key, ca = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.pem")
    key, request, cert = (os.path.join(folder, n) for n in ("server.key", "server.csr", "server.pem"))
    extensions = os.path.join(folder, "server.ext")
    with open(extensions, "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n")
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out", ca, "-days", "2",
            "-subj", "/CN=Installer Test Authority")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", request, "-subj", "/CN=127.0.0.1")
    openssl("x509", "-req", "-in", request, "-CA", ca, "-CAkey", ca_key, "-CAcreateserial", "-out", cert,
            "-days", "2", "-extfile", extensions)
    return cert, key


def serve(folder, handler, threaded=False):
    cert, key = make_certificates(folder)
    kind = http.server.ThreadingHTTPServer if threaded else http.server.HTTPServer
    server = kind(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Timer(30, server.shutdown).start()
    threading.Thread(target=lambda: (sys.stdin.read(), server.shutdown()), daemon=True).start()
    print("port %d" % server.server_address[1], flush=True)
    server.serve_forever()
    os._exit(0)
