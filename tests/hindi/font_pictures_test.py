#!/usr/bin/python3
"""The legacy Hindi face shows the same Hindi as the Unicode font, by pictures.

For every word of every fixed Hindi label of the game (the screen designs and the core)
and every word of content/font/hard_words.txt, the converted text drawn in Kwelmora Akshar
is compared with the Unicode text shaped in Noto Sans Devanagari at the same size
(content/font/pictures.py: the share of inked pixels with ink of the other picture within
one pixel, in the worst window of one em after the best shift). Each must score at least the threshold, or be
one of the words docs/hindi-font.md lists as not shown well. A face with two glyphs
swapped must fail on the words that use them. An anusvara over a top vowel sign must sit
where the Unicode font draws it.
Usage: font_pictures_test.py REPO_ROOT HINDI_CONVERT
"""
import os
import re
import sys
import tempfile

root, converter = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(root, "content", "font"))
import kwfont  # noqa: E402
import pictures  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402

failures = []
passed = 0


def check(ok, what):
    global passed
    if ok:
        passed += 1
    else:
        failures.append(what)
        print("FAIL", what)


def listed_in_docs():
    """The words docs/hindi-font.md lists as not shown well: the second column of its
    tables, in backticks."""
    out = set()
    with open(os.path.join(root, "docs", "hindi-font.md"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^\|[^|]*\|\s*`([^`]+)`\s*\|", line)
            if m:
                out.add(m.group(1))
    return out


labels = pictures.fixed_labels(root)
words = sorted(set(pictures.words_of(labels)) | set(pictures.hard_words(root)))
scores = pictures.score_words(converter, words, pictures.legacy_font_path(root))
listed = listed_in_docs()
print(f"{len(labels)} fixed Hindi labels, {len(words)} words, threshold {pictures.THRESHOLD}")
for label in labels:
    if pictures.LATIN_RE.search(label):
        print(f"stays in the Unicode face (Latin letters): {label}")

shown_well = {w: s for w, s in scores.items() if w not in listed}
for w, (score, extra, missing, shift) in sorted(scores.items(), key=lambda kv: kv[1][0]):
    if w in listed:
        print(f"listed as not shown well: {w} {score:.3f}")
        continue
    check(score >= pictures.THRESHOLD,
          f"{w}: score {score:.3f} (extra ink {extra:.3f}, missing ink {missing:.3f}) "
          f"below {pictures.THRESHOLD}; fix the face or list the word in docs/hindi-font.md")
check(not (listed - set(scores)),
      f"docs/hindi-font.md lists words the test does not draw: {sorted(listed - set(scores))}")
# The table writes क़ ख़ ग़ ज़ फ़ य़ ऱ ऩ like the plain letters; the dot is too small for the
# measure, so such words must be listed by name.
NUKTA_DROPPED = re.compile("[\u0958-\u095b\u095e\u095f\u0929\u0931]|"
                           "[\u0915-\u0917\u091c\u092b\u092f\u0930\u0928]\u093c")
unlisted = sorted(w for w in scores if NUKTA_DROPPED.search(w) and w not in listed)
check(not unlisted, f"words shown without their nukta, not listed in docs/hindi-font.md: "
                    f"{unlisted}")
best = max(s[0] for s in shown_well.values())
worst = min(shown_well.items(), key=lambda kv: kv[1][0])
print(f"best {best:.3f}, worst {worst[1][0]:.3f} ({worst[0]})")

# The bold face against the bold Unicode font, for the same words.
bold = pictures.score_words(converter, words, pictures.legacy_font_path(root, "Bold"),
                            kwfont.SOURCES["Bold"]["deva"])
for w, (score, extra, missing, shift) in sorted(bold.items(), key=lambda kv: kv[1][0]):
    if w not in listed:
        check(score >= pictures.THRESHOLD,
              f"{w} (bold): score {score:.3f} (extra ink {extra:.3f}, missing ink "
              f"{missing:.3f}) below {pictures.THRESHOLD}")
worst = min(((w, s) for w, s in bold.items() if w not in listed), key=lambda kv: kv[1][0])
print(f"bold: worst {worst[1][0]:.3f} ({worst[0]})")

# A deliberately wrong face: two glyphs swapped in the character map. Every word that uses
# one of them must fail.
WRONG = [("k", "h", "काम"),  # aa sign and long-i sign
         ("e", "l", "मत"),  # म and स
         ("a", "\u00a1", "हं"),  # anusvara and candrabindu
         ("d", "Q", "कर्म"),  # क and फ
         ("u", "r", "नल"),  # न and त
         ("i", "o", "पल")]  # प and व
with tempfile.TemporaryDirectory() as tmp:
    for a, b, word in WRONG:
        font = TTFont(pictures.legacy_font_path(root))
        seen = set()
        for table in font["cmap"].tables:
            if id(table.cmap) in seen:
                continue
            seen.add(id(table.cmap))
            table.cmap[ord(a)], table.cmap[ord(b)] = table.cmap[ord(b)], table.cmap[ord(a)]
        path = os.path.join(tmp, f"wrong-{ord(a):04X}.ttf")
        font.save(path)
        score = pictures.score_words(converter, [word], path)[word][0]
        right = scores[word][0] if word in scores else \
            pictures.score_words(converter, [word], pictures.legacy_font_path(root))[word][0]
        print(f"wrong mapping {a!r}<->{b!r}: {word} {score:.3f} (right face {right:.3f})")
        check(score < pictures.THRESHOLD <= right,
              f"swapping {a!r} and {b!r} is not caught on {word}: {score:.3f}")

# An anusvara over a top vowel sign (दें, हैं, तों): the Unicode font moves the dot off the
# sign's curve. The dot alone (the word's ink less the ink of the word without it) must sit
# where the Unicode font draws it, within a pixel and a half, and show whole: a dot left on
# the curve passes the measure above (it is within a pixel of ink) but runs into the sign
# at the small sizes of the game's captions.
import numpy as np  # noqa: E402


def dot_alone(font, with_dot, without):
    a, b = (pictures.ink(pictures.render(font, t)) for t in (with_dot, without))
    h, w = max(a.shape[0], b.shape[0]), max(a.shape[1], b.shape[1])
    ys, xs = np.nonzero(pictures._pad(a, h, w) & ~pictures._pad(b, h, w))
    return (ys.mean(), xs.mean(), len(ys)) if len(ys) else (0.0, 0.0, 0)


STACKED = [("दें", "दे"), ("हैं", "है"), ("तों", "तो"), ("दं", "द")]
legacy_texts = pictures.convert(converter, [t for pair in STACKED for t in pair])
for k, (word, base) in enumerate(STACKED):
    uy, ux, un = dot_alone(kwfont.UNICODE_FONT, word, base)
    ly, lx, ln = dot_alone(pictures.legacy_font_path(root), legacy_texts[2 * k],
                           legacy_texts[2 * k + 1])
    off = ((uy - ly) ** 2 + (ux - lx) ** 2) ** 0.5
    print(f"dot of {word}: {off:.1f} px from the Unicode font's, {ln} of {un} pixels")
    check(un > 0 and off <= 1.5 and ln >= 0.8 * un,
          f"the dot of {word} is {off:.1f} px from where the Unicode font draws it "
          f"({ln} of {un} pixels shown)")

print(f"{passed} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
