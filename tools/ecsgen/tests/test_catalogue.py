"""The generator refuses catalogues that disagree with the index rule or with themselves.

Each case copies the real catalogues, changes one thing and runs the generator's command line,
which must fail with a message naming the problem; the unchanged catalogues must generate.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, "..", "ecsgen.py")
CATALOGUE = os.environ.get("ECS_CATALOGUE_DIR", os.path.join(HERE, "..", "..", "..", "ecs", "catalogue"))


def row(data, cls):
    return next(r for r in data["components"] if r["class"] == cls)


def set_index(cls, index):
    def change(files):
        row(files["game"], cls)["index"] = index
    return change


def set_total(stem, total):
    def change(files):
        files[stem]["totalComponents"] = total
    return change


def add_event(stem, cls, event):
    def change(files):
        row(files[stem], cls)["events"].append(event)
    return change


def rename(stem, old, new):
    def change(files):
        row(files[stem], old)["class"] = new
    return change


def set_member(stem, cls, member, value):
    def change(files):
        row(files[stem], cls)[member] = value
    return change


def add_index(stem, cls, mark):
    def change(files):
        row(files[stem], cls).setdefault("entityIndices", []).append(mark)
    return change


def change_record(cls, change_fields):
    def change(files):
        change_fields(row(files["config"], cls)["records"][0])
    return change


def drop_context(cls, context):
    def change(files):
        r = row(files["game"], cls)
        r["contexts"] = [c for c in r["contexts"] if c != context]
    return change


def drop_type(name):
    def change(files):
        files["types"]["types"] = [t for t in files["types"]["types"] if t["name"] != name]
    return change


CASES = [
    # (what is changed, change, text the message must contain)
    ("Hero expected at 78", set_index("HeroComponent", 78),
     "game.json: HeroComponent: expected index 78, but the index rule (case-insensitive order of the class names) gives 79"),
    ("CameraBounds expected after Camera (order without the suffix)", set_index("CameraBoundsComponent", 29),
     "CameraBoundsComponent: expected index 29, but the index rule"),
    ("Meta total 65", set_total("meta", 65),
     "meta.json: TotalComponents is 65 by the catalogue's expectation, but the file has 66 components"),
    ("an event mark without its listener component", add_event("quest", "TaskComponent", "removed"),
     "quest.json: TaskComponent: has the removed event mark, but Quest has no listener component TaskRemovedListener"),
    ("names equal without case", rename("input", "InputUpComponent", "InputDataComponent".upper()),
     "equals InputDataComponent when case is ignored"),
    ("a shared row whose contexts miss a referring file", drop_context("UniqueIdComponent", "Quest"),
     "does not list Quest among its contexts"),
    ("late events on a component without events", set_member("game", "DoubleTappedComponent", "eventsLast", True),
     "game.json: DoubleTappedComponent: \"eventsLast\" needs event marks"),
    ("two cleanup systems at one place", set_member("game", "TappedComponent", "cleanup", {"kind": "remove", "order": 2}),
     "game.json: TappedComponent: cleanup order 2 is taken by DestroyView"),
    ("one index name on two rows", add_index("game", "GridComponent", {"name": "UniqueId", "kind": "primary", "key": "gridId"}),
     "game.json: UniqueIdComponent: entity index UniqueId is marked on Grid already"),
    ("an index keyed by a field that is no int or text",
     add_index("game", "SceneLoadingComponent", {"name": "Loading", "kind": "multi", "key": "progression"}),
     "entity index Loading is keyed by progression, which is no int or string"),
    ("a field type whose header the types file does not name", drop_type("StatType"),
     "field type: types.json names no header for StatType"),
    ("a record with a raw field but no after-reading step", change_record("PlayerLevelConfigComponent", lambda r: r.pop("afterRead")),
     "config.json: PlayerLevelConfigComponent: record Data: has raw fields but no \"afterRead\" step"),
    ("a record field of no JSON form read from the data",
     change_record("TasksConfigComponent", lambda r: r["fields"][2].pop("from")),
     "record RewardData: field rewards: a list<ScriptFunction> has no JSON form"),
    ("a field naming an undeclared record", change_record("StageConfigComponent", lambda r: r.update(name="Row")),
     "config.json: StageConfigComponent: unknown field type StageConfigComponent::Data"),
]


def load_catalogues():
    files = {}
    for stem in ("game", "meta", "config", "quest", "input", "types"):
        with open(os.path.join(CATALOGUE, stem + ".json"), encoding="utf-8") as fh:
            files[stem] = json.load(fh)
    return files


class CatalogueChecks(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)

    def run_generator(self, files, name, *options):
        cat = os.path.join(self.dir, name, "catalogue")
        out = os.path.join(self.dir, name, "out")
        os.makedirs(cat)
        for stem, data in files.items():
            with open(os.path.join(cat, stem + ".json"), "w", encoding="utf-8") as fh:
                json.dump(data, fh)
        result = subprocess.run([sys.executable, GENERATOR, *options, "--catalogue", cat, "--out", out],
                                capture_output=True, text=True)
        return result, out

    def test_the_catalogues_generate(self):
        result, out = self.run_generator(load_catalogues(), "as_is")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.exists(os.path.join(out, "GameApi.gen.h")))
        result, out = self.run_generator(load_catalogues(), "events", "--events")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(out)), sorted(
            subprocess.run([sys.executable, GENERATOR, "--events", "--list", "--catalogue", "."], capture_output=True,
                           text=True).stdout.strip().split(";")))

    def test_a_disagreeing_catalogue_is_refused_with_its_message(self):
        for number, (what, change, message) in enumerate(CASES):
            with self.subTest(what):
                files = load_catalogues()
                change(files)
                result, out = self.run_generator(files, "case%d" % number)
                self.assertEqual(result.returncode, 1, what)
                self.assertIn(message, result.stderr)
                self.assertFalse(os.path.exists(out), "nothing is generated")


if __name__ == "__main__":
    unittest.main()
