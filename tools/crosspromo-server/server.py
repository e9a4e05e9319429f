#!/usr/bin/env python3
"""A development server for the game's cross-promotion client. Standard library only.

    python3 tools/crosspromo-server/server.py [--host 127.0.0.1] [--port 8765] [--log FILE]
                                              [--fail MODE] [--catalogue FILE]

It answers the client's routes below /index.php?r= from a catalogue of made-up games, serves
their pictures below /images/uploads/ and a privacy page at /privacypolicy-apps.html, and
writes every request as one JSON line to the log.
--fail makes every API answer misbehave in one way, to see the game go on without the server.
The first line on standard output is "listening on http://HOST:PORT/". README.md beside this
file describes the routes, the log and the fail modes.
"""

import argparse
import http.server
import json
import os
import re
import select
import signal
import socket
import sys
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "images")
IMAGE_PREFIX = "/images/uploads/"
API_PATH = "/index.php"
PRIVACY_PATH = "/privacypolicy-apps.html"
PRIVACY_PAGE = os.path.join(HERE, "privacy.html")

FAIL_MODES = ("refused", "timeout", "garbage", "huge", "slow", "500")
HUGE_SIZE = 20 * 1024 * 1024
SLOW_STEP = 0.2  # seconds between two bytes of a slow answer
BANNER_SET_SIZE = 3
MAX_BODY = 1024 * 1024  # a form body larger than this is refused

KEY = re.compile(r"[0-9a-f]{32}")
HOST_HEADER = re.compile(r"[A-Za-z0-9.\-]+(:[0-9]+)?|\[[0-9A-Fa-f:.]+\](:[0-9]+)?")


class CatalogueError(Exception):
    pass


class Catalogue:
    """The games the server promotes, read once from a JSON file, and the auth settings."""

    FIELDS = {"key": str, "campaign_id": int, "id_game": int, "title": str, "icon": str,
              "icon_last_update": str, "market_url": str, "priority": int, "featured": int}

    def __init__(self, path):
        try:
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
        except (OSError, ValueError) as e:
            raise CatalogueError("cannot read %s: %s" % (path, e))
        if not isinstance(doc, dict) or not isinstance(doc.get("games"), list):
            raise CatalogueError("%s: no list \"games\"" % path)
        self.master_id = self._int(doc, "master_id", 4711, path)
        self.banner_version = self._int(doc, "banner_version", 2, path)
        self.banner_align = self._int(doc, "banner_align", 0, path)
        self.games = [self._game(g, i, path) for i, g in enumerate(doc["games"])]
        # The list's order is the server's: highest priority first, the file's order on a tie.
        self.games.sort(key=lambda g: -g["priority"])
        self._rotation = 0
        self._lock = threading.Lock()

    @staticmethod
    def _int(doc, name, default, path):
        value = doc.get(name, default)
        if type(value) is not int:
            raise CatalogueError("%s: \"%s\" is not a whole number" % (path, name))
        return value

    @classmethod
    def _game(cls, game, index, path):
        where = "%s: game %d" % (path, index + 1)
        if not isinstance(game, dict):
            raise CatalogueError(where + " is not an object")
        for name, kind in cls.FIELDS.items():
            if type(game.get(name)) is not kind:
                raise CatalogueError("%s has no %s \"%s\"" % (where, kind.__name__, name))
        if not KEY.fullmatch(game["key"]):
            raise CatalogueError(where + ": \"key\" is not 32 lowercase hex digits")
        if not game["icon_last_update"].isdigit():
            raise CatalogueError(where + ": \"icon_last_update\" is not digits")
        if "/" in game["icon"] or ".." in game["icon"]:
            raise CatalogueError(where + ": \"icon\" is not a plain file name")
        return game

    def not_installed(self, installed):
        """The games whose key is not in the comma-separated list `installed`."""
        keys = {k.strip() for k in installed.split(",")}
        return [g for g in self.games if g["key"] not in keys]

    def next_banner_games(self, installed):
        """A few games not installed, starting one further along on every call."""
        games = self.not_installed(installed)
        if not games:
            return []
        with self._lock:
            start = self._rotation % len(games)
            self._rotation += 1
        count = min(BANNER_SET_SIZE, len(games))
        return [games[(start + i) % len(games)] for i in range(count)]


