#!/usr/bin/env python3
"""Pictures of the logo quiz in English and in Hindi for docs/screens/: the level list, the
puzzle half filled, the hint panel, the win panel and a level's grid with a solved mark. Runs
the real client offscreen against kwelmora-server --dev on fresh data folders.

usage: logo_screenshots.py CLIENT SERVER OUT_DIR
"""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "desktop"))
from kwdesktop import DevServer, run_client, store_language  # noqa: E402
from logo_scripts import first_logo_script  # noqa: E402

CLIENT, SERVER, OUT = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])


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
                script.write_text(first_logo_script(OUT.resolve(), lang, name), encoding="utf-8")
                code, log = run_client(CLIENT, ["--data", str(data), "--server", server.url,
                                                "--quit-after", "200", "--drive", str(script)],
                                       timeout=260)
                if code != 0:
                    print(log[-6000:])
                    sys.exit(f"the {lang} run failed ({code})")
        finally:
            server.stop()


if __name__ == "__main__":
    main()
