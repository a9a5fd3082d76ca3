#!/usr/bin/python3
"""Draws the pictures of docs/hindi-font.md: every word the page lists (the Unicode text in
Noto Sans Devanagari above, the converted text in Kwelmora Akshar below), and the start
screen's Hindi labels the same way. Prints each listed word's score.
Usage: content/font/doc_pictures.py HINDI_CONVERT
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kwfont  # noqa: E402
import pictures  # noqa: E402
from PIL import Image  # noqa: E402

SIZE = 72


def sheet(converter, texts):
    legacy = pictures.legacy_font_path()
    rows = [pictures.side_by_side(pictures.render(kwfont.UNICODE_FONT, t, SIZE),
                                  pictures.render(legacy, c, SIZE))
            for t, c in zip(texts, pictures.convert(converter, texts))]
    out = Image.new("L", (max(r.width for r in rows), sum(r.height for r in rows)), 255)
    y = 0
    for r in rows:
        out.paste(r, (0, y))
        y += r.height
    return out


def main():
    converter = sys.argv[1]
    root = kwfont.repo_root()
    doc = os.path.join(root, "docs", "hindi-font.md")
    outdir = os.path.join(root, "docs", "hindi-font")
    os.makedirs(outdir, exist_ok=True)
    listed = []
    with open(doc, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^\|\s*!\[\]\(hindi-font/([\w-]+)\.png\)\s*\|\s*`([^`]+)`\s*\|", line)
            if m:
                listed.append((m.group(1), m.group(2)))
    scores = pictures.score_words(converter, [w for _, w in listed])
    for name, word in listed:
        sheet(converter, [word]).save(os.path.join(outdir, name + ".png"), optimize=True)
        print(f"{name}: {word} {scores[word][0]:.3f}")
    start = [label for label in pictures.fixed_labels(root) if label in START_LABELS]
    sheet(converter, start).save(os.path.join(outdir, "start-labels.png"), optimize=True)


START_LABELS = {"क्विज़ खेलें और जीतें", "अपडेट उपलब्ध है", "अपडेट करें", "लोड हो रहा है...",
                "इंटरनेट नहीं है", "कृपया अपना इंटरनेट कनेक्शन जाँचें", "ठीक है"}

if __name__ == "__main__":
    main()
