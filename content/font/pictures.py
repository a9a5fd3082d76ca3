"""Pictures of Hindi words in the legacy face beside the same words in the Unicode font.

A word is drawn twice at one size with HarfBuzz (hb-view): its converted text in Kwelmora
Akshar, and its Unicode text shaped in Noto Sans Devanagari. The two pictures are compared
by their inked pixels (darker than half): the legacy picture is moved by up to SHIFT pixels
either way to where it covers the Unicode picture best, and then

    precision = share of the legacy ink that lies within one pixel of Unicode ink
    recall    = share of the Unicode ink that lies within one pixel of legacy ink
    score     = min(precision, recall)

A score of 1 means every stroke of either picture has a stroke of the other beside it.
One wrong or missing glyph leaves the strokes of that glyph unmatched on one side or both.
"""

import os
import subprocess
import tempfile

import numpy as np
from PIL import Image

import kwfont

SIZE = 64  # pixels per em
MARGIN = 24
SHIFT = 6
WINDOW = SIZE  # columns of one window: about one letter
MIN_SHARE = 0.3  # windows holding less ink than this share of the fullest one are skipped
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


def _score(u, du, s, ds):
    """The worst window of WINDOW columns: its unmatched ink (legacy ink with no Unicode
    ink within a pixel, and the other way round) against the ink it holds; 1 - that share,
    with its precision and recall. Windows with little ink are skipped."""
    wins = _windows(u.shape[1])
    inks = [max(u[:, x0:x1].sum(), s[:, x0:x1].sum()) for x0, x1 in wins]
    typical = max(inks) if inks else 0
    worst = (1.0, 1.0, 1.0)
    for (x0, x1), total in zip(wins, inks):
        if total < MIN_SHARE * typical or total == 0:
            continue
        su, ss = u[:, x0:x1].sum(), s[:, x0:x1].sum()
        extra = (s[:, x0:x1] & ~du[:, x0:x1]).sum()
        missing = (u[:, x0:x1] & ~ds[:, x0:x1]).sum()
        score = 1.0 - (extra + missing) / total
        if score < worst[0]:
            worst = (score, 1.0 - extra / ss if ss else 0.0, 1.0 - missing / su if su else 0.0)
    return worst


def compare(unicode_img, legacy_img):
    """(score, precision, recall, (dy, dx)) of the legacy picture against the Unicode one."""
    h = max(unicode_img.shape[0], legacy_img.shape[0])
    w = max(unicode_img.shape[1], legacy_img.shape[1]) + SHIFT
    u = _pad(ink(unicode_img), h, w)
    lg = _pad(ink(legacy_img), h, w)
    if not u.any() or not lg.any():
        return (1.0 if u.any() == lg.any() else 0.0), 0.0, 0.0, (0, 0)
    du = _dilate(u)
    # the shift that covers best overall, then the worst window at that shift
    best = None
    for dy in range(-SHIFT, SHIFT + 1):
        for dx in range(-SHIFT, SHIFT + 1):
            s = _shift(lg, dy, dx)
            overlap = (s & du).sum() + (u & _dilate(s)).sum()
            if best is None or overlap > best[0]:
                best = (overlap, (dy, dx), s)
    _, shift, s = best
    return _score(u, du, s, _dilate(s)) + (shift,)


def side_by_side(unicode_img, legacy_img):
    """One picture: the Unicode word above, the legacy word below, differences in colour."""
    h = unicode_img.shape[0] + legacy_img.shape[0]
    w = max(unicode_img.shape[1], legacy_img.shape[1])
    out = np.full((h, w), 255, dtype=np.uint8)
    out[:unicode_img.shape[0], :unicode_img.shape[1]] = unicode_img
    out[unicode_img.shape[0]:, :legacy_img.shape[1]] = legacy_img
    return Image.fromarray(out)


def legacy_font_path(root=None):
    return os.path.join(root or kwfont.repo_root(), "assets", "fonts", kwfont.FILE_NAME)


def convert(converter, texts):
    """The converter (the hindi-convert filter) run over the texts."""
    data = "".join(t + "\n" for t in texts).encode("utf-8")
    out = subprocess.run([converter], input=data, capture_output=True, check=True).stdout
    lines = out.decode("utf-8").split("\n")[:len(texts)]
    if len(lines) != len(texts):
        raise SystemExit("hindi-convert: unexpected output")
    return lines


def score_words(converter, words, legacy_font=None):
    """{word: (score, precision, recall, shift)} of each Unicode word against its conversion."""
    legacy_font = legacy_font or legacy_font_path()
    out = {}
    for word, converted in zip(words, convert(converter, words)):
        out[word] = compare(render(kwfont.DEVANAGARI, word), render(legacy_font, converted))
    return out
