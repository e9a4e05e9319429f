#!/usr/bin/env python3
"""Self-test of the cross-promotion development server: it runs server.py on a free loopback
port in a subprocess and talks to it over HTTP as the game's client does.

    python3 tools/crosspromo-server/test_server.py
"""

import http.client
import json
import os
import select
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "server.py")
GAME_KEY = "0123456789abcdef0123456789abcdef"

with open(os.path.join(HERE, "catalogue.json"), encoding="utf-8") as f:
    CATALOGUE = json.load(f)["games"]


class ServerProcess:
    """server.py on port 0 with its log in a temporary file; stop() leaves no process."""

    def __init__(self, *args, catalogue=None):
        self.dir = tempfile.TemporaryDirectory()
        self.log_path = os.path.join(self.dir.name, "requests.log")
        cmd = [sys.executable, SERVER, "--port", "0", "--log", self.log_path, *args]
        if catalogue is not None:
            cmd += ["--catalogue", catalogue]
        self.proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        ready, _, _ = select.select([self.proc.stdout], [], [], 10)
        line = self.proc.stdout.readline().decode() if ready else ""
        if not line.startswith("listening on http://127.0.0.1:"):
            self.stop()
            raise RuntimeError("server did not start: %r" % line)
        self.base = line.split(" ", 2)[2].strip()
        self.port = int(self.base.rsplit(":", 1)[1].rstrip("/"))

    def request(self, target, method="GET", body=None, timeout=3):
        """(status, headers, body bytes) of one request sent with `target` exactly as given."""
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            headers = {"Content-Type": "application/x-www-form-urlencoded"} if body else {}
            conn.request(method, target, body=body, headers=headers)
            resp = conn.getresponse()
            return resp.status, resp.headers, resp.read()
        finally:
            conn.close()

    def json(self, target, method="GET", body=None):
        status, _, data = self.request(target, method, body)
        return status, json.loads(data)

    def log_lines(self):
        with open(self.log_path, encoding="utf-8") as f:
            return [json.loads(line) for line in f]

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc.stdout.close()
        self.proc.stderr.close()
        self.dir.cleanup()


