#!/usr/bin/env python3
"""The start screen in Hindi draws its converted labels in the legacy face Kwelmora Akshar,
its English twin in the default face: the real client offscreen, against a configuration
server that accepts connections and never answers, so the start screen stays up. Saves
start-en.png and start-hi.png in ARTIFACT_DIR (docs/screens/ holds a pair made so).

usage: hindi_face_test.py CLIENT HINDI_CONVERT REPO_ROOT ARTIFACT_DIR
"""
import pathlib
import re
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "desktop"))
from kwdesktop import png_colours, run_client  # noqa: E402

CLIENT, CONVERT = sys.argv[1], sys.argv[2]
ROOT, ARTIFACTS = pathlib.Path(sys.argv[3]).resolve(), pathlib.Path(sys.argv[4]).resolve()


class SilentServer:
    """Accepts connections on a free loopback port and never answers."""

    def __init__(self):
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(16)
        self.conns = []
        self.thread = threading.Thread(target=self._accept, daemon=True)
        self.thread.start()

    def _accept(self):
        while True:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                return
            self.conns.append(conn)

    @property
    def url(self):
        return f"http://127.0.0.1:{self.sock.getsockname()[1]}"

    def close(self):
        self.sock.close()
        for c in self.conns:
            c.close()


def store_language(data, language):
    db = sqlite3.connect(data / "settings.sqlite")
    db.execute("CREATE TABLE IF NOT EXISTS settings (key TEXT NOT NULL,"
               " kind TEXT NOT NULL CHECK (kind IN ('text', 'int')),"
               " value TEXT NOT NULL, PRIMARY KEY (key, kind))")
    db.execute("INSERT INTO settings VALUES ('language', 'text', ?)", (language,))
    db.commit()
    db.close()


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


class HindiFace(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = SilentServer()
        ARTIFACTS.mkdir(parents=True, exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def run_start(self, language, subtitle, shot):
        with tempfile.TemporaryDirectory() as tmp:
            data = pathlib.Path(tmp)
            if language:
                store_language(data, language)
            script = data / "start.drive"
            script.write_text(f"expect-view Subtitle_txt {quoted(subtitle)}\n"
                              f"screenshot {shot}\n", encoding="utf-8")
            shot.unlink(missing_ok=True)
            code, log = run_client(CLIENT, ["--data", str(data), "--server", self.server.url,
                                            "--quit-after", "30", "--drive", str(script)])
            self.assertEqual(code, 0, log)
            self.assertGreater(png_colours(shot), 8, "the screenshot is blank")
            return log

    def test_the_theme_names_the_face_the_game_ships(self):
        theme = (ROOT / "desktop" / "qml" / "components" / "Theme.qml").read_text("utf-8")
        family = re.search(r'legacyFontFamily:\s*"([^"]+)"', theme).group(1)
        self.assertEqual(family, "Kwelmora Akshar")
        log = self.run_start(None, "Play Quiz And Win", ARTIFACTS / "start-en.png")
        for weight in ("Regular", "Bold"):
            self.assertIn(f"kwelmora: font {family} from "
                          f"{ROOT / 'assets' / 'fonts' / f'KwelmoraAkshar-{weight}.ttf'}", log)

    def test_start_screen_in_hindi_converts_its_labels(self):
        unicode = "क्विज़ खेलें और जीतें"
        converted = subprocess.run([CONVERT], input=(unicode + "\n").encode("utf-8"),
                                   capture_output=True, check=True).stdout.decode("utf-8")
        converted = converted.rstrip("\n")
        self.assertNotEqual(converted, unicode)
        self.run_start("hindi", converted, ARTIFACTS / "start-hi.png")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
