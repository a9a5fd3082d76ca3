#!/usr/bin/env python3
"""Offline play and the question report on the real desktop client offscreen, driven by
--drive scripts.

- Started without network and without a server, the "Internet !" pop-up offers "Play
  offline": the main menu opens in its offline form, the offline screen's play button plays
  the page's questions on the question screen, and the fee and the payout reach the offline
  wallet ("Coin", "Diamond" in the settings store); nothing is sent. In Hindi the offline
  screen shows the Hindi sub-categories and questions.
- Online, against kwelmora-server --dev, the question screen's flag reports the question on
  show with a reason, the player is thanked, and `kwelmora-server reports` lists it.

usage: offline_e2e_test.py CLIENT SERVER ARTIFACT_DIR
"""
import json
import pathlib
import sqlite3
import subprocess
import sys
import tempfile
import unittest

from kwdesktop import DevServer, png_colours, run_client, store_language

CLIENT, SERVER, ARTIFACTS = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
REPO = pathlib.Path(__file__).resolve().parents[2]
OPTIONS = "Optn_A,Optn_B,Optn_C,Optn_D"
SUBCATS = {lang: json.loads((REPO / "assets" / "englishque" / name).read_text(encoding="utf-8"))
           for lang, name in (("en", "SubCat.json"), ("hi", "SubCat_hi.json"))}

RIGHT = f"""
wait-shown Continue_btn
click Continue_btn
wait-log "ANS = "
click-logged "ANS = " {OPTIONS}
wait-shown Continue_btn
"""

# Without a server: "Play offline", the offline menu, the offline screen, a climb of three
# right answers past the lowest goal, and the ladder's quit.
OFFLINE = """
wait-screen Start
wait-shown Error_Close_btn
screenshot {shots}/start-play-offline-{lang}.png
click Error_Close_btn
wait-screen MainManu
screenshot {shots}/menu-offline-{lang}.png
click PlayBtn_btn
wait-screen Off_Level
wait-shown PlayBtn
expect-view CityName "{page}"
screenshot {shots}/offline-stages-{lang}.png
click PlayBtn
wait-screen GamePlay
wait-shown SelectGoal_Panel
click Goal_Packge_1
wait-shown TapToContinue
click TapToContinue
wait-shown Continue_btn
click Continue_btn
wait-log "ANS = "
screenshot {shots}/offline-question-{lang}.png
click-logged "ANS = " {options}
wait-shown Continue_btn
""" + RIGHT * 2 + """
wait-shown Quit_Btn
click Quit_Btn
wait-shown WinHome_btn
screenshot {shots}/offline-payout-{lang}.png
"""

REPORT = f"""
wait-screen Login
type UserName_Inpufield "Asha"
click Guest_Play_btn
wait-shown RingPanel
click RingItem_btn
click RingSelect_btn
wait-screen MainManu
click PlayBtn_btn
wait-screen Level
wait-hidden Loding_Panel
wait-shown MainCatItem_btn
screenshot {{shots}}/report-level-{{lang}}.png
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
wait-shown Continue_btn
click Continue_btn
wait-log "ANS = "
wait-shown Report_btn
screenshot {{shots}}/report-flag-{{lang}}.png
click Report_btn
wait-shown Report_Panel
screenshot {{shots}}/report-reasons-{{lang}}.png
click Report_Reason1_btn
wait-log "Get Respons Report Question"
screenshot {{shots}}/report-thanks-{{lang}}.png
wait-hidden Report_Panel
"""


def settings(data):
    with sqlite3.connect(data / "settings.sqlite") as db:
        return {k: v for k, v in db.execute("SELECT key, value FROM settings")}


class OfflineAndReports(unittest.TestCase):
    def setUp(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = pathlib.Path(self.tmp.name)

    def tearDown(self):
        self.tmp.cleanup()

    def drive(self, script, name, args):
        path = self.dir / f"{name}.drive"
        path.write_text(script, encoding="utf-8")
        code, log = run_client(CLIENT, args + ["--quit-after", "300", "--drive", str(path)],
                               timeout=360)
        (ARTIFACTS / f"{name}.log").write_text(log, encoding="utf-8")
        self.assertEqual(code, 0, log[-6000:])
        return log

    def test_offline_climb_without_a_server_uses_the_offline_wallet_and_sends_nothing(self):
        for lang in ("en", "hi"):
            with self.subTest(lang=lang):
                data = self.dir / f"offline-{lang}"
                store_language(data, "hindi" if lang == "hi" else "english")
                page = SUBCATS[lang]["sub_cat"][0]
                log = self.drive(OFFLINE.format(shots=ARTIFACTS, lang=lang, options=OPTIONS,
                                                page=page["name"]),
                                 f"offline-{lang}",
                                 ["--data", str(data), "--offline", "--server", "http://127.0.0.1:9"])
                stored = settings(data)
                self.assertEqual(stored["GameMode"], "offline")
                # The first offline wallet (1000 coins, 10 diamonds), less the fee, plus the
                # prize of the third step.
                self.assertEqual(int(stored["Coin"]), 1000 - page["entryfees"] + page["coinlist"][2])
                self.assertEqual(int(stored["Diamond"]), 10)
                self.assertNotIn("Send = ", log)
                for shot in ("start-play-offline", "menu-offline", "offline-stages",
                             "offline-question", "offline-payout"):
                    self.assertGreater(png_colours(ARTIFACTS / f"{shot}-{lang}.png"), 50, shot)

    def test_the_flag_reports_the_question_on_show_and_the_operator_lists_it(self):
        server_dir = self.dir / "server"
        server = DevServer(SERVER, server_dir)
        try:
            for lang in ("en", "hi"):
                with self.subTest(lang=lang):
                    data = self.dir / f"report-{lang}"
                    store_language(data, "hindi" if lang == "hi" else "english")
                    log = self.drive(REPORT.format(shots=ARTIFACTS, lang=lang), f"report-{lang}",
                                     ["--data", str(data), "--server", server.url,
                                      "--instant-ads"])
                    sent = [l for l in log.splitlines() if "reqReportQuestion" in l or
                            '"reason":"wrong_answer"' in l]
                    self.assertTrue(sent, log[-3000:])
        finally:
            server.stop()
        listed = subprocess.run([SERVER, "reports", "--json", "--data", str(server_dir)],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(listed.returncode, 0, listed.stderr.decode())
        questions = json.loads(listed.stdout)["questions"]
        self.assertEqual(sum(q["reasons"]["wrong_answer"] for q in questions), 2, questions)
        self.assertTrue(all(q["question"] for q in questions), questions)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
