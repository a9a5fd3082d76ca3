#!/usr/bin/env python3
"""The classic climb end to end: the real desktop client, offscreen, driven by --drive
scripts against kwelmora-server --dev. The client reads the right answer of each question
from its own log of the question bank ("ANS = ..."), ads are instant (--instant-ads), and
the server's ledger is read from its SQLite store afterwards.

usage: climb_e2e_test.py CLIENT SERVER ARTIFACT_DIR
"""
import json
import pathlib
import re
import sqlite3
import sys
import tempfile
import unittest

from kwdesktop import DevServer, run_client

CLIENT, SERVER, ARTIFACTS = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
OPTIONS = "Optn_A,Optn_B,Optn_C,Optn_D"

REGISTER_AND_ENTER = """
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
screenshot {shots}/category-list.png
click MainCatItem_btn
wait-shown QuizSubCatPanel
wait-hidden Loding_Panel
screenshot {shots}/stage-pager.png
click PlayBtn_btn
wait-screen GamePlay
# The round starts only once the question bank is in (a Continue before it finds no question).
wait-log "Get Respons QuetionBank"
wait-shown SelectGoal_Panel
click Goal_Packge_4
wait-shown TapToContinue
screenshot {shots}/goal-panel.png
click TapToContinue
"""

# One question answered right, from the ladder before it to the ladder after it.
RIGHT = """
wait-shown Continue_btn
click Continue_btn
wait-log "ANS = "
click-logged "ANS = " {options}
wait-shown Continue_btn
"""


def right(n):
    return "".join(RIGHT.format(options=OPTIONS) for _ in range(n))


ENTER_AGAIN = """
wait-screen MainManu
click PlayBtn_btn
wait-screen Level
wait-hidden Loding_Panel
wait-shown MainCatItem_btn
# A category entry takes clicks from the frame after it is made (its controller starts
# then); the screenshot lets frames pass.
screenshot {shots}/category-list-again.png
click MainCatItem_btn
wait-shown QuizSubCatPanel
wait-hidden Loding_Panel
click PlayBtn_btn
wait-screen GamePlay
wait-log "Get Respons QuetionBank"
click Goal_Packge_4
click TapToContinue
"""


def prizes(log):
    """The first stage's prize of each step, as the client received it."""
    line = next(l for l in log.splitlines() if "Get Respons SubCategory" in l)
    answer = json.loads(line[line.index("{"):line.rindex("}") + 1])
    return answer["subcat"][0]["coinlist"]


def ledger(server_dir):
    with sqlite3.connect(server_dir / "kwelmora.db") as db:
        db.row_factory = sqlite3.Row
        rows = db.execute("SELECT * FROM wallet_ledger ORDER BY seq").fetchall()
        accounts = db.execute("SELECT * FROM accounts").fetchall()
    return [dict(r) for r in rows], [dict(a) for a in accounts]


class Climb(unittest.TestCase):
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
                                        "--instant-ads", "--quit-after", "400", "--drive", str(path)],
                               timeout=450)
        (ARTIFACTS / f"{name}.log").write_text(log, encoding="utf-8")
        self.assertEqual(code, 0, log[-6000:] + "\n--- server ---\n" + "\n".join(self.server.lines[-40:]))
        return log

    def coins_shown(self, log):
        """The last coin balance the client logged from a server answer."""
        found = re.findall(r'"coin":(\d+)', log)
        self.assertTrue(found, "no coin balance in the client's log")
        return int(found[-1])

    def test_lifelines_loss_revive_and_quit_then_a_win_of_the_top_prize(self):
        shots = ARTIFACTS / "screens"
        shots.mkdir(exist_ok=True)
        script = REGISTER_AND_ENTER.format(shots=shots)
        script += right(1)
        # Fifty-fifty, paid in coins.
        script += f"""
click Continue_btn
wait-log "ANS = "
click LifeFifty
click LifeCoin_btn
click-logged "ANS = " {OPTIONS}
wait-shown Continue_btn
"""
        # The audience poll, paid in coins.
        script += f"""
click Continue_btn
wait-log "ANS = "
screenshot {shots}/question-clock.png
click LifeAudience
click LifeCoin_btn
wait-shown Ok_btn
screenshot {shots}/audience-poll.png
click Ok_btn
click-logged "ANS = " {OPTIONS}
wait-shown Continue_btn
"""
        script += right(4)  # step 7 passed
        # Step 8: the clock runs out, the extra time is refused: lost; revived by a video.
        script += f"""
screenshot {shots}/ladder.png
click Continue_btn
wait-log "ANS = "
wait-shown AddTimePanel
click AddTime_Close_btn
wait-shown Revive_btn
screenshot {shots}/revive.png
click Revive_btn
wait-hidden Revive_panl
wait-log "ANS = "
click-logged "ANS = " {OPTIONS}
wait-shown Quit_Btn
click Quit_Btn
wait-shown WinHome_btn
wait-log "QuizWin"
wait-log "Get Respons Coin update"
screenshot {shots}/payout.png
"""
        log = self.drive(script, "climb-revive-quit")
        steps = prizes(log)
        rows, accounts = ledger(self.dir / "server")
        (ARTIFACTS / "ledger-1.txt").write_text("\n".join(map(str, rows)), encoding="utf-8")
        self.assertEqual(len(accounts), 1)
        # The entry fee, the two lifelines and the payout of the last passed step (the
        # eighth: the revived question was answered) are in the server's ledger, in order.
        self.assertEqual([(r["reason"], r["coin_delta"]) for r in rows[1:]],
                         [("EntryFee", -100), ("User Life line", -50), ("User Life line", -50),
                          ("QuizWin", steps[7])])
        # The balance the server holds is the one the client was last told.
        self.assertEqual(self.coins_shown(log), rows[-1]["coin_after"])

        # A second climb of the same stage, all fourteen answered: the top prize.
        script = ENTER_AGAIN.format(shots=shots) + right(13) + f"""
click Continue_btn
wait-log "ANS = "
click-logged "ANS = " {OPTIONS}
wait-shown WinHome_btn
wait-log "QuizWin"
wait-log "Get Respons Coin update"
"""
        log = self.drive(script, "climb-top-prize")
        rows, _ = ledger(self.dir / "server")
        (ARTIFACTS / "ledger-2.txt").write_text("\n".join(map(str, rows)), encoding="utf-8")
        self.assertEqual([(r["reason"], r["coin_delta"]) for r in rows[5:]],
                         [("EntryFee", -100), ("QuizWin", steps[13])])
        self.assertEqual(self.coins_shown(log), rows[-1]["coin_after"])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
