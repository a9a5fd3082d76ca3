"""Pictures of Hindi words in the legacy face beside the same words in the Unicode font.

A word is drawn twice at one size with HarfBuzz (hb-view): its converted text in Kwelmora
Akshar, and its Unicode text shaped in Noto Sans Devanagari. The two pictures are compared
by their inked pixels (darker than half), one em of columns at a time (see compare): a
window scores 1 - (unmatched ink / ink), where ink of either picture is matched when the
other picture has ink within one pixel; a word scores its worst window. A score of 1 means
every stroke of either picture has a stroke of the other beside it. A wrong or missing
glyph leaves its strokes unmatched in its window, however long the word.
"""

import glob
import json
import os
import re
import subprocess
import tempfile

import numpy as np
from PIL import Image

import kwfont

SIZE = 64  # pixels per em
MARGIN = 24
SHIFT = 6
WINDOW = SIZE  # one em of columns
MIN_SHARE = 0.3
THRESHOLD = 0.90


def render(font_path, text, size=SIZE):
    """The text drawn by hb-view in that font, as a grey array (0 ink, 255 paper)."""
    with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as f:
        out = f.name
    try:
        subprocess.run(["hb-view", f"--font-size={size}", f"--margin={MARGIN}",
                        "--output-format=png", "-o", out, f"--font-file={font_path}", f"--text={text}"],
                       check=True, capture_output=True)
        return np.asarray(Image.open(out).convert("L"))
    finally:
        os.unlink(out)


def ink(img):
    return img < 128


def _pad(a, h, w):
    out = np.zeros((h, w), dtype=bool)
    out[:a.shape[0], :a.shape[1]] = a
    return out


def _dilate(a):
    out = a.copy()
    out[1:, :] |= a[:-1, :]
    out[:-1, :] |= a[1:, :]
    out2 = out.copy()
    out2[:, 1:] |= out[:, :-1]
    out2[:, :-1] |= out[:, 1:]
    return out2


def _shift(a, dy, dx):
    out = np.zeros_like(a)
    h, w = a.shape
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    out[yd, xd] = a[ys, xs]
    return out


def _windows(width):
    step = max(1, WINDOW // 4)
    return [(x, min(width, x + WINDOW)) for x in range(0, max(1, width - WINDOW + step), step)]


def compare(unicode_img, legacy_img):
    """(score, extra, missing, (dy, dx)): the legacy picture against the Unicode one.

    The legacy picture is first moved to where most of either ink lies within one pixel of
    the other. Then each window of one em of columns (in steps of a quarter em) that holds
    at least MIN_SHARE of the fullest window's ink is scored as 1 - unmatched / ink, where
    unmatched counts the legacy ink farther than one pixel from any Unicode ink (extra) and
    the Unicode ink farther than one pixel from any legacy ink (missing), and ink is the
    larger of the two inks in the window. The score is the worst window's; extra and
    missing are that window's shares."""
    h = max(unicode_img.shape[0], legacy_img.shape[0])
    w = max(unicode_img.shape[1], legacy_img.shape[1]) + SHIFT
    u = _pad(ink(unicode_img), h, w)
    lg = _pad(ink(legacy_img), h, w)
    if not u.any() or not lg.any():
        return (1.0 if u.any() == lg.any() else 0.0), 0.0, 0.0, (0, 0)
    du = _dilate(u)
    best = None
    for dy in range(-SHIFT, SHIFT + 1):
        for dx in range(-SHIFT, SHIFT + 1):
            s = _shift(lg, dy, dx)
            matched = int((s & du).sum() + (u & _dilate(s)).sum())
            if best is None or matched > best[0]:
                best = (matched, (dy, dx), s)
    _, shift, s = best
    ds = _dilate(s)
    wins = _windows(w)
    inks = [max(int(u[:, x0:x1].sum()), int(s[:, x0:x1].sum())) for x0, x1 in wins]
    fullest = max(inks)
    worst = (1.0, 0.0, 0.0)
    for (x0, x1), total in zip(wins, inks):
        if total == 0 or total < MIN_SHARE * fullest:
            continue
        extra = int((s[:, x0:x1] & ~du[:, x0:x1]).sum()) / total
        missing = int((u[:, x0:x1] & ~ds[:, x0:x1]).sum()) / total
        if 1.0 - extra - missing < worst[0]:
            worst = (1.0 - extra - missing, extra, missing)
    return worst + (shift,)


def side_by_side(unicode_img, legacy_img):
    """One picture: the Unicode word above, the legacy word below, differences in colour."""
    h = unicode_img.shape[0] + legacy_img.shape[0]
    w = max(unicode_img.shape[1], legacy_img.shape[1])
    out = np.full((h, w), 255, dtype=np.uint8)
    out[:unicode_img.shape[0], :unicode_img.shape[1]] = unicode_img
    out[unicode_img.shape[0]:, :legacy_img.shape[1]] = legacy_img
    return Image.fromarray(out)


def legacy_font_path(root=None, weight="Regular"):
    return os.path.join(root or kwfont.repo_root(), "assets", "fonts", kwfont.file_name(weight))


def convert(converter, texts):
    """The converter (the hindi-convert filter) run over the texts."""
    data = "".join(t + "\n" for t in texts).encode("utf-8")
    out = subprocess.run([converter], input=data, capture_output=True, check=True).stdout
    lines = out.decode("utf-8").split("\n")[:len(texts)]
    if len(lines) != len(texts):
        raise SystemExit("hindi-convert: unexpected output")
    return lines


def score_words(converter, words, legacy_font=None, unicode_font=None):
    """{word: (score, extra, missing, shift)} of each Unicode word against its conversion."""
    legacy_font = legacy_font or legacy_font_path()
    unicode_font = unicode_font or kwfont.UNICODE_FONT
    out = {}
    for word, converted in zip(words, convert(converter, words)):
        out[word] = compare(render(unicode_font, word), render(legacy_font, converted))
    return out


DEVANAGARI_RE = re.compile("[\u0900-\u097f]")
LATIN_RE = re.compile("[A-Za-z]")


def fixed_labels(root=None):
    """Every fixed Hindi text of the game: the strings with Devanagari in the screen designs
    (assets/screens/*.json) and in the core's sources (game/**/*.cpp)."""
    root = root or kwfont.repo_root()
    out = set()

    def walk(v):
        if isinstance(v, str):
            if DEVANAGARI_RE.search(v):
                out.add(v)
        elif isinstance(v, list):
            for x in v:
                walk(x)
        elif isinstance(v, dict):
            for x in v.values():
                walk(x)
    for path in sorted(glob.glob(os.path.join(root, "assets", "screens", "*.json"))):
        with open(path, encoding="utf-8") as f:
            walk(json.load(f))
    for path in sorted(glob.glob(os.path.join(root, "game", "**", "*.cpp"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            for m in re.finditer(r'"((?:[^"\\\n]|\\.)*)"', f.read()):
                if DEVANAGARI_RE.search(m.group(1)):
                    out.add(m.group(1))
    return sorted(out)


def hard_words(root=None):
    root = root or kwfont.repo_root()
    out = []
    with open(os.path.join(root, "content", "font", "hard_words.txt"), encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                out += line.split()
    return out


def words_of(labels):
    """The words of the labels that the legacy face can show: Latin letters (other than the
    x the converter maps) would come out as Devanagari pieces, so words with them are left
    out; labels with such words stay in the Unicode face."""
    out = []
    for label in labels:
        out += [w for w in label.split() if not LATIN_RE.search(w)]
    return out