class Answers:
    """The JSON answer of each API route, built from the catalogue."""

    def __init__(self, catalogue):
        self.catalogue = catalogue

    def auth(self, query, base):
        if not KEY.fullmatch(query.get("key", "")):
            return {"success": False}
        c = self.catalogue
        return {"success": True, "master_id": c.master_id,
                "image_h": "banner_h.png", "image_v": "banner_v.png",
                "banners": self.banner_set(query, base), "moreapps": self.more_games(query, base),
                "banner_version": c.banner_version, "banner_align": c.banner_align}

    def more_games(self, query, base):
        games = [{"campaign_id": g["campaign_id"], "id_game": g["id_game"], "title": g["title"],
                  "icon_url": base + IMAGE_PREFIX.lstrip("/") + g["icon"],
                  "icon_last_update": g["icon_last_update"], "market_url": g["market_url"],
                  "priority": g["priority"], "featured": g["featured"]}
                 for g in self.catalogue.not_installed(query.get("installed_games", ""))]
        return {"total": len(games), "games": games}

    def banner_set(self, query, base):
        games = [{"game_id": g["id_game"], "campaign_id": g["campaign_id"], "icon": g["icon"],
                  "market_url": g["market_url"], "name": g["title"]}
                 for g in self.catalogue.next_banner_games(query.get("installed_games", ""))]
        return {"total": len(games), "games": games}

    @staticmethod
    def report(query, base):
        return {"success": True}


class RequestLog:
    """One JSON line a request, flushed at once; safe from every handler thread."""

    def __init__(self, stream):
        self.stream = stream
        self.start = time.monotonic()
        self.lock = threading.Lock()

    def write(self, method, path, route, query, body, status):
        line = json.dumps({"t": round(time.monotonic() - self.start, 3), "method": method,
                           "path": path, "route": route, "query": query, "body": body,
                           "status": status}, ensure_ascii=False)
        with self.lock:
            self.stream.write(line + "\n")
            self.stream.flush()


class Handler(http.server.BaseHTTPRequestHandler):
    """Answers one connection's requests; the server carries the answers, log and fail mode."""

    protocol_version = "HTTP/1.1"
    server_version = "BrisoldeCrossPromoDev/1"

    def do_GET(self):
        self._serve()

    def do_POST(self):
        self._serve()

    def log_message(self, format, *args):
        pass  # the JSON log is the only record

    def send_error(self, code, message=None, explain=None):
        # Requests the base class refuses before they reach _serve (a broken request line, an
        # unknown method) are logged too.
        target = self.requestline.split(" ")[1] if self.requestline.count(" ") >= 2 else None
        self.server.log.write(self.command, target, None, {}, None, code)
        super().send_error(code, message, explain)

    # One request: route it, log it, answer it (or misbehave, under --fail).
    def _serve(self):
        target = self.requestline.split(" ")[1]  # exactly as received; self.path is cleaned up
        path, _, query_text = target.partition("?")
        pairs = urllib.parse.parse_qsl(query_text, keep_blank_values=True)
        query = {k: v for k, v in pairs if k != "r"}
        route = next((v for k, v in pairs if k == "r"), None)
        try:
            body = self._form_body() if self.command == "POST" else None
        except ValueError as e:
            self._log(target, route, query, None, 400)
            return self._send(400, self._json({"error": str(e)}))
        log = lambda status: self._log(target, route, query, body, status)
        try:
            if path.startswith(IMAGE_PREFIX):
                return self._image(path[len(IMAGE_PREFIX):], log)
            if path == PRIVACY_PATH:
                return self._privacy_page(log)
            if path != API_PATH:
                log(404)
                return self._send(404, self._json({"error": "not found"}))
            status, answer = self._api(route, query)
            if self.server.fail:
                return self._misbehave(status, answer, log)
            log(status)
            self._send(status, self._json(answer))
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True  # the client went away; nothing to answer

    def _api(self, route, query):
        routes = {"getAuth/index": ("GET", self.server.answers.auth),
                  "campaign/viewMoreapps": ("GET", self.server.answers.more_games),
                  "campaign/view": ("GET", self.server.answers.banner_set),
                  "sendData/moreappsClick": ("GET", Answers.report),
                  "sendData/moreappsImpression": ("GET", Answers.report),
                  "sendData/impression": ("GET", Answers.report),
                  "sendData/impression/": ("GET", Answers.report),
                  "sendData/click": ("POST", Answers.report)}
        if route not in routes:
            return 404, {"error": "unknown route", "route": route}
        method, build = routes[route]
        if method != self.command:
            return 405, {"error": "%s wants %s" % (route, method), "route": route}
        return 200, build(query, self._base())

    def _base(self):
        """This server's address as the client reached it, for the icons' full addresses."""
        host = self.headers.get("Host", "")
        if not HOST_HEADER.fullmatch(host):
            address, port = self.server.server_address[:2]
            host = ("[%s]:%d" if ":" in address else "%s:%d") % (address, port)
        return "http://%s/" % host

    def _form_body(self):
        if self.headers.get("Transfer-Encoding"):
            raise ValueError("a form body needs a Content-Length")
        try:
            length = int(self.headers.get("Content-Length", "0"))
        except ValueError:
            raise ValueError("Content-Length is not a number")
        if not 0 <= length <= MAX_BODY:
            raise ValueError("Content-Length out of range")
        text = self.rfile.read(length).decode("utf-8", errors="replace")
        return dict(urllib.parse.parse_qsl(text, keep_blank_values=True))

    def _image(self, raw_name, log):
        name = urllib.parse.unquote(raw_name)
        path = os.path.join(IMAGES, name)
        if ("/" in name or "\\" in name or ".." in name or not name.endswith(".png")
                or name not in self.server.image_names or not os.path.isfile(path)):
            log(404)
            return self._send(404, self._json({"error": "no such image"}))
        with open(path, "rb") as f:
            data = f.read()
        log(200)
        self._send(200, data, "image/png")

    def _privacy_page(self, log):
        with open(PRIVACY_PAGE, "rb") as f:
            data = f.read()
        log(200)
        self._send(200, data, "text/html; charset=utf-8")

    def _misbehave(self, status, answer, log):
        mode = self.server.fail
        self.close_connection = True
        if mode == "refused":
            log(None)
            self.connection.shutdown(socket.SHUT_RDWR)
        elif mode == "timeout":
            log(None)
            self._hold()
        elif mode == "garbage":
            log(200)
            self._send(200, b"<html><body>Service temporarily unavailable {\"success\": tru")
        elif mode == "500":
            log(500)
            self._send(500, b"Internal Server Error\n", "text/plain; charset=utf-8")
        elif mode == "huge":
            log(200)
            self._send_huge(answer)
        elif mode == "slow":
            log(200)
            self._send_slow(self._json(answer))

    def _hold(self):
        """Keeps the connection open without answering until the client or the server ends."""
        while not self.server.stopping.is_set():
            readable, _, _ = select.select([self.connection], [], [], 0.25)
            if readable and not self.connection.recv(4096):
                return

    def _send_huge(self, answer):
        """The answer, still valid JSON, padded to HUGE_SIZE bytes and written in pieces."""
        head = self._json(answer)[:-1] + b', "padding": "'
        tail = b'"}'
        padding = HUGE_SIZE - len(head) - len(tail)
        self._headers(200, HUGE_SIZE, "application/json; charset=utf-8")
        self.wfile.write(head)
        chunk = b"x" * 65536
        while padding > 0:
            piece = chunk[:padding]
            self.wfile.write(piece)
            padding -= len(piece)
        self.wfile.write(tail)

    def _send_slow(self, data):
        self._headers(200, len(data), "application/json; charset=utf-8")
        self.wfile.flush()
        for i in range(len(data)):
            if self.server.stopping.wait(SLOW_STEP):
                return
            self.wfile.write(data[i:i + 1])
            self.wfile.flush()

    def _log(self, target, route, query, body, status):
        self.server.log.write(self.command, target, route, query, body, status)

    @staticmethod
    def _json(answer):
        return json.dumps(answer).encode("utf-8")

    def _headers(self, status, length, content_type):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(length))
        if self.close_connection:
            self.send_header("Connection", "close")
        self.end_headers()

    def _send(self, status, data, content_type="application/json; charset=utf-8"):
        self._headers(status, len(data), content_type)
        self.wfile.write(data)


