#!/usr/bin/env python3
"""Every screen design loads in the real desktop client, offscreen, and is saved as a PNG.

usage: screens_test.py CLIENT ASSETS_DIR ARTIFACT_DIR
"""
import pathlib
import sys
import tempfile
import unittest

from kwdesktop import png_colours, run_client

CLIENT, ASSETS, ARTIFACTS = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])


class EveryScreen(unittest.TestCase):
    def test_every_screen_draws(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        screens = sorted(p.stem for p in (ASSETS / "screens").glob("*.json"))
        self.assertIn("Start", screens)
        for name in screens:
            with self.subTest(screen=name), tempfile.TemporaryDirectory() as data:
                shot = ARTIFACTS / f"{name}.png"
                shot.unlink(missing_ok=True)
                # No network: the screen is drawn as it first appears, without a server.
                code, log = run_client(CLIENT, ["--data", data, "--offline", "--screen", name,
                                                "--expect-screen", name, "--quit-after", "60",
                                                "--screenshot", str(shot)])
                self.assertEqual(code, 0, log)
                self.assertTrue(shot.exists(), log)
                self.assertGreater(png_colours(shot), 20, f"{shot} looks blank")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
