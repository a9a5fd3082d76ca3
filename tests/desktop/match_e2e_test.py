#!/usr/bin/env python3
"""Two-player matches end to end: real desktop clients, offscreen and at ten times the game's
own speed (--time-scale 10), driven by --drive scripts against one kwelmora-server --dev. Two
players play a whole match, one answering better; a lone player gets a bot; a friend invited
from the friend list accepts and both play; a client killed mid-match gives the other the win.
Each client reads the right answer of each question from its own log ("ANS = ..."); the
server's ledger is read from its SQLite store afterwards and must agree with what each client
shows.

usage: match_e2e_test.py CLIENT SERVER ARTIFACT_DIR
"""
import pathlib
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

from kwdesktop import CuttableProxy, DevServer, offscreen_env

CLIENT, SERVER, ARTIFACTS = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
OPTIONS = "Option_Img_A,Option_Img_B,Option_Img_C,Option_Img_D"

GUEST = """
wait-screen Login
type UserName_Inpufield "{name}"
click Guest_Play_btn
wait-shown RingPanel
click RingItem_btn
click RingSelect_btn
wait-screen MainManu
"""

SOCIAL = """
wait-screen Login
click Facebook_btn
signin "{name}"
wait-shown RingPanel
click RingItem_btn
click RingSelect_btn
wait-screen MainManu
"""

SEARCH = """
click Multiplayer_btn
wait-screen Multiplayer
"""


def answers(n, right):
    step = "click-logged" if right else "click-logged-not"
    return "".join(f'wait-log "ANS = "\n{step} "ANS = " {OPTIONS}\n' for _ in range(n))


def result(mine, theirs, coins):
    return f"""
wait-shown Gameover_Pnl
expect-view Score_1 "{mine}"
expect-view Score_2 "{theirs}"
click Result_Home_btn
wait-screen MainManu
expect-view Coins_txt "{coins}"
"""


