"""The page's site served as static files, compressed with gzip where the browser takes it.
  serve_site.py FOLDER PORT ADDRESS
Prints "serving on port N" once it listens; logs each request on standard error as
"GET /PATH STATUS"."""

import email.utils
import gzip
import http.server
import os
import sys

# What is sent compressed: the text and the program; pictures (PNG) are compressed already.
COMPRESSED = (".wasm", ".js", ".html", ".css", ".pcx", ".webmanifest", ".txt", ".json")


class Handler(http.server.SimpleHTTPRequestHandler):
    # Compressed bodies by path, with the file's modification time they were made from.
    packed = {}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        takes_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (takes_gzip and path.endswith(COMPRESSED) and os.path.isfile(path)):
            return super().send_head()
        modified = int(os.stat(path).st_mtime)
        since = self.headers.get("If-Modified-Since")
        if since and email.utils.parsedate_to_datetime(since).timestamp() >= modified:
            self.send_response(304)
            self.end_headers()
            return None
        kept = self.packed.get(path)
        if not kept or kept[0] != modified:
            with open(path, "rb") as f:
                kept = (modified, gzip.compress(f.read(), 9))
            self.packed[path] = kept
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(kept[1])))
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.end_headers()
        if self.command == "GET":
            self.wfile.write(kept[1])
        return None

    def log_request(self, code="-", size="-"):
        sys.stderr.write("%s %s %s\n" % (self.command, self.path.split("?")[0], code))
        sys.stderr.flush()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    folder, port, address = sys.argv[1:]
    Handler.extensions_map = dict(Handler.extensions_map, **{".wasm": "application/wasm",
                                                             ".webmanifest":
                                                             "application/manifest+json"})
    handler = lambda *args: Handler(*args, directory=folder)
    with http.server.ThreadingHTTPServer((address, int(port)), handler) as server:
        print("serving on port %d" % server.server_address[1], flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
