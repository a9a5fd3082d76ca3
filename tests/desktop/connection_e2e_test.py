#!/usr/bin/env python3
"""The connection end to end: the real desktop client, offscreen, driven by --drive scripts
against kwelmora-server --dev, while the server is stopped and started again on the same
port and data folder: on the main menu, in the middle of a climb, and between a payout and
its answer (which a proxy in front of the server loses). The client must log in again by
itself, send what waited, and the ledger must hold every change once.

usage: connection_e2e_test.py CLIENT SERVER ARTIFACT_DIR
"""
import pathlib
import re
import sqlite3
import sys
import tempfile
import time
import unittest

from kwdesktop import CuttableProxy, DevServer, LiveClient

CLIENT, SERVER, ARTIFACTS = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
OPTIONS = "Optn_A,Optn_B,Optn_C,Optn_D"

REGISTER = """
wait-screen Login
type UserName_Inpufield "Asha"
click Guest_Play_btn
wait-shown RingPanel
click RingItem_btn
click RingSelect_btn
wait-screen MainManu
wait-hidden Loding_Panel
"""

ENTER = """
click PlayBtn_btn
wait-screen Level
wait-hidden Loding_Panel
wait-shown MainCatItem_btn
# A category entry takes clicks from the frame after it is made; the screenshot lets frames pass.
screenshot {shots}/category-list.png
click MainCatItem_btn
wait-shown QuizSubCatPanel
wait-hidden Loding_Panel
click PlayBtn_btn
wait-screen GamePlay
wait-log "Get Respons QuetionBank"
wait-shown SelectGoal_Panel
# The lowest goal (step 2): quitting pays from step 3 on.
click Goal_Packge_1
wait-shown TapToContinue
click TapToContinue
"""

RIGHT = f"""
wait-shown Continue_btn
click Continue_btn
wait-log "ANS = "
click-logged "ANS = " {OPTIONS}
wait-shown Continue_btn
"""

PAYOUT = """
click Quit_Btn
wait-shown WinHome_btn
wait-log "QuizWin"
wait-log "Get Respons Coin update"
"""


def prizes(log):
    """The first stage's prize of each step, as the client received it."""
    line = next(l for l in log.splitlines() if "Get Respons SubCategory" in l)
    return [int(v) for v in re.search(r'"coinlist":\[([0-9,]*)\]', line).group(1).split(",")]


def ledger(server_dir):
    with sqlite3.connect(server_dir / "kwelmora.db") as db:
        return [(r[0], r[1], r[2]) for r in
                db.execute("SELECT reason, coin_delta, coin_after FROM wallet_ledger ORDER BY seq")]


def coins_shown(log):
    """The last coin balance the client took from a server answer."""
    found = re.findall(r'Get Respons Coin update : <color=green>Resond = .*"coin":(\d+)', log)
    assert found, "no coin update answer in the client's log"
    return int(found[-1])


