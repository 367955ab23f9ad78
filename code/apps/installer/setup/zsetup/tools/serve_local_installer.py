#!/usr/bin/env python3
"""An installer of the built product, served on this machine for a person to run zsetup.

Packs a content folder (by default build/demoplanet) into one file, writes the skin's
pictures, the requirements and a zsetup.ini that names the built programs, makes a
certificate authority of its own and serves the content over HTTPS on 127.0.0.1 (with
Range, so that a cut-off download resumes) until interrupted. It prints the command
that runs the installer against it:
  code/apps/installer/setup/zsetup/tools/serve_local_installer.py [--build build] [--folder F]
"""
import argparse
import hashlib
import http.server
import io
import os
import ssl
import struct
import sys
import tarfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "../../host/testing/data"))
import test_https_server  # noqa: E402  (the certificate authority the test servers share)


def bitmap(path, width, height, colour):
    stride = (width * 3 + 3) & ~3
    rows = b""
    for y in range(height - 1, -1, -1):
        row = b"".join(struct.pack("<BBB", *reversed(colour(x, y))) for x in range(width))
        rows += row + b"\0" * (stride - 3 * width)
    header = b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54)
    header += struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 0, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(header + rows)


def pack(folder, path):
    """A tar file of the folder, the same bytes at every run."""
    data = io.BytesIO()
    with tarfile.open(fileobj=data, mode="w", format=tarfile.GNU_FORMAT) as tar:
        for root, folders, files in os.walk(folder):
            folders.sort()
            for name in sorted(files):
                full = os.path.join(root, name)
                info = tar.gettarinfo(full, os.path.relpath(full, folder))
                info.mtime = 0
                info.uid = info.gid = 0
                info.uname = info.gname = ""
                with open(full, "rb") as f:
                    tar.addfile(info, f)
    with open(path, "wb") as f:
        f.write(data.getvalue())
    return data.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build", help="the build folder (its bin/ holds the programs)")
    parser.add_argument("--content", help="the folder to install as the content (default: BUILD/demoplanet)")
    parser.add_argument("--folder", default="/tmp/zsetup-local", help="where the served installer is laid out")
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build)
    folder = os.path.abspath(arguments.folder)
    os.makedirs(os.path.join(folder, "files"), exist_ok=True)
    content = pack(arguments.content or os.path.join(build, "demoplanet"),
                   os.path.join(folder, "files", "halvoran-content.tar"))
    bitmap(os.path.join(folder, "outer.bmp"), 220, 184, lambda x, y: (20 + y // 3, 40 + y // 4, 90 + x // 4))
    bitmap(os.path.join(folder, "inner.bmp"), 180, 100, lambda x, y: (30, 70 + y // 2, 60 + x // 4))
    bitmap(os.path.join(folder, "brand1.bmp"), 68, 38,
           lambda x, y: (192, 64, 32) if (x // 8 + y // 8) % 2 else (224, 160, 64))
    bitmap(os.path.join(folder, "brand2.bmp"), 68, 38,
           lambda x, y: (32, 64, 192) if (x // 8 + y // 8) % 2 else (96, 160, 224))
    with open(os.path.join(folder, "requirements.xml"), "w") as f:
        f.write('<requirements><requirement id="cpu"><value key="clockSpeedMhz">800</value></requirement>'
                '<requirement id="ram"><value key="memoryMb">256</value></requirement>'
                '<requirement id="hdd"><value key="freeSpaceMb">300</value></requirement></requirements>\n')
    cert, key = test_https_server.make_certificates(folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(os.path.join(folder, "files")))
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(os.path.join(folder, "zsetup.ini"), "w") as f:
        f.write("name=Halvoran\nedition=2\nserver=https://127.0.0.1:%d\ncontent=/halvoran-content.tar\n"
                "content-size=%d\ncontent-sha256=%s\n" % (server.server_address[1], len(content),
                                                          hashlib.sha256(content).hexdigest()))
        f.write("program=halvoran\nprogram=halvoran-screensaver\nprogram=*.so\nprogram=*.zcom\n"
                "background=outer.bmp\npage-background=inner.bmp\n"
                "brand=brand1.bmp|Explore the planet from orbit to the ground.\n"
                "brand=brand2.bmp|Fly over mountains and seas.\nrequirements=requirements.xml\n")
    print("Serving the installer's content on https://127.0.0.1:%d (Ctrl+C ends). Run:" % server.server_address[1])
    print("  CURL_CA_BUNDLE=%s %s/bin/zsetup --settings=%s" % (os.path.join(folder, "ca.pem"), build,
                                                             os.path.join(folder, "zsetup.ini")), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


def make_handler(files):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            path = os.path.join(files, os.path.basename(self.path))
            if not os.path.isfile(path):
                return self.answer(404, b"no such file")
            with open(path, "rb") as f:
                data = f.read()
            asked = self.headers.get("Range", "")
            start = int(asked[6:-1]) if asked.startswith("bytes=") and asked.endswith("-") else 0
            if start >= len(data) and start:
                return self.answer(416, b"", {"Content-Range": "bytes */%d" % len(data)})
            headers = {"Content-Range": "bytes %d-%d/%d" % (start, len(data) - 1, len(data))} if start else {}
            self.answer(206 if start else 200, data[start:], headers)

        def answer(self, code, body, headers=None):
            self.send_response(code)
            for name, value in (headers or {}).items():
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    return Handler


if __name__ == "__main__":
    main()
