#!/usr/bin/env python3
"""The daily modes end to end: the real desktop client, offscreen, driven by a --drive script
against kwelmora-server --dev. A guest claims the day's reward from the calendar that opens by
itself, plays a daily round answering seven questions right (the client reads each right
answer from its own log, "ANS = ...") and lets the rest time out, doubles the round's coins by
video and sees the rounds left drop, then spins the wheel, sees the rest's countdown and
shortens it by video. Ads are instant (--instant-ads); the questions' clock is three seconds
(a keyword list of the test's own). At the end the server's ledger holds exactly these
payouts and ends at the balance the client was last told.

usage: daily_e2e_test.py CLIENT SERVER ARTIFACT_DIR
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
REPO = pathlib.Path(__file__).resolve().parents[2]
OPTIONS = "Option_0,Option_1,Option_2,Option_3"
RIGHT_ANSWERS = 7

SCRIPT = """
wait-screen Login
type UserName_Inpufield "Asha"
click Guest_Play_btn
wait-shown RingPanel
click RingItem_btn
click RingSelect_btn
wait-screen MainManu
# The guest's sign-in offer comes first; the calendar opens by itself after it: day 1.
wait-shown Login_panel
click Login_Close_btn
wait-shown Daily_Panel
expect-view Day_Coin_txt_0 "50"
screenshot {shots}/calendar.png
click DailyClaim_btn
wait-shown GetCoinsReward_Panel
expect-view CoinsReward_Prize_txt "50"
screenshot {shots}/reward-panel.png
click CoinsReward_Claim_btn
wait-log "\\"ctype\\":\\"Daily Reward\\""
wait-hidden GetCoinsReward_Panel
wait-log "Get Respons Coin update"

# The daily round from the gate of the category list.
click PlayBtn_btn
wait-screen Level
wait-hidden Loding_Panel
wait-shown DailyQuizItem_btn
expect-view RoundCounter "5"
screenshot {shots}/gate-rounds.png
click DailyQuizItem_btn
wait-screen DailyQuiz
""" + """
wait-log "ANS = "
click-logged "ANS = " {options}
""" * RIGHT_ANSWERS + """
# The other questions run out of time, one after the other.
""" + """wait-log "ANS = "
""" * (20 - RIGHT_ANSWERS - 1) + """wait-shown Win_panel
expect-view TotaleRightAns_txt "{right}"
expect-view WinCoins_txt "{coins}"
screenshot {shots}/win-panel.png
click WinDouble_btn
wait-log "\\"ctype\\":\\"RoundManager\\""
wait-screen Level
wait-shown DailyQuizItem_btn
expect-view RoundCounter "4"

# The spin wheel: a spin, its prize, the rest, and the rest shortened by a video. The guest's
# sign-in offer opens again with the main menu, first.
click Home_btn
wait-screen MainManu
wait-shown Login_panel
click Login_Close_btn
wait-hidden Login_panel
click SpinWheel_btn
wait-shown Spinner_Panel
click Spin_Btn
wait-hidden Spin_Btn
screenshot {shots}/wheel-turning.png
wait-shown GetCoinsReward_Panel
click CoinsReward_Claim_btn
wait-log "\\"ctype\\":\\"spin\\""
wait-hidden GetCoinsReward_Panel
wait-log "Get Respons Coin update"
wait-shown TimerInSpinerPanel_txt
expect-text "2 : 59 : "
screenshot {shots}/wheel-resting.png
click Ads_Btn
wait-shown Ads_Panel
click AdsPanel_Watch_btn
wait-hidden Ads_Panel
expect-text "2 : 29 : "
click BackBtn
wait-hidden Spinner_Panel
wait-shown Timer_txt
"""


def ledger(server_dir):
    with sqlite3.connect(server_dir / "kwelmora.db") as db:
        db.row_factory = sqlite3.Row
        rows = db.execute("SELECT * FROM wallet_ledger ORDER BY seq").fetchall()
        accounts = db.execute("SELECT * FROM accounts").fetchall()
    return [dict(r) for r in rows], [dict(a) for a in accounts]


def keywords_with_a_short_clock(path):
    """The shipped keyword list with a three-second clock for the daily round's questions."""
    doc = json.loads((REPO / "server" / "config" / "keywords.json").read_text(encoding="utf-8"))
    for entry in doc["list"]:
        if entry["keyword"] == "RoundQuestionTimeLimit":
            entry["value"] = "3"
    path.write_text(json.dumps(doc), encoding="utf-8")
    return path


class Daily(unittest.TestCase):
    def setUp(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = pathlib.Path(self.tmp.name)
        keywords = keywords_with_a_short_clock(self.dir / "keywords.json")
        self.server = DevServer(SERVER, self.dir / "server", ["--keywords", str(keywords)])

    def tearDown(self):
        self.server.stop()
        self.tmp.cleanup()

    def test_reward_round_and_wheel_are_paid_by_the_server_once_each(self):
        shots = ARTIFACTS / "screens"
        shots.mkdir(exist_ok=True)
        script = SCRIPT.format(shots=shots, options=OPTIONS, right=RIGHT_ANSWERS,
                               coins=10 * RIGHT_ANSWERS)
        path = self.dir / "daily.drive"
        path.write_text(script, encoding="utf-8")
        code, log = run_client(CLIENT, ["--data", str(self.dir / "client"), "--server", self.server.url,
                                        "--instant-ads", "--quit-after", "400", "--drive", str(path)],
                               timeout=450)
        (ARTIFACTS / "daily.log").write_text(log, encoding="utf-8")
        self.assertEqual(code, 0, log[-6000:] + "\n--- server ---\n" + "\n".join(self.server.lines[-40:]))

        rows, accounts = ledger(self.dir / "server")
        (ARTIFACTS / "ledger.txt").write_text("\n".join(map(str, rows)), encoding="utf-8")
        self.assertEqual(len(accounts), 1)
        paid = [(r["reason"], r["coin_delta"]) for r in rows[1:]]  # after the starting balance
        self.assertEqual(paid[:2], [("Daily Reward", 50), ("RoundManager", 2 * 10 * RIGHT_ANSWERS)])
        self.assertEqual(len(paid), 3, paid)
        self.assertEqual(paid[2][0], "spin")
        self.assertIn(paid[2][1], (10, 15, 12))  # only the winnable segments pay
        # Each payout under an id of its day, its round or its spin.
        ids = [r["request_id"] for r in rows[1:]]
        self.assertTrue(ids[0].startswith("dailyreward/"), ids)
        self.assertTrue(ids[1].startswith("daily/") and ids[1].endswith("/RoundManager"), ids)
        self.assertTrue(ids[2].startswith("spin/"), ids)
        # The ledger is whole and ends at the balance the client was last told.
        self.assertEqual(rows[0]["coin_before"], 0)
        for before, after in zip(rows, rows[1:]):
            self.assertEqual(after["coin_before"], before["coin_after"])
        self.assertEqual(rows[-1]["coin_after"], accounts[0]["coin"])
        told = re.findall(r'"coinupdate":\{"coin":(\d+)', log)
        self.assertTrue(told, "no coin update in the client's log")
        self.assertEqual(int(told[-1]), accounts[0]["coin"])
        # The server counted the round for the period.
        self.assertEqual(accounts[0]["daily_rounds"], 1)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
