#!/usr/bin/env python3
"""Every view a screen's QML names must be declared in that screen's design.

The QML of screen <Name> is desktop/qml/<Name>.qml and its design is
assets/screens/<Name>.json. A QML file names views through properties ending in
"view"/"View" given a string ("view: "Loding_Panel"", "labelView: ..."), through
game.view("...") and through find("...") on template entries.
"""
import json
import pathlib
import re
import sys

NAMED = re.compile(r'\b\w*[vV]iew\s*:\s*"([^"]+)"')
CALLED = re.compile(r'\b(?:game\.view|\.find)\(\s*"([^"]+)"\s*\)')
NOT_SCREENS = {"Main", "GenericScreen"}


def declared(design):
    names = set()

    def walk(node):
        names.add(node.get("name", ""))
        for child in node.get("children", []):
            walk(child)

    for view in design.get("views", []):
        walk(view)
    for template in design.get("templates", []):
        walk(template)
    return names


def problems(repo):
    found = []
    qml_dir = repo / "desktop" / "qml"
    screens = repo / "assets" / "screens"
    for qml in sorted(qml_dir.glob("*.qml")):
        if qml.stem in NOT_SCREENS:
            continue
        design_file = screens / (qml.stem + ".json")
        if not design_file.exists():
            found.append(f"{qml.name}: no screen design {design_file.name}")
            continue
        names = declared(json.loads(design_file.read_text(encoding="utf-8")))
        text = qml.read_text(encoding="utf-8")
        for lineno, line in enumerate(text.splitlines(), 1):
            for name in NAMED.findall(line) + CALLED.findall(line):
                if name not in names:
                    found.append(f"{qml.name}:{lineno}: view \"{name}\" is not in {design_file.name}")
    return found


def main():
    repo = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
    found = problems(repo)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} view name(s) not declared")
        return 1
    print("every view named in QML is declared in its screen design")
    return 0


if __name__ == "__main__":
    sys.exit(main())
