#!/usr/bin/env python3
"""Pictures of the category list, the stage menu, the goal panel, a question, the ladder and of the payout panel (the win, the doubling offer, the
doubled amount once paid), in English and in Hindi, for docs/screens/. Runs the real
client offscreen against kwelmora-server --dev on fresh data folders; ads end at once
(--instant-ads), so the doubling's video pays.

usage: climb_screenshots.py CLIENT SERVER OUT_DIR
"""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "desktop"))
from kwdesktop import DevServer, run_client, store_language  # noqa: E402

CLIENT, SERVER, OUT = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
OPTIONS = "Optn_A,Optn_B,Optn_C,Optn_D"

RIGHT = f"""
wait-shown Continue_btn
click Continue_btn
wait-log "ANS = "
click-logged "ANS = " {OPTIONS}
wait-shown Continue_btn
"""

# A guest registers; the restart that follows logs in with the stored language, so the
# server names the categories in it. Then six right answers, the quit from the ladder, and
# the payout: the win (after its count-up), the offer (after its own), the doubled amount.
SCRIPT = """
wait-screen Login
type UserName_Inpufield "{name}"
click Guest_Play_btn
wait-shown RingPanel
click RingItem_btn
click RingSelect_btn
wait-screen MainManu
restart
wait-screen MainManu
wait-shown Login_panel
click Login_Close_btn
wait-hidden Login_panel
click PlayBtn_btn
wait-screen Level
wait-hidden Loding_Panel
wait-shown MainCatItem_btn
screenshot {out}/category-list-{lang}.png
click MainCatItem_btn
wait-shown QuizSubCatPanel
wait-hidden Loding_Panel
screenshot {out}/stage-menu-{lang}.png
click PlayBtn_btn
wait-screen GamePlay
wait-log "Get Respons QuetionBank"
wait-shown SelectGoal_Panel
screenshot {out}/goal-panel-{lang}.png
click Goal_Packge_4
wait-shown TapToContinue
click TapToContinue
wait-shown Continue_btn
click Continue_btn
wait-log "ANS = "
screenshot {out}/question-{lang}.png
click-logged "ANS = " {options}
wait-shown Continue_btn
screenshot {out}/ladder-{lang}.png
""" + RIGHT * 5 + """
wait-shown Quit_Btn
click Quit_Btn
wait-shown WinHome_btn
screenshot {out}/payout-win-burst-{lang}.png
screenshot {out}/payout-win-{lang}.png
wait-shown x2Panel
screenshot {out}/payout-offer-{lang}.png
screenshot {out}/payout-offer-{lang}.png
click x2_btn
wait-shown x2Paid_txt
screenshot {out}/payout-doubled-{lang}.png
screenshot {out}/payout-doubled-{lang}.png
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
                script.write_text(SCRIPT.format(name=name, lang=lang, out=OUT.resolve(), options=OPTIONS),
                                  encoding="utf-8")
                code, log = run_client(CLIENT, ["--data", str(data), "--server", server.url,
                                                "--instant-ads", "--quit-after", "240",
                                                "--drive", str(script)], timeout=300)
                if code != 0:
                    print(log)
                    sys.exit(f"the {lang} run failed ({code})")
        finally:
            server.stop()


if __name__ == "__main__":
    main()
