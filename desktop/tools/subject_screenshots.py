#!/usr/bin/env python3
"""Pictures of one early and one late question of a climb per subject, for docs/screens/:
the real client offscreen against kwelmora-server --dev plays the first stage of each main
category, takes the first question (tier 1) and, after twelve right answers, the thirteenth
(tier 5). One fresh guest per subject, a few clients at a time; ads end at once.

usage: subject_screenshots.py CLIENT SERVER OUT_DIR
"""
import concurrent.futures
import json
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "desktop"))
from kwdesktop import DevServer, run_client  # noqa: E402

CLIENT, SERVER, OUT = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
REPO = pathlib.Path(__file__).resolve().parents[2]
MAINCAT = json.loads((REPO / "content" / "out" / "catalog" / "maincat.json")
                     .read_text(encoding="utf-8"))["maincat"]
OPTIONS = "Optn_A,Optn_B,Optn_C,Optn_D"

RIGHT = f"""
click-logged "ANS = " {OPTIONS}
wait-shown Continue_btn
click Continue_btn
wait-log "ANS = "
"""

SCRIPT = """
wait-screen Login
type UserName_Inpufield "Asha"
click Guest_Play_btn
wait-shown RingPanel
click RingItem_btn
click RingSelect_btn
wait-screen MainManu
click PlayBtn_btn
wait-screen Level
wait-hidden Loding_Panel
wait-shown MainCatItem_btn
screenshot {out}/.settle-{subject}.png
click-nth MainCatItem_btn {nth}
wait-shown QuizSubCatPanel
wait-hidden Loding_Panel
click PlayBtn_btn
wait-screen GamePlay
wait-log "Get Respons QuetionBank"
wait-shown SelectGoal_Panel
click Goal_Packge_4
wait-shown TapToContinue
click TapToContinue
wait-shown Continue_btn
click Continue_btn
wait-log "ANS = "
screenshot {out}/climb-{subject}-early.png
""" + RIGHT * 12 + """
screenshot {out}/climb-{subject}-late.png
"""


def play(server_url, tmp, nth, category):
    subject = category["_id"].removeprefix("mc-")
    data = tmp / f"client-{subject}"
    data.mkdir()
    script = tmp / f"{subject}.drive"
    script.write_text(SCRIPT.format(out=OUT.resolve(), subject=subject, nth=nth), encoding="utf-8")
    code, log = run_client(CLIENT, ["--data", str(data), "--server", server_url, "--instant-ads",
                                    "--quit-after", "400", "--drive", str(script)], timeout=450)
    (OUT / f".settle-{subject}.png").unlink(missing_ok=True)
    return subject, code, log


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        server = DevServer(SERVER, tmp / "server")
        failed = []
        try:
            # The first entry of the list is the daily quiz; the stage categories follow.
            stages = MAINCAT[1:]
            with concurrent.futures.ThreadPoolExecutor(3) as pool:
                runs = [pool.submit(play, server.url, tmp, i + 1, c) for i, c in enumerate(stages)]
                for run in runs:
                    subject, code, log = run.result()
                    print(subject, "ok" if code == 0 else f"failed ({code})", flush=True)
                    if code != 0:
                        failed.append(subject)
                        print(log[-3000:])
        finally:
            server.stop()
        if failed:
            sys.exit("failed: " + ", ".join(failed))


if __name__ == "__main__":
    main()