def png_size(data):
    """(width, height) of a PNG, or None when the bytes are not one."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def auth_target(key, installed=""):
    return ("/index.php?r=getAuth/index&key=%s&install=true&udid=dev-1&instantiate=true"
            "&installed_games=%s" % (key, installed))


class AnswersTest(unittest.TestCase):
    """The shape of every route's answer, the pictures, and what the server refuses."""

    @classmethod
    def setUpClass(cls):
        cls.server = ServerProcess()
        cls.addClassCleanup(cls.server.stop)

    def assert_more_games_list(self, answer, left_out=()):
        self.assertEqual(answer["total"], len(answer["games"]))
        ids = [g["id_game"] for g in answer["games"]]
        expected = [g["id_game"] for g in CATALOGUE if g["key"] not in left_out]
        self.assertCountEqual(ids, expected)
        for game in answer["games"]:
            self.assertEqual(set(game), {"campaign_id", "id_game", "title", "icon_url",
                                         "icon_last_update", "market_url", "priority",
                                         "featured"})
            for name in ("campaign_id", "id_game", "priority"):
                self.assertIs(type(game[name]), int)
            self.assertIn(game["featured"], (0, 1))
            self.assertTrue(game["icon_last_update"].isdigit())
            self.assertTrue(game["market_url"].startswith("market://details?id=com.example."))
            self.assertTrue(game["icon_url"].startswith(self.server.base + "images/uploads/"))
        priorities = [g["priority"] for g in answer["games"]]
        self.assertEqual(priorities, sorted(priorities, reverse=True))

    def assert_banner_set(self, answer, left_out=()):
        self.assertEqual(answer["total"], len(answer["games"]))
        self.assertTrue(1 <= answer["total"] <= 3)
        known = {g["id_game"]: g for g in CATALOGUE if g["key"] not in left_out}
        for game in answer["games"]:
            self.assertEqual(set(game), {"game_id", "campaign_id", "icon", "market_url", "name"})
            source = known[game["game_id"]]
            self.assertEqual((game["campaign_id"], game["icon"], game["market_url"], game["name"]),
                             (source["campaign_id"], source["icon"], source["market_url"],
                              source["title"]))

    def test_auth_answer_carries_the_list_and_a_banner_set(self):
        installed = CATALOGUE[1]["key"] + "," + GAME_KEY
        status, answer = self.server.json(auth_target(GAME_KEY, installed))
        self.assertEqual(status, 200)
        self.assertEqual({k: answer[k] for k in ("success", "master_id", "image_h", "image_v",
                                                  "banner_version", "banner_align")},
                         {"success": True, "master_id": 4711, "image_h": "banner_h.png",
                          "image_v": "banner_v.png", "banner_version": 2, "banner_align": 0})
        self.assert_more_games_list(answer["moreapps"], left_out={CATALOGUE[1]["key"]})
        self.assert_banner_set(answer["banners"], left_out={CATALOGUE[1]["key"]})

    def test_auth_refuses_keys_that_are_not_32_lowercase_hex_digits(self):
        for key in ["", GAME_KEY.upper(), GAME_KEY[:-1], GAME_KEY + "0", "g" + GAME_KEY[1:],
                    GAME_KEY[:16] + "%20" + GAME_KEY[17:]]:
            with self.subTest(key=key):
                self.assertEqual(self.server.json(auth_target(key)), (200, {"success": False}))

    def test_more_games_leaves_out_the_installed_games(self):
        a, b = CATALOGUE[0]["key"], CATALOGUE[4]["key"]
        for installed, left_out in [("", ()), (GAME_KEY, ()), (a, {a}),
                                    (a + "," + b, {a, b}), (a + "%2C" + b, {a, b}),
                                    (",".join(g["key"] for g in CATALOGUE),
                                     {g["key"] for g in CATALOGUE})]:
            with self.subTest(installed=installed):
                status, answer = self.server.json(
                    "/index.php?r=campaign/viewMoreapps&key=%s&installed_games=%s"
                    % (GAME_KEY, installed))
                self.assertEqual(status, 200)
                self.assert_more_games_list(answer, left_out)

    def test_each_icon_address_of_the_list_serves_its_picture(self):
        _, answer = self.server.json("/index.php?r=campaign/viewMoreapps&key=%s&installed_games="
                                     % GAME_KEY)
        for game in answer["games"]:
            with self.subTest(icon=game["icon_url"]):
                status, headers, data = self.server.request(game["icon_url"][len(self.server.base)
                                                                             - 1:])
                self.assertEqual((status, headers["Content-Type"]), (200, "image/png"))
                self.assertEqual(png_size(data), (128, 128))

    def test_banner_sets_rotate_and_leave_out_the_installed_games(self):
        installed = CATALOGUE[2]["key"]
        target = "/index.php?r=campaign/view&key=%s&installed_games=%s" % (GAME_KEY, installed)
        firsts = []
        for _ in range(5):
            status, answer = self.server.json(target)
            self.assertEqual(status, 200)
            self.assert_banner_set(answer, left_out={installed})
            firsts.append(answer["games"][0]["game_id"])
        self.assertEqual(len(set(firsts)), 5, firsts)

    def test_reports_answer_success(self):
        cases = [
            ("GET", "/index.php?r=sendData/moreappsClick&id_campaign=301&game_id=41"
                    "&master_id=4711&device_id=dev-1", None),
            ("GET", "/index.php?r=sendData/moreappsImpression&id_campaigns=301_41,308_42"
                    "&master_id=4711&device_id=dev-1", None),
            ("GET", "/index.php?r=sendData/impression&id_campaign=301&master_id=4711"
                    "&device_id=dev-1&game_id=41", None),
            ("GET", "/index.php?r=sendData/impression/&id_campaigns=301_41,308_42"
                    "&master_id=4711&device_id=dev-1", None),
            ("POST", "/index.php?r=sendData/click",
             "id_game=41&device_id=dev-1&creative_id=301&master_id=4711"),
        ]
        for method, target, body in cases:
            with self.subTest(target=target):
                self.assertEqual(self.server.json(target, method, body), (200, {"success": True}))

    def test_unknown_routes_and_wrong_methods_get_a_json_error(self):
        for method, target, status in [
                ("GET", "/index.php?r=campaign/nothing&key=" + GAME_KEY, 404),
                ("GET", "/index.php?key=" + GAME_KEY, 404),
                ("GET", "/index.php?r=sendData/click", 405),
                ("POST", "/index.php?r=campaign/view&key=" + GAME_KEY, 405),
                ("GET", "/", 404),
                ("GET", "/images/banner_h.png", 404)]:
            with self.subTest(method=method, target=target):
                got, answer = self.server.json(target, method, "a=1" if method == "POST" else None)
                self.assertEqual(got, status)
                self.assertIn("error", answer)

    def test_pictures_are_served_from_the_images_folder_only(self):
        for name, size in [("banner_h.png", (512, 128)), ("banner_v.png", (128, 512))] + [
                (g["icon"], (128, 128)) for g in CATALOGUE]:
            with self.subTest(name=name):
                status, _, data = self.server.request("/images/uploads/" + name + "?v=2")
                self.assertEqual((status, png_size(data)), (200, size))
        for name in ["../server.py", "..%2Fserver.py", "%2e%2e%2fcatalogue.json", "..",
                     "%2e%2e", "../images/banner_h.png", "./banner_h.png", "sub/banner_h.png",
                     "", "nothing.png", "..%5Cserver.py", "%2Fetc%2Fpasswd"]:
            with self.subTest(name=name):
                status, _, data = self.server.request("/images/uploads/" + name)
                self.assertEqual(status, 404)
                self.assertIsNone(png_size(data))


    def test_the_privacy_page_is_served_as_html(self):
        status, headers, data = self.server.request("/privacypolicy-apps.html")
        self.assertEqual(status, 200)
        self.assertTrue(headers["Content-Type"].startswith("text/html"))
        self.assertIn(b"<b>What the game keeps on the device:</b>", data)


