#!/usr/bin/env python3
"""The wallet end to end: the real desktop client offscreen, driven by --drive scripts against
kwelmora-server --dev with a local SMTP server (aiosmtpd, STARTTLS, a throwaway CA).

- The first player buys coins with diamonds at the shop; the server's ledger holds the trade.
- A second player registers with the first one's referral code; the first sees the mail,
  claims it, and the ledger holds the reward once.
- The leaderboard lists both accounts in coin order.
- A withdrawal request made while the mail server is down arrives, with its four lines, once
  the mail server is back.
- Every wallet panel is photographed in English and in Hindi.

usage: wallet_e2e_test.py CLIENT SERVER ARTIFACT_DIR
"""
import base64
import os
import pathlib
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

from kwdesktop import DevServer, run_client, store_language

CLIENT, SERVER, ARTIFACTS = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
REPO = pathlib.Path(__file__).resolve().parents[2]
STANDIN = REPO / "tests" / "server" / "smtp_standin.py"
MAILBOX, PASSWORD = "kwelmora@localhost", "e2e-smtp-secret"


class Smtp:
    """The local mail server; the first start makes the CA and picks the port."""

    def __init__(self, folder):
        self.dir = folder
        self.port = 0
        self.proc = None
        self.start(make_ca=True)

    def start(self, make_ca=False):
        args = ["/usr/bin/python3", str(STANDIN), "--dir", str(self.dir), "--port",
                str(self.port), "--user", MAILBOX, "--password", PASSWORD]
        self.proc = subprocess.Popen(args + (["--make-ca"] if make_ca else []),
                                     stderr=subprocess.DEVNULL)
        ready = self.dir / "ready"
        for _ in range(600):
            if ready.exists():
                self.port = int(ready.read_text())
                return
            time.sleep(0.05)
        raise RuntimeError("the SMTP stand-in did not start")

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            self.proc.wait(30)

    def mails(self):
        folder = self.dir / "mail"
        return [p.read_bytes() for p in sorted(folder.glob("*.eml"), key=lambda p: int(p.stem))]


def body(mail):
    return base64.b64decode(mail.split(b"\r\n\r\n", 1)[1]).decode("utf-8")


SIGN_UP = """
wait-screen Login
type UserName_Inpufield "{name}"
{refer}
click Guest_Play_btn
wait-shown RingPanel
click RingItem_btn
click RingSelect_btn
wait-screen MainManu
wait-shown Login_panel
click Login_Close_btn
wait-hidden Login_panel
"""

BACK = """
wait-screen MainManu
wait-shown Login_panel
click Login_Close_btn
wait-hidden Login_panel
"""

# The shop: the confirmation of offer 0 (10 diamonds for 1000 coins), then `{buy}`.
SHOP = """
click Shop_btn
wait-shown CoinsShop_Panel
screenshot {shots}/shop-{lang}.png
click Packge_0
wait-shown Confarm_Popup
screenshot {shots}/shop-confirm-{lang}.png
{buy}
click Shop_Close_btn
wait-hidden CoinsShop_Panel
"""
BUY = """
click ClaimBtn
wait-log "\\"coinbuy\\""
wait-hidden Confarm_Popup
"""
NO_BUY = """
click Confirm_Close_btn
wait-hidden Confarm_Popup
"""

# The bell's panel, both tabs; `{claim}` on the reward tab.
NOTIFICATIONS = """
wait-log "\\"notification\\""
click Bell_btn
wait-shown NotificationPanel
wait-hidden Loding_Panel
screenshot {shots}/notifications-general-{lang}.png
click Reward
wait-shown RewardPanel
wait-shown Action_btn
screenshot {shots}/notifications-reward-{lang}.png
{claim}
click Notifi_Close_btn
wait-hidden NotificationPanel
"""
CLAIM = """
expect-text "Bela"
click Action_btn
wait-log "\\"rewards\\""
"""

# The withdrawal form from the profile: a warning for the empty address, then the request.
WITHDRAWAL = """
click Profile_btn
wait-shown Profile_Panel
click Profile_Withdraw_btn
wait-shown Giftinfo_Panel
type UserName "Asha Rao"
type User_Number "+91 98765 43210"
type User_Mail "asha@example.com"
click Gift_Submit_btn
wait-shown Warrinig_4
screenshot {shots}/withdrawal-warning-{lang}.png
type User_Adress "12 MG Road, Pune"
click Gift_Submit_btn
wait-shown SuccefullyComplete_Panel
screenshot {shots}/withdrawal-done-{lang}.png
click GiftDone_Close_btn
wait-hidden SuccefullyComplete_Panel
"""

BOARD = """
click Leaderboard_btn
wait-shown LeaderBord_Panel
wait-hidden Loding_Panel
expect-text "{second}"
screenshot {shots}/leaderboard-{lang}.png
click LeaderBord_Close_btn
wait-hidden LeaderBord_Panel
click MoreGame_btn
wait-shown NativeAds_Panel
wait-shown Banner_btn
screenshot {shots}/partner-games-{lang}.png
click NativeAds_Close_btn
wait-hidden NativeAds_Panel
"""

# The game comes back to the front: the app-open ad (house ads that take their time).
APP_OPEN = """
foreground
wait-log "Displayed app open ad"
screenshot {shots}/app-open-ad-{lang}.png
"""


