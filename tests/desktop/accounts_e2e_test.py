#!/usr/bin/env python3
"""Accounts and the main menu end to end: the real desktop client, offscreen, driven by
--drive scripts against kwelmora-server --dev on fresh data folders.

usage: accounts_e2e_test.py CLIENT SERVER ARTIFACT_DIR
"""
import pathlib
import re
import sys
import tempfile
import unittest

from kwdesktop import DevServer, run_client

CLIENT, SERVER, ARTIFACTS = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])

# Registration as a guest from a fresh install, through the ring choice to the main menu.
GUEST_REGISTERS = """
wait-screen Login
type UserName_Inpufield "{name}"
click Guest_Play_btn
wait-shown RingPanel
click RingItem_btn
click RingSelect_btn
wait-screen MainManu
expect-view User_Name "{name}"
expect-view Coins_txt "{coins}"
"""


def shown_screens(log):
    return re.findall(r"kwelmora: screen (\w+) shown", log)


def after(log, marker):
    """The part of the log after the first line containing `marker`."""
    at = log.find(marker)
    assert at >= 0, f"{marker!r} not in the log"
    return log[at:]


class Accounts(unittest.TestCase):
    def setUp(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = pathlib.Path(self.tmp.name)
        self.servers = []

    def tearDown(self):
        for server in self.servers:
            server.stop()
        self.tmp.cleanup()

    def server(self, *flags):
        server = DevServer(SERVER, self.dir / "server", list(flags))
        self.servers.append(server)
        return server

    def drive(self, server, script, name):
        """Runs the client on the test's data folder through `script`; returns its log."""
        path = self.dir / f"{name}.drive"
        path.write_text(script, encoding="utf-8")
        code, log = run_client(CLIENT, ["--data", str(self.dir / "client"), "--server", server.url,
                                        "--quit-after", "150", "--drive", str(path)], timeout=200)
        (ARTIFACTS / f"{name}.log").write_text(log, encoding="utf-8")
        self.assertEqual(code, 0, log + "\n--- server ---\n" + "\n".join(server.lines[-60:]))
        return log

    def test_guest_registers_with_a_name_and_a_restart_signs_in_silently(self):
        server = self.server("--start-coin", "750")
        log = self.drive(server, GUEST_REGISTERS.format(name="Asha", coins="750"), "guest-first")
        self.assertEqual(shown_screens(log)[-2:], ["Login", "MainManu"])
        # A new process on the same installation: straight to the menu, same account.
        log = self.drive(server, """
wait-screen MainManu
expect-view User_Name "Asha"
expect-view Coins_txt "750"
""", "guest-again")
        self.assertNotIn("Login", shown_screens(log))

    def test_social_sign_in_cancel_then_register_and_restart_signs_in_silently(self):
        server = self.server("--start-coin", "640")
        log = self.drive(server, """
wait-screen Login
click Facebook_btn
signin-cancel
wait-log "User cancelled login"
wait-shown LoginFaile_Panel
click LoginFaile_Close_btn
click Facebook_btn
signin "Ravi Kumar"
wait-shown RingPanel
click RingItem_btn
click RingSelect_btn
wait-screen MainManu
expect-view User_Name "Ravi Kumar"
expect-view Coins_txt "640"
restart
wait-screen MainManu
expect-view User_Name "Ravi Kumar"
expect-view Coins_txt "640"
""", "social")
        # After the restart the session signs in without the login screen.
        self.assertEqual(shown_screens(after(log, "drive: line 16: restart")), ["Start", "MainManu"])
        # The access token went to the server (the account was accepted) but never into
        # the client's files.
        for f in (self.dir / "client").rglob("*"):
            if f.is_file():
                self.assertNotIn(b"access_token", f.read_bytes(), str(f))
        # The session lived in that process only: a new one opens the login screen, and
        # signing in by the same name reaches the same account (no ring choice again).
        self.drive(server, """
wait-screen Login
click Facebook_btn
signin "Ravi Kumar"
wait-screen MainManu
expect-view Coins_txt "640"
""", "social-new-process")

    def test_game_platform_button_signs_in_at_the_provider(self):
        # On the desktop the game-platform button signs in through the development
        # identity provider, so each desktop player registers an account of their own.
        server = self.server()
        self.drive(server, """
wait-screen Login
click Google_btn
signin "Meena"
wait-shown RingPanel
click RingItem_btn
click RingSelect_btn
wait-screen MainManu
expect-view User_Name "Meena"
""", "game-platform")
        self.assertTrue(any('"type":"google"' in line for line in server.lines),
                        "\n".join(server.lines))

    def test_guest_transfer_to_the_game_platform_signs_in_at_the_provider(self):
        server = self.server("--start-coin", "750")
        self.drive(server, GUEST_REGISTERS.format(name="Asha", coins="750"), "google-guest")
        self.drive(server, """
wait-screen MainManu
click Profile_btn
wait-shown Profile_Panel
click Profile_Transfer_Google_btn
signin "Kiran"
wait-log "Get Respons User Swich Login"
wait-screen MainManu
expect-view Coins_txt "750"
""", "google-transfer")
        self.assertTrue(any('"type":"google"' in line for line in server.lines),
                        "\n".join(server.lines))

    def test_guest_transfer_to_a_social_identity_keeps_the_coins(self):
        server = self.server("--start-coin", "750")
        self.drive(server, GUEST_REGISTERS.format(name="Asha", coins="750"), "transfer-guest")
        server.stop()
        # New accounts now start with other balances: a fresh account would show them.
        server = self.server("--start-coin", "90")
        log = self.drive(server, """
wait-screen MainManu
expect-view Coins_txt "750"
click Profile_btn
wait-shown Profile_Panel
click Profile_Transfer_Facebook_btn
signin "Mira"
wait-log "Get Respons User Swich Login"
restart
wait-screen MainManu
expect-view User_Name "Mira"
expect-view Coins_txt "750"
""", "transfer-social")
        self.assertEqual(shown_screens(after(log, "drive: line 9: restart")), ["Start", "MainManu"])

    def test_choosing_hindi_restarts_into_hindi_and_requests_carry_it(self):
        server = self.server("--start-coin", "750")
        self.drive(server, GUEST_REGISTERS.format(name="Asha", coins="750"), "hindi-guest")
        log = self.drive(server, """
wait-screen MainManu
click Setting_btn
wait-shown SelectLanguage
click Hindi_btn
wait-screen Start
wait-screen MainManu
expect-view PlayBtn_btn_txt "खेलें"
expect-view Tagline_txt "क्विज़ खेलें और जीतें"
""", "hindi")
        restarted = after(log, "drive: line 6: wait-screen")
        self.assertRegex(restarted, r'Send = \{[^\n]*"language":"hindi"')
        self.assertNotRegex(restarted, r'Send = \{[^\n]*"language":"english"')
        # The setting stays for the next start.
        log = self.drive(server, """
wait-screen MainManu
expect-view PlayBtn_btn_txt "खेलें"
""", "hindi-again")
        self.assertRegex(log, r'Send = \{[^\n]*"language":"hindi"')


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
