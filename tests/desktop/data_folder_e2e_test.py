#!/usr/bin/env python3
"""The data folder end to end: a damaged settings store and a second copy of the game on the
same folder, with the real desktop client offscreen against kwelmora-server --dev.

usage: data_folder_e2e_test.py CLIENT SERVER ARTIFACT_DIR
"""
import os
import pathlib
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

from kwdesktop import DevServer, offscreen_env, run_client

CLIENT, SERVER, ARTIFACTS = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])

GUEST_REGISTERS = """
wait-screen Login
type UserName_Inpufield "Asha"
click Guest_Play_btn
wait-shown RingPanel
click RingItem_btn
click RingSelect_btn
wait-screen MainManu
expect-view User_Name "Asha"
"""


def accounts(server_dir):
    with sqlite3.connect(server_dir / "kwelmora.db") as db:
        return db.execute("SELECT id, name FROM accounts").fetchall()


class DataFolder(unittest.TestCase):
    def setUp(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = pathlib.Path(self.tmp.name)
        self.data = self.dir / "client"
        self.server = DevServer(SERVER, self.dir / "server")

    def tearDown(self):
        self.server.stop()
        self.tmp.cleanup()

    def run_game(self, name, script=None, extra=()):
        args = ["--data", str(self.data), "--server", self.server.url, "--quit-after", "90"]
        if script is not None:
            path = self.dir / f"{name}.drive"
            path.write_text(script, encoding="utf-8")
            args += ["--drive", str(path)]
        code, log = run_client(CLIENT, args + list(extra), timeout=150)
        (ARTIFACTS / f"{name}.log").write_text(log, encoding="utf-8")
        return code, log

    def test_a_damaged_settings_store_starts_a_fresh_install_that_finds_the_guest_again(self):
        code, log = self.run_game("first-start", GUEST_REGISTERS)
        self.assertEqual(code, 0, log[-4000:])
        before = accounts(self.dir / "server")
        self.assertEqual(len(before), 1)

        # Everything after the file's header is overwritten: SQLite finds it malformed.
        store = self.data / "settings.sqlite"
        self.assertFalse((self.data / "settings.sqlite-wal").exists())
        size = store.stat().st_size
        with open(store, "r+b") as f:
            f.seek(100)
            f.write(b"\x55" * (size - 100))
        damaged = store.read_bytes()

        code, log = self.run_game("after-damage", GUEST_REGISTERS)
        self.assertEqual(code, 0, log[-4000:])
        self.assertIn("Settings: the settings store", log)
        self.assertIn("database disk image is malformed", log)
        self.assertIn("the game starts as a fresh install", log)
        aside = list(self.data.glob("settings.sqlite.damaged-*"))
        self.assertEqual(len(aside), 1, list(self.data.iterdir()))
        self.assertIn(f"moved it to {aside[0]}", log)
        self.assertEqual(aside[0].read_bytes(), damaged)
        # The installation id brought the guest account back: no second account.
        self.assertEqual(accounts(self.dir / "server"), before)

    def test_a_second_game_on_the_same_data_folder_says_so_and_ends(self):
        code, log = self.run_game("prepare", "wait-screen Login\n")
        self.assertEqual(code, 0, log[-4000:])
        first = subprocess.Popen(
            [CLIENT, "--mute", "--data", str(self.data), "--server", self.server.url,
             "--quit-after", "120"],
            env=offscreen_env(), stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        try:
            # The first game holds the folder once it shows its first screen.
            seen = b""
            deadline = time.time() + 60
            while b"screen Login shown" not in seen and time.time() < deadline:
                line = first.stdout.readline()
                if not line:
                    break
                seen += line
            self.assertIn(b"screen Login shown", seen)
            settings_before = (self.data / "settings.sqlite").stat().st_mtime_ns

            code, log = self.run_game("second-copy", None, ["--expect-screen", "Login"])
            self.assertEqual(code, 7, log[-4000:])
            self.assertIn("the game is already running on the data folder", log)
            self.assertNotIn("shown after", log)  # it drew nothing and ran no game
            self.assertEqual((self.data / "settings.sqlite").stat().st_mtime_ns, settings_before)
            self.assertIsNone(first.poll())  # the first game goes on

            # A game that crashes leaves no lock behind.
            first.send_signal(signal.SIGKILL)
            first.wait(30)
            code, log = self.run_game("after-crash", "wait-screen Login\n")
            self.assertEqual(code, 0, log[-4000:])
        finally:
            if first.poll() is None:
                first.kill()
                first.wait()
            first.stdout.close()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
