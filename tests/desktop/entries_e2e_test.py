#!/usr/bin/env python3
"""What a new player meets around the climb, end to end: the real desktop client offscreen,
driven by --drive scripts against kwelmora-server --dev.

- A screen that has no design yet is not loaded: the game logs it and stays (it used to end
  with exit code 4), and its entry on the category screen says it is coming.
- The category list shows the names the server serves, in English and in Hindi.
- The payout shows the win first, then the doubling offer; the doubled amount shows once
  the video has paid, and the server's ledger holds the doubling once.

usage: entries_e2e_test.py CLIENT SERVER ARTIFACT_DIR
"""
import json
import pathlib
import shutil
import sqlite3
import sys
import tempfile
import unittest

from kwdesktop import DevServer, run_client

CLIENT, SERVER, ARTIFACTS = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
REPO = pathlib.Path(__file__).resolve().parents[2]
ASSETS = REPO / "assets"
# The main categories the server serves: the daily entry and the first of the others.
MAINCAT = json.loads((REPO / "content" / "out" / "catalog" / "maincat.json")
                     .read_text(encoding="utf-8"))["maincat"]
OPTIONS = "Optn_A,Optn_B,Optn_C,Optn_D"

REGISTER = """
wait-screen Login
type UserName_Inpufield "Asha"
click Guest_Play_btn
wait-shown RingPanel
click RingItem_btn
click RingSelect_btn
wait-screen MainManu
"""

CATEGORIES = """
wait-shown Login_panel
click Login_Close_btn
wait-hidden Login_panel
click PlayBtn_btn
wait-screen Level
wait-hidden Loding_Panel
wait-shown MainCatItem_btn
expect-view DailyName "{daily}"
expect-view MainCatItem_txt "{first}"
# The logo quiz and the daily round have their screens: their entries are open.
wait-hidden LogoQuiz_soon_txt
wait-hidden DailySoon_txt
# An entry takes clicks from the frame after it is made: the picture lets frames pass.
screenshot {shots}/categories-{lang}.png
"""

RIGHT = f"""
wait-shown Continue_btn
click Continue_btn
wait-log "ANS = "
click-logged "ANS = " {OPTIONS}
wait-shown Continue_btn
"""


def ledger(server_dir):
    with sqlite3.connect(server_dir / "kwelmora.db") as db:
        return db.execute("SELECT reason, coin_delta, diamond_delta FROM wallet_ledger"
                          " ORDER BY seq").fetchall()


class Entries(unittest.TestCase):
    def setUp(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = pathlib.Path(self.tmp.name)
        self.server = DevServer(SERVER, self.dir / "server")

    def tearDown(self):
        self.server.stop()
        self.tmp.cleanup()

    def run_game(self, name, script, extra=()):
        path = self.dir / f"{name}.drive"
        path.write_text(script, encoding="utf-8")
        code, log = run_client(CLIENT, ["--data", str(self.dir / "client"), "--server",
                                        self.server.url, "--instant-ads", "--quit-after", "300",
                                        "--drive", str(path)] + list(extra), timeout=350)
        (ARTIFACTS / f"{name}.log").write_text(log, encoding="utf-8")
        self.assertEqual(code, 0, log[-5000:])
        return log

    def assets_with_an_open_logo_quiz_entry(self):
        """A copy of the assets without the logo quiz's design and whose logo quiz entry is
        not guarded: a tap on it asks for the screen that has no design."""
        target = self.dir / "assets"
        target.mkdir()
        for entry in ASSETS.iterdir():
            if entry.name == "screens":
                shutil.copytree(entry, target / entry.name)
            else:
                (target / entry.name).symlink_to(entry)
        (target / "screens" / "LogoQuiz.json").unlink()
        design = target / "screens" / "Level.json"
        tree = json.loads(design.read_text(encoding="utf-8"))

        def unguard(view):
            if view.get("name") == "LogoQuiz_btn":
                view.pop("behaviours", None)
            for child in view.get("children", []):
                unguard(child)
        for view in tree["views"]:
            unguard(view)
        design.write_text(json.dumps(tree, ensure_ascii=False), encoding="utf-8")
        return target

    def test_a_screen_without_a_design_is_logged_and_the_game_stays(self):
        assets = self.assets_with_an_open_logo_quiz_entry()
        script = REGISTER + """
click Login_Close_btn
wait-hidden Login_panel
click PlayBtn_btn
wait-screen Level
wait-hidden Loding_Panel
click LogoQuiz_btn
wait-log "has no design and cannot be loaded"
click Home_btn
wait-screen MainManu
"""
        log = self.run_game("no-design", script, ["--assets", str(assets)])
        self.assertIn('Screen "LogoQuiz" has no design and cannot be loaded; "Level" stays shown',
                      log)

    def test_categories_by_name_in_both_languages_and_a_doubled_payout(self):
        shots = ARTIFACTS / "screens"
        shots.mkdir(exist_ok=True)
        script = REGISTER + CATEGORIES.format(daily=MAINCAT[0]["name"], first=MAINCAT[1]["name"],
                                              shots=shots, lang="en")
        script += """
click MainCatItem_btn
wait-shown QuizSubCatPanel
wait-hidden Loding_Panel
click PlayBtn_btn
wait-screen GamePlay
wait-log "Get Respons QuetionBank"
wait-shown SelectGoal_Panel
click Goal_Packge_4
wait-shown TapToContinue
click TapToContinue
""" + RIGHT * 6 + """
wait-shown Quit_Btn
click Quit_Btn
wait-shown WinHome_btn
wait-log "QuizWin"
# The win alone first: the offer is not up yet.
wait-hidden x2Panel
wait-shown x2Panel
click x2_btn
wait-shown x2Paid_txt
wait-log "\\"ctype\\":\\"2x\\""
wait-log "Get Respons Coin update"
"""
        log = self.run_game("english", script)
        rows = ledger(self.dir / "server")
        wins = [r for r in rows if r[0] == "QuizWin"]
        doubled = [r for r in rows if r[0] == "2x"]
        self.assertEqual(len(wins), 1, rows)
        self.assertEqual(doubled, [("2x", wins[0][1], wins[0][2])], rows)
        self.assertIn('"ctype":"2x"', log)

        # The player switches to Hindi: the game restarts and the server names the
        # categories in Hindi.
        script = """
wait-screen MainManu
wait-shown Login_panel
click Login_Close_btn
wait-hidden Login_panel
click Setting_btn
wait-shown SelectLanguage
click Hindi_btn
wait-screen Start
wait-screen MainManu
""" + CATEGORIES.format(daily=MAINCAT[0]["name_hi"], first=MAINCAT[1]["name_hi"],
                       shots=shots, lang="hi")
        self.run_game("hindi", script)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
