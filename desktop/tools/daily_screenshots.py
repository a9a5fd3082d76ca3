#!/usr/bin/env python3
"""Pictures of the daily modes, in English and in Hindi, for docs/screens/: the daily reward
calendar and its reward panel, the daily quiz gate with rounds left and with its countdown, a
daily-round question with its dots, the round's win panel, and the spin wheel turning and
resting. Runs the real client offscreen against kwelmora-server --dev on fresh data folders;
ads end at once (--instant-ads). The five rounds of the period are answered right, so that the
gate shows its countdown at the end.

usage: daily_screenshots.py CLIENT SERVER OUT_DIR
"""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "desktop"))
from kwdesktop import DevServer, run_client, store_language  # noqa: E402

CLIENT, SERVER, OUT = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
OPTIONS = "Option_0,Option_1,Option_2,Option_3"

RIGHT = f"""
wait-log "ANS = "
click-logged "ANS = " {OPTIONS}
"""


def main_menu(first):
    """The main menu after a screen change: the guest's sign-in offer comes first."""
    return """
wait-screen MainManu
wait-shown Login_panel
click Login_Close_btn
wait-hidden Login_panel
""" + ("" if first else "wait-hidden Daily_Panel\n")


def round_(left, shots=False):
    """One daily round from the gate showing `left` rounds, every answer right, claimed once."""
    out = f"""
expect-view RoundCounter "{left}"
click DailyQuizItem_btn
wait-screen DailyQuiz
"""
    if shots:
        out += RIGHT * 6 + f"""wait-log "ANS = "
screenshot {{out}}/daily-round-question-{{lang}}.png
click-logged "ANS = " {OPTIONS}
""" + RIGHT * 13
    else:
        out += RIGHT * 20
    out += """wait-shown Win_panel
"""
    if shots:
        out += "screenshot {out}/daily-round-win-{lang}.png\n"
    return out + """click WinClaim_btn
wait-screen Level
wait-hidden Loding_Panel
wait-shown DailyQuizItem_btn
"""


# A guest registers; the restart that follows logs in with the stored language. The calendar
# opens by itself after the sign-in offer; then five rounds; then the wheel.
SCRIPT = """
wait-screen Login
type UserName_Inpufield "{name}"
click Guest_Play_btn
wait-shown RingPanel
click RingItem_btn
click RingSelect_btn
wait-screen MainManu
restart
""" + main_menu(True) + """
wait-shown Daily_Panel
screenshot {out}/daily-reward-calendar-{lang}.png
click DailyClaim_btn
wait-shown GetCoinsReward_Panel
screenshot {out}/reward-panel-{lang}.png
click CoinsReward_Claim_btn
wait-hidden GetCoinsReward_Panel
click PlayBtn_btn
wait-screen Level
wait-hidden Loding_Panel
wait-shown DailyQuizItem_btn
screenshot {out}/daily-gate-rounds-{lang}.png
""" + round_(5, True) + "".join(round_(n) for n in (4, 3, 2, 1)) + """
wait-shown timerBtn
screenshot {out}/daily-gate-countdown-{lang}.png
click Home_btn
""" + main_menu(False) + """
click SpinWheel_btn
wait-shown Spinner_Panel
screenshot {out}/spin-wheel-{lang}.png
click Spin_Btn
wait-hidden Spin_Btn
screenshot {out}/spin-wheel-turning-{lang}.png
wait-shown GetCoinsReward_Panel
click CoinsReward_Claim_btn
wait-hidden GetCoinsReward_Panel
wait-shown TimerInSpinerPanel_txt
screenshot {out}/spin-wheel-resting-{lang}.png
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
                    store_language(data, "hindi")
                script = tmp / f"{lang}.drive"
                script.write_text(SCRIPT.format(name=name, lang=lang, out=OUT.resolve()),
                                  encoding="utf-8")
                code, log = run_client(CLIENT, ["--data", str(data), "--server", server.url,
                                                "--instant-ads", "--quit-after", "400",
                                                "--drive", str(script)], timeout=450)
                if code != 0:
                    print(log[-8000:])
                    sys.exit(f"the {lang} run failed ({code})")
        finally:
            server.stop()


if __name__ == "__main__":
    main()
