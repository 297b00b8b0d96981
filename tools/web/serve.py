#!/usr/bin/python3
"""Serves the browser build (build-web/) on 127.0.0.1 and prints its address.

    /usr/bin/python3 tools/web/serve.py [--port N] [--root DIR]   (port 0: any free one)

Only the files of the build's own folder are served, by name, never a path below or above it;
a file is sent brotli- or gzip-compressed when the browser takes that and the build made the copy.
"""
import argparse
import http.server
import os
import pathlib
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".data": "application/octet-stream"}


def handler_for(root):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_HEAD(self):
            self.respond(body=False)

        def do_GET(self):
            self.respond(body=True)

        def respond(self, body):
            name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
            suffix = pathlib.Path(name).suffix
            if "/" in name or "\\" in name or name.startswith(".") or suffix not in TYPES or not (root / name).is_file():
                self.send_error(404)
                return
            accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
            path, encoding = root / name, None
            for enc, ext in (("br", ".br"), ("gzip", ".gz")):
                if enc in accepted and (root / (name + ext)).is_file():
                    path, encoding = root / (name + ext), enc
                    break
            data = path.read_bytes()
            self.send_response(200)
            self.send_header("Content-Type", TYPES[suffix])
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.end_headers()
            if body:
                self.wfile.write(data)

        def log_message(self, fmt, *args):
            if os.environ.get("QUILLFEN_SERVE_LOG"):
                sys.stderr.write("serve: " + fmt % args + "\n")

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--root", default=str(pathlib.Path(__file__).resolve().parents[2] / "build-web"))
    args = parser.parse_args()
    root = pathlib.Path(args.root).resolve()
    if not (root / "index.html").is_file():
        sys.exit("serve: no build in %s: run bash tools/web/build.sh first" % root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler_for(root))
    print("serving %s at http://127.0.0.1:%d/" % (root, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
