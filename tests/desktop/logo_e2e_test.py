#!/usr/bin/env python3
"""The logo quiz end to end: the real desktop client, offscreen, driven by --drive scripts
against kwelmora-server --dev. A new guest opens the logo quiz from the category screen,
opens the first level, solves its first logo with taps, an erase, a hint and the keyboard, and
goes on; the server's progress and ledger must match what the client shows, and a restart of
the game shows the same progress.

usage: logo_e2e_test.py CLIENT SERVER ARTIFACT_DIR
"""
import json
import pathlib
import re
import sqlite3
import sys
import tempfile
import unittest

from kwdesktop import DevServer, run_client
from logo_scripts import AGAIN, LEVELS, first_logo_script

CLIENT, SERVER, ARTIFACTS = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])


class LogoQuiz(unittest.TestCase):
    def setUp(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = pathlib.Path(self.tmp.name)
        self.server = DevServer(SERVER, self.dir / "server")

    def tearDown(self):
        self.server.stop()
        self.tmp.cleanup()

    def drive(self, script, name):
        path = self.dir / f"{name}.drive"
        path.write_text(script, encoding="utf-8")
        code, log = run_client(CLIENT, ["--data", str(self.dir / "client"), "--server", self.server.url,
                                        "--quit-after", "300", "--drive", str(path)], timeout=350)
        (ARTIFACTS / f"{name}.log").write_text(log, encoding="utf-8")
        self.assertEqual(code, 0, log[-6000:] + "\n--- server ---\n" + "\n".join(self.server.lines[-40:]))
        return log

    def store(self):
        with sqlite3.connect(self.dir / "server" / "kwelmora.db") as db:
            db.row_factory = sqlite3.Row
            ledger = [dict(r) for r in db.execute("SELECT * FROM wallet_ledger ORDER BY seq")]
            progress = [dict(r) for r in db.execute("SELECT * FROM logo_progress")]
        return ledger, progress

    @staticmethod
    def answers(log, marker):
        """The JSON answers the client logged after `marker`."""
        out = []
        for line in log.splitlines():
            if marker in line:
                out.append(json.loads(line[line.index("{"):line.rindex("}") + 1]))
        return out

    def test_a_logo_solved_with_taps_an_erase_and_a_hint_is_kept_and_paid_once(self):
        log = self.drive(first_logo_script(None, "en", "Asha"), "first-logo")
        # The report of the first logo names it; the client claims 50 coins.
        sent = [json.loads(m) for m in re.findall(r"Send = (\{[^<]*\"answerlogo\"[^<]*\})", log)]
        self.assertEqual(len(sent), 1, sent)
        self.assertEqual((sent[0]["logolevel"], sent[0]["logoindex"], sent[0]["answerlogo"]), (0, 0, 1))
        self.assertEqual(sent[0]["requestid"], "logo/0/0")

        ledger, progress = self.store()
        logo_rows = [r for r in ledger if r["reason"] == "LogoQuiz"]
        self.assertEqual([(r["request_id"], r["coin_delta"]) for r in logo_rows], [("logo/0/0", 50)])
        self.assertEqual([(p["level"], p["solved"]) for p in progress], [(0, 1)])
        # The balance the client was told is the server's.
        update = self.answers(log, "Get Respons GiveAnsLogo")
        self.assertEqual(update[-1]["coin"], ledger[-1]["coin_after"])
        self.assertEqual(update[-1]["completeAns"], 1)
        # The level list shown last: one logo of the first level solved, the second locked.
        levels = self.answers(log, "Get Respons LogoLevel")[-1]
        self.assertEqual((levels["completelevel"], levels["completeAns"]), (0, 1))
        self.assertEqual(len(levels["listLevel"]), len(LEVELS))

        # A restart of the game: the same progress, from the server.
        log = self.drive(AGAIN, "again")
        levels = self.answers(log, "Get Respons LogoLevel")[-1]
        self.assertEqual((levels["completelevel"], levels["completeAns"]), (0, 1))
        ledger_after, progress_after = self.store()
        self.assertEqual(progress_after, progress)
        self.assertEqual([r for r in ledger_after if r["reason"] == "LogoQuiz"], logo_rows)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