class Client:
    """One desktop client playing a drive script in the background."""

    def __init__(self, test, name, script, server_url=None):
        self.name = name
        self.log_path = test.dir / f"{name}.log"
        drive = test.dir / f"{name}.drive"
        drive.write_text(script, encoding="utf-8")
        self.out = open(self.log_path, "wb")
        self.proc = subprocess.Popen(
            [CLIENT, "--mute", "--strict-qml", "--data", str(test.dir / name), "--server",
             server_url or test.server.url, "--time-scale", "10", "--quit-after", "300", "--drive", str(drive)],
            env=offscreen_env(), stdout=self.out, stderr=subprocess.STDOUT)

    def log(self):
        return self.log_path.read_text(encoding="utf-8", errors="replace")

    def wait_for(self, text, timeout=120):
        """Waits until the client's output holds `text`."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if text in self.log():
                return
            if self.proc.poll() is not None:
                break
            time.sleep(0.2)
        raise AssertionError(f"{self.name} never reached {text!r}:\n{self.log()[-4000:]}")

    def finish(self, timeout=320):
        try:
            code = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            code = self.proc.wait()
        self.out.close()
        log = self.log()
        (ARTIFACTS / f"{self.name}.log").write_text(log, encoding="utf-8")
        return code, log


class Match(unittest.TestCase):
    def setUp(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = pathlib.Path(self.tmp.name)
        self.server = None

    def tearDown(self):
        if self.server:
            self.server.stop()
        self.tmp.cleanup()

    def start_server(self, *args):
        self.server = DevServer(SERVER, self.dir / "server", ["--start-coin", "100", *args])

    def passed(self, client):
        code, log = client.finish()
        self.assertEqual(code, 0, f"{client.name}:\n{log[-6000:]}\n--- server ---\n"
                         + "\n".join(self.server.lines[-40:]))
        return log

    def ledger(self):
        with sqlite3.connect(self.dir / "server" / "kwelmora.db") as db:
            coins = dict(db.execute("SELECT name, coin FROM accounts").fetchall())
            paid = db.execute("SELECT a.name, l.coin_delta FROM wallet_ledger l JOIN accounts a"
                              " ON a.id = l.account_id WHERE l.reason = 'MatchWin'").fetchall()
        return coins, paid

    def test_two_players_play_a_whole_match_and_the_ledger_agrees(self):
        self.start_server("--match-questions", "3", "--match-wait-seconds", "120")
        asha = Client(self, "asha", GUEST.format(name="Asha") + SEARCH + answers(3, True)
                      + result(150, 0, 250))
        ravi = Client(self, "ravi", GUEST.format(name="Ravi") + SEARCH + answers(3, False)
                      + result(0, 150, 100))
        log = self.passed(asha)
        self.passed(ravi)
        self.assertIn('"isBot":false', log)
        coins, paid = self.ledger()
        self.assertEqual(coins["Asha"], 250)
        self.assertEqual(coins["Ravi"], 100)
        self.assertEqual(paid, [("Asha", 150)])

    def test_a_lone_player_plays_a_bot_match(self):
        self.start_server("--match-wait-seconds", "1", "--match-min-question-seconds", "0.2")
        lone = Client(self, "lone", GUEST.format(name="Lone") + SEARCH + answers(10, True)
                      + "wait-shown Gameover_Pnl\nexpect-view Score_1 \"500\"\n"
                      + "click Result_Home_btn\nwait-screen MainManu\nexpect-view Coins_txt \"600\"\n")
        log = self.passed(lone)
        self.assertIn('"isBot":true', log)
        coins, paid = self.ledger()
        self.assertEqual(coins["Lone"], 600)
        self.assertEqual(paid, [("Lone", 500)])

    def test_an_invited_friend_accepts_and_both_play(self):
        self.start_server("--match-questions", "2")
        ravi = Client(self, "ravi", SOCIAL.format(name="Ravi") + "wait-shown Invite_Popup\n"
                      + "click Invite_Accept_btn\nwait-screen Multiplayer\n" + answers(2, False)
                      + result(0, 100, 100))
        ravi.wait_for("screen MainManu shown")
        asha = Client(self, "asha", SOCIAL.format(name="Asha") + "click Friends_btn\n"
                      + "wait-shown FriendRow_Invite_btn\nexpect-view FriendRow_Name \"Ravi\"\n"
                      + "click FriendRow_Invite_btn\nwait-screen Multiplayer\n"
                      + answers(2, True) + result(100, 0, 200))
        self.passed(asha)
        self.passed(ravi)
        coins, paid = self.ledger()
        self.assertEqual((coins["Asha"], coins["Ravi"]), (200, 100))

    def test_a_client_killed_mid_match_gives_the_other_the_win(self):
        self.start_server("--match-questions", "3", "--match-wait-seconds", "120",
                          "--match-grace-seconds", "1")
        asha = Client(self, "asha", GUEST.format(name="Asha") + SEARCH + answers(1, True)
                      + 'wait-log "Your opponent left"\n' + result(50, 0, 150))
        ravi = Client(self, "ravi", GUEST.format(name="Ravi") + SEARCH
                      + 'wait-log "ANS = "\nwait-screen NeverShown\n')
        ravi.wait_for(" ANS = ")
        ravi.proc.send_signal(signal.SIGKILL)
        ravi.finish()
        self.passed(asha)
        coins, paid = self.ledger()
        self.assertEqual((coins["Asha"], coins["Ravi"]), (150, 100))

    def test_a_client_whose_connection_drops_mid_match_logs_in_again_and_plays_on(self):
        self.start_server("--match-questions", "3", "--match-wait-seconds", "120",
                          "--match-grace-seconds", "60")
        proxy = CuttableProxy(self.server.port)
        try:
            asha = Client(self, "asha", GUEST.format(name="Asha") + SEARCH + answers(3, True)
                          + result(150, 0, 250))
            ravi = Client(self, "ravi", GUEST.format(name="Ravi") + SEARCH + answers(3, False)
                          + result(0, 150, 100), server_url=proxy.url)
            ravi.wait_for(" ANS = ")
            proxy.cut()
            ravi.wait_for("logged in again")
            self.passed(asha)
            self.passed(ravi)
        finally:
            proxy.close()
        self.assertTrue(any("match rejoined" in line for line in self.server.lines),
                        "\n".join(self.server.lines[-40:]))
        coins, paid = self.ledger()
        self.assertEqual((coins["Asha"], coins["Ravi"]), (250, 100))
        self.assertEqual(paid, [("Asha", 150)])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
