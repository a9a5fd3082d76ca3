#!/usr/bin/env python3
"""Pictures of the two-player match for docs/screens/, in English and in Hindi: the searching
view, the matching panel, the countdown, a question with both players' marks, the three result
titles (win, loss, tie), the friend list and the invitation pop-up. Runs two real clients
offscreen against one kwelmora-server --dev per picture set, on fresh data folders.

usage: match_screenshots.py CLIENT SERVER OUT_DIR
"""
import pathlib
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "desktop"))
from kwdesktop import DevServer, offscreen_env, store_language  # noqa: E402

CLIENT, SERVER, OUT = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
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


def answer(right):
    step = "click-logged" if right else "click-logged-not"
    return f'wait-log "ANS = "\n{step} "ANS = " {OPTIONS}\n'


def start(work, name, lang, url, script):
    data = work / name
    store_language(data, "hindi" if lang == "hi" else "english")
    drive = work / f"{name}.drive"
    drive.write_text(script, encoding="utf-8")
    log = open(work / f"{name}.log", "wb")
    return subprocess.Popen([CLIENT, "--mute", "--data", str(data), "--server", url,
                             "--quit-after", "240", "--drive", str(drive)],
                            env=offscreen_env(), stdout=log, stderr=subprocess.STDOUT)


def wait_text(path, text, timeout=120):
    """Waits until the file `path` exists and (if `text`) holds `text`."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if path.exists() and (not text or text in path.read_text(encoding="utf-8",
                                                                  errors="replace")):
            return
        time.sleep(0.2)
    raise SystemExit(f"{path.name} never showed {text!r}")


def finish(work, procs):
    for name, proc in procs:
        if proc.wait(300) != 0:
            sys.stderr.write((work / f"{name}.log").read_text(errors="replace")[-5000:])
            raise SystemExit(f"{name} failed")


def pictures(lang):
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        # Win and loss: Asha waits alone (the searching view) until Ravi searches too.
        server = DevServer(SERVER, work / "server",
                           ["--match-questions", "2", "--match-wait-seconds", "120"])
        try:
            asha = start(work, "asha", lang, server.url, GUEST.format(name="Asha") + f"""
click Multiplayer_btn
wait-screen Multiplayer
wait-shown Map
screenshot {OUT}/match-search-{lang}.png
wait-shown Matching_Player
screenshot {OUT}/match-matching-{lang}.png
wait-shown Counter_Pnl
screenshot {OUT}/match-countdown-{lang}.png
""" + answer(True) + f"""
wait-shown Opponent_Ans
screenshot {OUT}/match-question-{lang}.png
""" + answer(True) + f"""
wait-shown Gameover_Pnl
screenshot {OUT}/match-win-{lang}.png
""")
            wait_text(OUT / f"match-search-{lang}.png", "")
            ravi = start(work, "ravi", lang, server.url, GUEST.format(name="Ravi") + """
click Multiplayer_btn
wait-screen Multiplayer
""" + answer(False) + answer(False) + f"""
wait-shown Gameover_Pnl
screenshot {OUT}/match-lose-{lang}.png
""")
            finish(work, [("asha", asha), ("ravi", ravi)])
        finally:
            server.stop()
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        server = DevServer(SERVER, work / "server",
                           ["--match-questions", "1", "--match-wait-seconds", "120"])
        try:
            procs = []
            for name in ("Mira", "Kiran"):
                procs.append((name, start(work, name, lang, server.url, GUEST.format(name=name)
                                          + "click Multiplayer_btn\nwait-screen Multiplayer\n"
                                          + answer(False) + "wait-shown Gameover_Pnl\n"
                                          + f"screenshot {OUT}/match-tie-{lang}-{name}.png\n")))
            finish(work, procs)
            (OUT / f"match-tie-{lang}-Kiran.png").unlink()
            (OUT / f"match-tie-{lang}-Mira.png").rename(OUT / f"match-tie-{lang}.png")
        finally:
            server.stop()
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        server = DevServer(SERVER, work / "server")
        try:
            ravi = start(work, "ravi", lang, server.url, SOCIAL.format(name="Ravi") + f"""
wait-shown Invite_Popup
screenshot {OUT}/match-invitation-{lang}.png
click Invite_Decline_btn
wait-log Declined
""")
            wait_text(work / "ravi.log", "screen MainManu shown")
            asha = start(work, "asha", lang, server.url, SOCIAL.format(name="Asha") + f"""
click Friends_btn
wait-shown FriendRow_Invite_btn
screenshot {OUT}/match-friends-{lang}.png
click FriendRow_Invite_btn
wait-shown Invite_Notice_Panel
wait-log "declined"
""")
            finish(work, [("ravi", ravi), ("asha", asha)])
        finally:
            server.stop()
    with tempfile.TemporaryDirectory() as tmp:
        # A lone player: the bot's made-up name, ring and picture.
        work = pathlib.Path(tmp)
        server = DevServer(SERVER, work / "server", ["--match-wait-seconds", "1"])
        try:
            lone = start(work, "lone", lang, server.url, GUEST.format(name="Asha") + f"""
click Multiplayer_btn
wait-screen Multiplayer
wait-shown Matching_Player
screenshot {OUT}/match-bot-{lang}.png
""")
            finish(work, [("lone", lone)])
        finally:
            server.stop()


OUT.mkdir(parents=True, exist_ok=True)
for language in ("en", "hi"):
    pictures(language)
