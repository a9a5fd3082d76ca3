#!/usr/bin/python3
"""Rebuilds the legacy Hindi face (both weights) into a temporary folder and checks that it
equals the committed assets/fonts/KwelmoraAkshar-*.ttf in what matters: the same glyphs with
the same advances, bounds within 2 units and inked area within 1 % (curve conversion may
differ a little between fontTools versions), and the same shaping by HarfBuzz of every
probe text (mark anchors, kerning and the contextual i-signs, exactly).
Usage: content/font/check_font.py
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kwfont  # noqa: E402


def differences(want, got):
    out = []
    if want["family"] != got["family"]:
        out.append(f"family {got['family']!r}, committed {want['family']!r}")
    for text in sorted(set(want["shaping"]) | set(got["shaping"])):
        a, b = want["shaping"].get(text), got["shaping"].get(text)
        if a != b:
            out.append(f"shaping {text!r}: {b}, committed {a}")
    for cp in sorted(set(want["glyphs"]) | set(got["glyphs"])):
        a, b = want["glyphs"].get(cp), got["glyphs"].get(cp)
        if a is None or b is None:
            out.append(f"{cp}: {'no longer made' if b is None else 'new'}")
            continue
        if a["advance"] != b["advance"]:
            out.append(f"{cp}: advance {b['advance']}, committed {a['advance']}")
        if (a["bounds"] is None) != (b["bounds"] is None) or (
                a["bounds"] and max(abs(x - y) for x, y in zip(a["bounds"], b["bounds"])) > 2):
            out.append(f"{cp}: bounds {b['bounds']}, committed {a['bounds']}")
        if abs(a["area"] - b["area"]) > 0.01 * max(a["area"], 1):
            out.append(f"{cp}: area {b['area']:.0f}, committed {a['area']:.0f}")
    return out


def main():
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        for weight in kwfont.WEIGHTS:
            name = kwfont.file_name(weight)
            committed = os.path.join(kwfont.repo_root(), "assets", "fonts", name)
            if not os.path.exists(committed):
                problems.append(f"{name}: not committed")
                continue
            fresh = os.path.join(tmp, name)
            kwfont.build(fresh, weight=weight)
            problems += [f"{name}: {p}" for p in
                         differences(kwfont.describe(committed), kwfont.describe(fresh))]
    for p in problems[:40]:
        print(p)
    if problems:
        print(f"{len(problems)} differences: run content/font/build_font.py and commit the result")
        print("0 passed, 1 failed")
        return 1
    print("the committed face matches its build")
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
