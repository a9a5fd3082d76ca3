#!/usr/bin/python3
"""Builds assets/fonts/KwelmoraAkshar-Regular.ttf, the legacy-encoded Hindi face, from Noto
Sans Devanagari (see kwfont.py). Needs Debian's fonts-noto-core, libharfbuzz-bin,
python3-fonttools and python3-booleanoperations (scripts/deps/content.apt).
Usage: content/font/build_font.py [--out FILE]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kwfont  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(kwfont.repo_root(), "assets", "fonts",
                                                  kwfont.FILE_NAME))
    args = ap.parse_args()
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    glyphs = kwfont.build(args.out)
    print(f"{args.out}: {len(glyphs)} character positions")


if __name__ == "__main__":
    main()