class LogTest(unittest.TestCase):
    """One JSON line a request, with the target exactly as it came."""

    def test_each_request_is_one_line_with_its_raw_target(self):
        server = ServerProcess()
        self.addCleanup(server.stop)
        sent = [
            ("GET", auth_target(GAME_KEY, "abc%2Cdef"), None, "getAuth/index",
             {"key": GAME_KEY, "install": "true", "udid": "dev-1", "instantiate": "true",
              "installed_games": "abc,def"}, None, 200),
            ("GET", "/index.php?r=sendData/impression/&id_campaigns=301_41,308_42&master_id=0"
                    "&device_id=a%20b%2Bc", None, "sendData/impression/",
             {"id_campaigns": "301_41,308_42", "master_id": "0", "device_id": "a b+c"}, None,
             200),
            ("POST", "/index.php?r=sendData/click", "id_game=41&device_id=d%26e&creative_id=301"
             "&master_id=4711", "sendData/click", {},
             {"id_game": "41", "device_id": "d&e", "creative_id": "301", "master_id": "4711"},
             200),
            ("GET", "/images/uploads/banner_h.png", None, None, {}, None, 200),
            ("GET", "/images/uploads/../server.py", None, None, {}, None, 404),
            ("GET", "/index.php?r=no/such&x=%7B%7D", None, "no/such", {"x": "{}"}, None, 404),
        ]
        for method, target, body, *_ in sent:
            server.request(target, method, body)
        lines = server.log_lines()
        self.assertEqual(len(lines), len(sent))
        for line, (method, target, _, route, query, body, status) in zip(lines, sent):
            with self.subTest(target=target):
                self.assertEqual({k: v for k, v in line.items() if k != "t"},
                                 {"method": method, "path": target, "route": route,
                                  "query": query, "body": body, "status": status})
        times = [line["t"] for line in lines]
        self.assertEqual(times, sorted(times))
        self.assertGreaterEqual(times[0], 0)


