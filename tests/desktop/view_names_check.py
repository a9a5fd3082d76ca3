#!/usr/bin/env python3
"""Every view a screen's QML names must be declared in that screen's design.

The QML of screen <Name> is desktop/qml/<Name>.qml and its design is
assets/screens/<Name>.json with the views of the fragments it takes in
(assets/fragments/<Fragment>.json, less the views its "except" leaves out). A QML file
names views through properties ending in "view"/"View" given a string
("view: "Loding_Panel"", "labelView: ..."), through game.view("...") and through
find("...") on template entries.

The shell layer (desktop/qml/components/ShellLayer.qml) draws the panels of the Shell and
Rewards fragments over every screen: each view it names must be declared in one of them, and a
screen's QML that draws one of those panels itself ("view: ...") must name it in its
`ownShellViews`, which in turn names only panels the layer draws; else a panel would be
drawn twice, or not at all.
"""
import json
import pathlib
import re
import sys

NAMED = re.compile(r'\b\w*[vV]iew\s*:\s*"([^"]+)"')
CALLED = re.compile(r'\b(?:game\.view|\.find)\(\s*"([^"]+)"\s*\)')
PANEL = re.compile(r'\bview\s*:\s*"([^"]+)"')
OWNED = re.compile(r'\bownShellViews\s*:\s*\[([^\]]*)\]')
NOT_SCREENS = {"Main", "GenericScreen", "AlreadyRunning"}
SHELL_LAYER = pathlib.Path("desktop") / "qml" / "components" / "ShellLayer.qml"
SHELL_FRAGMENTS = ("Shell", "Rewards")


def names_in(views, into, left=frozenset()):
    """Adds the names of view trees to `into`, leaving out the views named in `left`."""
    for node in views:
        if node.get("name", "") in left:
            continue
        into.add(node.get("name", ""))
        names_in(node.get("children", []), into, left)


def fragment_entry(entry):
    """The name of a fragment a design takes in, and the views it leaves out."""
    if isinstance(entry, str):
        return entry, frozenset()
    return entry.get("name", ""), frozenset(entry.get("except", []))


def declared(design, fragments):
    """Every view name of a design with the fragments it takes in; `fragments` reads one
    by name (None when there is none)."""
    names = set()
    names_in(design.get("views", []), names)
    names_in(design.get("templates", []), names)
    for entry in design.get("fragments", []):
        name, left = fragment_entry(entry)
        fragment = fragments(name)
        if fragment is not None:
            names_in(fragment.get("views", []), names, left)
    return names


def fragment_reader(repo):
    folder = repo / "assets" / "fragments"

    def read(name):
        path = folder / (name + ".json")
        return json.loads(path.read_text(encoding="utf-8")) if path.exists() else None

    return read


def names_named(text):
    """(line number, view name) of every view a QML text names."""
    for lineno, line in enumerate(text.splitlines(), 1):
        for name in NAMED.findall(line) + CALLED.findall(line):
            yield lineno, name


def shell_layer(repo, fragments, found):
    """The panels the shell layer draws; reports the views it names that its fragment lacks."""
    layer = repo / SHELL_LAYER
    if not layer.exists():
        return set()
    names = set()
    for fragment_name in SHELL_FRAGMENTS:
        fragment = fragments(fragment_name)
        if fragment is not None:
            names_in(fragment.get("views", []), names)
        elif fragment_name == SHELL_FRAGMENTS[0]:  # the others are optional
            found.append(f"{SHELL_LAYER.name}: no fragment {fragment_name}.json")
    text = layer.read_text(encoding="utf-8")
    for lineno, name in names_named(text):
        if name not in names:
            found.append(f"{SHELL_LAYER.name}:{lineno}: view \"{name}\" is not in "
                         f"{' or '.join(f + '.json' for f in SHELL_FRAGMENTS)}")
    return set(PANEL.findall(text))


def problems(repo):
    found = []
    qml_dir = repo / "desktop" / "qml"
    screens = repo / "assets" / "screens"
    fragments = fragment_reader(repo)
    layer_panels = shell_layer(repo, fragments, found)
    for qml in sorted(qml_dir.glob("*.qml")):
        if qml.stem in NOT_SCREENS:
            continue
        design_file = screens / (qml.stem + ".json")
        if not design_file.exists():
            found.append(f"{qml.name}: no screen design {design_file.name}")
            continue
        design = json.loads(design_file.read_text(encoding="utf-8"))
        for entry in design.get("fragments", []):
            if fragments(fragment_entry(entry)[0]) is None:
                found.append(f"{design_file.name}: no fragment {fragment_entry(entry)[0]}.json")
        names = declared(design, fragments)
        text = qml.read_text(encoding="utf-8")
        for lineno, name in names_named(text):
            if name not in names:
                found.append(f"{qml.name}:{lineno}: view \"{name}\" is not in {design_file.name}")
        owned = set()
        for listed in OWNED.findall(text):
            owned.update(re.findall(r'"([^"]+)"', listed))
        for name in sorted(owned - layer_panels):
            found.append(f"{qml.name}: ownShellViews names \"{name}\", which the shell layer "
                         "does not draw")
        for lineno, line in enumerate(text.splitlines(), 1):
            for name in PANEL.findall(line):
                if name in layer_panels and name in names and name not in owned:
                    found.append(f"{qml.name}:{lineno}: \"{name}\" is drawn by the shell layer "
                                 "too; name it in ownShellViews to draw it here alone")
    return found


def main():
    repo = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
    found = problems(repo)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} problem(s) with view names")
        return 1
    print("every view named in QML is declared in its screen design, each shell panel drawn once")
    return 0


if __name__ == "__main__":
    sys.exit(main())
