#!/usr/bin/env python3
"""The real desktop client, offscreen, on a fresh data folder against kwelmora-server --dev.

usage: e2e_test.py CLIENT SERVER ARTIFACT_DIR
"""
import pathlib
import sys
import tempfile
import unittest

from kwdesktop import DevServer, run_client

CLIENT, SERVER, ARTIFACTS = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])


class StartUp(unittest.TestCase):
    def setUp(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = pathlib.Path(self.tmp.name)

    def tearDown(self):
        self.tmp.cleanup()

    def client(self, args, shot):
        return run_client(CLIENT, ["--data", str(self.dir / "client"), "--quit-after", "90",
                                   "--screenshot", str(ARTIFACTS / shot)] + args)

    def test_fresh_device_fetches_keywords_connects_and_opens_login(self):
        server = DevServer(SERVER, self.dir / "server")
        try:
            code, log = self.client(["--server", server.url, "--expect-screen", "Login"],
                                    "e2e-login.png")
        finally:
            server.stop()
        self.assertEqual(code, 0, log + "\n--- server ---\n" + "\n".join(server.lines))
        self.assertIn("screen Login shown", log)
        # The keyword list came (else the maintenance message), and the client connected.
        self.assertNotIn("Maintenance Break", log)
        self.assertTrue(any('"msg":"connected"' in line for line in server.lines),
                        "\n".join(server.lines))

    def test_server_stopped_shows_maintenance_break(self):
        server = DevServer(SERVER, self.dir / "server")
        url = server.url
        server.stop()
        code, log = self.client(["--server", url, "--expect-text", "Maintenance Break"],
                                "e2e-maintenance.png")
        self.assertEqual(code, 0, log)
        self.assertNotIn("screen Login shown", log)

    def test_network_forced_off_shows_internet_error(self):
        code, log = self.client(["--server", "http://127.0.0.1:9", "--offline",
                                 "--expect-text", "Internet !"], "e2e-offline.png")
        self.assertEqual(code, 0, log)
        code, log = run_client(CLIENT, ["--data", str(self.dir / "env"), "--quit-after", "90",
                                        "--expect-text", "Internet !"],
                               env={"KWELMORA_FORCE_OFFLINE": "1"})
        self.assertEqual(code, 0, log)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
