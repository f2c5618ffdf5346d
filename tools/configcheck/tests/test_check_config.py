"""The checker accepts the shipped configuration data and names each kind of fault in it.

Each case copies the real data set, changes one thing and expects a problem line that names it;
the unchanged data set must give no line at all.
"""
import json
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, ".."))
import check_config  # noqa: E402

DATA = os.environ.get("CONFIG_DATA_DIR", os.path.join(ROOT, "resources", "Data"))
CATALOGUE = os.environ.get("ECS_CATALOGUE_DIR", os.path.join(ROOT, "ecs", "catalogue"))


def add_call(name, **members):
    return "#%s(%s)" % (name, ",".join("%s:%s" % (json.dumps(k), json.dumps(v)) for k, v in members.items()))


def set_field(file, record, component, field, value):
    def change(files):
        files[file][record].setdefault(component, {})[field] = value
    return change


def chest_content(text):
    return set_field("Chests", "chest_1", "ChestConfig", "content", text)


def wave_row(index, **fields):
    def change(files):
        files["Waves"]["wave_data"]["WaveConfig"]["waves"][index].update(fields)
    return change


def rename_member(file, record, old, new, component=None):
    def change(files):
        target = files[file][record] if component is None else files[file][record][component]
        target[new] = target.pop(old)
    return change


def move_component(component, src, src_record, dst, dst_record):
    def change(files):
        files[dst].setdefault(dst_record, {})[component] = files[src][src_record][component]
    return change


def delete(file, record, component=None):
    def change(files):
        if component is None:
            del files[file][record]
        else:
            del files[file][record][component]
    return change


CASES = [
    # The catalogue: names of components and fields, and what the loader adds or derives itself.
    ("unknown component", rename_member("Hero", "hero_config", "HeroConfig", "HeroConfg"),
     'no config component "HeroConfg"'),
    ("field in the wrong case", rename_member("Hero", "hero_config", "attackTime", "AttackTime", "HeroConfig"),
     'no field "AttackTime" (write "attackTime")'),
    ("field filled after reading", set_field("Chests", "chest_1", "ChestConfig", "contentFunctions", []),
     '"contentFunctions" is filled from "content"'),
    ("UniqueId in the data", set_field("Hero", "hero_config", "UniqueId", "id", "hero_config"),
     "UniqueId is added by the loader"),
    ("component given twice across files", move_component("HeroConfig", "Hero", "hero_config", "Skills", "hero_config"),
     "HeroConfig is already given in Hero.json"),
    ("raw field the after-reading step needs", rename_member("Shop", "gold_pack_small", "tags", "tag", "Tag"),
     '"tags" is missing: the component cannot be read'),
    # Field types.
    ("fraction in an int field", set_field("Shop", "shop", "ShopConfig", "unlockLevel", 2.5),
     "unlockLevel: expected a whole number"),
    ("text in a float field", set_field("Hero", "hero_config", "HeroConfig", "speed", "3"),
     "speed: expected a number"),
    ("nested row of the wrong type", wave_row(0, gridNumber="1"), "gridNumber: expected a number"),
    ("map key that is no number", set_field("DailyRewards", "daily_reward_config", "DailyRewardConfig",
                                            "dayRewardPool", {"Mon": ["-"]}), 'member name "Mon" is not a whole-number key'),
    # Script texts.
    ("misspelt function", chest_content(add_call("AddCurency", currency="gold", amount=5)),
     "#AddCurency: names no script function"),
    ("body written as an object", chest_content('#AddCurrency({"currency":"gold","amount":5})'),
     "the body is not JSON object members"),
    ("bracket inside a quoted text", chest_content('#Print("text":"a)b") ' + add_call("AddCurrency", currency="gold", amount=5)),
     "#Print: the body is not JSON object members"),
    ("unknown currency", chest_content(add_call("AddCurrency", currency="gems", amount=5)),
     'currency "gems" has no record with CurrencyConfig'),
    ("fraction in an int parameter", chest_content(add_call("AddCurrency", currency="gold", amount=1.5)),
     "amount: expected a whole number"),
    ("float call nested in an int parameter",
     chest_content('#AddCurrency("currency":"gold","amount":#RandomNumber("min":1,"max":5))'),
     "#RandomNumber gives float where the parameter reads int"),
    ("reward that grants nothing", chest_content('#Print("text":"hi")'), "grants nothing"),
    ("two calls in a task script", set_field("Tasks", "task_login", "TaskConfig", "script",
                                             '#LoginTask("amount":3.0) #LevelUpTask("amount":1.0)'), "exactly one call"),
    # References between records.
    ("unknown enemy type", wave_row(0, enemyTypes=["Slime"]), 'enemy type "Slime" has no record'),
    ("types and amounts of unequal length", wave_row(1, enemyAmounts=[4, 1]), "differ in length"),
    ("unknown reward chest", lambda f: f["Stages"]["stage_data"]["StageConfig"]["stages"][0].update(rewardChestId="chest_9"),
     'reward chest "chest_9" has no record'),
    ("unknown product in a category", set_field("Shop", "category_gold", "ShopCategory", "bundles", ["gold_pack_huge"]),
     'product "gold_pack_huge" has no record'),
    ("price text without units", set_field("Shop", "gold_pack_small", "CurrencyShopProductConfig", "cost", ["5+diamond"]),
     '"5+diamond" is not units ":" price options'),
    ("unknown task in a task set", set_field("Tasks", "daily_tasks", "TasksConfig", "tasks", ["task_fly"]),
     'task "task_fly" has no record'),
    # The records the game reads, and the values its systems need.
    ("no holder of a unique component", delete("Player", "rate_config"), "0 records hold the unique RateConfig"),
    ("two holders of a unique component", move_component("EnemyConfig", "Enemies", "enemy_config", "Hero", "hero_config"),
     "2 records hold the unique EnemyConfig"),
    ("record the developer key opens", delete("Chests", "chest_1"), 'record "chest_1" needs ChestConfig'),
    ("recharge of no duration", set_field("Currencies", "energy", "CurrencyRechargeConfig", "duration", 0.0),
     "duration: must be above 0"),
    ("day of the week without a reward", lambda f: f["DailyRewards"]["daily_reward_config"]["DailyRewardConfig"]
     ["dayRewardPool"].update({"7": ["-"]}), "day 7 has no reward to pick"),
    ("notification without a title", set_field("Notifications", "notification_daily", "NotificationConfig", "titles", []),
     "needs at least one title"),
    ("cron of four fields", set_field("Tasks", "daily_tasks", "TasksConfig", "expireCron", "0 0 * *"),
     "is not a cron expression of five fields"),
    ("sprite path without an atlas", set_field("Currencies", "gold", "Info", "image", "Currencies_Gold"),
     'is not an atlas name, "#" and a sprite name'),
    ("unknown rarity", lambda f: f["Shop"]["item_chest"]["ItemChestConfig"]["weights"].update(rarities=["Shiny"]),
     '"Shiny" is no item rarity'),
]


class ConfigCheckTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.data = os.path.join(self.dir, "Data")
        shutil.copytree(DATA, self.data)
        with open(os.path.join(self.data, "Index.json")) as f:
            self.names = json.load(f)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def run_check(self):
        report, _, _ = check_config.check(self.data, CATALOGUE)
        return report.lines

    def rewrite(self, change):
        files = {}
        for name in self.names:
            with open(os.path.join(self.data, name + ".json")) as f:
                files[name] = json.load(f)
        change(files)
        for name, content in files.items():
            with open(os.path.join(self.data, name + ".json"), "w") as f:
                json.dump(content, f, indent=1)

    def test_shipped_data_is_clean(self):
        self.assertEqual(self.run_check(), [])

    def test_each_fault_is_named(self):
        for title, change, expected in CASES:
            with self.subTest(title):
                shutil.rmtree(self.data)
                shutil.copytree(DATA, self.data)
                self.rewrite(change)
                lines = self.run_check()
                self.assertTrue(any(expected in line and line.startswith("error:") for line in lines),
                                "no error with %r in:\n%s" % (expected, "\n".join(lines)))

    def test_files_that_do_not_read(self):
        with open(os.path.join(self.data, "Index.json"), "w") as f:
            json.dump(self.names + ["Missing"], f)
        with open(os.path.join(self.data, "Hero.json")) as f:
            hero = f.read()
        with open(os.path.join(self.data, "Hero.json"), "w") as f:
            f.write(hero.replace('"hit": 12.0,', '"hit": 12.0, "hit": 14.0,', 1))
        lines = self.run_check()
        self.assertIn("error: Missing.json: listed in Index.json but missing", lines)
        self.assertTrue(any(line.startswith("error: Hero.json: not valid JSON") and 'member "hit" is given twice' in line
                            for line in lines), "\n".join(lines))


if __name__ == "__main__":
    unittest.main()
