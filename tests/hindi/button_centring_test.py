#!/usr/bin/python3
"""Hindi button labels sit in the middle of their buttons, as English ones do: the real
client offscreen shows the login screen in each language, and on its main button (the gold
pill) the ink of the label, the glyph before it aside, is centred on the pill within a
pixel and a half (at the window's 540 x 960).

usage: button_centring_test.py CLIENT SERVER ARTIFACT_DIR
"""
import pathlib
import sys
import tempfile
import unittest

from PIL import Image

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "desktop"))
from kwdesktop import DevServer, run_client, store_language  # noqa: E402

CLIENT, SERVER, ARTIFACTS = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
TOLERANCE = 1.5


def gold(p):
    return p[0] > 200 and p[1] > 150 and p[2] < 140


def dark(p):
    return p[0] < 110 and p[1] < 90 and p[2] < 60


def label_offset(picture, body_only):
    """How far below the pill's middle the middle of its label's ink lies (negative: above).
    With `body_only`, rows with little ink (a descender's tail) do not count."""
    im = Image.open(picture).convert("RGB")
    w, h = im.size
    probe = w // 2 - w // 4  # a column through the pill, clear of its label
    rows = [y for y in range(h // 3, h) if gold(im.getpixel((probe, y)))]
    top = rows[0]
    bottom = top
    while bottom + 1 < h and gold(im.getpixel((probe, bottom + 1))):
        bottom += 1
    # The label's columns: dark ink inside the pill, in clusters; the first is the glyph
    # before the label (the play triangle).
    cols = [x for x in range(w // 8, w - w // 8)
            if any(dark(im.getpixel((x, y))) for y in range(top + 2, bottom - 1))]
    clusters = [[cols[0], cols[0]]]
    for x in cols[1:]:
        if x - clusters[-1][1] > 6:
            clusters.append([x, x])
        else:
            clusters[-1][1] = x
    x0, x1 = clusters[1][0], clusters[-1][1]
    counts = {y: sum(dark(im.getpixel((x, y))) for x in range(x0, x1 + 1))
              for y in range(top + 2, bottom - 1)}
    least = max(counts.values()) * 0.25 if body_only else 1
    ink = [y for y, n in counts.items() if n >= least]
    return (ink[0] + ink[-1]) / 2 - (top + bottom) / 2


class ButtonCentring(unittest.TestCase):
    def test_the_main_button_label_is_centred_in_english_and_in_hindi(self):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        with tempfile.TemporaryDirectory() as tmp:
            tmp = pathlib.Path(tmp)
            server = DevServer(SERVER, tmp / "server")
            try:
                for lang in ("english", "hindi"):
                    data = tmp / lang
                    store_language(data, lang)
                    shot = ARTIFACTS / f"login-{lang}.png"
                    drive = tmp / f"{lang}.drive"
                    drive.write_text(f"wait-screen Login\nscreenshot {shot}\n", encoding="utf-8")
                    code, log = run_client(CLIENT, ["--data", str(data), "--server", server.url,
                                                    "--quit-after", "60", "--drive", str(drive)])
                    self.assertEqual(code, 0, log[-3000:])
                    offset = label_offset(shot, body_only=lang == "english")
                    self.assertLessEqual(abs(offset), TOLERANCE,
                                         f"{lang}: the label is {offset:+.1f} px off the middle")
            finally:
                server.stop()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
