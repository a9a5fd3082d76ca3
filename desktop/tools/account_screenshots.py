#!/usr/bin/env python3
"""Pictures of the login screen, the ring panel, the main menu and the profile panel, in
English and in Hindi, for docs/screens/. Runs the real client offscreen against
kwelmora-server --dev on fresh data folders.

usage: account_screenshots.py CLIENT SERVER OUT_DIR
"""
import pathlib
import sqlite3
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "desktop"))
from kwdesktop import DevServer, run_client  # noqa: E402

CLIENT, SERVER, OUT = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])

SCRIPT = """
wait-screen Login
type UserName_Inpufield "{name}"
screenshot {out}/login-{lang}.png
click Guest_Play_btn
wait-shown RingPanel
click RingItem_btn
screenshot {out}/ring-panel-{lang}.png
click RingSelect_btn
wait-screen MainManu
expect-view User_Name "{name}"
wait-shown Login_panel
screenshot {out}/guest-offer-{lang}.png
click Login_Close_btn
wait-hidden Login_panel
screenshot {out}/main-menu-{lang}.png
click Profile_btn
wait-shown Profile_Panel
screenshot {out}/profile-{lang}.png
click Profile_Transfer_Facebook_btn
wait-signin
screenshot {out}/signin-{lang}.png
signin-cancel
wait-hidden Loding_Panel
click Profile_Close_btn
wait-hidden Profile_Panel
click Setting_btn
wait-shown SelectLanguage
screenshot {out}/settings-{lang}.png
click Setting_Close_btn
click Refer_btn
wait-shown Referpanel
screenshot {out}/refer-{lang}.png
"""


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        server = DevServer(SERVER, tmp / "server")
        try:
            for lang, name in (("en", "Asha"), ("hi", "आशा")):
                data = tmp / f"client-{lang}"
                data.mkdir()
                if lang == "hi":
                    # The stored language of a player who chose Hindi before.
                    db = sqlite3.connect(data / "settings.sqlite")
                    db.execute("CREATE TABLE IF NOT EXISTS settings (key TEXT NOT NULL,"
                               " kind TEXT NOT NULL CHECK (kind IN ('text', 'int')),"
                               " value TEXT NOT NULL, PRIMARY KEY (key, kind))")
                    db.execute("INSERT INTO settings VALUES ('language', 'text', 'hindi')")
                    db.commit()
                    db.close()
                script = tmp / f"{lang}.drive"
                script.write_text(SCRIPT.format(name=name, lang=lang, out=OUT.resolve()),
                                  encoding="utf-8")
                code, log = run_client(CLIENT, ["--data", str(data), "--server", server.url,
                                                "--quit-after", "120", "--drive", str(script)])
                if code != 0:
                    print(log)
                    sys.exit(f"the {lang} run failed ({code})")
        finally:
            server.stop()


if __name__ == "__main__":
    main()