class FailModeTest(unittest.TestCase):
    """Each --fail mode spoils the API answers in its own way and leaves the pictures alone."""

    MODES = ("refused", "timeout", "garbage", "huge", "slow", "500")
    TARGET = "/index.php?r=campaign/viewMoreapps&key=%s&installed_games=" % GAME_KEY

    @classmethod
    def setUpClass(cls):
        cls.servers = {}
        for mode in cls.MODES:
            cls.servers[mode] = ServerProcess("--fail", mode)
            cls.addClassCleanup(cls.servers[mode].stop)

    def test_refused_closes_without_an_answer(self):
        with self.assertRaises((http.client.RemoteDisconnected, ConnectionError)):
            self.servers["refused"].request(self.TARGET)

    def test_timeout_never_answers(self):
        with self.assertRaises(socket.timeout):
            self.servers["timeout"].request(self.TARGET, timeout=1)

    def test_slow_answer_does_not_come_within_a_second(self):
        conn = http.client.HTTPConnection("127.0.0.1", self.servers["slow"].port, timeout=2)
        self.addCleanup(conn.close)
        conn.request("GET", self.TARGET)
        resp = conn.getresponse()
        self.assertEqual(resp.status, 200)
        length = int(resp.headers["Content-Length"])
        received = b""
        deadline = time.monotonic() + 1
        while time.monotonic() < deadline and len(received) < length:
            received += resp.read(1)
        self.assertTrue(0 < len(received) < length, (len(received), length))
        self.assertTrue(b'{"total": '.startswith(received[:10]), received)

    def test_garbage_is_not_json(self):
        status, headers, data = self.servers["garbage"].request(self.TARGET)
        self.assertEqual(status, 200)
        with self.assertRaises(ValueError):
            json.loads(data)

    def test_huge_is_a_20_megabyte_answer(self):
        status, headers, data = self.servers["huge"].request(self.TARGET, timeout=10)
        self.assertEqual((status, int(headers["Content-Length"]), len(data)),
                         (200, 20 * 1024 * 1024, 20 * 1024 * 1024))
        self.assertEqual(json.loads(data)["total"], len(CATALOGUE))

    def test_500_is_a_server_error_in_plain_text(self):
        status, headers, data = self.servers["500"].request(self.TARGET)
        self.assertEqual(status, 500)
        self.assertTrue(headers["Content-Type"].startswith("text/plain"))
        self.assertTrue(data)

    def test_pictures_are_served_as_ever(self):
        for mode, server in self.servers.items():
            with self.subTest(mode=mode):
                status, _, data = server.request("/images/uploads/banner_v.png")
                self.assertEqual((status, png_size(data)), (200, (128, 512)))

    def test_log_shows_the_status_answered(self):
        answered = {"refused": None, "timeout": None, "garbage": 200, "huge": 200,
                    "slow": 200, "500": 500}
        for mode, server in self.servers.items():
            with self.subTest(mode=mode):
                # The request only: the line is written before any answer, which may never end.
                with socket.create_connection(("127.0.0.1", server.port), timeout=2) as sock:
                    sock.sendall(b"GET %s&mark=%s HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                                 % (self.TARGET.encode(), mode.encode()))
                    deadline = time.monotonic() + 5
                    marked = []
                    while not marked and time.monotonic() < deadline:
                        time.sleep(0.02)
                        marked = [l for l in server.log_lines()
                                  if l["query"].get("mark") == mode]
                self.assertEqual([l["status"] for l in marked], [answered[mode]])


class CatalogueTest(unittest.TestCase):
    """A broken catalogue stops the server at once with one line saying what is wrong."""

    def test_broken_catalogues_are_refused_with_one_line(self):
        good = dict(CATALOGUE[0])
        cases = {
            "not JSON": "{\"games\": [",
            "no games": json.dumps({"master_id": 1}),
            "a field missing": json.dumps({"games": [{k: v for k, v in good.items()
                                                      if k != "market_url"}]}),
            "a key too short": json.dumps({"games": [dict(good, key="abc")]}),
            "an id as text": json.dumps({"games": [dict(good, id_game="41")]}),
            "an icon in another folder": json.dumps({"games": [dict(good, icon="../x.png")]}),
        }
        with tempfile.TemporaryDirectory() as tmp:
            for name, text in cases.items():
                with self.subTest(case=name):
                    path = os.path.join(tmp, "catalogue.json")
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(text)
                    done = subprocess.run([sys.executable, SERVER, "--port", "0",
                                           "--catalogue", path], capture_output=True,
                                          timeout=10)
                    self.assertNotEqual(done.returncode, 0)
                    self.assertEqual(done.stdout, b"")
                    lines = done.stderr.decode().splitlines()
                    self.assertEqual(len(lines), 1, lines)
                    self.assertIn("catalogue", lines[0])


if __name__ == "__main__":
    unittest.main()