class Wallet(unittest.TestCase):
    def setUp(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.shots = ARTIFACTS / "screens"
        self.shots.mkdir(exist_ok=True)
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = pathlib.Path(self.tmp.name)
        (self.dir / "smtp").mkdir()
        self.smtp = Smtp(self.dir / "smtp")
        os.environ["KWELMORA_SMTP_PASSWORD"] = PASSWORD
        self.server = DevServer(SERVER, self.dir / "server",
                                ["--start-coin", "700", "--start-diamond", "20",
                                 "--refer-reward-coin", "500", "--refer-reward-diamond", "5",
                                 "--smtp-host", "localhost", "--smtp-port", str(self.smtp.port),
                                 "--smtp-user", MAILBOX, "--smtp-ca-file",
                                 str(self.dir / "smtp" / "ca.pem"),
                                 "--smtp-retry-max-seconds", "1"])
        for lang, title in (("english", "Welcome to Kwelmora"), ("hindi", "क्वेलमोरा में स्वागत")):
            subprocess.run([SERVER, "notify", "--language", lang, "--title", title, "--text",
                            "New categories every week" if lang == "english"
                            else "हर हफ़्ते नई श्रेणियाँ", "--data", str(self.dir / "server"),
                            "--log-level", "error"], check=True)

    def tearDown(self):
        self.server.stop()
        self.smtp.stop()
        self.tmp.cleanup()

    def run_game(self, name, data, script, ads=("--instant-ads",)):
        path = self.dir / f"{name}.drive"
        path.write_text(script, encoding="utf-8")
        code, log = run_client(CLIENT, ["--data", str(self.dir / data), "--server",
                                        self.server.url, "--quit-after", "300",
                                        "--drive", str(path)] + list(ads), timeout=350)
        (ARTIFACTS / f"{name}.log").write_text(log, encoding="utf-8")
        self.assertEqual(code, 0, log[-5000:])
        return log

    def db(self, sql, *args):
        with sqlite3.connect(self.dir / "server" / "kwelmora.db") as db:
            return db.execute(sql, args).fetchall()

    def test_shop_mail_leaderboard_and_withdrawal(self):
        shots = self.shots
        # Asha signs up, buys 1000 coins for 10 diamonds and, with the mail server down,
        # asks for a withdrawal.
        self.smtp.stop()
        self.run_game("asha-english", "asha",
                      SIGN_UP.format(name="Asha", refer="")
                      + SHOP.format(shots=shots, lang="en", buy=BUY)
                      + WITHDRAWAL.format(shots=shots, lang="en"))
        (asha, code), = self.db("SELECT id, refer_code FROM accounts WHERE name = 'Asha'")
        self.assertEqual(self.db("SELECT reason, coin_delta, diamond_delta FROM wallet_ledger"
                                 " WHERE account_id = ? AND reason = 'BuyCoin'", asha),
                         [("BuyCoin", 1000, -10)])
        self.assertEqual(self.smtp.mails(), [])
        self.assertEqual(self.db("SELECT COUNT(*) FROM mail_outbox WHERE sent_at IS NULL"),
                         [(1,)])
        # Back up: the waiting request arrives with its four lines.
        self.smtp.start()
        for _ in range(400):
            if self.smtp.mails():
                break
            time.sleep(0.05)
        mails = self.smtp.mails()
        self.assertEqual(len(mails), 1)
        self.assertIn(b"Subject: PLAY AND EARN MONEY USER CASH WITHDRSWAL\r\n", mails[0])
        self.assertEqual(body(mails[0]).split("\r\n"),
                         ["User Name :- Asha Rao", " Number :- +91 98765 43210",
                          " GMail :- asha@example.com", " Address :- 12 MG Road, Pune"])

        # Bela signs up with Asha's code.
        self.run_game("bela", "bela", SIGN_UP.format(
            name="Bela", refer=f"click ReferCode_Toggle\ntype ReferCode_InputField {code}"))

        # Asha in Hindi: every panel, nothing claimed or bought.
        store_language(self.dir / "asha", "hindi")
        self.run_game("asha-hindi", "asha",
                      BACK + NOTIFICATIONS.format(shots=shots, lang="hi", claim="")
                      + SHOP.format(shots=shots, lang="hi", buy=NO_BUY)
                      + WITHDRAWAL.format(shots=shots, lang="hi")
                      + BOARD.format(shots=shots, lang="hi", second="Bela"))
        self.run_game("asha-hindi-app-open", "asha", BACK + APP_OPEN.format(shots=shots, lang="hi"),
                      ads=())

        # Asha in English claims the referral mail; the leaderboard ranks both.
        store_language(self.dir / "asha", "english")
        self.run_game("asha-claims", "asha",
                      BACK + NOTIFICATIONS.format(shots=shots, lang="en", claim=CLAIM)
                      + BOARD.format(shots=shots, lang="en", second="Bela"))
        self.run_game("asha-app-open", "asha", BACK + APP_OPEN.format(shots=shots, lang="en"),
                      ads=())
        self.assertEqual(self.db("SELECT coin_delta, diamond_delta FROM wallet_ledger"
                                 " WHERE account_id = ? AND reason = 'ReferReward'", asha),
                         [(500, 5)])
        board = self.db("SELECT name, coin FROM accounts ORDER BY coin DESC")
        self.assertEqual([n for n, _ in board], ["Asha", "Bela"])
        self.assertEqual(board[0][1], 700 + 1000 + 500)
        self.assertNotIn(PASSWORD, "\n".join(self.server.lines))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