class Connection(unittest.TestCase):
    def setUp(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = pathlib.Path(self.tmp.name)
        self.servers = []
        self.proxy = None

    def tearDown(self):
        for server in self.servers:
            server.stop()
        if self.proxy:
            self.proxy.close()
        self.tmp.cleanup()

    def start_server(self, server=None):
        server = server.again() if server else DevServer(SERVER, self.dir / "server")
        self.servers.append(server)
        return server

    def enter(self):
        shots = ARTIFACTS / "screens"
        shots.mkdir(exist_ok=True)
        return ENTER.format(shots=shots)

    def client(self, url, script, name):
        path = self.dir / f"{name}.drive"
        path.write_text(script, encoding="utf-8")
        self.name, self.script = name, script.split("\n")
        return LiveClient(CLIENT, ["--data", str(self.dir / "client"), "--server", url,
                                   "--instant-ads", "--quit-after", "300", "--drive", str(path)])

    def reach(self, client, step):
        """Waits until the client starts the step (the first script line that is `step`)."""
        number = self.script.index(step) + 1
        client.wait_line(f"kwelmora: drive: line {number}: ")

    def finish(self, client):
        code, log = client.finish(timeout=360)
        (ARTIFACTS / f"{self.name}.log").write_text(log, encoding="utf-8")
        servers = "\n".join("\n".join(s.lines[-30:]) for s in self.servers)
        self.assertEqual(code, 0, log[-6000:] + "\n--- servers ---\n" + servers)
        return log

    def refused_for_no_login(self):
        return [l for s in self.servers for l in s.lines if "not_logged_in" in l]

    def test_a_server_restart_on_the_main_menu_logs_in_again_and_sends_what_waited(self):
        server = self.start_server()
        client = self.client(server.url, REGISTER + """
# The server goes (the test stops it as this step starts): the menu says so.
wait-shown ServerGone_Panel
# Made while it is gone: the request waits in the link.
click PlayBtn_btn
# The server is back (started as this step starts): the re-login, then the categories.
wait-screen Level
wait-hidden Loding_Panel
wait-shown MainCatItem_btn
""", "restart-on-menu")
        self.reach(client, "wait-shown ServerGone_Panel")
        server.stop()
        self.reach(client, "wait-screen Level")
        time.sleep(1)  # a moment of outage after the click
        self.start_server(server)
        log = self.finish(client)
        self.assertIn("logged in again", log)
        self.assertEqual(self.refused_for_no_login(), [])

    def test_a_server_restart_in_the_middle_of_a_climb_loses_nothing(self):
        server = self.start_server()
        client = self.client(server.url, REGISTER + self.enter() + RIGHT * 2 + f"""
# The server goes as this step starts.
wait-log "Socket Disconnected"
# Fifty-fifty, paid in coins while the server is gone.
click Continue_btn
wait-log "ANS = "
click LifeFifty
click LifeCoin_btn
click-logged "ANS = " {OPTIONS}
wait-shown Continue_btn
# The server is back as this step starts.
wait-log "logged in again"
""" + RIGHT + PAYOUT, "restart-in-climb")
        self.reach(client, 'wait-log "Socket Disconnected"')
        server.kill()
        self.reach(client, 'wait-log "logged in again"')
        self.start_server(server)
        log = self.finish(client)
        steps = prizes(log)
        rows = ledger(self.dir / "server")
        (ARTIFACTS / "restart-in-climb-ledger.txt").write_text("\n".join(map(str, rows)))
        # The start grant, then each change of the climb once, the lifeline among them.
        self.assertEqual([(r, d) for r, d, _ in rows[1:]],
                         [("EntryFee", -100), ("User Life line", -50), ("QuizWin", steps[3])])
        self.assertEqual(coins_shown(log), rows[-1][2])
        self.assertEqual(self.refused_for_no_login(), [])

    def test_a_payout_whose_answer_is_lost_is_paid_once_and_the_client_shows_the_servers_balance(self):
        server = self.start_server()
        self.proxy = CuttableProxy(server.port)
        client = self.client(self.proxy.url, REGISTER + self.enter() + RIGHT * 3 + PAYOUT,
                             "lost-answer")
        # The payout is logged half a second before it leaves: from now on the answers are lost.
        client.wait_line('"ctype":"QuizWin"')
        self.proxy.swallow_answers()
        deadline = time.monotonic() + 30
        while not any(r == "QuizWin" for r, _, _ in ledger(self.dir / "server")):
            self.assertLess(time.monotonic(), deadline, "the server never applied the payout")
            time.sleep(0.1)
        # Applied, the answer lost: the server dies and comes back on the same data.
        server.kill()
        self.proxy.forward()
        self.start_server(server)
        log = self.finish(client)
        steps = prizes(log)
        rows = ledger(self.dir / "server")
        (ARTIFACTS / "lost-answer-ledger.txt").write_text("\n".join(map(str, rows)))
        self.assertEqual([(r, d) for r, d, _ in rows if r == "QuizWin"], [("QuizWin", steps[2])])
        self.assertIn("logged in again", log)
        self.assertEqual(coins_shown(log), rows[-1][2])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:])
