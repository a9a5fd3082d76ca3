#!/usr/bin/env python3
"""Pictures of every screen with each panel of the screen shell shown (the loading panel,
the no-connection panel, the error pop-up) and with none, in English and in Hindi. Runs the
real client offscreen and without a network, on a copy of the assets whose designs show the
panel from the start, so the same pictures can be taken before and after a change of the
look or of the designs and compared.

usage: shell_screenshots.py CLIENT OUT_DIR [--assets DIR] [--qml DIR] [--screen NAME ...]

Writes OUT_DIR/<Screen>-<panel>-<en|hi>.png, <panel> being "none", "loading", "offline" or
"error".
"""
import argparse
import json
import pathlib
import shutil
import sqlite3
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "desktop"))
from kwdesktop import run_client  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parents[2]
PANELS = {"none": None, "loading": "Loding_Panel", "offline": "NoInternetPanel",
          "error": "Error_Panel"}
ERROR_TEXTS = {"Error_Title_txt": "Something went wrong",
               "Error_Message_txt": "The server is under maintenance. Please try again later."}
# The folders of designs whose views a run may show.
DESIGN_FOLDERS = ("screens", "fragments")


def show_in(node, panel):
    """Makes the view `panel` active and fills the error texts, anywhere under node."""
    if isinstance(node, dict):
        if node.get("name") == panel:
            node["active"] = True
        if panel == "Error_Panel" and node.get("name") in ERROR_TEXTS:
            node["text"] = ERROR_TEXTS[node["name"]]
        for value in node.values():
            show_in(value, panel)
    elif isinstance(node, list):
        for value in node:
            show_in(value, panel)


def assets_showing(source, target, panel):
    """A copy of the assets folder (designs copied, the rest linked) showing `panel`."""
    target.mkdir(parents=True)
    for entry in source.iterdir():
        if entry.name in DESIGN_FOLDERS:
            shutil.copytree(entry, target / entry.name)
        else:
            (target / entry.name).symlink_to(entry.resolve())
    if panel:
        for folder in DESIGN_FOLDERS:
            for design in (target / folder).glob("*.json"):
                tree = json.loads(design.read_text(encoding="utf-8"))
                show_in(tree, panel)
                design.write_text(json.dumps(tree, ensure_ascii=False), encoding="utf-8")


def data_folder(path, lang):
    path.mkdir(parents=True)
    if lang == "hi":
        db = sqlite3.connect(path / "settings.sqlite")
        db.execute("CREATE TABLE IF NOT EXISTS settings (key TEXT NOT NULL,"
                   " kind TEXT NOT NULL CHECK (kind IN ('text', 'int')),"
                   " value TEXT NOT NULL, PRIMARY KEY (key, kind))")
        db.execute("INSERT INTO settings VALUES ('language', 'text', 'hindi')")
        db.commit()
        db.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("client")
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--assets", type=pathlib.Path, default=REPO / "assets")
    parser.add_argument("--qml", type=pathlib.Path, default=REPO / "desktop" / "qml")
    parser.add_argument("--screen", action="append", default=[])
    args = parser.parse_args()
    screens = args.screen or sorted(p.stem for p in (args.assets / "screens").glob("*.json"))
    args.out.mkdir(parents=True, exist_ok=True)
    failed = []
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        for label, panel in PANELS.items():
            assets = tmp / f"assets-{label}"
            assets_showing(args.assets, assets, panel)
            for screen in screens:
                for lang in ("en", "hi"):
                    run = tmp / f"{screen}-{label}-{lang}"
                    data_folder(run / "data", lang)
                    shot = (args.out / f"{screen}-{label}-{lang}.png").resolve()
                    steps = [f"wait-screen {screen}"]
                    if panel:
                        steps.append(f"wait-shown {panel}")
                    steps.append(f"screenshot {shot}")
                    (run / "steps.drive").write_text("\n".join(steps) + "\n", encoding="utf-8")
                    options = ["--data", str(run / "data"), "--offline", "--assets", str(assets),
                               "--qml", str(args.qml), "--quit-after", "60",
                               "--drive", str(run / "steps.drive")]
                    if screen != "Start":
                        options += ["--screen", screen]
                    code, log = run_client(args.client, options)
                    if code != 0:
                        failed.append(f"{shot.name}: exit {code}\n{log[-2000:]}")
                    print(f"{shot.name}: {'ok' if code == 0 else 'FAILED'}", flush=True)
    for failure in failed:
        print(failure)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