class Server(http.server.ThreadingHTTPServer):
    """The listening server with what every handler shares."""

    daemon_threads = True  # held and trickling answers never keep the process alive

    def __init__(self, address, answers, log, fail):
        if ":" in address[0]:
            self.address_family = socket.AF_INET6
        super().__init__(address, Handler)
        self.answers = answers
        self.log = log
        self.fail = fail
        self.stopping = threading.Event()
        self.image_names = frozenset(os.listdir(IMAGES)) if os.path.isdir(IMAGES) else frozenset()


def main():
    parser = argparse.ArgumentParser(description="Development server for the game's "
                                     "cross-promotion client.")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8765, help="0 takes any free port")
    parser.add_argument("--log", help="file the JSON lines are appended to (default: stderr)")
    parser.add_argument("--fail", choices=FAIL_MODES, help="make every API answer misbehave")
    parser.add_argument("--catalogue", default=os.path.join(HERE, "catalogue.json"))
    args = parser.parse_args()

    try:
        catalogue = Catalogue(args.catalogue)
    except CatalogueError as e:
        sys.exit("server.py: catalogue: %s" % e)
    try:
        stream = open(args.log, "a", encoding="utf-8") if args.log else sys.stderr
        server = Server((args.host, args.port), Answers(catalogue), RequestLog(stream), args.fail)
    except OSError as e:
        sys.exit("server.py: %s" % e)

    # SIGTERM ends the server as Ctrl-C does, so a test's terminate() leaves nothing behind.
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(0))
    host = "[%s]" % args.host if ":" in args.host else args.host
    print("listening on http://%s:%d/" % (host, server.server_address[1]), flush=True)
    try:
        server.serve_forever(poll_interval=0.2)
    except KeyboardInterrupt:
        pass
    finally:
        server.stopping.set()
        server.server_close()


if __name__ == "__main__":
    main()
