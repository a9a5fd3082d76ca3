#!/usr/bin/env python3
"""The QML/design name check finds the faults it is there for, on small made-up trees."""
import json
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from view_names_check import problems  # noqa: E402

FRAGMENT = {"name": "Shell", "views": [
    {"name": "Wait_Panel", "kind": "panel", "children": [{"name": "Wait_txt", "kind": "text"}]},
    {"name": "Oops_Panel", "kind": "panel", "children": [{"name": "Oops_btn", "kind": "button"}]}]}


def make_repo(root, design, qml, fragment=FRAGMENT):
    (root / "desktop" / "qml").mkdir(parents=True)
    (root / "assets" / "screens").mkdir(parents=True)
    (root / "assets" / "fragments").mkdir(parents=True)
    (root / "assets" / "screens" / "Menu.json").write_text(json.dumps(design))
    (root / "assets" / "fragments" / "Shell.json").write_text(json.dumps(fragment))
    (root / "desktop" / "qml" / "Menu.qml").write_text(qml)


class NameCheck(unittest.TestCase):
    def check(self, design, qml):
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            make_repo(root, design, qml)
            return problems(root)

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
        for why, design, qml, expected in cases:
            with self.subTest(why):
                found = self.check(design, qml)
                self.assertEqual(len(found), len(expected), found)
                for part, line in zip(expected, found):
                    self.assertIn(part, line)


if __name__ == "__main__":
    unittest.main()
