#!/usr/bin/python3
"""Builds assets/fonts/KwelmoraAkshar-Regular.ttf and -Bold.ttf, the legacy-encoded Hindi
face, from Noto Sans Devanagari (see kwfont.py). Needs Debian's fonts-noto-core,
libharfbuzz-bin, python3-fonttools and python3-booleanoperations (scripts/deps/content.apt).
Usage: content/font/build_font.py [--out-dir DIR]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kwfont  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out-dir", default=os.path.join(kwfont.repo_root(), "assets", "fonts"))
    args = ap.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    for weight in kwfont.WEIGHTS:
        out = os.path.join(args.out_dir, kwfont.file_name(weight))
        glyphs = kwfont.build(out, weight=weight)
        print(f"{out}: {len(glyphs)} character positions")


if __name__ == "__main__":
    main()
