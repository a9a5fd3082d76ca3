#!/usr/bin/env python3
"""The QML/design name check finds the faults it is there for, on small made-up trees."""
import json
import pathlib
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing of the test is left in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from view_names_check import problems  # noqa: E402

FRAGMENT = {"name": "Shell", "views": [
    {"name": "Wait_Panel", "kind": "panel", "children": [{"name": "Wait_txt", "kind": "text"}]},
    {"name": "Oops_Panel", "kind": "panel", "children": [{"name": "Oops_btn", "kind": "button"}]}]}


LAYER = ('Item { MessagePopup { view: "Oops_Panel" }'
         ' LoadingOverlay { view: "Wait_Panel"; labelView: "Wait_txt" } }')


def make_repo(root, design, qml, fragment=FRAGMENT, layer=None):
    (root / "desktop" / "qml" / "components").mkdir(parents=True)
    if layer is not None:
        (root / "desktop" / "qml" / "components" / "ShellLayer.qml").write_text(layer)
    (root / "assets" / "screens").mkdir(parents=True)
    (root / "assets" / "fragments").mkdir(parents=True)
    (root / "assets" / "screens" / "Menu.json").write_text(json.dumps(design))
    (root / "assets" / "fragments" / "Shell.json").write_text(json.dumps(fragment))
    (root / "desktop" / "qml" / "Menu.qml").write_text(qml)


class NameCheck(unittest.TestCase):
    def check(self, design, qml, layer=None):
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            make_repo(root, design, qml, layer=layer)
            return problems(root)

    def expect(self, cases, layer=None):
        for why, design, qml, expected in cases:
            with self.subTest(why):
                found = self.check(design, qml, layer)
                self.assertEqual(len(found), len(expected), found)
                for part, line in zip(expected, found):
                    self.assertIn(part, line)

    def test_views_of_fragments_count_as_the_screens(self):
        own = {"views": [{"name": "Play_btn", "kind": "button"}]}
        cases = [
            ("own and fragment views", dict(own, fragments=["Shell"]),
             'Item { PillButton { view: "Play_btn" } Label { labelView: "Wait_txt" } }', []),
            ("a view of a fragment the screen does not take in", own,
             'Item { Label { view: "Wait_txt" } }', ['view "Wait_txt" is not in Menu.json']),
            ("a view the screen leaves out",
             dict(own, fragments=[{"name": "Shell", "except": ["Oops_Panel"]}]),
             'Item { Item { visible: game.view("Oops_btn").shown } }',
             ['view "Oops_btn" is not in Menu.json']),
            ("an unknown fragment", dict(own, fragments=["Nope"]), "Item {}",
             ["no fragment Nope.json"]),
        ]
        self.expect(cases)

    def test_each_shell_panel_is_drawn_once(self):
        design = {"fragments": ["Shell"], "views": []}
        own_wait = 'Item { Bound { view: "Wait_Panel" } }'
        cases = [
            ("the layer alone", design, "Item {}", []),
            ("a screen drawing a panel the layer draws", design, own_wait,
             ['"Wait_Panel" is drawn by the shell layer too']),
            ("a screen taking a panel over", design,
             'Item { readonly property var ownShellViews: ["Wait_Panel"]\n'
             ' Bound { view: "Wait_Panel" } }',
             []),
            ("taking over what the layer does not draw", design,
             'Item { property var ownShellViews: ["Wait_txt"] }',
             ['ownShellViews names "Wait_txt", which the shell layer does not draw']),
        ]
        self.expect(cases, LAYER)
        self.expect([("a layer naming what the fragment lacks", design, "Item {}",
                      ['ShellLayer.qml:1: view "Nope_txt" is not in Shell.json'])],
                    'Item { Label { view: "Nope_txt" } }')


if __name__ == "__main__":
    unittest.main()
