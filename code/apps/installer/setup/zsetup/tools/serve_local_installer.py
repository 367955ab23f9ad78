#!/usr/bin/env python3
"""An installer of the built product, served on this machine for a person to run zsetup.

Packs the product the build made into one tar file, laid out as it is installed: bin/
(the explorer halvoran, its launcher halvoran-start, the screen-saver launcher, the chunk
server zdemoplanet_server, the plug-ins, libraries and component registries, without the
test plug-ins), data/ (the application databases and shader profiles), world/clips and
world/content (the world's clips and its infospace), demoplanet/clips and
demoplanet/content (the demo planet's, which the screen saver may show) and share/halvoran.png (the desktop
entry's icon). Writes the skin's pictures, the requirements and a zsetup.ini naming the
launcher and the icon, makes a certificate authority of its own and serves the tar file
over HTTPS on 127.0.0.1 (with Range, so that a cut-off download resumes) until
interrupted. It prints the command that runs the installer against it:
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
import zlib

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


# The programs of the product; the build's other programs are tools and tests.
PROGRAMS = ("halvoran", "halvoran-screensaver", "zdemoplanet_server")
# Plug-ins and registries the build makes for its tests only, and the installer's own.
NOT_THE_PRODUCT = ("ztestplugin", "zshelltest", "zattributeprobe", "zregressionsample", "ztestversioned",
                   "zstudiohosttest", "hvinstui", "syschecker", "zsetupwindows")


def is_test_plugin(name):
    stem = name[3:] if name.startswith("lib") else name
    return stem.startswith(NOT_THE_PRODUCT)


def product_files(build):
    """(path in the archive, file) of everything the installed product runs on, in name order."""
    files = [("bin/halvoran-start", os.path.join(here, "halvoran-start"))]
    bin_folder = os.path.join(build, "bin")
    for name in sorted(os.listdir(bin_folder)):
        full = os.path.join(bin_folder, name)
        if not os.path.isfile(full) or is_test_plugin(name):
            continue
        program = os.access(full, os.X_OK) and not name.endswith(".so")
        if not program or name in PROGRAMS:
            files.append(("bin/" + name, full))
    for folder, inside in (("data", "data"), ("world/clips", "world/clips"), ("world/content", "world/content"),
                           ("demoplanet/clips", "demoplanet/clips"), ("demoplanet/content", "demoplanet/content")):
        top = os.path.join(build, folder)
        if not os.path.isdir(top):
            sys.exit("serve_local_installer: %s is missing: build the programs first (target programs)" % top)
        for root, folders, names in os.walk(top):
            # The clip cache a run of the build's programs left is no part of the product.
            folders[:] = sorted(f for f in folders if f != "cache")
            for name in sorted(names):
                full = os.path.join(root, name)
                files.append((inside + "/" + os.path.relpath(full, top), full))
    return files


def icon_png(size=64):
    """The desktop entry's icon: a blue and green globe on a clear ground."""
    rows = b""
    for y in range(size):
        rows += b"\0"
        for x in range(size):
            dx, dy = (x - size / 2 + 0.5) / (size / 2 - 2), (y - size / 2 + 0.5) / (size / 2 - 2)
            inside = dx * dx + dy * dy <= 1
            land = inside and (dx * 3 + dy * 2) % 1.3 < 0.5
            rows += bytes((40, 150, 60, 255) if land else (30, 80, 190, 255) if inside else (0, 0, 0, 0))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def pack(files, extra, path):
    """A tar file of the files and of the extra (name, bytes), the same bytes at every run;
    its size and SHA-256."""
    def plain(info):
        info.mtime = 0
        info.uid = info.gid = 0
        info.uname = info.gname = ""
        return info

    with tarfile.open(path, mode="w", format=tarfile.GNU_FORMAT) as tar:
        for inside, full in files:
            info = plain(tar.gettarinfo(full, inside))
            with open(full, "rb") as f:
                tar.addfile(info, f)
        for inside, data in extra:
            info = plain(tarfile.TarInfo(inside))
            info.size = len(data)
            info.mode = 0o644
            tar.addfile(info, io.BytesIO(data))
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return os.path.getsize(path), digest.hexdigest()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build", help="the build folder (its bin/ holds the programs)")
    parser.add_argument("--folder", default="/tmp/zsetup-local", help="where the served installer is laid out")
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build)
    folder = os.path.abspath(arguments.folder)
    os.makedirs(os.path.join(folder, "files"), exist_ok=True)
    size, sha256 = pack(product_files(build), [("share/halvoran.png", icon_png())],
                        os.path.join(folder, "files", "halvoran.tar"))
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
        f.write("name=Halvoran\nedition=2\nserver=https://127.0.0.1:%d\ncontent=/halvoran.tar\n"
                "content-size=%d\ncontent-sha256=%s\n" % (server.server_address[1], size, sha256))
        f.write("launch=bin/halvoran-start\nicon=share/halvoran.png\n"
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
            size = os.path.getsize(path)
            asked = self.headers.get("Range", "")
            start = int(asked[6:-1]) if asked.startswith("bytes=") and asked.endswith("-") else 0
            if start >= size and start:
                return self.answer(416, b"", {"Content-Range": "bytes */%d" % size})
            self.send_response(206 if start else 200)
            if start:
                self.send_header("Content-Range", "bytes %d-%d/%d" % (start, size - 1, size))
            self.send_header("Content-Length", str(size - start))
            self.end_headers()
            with open(path, "rb") as f:
                f.seek(start)
                for block in iter(lambda: f.read(1 << 20), b""):
                    self.wfile.write(block)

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
