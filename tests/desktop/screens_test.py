#!/usr/bin/env python3
"""Every screen design loads in the real desktop client, offscreen, and is saved as a PNG;
so does a gallery of every reusable component of the look.

usage: screens_test.py CLIENT ASSETS_DIR ARTIFACT_DIR
"""
import pathlib
import shutil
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

    def test_every_component_draws(self):
        """The gallery screen (tests/desktop/gallery) uses each component once."""
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        here = pathlib.Path(__file__).resolve().parent
        qml_source = here.parents[1] / "desktop" / "qml"
        with tempfile.TemporaryDirectory() as tmp:
            tmp = pathlib.Path(tmp)
            shutil.copytree(qml_source, tmp / "qml")
            shutil.copy(here / "gallery" / "Gallery.qml", tmp / "qml")
            # The real assets, with the gallery's design beside the screens.
            (tmp / "assets" / "screens").mkdir(parents=True)
            for entry in ASSETS.iterdir():
                if entry.name != "screens":
                    (tmp / "assets" / entry.name).symlink_to(entry)
            for screen in (ASSETS / "screens").iterdir():
                (tmp / "assets" / "screens" / screen.name).symlink_to(screen)
            shutil.copy(here / "gallery" / "Gallery.json", tmp / "assets" / "screens")
            shot = ARTIFACTS / "Gallery.png"
            code, log = run_client(CLIENT, ["--data", str(tmp / "data"), "--offline",
                                            "--qml", str(tmp / "qml"), "--assets", str(tmp / "assets"),
                                            "--screen", "Gallery", "--expect-screen", "Gallery",
                                            "--quit-after", "60", "--screenshot", str(shot)])
            self.assertEqual(code, 0, log)
            self.assertGreater(png_colours(shot), 50, f"{shot} looks blank")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
